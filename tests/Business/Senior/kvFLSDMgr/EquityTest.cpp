// The equity-transfer schedule of the classified-income return: the month
// built from the equity-transfer income rows and the stored headers with
// their detail rows, the checks of a header and its rows, equality, copies,
// fill state and person count.
#include <gtest/gtest.h>

#include "FLSDTestEnv.h"
#include "f_ARU_FLSD_GQZRFBImpl.h"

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

}  // namespace
}  // namespace kv::test
