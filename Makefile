BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
DEMO_ROM := $(BUILD_DIR)/demo/demo.gb
# Without ARGS the program starts with the simulated GB reader and a generated demo cartridge; `make run ARGS=`
# starts it for a real reader.
ifeq ($(origin ARGS),undefined)
ARGS := --mock-mode --device gb-tessik --rom-path $(DEMO_ROM)
endif
CTEST_ARGS ?=
SANITIZE_DIR ?= build-sanitize
# Instrumented tests run two to three times slower: half as many at once keeps the whole-program ones within their
# own shutdown bounds.
SANITIZE_JOBS ?= $(shell n=$$(nproc); echo $$(( n > 1 ? n / 2 : 1 )))
# Leaks are reported too; options a test needs for itself come from its test-env lines (scripts/test-env.sh).
# GCC 12's runtime takes some dynamic TLS blocks for an old glibc's, reads a bogus range from before them and its leak
# tracer dies of it now and then ("Tracer caught signal 11") after a test that passed; the option stops it reading
# them. It sits with the leak options, which no test's own environment replaces.
SANITIZE_ENV := ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:verify_asan_link_order=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: all deps configure build demo run test sanitize clean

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

# AddressSanitizer and UndefinedBehaviorSanitizer over the unit and integration tests, in a build folder of its own.
sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVISTREL_SANITIZE=ON >/dev/null
	@$(SANITIZE_ENV) cmake --build $(SANITIZE_DIR)
	@$(SANITIZE_ENV) scripts/run-tests.sh $(SANITIZE_DIR) -L 'unit|integration' -j $(SANITIZE_JOBS) $(CTEST_ARGS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
