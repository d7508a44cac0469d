# The two commands of the README, and the pieces they are made of.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build bootstrap clean

run: build
	$(BUILD)/bin/DrovaneARU --install $(BUILD)/demo --modules $(BUILD)/modules --logs $(BUILD)/Logs --taxsim $(BUILD)/bin/taxsim

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) $(CTEST_FLAGS)

build: bootstrap
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

bootstrap:
	@scripts/bootstrap

clean:
	rm -rf $(BUILD)
