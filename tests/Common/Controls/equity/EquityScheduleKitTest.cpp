// The equity-transfer list's logic of the kit over a return's descriptor of
// its own (headers of the shared records in fields, what was saved, run and
// exported written down): the fill filter and its cells, the clean-up of
// headers no income row needs, the editor opened on a header and the
// export of the workbooks.
#include <gtest/gtest.h>

#include <memory>

#include "HostApi.h"
#include "UI/HeadlessUI.h"
#include "ViewTestSupport.h"
#include "f_BaseFuncsIntf.h"
#include "f_EquityTransferRecords.h"
#include "f_GQZRFBMainLogic.h"

namespace kv::test {
namespace {

class TKitEquityModule : public TGQZREquityModule {
public:
    IPtr<IGQZR_ItemsData> Headers = NewItems(), NoNeed = NewItems();
    bool Declared = false;
    int SaveResult = 0, ExportResult = 0;
    IPtr<IErrorInfo> Error = NewModuleErrorInfo();
    std::vector<std::string> Calls;

    IPtr<IGQZR_ItemsData> Items() override { return Headers; }
    IPtr<IGQZR_ItemsData> NoNeedItems() override { return NoNeed; }
    IPtr<IGQZR_ItemsData> NewItems() override { return New<TGQZR_ItemsCore>(); }
    IPtr<IGQZR_ItemData> NewItem() override { return New<TGQZR_ItemCore>(); }
    IPtr<IGQZR_MXItem> NewMXItem() override { return New<TGQZR_MXItem>(); }
    int SaveObject(IGQZR_ItemData*, bool) override { return 0; }
    int SaveObjects(IGQZR_ItemsData* headers, bool isDelete, IProgressView*) override {
        Calls.push_back("Save:" + std::to_string(headers->GetCount()) + (isDelete ? "|delete" : ""));
        if (SaveResult != 0) Error->SetError(1, "库已锁定");
        return SaveResult;
    }
    int Export(const std::string& folder, IProgressView*) override {
        Calls.push_back("Export:" + folder);
        if (ExportResult != 0) Error->SetError(1, "文件被占用");
        return ExportResult;
    }
    IPtr<IErrorInfo> LastError() override { return Error; }
    std::string IncomeMonth() override { return "202403"; }
    bool IsDeclared() override { return Declared; }
    std::string EditorFunction() override { return "300-99-03-02-01"; }
    bool RunFunction(const std::string& function, std::string& params) override {
        Calls.push_back("Run:" + function + "|" + params);
        return true;
    }

    // A header of the enterprise, with rows when filled.
    void Add(IGQZR_ItemsData& list, const std::string& id, const std::string& enterprise, bool filled) {
        IPtr<IGQZR_ItemData> h = NewItem();
        h->SetGQZRWYID(id);
        h->SetBTZQYMC(enterprise);
        IPtr<IGQZR_MXItems> rows = New<TGQZR_MXItems>();
        if (filled) rows->Add(NewMXItem().get());
        h->SetMXItems(rows.get());
        list.Add(h.get());
    }
};

class EquityScheduleKit : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        kvhost::ClearUIRecords();
        module_->Add(*module_->Headers, "W1", "甲公司", false);
        module_->Add(*module_->Headers, "W2", "乙公司", true);
        module_->Add(*module_->Headers, "W3", "丙公司", false);
    }
    std::vector<std::string> Column(int column) {
        std::vector<std::string> cells;
        for (int r = 0; r < logic_.RowCount(); ++r) cells.push_back(logic_.Cell(r, column));
        return cells;
    }
    std::vector<std::string> Infos() {
        std::vector<std::string> texts;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == "ShowInfo") texts.push_back(r.Text);
        return texts;
    }

    std::shared_ptr<TKitEquityModule> module_ = std::make_shared<TKitEquityModule>();
    TGQZRFBMainLogic logic_{module_};
};

TEST_F(EquityScheduleKit, AHeaderIsFilledOnceItHasRowsAndTheStateFilterShowsOnlyItsOwn) {
    logic_.Refresh(false);
    EXPECT_EQ(Column(4), (std::vector<std::string>{"甲公司", "乙公司", "丙公司"}));
    EXPECT_EQ(Column(5), (std::vector<std::string>{"未填写", "已填写", "未填写"}));
    EXPECT_EQ(Column(6), (std::vector<std::string>{"填写", "查看", "填写"}));
    for (const auto& [state, shown] : std::vector<std::pair<int, std::vector<std::string>>>{
             {1, {"甲公司", "丙公司"}}, {2, {"乙公司"}}, {0, {"甲公司", "乙公司", "丙公司"}}, {7, {"乙公司"}}}) {
        logic_.Search({.State = state});
        EXPECT_EQ(Column(4), shown) << state;
    }
    EXPECT_FALSE(logic_.Header(-1));
    EXPECT_EQ(logic_.Cell(5, 4), "");
    EXPECT_TRUE(logic_.ExportEnabled());
}

TEST_F(EquityScheduleKit, HeadersNoLongerNeededAreDeletedOnceWhileTheMonthIsNotFiled) {
    module_->Add(*module_->NoNeed, "W9", "旧公司", true);
    module_->Declared = true;
    logic_.CleanUp();
    EXPECT_TRUE(module_->Calls.empty()) << "a filed month keeps its rows";

    module_->Declared = false;
    module_->SaveResult = -1;
    logic_.CleanUp();
    EXPECT_EQ(Infos(), std::vector<std::string>{"库已锁定"});
    EXPECT_EQ(module_->NoNeed->GetCount(), 1);

    kvhost::ClearUIRecords();
    module_->SaveResult = 0;
    logic_.CleanUp();
    logic_.CleanUp();
    EXPECT_EQ(module_->Calls, (std::vector<std::string>{"Save:1|delete", "Save:1|delete"}));
    EXPECT_EQ(Infos(), std::vector<std::string>{"个人股东股权转让附表本月存在无效数据，已经自动清除。"});
    EXPECT_EQ(module_->NoNeed->GetCount(), 0);
}

TEST_F(EquityScheduleKit, TheEditorOpensOnTheRowsHeaderWithTheListAsItsCaller) {
    logic_.Refresh(false);
    logic_.OpenEditor(1, 4242);
    logic_.OpenEditor(9, 4242);
    ASSERT_EQ(module_->Calls.size(), 1u);
    const std::string params = module_->Calls[0].substr(module_->Calls[0].find('|') + 1);
    EXPECT_EQ(module_->Calls[0].substr(0, module_->Calls[0].find('|')), "Run:300-99-03-02-01");
    EXPECT_EQ(GetBaseFuncs()->GetParamValue(params, "GQZRWYID"), "W2");
    EXPECT_EQ(GetBaseFuncs()->GetParamValue(params, "PreHandle"), "4242");
}

TEST_F(EquityScheduleKit, TheWorkbooksGoToTheChosenFolderUnderTheAgentAndTheMonth) {
    logic_.Export();
    EXPECT_TRUE(module_->Calls.empty()) << "no folder chosen";
    kvhost::QueueUIAnswer("/tmp/out");
    logic_.Export();
    ASSERT_EQ(module_->Calls.size(), 1u);
    EXPECT_EQ(module_->Calls[0].rfind("Export:/tmp/out/", 0), 0u) << module_->Calls[0];
    EXPECT_NE(module_->Calls[0].find("_2024年03月_个人股东股权转让信息表"), std::string::npos) << module_->Calls[0];
    module_->ExportResult = -1;
    kvhost::QueueUIAnswer("/tmp/out/");
    logic_.Export();
    EXPECT_EQ(Infos(), (std::vector<std::string>{"保存成功。", "文件被占用"}));
}

}  // namespace
}  // namespace kv::test
