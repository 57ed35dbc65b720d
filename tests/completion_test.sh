#!/usr/bin/env bash
# The shells' completions offer every option of the program and complete file names where a
# file is wanted. bash's is driven as bash itself drives it (COMP_WORDS, COMP_CWORD, the
# function that `complete -p planform` names, COMPREPLY), in a folder of the test's own;
# fish's through `complete -C`; zsh's is checked for syntax and options only, as its
# completion system needs a terminal.
# Usage: completion_test.sh SOURCE_DIR bash|zsh|fish [SHELL_PROGRAM]
set -euo pipefail
source_dir=$(cd "$1" && pwd) shell=$2 program=${3:-$2}
completions=$source_dir/completions
work=$(mktemp -d -t planform-completion-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The options as the program reads them: the long options table and getopt's short string.
options_source=$source_dir/app/options.cpp
mapfile -t long_options < <(sed -n 's/^ *{"\([a-z-]*\)", \([a-z_]*\),.*/\1 \2/p' "$options_source")
short_string=$(sed -n 's/.*kShortOptions\[\] = "\([^"]*\)".*/\1/p' "$options_source")
short_letters=${short_string//:/}
if ((${#long_options[@]} < 8)) || [[ -z $short_letters ]]; then
    echo "cannot read the options from $options_source"; exit 1
fi

cd "$work"
touch wing-a.txt wing-b.txt other.txt -- --cfile
mkdir wings

case $shell in
bash)
    # shellcheck source=/dev/null
    source "$completions/planform.bash"
    function=$(complete -p planform | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
    [[ -n $function ]] || { echo "the script sets no completion function for planform"; exit 1; }

    # The candidates for the last of WORDS, sorted, on one line.
    candidates() {
        COMP_WORDS=(planform "$@")
        COMP_CWORD=$#
        COMP_LINE="planform $*"
        COMP_POINT=${#COMP_LINE}
        COMPREPLY=()
        "$function" planform "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        if ((${#COMPREPLY[@]})); then printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '; else echo; fi
    }

    # Words typed after "planform" | the candidates for the last one. A value split off at
    # "=" is a word of its own, as bash splits it by default.
    while IFS='|' read -r words expected; do
        read -ra typed <<<"$words"
        [[ $words == *"''" ]] && typed[-1]=
        got=$(candidates "${typed[@]}")
        [[ $got == "$expected" ]] || fail "planform $words: got '$got', want '$expected'"
    done <<'CASES'
--b|--balance= --ballast-at=
--ma|--masses=
--masses = wi|wing-a.txt wing-b.txt wings
--masses o|other.txt
--ballast-at ''|
--s|--static-margin= --svg-both-halves --svg= --symmetry-plane=
--sv|--svg-both-halves --svg=
--svg-|--svg-both-halves
--c|--csv
--j|--json
--q|--quiet
--no|--no-warnings
--p|--panels
--v|--version
-w|-w
wi|wing-a.txt wing-b.txt wings
-d wing-|wing-a.txt wing-b.txt
--svg = wi|wing-a.txt wing-b.txt wings
--svg = ''|--cfile other.txt wing-a.txt wing-b.txt wings
--svg wing-a|wing-a.txt
-s o|other.txt
--ta|--tail-efficiency= --tail-height= --tail=
--tail = wi|wing-a.txt wing-b.txt wings
--av|--avl=
--avl = wi|wing-a.txt wing-b.txt wings
--avl o|other.txt
--static-margin 1|
--method = l|lattice
--lattice 4|
-qs wing-b|wing-b.txt
-sb o|other.txt
-bs o|other.txt
--balance = ''|
-b ''|
-qb ''|
-- --c|--cfile
--csv -- wi|wing-a.txt wing-b.txt wings
CASES

    # Without "=" among the word breaks, --svg=NAME is one word and keeps its option.
    COMP_WORDBREAKS=${COMP_WORDBREAKS//=/}
    got=$(candidates --svg=wing-)
    [[ $got == "--svg=wing-a.txt --svg=wing-b.txt" ]] || fail "planform --svg=wing-: got '$got'"

    # Every option the program reads is offered, with "=" where it takes a value.
    offered=" $(candidates --) $(candidates -) "
    for entry in "${long_options[@]}"; do
        read -r name argument <<<"$entry"
        want=--$name
        [[ $argument == required_argument ]] && want+==
        [[ $offered == *" $want "* ]] || fail "bash does not offer $want"
    done
    for ((i = 0; i < ${#short_letters}; ++i)); do
        [[ $offered == *" -${short_letters:i:1} "* ]] || fail "bash does not offer -${short_letters:i:1}"
    done
    ;;
zsh)
    "$program" -n "$completions/_planform" || fail "zsh cannot parse _planform"
    for entry in "${long_options[@]}"; do
        read -r name argument <<<"$entry"
        grep -Eq -- "--$name([^a-z-]|\$)" "$completions/_planform" || fail "zsh does not offer --$name"
    done
    for ((i = 0; i < ${#short_letters}; ++i)); do
        grep -Eq -- "\\{-${short_letters:i:1}[,+]" "$completions/_planform" ||
            fail "zsh does not offer -${short_letters:i:1}"
    done
    ;;
fish)
    "$program" --no-execute "$completions/planform.fish" || fail "fish cannot parse planform.fish"
    # The candidates for the end of LINE, without their descriptions, sorted, on one line.
    candidates() {
        "$program" --no-config -c "source '$completions/planform.fish'; complete -C '$1'" |
            cut -f1 | sort | paste -sd ' '
    }
    while IFS='|' read -r line expected; do
        got=$(candidates "$line")
        [[ $got == "$expected" ]] || fail "fish '$line': got '$got', want '$expected'"
    done <<'CASES'
planform --b|--balance --ballast-at
planform --masses=wing-|--masses=wing-a.txt --masses=wing-b.txt
planform --s|--static-margin --svg --svg-both-halves --symmetry-plane
planform --sv|--svg --svg-both-halves
planform --no|--no-warnings
planform --svg=wing-|--svg=wing-a.txt --svg=wing-b.txt
planform -s wing-|wing-a.txt wing-b.txt
planform -d wi|wing-a.txt wing-b.txt wings/
planform --balance |
CASES
    offered=" $(candidates 'planform --') "
    for entry in "${long_options[@]}"; do
        read -r name argument <<<"$entry"
        [[ $offered == *" --$name "* ]] || fail "fish does not offer --$name"
    done
    ;;
*)
    echo "unknown shell $shell"; exit 2
    ;;
esac

((failures == 0)) || { echo "$failures failures"; exit 1; }
