# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
RELTEST_DIR := build/reltest
BENCH_DIR := build/bench
CHECK_DIR := build/check
# Debian's Python, which has Pillow (scripts/install-deps).
PYTHON ?= /usr/bin/python3
PICTURES_DIR ?= build/pictures
CURVE_DIR ?= build/curve
# DOCS=1: make pictures and make curve also update docs/.
DOCS ?=
# Pictures need a window: a virtual one where there is no display.
XVFB := $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1080x1920x24")
PLAY_ARGS ?=
# Compiler cache entries keyed by paths relative to the checkout, so a fresh
# clone elsewhere reuses them.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

.PHONY: play test build build-test build-reltest bench deps clean lint check check-build check-times fuzz pictures curve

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
	@$(PYTHON) -m unittest discover -s tests/tools -p 'test_*.py'

# Routine parameters, then includes that climb a layer or close a cycle.
lint:
	@bash scripts/lint-routines
	@python3 scripts/lint-layers

bench: deps
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDS_BUILD_TESTS=OFF -DDS_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@$(BENCH_DIR)/dropstrike_bench

check-build: deps
	@cmake -S . -B $(CHECK_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDS_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(CHECK_DIR) -j $(JOBS) --target dropstrike-check

# The level checker from a Release build: every asset file, then the proof
# (a winning answer per stage, recorded answers first), then the measures,
# each on two workers.
check: check-build
	@$(CHECK_DIR)/dropstrike-check --validate
	@$(CHECK_DIR)/dropstrike-check -j 2 --no-measures
	@$(CHECK_DIR)/dropstrike-check -j 2

# The same two passes, each timed (the figures in docs/level-design.md).
check-times: check-build
	@bash -c 'time $(CHECK_DIR)/dropstrike-check -j 2 --no-measures'
	@bash -c 'time $(CHECK_DIR)/dropstrike-check -j 2'

# Every stage's picture, a contact sheet per level and one overview of the
# whole set into PICTURES_DIR; DOCS=1 also writes docs/level-overview.png.
pictures: check-build
	@mkdir -p $(PICTURES_DIR)
	@SDL_AUDIODRIVER=dummy $(XVFB) $(CHECK_DIR)/dropstrike-check --pictures $(PICTURES_DIR)
	@$(PYTHON) tools/level-overview $(PICTURES_DIR) $(PICTURES_DIR)/level-overview.png
	@$(if $(DOCS),cp $(PICTURES_DIR)/level-overview.png docs/level-overview.png && echo "docs/level-overview.png written")

# The difficulty curve from the checker's report (REPORT=FILE reuses one):
# a Markdown table and a picture into CURVE_DIR; DOCS=1 also rewrites the
# curve section of docs/level-design.md and docs/difficulty-curve.png.
curve: $(if $(REPORT),,check-build)
	@mkdir -p $(CURVE_DIR)
	@$(if $(REPORT),,$(CHECK_DIR)/dropstrike-check -j 2 --json $(CURVE_DIR)/report.json > $(CURVE_DIR)/check.txt || \
		echo "make curve: some stages fail the check (see $(CURVE_DIR)/check.txt); the curve shows what was measured")
	@$(PYTHON) tools/difficulty-curve $(or $(REPORT),$(CURVE_DIR)/report.json) \
		--markdown $(CURVE_DIR)/difficulty-curve.md --picture $(CURVE_DIR)/difficulty-curve.png \
		$(if $(DOCS),--doc docs/level-design.md --doc-picture docs/difficulty-curve.png)

# libFuzzer targets built with clang; FUZZ_SECONDS per target (default 60).
fuzz:
	@bash scripts/fuzz

clean:
	rm -rf build
