# heist: the two commands are `make play` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup-web web-deps web play-web test-web
.PHONY: setup setup-arm64 build build-asan build-arm64 test-arm64 build-fuzz fuzz play test test-release test-asan test-scripts bench format clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

# The headless game and its tests for 64-bit ARM, the phones' processor, run under qemu with a
# few automation scripts (ARM64_SCRIPTS=all plays every one). Its packages install only here.
ARM64_SCRIPTS ?= demo career_mission01_win career_mission16_win career_all_missions \
  guards_chase locks_dialpad locks_safe_phone market_sell_and_buy menu_first_launch
# The arm64 library root qemu runs the programs with (see cmake/aarch64-linux-gnu.cmake); the
# scripts and the tests that start the game get the same emulator command line.
ARM64_SYSROOT ?= /
ARM64_EMULATOR := qemu-aarch64 -L $(ARM64_SYSROOT)
setup-arm64:
	@bash scripts/setup.sh --arm64

build-arm64: setup-arm64
	@cmake --preset arm64 -DHEIST_ARM64_SYSROOT=$(ARM64_SYSROOT) >/dev/null
	@cmake --build --preset arm64 -j $(JOBS)

test-arm64: build-arm64
	@ctest --preset arm64
	@HEIST_EMULATOR="$(ARM64_EMULATOR)" bash tests/run_scripts.sh build/arm64/src/app/heist \
	  $(filter-out all,$(ARM64_SCRIPTS))

# The fuzz targets (clang-14, libFuzzer, ASan and UBSan); `make fuzz FUZZ_SECONDS=600` runs
# each for that long on a corpus seeded from the project's files, FUZZ_JOBS of them at once.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
build-fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

fuzz: build-fuzz
	@FUZZ_JOBS=$(FUZZ_JOBS) bash fuzz/run.sh $(CURDIR)/build/fuzz $(FUZZ_SECONDS)

# The browser build (emscripten from Debian; the libraries built once from Debian's sources
# into build/web-deps): `make web` lays out build/web, `make play-web` serves it on
# 127.0.0.1:WEB_PORT, `make test-web` plays it in the machine's headless Chromium.
WEB_PORT ?= 8765
setup-web:
	@bash scripts/setup.sh --web

web-deps: setup-web
	@JOBS=$(JOBS) bash scripts/web/build_deps.sh

web: web-deps
	@NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)
	@bash scripts/web/stage.sh

play-web: web
	@node tests/web/serve.mjs build/web $(WEB_PORT) tests/scripts tests/web/scripts

test-web: web
	@node tests/web/run.mjs $(WEB_TESTS)

play: build
	./build/release/src/app/heist $(ARGS)

test: build build-asan
	@$(MAKE) --no-print-directory test-release test-asan test-scripts

test-release:
	@ctest --preset release

test-asan:
	@ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --preset asan

test-scripts:
	@bash tests/run_scripts.sh build/release/src/app/heist

bench: build
	@bash bench/run.sh build/release/bench

format:
	@find src tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
