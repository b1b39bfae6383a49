# The commands of the README:
#   make run      installs what is missing, builds, and converts the bundled sample icons
#   make gui      installs what is missing, builds and starts the dialog program
#   make test     installs what is missing, builds, and runs every test
#   make package  builds the Debian package (build-package/tilora_<version>_<arch>.deb)
# CI (CI=true) also treats warnings as errors.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
WERROR     := $(if $(CI),ON,OFF)
SHEET      ?= out/samples-sheet.bmp

CMAKE_FLAGS = -G Ninja -DTILORA_WERROR=$(WERROR)

PACKAGE_BUILD ?= build-package

.PHONY: run gui test package deps build test-unit test-asan fuzz bench clean

run: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target tilora-cli
	@mkdir -p $(dir $(SHEET))
	./$(BUILD)/src/cli/tilora-cli data/samples $(SHEET)
	@echo "The sheet is in $(SHEET)"

# The dialog starts with the settings and help book of its build folder.
gui: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target tilora
	./$(BUILD)/src/app/tilora

test: deps test-unit test-asan

# A release build of the programs alone, packed by CPack.
package: deps
	cmake -S . -B $(PACKAGE_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DTILORA_TESTS=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

deps:
	@./scripts/install-deps.sh

build:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

test-unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan:
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DTILORA_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Fuzzing (clang, libFuzzer, ASan + UBSan): each target for FUZZ_SECONDS on
# seeds made by our fixture builders. Findings land in $(FUZZ_BUILD)/findings.
FUZZ_SECONDS ?= 60
fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DTILORA_FUZZ=ON -DTILORA_GUI=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target icon_fuzz settings_fuzz make_fuzz_seeds
	rm -rf $(FUZZ_BUILD)/seeds && ./$(FUZZ_BUILD)/tests/fuzz/make_fuzz_seeds $(FUZZ_BUILD)/seeds
	mkdir -p $(FUZZ_BUILD)/work/icon $(FUZZ_BUILD)/work/settings $(FUZZ_BUILD)/findings
	./$(FUZZ_BUILD)/tests/fuzz/icon_fuzz -dict=tests/fuzz/icon.dict -max_total_time=$(FUZZ_SECONDS) \
	  -artifact_prefix=$(FUZZ_BUILD)/findings/icon- $(FUZZ_BUILD)/work/icon $(FUZZ_BUILD)/seeds/icon
	./$(FUZZ_BUILD)/tests/fuzz/settings_fuzz -max_total_time=$(FUZZ_SECONDS) \
	  -artifact_prefix=$(FUZZ_BUILD)/findings/settings- $(FUZZ_BUILD)/work/settings $(FUZZ_BUILD)/seeds/settings tests/fuzz/corpus/settings

# Benchmarks (not part of the tests): core steps and whole runs against the I/O floor.
bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTILORA_BENCH=ON -DTILORA_GUI=OFF
	cmake --build build-bench -j $(JOBS) --target tilora-cli tilora-bench-gen tilora-io-floor tilora-core-bench
	./build-bench/bench/tilora-core-bench
	./bench/run.py build-bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) build-bench
