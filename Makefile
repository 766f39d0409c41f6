# Ardoxa — set-up commands. See README.md.
#   make run    installs what is missing, builds, starts the development service and opens the window
#   make test   installs what is missing, builds, runs every test suite
#   make build  builds only

ARDOXA_API_URL ?= http://127.0.0.1:3000
export ARDOXA_API_URL
# A Node.js that scripts/deps.sh installed for the project, when the system's is too old.
export PATH := $(CURDIR)/.tools/node/bin:$(PATH)
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# One optimised build serves the app, the tests and the benches. Without debug
# information it compiles in about 30 % less time (make test on two cores); for a
# debugger, build with CMAKE_BUILD_TYPE=RelWithDebInfo.
CMAKE_BUILD_TYPE ?= Release

.PHONY: build ui cpp run test deps-build deps-run deps-test bench clean

build:
	$(MAKE) ui
	$(MAKE) cpp

ui:
	npx vite build --logLevel warn

cpp:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(CMAKE_BUILD_TYPE) -DARDOXA_API_URL=$(ARDOXA_API_URL) >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

deps-build:
	scripts/deps.sh build
deps-run:
	scripts/deps.sh run
deps-test:
	scripts/deps.sh test

run: deps-run
	$(MAKE) build
	scripts/run.sh

test: deps-test
	$(MAKE) build
	node scripts/test-all.mjs

bench:
	scripts/deps.sh bench
	$(MAKE) build CMAKE_BUILD_TYPE=Release
	scripts/bench.sh

clean:
	rm -rf $(BUILD_DIR) dist assets/pdfjs test-results
