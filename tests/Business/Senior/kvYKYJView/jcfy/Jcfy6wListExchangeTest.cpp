// The confirmation list over the loopback tax office: "更新" fetches the
// office's list (ND006), "确认" uploads the changes (ND007), a refusal
// shows its text and changes neither list, and the export is read back by
// openpyxl.
#include <filesystem>

#include "NetTestUtil.h"
#include "PythonPeer.h"
#include "TaxSimAccuTax.h"
#include "TaxSimStaff.h"
#include "UI/HeadlessUI.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_Jcfy6wListLogic.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

using taxsim::json;

std::vector<std::string> Infos() {
    std::vector<std::string> texts;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == "ShowInfo") texts.push_back(r.Text);
    return texts;
}

class Jcfy6wListExchange : public NetTest {
protected:
    void SetUp() override {
        taxsim::RegisterAccuTaxHandlers(sim_);
        taxsim::RegisterStaffHandlers(sim_);
        NetTest::SetUp();
        install_->InitHub();
        Cloud();
        hub_->GetKjywrInfo()->SetKJYWRID(7);
        GetGlobalSystemBusinessInfo()->SetSDYF("202201");
        GetGlobalSystemBusinessInfo()->SetKJYF("202202");
        GetYKYJCategoryManager()->GetDeclareManager()->ReSet();
        manager_ = ARU_YKYJ_Jcfy6wManager();
        ASSERT_TRUE(manager_);
        Staff();
        // The office lists 张三 as confirmed and 李四 as not.
        Office({{"persons", {{"2022", {{{"zrrdah", "Z1"}, {"sfqrkc", "Y"}}, {{"zrrdah", "Z2"}, {"sfqrkc", "N"}}}}}}});
    }
    void TearDown() override {
        manager_ = nullptr;
        NetTest::TearDown();
    }
    void Staff() {
        const char* names[] = {"张三", "李四"};
        std::string values;
        json persons = json::array();
        for (int i = 1; i <= 2; ++i) {
            const std::string id = Format("1101051949%.8d", {i});
            values += Format("%s(7, 'P%d', '201', '%s', '%s', '%d', '156', 10, 0, '2015-01-01', 2, 1, 'Z%d')",
                             {values.empty() ? "" : ",", i, id, names[i - 1], i, i});
            persons.push_back({{"sfzjlxDm", "201"}, {"sfzjhm", id}, {"zrrdah", Format("Z%d", {i})}});
        }
        install_->Exec("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, RZSGRQ, SBZT, "
                       "SFKCJCFY, ZRRDZDAH) VALUES " + values);
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        int status = 0;
        sim_.Control("staff", {{"djxh", kDjxh}, {"persons", persons}}, true, &status);
        ASSERT_EQ(status, 200);
    }
    void Office(json control) {
        control["djxh"] = kDjxh;
        int status = 0;
        sim_.Control("accutax", control, true, &status);
        ASSERT_EQ(status, 200);
    }
    size_t Asked(const char* code) {
        size_t n = 0;
        for (const taxsim::TReceived& r : sim_.Received()) n += r.Path.find(code) != std::string::npos;
        return n;
    }
    std::string StoredText() {
        return install_->Value("SELECT group_concat(NSRID || ':' || SFKC) FROM (SELECT * FROM ARU_YKYJ_KC6W "
                               "WHERE KCND = '2022' ORDER BY NSRID)");
    }
    // The list after "更新".
    void Updated(TJcfy6wListLogic& list) {
        kvhost::QueueUIAnswer("yes");
        ASSERT_TRUE(list.Update()) << manager_->GetLastError()->GetErrorMsg();
        list.Refresh();
    }

    IPtr<IARU_YKYJ_Jcfy6wManager> manager_;
};

TEST_F(Jcfy6wListExchange, UpdateAndConfirmReachTheOffice) {
    TJcfy6wListLogic list(manager_.get(), [] { return EncodeDate(2022, 1, 20); }, false);
    Updated(list);
    EXPECT_GT(Asked("ND006"), 0u);
    EXPECT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.Stored()->GetCount(), 2);
    EXPECT_EQ(Infos().back(), "更新成功。");
    EXPECT_EQ(StoredText(), "P1:1,P2:0");

    list.SetSFKC(list.Row(0)->GetNSRID() == "P2" ? 0 : 1, 1);  // 李四 now deducts
    kvhost::QueueUIAnswer("yes");
    EXPECT_FALSE(list.Confirm());
    EXPECT_GT(Asked("ND007"), 0u);
    EXPECT_EQ(Infos().back(), "保存成功。");
    EXPECT_EQ(StoredText(), "P1:1,P2:1");
    EXPECT_TRUE(list.ChangedItems().empty());
}

TEST_F(Jcfy6wListExchange, ARefusalShowsItsTextAndChangesNeitherList) {
    TJcfy6wListLogic list(manager_.get(), [] { return EncodeDate(2022, 1, 20); }, false);
    Updated(list);
    Office({{"year", "2021"}});  // the office takes no confirmation of 2022 any more
    list.SetSFKC(list.Row(0)->GetNSRID() == "P2" ? 0 : 1, 1);
    kvhost::QueueUIAnswer("yes");
    EXPECT_FALSE(list.Confirm());
    EXPECT_EQ(Infos().back(), "保存失败，该渠道已不支持修改【2022】年度的确认结果，如需修改，请联系主管税务机关办理。");
    EXPECT_EQ(list.Stored()->FindByNSRID("P2")->GetSFKC(), 0);
    EXPECT_EQ(list.Working()->FindByNSRID("P2")->GetSFKC(), 1) << "the user's change waits";
    EXPECT_EQ(StoredText(), "P1:1,P2:0");

    sim_.InjectFault(taxsim::TFault::Fail, 10);
    kvhost::QueueUIAnswer("yes");
    EXPECT_FALSE(list.Update());
    EXPECT_EQ(Infos().back().rfind("更新失败，", 0), 0u) << Infos().back();
    EXPECT_EQ(list.Working()->GetCount(), 2);
    EXPECT_EQ(list.Stored()->GetCount(), 2);
}

TEST_F(Jcfy6wListExchange, TheExportIsReadBackByOpenpyxl) {
    TJcfy6wListLogic list(manager_.get(), [] { return EncodeDate(2022, 1, 20); }, false);
    Updated(list);
    const std::string file = install_->AppFolder() + "名单";
    kvhost::QueueUIAnswer(file);
    list.Export({list.Row(0), list.Row(1)});
    ASSERT_EQ(Infos().back(), "导出成功。");
    ASSERT_TRUE(std::filesystem::exists(file + ".xlsx"));
    const std::string cells = kvtest::RunPython(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "for row in ws.iter_rows(values_only=True):\n"
        "    print('|'.join('' if v is None else str(v) for v in row))\n",
        {file + ".xlsx"});
    EXPECT_NE(cells.find("张三|居民身份证|110105194900000001|中华人民共和国|是"), std::string::npos) << cells;
    EXPECT_NE(cells.find("李四|居民身份证|110105194900000002|中华人民共和国|否"), std::string::npos) << cells;
}

TEST_F(Jcfy6wListExchange, AWorkbookWrittenByOpenpyxlImportsAndItsRefusedRowsAreShown) {
    TJcfy6wListLogic list(manager_.get(), [] { return EncodeDate(2022, 1, 20); }, false);
    Updated(list);
    const std::string file = install_->AppFolder() + "导入.xlsx";
    kvtest::WriteRowsWorkbook(file, R"([["姓名", "*证件类型", "*证件号码", "*是否确认享受扣除6万元减除费用"],
        ["李四", "居民身份证", "110105194900000002", "是"],
        ["无名", "居民身份证", "110105194900000099", "是"]])");
    kvhost::QueueUIAnswer(file);
    EXPECT_TRUE(list.Import());
    std::string result;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        if (r.Kind == "ShowResultText") result = r.Text;
    EXPECT_NE(result.find("纳税人在系统中不存在，无法导入。"), std::string::npos) << result;
    EXPECT_EQ(list.Working()->FindByNSRID("P2")->GetSFKC(), 1);
    EXPECT_EQ(list.Stored()->FindByNSRID("P2")->GetSFKC(), 1);
    EXPECT_TRUE(list.ChangedItems().empty()) << "the imported rows are stored by the import";
}

}  // namespace
}  // namespace kv::test
