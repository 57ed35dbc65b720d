#!/bin/sh
# make install lays out a stripped program and its man page, and make uninstall removes
# exactly those files, nothing else in the prefix. Everything happens in a folder of the
# test's own; the build's own record of a real install is left alone.
# Usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -eu
cmake=$1 build=$2 source=$3
work=$(mktemp -d /tmp/planform-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

"$cmake" --install "$build" --prefix "$prefix" --strip >/dev/null
cp "$build/install_manifest.txt" "$work/installed_files.txt"
test -x "$prefix/bin/planform"
test -f "$prefix/share/man/man1/planform.1"
if readelf -S "$prefix/bin/planform" | grep -q '\.symtab'; then
    echo "the installed program is not stripped"; exit 1
fi
"$prefix/bin/planform" --version | grep -q '^planform '

touch "$prefix/bin/not-ours"
make -s -C "$source" uninstall BUILD="$work" >/dev/null
test ! -e "$prefix/bin/planform"
test ! -e "$prefix/share/man/man1/planform.1"
test -e "$prefix/bin/not-ours"
test ! -e "$work/installed_files.txt"
