BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
DEMO_ROM := $(BUILD_DIR)/demo/demo.gb
# Without ARGS the program starts with the simulated GB reader and a generated demo cartridge; `make run ARGS=`
# starts it for a real reader.
ifeq ($(origin ARGS),undefined)
ARGS := --mock-mode --device gb-tessik --rom-path $(DEMO_ROM)
endif
CTEST_ARGS ?=

.PHONY: all deps configure build demo run test clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR)

demo: build
	@$(BUILD_DIR)/tools/vistrel_romgen $(BUILD_DIR)/demo/roms >/dev/null
	@cp -f $(BUILD_DIR)/demo/roms/save-counter.gb $(DEMO_ROM)

run: build demo
	@scripts/run.sh $(BUILD_DIR) $(ARGS)

test: build
	@scripts/run-tests.sh $(BUILD_DIR) $(CTEST_ARGS)

clean:
	rm -rf $(BUILD_DIR)
