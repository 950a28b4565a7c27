# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
RELTEST_DIR := build/reltest
BENCH_DIR := build/bench
CHECK_DIR := build/check
PLAY_ARGS ?=
# Compiler cache entries keyed by paths relative to the checkout, so a fresh
# clone elsewhere reuses them.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

.PHONY: play test build build-test build-reltest bench deps clean lint check check-times fuzz

deps:
	@bash scripts/install-deps

build: deps
	@cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDS_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

play: build
	@bash scripts/play $(RELEASE_DIR) $(PLAY_ARGS)

build-test: deps
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDS_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

# The same suite optimised: faults that only show in one build type (reused
# addresses, NDEBUG paths) fail here.
build-reltest: deps
	@cmake -S . -B $(RELTEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDS_BUILD_TESTS=ON >/dev/null
	@cmake --build $(RELTEST_DIR) -j $(JOBS)

# Sanitizer build one test per process, then the Release build likewise,
# then the Release suite once more in one process in a shuffled order: a test
# that leans on state an earlier one left fails there. The seed follows the
# commit; SHUFFLE_SEED=N replays another order.
test: build-test build-reltest lint
	@cd $(TEST_DIR) && ctest -j $(JOBS) --output-on-failure --no-tests=error
	@cd $(RELTEST_DIR) && ctest -j $(JOBS) --output-on-failure --no-tests=error
	@cd $(RELTEST_DIR) && bash $(CURDIR)/scripts/shuffled-tests ./dropstrike_tests
	@$(TEST_DIR)/dropstrike-validate

# Routine parameters, then includes that climb a layer or close a cycle.
lint:
	@bash scripts/lint-routines
	@python3 scripts/lint-layers

bench: deps
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDS_BUILD_TESTS=OFF -DDS_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@$(BENCH_DIR)/dropstrike_bench

# The level checker from a Release build: every asset file, then the proof
# (a winning answer per stage, recorded answers first), then the measures,
# each on two workers.
check: deps
	@cmake -S . -B $(CHECK_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDS_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(CHECK_DIR) -j $(JOBS) --target dropstrike-check
	@$(CHECK_DIR)/dropstrike-check --validate
	@$(CHECK_DIR)/dropstrike-check -j 2 --no-measures
	@$(CHECK_DIR)/dropstrike-check -j 2

# The same two passes, each timed (the figures in docs/level-design.md).
check-times: deps
	@cmake -S . -B $(CHECK_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDS_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(CHECK_DIR) -j $(JOBS) --target dropstrike-check
	@bash -c 'time $(CHECK_DIR)/dropstrike-check -j 2 --no-measures'
	@bash -c 'time $(CHECK_DIR)/dropstrike-check -j 2'

# libFuzzer targets built with clang; FUZZ_SECONDS per target (default 60).
fuzz:
	@bash scripts/fuzz

clean:
	rm -rf build
