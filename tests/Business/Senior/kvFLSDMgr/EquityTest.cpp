// The equity-transfer schedule of the classified-income return: the month
// built from the equity-transfer income rows and the stored headers with
// their detail rows, the checks of a header and its rows, equality, copies,
// fill state and person count; the saves, the sort of the header list, the
// separate transferor and transferee records and the workbooks of the
// export as openpyxl reads them.
#include <gtest/gtest.h>

#include <filesystem>

#include "FLSDTestEnv.h"
#include "PythonPeer.h"
#include "f_ARU_FLSD_GQZRFBImpl.h"
#include "f_CodeDictIntf.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

class FLSDEquity : public FLSDTest {
protected:
    void SetUp() override {
        FLSDTest::SetUp();
        install_->Exec("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, NSRSBH) VALUES "
                       "(7, 'P3', '201', '110101199303033456', '王五', '156', 10, 1, 'S3')");
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        manager_ = FLSD_GQZRFB_Manager();
        ASSERT_TRUE(manager_);
    }
    void TearDown() override {
        manager_->Clear();
        manager_ = nullptr;
        FLSDTest::TearDown();
    }
    void Income(const char* wyid, const char* nsrid, const char* sdxm) {
        install_->Exec(Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE) VALUES "
                              "(7, '%s', '%s', '202103', '%s', '202103', 1000)",
                              {wyid, nsrid, sdxm}));
    }
    void StoredHeader(const char* wyid, const char* nsrid) {
        install_->Exec(Format("INSERT INTO ARU_FLSD_GQZRFB (KJYWRID, SDYF, NSRID, GQZRWYID, GQZRGRSDSSBLX, "
                              "BTZQYKJYWRBM, BTZQYMC, BTZQYZCZB, GQZRSJ, SSZB) VALUES "
                              "(7, '202103', '%s', '%s', 1, '91110000X', '被投资公司', 500000, '2021-03-05', 12.5)",
                              {nsrid, wyid}));
    }
    void StoredRow(const char* wyid, const char* contract) {
        install_->Exec(Format("INSERT INTO ARU_FLSD_GQZR_MXB (KJYWRID, SDYF, NSRID, GQZRWYID, CRF_ZRHTBH, CRF_GQZRFE, "
                              "CRF_ZRGQZQYZGFBZ, CRF_SFFQDYNS, SRF_SRFLX, SRF_KJYWRBM, SRF_KJYWRMC, SRF_YGQCRFGX) "
                              "VALUES (7, '202103', 'P1', '%s', '%s', 100, 12.3456, 1, 1, 'S2', '李四', 1)",
                              {wyid, contract}));
    }
    // A detail row that passes every check.
    static IPtr<IGQZR_MXItem> GoodRow() {
        IPtr<IGQZR_MXItem> r = New<TFLSD_GQZR_MXItem>();
        r->SetCRF_ZRHTBH("HT1");
        r->SetCRF_GQZRFE(Money("100"));
        r->SetCRF_ZRGQZQYZGFBZ(Money("10"));
        r->SetSRF_KJYWRBM("S2");
        r->SetSRF_KJYWRMC("李四");
        r->SetSRF_SRFLX(1);
        return r;
    }
    static IPtr<IGQZR_ItemData> GoodHeader() {
        IPtr<IGQZR_ItemData> h = New<TFLSD_GQZR_Item>();
        h->SetBTZQYKJYWRBM("91110000X");
        h->SetGQZRSJ(TDateTime(44260));
        h->GetMXItems()->Add(GoodRow().get());
        return h;
    }

    // The header of the income row wyid with rows of the contracts, saved.
    IPtr<IGQZR_ItemData> Saved(const char* wyid, std::initializer_list<const char*> contracts) {
        IPtr<IGQZR_ItemData> h = GoodHeader();
        h->GetMXItems()->Clear();
        h->SetSDYF("202103");
        h->SetGQZRWYID(wyid);
        h->SetNSRID("P1");
        for (const char* c : contracts) {
            IPtr<IGQZR_MXItem> r = GoodRow();
            r->SetCRF_ZRHTBH(c);
            h->GetMXItems()->Add(r.get());
        }
        EXPECT_EQ(manager_->SaveObject(h.get(), false), 0) << manager_->GetLastError()->GetErrorMsg();
        return h;
    }
    std::string Rows(const char* wyid) {
        return install_->Value(Format("SELECT group_concat(CRF_ZRHTBH, ',') FROM (SELECT CRF_ZRHTBH FROM "
                                      "ARU_FLSD_GQZR_MXB WHERE GQZRWYID = '%s' ORDER BY ROWID)",
                                      {wyid}));
    }

    IPtr<IFLSD_GQZRFB_Manager> manager_;
};

TEST_F(FLSDEquity, InitBuildsTheMonthFromTheTransferRowsAndTheStoredHeaders) {
    Income("W1", "P1", "0905");
    Income("W2", "P3", "0905");  // an abnormal person: no header
    Income("W3", "P2", "0905");
    Income("W4", "P1", "0801");  // not an equity transfer
    StoredHeader("W1", "P1");
    StoredRow("W1", "HT1");
    StoredRow("W1", "HT2");
    StoredHeader("WX", "P1");  // its income row is gone
    StoredRow("WX", "HT9");
    StoredHeader("W2", "P3");
    ASSERT_TRUE(manager_->Init(0, nullptr)) << manager_->GetLastError()->GetErrorMsg();

    IPtr<IGQZR_ItemsData> items = manager_->GetGQZRItems();
    ASSERT_EQ(items->GetCount(), 2);
    IPtr<IGQZR_ItemData> stored = items->GetGQZRItem(0), fresh = items->GetGQZRItem(1);
    EXPECT_EQ(stored->GetGQZRWYID(), "W1");
    EXPECT_EQ(stored->GetXM(), "张三");
    EXPECT_EQ(stored->GetGQZRGRSDSSBLX(), 1);
    EXPECT_EQ(IsoDate(stored->GetGQZRSJ()), "2021-03-05");
    EXPECT_EQ(stored->GetSSZB(), Money("12.5"));
    EXPECT_EQ(stored->GetBTZQYMC(), "被投资公司");
    EXPECT_EQ(stored->GetTag(), 0);
    IPtr<IGQZR_MXItems> rows = stored->GetMXItems();
    ASSERT_EQ(rows->GetCount(), 2);
    EXPECT_EQ(rows->GetMXItem(0)->GetCRF_ZRHTBH(), "HT1");
    EXPECT_EQ(rows->GetMXItem(1)->GetCRF_ZRHTBH(), "HT2");
    EXPECT_EQ(rows->GetMXItem(0)->GetCRF_ZRGQZQYZGFBZ(), Money("12.3456"));
    EXPECT_TRUE(rows->GetMXItem(0)->GetCRF_SFFQDYNS());
    EXPECT_EQ(rows->GetMXItem(0)->GetSRF_SRFLX(), 1);

    EXPECT_EQ(fresh->GetGQZRWYID(), "W3");
    EXPECT_EQ(fresh->GetNSRID(), "P2");
    EXPECT_EQ(fresh->GetKJYWRID(), 7);
    EXPECT_EQ(fresh->GetSDYF(), "202103");
    EXPECT_EQ(fresh->GetGQZRGRSDSSBLX(), 0);
    EXPECT_EQ(fresh->GetMXItems()->GetCount(), 0);
    EXPECT_EQ(items->GetFillState(), 3);
    EXPECT_EQ(items->GetPersonCount(), 2);

    IPtr<IGQZR_ItemsData> gone = manager_->GetNoNeedItems();
    ASSERT_EQ(gone->GetCount(), 2);
    EXPECT_EQ(gone->GetGQZRItem(0)->GetGQZRWYID(), "WX");
    EXPECT_EQ(gone->GetGQZRItem(0)->GetTag(), -1);
    EXPECT_EQ(gone->GetGQZRItem(0)->GetMXItems()->GetCount(), 0) << "the rows of a gone header are not kept";
    EXPECT_EQ(gone->GetGQZRItem(1)->GetGQZRWYID(), "W2");

    EXPECT_TRUE(manager_->GetCanDeclare());
    EXPECT_TRUE(Supports<IFLSD_GQZR_Item>(stored)) << "the module's own identity";
}

TEST_F(FLSDEquity, ColumnsLeftEmptyLoadAsTheRecordsDefaults) {
    Income("W1", "P1", "0905");
    install_->Exec("INSERT INTO ARU_FLSD_GQZRFB (KJYWRID, SDYF, NSRID, GQZRWYID) VALUES (7, '202103', 'P1', 'W1')");
    install_->Exec("INSERT INTO ARU_FLSD_GQZR_MXB (KJYWRID, SDYF, GQZRWYID, CRF_ZRHTBH) VALUES (7, '202103', 'W1', 'H')");
    ASSERT_TRUE(manager_->Init(0, nullptr)) << manager_->GetLastError()->GetErrorMsg();
    IPtr<IGQZR_ItemData> h = manager_->GetGQZRItems()->GetGQZRItem(0);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->GetGQZRSJ().Value, 0);
    ASSERT_EQ(h->GetMXItems()->GetCount(), 1);
    IPtr<IGQZR_MXItem> row = h->GetMXItems()->GetMXItem(0);
    EXPECT_FALSE(row->GetCRF_SFFQDYNS());
    EXPECT_EQ(row->GetSRF_SRFLX(), 2);
    EXPECT_EQ(row->GetSRF_YGQCRFGX(), 1);
}

TEST_F(FLSDEquity, AMonthWithoutTransfersLoadsEmptyAndAFailedQueryIsTold) {
    ASSERT_TRUE(manager_->Init(0, nullptr));
    EXPECT_EQ(manager_->GetGQZRItems()->GetCount(), 0);
    EXPECT_EQ(manager_->GetGQZRItems()->GetFillState(), 4);
    install_->Exec("DROP TABLE ARU_FLSD_GQZR_MXB");
    EXPECT_FALSE(manager_->Init(0, nullptr));
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "执行数据库操作失败，请联系主管税务机关。");
}

TEST_F(FLSDEquity, ADetailRowIsCheckedFieldByField) {
    struct TCase {
        const char* Name;
        void (*Change)(IGQZR_MXItem&);
        const char* Expected;  // empty: passes
    };
    const TCase cases[] = {
        {"good", [](IGQZR_MXItem&) {}, ""},
        {"no contract", [](IGQZR_MXItem& r) { r.SetCRF_ZRHTBH(""); }, "转让合同编号不能为空。"},
        {"no share", [](IGQZR_MXItem& r) { r.SetCRF_GQZRFE(Currency()); }, "股权转让份额不能为空。"},
        {"ratio 0", [](IGQZR_MXItem& r) { r.SetCRF_ZRGQZQYZGFBZ(Currency()); }, "转让股权占企业总股份比重需介于0和100%。"},
        {"ratio 100", [](IGQZR_MXItem& r) { r.SetCRF_ZRGQZQYZGFBZ(Money("100")); }, ""},
        {"ratio 100.0001", [](IGQZR_MXItem& r) { r.SetCRF_ZRGQZQYZGFBZ(Money("100.0001")); },
         "转让股权占企业总股份比重需介于0和100%。"},
        {"negative price", [](IGQZR_MXItem& r) { r.SetCRF_GQZRHTXYJG(Money("-1")); }, "股权转让合同（协议）价格需大于等于0。"},
        {"deferred without filing number", [](IGQZR_MXItem& r) { r.SetCRF_SFFQDYNS(true); }, "备案编号不能为空。"},
        {"organisation without province", [](IGQZR_MXItem& r) { r.SetSRF_SRFLX(2); },
         "[受让方类型]为[组织]时，[受让方所在省份]不能为空。"},
        {"organisation with province", [](IGQZR_MXItem& r) { r.SetSRF_SRFLX(2), r.SetSRF_SZSF("11"); }, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        IPtr<IGQZR_MXItem> row = GoodRow();
        c.Change(*row);
        std::string message;
        EXPECT_EQ(row->Verify("", message), std::string(c.Expected).empty());
        EXPECT_EQ(message, c.Expected);
    }
    IPtr<IGQZR_MXItem> bad = GoodRow();
    bad->SetCRF_ZRHTBH("");
    bad->SetSRF_KJYWRMC("");
    std::string message;
    EXPECT_FALSE(bad->Verify("CHECK=ALL", message));
    EXPECT_EQ(message, "转让合同编号不能为空。纳税人姓名/企业名称不能为空。");
}

TEST_F(FLSDEquity, AHeaderChecksItselfThenItsRowsAndTheirDuplicates) {
    std::string message;
    EXPECT_TRUE(GoodHeader()->Verify("", message)) << message;

    IPtr<IGQZR_ItemData> zero = GoodHeader();
    zero->SetBTZQYZCZB(Currency());
    EXPECT_TRUE(zero->Verify("", message)) << "zero capital passes";
    zero->SetBTZQYZCZB(Money("-1"));
    EXPECT_FALSE(zero->Verify("", message));
    EXPECT_EQ(message, "被投资企业注册资本（投资额）不能为空。");

    IPtr<IGQZR_ItemData> unset = GoodHeader();
    unset->SetGQZRSJ(TDateTime(-657434.0));
    EXPECT_FALSE(unset->Verify("", message));
    EXPECT_EQ(message, "股权转让时间不能为空。");

    IPtr<IGQZR_ItemData> twice = GoodHeader();
    IPtr<IGQZR_MXItem> copy = GoodRow();
    copy->SetCRF_GQZRFE(Money("7"));  // a different share alone is still the same row
    twice->GetMXItems()->Add(copy.get());
    EXPECT_FALSE(twice->Verify("", message));
    EXPECT_EQ(message, "【行2】填写的明细数据重复，请修改。");

    IPtr<IGQZR_ItemData> both = GoodHeader();
    both->SetBTZQYKJYWRBM("");
    IPtr<IGQZR_MXItem> failing = GoodRow();
    failing->SetCRF_ZRHTBH("HT2");
    failing->SetSRF_KJYWRBM("");
    both->GetMXItems()->Add(failing.get());
    EXPECT_FALSE(both->Verify("CHECK=ALL", message));
    EXPECT_EQ(message, "被投资企业统一社会信用代码不能为空。\r\n【行2】纳税人识别号/社会信用代码不能为空。");
    EXPECT_FALSE(both->Verify("", message));
    EXPECT_EQ(message, "被投资企业统一社会信用代码不能为空。");

    IPtr<IGQZR_ItemData> empty = New<TFLSD_GQZR_Item>();
    empty->SetBTZQYKJYWRBM("X");
    empty->SetGQZRSJ(TDateTime(44260));
    EXPECT_FALSE(empty->Verify("", message));
    EXPECT_EQ(message, "明细信息未填写。");
}

TEST_F(FLSDEquity, EqualityIgnoresLetterCaseAndCopiesOwnTheirRows) {
    IPtr<IGQZR_ItemData> a = GoodHeader(), b = GoodHeader();
    a->SetNSRID("P1");
    b->SetNSRID("P1");
    b->SetBTZQYKJYWRBM("91110000x");
    EXPECT_TRUE(a->IsEqual(b.get()));
    b->GetMXItems()->GetMXItem(0)->SetCRF_ZRHTBH("HT9");
    EXPECT_FALSE(a->IsEqual(b.get())) << "the rows decide";
    EXPECT_FALSE(a->IsEqual(nullptr));

    IPtr<IGQZR_ItemData> copy = New<TFLSD_GQZR_Item>();
    copy->Assign(a.get());
    EXPECT_TRUE(copy->IsEqual(a.get()));
    EXPECT_EQ(copy->GetXM(), "张三");
    EXPECT_NE(copy->GetMXItems()->GetMXItem(0).get(), a->GetMXItems()->GetMXItem(0).get());

    IPtr<IGQZR_ItemData> stranger = New<TFLSD_GQZR_Item>();
    stranger->SetNSRID("NOBODY");
    EXPECT_EQ(stranger->GetNSRID(), "");
    EXPECT_EQ(stranger->GetXM(), "");
}

TEST_F(FLSDEquity, SavesReplaceOrRemoveAHeaderWithItsRowsEachHeaderAllOrNothing) {
    Income("W1", "P1", "0905");
    Income("W2", "P1", "0905");
    Income("W3", "P2", "0905");
    Saved("W1", {"OLD"});
    IPtr<IGQZR_ItemData> again = Saved("W1", {"A", "B"});
    EXPECT_EQ(Rows("W1"), "A,B") << "a save replaces the header's rows";
    EXPECT_EQ(install_->Count("ARU_FLSD_GQZRFB", "GQZRWYID = 'W1'"), 1);
    EXPECT_EQ(install_->Value("SELECT CRF_ZRGQZQYZGFBZ FROM ARU_FLSD_GQZR_MXB WHERE CRF_ZRHTBH = 'A'"), "10");
    EXPECT_EQ(again->GetMXItems()->GetMXItem(0)->GetNSRID(), "P1") << "the rows take the header's keys";
    Saved("W2", {"OLD1", "OLD2"});

    ASSERT_TRUE(manager_->Init(0, nullptr)) << manager_->GetLastError()->GetErrorMsg();
    IPtr<IGQZR_ItemsData> batch = manager_->GetGQZRItems();
    ASSERT_EQ(batch->GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        IPtr<IGQZR_ItemData> h = batch->GetGQZRItem(i);
        h->SetBTZQYKJYWRBM("91110000X");
        h->GetMXItems()->Clear();
        for (const std::string prefix : {"N", "M"}) {
            IPtr<IGQZR_MXItem> r = GoodRow();
            r->SetCRF_ZRHTBH(prefix + h->GetGQZRWYID());
            h->GetMXItems()->Add(r.get());
        }
    }
    install_->Exec("CREATE TRIGGER REFUSE BEFORE INSERT ON ARU_FLSD_GQZR_MXB WHEN NEW.CRF_ZRHTBH = 'MW2' "
                   "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    EXPECT_EQ(manager_->SaveObjects(batch.get(), false, nullptr), 1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "共处理【3】条数据，其中成功【2】。");
    EXPECT_EQ(Rows("W1"), "NW1,MW1");
    EXPECT_EQ(Rows("W2"), "OLD1,OLD2") << "the failed header keeps what was stored";
    EXPECT_EQ(Rows("W3"), "NW3,MW3");

    IPtr<IGQZR_ItemsData> second = manager_->NewGQZRItems();
    second->Add(batch->GetGQZRItem(1).get());
    EXPECT_EQ(manager_->SaveObjects(second.get(), false, nullptr), -1) << "none saved";
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "执行数据库操作失败，请联系主管税务机关。");

    ASSERT_EQ(manager_->SaveObject(batch->GetGQZRItem(0).get(), true), 0);
    EXPECT_EQ(install_->Count("ARU_FLSD_GQZRFB", "GQZRWYID = 'W1'"), 0);
    EXPECT_EQ(Rows("W1"), "") << "a delete takes the rows along";

    EXPECT_EQ(manager_->SaveObject(nullptr, false), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "待保存数据不能为空。");
    EXPECT_EQ(manager_->SaveObjects(manager_->NewGQZRItems().get(), false, nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "待保存数据不能为空。");
}

TEST_F(FLSDEquity, TheHeaderListSortsByThePersonsAndTheEnterprisesValues) {
    IPtr<IGQZR_ItemsData> list = manager_->NewGQZRItems();
    for (const auto& [nsrid, enterprise] : {std::pair{"P2", "乙"}, std::pair{"P1", "甲"}, std::pair{"NOBODY", "丙"}}) {
        IPtr<IGQZR_ItemData> h = manager_->NewGQZRItem();
        h->SetNSRID(nsrid);
        h->SetBTZQYMC(enterprise);
        list->Add(h.get());
    }
    EXPECT_EQ(list->GetGQZRItem(0)->GetKJYWRID(), 7) << "a new header belongs to the current agent";
    IPtr<ISortIntf> sorter = Supports<ISortIntf>(list);
    ASSERT_TRUE(sorter);
    const auto order = [&] {
        std::string names;
        for (int i = 0; i < list->GetCount(); ++i) names += list->GetGQZRItem(i)->GetBTZQYMC();
        return names;
    };
    sorter->Sort("ZZHM", true);
    EXPECT_EQ(order(), "丙甲乙") << "no person sorts as empty, then the document numbers";
    sorter->Sort("BTZQYMC", false);
    EXPECT_EQ(order(), "乙甲丙");
}

TEST_F(FLSDEquity, TheSeparateTransferorAndTransfereeRecordsKeepTheirStampTaxUnpublished) {
    IPtr<IGQZR_TransferorItem> from = manager_->NewTransferorItem();
    ASSERT_TRUE(Supports<IFLSD_GQZR_TRANSFEROR_Item>(from)) << "the module's own identity";
    EXPECT_FALSE(from->HasProp("YHS"));
    EXPECT_EQ(from->GetPropName(6), "ZRGQZQYZGFBZ");
    from->SetZRHTBH("HT");
    from->SetGQZRFE(Money("10"));
    from->SetZRGQZQYZGFBZ(Money("5"));
    from->SetSFFQDYNS(true);
    std::string message;
    EXPECT_FALSE(from->Verify("", message));
    EXPECT_EQ(message, "备案编号不能为空。") << "the stamp tax stays 0 and passes";
    EXPECT_EQ(from->GetPropAsText(6), "5.0000");

    IPtr<IGQZR_TransfereeItem> to = manager_->NewTransfereeItem();
    ASSERT_TRUE(Supports<IFLSD_GQZR_TRANSFEREE_Item>(to));
    EXPECT_FALSE(to->HasProp("YHS"));
    EXPECT_EQ(to->GetSRFLX(), 2);
    EXPECT_EQ(to->GetYGQCRFGX(), 1);
    EXPECT_FALSE(to->Verify("CHECK=ALL", message));
    EXPECT_EQ(message, "转让合同编号不能为空。纳税人识别号/社会信用代码不能为空。纳税人姓名/企业名称不能为空。");

    IPtr<IFLSD_GQZR_Item> h = New<TFLSD_GQZR_Item>();
    IPtr<IGQZR_TransferorItems> list = h->GetTransferors();
    ASSERT_TRUE(Supports<IFLSD_GQZR_TRANSFEROR_Items>(list));
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_TRUE(Supports<IFLSD_GQZR_TRANSFEREE_Items>(h->GetTransferees()));
    from->SetGQZRWYID("W1");
    list->Add(from.get());
    IPtr<IGQZR_TransferorItems> picked = list->SelectByGQZRWYID("W1");
    EXPECT_TRUE(Supports<IFLSD_GQZR_TRANSFEROR_Items>(picked)) << "a list of the same class";
    EXPECT_EQ(picked->GetTransferor(0).get(), from.get());
    EXPECT_EQ(list->SelectByGQZRWYID("W2")->GetCount(), 0);
    IPtr<IGQZR_TransferorItems> copy = New<TFLSD_GQZR_TRANSFEROR_Items>();
    copy->Assign(list.get());
    EXPECT_TRUE(copy->IsEqual(list.get()));
    EXPECT_NE(copy->GetTransferor(0).get(), from.get());
    copy->GetTransferor(0)->SetZRGQZQYZGFBZ(Money("5.0001"));
    EXPECT_FALSE(copy->IsEqual(list.get())) << "the ratio's four decimals count";

    IPtr<IFLSD_GQZR_Item> clone = h->Clone();
    EXPECT_TRUE(Supports<IFLSD_GQZR_Item>(clone));
    EXPECT_EQ(clone->GetTransferors()->GetCount(), 0) << "the transferors are not copied";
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

TEST_F(FLSDEquity, EachHeaderIsExportedIntoItsOwnWorkbookFromTheSharedTemplate) {
    const std::string folder = install_->File("export/equity");
    ASSERT_EQ(manager_->ExportObjects(nullptr, folder, "", nullptr), 0) << "an empty month exports nothing";
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    Income("W1", "P1", "0905");
    Income("W2", "P2", "0905");
    IPtr<IGQZR_ItemData> h = Saved("W1", {"C1", "C2", "C3", "C4", "C5", "C6"});
    ASSERT_EQ(manager_->ExportObjects(nullptr, folder, "", nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    const std::string type = GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode("201").Text();
    const std::string file = folder + "/张三_" + type + "_110101199001011234_202103_个人股东股权转让信息表.xlsx";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(folder + "/李四_" + type + "_110101199202022345_202103_个人股东股权转让信息表.xlsx"))
        << "a header without rows gets its workbook too";
    const nlohmann::json cells = Cells(file);
    EXPECT_EQ(cells["0,1"], "所属期：2021年03月01日至2021年03月31日");
    EXPECT_EQ(cells["3,3"], kAgentCode);
    EXPECT_EQ(cells["1,7"], "91110000X");
    EXPECT_EQ(cells["5,7"], "2021-03-05");
    EXPECT_EQ(cells["0,10"], "张三");
    EXPECT_EQ(cells["4,10"], 10);
    EXPECT_EQ(cells["10,10"], "自然人");
    EXPECT_EQ(cells["2,15"], "C6") << "the sixth row on an inserted row";

    EXPECT_EQ(manager_->ExportObjects(nullptr, "", "", nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "未指定保存的文件名。");
    const std::string templ = GetGlobalSubAppInfo()->GetTemplatesPath() + "非居民_个人股东股权转让信息表.xlsx";
    std::filesystem::remove(templ);
    EXPECT_EQ(manager_->ExportObjects(nullptr, folder, "", nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "模板文件【" + templ + "】不存在，请联系主管税务机关。");
}

}  // namespace
}  // namespace kv::test
