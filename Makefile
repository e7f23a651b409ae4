# make run  : install what is missing, build, start the game on the sample disc
# make test : install what is missing, build with sanitizers, run every test
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test build build-test deps bench clean

deps:
	@bash Tools/deps.sh

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_TESTS=OFF
	cmake --build build -j $(JOBS)

run: build
	./build/bin/vorn2 $(ARGS)

build-test: deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON -DVORN_BENCH=ON
	cmake --build build-test -j $(JOBS)

test: build-test
	cd build-test && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORN_TESTS=OFF
	cmake --build build-bench -j $(JOBS) 
	for b in build-bench/bin/bench_*; do $$b; done

clean:
	rm -rf build build-test build-bench
