# Thin wrapper over CMake: `make` builds build/planform, `make run` starts it,
# `make test` builds and runs every test. CXX and CXXFLAGS apply at the first configure.
BUILD ?= build
CMAKE_ARGS ?=
# make's own -j N (or --jobs=N), as MAKEFLAGS holds it when a recipe runs, else every core:
# both stay deferred, as MAKEFLAGS gets its -j only once the Makefile is read.
MAKE_JOBS = $(patsubst -j%,%,$(filter -j%,$(MAKEFLAGS)))
JOBS ?= $(or $(MAKE_JOBS),$(shell nproc 2>/dev/null || echo 2))
PREFIX ?= /usr/local

SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# The web page's build, for WebAssembly: $(WEB_BUILD)/planform.html.
WEB_BUILD ?= $(BUILD)/web

.PHONY: all configure run test test-sanitize fuzz exhaustive install uninstall deb bench bench-lattice bench-camber \
	figure clean \
	web web-test web-bench web-screenshot

all: configure
	cmake --build $(BUILD) -j $(JOBS) --target planform

configure:
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

# The first configure and whatever is compiled show their progress on standard error, so a
# fresh clone does not sit silent while it builds; a build with nothing to do says nothing
# (its "Built target" and make's directory lines are left out), and once the program starts
# the dialogue is all there is. The build's own status is kept through the filter, as sh
# has no pipefail. Options and files go in ARGS: make run ARGS='-d -b 30'.
ARGS ?=
BUILD_NOISE = -e '^\[ *[0-9]*%\] Built target ' -e '^g\{0,1\}make\[[0-9]*\]: [EL][a-z]* directory '
run:
	@if [ -f $(BUILD)/CMakeCache.txt ]; then cmake -S . -B $(BUILD) $(CMAKE_ARGS) >/dev/null; \
	else cmake -S . -B $(BUILD) $(CMAKE_ARGS) >&2; fi
	@status=$$( { { cmake --build $(BUILD) -j $(JOBS) --target planform 2>&1; echo $$? >&3; } | \
	    grep -v $(BUILD_NOISE) >&2; } 3>&1 ); exit $$status
	@$(BUILD)/planform $(ARGS)

test:
	cmake -S . -B $(BUILD) -DPLANFORM_TESTS=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: all
	cmake --build $(BUILD) --target peak_rss
	bench/bench.py --build $(BUILD)

# The vortex lattice's time per airplane, as ratios; see bench/README.md.
bench-lattice: configure
	cmake --build $(BUILD) -j $(JOBS) --target lattice_bench
	$(BUILD)/lattice_bench

bench-camber: configure
	cmake --build $(BUILD) -j $(JOBS) --target camber_bench
	$(BUILD)/camber_bench

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer (CXX picks the compiler).
test-sanitize:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLANFORM_TESTS=ON \
	    -DPLANFORM_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# Runs the dialogue fuzzer for FUZZ_SECONDS from the committed seeds; fails on any finding.
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DPLANFORM_FUZZ=ON -DPLANFORM_TESTS=OFF $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target dialogue_fuzzer
	mkdir -p $(FUZZ_BUILD)/corpus
	$(FUZZ_BUILD)/dialogue_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -rss_limit_mb=2048 -artifact_prefix=$(FUZZ_BUILD)/ -print_final_stats=1 \
	    $(FUZZ_BUILD)/corpus fuzz/corpus fuzz/regressions

# The calculator as one self-contained web page (clang, lld and wasi-libc with libc++ for
# wasm32; see web/wasm32-wasi.cmake). Nothing else in this file needs them.
web:
	cmake -S . -B $(WEB_BUILD) -DPLANFORM_WEB=ON \
	    -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/web/wasm32-wasi.cmake $(CMAKE_ARGS)
	cmake --build $(WEB_BUILD) -j $(JOBS)

# The page in headless Chromium, against the program itself (chromium, and puppeteer-core
# from npm, which downloads no browser).
web-test: all web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	PLANFORM_BINARY=$(abspath $(BUILD))/planform PLANFORM_PAGE=$(abspath $(WEB_BUILD))/planform.html \
	    node --test tests/web/page_test.mjs

# The page's size, opening time and keystroke cost in headless Chromium; see bench/README.md.
web-bench: web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	PLANFORM_PAGE=$(abspath $(WEB_BUILD))/planform.html node bench/web_bench.mjs

# Retakes the README's screenshot of the page, in the browser test.
web-screenshot: all web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	PLANFORM_BINARY=$(abspath $(BUILD))/planform PLANFORM_PAGE=$(abspath $(WEB_BUILD))/planform.html \
	    PLANFORM_SCREENSHOT=$(CURDIR)/doc/planform-web.png \
	    node --test --test-name-pattern='readable at' tests/web/page_test.mjs

# Every single-precision value printed and read back (all cores; many minutes).
exhaustive:
	cmake -S . -B $(BUILD) -DPLANFORM_TESTS=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target exhaustive_print
	$(BUILD)/tests/exhaustive_print

# The lists of what was installed (files, and the folders made for them) are kept apart from
# CMake's own manifest, which any later `cmake --install` (the test suite's among them) writes
# over.
install: all
	sh packaging/install.sh install $(BUILD) $(PREFIX)

# Removes exactly the files the last install wrote, and the folders it made that are empty.
uninstall:
	@sh packaging/install.sh uninstall $(BUILD)

# The Debian package $(BUILD)/planform_VERSION_ARCH.deb: what make install lays out, in /usr
# (dpkg-dev, whose dpkg-shlibdeps works out the dependencies).
deb: all
	cpack --config $(BUILD)/CPackConfig.cmake -B $(BUILD)

# Redraws the README's figures with the program itself.
figure: all
	$(BUILD)/planform -b 30 --svg=doc/planform.svg doc/planform-wing.txt >/dev/null
	$(BUILD)/planform -b 30 -m 10 --svg=doc/planform-model.svg doc/planform-model.txt >/dev/null

clean:
	rm -rf $(BUILD)
