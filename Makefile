# make run  : install what is missing, build, start the game on the sample disc
# make test : install what is missing, build with sanitizers and optimised, run every test in both
#             (the two trees' tests side by side)
# make disc : build the tools and the sample disc (Data/ into build/disc/)
# make bench: build optimised with the sample disc, run every benchmark (headless, then the frame in a window)
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test build build-test build-opt deps disc bench fuzz clean \
  build-test-bin build-opt-bin build-fuzz-bin

deps:
	@bash Tools/deps.sh

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_TESTS=OFF
	cmake --build build -j $(JOBS)

disc: build
	bash Tools/build-disc.sh build/bin Data build/disc

run: disc
	./build/bin/vorn2 $(ARGS)

# A tree's sample disc from its own tools: $(call tree_disc,TREE)
tree_disc = bash Tools/build-disc.sh $(1)/bin Data $(1)/disc
# Builds TREE's sample disc while COMMAND runs, and shows what the disc build said after it:
# $(call with_disc,TREE,COMMAND)
with_disc = $(call tree_disc,$(1)) > $(1)/disc.log 2>&1 & disc=$$!; \
  $(2); status=$$?; wait $$disc || status=1; cat $(1)/disc.log; exit $$status

# -O1: the sanitizers' reports stay readable and the long program runs take less time.
build-test-bin: deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	  -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DVORN_SANITIZE=ON -DVORN_BENCH=ON
	cmake --build build-test -j $(JOBS)

build-test: build-test-bin
	$(call tree_disc,build-test)

# The tests again, optimised and without sanitizers: the program users run is the one tested.
build-opt-bin: deps
	cmake -S . -B build-opt -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_BENCH=OFF
	cmake --build build-opt -j $(JOBS)

build-opt: build-opt-bin
	$(call tree_disc,build-opt)

# The libFuzzer targets, built with clang, run over their seed corpora and fuzzed briefly.
build-fuzz-bin: deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORN_FUZZ=ON -DVORN_TESTS=OFF -DVORN_BENCH=OFF \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j $(JOBS)

fuzz: build-fuzz-bin
	bash Tools/run-fuzz.sh build-fuzz

# The trees are built one after another with every core; a tree's disc (one core) is built
# while the next tree compiles.
test: build-test-bin
	$(call with_disc,build-test,$(MAKE) --no-print-directory build-opt-bin)
	$(call with_disc,build-opt,$(MAKE) --no-print-directory build-fuzz-bin)
	bash Tools/run-fuzz.sh build-fuzz
	bash Tools/run-tests.sh $(JOBS) build-test build-opt

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORN_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	bash Tools/build-disc.sh build-bench/bin Data build-bench/disc
	for b in build-bench/bin/bench_*; do env -u DISPLAY -u WAYLAND_DISPLAY $$b || exit 1; done
	xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bin/bench_framebench

clean:
	rm -rf build build-test build-opt build-bench build-fuzz
