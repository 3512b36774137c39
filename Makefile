BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
ARGS ?=
CTEST_ARGS ?=

.PHONY: all deps configure build run test clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	@scripts/run.sh $(BUILD_DIR) $(ARGS)

test: build
	@scripts/run-tests.sh $(BUILD_DIR) $(CTEST_ARGS)

clean:
	rm -rf $(BUILD_DIR)
