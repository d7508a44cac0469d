// The confirmation list's logic over a scripted manager: loading by phase,
// the shown rows, merging, "确认" with refused persons, the close rules,
// "更新", and the export, import and template.
#include <fstream>

#include "Jcfy6wTestUtil.h"
#include "f_Jcfy6wListLogic.h"

namespace kv::test {
namespace {

class Jcfy6wList : public Jcfy6wFixture {
protected:
    TJcfy6wListLogic Logic(const std::string& today = "2022-01-10", bool skip = false) {
        return TJcfy6wListLogic(manager_.get(), FixedClock(today), skip);
    }
    std::vector<std::string> Column(TJcfy6wListLogic& list, const std::string& field) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.RowCount(); ++i) texts.push_back(list.CellText(i, field));
        return texts;
    }
};

TEST_F(Jcfy6wList, TitleColumnsAndTheEditionsWithAnImportMenu) {
    EXPECT_EQ(TJcfy6wListLogic::Title(), "2022年 减除费用扣除确认");
    std::vector<std::string> fields;
    for (const TJcfyColumn& c : TJcfy6wListLogic::Columns()) fields.push_back(c.Field);
    EXPECT_EQ(fields, (std::vector<std::string>{"", "", "XM", "ZZLX", "ZZHM", "GJ", "SFKC"}));
    EXPECT_TRUE(TJcfy6wListLogic::ImportMenuVisible("ZAZA"));
    EXPECT_TRUE(TJcfy6wListLogic::ImportMenuVisible("VOVI"));
    EXPECT_FALSE(TJcfy6wListLogic::ImportMenuVisible("zaza"));
    EXPECT_FALSE(TJcfy6wListLogic::ImportMenuVisible(""));
}

TEST_F(Jcfy6wList, WithAStoredListTheWorkingListIsItsCopy) {
    manager_->StoredRows = {{"P2", 1}, {"P1", 0}};
    TJcfy6wListLogic list = Logic("2023-06-01");
    list.LoadData();
    list.Refresh();
    EXPECT_EQ(manager_->Calls, (std::vector<std::string>{"LoadData"})) << "a stored list asks nothing more";
    EXPECT_EQ(Column(list, "XM"), (std::vector<std::string>{"李四", "张三"})) << "by name in reading order";
    EXPECT_EQ(Column(list, ""), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(list, "SFKC"), (std::vector<std::string>{"是", "否"}));
    EXPECT_EQ(list.CellText(0, "ZZLX"), "居民身份证");
    EXPECT_EQ(list.CellText(0, "GJ"), "中华人民共和国");
    list.SetSFKC(0, 0);
    EXPECT_EQ(list.Stored()->FindByNSRID("P2")->GetSFKC(), 1) << "the working list holds clones";
    EXPECT_EQ(list.ChangedItems().size(), 1u);
}

TEST_F(Jcfy6wList, NothingStoredLoadsByThePhaseOfTheYear) {
    struct Case {
        const char* Today;
        int Flag;
        std::vector<std::string> Calls;
    } cases[] = {
        {"2021-11-30", 0, {"LoadData"}},
        {"2021-12-01", 0, {"LoadData", "LocalDownLoad"}},
        {"2022-01-15", 0, {"LoadData", "LocalDownLoad"}},
        {"2022-01-20", 0, {"LoadData", "QueryArchiveFlag", "LocalDownLoad"}},
        {"2022-01-20", 3, {"LoadData", "QueryArchiveFlag", "NetDownLoad"}},
        {"2022-01-20", 5, {"LoadData", "QueryArchiveFlag"}},
        {"2023-03-01", 0, {"LoadData", "NetDownLoad"}},
    };
    for (const Case& c : cases) {
        manager_->Calls.clear();
        manager_->ArchiveFlag = c.Flag;
        TJcfy6wListLogic list = Logic(c.Today);
        list.LoadData();
        EXPECT_EQ(manager_->Calls, c.Calls) << c.Today << " flag " << c.Flag;
    }
}

TEST_F(Jcfy6wList, LocalStatisticsAndTheAuthoritysListTellTheirOutcome) {
    TJcfy6wListLogic empty = Logic("2022-01-10");
    empty.LoadData();
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"统计结束，未找到符合条件的纳税人，请对名单进行确认。"}));

    kvhost::ClearUIRecords();
    manager_->LocalRows = {{"P1", 1}, {"P3", 1}};
    TJcfy6wListLogic local = Logic("2022-01-10");
    local.LoadData();
    local.Refresh();
    EXPECT_EQ(local.RowCount(), 2);
    EXPECT_EQ(local.Stored()->GetCount(), 0) << "nothing is stored before the user confirms";
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"统计结束，请根据纳税人的实际收入情况和需要对名单进行确认。"}));

    kvhost::ClearUIRecords();
    manager_->Results["LocalDownLoad"] = -1;
    Logic("2022-01-10").LoadData();
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"自动统计名单失败，请根据政策自行如实确认。"}));

    kvhost::ClearUIRecords();
    manager_->Results["NetDownLoad"] = -1;
    Logic("2023-03-01").LoadData();
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"获取名单失败，【税务局端服务忙】"}));

    kvhost::ClearUIRecords();
    manager_->Results.clear();
    manager_->NetRows = {{"P4", 1}};
    TJcfy6wListLogic remote = Logic("2023-03-01");
    remote.LoadData();
    EXPECT_EQ(remote.Working()->GetCount(), 1);
    EXPECT_EQ(remote.Stored()->GetCount(), 1) << "the fetched list was stored and loaded again";
    EXPECT_TRUE(Shown("ShowInfo").empty());
}

TEST_F(Jcfy6wList, AFailedStoredLoadOrArchiveQueryShowsTheReasonAndStops) {
    manager_->Results["LoadData"] = -1;
    Logic().LoadData();
    EXPECT_EQ(manager_->Calls, (std::vector<std::string>{"LoadData"}));
    manager_->Results.clear();
    manager_->ArchiveFlag = -1;
    Logic("2022-01-20").LoadData();
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"税务局端服务忙", "税务局端服务忙"}));
}

TEST_F(Jcfy6wList, SkipLocalLoadLeavesTheStoredListAlone) {
    manager_->StoredRows = {{"P1", 1}};
    manager_->NetRows = {{"P1", 1}};
    TJcfy6wListLogic list = Logic("2023-03-01", true);
    list.LoadData();
    EXPECT_EQ(manager_->Calls, (std::vector<std::string>{"NetDownLoad", "LoadData"}));
}

TEST_F(Jcfy6wList, TheFilterAndTheSortPickAndOrderTheRows) {
    manager_->StoredRows = {{"P1", 1}, {"P2", 0}, {"P3", 1}, {"GONE", 1}};
    TJcfy6wListLogic list = Logic();
    list.LoadData();
    list.Refresh();
    EXPECT_EQ(list.RowCount(), 3) << "an item whose person is gone is not shown";
    list.SetFilter({" 张 ", "", -1});
    list.Refresh();
    EXPECT_EQ(Column(list, "XM"), (std::vector<std::string>{"张三"}));
    list.SetFilter({"", "0003", -1});
    list.Refresh();
    EXPECT_EQ(Column(list, "XM"), (std::vector<std::string>{"王五"}));
    list.SetFilter({"", "", 0});
    list.Refresh();
    EXPECT_EQ(Column(list, "XM"), (std::vector<std::string>{"李四"}));
    list.SetFilter({});
    list.SetSort("ZZHM", false);
    list.Refresh();
    EXPECT_EQ(Column(list, "XM"), (std::vector<std::string>{"王五", "李四", "张三"}));
    list.SetSort("XM", false);
    list.Refresh();
    EXPECT_EQ(Column(list, "XM"), (std::vector<std::string>{"张三", "王五", "李四"}));
}

TEST_F(Jcfy6wList, ConfirmSavesTheChangedItemsAndKeepsTheRefusedOutOfTheStoredList) {
    manager_->StoredRows = {{"P1", 1}, {"P2", 1}, {"P3", 1}, {"P4", 1}};
    TJcfy6wListLogic list = Logic();
    list.LoadData();
    list.Refresh();
    EXPECT_TRUE(list.Confirm()) << "nothing changed closes at once";
    EXPECT_TRUE(Shown("AskYesNo").empty());

    for (int i = 0; i < 3; ++i) list.SetSFKC(i, 0);
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(list.Confirm());
    EXPECT_TRUE(manager_->Saved.empty()) << "no saves nothing";

    manager_->Refused = {"P2"};
    kvhost::QueueUIAnswer("yes");
    int refreshed = 0;
    list.OnRefreshMainView = [&] { ++refreshed; };
    EXPECT_FALSE(list.Confirm()) << "the dialog stays open";
    ASSERT_EQ(manager_->Saved.size(), 1u);
    EXPECT_EQ(manager_->Saved[0].size(), 3u);
    const std::string head = "本次共保存3位纳税人的确认结果，其中成功2位，失败1位。失败清单如下：";
    EXPECT_EQ(list.LastResultText(), head + "\r\n姓名[李四]证件号码[110105194912310002]");
    EXPECT_EQ(list.Stored()->FindByNSRID("P1")->GetSFKC(), 0);
    EXPECT_EQ(list.Stored()->FindByNSRID("P2")->GetSFKC(), 1) << "the refused person keeps the stored answer";
    EXPECT_EQ(list.ChangedItems().size(), 1u);

    manager_->Refused.clear();
    kvhost::QueueUIAnswer("yes");
    list.Confirm();
    EXPECT_EQ(Shown("ShowInfo").back(), "保存成功。");
    EXPECT_TRUE(list.Confirm());
    EXPECT_EQ(refreshed, 1) << "a saved change refreshes the main view on closing";
}

TEST_F(Jcfy6wList, AnItemWhosePersonIsGoneIsStillSaved) {
    manager_->LocalRows = {{"P1", 1}, {"GONE", 1}};
    TJcfy6wListLogic list = Logic();
    list.LoadData();
    kvhost::QueueUIAnswer("yes");
    list.Confirm();
    ASSERT_EQ(manager_->Saved.size(), 1u);
    EXPECT_EQ(manager_->Saved[0], (TJcfyRows{{"P1", 1}, {"GONE", 1}}));
}

TEST_F(Jcfy6wList, AClosedChannelGetsItsOwnTextAndOtherFailuresTheirs) {
    manager_->LocalRows = {{"P1", 1}};
    manager_->Results["SaveDatas"] = -1;
    for (const char* error : {"dc_business_error_zhsdykyj_qygjsj_bkcj", "DC_BUSINESS_ERROR_ZHSDYKYJ_KCXXCJND_EMPTY",
                              "网络连接失败"}) {
        manager_->ErrorText = error;
        TJcfy6wListLogic list = Logic();
        list.LoadData();
        kvhost::ClearUIRecords();
        kvhost::QueueUIAnswer("yes");
        EXPECT_FALSE(list.Confirm());
        EXPECT_EQ(list.Stored()->GetCount(), 0);
        const std::string expected = std::string(error) == "网络连接失败"
            ? "保存失败，网络连接失败"
            : "保存失败，该渠道已不支持修改【2022】年度的确认结果，如需修改，请联系主管税务机关办理。";
        EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{expected})) << error;
    }
}

TEST_F(Jcfy6wList, CloseRefusesAnUnfinishedListAndAsksForUnsavedChanges) {
    manager_->LocalRows = {{"P1", 1}};
    TJcfy6wListLogic list = Logic();
    list.LoadData();
    kvhost::ClearUIRecords();
    EXPECT_FALSE(list.CanClose());
    EXPECT_EQ(Shown("ShowInfo"),
              (std::vector<std::string>{"当前存在符合政策但未确认是否需要扣除6万元减除费用的记录，请先确认。"}));

    manager_->StoredRows = {{"P1", 1}};
    TJcfy6wListLogic stored = Logic();
    stored.LoadData();
    stored.Refresh();
    EXPECT_TRUE(stored.CanClose()) << "no change closes without asking";
    stored.SetSFKC(0, 0);
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(stored.CanClose());
    kvhost::QueueUIAnswer("yes");
    EXPECT_TRUE(stored.CanClose());
    EXPECT_EQ(Shown("AskYesNo"), (std::vector<std::string>(2, "当前存在已修改但未保存的记录，是否确认取消？")));
}

TEST_F(Jcfy6wList, MergeItemReplacesOrAddsInBothLists) {
    manager_->StoredRows = {{"P1", 0}};
    TJcfy6wListLogic list = Logic();
    list.LoadData();
    IPtr<IARU_YKYJ_Jcfy6wItems> added = manager_->Items({{"P1", 1}, {"P5", 1}});
    list.MergeItem(added->GetJcfy6wItem(0).get());
    list.MergeItem(added->GetJcfy6wItem(1).get());
    EXPECT_TRUE(list.Changed());
    EXPECT_EQ(list.Working()->GetCount(), 2);
    EXPECT_EQ(list.Stored()->GetCount(), 2);
    EXPECT_EQ(list.Working()->FindByNSRID("P1")->GetSFKC(), 1);
    EXPECT_TRUE(list.ChangedItems().empty()) << "an added person is stored already";
}

TEST_F(Jcfy6wList, UpdateReplacesBothListsOnlyWhenTheDownloadSucceeds) {
    manager_->StoredRows = {{"P1", 1}};
    TJcfy6wListLogic list = Logic();
    list.LoadData();
    kvhost::QueueUIAnswer("no");
    EXPECT_FALSE(list.Update());
    EXPECT_EQ(manager_->Calls, (std::vector<std::string>{"LoadData"}));

    manager_->Results["NetDownLoad"] = -1;
    kvhost::QueueUIAnswer("yes");
    EXPECT_FALSE(list.Update());
    EXPECT_EQ(Shown("ShowInfo").back(), "更新失败，税务局端服务忙");
    EXPECT_EQ(list.Working()->GetCount(), 1) << "a refusal changes neither list";
    EXPECT_FALSE(list.Changed());

    manager_->Results.clear();
    manager_->NetRows = {{"P2", 1}, {"P3", 0}};
    kvhost::QueueUIAnswer("yes");
    EXPECT_TRUE(list.Update());
    EXPECT_EQ(Shown("ShowInfo").back(), "更新成功。");
    EXPECT_EQ(list.Working()->GetCount(), 2);
    EXPECT_EQ(list.Stored()->GetCount(), 2);

    manager_->NetRows.clear();
    kvhost::QueueUIAnswer("yes");
    EXPECT_TRUE(list.Update());
    EXPECT_EQ(Shown("ShowInfo").back(), "获取成功，但没有符合条件的纳税人名单。");
    EXPECT_EQ(list.Working()->GetCount(), 0);
}

TEST_F(Jcfy6wList, ExportNeedsRowsAndTakesTheXlsxName) {
    manager_->StoredRows = {{"P1", 1}, {"P2", 1}};
    TJcfy6wListLogic list = Logic();
    list.LoadData();
    list.Refresh();
    list.Export({});
    EXPECT_EQ(Shown("ShowInfo"), (std::vector<std::string>{"请选择需要导出的数据。"}));
    EXPECT_EQ(TJcfy6wListLogic::ExportFileName(),
              GetGlobalKjywrInfo()->GetKJYWRMC() + "_2022_减除费用扣除确认名单");
    kvhost::QueueUIAnswer("/tmp/名单");
    list.Export({list.Row(0)});
    EXPECT_EQ(manager_->ExportedFile, "/tmp/名单.xlsx");
    EXPECT_EQ(manager_->ExportedRows, 1);
    EXPECT_EQ(Shown("ShowInfo").back(), "导出成功。");
    manager_->Results["ExportFile"] = -1;
    kvhost::QueueUIAnswer("/tmp/名单.XLSX");
    list.Export({list.Row(0), list.Row(1)});
    EXPECT_EQ(manager_->ExportedFile, "/tmp/名单.XLSX");
    EXPECT_EQ(Shown("ShowInfo").back(), "导出失败，税务局端服务忙。");
}

TEST_F(Jcfy6wList, ImportMergesWhatCameEvenWhenSomeRowsWereRefused) {
    manager_->StoredRows = {{"P1", 0}};
    TJcfy6wListLogic list = Logic();
    list.LoadData();
    EXPECT_FALSE(list.Import()) << "cancelled";
    manager_->ImportRows = {{"P1", 1}, {"P2", 1}};
    manager_->Results["ImportExcelObjects"] = -1;
    manager_->ErrorText = "第3行：证件号码不存在";
    kvhost::QueueUIAnswer("/tmp/in.xlsx");
    EXPECT_TRUE(list.Import());
    EXPECT_EQ(Shown("ShowResultText"), (std::vector<std::string>{"结果|第3行：证件号码不存在|保存;关闭"}));
    EXPECT_EQ(list.Working()->GetCount(), 2);
    EXPECT_EQ(list.Stored()->FindByNSRID("P1")->GetSFKC(), 1);
}

TEST_F(Jcfy6wList, TheTemplateGetsItsExtensionAndTellsTheOutcome) {
    TJcfy6wListLogic list = Logic();
    kvhost::QueueUIAnswer("/tmp/模板");
    list.DownloadTemplate();
    EXPECT_EQ(manager_->TemplateFile, "/tmp/模板.xlsx");
    EXPECT_EQ(Shown("ShowInfo").back(), "减除费用扣除确认导入模板下载成功。");
    manager_->Results["ExportTemplate"] = -1;
    manager_->ErrorText = "";
    kvhost::QueueUIAnswer("/tmp/模板.xlsx");
    list.DownloadTemplate();
    EXPECT_EQ(manager_->TemplateFile, "/tmp/模板.xlsx");
    EXPECT_EQ(Shown("ShowInfo").back(), "减除费用扣除确认导入模板下载失败。");
}

TEST_F(Jcfy6wList, WithoutAManagerTheListIsEmptyAndCloses) {
    TJcfy6wListLogic list(nullptr, FixedClock("2022-01-10"), false);
    list.LoadData();
    list.Refresh();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_FALSE(list.Update());
    EXPECT_FALSE(list.Import());
    EXPECT_TRUE(list.Confirm());
    EXPECT_TRUE(list.CanClose());
}

}  // namespace
}  // namespace kv::test
