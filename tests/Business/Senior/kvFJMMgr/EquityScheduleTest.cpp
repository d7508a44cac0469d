// The equity-transfer schedule: the checks of a detail row and of a header
// in both modes, comparison and copies, the lists; the manager's month from
// the equity-transfer income rows and the stored headers, its saves, and
// the workbooks it exports as openpyxl reads them.
#include <filesystem>

#include "FJMTestEnv.h"
#include "PythonPeer.h"
#include "f_ARU_FJM_GQZRFBMgr.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

// A row that passes every check.
IPtr<IFJM_GQZR_MXItem> GoodRow(const char* contract = "HT-1") {
    IPtr<TFJM_GQZR_MXItem> r = New<TFJM_GQZR_MXItem>();
    r->SetCRF_ZRHTBH(contract);
    r->SetCRF_GQZRFE(Money("1000"));
    r->SetCRF_ZRGQZQYZGFBZ(Money("12.5"));
    r->SetCRF_GQZRHTXYJG(Money("50000"));
    r->SetCRF_GQYZ(Money("20000"));
    r->SetCRF_XGHLSF(Money("100"));
    r->SetSRF_KJYWRBM("91330200MA2AB1234X");
    r->SetSRF_KJYWRMC("宁波受让有限公司");
    r->SetSRF_SZSF("330000");
    return r;
}

IPtr<IFJM_GQZR_Item> GoodHeader() {
    IPtr<TFJM_GQZR_Item> h = New<TFJM_GQZR_Item>();
    h->SetBTZQYKJYWRBM("91330200MA2CD5678Y");
    h->SetBTZQYMC("被投资企业");
    h->SetGQZRSJ(EncodeDate(2021, 3, 5));
    h->GetMXItems()->Add(GoodRow().get());
    return h;
}

std::string Verified(IFJM_GQZR_MXItem& r, const char* params = "") {
    std::string message;
    const bool passed = r.Verify(params, message);
    EXPECT_EQ(passed, message.empty()) << message;
    return message;
}

// The checks read their mode through the host's functions.
class FJMEquityRecords : public FJMTest {};

TEST_F(FJMEquityRecords, ADetailRowsChecksFollowTheirOrderAndBounds) {
    struct TCase {
        const char* What;
        std::function<void(IFJM_GQZR_MXItem&)> Change;
        const char* Message;
    };
    const TCase cases[] = {
        {"good", [](IFJM_GQZR_MXItem&) {}, ""},
        {"ratio 0", [](IFJM_GQZR_MXItem& r) { r.SetCRF_ZRGQZQYZGFBZ(Currency()); }, "转让股权占企业总股份比重需介于0和100%。"},
        {"ratio 100", [](IFJM_GQZR_MXItem& r) { r.SetCRF_ZRGQZQYZGFBZ(Money("100.0000")); }, ""},
        {"ratio 100.0001", [](IFJM_GQZR_MXItem& r) { r.SetCRF_ZRGQZQYZGFBZ(Money("100.0001")); },
         "转让股权占企业总股份比重需介于0和100%。"},
        {"no contract", [](IFJM_GQZR_MXItem& r) { r.SetCRF_ZRHTBH(""); }, "转让合同编号不能为空。"},
        {"no share", [](IFJM_GQZR_MXItem& r) { r.SetCRF_GQZRFE(Currency()); }, "股权转让份额不能为空。"},
        {"negative price", [](IFJM_GQZR_MXItem& r) { r.SetCRF_GQZRHTXYJG(Money("-1")); },
         "股权转让合同（协议）价格需大于等于0。"},
        {"deferred without filing number", [](IFJM_GQZR_MXItem& r) { r.SetCRF_SFFQDYNS(true); }, "备案编号不能为空。"},
        {"organisation without province", [](IFJM_GQZR_MXItem& r) { r.SetSRF_SZSF(""); },
         "[受让方类型]为[组织]时，[受让方所在省份]不能为空。"},
        {"person without province",
         [](IFJM_GQZR_MXItem& r) {
             r.SetSRF_SRFLX(1);
             r.SetSRF_SZSF("");
         },
         ""},
    };
    for (const TCase& c : cases) {
        IPtr<IFJM_GQZR_MXItem> r = GoodRow();
        c.Change(*r);
        EXPECT_EQ(Verified(*r), c.Message) << c.What;
    }
    // The first failure ends the run, unless every check is asked for.
    IPtr<IFJM_GQZR_MXItem> r = GoodRow();
    r->SetCRF_ZRHTBH("");
    r->SetSRF_KJYWRMC("");
    EXPECT_EQ(Verified(*r), "转让合同编号不能为空。");
    EXPECT_EQ(Verified(*r, "CHECK=ALL"), "转让合同编号不能为空。纳税人姓名/企业名称不能为空。");
}

TEST_F(FJMEquityRecords, AHeaderChecksItselfThenNumbersItsRowsAndFindsDuplicates) {
    IPtr<IFJM_GQZR_Item> h = GoodHeader();
    std::string message;
    EXPECT_TRUE(h->Verify("", message)) << message;
    h->SetBTZQYZCZB(Money("-0.01"));
    EXPECT_FALSE(h->Verify("", message));
    EXPECT_EQ(message, "被投资企业注册资本（投资额）不能为空。");
    h->SetBTZQYZCZB(Currency());

    // A second row differing only in the share is a duplicate.
    IPtr<IFJM_GQZR_MXItem> twin = GoodRow();
    twin->SetCRF_GQZRFE(Money("7"));
    h->GetMXItems()->Add(twin.get());
    EXPECT_FALSE(h->Verify("", message));
    EXPECT_EQ(message, "【行2】填写的明细数据重复，请修改。");

    // Every check: the header's text, a line break, then the rows' entries.
    h->SetBTZQYKJYWRBM("");
    twin->SetCRF_ZRHTBH("");
    EXPECT_FALSE(h->Verify("CHECK=ALL", message));
    EXPECT_EQ(message, "被投资企业统一社会信用代码不能为空。\r\n【行2】转让合同编号不能为空。");
    EXPECT_FALSE(h->Verify("", message));
    EXPECT_EQ(message, "被投资企业统一社会信用代码不能为空。");

    IPtr<IFJM_GQZR_Item> empty = New<TFJM_GQZR_Item>();
    EXPECT_FALSE(empty->Verify("CHECK=ALL", message));
    EXPECT_EQ(message, "被投资企业统一社会信用代码不能为空。股权转让时间不能为空。明细信息未填写。");
}

TEST_F(FJMEquityRecords, TheSeparateTransferorAndTransfereeRecordsKeepTheirOwnChecks) {
    IPtr<TFJM_GQZR_TRANSFEROR_Item> from = New<TFJM_GQZR_TRANSFEROR_Item>();
    from->SetZRHTBH("HT");
    from->SetGQZRFE(Money("10"));
    from->SetZRGQZQYZGFBZ(Money("5"));
    from->SetYHS(Money("-1"));
    std::string message;
    EXPECT_FALSE(from->Verify("", message));
    EXPECT_EQ(message, "印花税需大于等于0。");
    EXPECT_EQ(from->GetPropAsTextByName("ZRGQZQYZGFBZ"), "5.0000");

    IPtr<TFJM_GQZR_TRANSFEREE_Item> to = New<TFJM_GQZR_TRANSFEREE_Item>();
    EXPECT_EQ(to->GetSRFLX(), 2);
    EXPECT_EQ(to->GetYGQCRFGX(), 1);
    to->SetYHS(Money("-1"));
    EXPECT_FALSE(to->Verify("CHECK=ALL", message));
    EXPECT_EQ(message, "转让合同编号不能为空。纳税人识别号/社会信用代码不能为空。纳税人姓名/企业名称不能为空。印花税不能小于0。");

    IPtr<TFJM_GQZR_TRANSFEROR_Items> list = New<TFJM_GQZR_TRANSFEROR_Items>(), copy = New<TFJM_GQZR_TRANSFEROR_Items>();
    from->SetGQZRWYID("W1");
    list->Add(static_cast<IFJM_GQZR_TRANSFEROR_Item*>(from.get()));
    EXPECT_EQ(list->SelectByGQZRWYID("W1")->GetTransferor(0).get(), static_cast<IFJM_GQZR_TRANSFEROR_Item*>(from.get()));
    EXPECT_EQ(list->SelectByGQZRWYID("W2")->GetCount(), 0);
    copy->Assign(list.get());
    EXPECT_TRUE(copy->IsEqual(list.get()));
    EXPECT_NE(copy->GetTransferor(0).get(), list->GetTransferor(0).get());
    IPtr<IFJM_GQZR_Item> h = New<TFJM_GQZR_Item>();
    EXPECT_EQ(h->GetTransferors()->GetCount(), 0);
    EXPECT_EQ(h->GetTransferees()->GetCount(), 0);
}

class FJMEquity : public FJMTest {
protected:
    void SetUp() override {
        FJMTest::SetUp();
        manager_ = New<TFJM_GQZRFB_Manager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        FJMTest::TearDown();
    }
    std::string MoreStaff() override {
        return ",(7, 'P3', '208', 'E33333333', 'Gone Abroad', '840', 10, 1)";
    }
    void EquityRow(const char* wyid, const char* nsrid, const char* sdxm = "0905") {
        install_->Exec(std::string("INSERT INTO ARU_FJM_FLDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, SRE) VALUES (7, '") +
                       wyid + "', '" + nsrid + "', '202103', '" + sdxm + "', 1000)");
    }
    bool Init() {
        const bool done = manager_->Init("", nullptr);
        EXPECT_TRUE(done) << manager_->GetLastError()->GetErrorMsg();
        return done;
    }
    // The header of the income row wyid, saved with rows of the contracts.
    IPtr<IFJM_GQZR_Item> Saved(const char* wyid, const char* nsrid, std::initializer_list<const char*> contracts) {
        IPtr<IFJM_GQZR_Item> h = GoodHeader();
        h->GetMXItems()->Clear();
        h->SetSDYF("202103");
        h->SetGQZRWYID(wyid);
        h->SetNSRID(nsrid);
        for (const char* c : contracts) h->GetMXItems()->Add(GoodRow(c).get());
        EXPECT_EQ(manager_->SaveObject(h.get(), false), 0) << manager_->GetLastError()->GetErrorMsg();
        return h;
    }
    std::string Rows(const char* wyid) {
        return install_->Value(std::string("SELECT group_concat(CRF_ZRHTBH, ',') FROM (SELECT CRF_ZRHTBH FROM "
                                           "ARU_FJM_GQZR_MXB WHERE GQZRWYID = '") +
                               wyid + "' ORDER BY ROWID)");
    }

    IPtr<TFJM_GQZRFB_Manager> manager_;
};

TEST_F(FJMEquity, ANewEquityRowGetsAnEmptyHeaderAndOtherItemsNone) {
    EquityRow("W1", "P1");
    EquityRow("W2", "P2", "0901");
    EquityRow("W3", "P3");
    ASSERT_TRUE(Init());
    IPtr<IFJM_GQZR_Items> items = manager_->GetGQZRItems();
    ASSERT_EQ(items->GetCount(), 1) << "only a normal person's equity transfer";
    IPtr<IGQZR_ItemData> h = items->GetGQZRItem(0);
    EXPECT_EQ(h->GetGQZRWYID(), "W1");
    EXPECT_EQ(h->GetXM(), "John Smith");
    EXPECT_EQ(h->GetKJYWRID(), 7);
    EXPECT_EQ(h->GetSDYF(), "202103");
    EXPECT_EQ(h->GetGQZRGRSDSSBLX(), 0);
    EXPECT_EQ(h->GetMXItems()->GetCount(), 0);
    EXPECT_EQ(items->GetFillState(), 1);
    EXPECT_EQ(manager_->GetNoNeedItems()->GetCount(), 0);
    EXPECT_TRUE(manager_->GetCanDeclare());
}

TEST_F(FJMEquity, StoredHeadersComeBackWithTheirRowsOrApartWhenTheirRowIsGone) {
    EquityRow("W1", "P1");
    EquityRow("W3", "P3");
    Saved("W1", "P1", {"A", "B"});
    Saved("W3", "P3", {"C"});
    Saved("GONE", "P2", {"D"});
    ASSERT_TRUE(Init());
    IPtr<IFJM_GQZR_Items> items = manager_->GetGQZRItems();
    ASSERT_EQ(items->GetCount(), 2);
    IPtr<IGQZR_ItemData> first = items->FindByGQZRWYID("W1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetMXItems()->GetCount(), 2);
    EXPECT_EQ(first->GetMXItems()->GetMXItem(1)->GetCRF_ZRHTBH(), "B");
    EXPECT_EQ(first->GetBTZQYMC(), "被投资企业");
    EXPECT_EQ(IsoDate(first->GetGQZRSJ()), "2021-03-05");
    EXPECT_EQ(first->GetMXItems()->GetMXItem(0)->GetCRF_ZRGQZQYZGFBZ(), Money("12.5"));
    ASSERT_TRUE(items->FindByGQZRWYID("W3")) << "a person turned abnormal keeps the header to fill";
    EXPECT_EQ(items->GetPersonCount(), 2);
    EXPECT_EQ(items->GetFillState(), 2);
    ASSERT_EQ(manager_->GetNoNeedItems()->GetCount(), 1);
    EXPECT_EQ(manager_->GetNoNeedItems()->GetGQZRItem(0)->GetGQZRWYID(), "GONE");
    EXPECT_EQ(manager_->GetNoNeedItems()->GetGQZRItem(0)->GetMXItems()->GetCount(), 0);

    // Deleting removes the header and all its rows.
    ASSERT_EQ(manager_->SaveObject(manager_->GetNoNeedItems()->GetGQZRItem(0).get(), true), 0);
    EXPECT_EQ(install_->Count("ARU_FJM_GQZRFB", "GQZRWYID = 'GONE'"), 0);
    EXPECT_EQ(Rows("GONE"), "");
    manager_->ReSet();
    EXPECT_EQ(manager_->GetGQZRItems()->GetCount(), 0);
}

TEST_F(FJMEquity, EachHeaderOfABatchIsSavedAllOrNothing) {
    EquityRow("W1", "P1");
    EquityRow("W2", "P2");
    EquityRow("W3", "P1");
    Saved("W2", "P2", {"OLD1", "OLD2"});
    ASSERT_TRUE(Init());
    IPtr<IFJM_GQZR_Items> batch = manager_->GetGQZRItems();
    ASSERT_EQ(batch->GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        IPtr<IGQZR_ItemData> h = batch->GetGQZRItem(i);
        h->GetMXItems()->Clear();
        h->GetMXItems()->Add(GoodRow(("NEW" + h->GetGQZRWYID()).c_str()).get());
        h->GetMXItems()->Add(GoodRow(("NEW2" + h->GetGQZRWYID()).c_str()).get());
    }
    // The second header's second row is refused by the database.
    install_->Exec("CREATE TRIGGER REFUSE BEFORE INSERT ON ARU_FJM_GQZR_MXB WHEN NEW.CRF_ZRHTBH = 'NEW2W2' "
                   "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    EXPECT_EQ(manager_->SaveObjects(batch.get(), false, nullptr), 1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "共处理【3】条数据，其中成功【2】。");
    EXPECT_EQ(Rows("W1"), "NEWW1,NEW2W1");
    EXPECT_EQ(Rows("W2"), "OLD1,OLD2") << "the failed header's stored rows are kept";
    EXPECT_EQ(Rows("W3"), "NEWW3,NEW2W3");

    EXPECT_EQ(manager_->SaveObject(nullptr, false), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "待保存数据不能为空。");
    EXPECT_EQ(manager_->SaveObjects(manager_->NewGQZRItems().get(), false, nullptr), -1);
}

TEST_F(FJMEquity, RecordsCompareWithoutLetterCaseAndCopyTheirRows) {
    IPtr<IFJM_GQZR_Item> a = GoodHeader(), b = GoodHeader();
    a->SetNSRID("P1");
    b->SetNSRID("P1");
    b->SetBTZQYMC("被投资企业");
    a->SetBTZQYKJYWRBM("91330200ma2cd5678y");
    EXPECT_TRUE(a->IsEqual(b.get())) << "only the letter case differs";
    b->GetMXItems()->GetMXItem(0)->SetCRF_ZRGQZQYZGFBZ(Money("12.5001"));
    EXPECT_FALSE(a->IsEqual(b.get())) << "the ratio's four decimals count";

    IPtr<IFJM_GQZR_Item> copy = b->Clone();
    EXPECT_TRUE(copy->IsEqual(b.get()));
    EXPECT_NE(copy->GetMXItems()->GetMXItem(0).get(), b->GetMXItems()->GetMXItem(0).get()) << "rows are copies";
    EXPECT_EQ(copy->GetXM(), "John Smith");

    IPtr<IFJM_GQZR_Item> stranger = New<TFJM_GQZR_Item>();
    stranger->SetNSRID("NOBODY");
    EXPECT_EQ(stranger->GetNSRID(), "") << "a person outside the staff list reads back empty";
    EXPECT_EQ(stranger->GetXM(), "");

    IPtr<TFJM_GQZR_MXItems> rows = New<TFJM_GQZR_MXItems>();
    IPtr<IFJM_GQZR_MXItem> r1 = GoodRow(), r2 = GoodRow();
    r1->SetGQZRWYID("W1");
    r2->SetGQZRWYID("W2");
    rows->Add(r1.get());
    rows->Add(r2.get());
    IPtr<IFJM_GQZR_MXItems> picked = rows->SelectByGQZRWYID("W2");
    ASSERT_EQ(picked->GetCount(), 1);
    EXPECT_EQ(picked->GetMXItem(0).get(), r2.get()) << "the same row, shared";
    EXPECT_EQ(rows->IndexOf(r2.get()), 1);
    EXPECT_EQ(New<TFJM_GQZR_Items>()->GetFillState(), 4);
}

TEST_F(FJMEquity, TheHeaderListSortsByThePersonsAndTheEnterprisesValues) {
    IPtr<TFJM_GQZR_Items> list = New<TFJM_GQZR_Items>();
    for (const auto& [nsrid, enterprise] : {std::pair{"P1", "乙"}, std::pair{"P2", "甲"}, std::pair{"NOBODY", "丙"}}) {
        IPtr<IFJM_GQZR_Item> h = manager_->NewGQZRItem();
        h->SetNSRID(nsrid);
        h->SetBTZQYMC(enterprise);
        list->Add(h.get());
    }
    IPtr<ISortIntf> sorter = Supports<ISortIntf>(static_cast<IFJM_GQZR_Items*>(list.get()));
    ASSERT_TRUE(sorter);
    const auto order = [&] {
        std::string names;
        for (int i = 0; i < list->GetCount(); ++i) names += list->GetGQZRItem(i)->GetBTZQYMC();
        return names;
    };
    sorter->Sort("XM", true);
    EXPECT_EQ(order(), "丙甲乙") << "no person sorts as empty, then Anna Berg, John Smith";
    sorter->Sort("XM", false);
    EXPECT_EQ(order(), "乙甲丙");
}

// Cells of the only sheet of a workbook, by "col,row" from 0.
nlohmann::json Cells(const std::string& file) {
    return nlohmann::json::parse(kvtest::RunPython(R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps({"%d,%d" % (c.column - 1, c.row - 1): c.value for row in ws.iter_rows() for c in row
                  if c.value is not None}, default=str))
)",
                                                   {file}));
}

TEST_F(FJMEquity, EachHeaderIsExportedIntoItsOwnWorkbookInTheFolder) {
    install_->Exec("UPDATE ARU_NSRJCXXZB SET XM = 'a/b', NSRSBH = 'S1' WHERE NSRID = 'P1'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    EquityRow("W1", "P1");
    IPtr<IFJM_GQZR_Item> h = Saved("W1", "P1", {"C1", "C2", "C3", "C4", "C5", "C6"});
    const std::string folder = install_->File("export/equity");
    ASSERT_EQ(manager_->ExportObjects(nullptr, folder, "", nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    const std::string file = folder + "/a_b_" + GetZZLXCodeDict()->GetNameByCode("208").Text() +
                             "_E12345678_202103_个人股东股权转让信息表.xlsx";
    ASSERT_TRUE(std::filesystem::exists(file)) << "a person named a/b stays in the folder";
    const nlohmann::json cells = Cells(file);
    EXPECT_EQ(cells["0,1"], "所属期：2021年03月01日至2021年03月31日");
    EXPECT_EQ(cells["3,2"], "□纳税人申报 ■扣缴义务人申报 □被投资企业申报");
    EXPECT_EQ(cells["0,7"], "被投资企业");
    EXPECT_EQ(cells["5,7"], "2021-03-05");
    EXPECT_EQ(cells["0,10"], "a/b");
    EXPECT_EQ(cells["1,10"], "S1");
    EXPECT_EQ(cells["4,10"], 12.5);
    EXPECT_EQ(cells["10,10"], "组织");
    EXPECT_EQ(cells["13,10"], "直系亲属");
    EXPECT_EQ(cells["2,14"], "C5");
    EXPECT_EQ(cells["2,15"], "C6") << "the sixth row on an inserted row";
    EXPECT_EQ(cells["0,9"], "转让方姓名") << "the titles stay above";

    // Without a person to write nothing is exported; without the template
    // or a folder the export says why.
    install_->Exec("DELETE FROM ARU_NSRJCXXZB WHERE NSRID = 'P1'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    EXPECT_EQ(manager_->ExportObjects(nullptr, folder, "", nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "当前无有效的导出数据。");
    EXPECT_EQ(manager_->ExportObjects(nullptr, "", "", nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "未指定保存的文件名。");
    const std::string templ = GetGlobalSubAppInfo()->GetTemplatesPath() + "非居民_个人股东股权转让信息表.xlsx";
    std::filesystem::remove(templ);
    EXPECT_EQ(manager_->ExportObjects(nullptr, folder, "", nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "模板文件【" + templ + "】不存在，请联系主管税务机关。");
}

}  // namespace
}  // namespace kv::test
