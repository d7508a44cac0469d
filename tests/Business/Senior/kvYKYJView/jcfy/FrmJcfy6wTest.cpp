// The basic-deduction dialogs offscreen: the list with its grid, import
// menu and close rules, adding a person from it, the notices leading to the
// list, and the filling view's hooks.
#include <QApplication>
#include <QDialog>

#include "Jcfy6wTestUtil.h"
#include "f_FrmJcfy6wTips.h"
#include "f_FrmJcfy6wkcqr.h"
#include "f_FrmJcfyAddClerk.h"
#include "f_ReportFillCommands.h"
#include "f_ServiceIntf.h"
#include "f_VstGridView.h"

namespace kv::test {
namespace {

class FrmJcfy6w : public Jcfy6wFixture {
protected:
    void SetUp() override {
        Jcfy6wFixture::SetUp();
        SetJcfyViewManager(manager_.get());
        SetJcfyViewClock(FixedClock("2022-01-10"));
        GetGlobalUserConfig()->EraseSection("JcfyLocal");
        GetGlobalUserConfig()->EraseSection("JcfyRemote");
    }
    void TearDown() override {
        SetKitModalRunner(nullptr);
        SetJcfyViewManager(nullptr);
        SetJcfyViewClock(nullptr);
        GetServiceFactory()->GetSharedValues()->SetValue("XTBB", "");
        Jcfy6wFixture::TearDown();
    }
    // The object names of the dialogs in the order they opened.
    std::vector<std::string> opened_;
};

TEST_F(FrmJcfy6w, TheListShowsTheWorkingListAndKeepsAnUnfinishedListOpen) {
    manager_->LocalRows = {{"P1", 1}, {"P2", 1}, {"GONE", 1}};
    bool importShown = true, exportEnabled = false, stayed = false;
    size_t rows = 0;
    std::string title, cell;
    SetKitModalRunner([&](QDialog& d) {
        d.show();
        auto& list = dynamic_cast<Tfrm_Jcfy6wkcqr&>(d);
        list.LoadData();
        title = d.windowTitle().toStdString();
        rows = list.VST()->Items().size();
        cell = list.Logic().CellText(0, "SFKC");
        // The grid asks its texts and writes the editor's choice through the list.
        TVSTItem first = list.VST()->Items().front();
        std::string name;
        list.VST()->Events().OnGetText(nullptr, first, 0, 2, name);
        EXPECT_EQ(name, list.Logic().CellText(0, "XM"));
        list.VST()->Events().OnNewText(first, 6, "否");
        EXPECT_EQ(list.Logic().CellText(0, "SFKC"), "否");
        list.VST()->Events().OnNewText(first, 6, "是");
        bool editable = true;
        list.VST()->Events().OnEditing(first, 2, editable);
        EXPECT_FALSE(editable) << "only the last column is edited";
        importShown = list.pc_Import->isVisibleTo(&d);
        exportEnabled = list.btnExport->isEnabled();
        d.reject();  // the stored list is still empty
        stayed = d.isVisible() && d.result() == 0;
        kvhost::QueueUIAnswer("yes");
        list.btnConfirm->click();
        d.reject();
        return d.result();
    });
    ShowJcfy6wkcqr(nullptr, nullptr, false);
    EXPECT_EQ(title, "2022年 减除费用扣除确认");
    EXPECT_EQ(rows, 2u) << "the person who is gone is not shown";
    EXPECT_EQ(cell, "是");
    EXPECT_FALSE(importShown) << "no import menu outside ZAZA and VOVI";
    EXPECT_TRUE(exportEnabled);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(manager_->Saved.size(), 1u);
    EXPECT_EQ(manager_->Saved[0], (TJcfyRows{{"P2", 1}, {"P1", 1}, {"GONE", 1}})) << "in the working list's order";
    const std::vector<std::string> infos = Shown("ShowInfo");
    EXPECT_NE(std::find(infos.begin(), infos.end(), "当前存在符合政策但未确认是否需要扣除6万元减除费用的记录，请先确认。"),
              infos.end());
}

TEST_F(FrmJcfy6w, TheImportMenuComesWithItsEditions) {
    GetServiceFactory()->GetSharedValues()->SetValue("XTBB", "VOVI");
    bool importShown = false;
    SetKitModalRunner([&](QDialog& d) {
        d.show();
        importShown = dynamic_cast<Tfrm_Jcfy6wkcqr&>(d).pc_Import->isVisibleTo(&d);
        d.reject();
        return d.result();
    });
    ShowJcfy6wkcqr(nullptr, nullptr, false);
    EXPECT_TRUE(importShown);
}

TEST_F(FrmJcfy6w, AddingAPersonFromTheListJoinsItsGrid) {
    manager_->StoredRows = {{"P1", 1}};
    size_t before = 0, after = 0;
    std::vector<std::string> nameEntries;
    SetKitModalRunner([&](QDialog& d) {
        d.show();
        opened_.push_back(d.objectName().toStdString());
        if (auto* add = dynamic_cast<Tfrm_JcfyAddClerk*>(&d)) {
            for (int i = 0; i < add->igsName->Items().Count(); ++i)
                nameEntries.push_back(add->igsName->Items().Text(i).toStdString());
            add->btnConfirmClick();  // nobody chosen yet
            IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
            add->SelectPerson(staff->GetNsrItem(staff->IndexOfNSRID("P4")).get());
            EXPECT_EQ(add->edtZJLX->text().toStdString(), "居民身份证");
            kvhost::QueueUIAnswer("yes");
            add->btnConfirm->click();
            EXPECT_TRUE(add->igsName->Text().isEmpty()) << "cleared for the next person";
            d.reject();
            return d.result();
        }
        auto& list = dynamic_cast<Tfrm_Jcfy6wkcqr&>(d);
        list.LoadData();
        before = list.VST()->Items().size();
        list.btnAdd->click();
        after = list.VST()->Items().size();
        d.reject();
        return d.result();
    });
    ShowJcfy6wkcqr(nullptr, nullptr, false);
    EXPECT_EQ(opened_, (std::vector<std::string>{"Tfrm_Jcfy6wkcqr", "Tfrm_JcfyAddClerk"}));
    EXPECT_NE(std::find(nameEntries.begin(), nameEntries.end(), "赵六[P4]"), nameEntries.end());
    EXPECT_EQ(before, 1u);
    EXPECT_EQ(after, 2u);
    EXPECT_EQ(Shown("ShowInfo").front(), "请先确定要新增的人员信息。");
    EXPECT_EQ(Shown("ShowInfo").back(), "添加成功。");
}

TEST_F(FrmJcfy6w, TheLocalNoticeLeadsToTheListOnce) {
    std::string text;
    bool closeHidden = false;
    SetKitModalRunner([&](QDialog& d) {
        d.show();
        opened_.push_back(d.objectName().toStdString());
        if (auto* tip = dynamic_cast<TJcfy6wTipDialog*>(&d)) {
            text = tip->lblText->text().toStdString();
            closeHidden = !tip->btn_Close->isVisible();
            tip->btnConfirm->click();
            return d.result();
        }
        d.reject();
        return d.result();
    });
    SetJcfyViewClock(FixedClock("2021-12-01"));
    ShowJcfyTips(nullptr, "202201", nullptr);
    ShowJcfyTips(nullptr, "202201", nullptr);
    EXPECT_EQ(opened_, (std::vector<std::string>{"Tfrm_Jcfy6wTip1", "Tfrm_Jcfy6wkcqr"})) << "once a year";
    EXPECT_NE(text.find("如2022年度仍在你单位任职"), std::string::npos) << text;
    EXPECT_NE(text.find("<b>自1月份起将直接按照6万元扣除累计减除费用</b>"), std::string::npos);
    EXPECT_TRUE(closeHidden);

    opened_.clear();
    manager_->PreYearFound = false;
    GetGlobalUserConfig()->EraseSection("JcfyLocal");
    ShowJcfyTips(nullptr, "202201", nullptr);
    EXPECT_EQ(opened_, (std::vector<std::string>{"Tfrm_Jcfy6wTip1Empty", "Tfrm_Jcfy6wkcqr"}));
}

TEST_F(FrmJcfy6w, TheRemoteNoticesOpenTheFetchedListOrRunTheCheck) {
    SetKitModalRunner([&](QDialog& d) {
        d.show();
        opened_.push_back(d.objectName().toStdString());
        if (auto* tip = dynamic_cast<TJcfy6wTipDialog*>(&d)) {
            tip->btnConfirm->click();
            return d.result();
        }
        dynamic_cast<Tfrm_Jcfy6wkcqr&>(d).LoadData();
        d.reject();
        return d.result();
    });
    SetJcfyViewClock(FixedClock("2023-03-01"));
    manager_->NetRows = {{"P1", 1}};
    ShowJcfyTips(nullptr, "202201", nullptr);
    EXPECT_EQ(opened_, (std::vector<std::string>{"Tfrm_Jcfy6wTip2Empty", "Tfrm_Jcfy6wkcqr"}));
    EXPECT_EQ(std::count(manager_->Calls.begin(), manager_->Calls.end(), "NetDownLoad"), 1)
        << "the list skips the stored load and fetches";

    opened_.clear();
    GetGlobalUserConfig()->EraseSection("JcfyRemote");
    ShowJcfyTips(nullptr, "202201", nullptr);
    EXPECT_EQ(opened_, (std::vector<std::string>{"Tfrm_Jcfy6wTip2Diff"}));
    EXPECT_EQ(manager_->Calls.back(), "DownloadNeedConfirmed");
    EXPECT_EQ(Shown("ShowInfo").back().rfind("您之前确认的纳税人名单与税务局端生成的名单一致。", 0), 0u);
}

TEST_F(FrmJcfy6w, TheFillingViewReachesTheListAndTheNotices) {
    EXPECT_TRUE(bool(ReportFillHooks().BasicDeductionList));
    EXPECT_TRUE(bool(ReportFillHooks().StartNotices));
}

}  // namespace
}  // namespace kv::test
