// The payment records and lists: finding a return by a serial number of
// its own or of its arrears, the arrears totals, copies that share the
// agreements and arrears, the QR-code validity and the voucher's report
// kinds.
#include "ScjyPayEnv.h"
#include "f_ARU_SCJY_TaxPayItemImpl.h"

namespace kv::test {
namespace {

Currency Yuan(const char* text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

IPtr<ISCJYQSXXItem> AddArrears(ISCJYTaxPayItem& record, const std::string& sbxh, const char* skzl = "10",
                               const char* ybtye = "0", const char* znj = "0") {
    IPtr<ISCJYQSXXItem> a = record.GetSCJYQSXXItems()->NewItem();
    a->SetSBXH(sbxh);
    a->SetSKZLDM(skzl);
    a->SetYBTYE(Yuan(ybtye));
    a->SetZNJ(Yuan(znj));
    return a;
}

class ScjyPayRecords : public ScjyPayTest {};

TEST_F(ScjyPayRecords, FindItemMatchesOwnOrArrearsSerialIgnoringCase) {
    IPtr<ISCJYTaxPayItems> list = manager_->NewTaxPayItems();
    for (int i = 1; i <= 3; ++i) list->NewItem()->SetSBXH(Serial(i));
    AddArrears(*At(*list, 2), "zn-77abc");
    EXPECT_EQ(list->FindItem("ZN-77ABC").get(), At(*list, 2).get());
    EXPECT_EQ(list->FindItem("sb2").get(), At(*list, 1).get());
    EXPECT_FALSE(list->FindItem("SB9"));
    // The first in list order wins when a later record holds the key itself.
    At(*list, 2)->SetSBXH("SB1");
    EXPECT_EQ(list->FindItem("SB1").get(), At(*list, 0).get());
}

TEST_F(ScjyPayRecords, ArrearsTotalsByTaxKindAreKeptOnceComputed) {
    IPtr<ISCJYTaxPayItem> record = manager_->NewTaxPayItem();
    IPtr<ISCJYQSXXItems> arrears = record->GetSCJYQSXXItems();
    EXPECT_EQ(arrears->GetTotalDue(), Currency());
    AddArrears(*record, "A", "10", "100.10", "1.01");
    AddArrears(*record, "B", "20", "7.50", "0.30");
    AddArrears(*record, "C", "", "20.00", "2.00");
    EXPECT_EQ(arrears->GetTotalDue(), Yuan("120.10"));
    EXPECT_EQ(arrears->GetTotalLateFee(), Yuan("10.51"));
    AddArrears(*record, "D", "10", "999");
    EXPECT_EQ(arrears->GetTotalDue(), Yuan("120.10"));
    arrears->SetTotalDue(Yuan("5"));
    EXPECT_EQ(arrears->GetTotalDue(), Yuan("5"));
}

TEST_F(ScjyPayRecords, CopySharesAgreementsAndArrearsButNotTheLists) {
    IPtr<ISCJYTaxPayItem> source = manager_->NewTaxPayItem();
    source->SetSBXH("SB1");
    source->SetJKZT(jkztFailed);
    IPtr<ISCJYSFXYItem> agreement = source->GetSCJYSFXYItems()->NewItem();
    agreement->SetSFXYH("XY-1");
    AddArrears(*source, "Q1");
    IPtr<IHDXXTZZItem> investor = HDXXManager()->NewHDXXTZZItem();
    investor->SetXM("张三");
    source->SetTZZItem(investor);

    IPtr<ISCJYTaxPayItem> copy = manager_->NewTaxPayItem();
    copy->AssignFrom(source.get());
    EXPECT_EQ(copy->GetSBXH(), "SB1");
    EXPECT_EQ(copy->GetJKZT(), jkztFailed);
    EXPECT_EQ(copy->GetXMStr(), "张三");
    EXPECT_NE(copy->GetTZZItem().get(), investor.get());
    copy->GetSCJYSFXYItems()->NewItem();
    EXPECT_EQ(source->GetSCJYSFXYItems()->GetCount(), 1);
    EXPECT_EQ(copy->GetSCJYSFXYItems()->GetCount(), 2);
    copy->GetSCJYSFXYItems()->GetItems(0)->SetJKZH("6222");
    EXPECT_EQ(agreement->GetJKZH(), "6222");
    EXPECT_EQ(copy->GetSCJYQSXXItems()->GetItems(0).get(), source->GetSCJYQSXXItems()->GetItems(0).get());
}

TEST_F(ScjyPayRecords, PersonLabelsOfPayableAndPaymentRecords) {
    Staff(1, 1);
    IPtr<ISCJYTaxPayItem> record = manager_->NewTaxPayItem();
    record->SetNSRID(InvestorId(1));
    std::string label = "x";
    manager_->GetNsrInfoStr(record.get(), label);
    EXPECT_EQ(label, InvestorName(1) + "[居民身份证：" + IdNumber(1) + "]");
    record->SetNSRID("T404");
    manager_->GetNsrInfoStr(record.get(), label);
    EXPECT_EQ(label, "");
    EXPECT_EQ(Error(), "在纳税人信息找不到投资人。NSRID:T404");

    IPtr<ISCJYJKJLCXItem> payment = New<TSCJYJKJLCXItem>();
    payment->SetNSRID(InvestorId(1));
    manager_->GetPaymentRecordLabel(payment.get(), label);
    EXPECT_EQ(label, InvestorName(1) + "[居民身份证：" + IdNumber(1) + "]");
    IPtr<IHDXXTZZItem> investor = HDXXManager()->NewHDXXTZZItem();
    investor->SetXM("核定名");
    investor->SetZZLX("201");
    investor->SetZZHM("X1");
    payment->SetTZZItem(investor);
    manager_->GetPaymentRecordLabel(payment.get(), label);
    EXPECT_EQ(label, "核定名[居民身份证：X1]");
    payment->SetTZZItem(nullptr);
    payment->SetNSRID("T404");
    manager_->GetPaymentRecordLabel(payment.get(), label);
    EXPECT_EQ(label, "");
}

TEST_F(ScjyPayRecords, NameComesFromInvestorRecordElseStaffRecord) {
    Staff(1, 1);
    IPtr<ISCJYTaxPayItem> record = manager_->NewTaxPayItem();
    record->SetNSRID(InvestorId(1));
    EXPECT_EQ(record->GetXMStr(), InvestorName(1));
    record->SetTZZItem(HDXXManager()->NewHDXXTZZItem());
    EXPECT_EQ(record->GetXMStr(), "");
    record->SetNSRID("T404");
    record->SetTZZItem(nullptr);
    EXPECT_EQ(record->GetXMStr(), "");
}

std::string g_now;
std::string FixedNow() { return g_now; }

TEST_F(ScjyPayRecords, QrCodeExpiresOneSecondAfterItsTime) {
    const auto saved = TSCJYTaxPayItem::NowText;
    TSCJYTaxPayItem::NowText = &FixedNow;
    IPtr<ISCJYTaxPayItem> record = manager_->NewTaxPayItem();
    record->SetSXSJ("2023-05-01 10:00:00");
    g_now = "2023-05-01 10:00:00";
    EXPECT_TRUE(record->IsEWMXXInvalid()) << "no voucher number";
    record->SetDZSPHM("332000000001");
    EXPECT_FALSE(record->IsEWMXXInvalid());
    g_now = "2023-05-01 10:00:01";
    EXPECT_TRUE(record->IsEWMXXInvalid());
    record->SetSXSJ("");
    g_now = "2023-05-01 09:00:00";
    EXPECT_TRUE(record->IsEWMXXInvalid());
    record->SetSXDJS(60000);
    record->ClearEWMXX();
    EXPECT_EQ(record->GetDZSPHM() + record->GetEWMXX() + record->GetSXSJ(), "");
    EXPECT_EQ(record->GetSXDJS(), 0);
    TSCJYTaxPayItem::NowText = saved;
}

TEST_F(ScjyPayRecords, DefaultsStateNamesAndVoucherReportKinds) {
    IPtr<ISCJYTaxPayItem> record = manager_->NewTaxPayItem();
    EXPECT_EQ(record->GetSFCF(), "0");
    EXPECT_EQ(record->GetJKZT(), jkztUnpaid);
    EXPECT_LT(record->GetDYSJ().Value, -693000.0);
    ASSERT_TRUE(record->GetSCJYSFXYItems());
    EXPECT_EQ(record->GetSCJYQSXXItems()->GetQueryState(), 0);
    const std::pair<int, const char*> names[] = {{0, "待缴款"},     {1, "缴款成功"},   {3, "无需缴款"},
                                                 {6, "缴款状态不明"}, {7, ""},           {-1, ""}};
    for (auto [state, text] : names) {
        std::string name = "x";
        manager_->GetJKZTName(state, name);
        EXPECT_EQ(name, text) << state;
    }
    IPtr<ISCJYTaxPayJSPZItems> vouchers = manager_->NewTaxPayJSPZItems();
    IPtr<ISCJYTaxPayJSPZItem> v = New<TSCJYTaxPayJSPZItem>();
    v->SetYZPZZLDM("BDA0610754,BDA0610753,BDA0610754,XYZ");
    EXPECT_EQ(v->GetBBLBMC(), "年度汇算清缴,预缴纳税申报");
    v->SetYZPZZLDM("");
    EXPECT_EQ(v->GetBBLBMC(), "");
}

TEST_F(ScjyPayRecords, AgreementAndPaymentRecordListsFindIgnoringCase) {
    IPtr<ISCJYSFXYItems> agreements = New<TSCJYSFXYItems>();
    agreements->NewItem()->SetSFXYDJUUID("abc-1");
    EXPECT_TRUE(agreements->FindItem("ABC-1"));
    EXPECT_FALSE(agreements->FindItem("abc-2"));
    IPtr<ISCJYJKJLCXItems> payments = manager_->NewJKJLCXItems();
    IPtr<ISCJYJKJLCXItem> p = New<TSCJYJKJLCXItem>();
    p->SetDZSPHM("dz01");
    payments->Add(p.get());
    EXPECT_EQ(payments->FindItem("DZ01").get(), p.get());
    for (const char* end : {"2023-12-31", "2023-03-31", "2023-06-30"}) {
        IPtr<ISCJYJKJLCXItem> r = New<TSCJYJKJLCXItem>();
        r->SetSKSSQZ(end);
        payments->Add(r.get());
    }
    IPtr<ISortIntf> sorter = Supports<ISortIntf>(payments.get());
    ASSERT_TRUE(sorter);
    sorter->Sort("SKSSQZ", false);
    std::string order;
    for (int i = 0; i < payments->GetCount(); ++i) order += payments->GetItems(i)->GetSKSSQZ() + ";";
    EXPECT_EQ(order, "2023-12-31;2023-06-30;2023-03-31;;");
}

}  // namespace
}  // namespace kv::test
