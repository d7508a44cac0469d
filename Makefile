# The two commands of the README, and the pieces they are made of.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build configure bootstrap clean screenshots walk

DEMO_TOOLS = --modules $(BUILD)/modules --logs $(BUILD)/Logs --taxsim $(BUILD)/bin/taxsim
DEMO = --install $(BUILD)/demo $(DEMO_TOOLS)
# With a display the demo opens the main window on its month, entered.
UI = $(if $(or $(DISPLAY),$(WAYLAND_DISPLAY)),--ui window)

# Only what runs is built for it: the host, the modules, the simulator
# and the data; `make test` builds the rest.
run: configure
	cmake --build $(BUILD) -j$(JOBS) --target runnable
	$(BUILD)/bin/DrovaneARU $(DEMO) $(UI)

# The main window and every built view as PNG, rendered offscreen on a
# fresh demo installation, whatever `make run` left in its own.
screenshots: build
	rm -rf $(BUILD)/screenshots $(BUILD)/shots-demo
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/DrovaneARU --install $(BUILD)/shots-demo $(DEMO_TOOLS) --screenshots $(BUILD)/screenshots
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/ControlsGallery $(BUILD)/screenshots/controls.png data/AppModules/ARUKHD/image/Tradition/ $(BUILD)/screenshots/layout.png
	QT_QPA_PLATFORM=offscreen $(BUILD)/bin/ControlsGallery --pickers $(BUILD)/screenshots/pickers.png

# The clerk's month driven through the real window (offscreen), a picture
# of each step in $(BUILD)/walk/.
walk: configure
	cmake --build $(BUILD) -j$(JOBS) --target runnable kvWalk
	cd $(BUILD) && ctest --output-on-failure -R '^Walk$$'

# The tests' own packages (LibreOffice) come with the test set-up only.
test: BOOTSTRAP_FLAGS = --tests
test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) $(CTEST_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

configure: bootstrap
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

bootstrap:
	@scripts/bootstrap $(BOOTSTRAP_FLAGS)

clean:
	rm -rf $(BUILD)
