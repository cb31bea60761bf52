# make run: install what is missing, build, start Flumen on its default program folder.
# make test: install what is missing, build, run every test.
# make sanitize: the same build and tests under ASan and UBSan, in build-sanitize.
# make fuzz: the libFuzzer target (a second, instrumented copy of the core built by clang) in
# build/, run for a few seconds; make test runs it too from then on.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PACKAGES := build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev \
            libgl-dev libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev libsqlite3-dev \
            libzip-dev libssl-dev libxcb1-dev python3-openpyxl clang libclang-rt-14-dev locales
# A Greek engineer's desktop: the window tests run once more under it (tests/CMakeLists.txt).
GREEK_LOCALE := el_GR.UTF-8

.PHONY: all deps build run test fuzz sanitize clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" != 0 ]; then echo "Missing packages:$$missing -- run as root to install them."; exit 1; fi; \
	  echo "Installing:$$missing"; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi
	@if ! locale -a 2>/dev/null | grep -qix '$(subst UTF-8,utf8,$(GREEK_LOCALE))'; then \
	  if [ "$$(id -u)" != 0 ]; then \
	    echo "The $(GREEK_LOCALE) locale is missing -- run as root to generate it; the Greek-desktop tests are left out meanwhile."; \
	  else \
	    echo "Generating the $(GREEK_LOCALE) locale"; \
	    grep -qx '$(GREEK_LOCALE) UTF-8' /etc/locale.gen 2>/dev/null || echo '$(GREEK_LOCALE) UTF-8' >> /etc/locale.gen; \
	    locale-gen; \
	  fi; \
	fi

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j$(JOBS)

EXAMPLE_RUN := $(BUILD_DIR)/example-run
EXAMPLE := $(BUILD_DIR)/shipped/PFILES/Thermansi-Katoikias

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): Flumen's windows cannot be shown here."; \
	  echo "Calculating the closed example study with flumen-calc instead:"; \
	  echo; \
	  rm -rf $(EXAMPLE_RUN) && mkdir -p $(EXAMPLE_RUN) && \
	  cp $(BUILD_DIR)/shipped/*.ftb $(EXAMPLE_RUN)/ && \
	  cp $(EXAMPLE).PCK $(EXAMPLE_RUN)/DATARES.TMP && cp $(EXAMPLE).LQD $(EXAMPLE_RUN)/LIQUID.TMP && \
	  $(BUILD_DIR)/tools/flumen-calc $(EXAMPLE_RUN); \
	else \
	  $(BUILD_DIR)/shell/flumen; \
	fi

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

fuzz: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUMEN_FUZZ=ON
	cmake --build $(BUILD_DIR) -j$(JOBS) --target flumen_fuzz
	cd $(BUILD_DIR) && ctest --output-on-failure -R '^fuzz_'

# Every finding ends the program that met it (a test, or a flumen-calc a test starts) with exit
# 86, so that its test fails. AddressSanitizer's reports, leaks included, are written to
# sanitizer-reports (a program started with its errors discarded is reported too);
# UndefinedBehaviorSanitizer writes to the test's output. Any report fails the run.
SANITIZE_DIR ?= build-sanitize
SANITIZE_REPORTS = $(abspath $(SANITIZE_DIR))/sanitizer-reports
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:exitcode=86:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:log_path=$(SANITIZE_REPORTS)/asan \
               UBSAN_OPTIONS=halt_on_error=1:exitcode=86:print_stacktrace=1

sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLUMEN_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j$(JOBS)
	rm -rf $(SANITIZE_REPORTS) && mkdir -p $(SANITIZE_REPORTS)
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen $(SANITIZE_ENV) ctest --output-on-failure -j$(JOBS); \
	  status=$$?; \
	  if [ -n "$$(ls -A $(SANITIZE_REPORTS))" ]; then cat $(SANITIZE_REPORTS)/*; status=1; fi; \
	  if grep -q 'runtime error:' Testing/Temporary/LastTest.log; then grep -A3 'runtime error:' Testing/Temporary/LastTest.log; status=1; fi; \
	  if [ $$status != 0 ]; then echo "make sanitize: findings or failed tests (reports in $(SANITIZE_REPORTS))"; fi; \
	  exit $$status

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
