// What view tests share: one QApplication on the offscreen platform, the
// host's message service, and an installation whose hub gives the views the
// host's shared-data object. The UI service stays the scripted one.
#pragma once

#include <gtest/gtest.h>

#include <QEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "TestInstallation.h"

namespace kv::test {

// The process's application, made on first use.
void EnsureViewApplication();

// Delivers what is posted, as the event loop would.
void ProcessPostedEvents();

// The recent trace lines of the host that contain text.
std::vector<std::string> TraceLines(const std::string& text);

// A fixture with the application, the message service and a started hub;
// the shared-data records are cleared before each test.
class ViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static TTestInstallation* install_;
};

}  // namespace kv::test
