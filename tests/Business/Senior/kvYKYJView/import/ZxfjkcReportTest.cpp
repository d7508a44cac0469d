// The special additional deduction reminder and check report: the report's
// lines and blocks by the kinds of persons found, the month's silencing
// settings and the saved text file.
#include <QScopeGuard>
#include <filesystem>
#include <fstream>

#include "YKYJImportTestUtil.h"
#include "f_CodeDictIntf.h"
#include "f_FrmZxfjkcHint.h"
#include "f_SysUtils.h"
#include "f_UserConfigIntf.h"
#include "f_ZxfjkcReportLogic.h"
#include "ScratchPath.h"

namespace kv::test {
namespace {

class ZxfjkcReport : public YKYJImportFixture {
protected:
    void SetUp() override {
        YKYJImportFixture::SetUp();
        for (const char* key : {TZxfjkcReportLogic::kHintKey, TZxfjkcReportLogic::kReportKey})
            GetGlobalUserConfig()->EraseSection(key);
        type_ = GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode("201").Text();
    }
    std::string Line(const std::string& xm, const std::string& zzhm) { return xm + " 【" + type_ + "：" + zzhm + "】"; }

    std::string type_;
    const std::string rule_ = std::string(38, '=');
};

TEST_F(ZxfjkcReport, TheReportListsUncollectedThenLeftPersons) {
    IPtr<INsrItems> left = TImportWageManager::List({NewPerson("L1", "离职甲", "1101")});
    IPtr<INsrItems> uncollected = TImportWageManager::List({NewPerson("U1", "未采乙", "2201"), NewPerson("U2", "未采丙", "2202")});
    IPtr<INsrItems> none = TImportWageManager::List({});
    EXPECT_EQ(TZxfjkcReportLogic::ReportLines(left.get(), uncollected.get()),
              (std::vector<std::string>{"未采集专项附加扣除信息但享受了扣除的人员", rule_, Line("未采乙", "2201"),
                                        Line("未采丙", "2202"), "", "", "未享受专项附加扣除的离职人员", rule_,
                                        Line("离职甲", "1101")}));
    EXPECT_EQ(TZxfjkcReportLogic::ReportLines(none.get(), uncollected.get()).size(), 6u) << "U and two empty lines";
    EXPECT_EQ(TZxfjkcReportLogic::ReportLines(left.get(), nullptr),
              (std::vector<std::string>{"未享受专项附加扣除的离职人员", rule_, Line("离职甲", "1101")}));
}

TEST_F(ZxfjkcReport, TheCheckDecidesWhatTheReportShowsWithoutAWindow) {
    struct Case {
        const char* name;
        bool left, uncollected, silenced;
        int checkResult;
        bool shown;
        int top;
    } cases[] = {
        {"nobody", false, false, false, 0, false, 0},
        {"a failing check", true, true, false, -1, false, 0},
        {"silenced", true, true, true, 0, false, 0},
        {"left only", true, false, false, 0, true, 75},
        {"uncollected only", false, true, false, 0, true, 75},
        {"both", true, true, false, 0, true, 125},
    };
    for (const Case& c : cases) {
        manager_->Left.clear();
        manager_->Uncollected.clear();
        if (c.left) manager_->Left = {NewPerson("L1", "离职甲", "1101")};
        if (c.uncollected) manager_->Uncollected = {NewPerson("U1", "未采乙", "2201")};
        manager_->CheckResult = c.checkResult;
        manager_->Calls.clear();
        TZxfjkcReportLogic::TickReport(c.silenced);
        TZxfjkcReport report;
        EXPECT_EQ(TZxfjkcReportLogic::Check(*manager_, report), c.shown) << c.name;
        EXPECT_EQ(manager_->Calls.empty(), c.silenced) << c.name << ": a silenced month is not even checked";
        if (!c.shown) continue;
        EXPECT_EQ(report.Left, c.left) << c.name;
        EXPECT_EQ(report.Uncollected, c.uncollected) << c.name;
        EXPECT_EQ(report.TopHeight, c.top) << c.name;
        EXPECT_EQ(report.Lines.front(), c.uncollected ? "未采集专项附加扣除信息但享受了扣除的人员" : "未享受专项附加扣除的离职人员");
    }
    TZxfjkcReportLogic::ConfirmHint(false);
    EXPECT_EQ(TZxfjkcReportLogic::Setting(TZxfjkcReportLogic::kHintKey), "0") << "确定 without the tick";
    TZxfjkcReportLogic::ConfirmHint(true);
    EXPECT_EQ(TZxfjkcReportLogic::Setting(TZxfjkcReportLogic::kHintKey), "1");
}

TEST_F(ZxfjkcReport, OnlyLeftPersonsShowOneBlockAndTheChoiceDecides) {
    manager_->Left = {NewPerson("L1", "离职甲", "1101")};
    SetKitModalRunner([this](QDialog& d) {
        auto& report = dynamic_cast<TFrm_YKYJZxfjkcTS&>(d);
        EXPECT_FALSE(report.pnlLZRY->isHidden());
        EXPECT_TRUE(report.pnlNoZK->isHidden());
        EXPECT_EQ(report.pnlTOP->height(), 75);
        EXPECT_EQ(report.Lines(), (std::vector<std::string>{"未享受专项附加扣除的离职人员", rule_, Line("离职甲", "1101")}));
        report.btnZBSS->click();
        return d.result();
    });
    EXPECT_EQ(ShowYkyjZxfjkcTS(manager_.get()), 2) << "暂不算稅";

    manager_->Uncollected = {NewPerson("U1", "未采乙", "2201")};
    SetKitModalRunner([](QDialog& d) {
        auto& report = dynamic_cast<TFrm_YKYJZxfjkcTS&>(d);
        EXPECT_EQ(report.pnlTOP->height(), 125) << "both blocks";
        report.btnJXSS->click();
        return d.result();
    });
    EXPECT_EQ(ShowYkyjZxfjkcTS(manager_.get()), 1) << "继续算税";

    SetKitModalRunner([](QDialog& d) { return d.reject(), d.result(); });
    EXPECT_EQ(ShowYkyjZxfjkcTS(manager_.get()), 2) << "the title bar";
}

TEST_F(ZxfjkcReport, NothingShowsWhenSilencedFailedOrEmpty) {
    int shown = 0;
    SetKitModalRunner([&](QDialog& d) { return ++shown, d.result(); });
    EXPECT_EQ(ShowYkyjZxfjkcTS(manager_.get()), 1) << "no persons";
    manager_->Left = {NewPerson("L1", "离职甲", "1101")};
    manager_->CheckResult = -1;
    EXPECT_EQ(ShowYkyjZxfjkcTS(manager_.get()), 1) << "a failing check";
    manager_->CheckResult = 0;
    TZxfjkcReportLogic::SetSetting(TZxfjkcReportLogic::kReportKey, "1");
    manager_->Calls.clear();
    EXPECT_EQ(ShowYkyjZxfjkcTS(manager_.get()), 1);
    EXPECT_TRUE(manager_->Calls.empty()) << "silenced: not even checked";
    EXPECT_EQ(shown, 0);

    GetGlobalSystemBusinessInfo()->SetSDYF("202404");
    EXPECT_EQ(ShowYkyjZxfjkcTS(manager_.get()), 2) << "closed unanswered";
    EXPECT_EQ(shown, 1) << "a new month shows it again";
}

TEST_F(ZxfjkcReport, TheTickSilencesTheMonthAndTheSavedFileHoldsTheLines) {
    manager_->Uncollected = {NewPerson("U1", "未采乙", "2201")};
    const std::string file = kvtest::ScratchPath("zxfjkc_report.txt");
    auto cleanup = qScopeGuard([&] { std::filesystem::remove(file); });
    std::ofstream(file) << "an older, longer report that is replaced entirely";
    SetKitModalRunner([&](QDialog& d) {
        auto& report = dynamic_cast<TFrm_YKYJZxfjkcTS&>(d);
        report.chkBYBZTS->click();
        EXPECT_EQ(TZxfjkcReportLogic::Setting(TZxfjkcReportLogic::kReportKey), "1") << "at once";
        report.chkBYBZTS->click();
        EXPECT_EQ(TZxfjkcReportLogic::Setting(TZxfjkcReportLogic::kReportKey), "0") << "unticked: taken back";
        kvhost::QueueUIAnswer(file);
        report.btnSave->click();
        report.btnJXSS->click();
        return d.result();
    });
    EXPECT_EQ(ShowYkyjZxfjkcTS(manager_.get()), 1);
    EXPECT_EQ(Shown("SaveFileDialog").back().rfind("保存|txt|所有文件(*.txt)|*.txt|专项附加扣除享受情况校验.txt", 0), 0u);
    std::ifstream in(file, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(GbkToUtf8(saved), "未采集专项附加扣除信息但享受了扣除的人员\r\n" + rule_ + "\r\n" + Line("未采乙", "2201") +
                                    "\r\n\r\n\r\n");
}

TEST_F(ZxfjkcReport, TheReminderStoresOnlyATick) {
    int shown = 0;
    SetKitModalRunner([&](QDialog& d) {
        ++shown;
        auto& hint = dynamic_cast<Tfrm_ZxfjkcHint&>(d);
        EXPECT_TRUE(hint.btn_Close->isHidden()) << "no close button";
        hint.btnSave->click();
        return d.result();
    });
    ShowZxfjkcHintInZCGZXJ();
    EXPECT_EQ(TZxfjkcReportLogic::Setting(TZxfjkcReportLogic::kHintKey), "0") << "确定 without the tick";
    ShowZxfjkcHintInZCGZXJ();
    EXPECT_EQ(shown, 2) << "it comes back";

    SetKitModalRunner([&](QDialog& d) {
        ++shown;
        auto& hint = dynamic_cast<Tfrm_ZxfjkcHint&>(d);
        hint.chk1->setChecked(true);
        hint.btnSave->click();
        return d.result();
    });
    ShowZxfjkcHintInZCGZXJ();
    EXPECT_EQ(TZxfjkcReportLogic::Setting(TZxfjkcReportLogic::kHintKey), "1");
    ShowZxfjkcHintInZCGZXJ();
    EXPECT_EQ(shown, 3) << "silenced for the month";
}

}  // namespace
}  // namespace kv::test
