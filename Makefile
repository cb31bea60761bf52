# make run: install what is missing, build, start Flumen on its default program folder.
# make test: install what is missing, build, run every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PACKAGES := build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev \
            libgl-dev libgtest-dev libgmock-dev libbenchmark-dev libxlsxwriter-dev libsqlite3-dev \
            libzip-dev libssl-dev python3-openpyxl clang libclang-rt-14-dev locales
# A Greek engineer's desktop: the window tests run once more under it (tests/CMakeLists.txt).
GREEK_LOCALE := el_GR.UTF-8

.PHONY: all deps build run test clean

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

clean:
	rm -rf $(BUILD_DIR)
