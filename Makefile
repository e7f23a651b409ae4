# make run  : install what is missing, build, start the game on the sample disc
# make test : install what is missing, build with sanitizers and optimised, run every test in both
#             (a test that fails is run once more: the loopback and program-run tests keep real time)
# make disc : build the tools and the sample disc (Data/ into build/disc/)
# make bench: build optimised with the sample disc, run every benchmark (headless, then the frame in a window)
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test build build-test build-opt deps disc bench fuzz clean

deps:
	@bash Tools/deps.sh

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_TESTS=OFF
	cmake --build build -j $(JOBS)

disc: build
	bash Tools/build-disc.sh build/bin Data build/disc

run: disc
	./build/bin/vorn2 $(ARGS)

build-test: deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON -DVORN_BENCH=ON
	cmake --build build-test -j $(JOBS)
	bash Tools/build-disc.sh build-test/bin Data build-test/disc

# The tests again, optimised and without sanitizers: the program users run is the one tested.
build-opt: deps
	cmake -S . -B build-opt -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_BENCH=OFF
	cmake --build build-opt -j $(JOBS)
	bash Tools/build-disc.sh build-opt/bin Data build-opt/disc

test: build-test build-opt fuzz
	cd build-test && ctest --output-on-failure --repeat until-pass:2 -j $(JOBS)
	cd build-opt && ctest --output-on-failure --repeat until-pass:2 -j $(JOBS)

# The libFuzzer targets, built with clang, run over their seed corpora and fuzzed briefly.
fuzz: deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORN_FUZZ=ON -DVORN_TESTS=OFF -DVORN_BENCH=OFF \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz -j $(JOBS)
	bash Tools/run-fuzz.sh build-fuzz

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORN_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	bash Tools/build-disc.sh build-bench/bin Data build-bench/disc
	for b in build-bench/bin/bench_*; do env -u DISPLAY -u WAYLAND_DISPLAY $$b || exit 1; done
	xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bin/bench_framebench

clean:
	rm -rf build build-test build-opt build-bench build-fuzz
