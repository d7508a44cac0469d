// Every view code a view module's entry table holds, asked of the host as
// a module asks for it (the menu manager's entry of "300-" and the code, run
// by the platform), over the shipped menu file and the built module
// libraries: the main window opens each one's view in its area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "HostApi.h"
#include "MainWindow.h"
#include "Menu/MenuManager.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_BaseFuncsIntf.h"
#include "f_FJMViewManager.h"
#include "f_FLSDViewManager.h"
#include "f_JZKCViewManager.h"
#include "f_MenuManagerIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_TaxReceiptsViewManager.h"
#include "f_YHBAViewManager.h"
#include "f_YKYJViewManager.h"
#include "f_ZXFJKCViewEntry.h"

namespace kv::test {
namespace {

constexpr int kAgent = 7;
constexpr const char* kMonth = "202103";

struct TModuleCodes {
    const char* Module;
    std::vector<std::string> Codes;
};

template <class Table>
std::vector<std::string> CodesOf(const Table& table) {
    std::vector<std::string> codes;
    for (const auto& entry : table) codes.push_back(entry.Code);
    return codes;
}

// A code the payment views' table holds without a view only tells that
// its function moved elsewhere.
std::vector<std::string> PayTaxViewCodes() {
    std::vector<std::string> codes;
    for (const TViewEntry& entry : kPayTaxViewCodes)
        if (entry.Creator) codes.push_back(entry.Code);
    return codes;
}

// Each module's table, in the module's own order.
std::vector<TModuleCodes> ModuleTables() {
    return {{"kvYKYJView", CodesOf(kYKYJViewCodes)},
            {"kvFLSDView", CodesOf(kFLSDViewCodes)},
            {"kvFJMView", CodesOf(kFJMViewCodes)},
            {"kvTaxReceiptsView", PayTaxViewCodes()},
            {"kvYHBAView", CodesOf(kYHBAViewCodes)},
            {"kvZXFJKCView", {kZXFJKCViewCode}},
            {"kvJZKCView", {kJZKCViewCode}}};
}

class ViewCodes : public ViewTest {
protected:
    // The modules come before the hub, which is one of them.
    static void SetUpTestSuite() {
        EnsureViewApplication();
        install_ = new TTestInstallation({}, "STARTTYPE=1;SDYF=" + std::string(kMonth));
        std::vector<std::string> errors;
        kvhost::TModuleLoader* loader = kvhost::CurrentLoader();
        ASSERT_GT(loader->LoadFolder(KV_MODULES_DIR, errors), 0);
        for (const std::string& e : errors) ADD_FAILURE() << e;
        loader->InitAll("SERVICEDLL=libSvalinor.so;");
        std::string error;
        ASSERT_TRUE(kvhost::LoadMenuFile(std::string(KV_SOURCE_DATA) + "/" + kvhost::kMenuFile, error)) << error;
        Seed();
    }

    // The month of an agent with two people, one of whom sold shares in
    // each return: the equity-transfer schedules hold a record of him.
    static void Seed() {
        install_->InitHub();
        install_->Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        install_->Exec(
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, SBZT) VALUES "
            "(7, 'P1', '201', '110105194912310025', '张三', '001', '156', 10, 0, 2),"
            "(7, 'P2', '201', '110105194912310041', '李四', '002', '156', 10, 0, 2)");
        for (const char* income : {"ARU_FJM_FLDSDB", "ARU_FLSD_MXB"})
            install_->Exec(std::string("INSERT INTO ") + income +
                           " (KJYWRID, WYID, NSRID, SDYF, SDXM, SRE) VALUES (7, 'W1', 'P1', '202103', '0905', 1000)");
        GetTaxNsrManager()->ReSet();
    }

    // What the callers hand the view of a code: the comprehensive income's
    // chooser a filling view its income item, an equity-transfer list its
    // editor the list and the record.
    static std::string ParamsOf(const std::string& code, QWidget* shown) {
        static const std::map<std::string, std::string> items = {
            {"06-02-01-00", "0101"}, {"06-02-01-01", "0103"}, {"06-02-01-02", "0110"}, {"06-02-01-03", "0111"},
            {"06-02-01-04", "0108"}, {"06-02-01-05", "0112"}, {"06-02-01-06", "0113"}, {"06-02-01-07", "0107"},
            {"06-02-01-08", "0114"}, {"06-02-02-00", "0400"}, {"06-02-03-00", "0500"}, {"06-02-04-00", "0600"},
            {"06-02-05-00", "0109"}, {"06-02-06-00", "0400"}};
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        std::string params;
        if (const auto item = items.find(code); item != items.end()) {
            funcs->SetParamValue(params, "SDXM", item->second);
            funcs->SetParamValue(params, "Code", "06-02-01-00");
            funcs->SetParamValue(params, "NbFuncCode", code);
        }
        if (code == "09-02-16-00" || code == "05-03-04-00") {
            funcs->SetParamValue(params, "PreHandle", std::to_string(HandleOf(shown)));
            funcs->SetParamValue(params, "GQZRWYID", "W1");
        }
        return params;
    }
};

// Why a view did not open: what the host showed and logged.
std::string WhatWasSaid() {
    std::string said;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords()) said += r.Kind + ": " + r.Text + "\n";
    for (const std::string& line : kvhost::RecentLogLines()) said += line + "\n";
    return said;
}

TEST_F(ViewCodes, EveryCodeOfAModulesTableOpensItsViewThroughTheHost) {
    // A view may greet the clerk with a dialog of its own (a hint, a
    // notice): each is closed as it comes.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    dismiss.start(20);
    kvhost::TMainWindow window{kvhost::TMainWindowModel()};
    window.resize(1280, 800);
    window.show();
    ProcessPostedEvents();
    IPtr<IMenuManager> menus = GetMenuManager();
    const std::string subApp = GetGlobalSubAppInfo()->GetCode();
    for (const TModuleCodes& table : ModuleTables()) {
        for (const std::string& code : table.Codes) {
            const std::string entry = menus->GetMenuEntry("300-" + code);
            ASSERT_FALSE(entry.empty()) << table.Module << " " << code << ": not in the menu file";
            EXPECT_EQ(kvhost::ViewCodeOf(entry), code);
            // As a module asks: by the menu manager's entry, or with its
            // sub-application's code in front.
            for (const std::string& asked : {entry, subApp + "300-" + code}) {
                QPointer<QWidget> before = window.Area()->CurrentView();
                std::string params = ParamsOf(code, before);
                kvhost::ClearUIRecords();
                kvhost::ClearRecentLogLines();
                EXPECT_TRUE(GetPlatformManager()->CallFunction(0, asked, params))
                    << table.Module << " " << asked << " " << params << "\n" << WhatWasSaid();
                // The view is in the area once the call returns; what it
                // then does on its own (a load that finds no office) is
                // not this test's.
                QWidget* view = window.Area()->CurrentView();
                EXPECT_NE(view, nullptr) << table.Module << " " << asked;
                EXPECT_NE(view, before.data()) << table.Module << " " << asked << ": no new view";
                ProcessPostedEvents();
            }
        }
    }
}

}  // namespace
}  // namespace kv::test
