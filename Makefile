# ZUVEL: top-level commands over CMake. `make run` and `make test` are all a user needs.

BUILD    ?= build
SANITIZE ?= build-sanitize
FUZZ     ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
SAMPLE   ?= sample/QOB.LOG
PUPPETEER = $(BUILD)/web-test

# The Debian packages each purpose needs; `make deps-run` installs the first list, `make deps`
# all of them. Building and running: the compiler and the libraries the program links, and the
# Shinonome fonts with FreeType, from which the character image is rendered at build time.
RUN_PACKAGES  = cmake g++ make pkg-config libsdl2-dev libchafa-dev libglib2.0-dev libpng-dev \
                zlib1g-dev libfreetype-dev xfonts-shinonome
# The tests: GoogleTest, the terminals and X server they drive, the man page and desktop
# entry checks, the package's own checker.
TEST_PACKAGES = libgtest-dev libgmock-dev tmux xvfb xdotool xterm x11-utils jwm time \
                man-db desktop-file-utils dpkg-dev lintian python3 bash zsh fish
# Benchmarks (with the awks they race), fuzzing and the format check.
DEV_PACKAGES  = libbenchmark-dev clang libclang-rt-14-dev llvm clang-format sqlite3 mawk gawk
# The web page: Emscripten (its optimiser needs acorn) and the browser its tests drive.
WEB_PACKAGES  = emscripten node-acorn chromium
PACKAGES      = $(RUN_PACKAGES) $(TEST_PACKAGES) $(DEV_PACKAGES) $(WEB_PACKAGES)

.PHONY: all deps deps-run build run-build run test bench fuzz sanitize sample clean install uninstall deb lint web web-serve

all: build

# Installs the Debian packages of $(1) that are missing, and says which; silent when none is.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "make $@: installing$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then SUDO=""; else SUDO=sudo; fi; \
	  $$SUDO apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing >/dev/null; \
	fi
endef

# What building and running need, no more: `make run` asks for nothing else.
deps-run:
	$(call install_missing,$(RUN_PACKAGES))

# Everything: also the tests', the benchmarks' and the page's toolchain, and puppeteer-core.
deps:
	$(call install_missing,$(PACKAGES))
	@[ -d $(PUPPETEER)/node_modules/puppeteer-core ] || ! command -v npm >/dev/null || { \
	  echo "make deps: installing puppeteer-core (npm) into $(PUPPETEER)"; mkdir -p $(PUPPETEER) && \
	  (cd $(PUPPETEER) && npm install --no-audit --no-fund --silent puppeteer-core@24.43.1 >/dev/null) || \
	  echo "make deps: puppeteer-core did not install; the page's browser tests will skip"; }

$(BUILD)/CMakeCache.txt: | deps-run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

# Configured again, so that a build folder first made by `make run` finds the test packages.
build: deps $(BUILD)/CMakeCache.txt
	@cmake -S . -B $(BUILD) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# What running needs: zuvel (with its displays module) and the sample tool, not the tests.
run-build: deps-run $(BUILD)/CMakeCache.txt
	@echo "make run: building ZUVEL (the first build takes a few minutes; make test builds the rest)"
	@cmake --build $(BUILD) -j $(JOBS) --target zuvel zuvel-sample

sample: run-build
	$(BUILD)/zuvel-sample --force --end=$$(date +%Y-%m-%d) --out=$(SAMPLE)

run: sample
	$(BUILD)/zuvel --mount=C:$(abspath $(dir $(SAMPLE)))

# The format and the include layers are checked first, so that no test run passes a tree
# that CI would turn away.
test: lint build web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The Google Benchmark figures (the median of five repetitions each: one run on a shared
# machine can be half as fast again), then the whole-process ones; both go into
# bench/results.md.
bench: build
	cmake --build $(BUILD) -j $(JOBS) --target zuvel-bench
	$(BUILD)/zuvel-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
	  --benchmark_out=$(BUILD)/bench.csv --benchmark_out_format=csv
	bash bench/compare.sh $(BUILD) $(BUILD)/bench.csv

# The fuzz targets run side by side, each FUZZ_SECONDS on its seeds in fuzz/corpus/<target>;
# findings land in $(FUZZ)/findings/.
fuzz: deps
	cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DZUVEL_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS) --target zuvel_fuzz
	sh fuzz/run.sh $(FUZZ) $(FUZZ_SECONDS)

# What CI checks before the tests: every C++ file as .clang-format has it (.ci/format.sh),
# and the include layers (.ci/layers.sh).
lint: deps
	sh .ci/format.sh
	sh .ci/layers.sh

sanitize: deps
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DZUVEL_SANITIZE=ON
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ctest --output-on-failure -j $(JOBS)

# Installed like any Linux program: PREFIX (default /usr/local) and DESTDIR as usual.
# `make install` keeps the list of the files it wrote, each with its DESTDIR, then ZUVEL's own
# folders (lib/zuvel, share/zuvel, share/doc/zuvel and those in them, deepest first, each
# ending in "/"), in $(INSTALLED): CPack (`make deb`) writes CMake's install_manifest.txt over
# with the package's own paths. `make uninstall` removes the files of that list, wherever the
# last `make install` from this build folder put them, and those folders it leaves empty; it
# counts the files it removed.
PREFIX ?= /usr/local
INSTALLED = $(BUILD)/zuvel-installed.txt
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@{ while IFS= read -r f || [ -n "$$f" ]; do printf '%s\n' "$(DESTDIR)$$f"; done \
	    <$(BUILD)/install_manifest.txt; \
	  for d in lib/zuvel share/zuvel share/doc/zuvel; do \
	    [ ! -d "$(DESTDIR)$(PREFIX)/$$d" ] || find "$(DESTDIR)$(PREFIX)/$$d" -depth -type d -exec printf '%s/\n' {} +; \
	  done; } >$(INSTALLED)

uninstall:
	@test -f $(INSTALLED) || { echo "make uninstall: nothing was installed from $(BUILD)"; exit 1; }
	@removed=0; failed=0; while IFS= read -r f || [ -n "$$f" ]; do \
	  case "$$f" in \
	    */) rmdir "$$f" 2>/dev/null || true ;; \
	    *) if [ -f "$$f" ] || [ -L "$$f" ]; then \
	         if rm -f "$$f"; then removed=$$((removed + 1)); else failed=1; fi; fi ;; \
	  esac; \
	done <$(INSTALLED); \
	echo "make uninstall: removed $$removed files"; \
	if [ $$failed = 0 ]; then rm -f $(INSTALLED); else \
	  echo "make uninstall: $(INSTALLED) still lists the files it could not remove"; exit 1; fi

# A Debian package in $(BUILD): zuvel_VERSION_ARCH.deb.
deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANITIZE) $(FUZZ) $(WEB)

# The web page: static files in $(WEB) (index.html, page.js, page.css, zuvel.js, zuvel.wasm,
# zuvel-cg.bin), built with Emscripten in $(BUILD)/web; the character image and the codec
# tables come from the Linux build. Emscripten's optimiser needs Debian's acorn; its
# build steps under Node must not see Node's own fetch.
WEB      ?= build-web
WEB_TREE  = $(BUILD)/web
WEB_ENV   = NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch
web: build
	@mkdir -p $(WEB) $(WEB_TREE)
	cp $(BUILD)/zuvel-cg.bin $(WEB)/zuvel-cg.bin
	$(BUILD)/zuvel-sjistable $(WEB_TREE)/sjistable.new
	@cmp -s $(WEB_TREE)/sjistable.new $(WEB_TREE)/sjistable.inc || \
	  mv $(WEB_TREE)/sjistable.new $(WEB_TREE)/sjistable.inc
	@test -f $(WEB_TREE)/CMakeCache.txt || $(WEB_ENV) emcmake cmake -S . -B $(WEB_TREE) \
	  -DCMAKE_BUILD_TYPE=Release -DZUVEL_WEB_OUT=$(abspath $(WEB)) -DZUVEL_WEB_TABLES=$(abspath $(WEB_TREE))
	$(WEB_ENV) cmake --build $(WEB_TREE) -j $(JOBS)

# Serves the page on http://127.0.0.1:8019/ (PORT=...), from this machine only; a port
# another server holds is said in one line, before the page is built.
PORT ?= 8019
web-serve: web-port web
	cd $(WEB) && python3 -m http.server $(PORT) --bind 127.0.0.1
.PHONY: web-port
web-port:
	@python3 -c 'import socket; s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1); s.bind(("127.0.0.1", $(PORT)))' 2>/dev/null || \
	  { echo "make web-serve: port $(PORT) is in use; give another, e.g. make web-serve PORT=$$(($(PORT) + 1))" >&2; exit 1; }

# The user's guide's pictures, docs/guide-main.png and docs/guide-browser.png: a fixed
# invented log, ZUVEL headless at a fixed time (the browser showing the month's last eight
# records), numbered marks drawn from docs/*.marks; and the README's screens. Look at them
# after the log changes. A picture whose pixels have not changed is left as it is, whatever
# format it was written in, so that the tree changes only where the screen did.
GUIDE_WORK = $(BUILD)/guide
GUIDE_RUN  = $(BUILD)/zuvel --display=none --clock=2026-12-21T10:30:00 --mount=C:$(abspath $(GUIDE_WORK))
.PHONY: guide-pictures
guide-pictures: build
	@rm -rf $(GUIDE_WORK) && mkdir -p $(GUIDE_WORK)
	$(BUILD)/zuvel-sample --end=2026-12-21 --out=$(GUIDE_WORK)/QOB.LOG
	$(GUIDE_RUN) --screen=$(GUIDE_WORK)/main
	$(GUIDE_RUN) --keys="RETURN SHIFT+HOME UP UP UP UP UP UP UP SNAP" --screen=$(GUIDE_WORK)/browser
	$(BUILD)/zuvel-annotate $(GUIDE_WORK)/main.png docs/guide-main.marks $(GUIDE_WORK)/guide-main.png
	$(BUILD)/zuvel-annotate $(GUIDE_WORK)/browser-1.png docs/guide-browser.marks $(GUIDE_WORK)/guide-browser.png
	$(GUIDE_RUN) --keys="RETURN SNAP" --screen=$(GUIDE_WORK)/shot
	$(BUILD)/zuvel-putpicture $(GUIDE_WORK)/guide-main.png docs/guide-main.png
	$(BUILD)/zuvel-putpicture $(GUIDE_WORK)/guide-browser.png docs/guide-browser.png
	$(BUILD)/zuvel-putpicture $(GUIDE_WORK)/main.png docs/screen-main.png
	$(BUILD)/zuvel-putpicture $(GUIDE_WORK)/shot-1.png docs/screen-browser.png
