# rubble: the two everyday commands are `make run` and `make test`.

JOBS ?= $(shell nproc)
FRAMES ?= 600
CMAKE_FLAGS ?=
# Runs a step and says how long it took.
PHASE = @scripts/phase

SOURCES = find app engine game kit tests bench tools \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null

.PHONY: all deps build game run run-headless test test-plain test-asan tsan bench format format-check clean

all: build

deps:
	@bash scripts/install-deps

build/CMakeCache.txt:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: build/CMakeCache.txt
	cmake --build build -j $(JOBS)

# Only the game program and what it links: what make run needs.
game: build/CMakeCache.txt
	cmake --build build -j $(JOBS) --target rubble

# The window where a display answers, else the scripted headless run.
run: deps game
	@if ./build/app/rubble/rubble --display-check 2>/dev/null; then \
		./build/app/rubble/rubble; \
	else \
		$(MAKE) --no-print-directory run-headless; \
	fi

# Level 0 from an empty store: boot, a tap starts play, the win reloads into level 2.
run-headless: game
	./build/app/rubble/rubble --headless --fresh --frames $(FRAMES) --touch-at-frame 240 --win-at-frame 300

# Every test in a plain build, then again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the thread tests under ThreadSanitizer.
test: test-plain test-asan tsan

test-plain: build/CMakeCache.txt
	$(PHASE) "plain build" cmake --build build -j $(JOBS)
	$(PHASE) "plain tests" ctest --test-dir build --output-on-failure -j $(JOBS) --timeout 300

# Line tables are all a sanitizer report needs; full debug info made the trees large enough to fill a disk.
SANITIZER_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1"

build-asan/CMakeCache.txt:
	cmake -S . -B build-asan $(SANITIZER_FLAGS) -DRUBBLE_SANITIZE=address-undefined $(CMAKE_FLAGS)

test-asan: build-asan/CMakeCache.txt
	$(PHASE) "sanitizer build" cmake --build build-asan -j $(JOBS)
	$(PHASE) "sanitizer tests" env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir build-asan --output-on-failure -j $(JOBS) --timeout 600

build-tsan/CMakeCache.txt:
	cmake -S . -B build-tsan $(SANITIZER_FLAGS) -DRUBBLE_SANITIZE=thread $(CMAKE_FLAGS)

# The tests labelled "thread" under ThreadSanitizer; only their programs are built.
tsan: build-tsan/CMakeCache.txt
	@if cmake --build build-tsan --target help | grep -q rubble_thread_tests; then \
		scripts/phase "thread sanitizer build" cmake --build build-tsan -j $(JOBS) --target rubble_thread_tests && \
		scripts/phase "thread sanitizer tests" env TSAN_OPTIONS=halt_on_error=1 \
			ctest --test-dir build-tsan --output-on-failure -j $(JOBS) --timeout 600 -L thread; \
	else echo "tsan: no thread tests"; fi

build-bench/CMakeCache.txt:
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DRUBBLE_TESTS=OFF -DRUBBLE_BENCH=ON $(CMAKE_FLAGS)

bench: build-bench/CMakeCache.txt
	cmake --build build-bench -j $(JOBS)
	@set -e; for b in $$(find build-bench/bench -type f -executable -name '*_bench' | sort); do \
		echo "== $$b"; $$b --benchmark_min_time=0.2; done

format:
	$(SOURCES) | xargs -r clang-format -i

# Fails on any file that clang-format would change.
format-check:
	$(PHASE) "format check" sh -c "$(SOURCES) | xargs -r clang-format --dry-run --Werror"

clean:
	rm -rf build build-asan build-tsan build-bench
