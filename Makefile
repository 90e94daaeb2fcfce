# heist: the two commands are `make play` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup build build-asan play test test-release test-asan test-scripts bench format clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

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
