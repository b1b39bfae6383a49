# The commands of the README:
#   make run      installs what tilora-cli needs, builds it, and converts the bundled sample icons
#   make gui      installs what the dialog needs too, builds and starts the dialog program
#   make install  builds both programs and installs them, their manual pages and the help book under PREFIX
#   make test     installs everything the tests need, builds, and runs every test
#   make package  builds the Debian package (build-package/tilora_<version>_<arch>.deb)
#   make windows  cross-builds tilora.exe and tilora-cli.exe and packs dist/tilora-<version>-win64.zip
# CI (CI=true) also treats warnings as errors.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
WERROR     := $(if $(CI),ON,OFF)
SHEET      ?= out/samples-sheet.bmp

CMAKE_FLAGS = -G Ninja -DTILORA_WERROR=$(WERROR)
PREFIX     ?= /usr/local
# Configures $(BUILD) only when it is new or holds other settings than these
# (scripts/configure.sh); after "--", the settings of a new folder alone.
CONFIGURE   = ./scripts/configure.sh $(BUILD) -DTILORA_WERROR=$(WERROR)

PACKAGE_BUILD ?= build-package

# The Windows builds (MinGW-w64 cross compiler; tests under Wine). make test,
# make windows and make windows-cli each build in a folder of their own, so
# that two of them can run at once in one clone.
WINDOWS_BUILD     ?= build-windows
WINDOWS_DIST      ?= build-windows-dist
WINDOWS_CLI_DIST  ?= build-windows-cli
WINDOWS_CMAKE      = cmake $(CMAKE_FLAGS) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -S . -B
VERSION       := $(shell sed -n 's/^project.Tilora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

.PHONY: run gui install test package windows windows-cli deps deps-cli deps-gui build test-unit test-windows \
	test-asan fuzz bench clean

# A new build folder for tilora-cli alone has neither the dialog nor the tests,
# so that nothing of theirs need be installed; one that has them keeps them.
run: deps-cli
	@$(CONFIGURE) -- -DTILORA_GUI=OFF -DTILORA_TESTS=OFF
	@echo "make run: building tilora-cli in $(BUILD)/"
	@cmake --build $(BUILD) -j $(JOBS) --target tilora-cli
	@mkdir -p $(dir $(SHEET))
	$(abspath $(BUILD))/src/cli/tilora-cli data/samples $(SHEET)
	@echo "The sheet is in $(SHEET)."
	@echo "tilora-cli is $(abspath $(BUILD))/src/cli/tilora-cli: put it on the PATH with"
	@echo "  export PATH=\"$(abspath $(BUILD))/src/cli:\$$PATH\""
	@echo "or install both programs with 'make install' (PREFIX=$(PREFIX))."

# The dialog starts with the settings and help book of its build folder.
gui: deps-gui
	@$(CONFIGURE) -DTILORA_GUI=ON -- -DTILORA_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target tilora
	$(abspath $(BUILD))/src/app/tilora

# The programs, the help book and the marker that keeps their settings in each
# user's folder go to PREFIX/lib/tilora, linked from PREFIX/bin; the manual
# pages and the desktop entry under PREFIX/share, as the package lays them out.
install: deps-gui
	@$(CONFIGURE) -DTILORA_GUI=ON -- -DTILORA_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target tilora-cli tilora
	cmake --install $(BUILD) --prefix $(PREFIX)/lib/tilora
	cmake -DCPACK_TEMPORARY_INSTALL_DIRECTORY="$(DESTDIR)" -DCPACK_PACKAGING_INSTALL_PREFIX=$(PREFIX)/lib/tilora \
	  -DTILORA_LINK_PREFIX=$(PREFIX) -P cmake/PackageLayout.cmake
	@echo "Installed tilora and tilora-cli in $(PREFIX)/bin, their manual pages in $(PREFIX)/share/man."

test: deps test-unit test-windows test-asan

# A release build of the programs alone, packed by CPack.
package: deps
	cmake -S . -B $(PACKAGE_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DTILORA_TESTS=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

# tilora.exe (the dialog, on wxWidgets' Windows port, built once into
# ~/.cache/tilora by scripts/build-wxmsw.sh) and tilora-cli.exe, static,
# packed with the help book, a README and the licence notices into
# dist/tilora-VERSION-win64.zip; the packed CLI is tried on the samples under
# Wine when Wine is there. windows-cli packs the CLI alone (no wxWidgets
# build) into dist/tilora-cli-VERSION-win64.zip.
windows: deps
	wx=$$(./scripts/build-wxmsw.sh) && $(WINDOWS_CMAKE) $(WINDOWS_DIST) -DTILORA_WX_PREFIX=$$wx
	cmake --build $(WINDOWS_DIST) -j $(JOBS) --target tilora-cli tilora
	./scripts/pack-windows.sh $(WINDOWS_DIST) $(VERSION) dist
	$(call try-packed,$(WINDOWS_DIST),tilora-$(VERSION)-win64)

windows-cli: deps
	$(WINDOWS_CMAKE) $(WINDOWS_CLI_DIST) -DTILORA_WX_PREFIX=
	cmake --build $(WINDOWS_CLI_DIST) -j $(JOBS) --target tilora-cli
	./scripts/pack-windows.sh $(WINDOWS_CLI_DIST) $(VERSION) dist
	$(call try-packed,$(WINDOWS_CLI_DIST),tilora-cli-$(VERSION)-win64)

# The packed CLI tried under Wine, in a prefix of the build folder. Making the
# prefix prints Wine's own set-up noise (a 64-bit-only Wine has no syswow64
# rundll32, for one): it goes to a log, shown only if the set-up fails.
define try-packed
	@if command -v wine > /dev/null; then \
	  set -e; \
	  export WINEPREFIX=$(abspath $(1))/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= DISPLAY=; \
	  wine wineboot -i > $(1)/wine-prefix.log 2>&1 || { cat $(1)/wine-prefix.log >&2; \
	    echo "make: Wine could not set up $$WINEPREFIX (log: $(1)/wine-prefix.log)" >&2; exit 1; }; \
	  rm -rf $(1)/unpacked && mkdir -p $(1)/unpacked && \
	  cd $(1)/unpacked && cmake -E tar xf $(abspath dist)/$(2).zip && \
	  wine $(2)/tilora-cli.exe -q $(abspath data/samples) samples-sheet.bmp; \
	fi
endef

deps:
	@./scripts/install-deps.sh test
deps-cli:
	@./scripts/install-deps.sh cli
deps-gui:
	@./scripts/install-deps.sh gui

build:
	@$(CONFIGURE) -DTILORA_GUI=ON -DTILORA_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)

test-unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The Windows suites under Wine (the dialog's on a virtual display), and the
# Linux and Windows CLIs compared on the same folders; left out (with a note)
# without Wine or the cross compiler. The first run on a machine builds
# wxWidgets for Windows into ~/.cache/tilora (scripts/build-wxmsw.sh).
test-windows: build
	@# Checked when the recipe runs, after deps may have installed them.
	@if command -v wine > /dev/null && command -v x86_64-w64-mingw32-g++-posix > /dev/null; then \
	  set -e; \
	  wx=$$(./scripts/build-wxmsw.sh); \
	  $(WINDOWS_CMAKE) $(WINDOWS_BUILD) -DTILORA_HOST_CLI=$(abspath $(BUILD))/src/cli/tilora-cli -DTILORA_WX_PREFIX=$$wx; \
	  cmake --build $(WINDOWS_BUILD) -j $(JOBS); \
	  cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS); \
	else \
	  echo "test-windows: wine or x86_64-w64-mingw32-g++-posix missing; the Windows tests are left out"; \
	fi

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
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target icon_fuzz settings_fuzz source_fuzz png_sheet_fuzz make_fuzz_seeds
	rm -rf $(FUZZ_BUILD)/seeds && ./$(FUZZ_BUILD)/tests/fuzz/make_fuzz_seeds $(FUZZ_BUILD)/seeds
	mkdir -p $(FUZZ_BUILD)/work/icon $(FUZZ_BUILD)/work/settings $(FUZZ_BUILD)/work/source $(FUZZ_BUILD)/work/png_sheet $(FUZZ_BUILD)/findings
	./$(FUZZ_BUILD)/tests/fuzz/icon_fuzz -dict=tests/fuzz/icon.dict -max_total_time=$(FUZZ_SECONDS) \
	  -artifact_prefix=$(FUZZ_BUILD)/findings/icon- $(FUZZ_BUILD)/work/icon $(FUZZ_BUILD)/seeds/icon
	./$(FUZZ_BUILD)/tests/fuzz/settings_fuzz -max_total_time=$(FUZZ_SECONDS) \
	  -artifact_prefix=$(FUZZ_BUILD)/findings/settings- $(FUZZ_BUILD)/work/settings $(FUZZ_BUILD)/seeds/settings tests/fuzz/corpus/settings
	./$(FUZZ_BUILD)/tests/fuzz/source_fuzz -dict=tests/fuzz/svg.dict -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -artifact_prefix=$(FUZZ_BUILD)/findings/source- $(FUZZ_BUILD)/work/source $(FUZZ_BUILD)/seeds/source
	./$(FUZZ_BUILD)/tests/fuzz/png_sheet_fuzz -max_total_time=$(FUZZ_SECONDS) \
	  -artifact_prefix=$(FUZZ_BUILD)/findings/png-sheet- $(FUZZ_BUILD)/work/png_sheet

# Benchmarks (not part of the tests): core steps and whole runs against the I/O floor.
bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTILORA_BENCH=ON -DTILORA_GUI=OFF
	cmake --build build-bench -j $(JOBS) --target tilora-cli tilora-bench-gen tilora-io-floor tilora-core-bench
	./build-bench/bench/tilora-core-bench
	./bench/run.py build-bench
	./bench/sources.py build-bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) $(WINDOWS_BUILD) $(WINDOWS_DIST) \
	  $(WINDOWS_CLI_DIST) build-bench dist
