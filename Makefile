# Thin front for CMake.
#   make run      builds only the calculator (in build-run/) and starts it
#   make          builds the library, the calculator and the tools (in build/)
#   make install  builds without the tests and installs into PREFIX (/usr/local)
#   make test     builds and runs every test twice: a normal build, then a build
#                 with AddressSanitizer and UndefinedBehaviorSanitizer; then the
#                 thread tests once more under ThreadSanitizer (make test-tsan)
#   make test-clang  the normal test build with clang
#   make deb      a Debian package in build-deb/
# Only the project's own builds (test, CI) treat warnings as errors.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
RUN_BUILD ?= build-run
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
CLANG_BUILD ?= build-clang
DEB_BUILD ?= build-deb
PREFIX ?= /usr/local
PROJECT_BUILD = -DVAPLOX_TESTS=ON -DVAPLOX_WERROR=ON
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: all deps deps-build deps-deb deps-test build test test-plain test-asan test-tsan test-clang run bench bench-python install deb clean

all: build

deps:
	@scripts/install-deps.sh run
deps-build:
	@scripts/install-deps.sh build
deps-deb:
	@scripts/install-deps.sh deb
deps-test:
	@scripts/install-deps.sh test

build: deps-build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

test: test-plain test-asan test-tsan

test-plain: deps-test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(PROJECT_BUILD)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps-test
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVAPLOX_SANITIZE=ON $(PROJECT_BUILD)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Only the thread tests: the library and the test program built with
# ThreadSanitizer, which fails the run on any data race.
test-tsan: deps-test
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVAPLOX_TSAN=ON $(PROJECT_BUILD)
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target h2o_thread_tests cli_tests
	$(TSAN_ENV) ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) -R '^Threads\.'

test-clang: deps-test
	cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(PROJECT_BUILD)
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	ctest --test-dir $(CLANG_BUILD) --output-on-failure -j $(JOBS)

run: deps
	cmake -S . -B $(RUN_BUILD) -DCMAKE_BUILD_TYPE=Release -DVAPLOX_TOOLS=OFF
	cmake --build $(RUN_BUILD) -j $(JOBS) --target vaplox
	$(RUN_BUILD)/app/vaplox

bench: deps-test
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVAPLOX_BENCH=ON -DVAPLOX_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target h2o_bench cli_bench
	build-bench/bench/h2o_bench
	build-bench/bench/cli_bench

# The Python package against the plain C loop over h2o_func (a million states).
bench-python: deps-test
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVAPLOX_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target vaplox_python h2o_c_loop h2o_c_loop_shared
	PYTHONPATH=build-bench/python /usr/bin/python3 python/bench/bench_states.py \
	  build-bench/python/h2o_c_loop build-bench/python/h2o_c_loop_shared

install: deps-build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DVAPLOX_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX)

deb: deps-deb
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DVAPLOX_TESTS=OFF
	cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(RUN_BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(CLANG_BUILD) $(DEB_BUILD) build-bench
