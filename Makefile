# Quick start: `make run` builds and starts Velloran; `make test` runs the suite.
JOBS ?= $(shell nproc)
BUILD := build
TEST_BUILD := build-test

.PHONY: run test deps build build-test bench format clean

deps:
	@sh scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLORAN_BUILD_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/app/velloran

# The suite is built with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs headless.
build-test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELLORAN_SANITIZE=ON \
	      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
	cmake --build $(TEST_BUILD) -j $(JOBS)

test: build-test
	cd $(TEST_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	cmake -S . -B $(BUILD) -DVELLORAN_BUILD_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	sh bench/run.sh $(BUILD)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
