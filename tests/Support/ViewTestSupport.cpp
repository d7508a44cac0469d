#include "ViewTestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

#include "HostApi.h"
#include "ShareData/ShareData.h"
#include "ViewMessageService.h"

namespace kv::test {

TTestInstallation* ViewTest::install_ = nullptr;

namespace {
QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform cannot raise windows or pass size hints on; the
// views ask it anyway.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
    if (g_previousHandler) g_previousHandler(type, context, text);
    else std::fprintf(stderr, "%s\n", qPrintable(text));
}
}  // namespace

void EnsureViewApplication() {
    static int argc = 1;
    static char name[] = "ViewTest";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        g_previousHandler = qInstallMessageHandler(QuietMessages);
        return new QApplication(argc, argv);  // lives as long as the process
    }();
    (void)app;
    kvhost::RegisterViewMessageService();
}

void ProcessPostedEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

std::vector<std::string> TraceLines(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : kvhost::RecentLogLines())
        if (line.find(text) != std::string::npos) lines.push_back(line);
    return lines;
}

void ViewTest::SetUpTestSuite() {
    EnsureViewApplication();
    install_ = new TTestInstallation;
    install_->Hub();
}

void ViewTest::TearDownTestSuite() {
    delete install_;
    install_ = nullptr;
}

void ViewTest::SetUp() {
    kvhost::ResetShareData();
    kvhost::ClearRecentLogLines();
}

}  // namespace kv::test

// Fontconfig keeps its caches to the end of the process; the leak checker of
// the sanitizer build is told so.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
