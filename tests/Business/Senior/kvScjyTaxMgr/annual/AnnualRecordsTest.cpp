// The annual return's records: the enterprise record's sums, clearing,
// comparison and sign check, and the investor record's parts, lock and
// deep copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AnnualEnv.h"
#include "StoredRows.h"
#include "f_ARU_SCJY_Records.h"

namespace kv::test {
namespace {

TEST_F(AnnualTest, TheEnterpriseSumsItsCostsAndBothAdjustmentSubtotals) {
    qy_->SetCBFYZE_YYCB(Yuan("100000.01"));
    qy_->SetCBFYZE_QTZC(Yuan("0.0099"));
    qy_->SetCBFYZE_SS(Yuan("50000"));
    qy_->CalcCBFYZE();
    EXPECT_EQ(qy_->GetCBFYZE(), Yuan("150000.0199"));  // exact, nothing rounded

    qy_->SetNSTZZJE_ZGFLF(Yuan("1"));
    qy_->SetNSTZZJE_QT(Yuan("2"));                     // last over the standards
    qy_->SetNSTZZJE_GRSDSSK(Yuan("10"));               // first not deductible
    qy_->SetNSTZZJE_GJSWZJGDBZKCDZC(Yuan("20.5"));
    qy_->CalcNSTZZJE();
    EXPECT_EQ(qy_->GetNSTZZJE_CGGDBZDXMJEHJ(), Yuan("3"));
    EXPECT_EQ(qy_->GetNSTZZJE_BYXKCDXMJEHJ(), Yuan("30.5"));
    EXPECT_EQ(qy_->GetNSTZZJE(), Yuan("33.5"));

    qy_->Clear();
    EXPECT_EQ(qy_->GetSKSSQQ(), "");
    EXPECT_EQ(qy_->GetCBFYZE(), Currency());
    EXPECT_EQ(qy_->GetNSTZZJE(), Currency());
    // The subtotals are not stored figures and keep their values.
    EXPECT_EQ(qy_->GetNSTZZJE_CGGDBZDXMJEHJ(), Yuan("3"));
    qy_->CalcNSTZZJE();
    EXPECT_EQ(qy_->GetNSTZZJE_CGGDBZDXMJEHJ(), Currency());
}

TEST_F(AnnualTest, VerifyNamesTheFirstNegativeAdjustmentItemOnly) {
    struct TCase {
        void (INDSBQYItem::*set)(const Currency&);
        const char* text;
    };
    const TCase cases[] = {
        {&INDSBQYItem::SetNSTZZJE_GJSWZJGDBZKCDZC, "[国家税务总局规定不准扣除的支出]不能小于0。"},
        {&INDSBQYItem::SetNSTZZJE_ZGFLF, "[职工福利费]不能小于0。"},
        {&INDSBQYItem::SetNSTZZJE_FJFKHBMSCWDSS, "[罚金、罚款和被没收财物的损失]不能小于0。"},
        {&INDSBQYItem::SetSRZE, ""},  // outside the adjustment items
        {&INDSBQYItem::SetNSTZJSE, ""},
    };
    std::string msg;
    for (const TCase& c : cases) {
        IPtr<INDSBQYItem> qy = manager_->NewNDSBQYItem();
        (qy.get()->*c.set)(Yuan("-0.01"));
        EXPECT_EQ(qy->Verify(msg), *c.text ? -1 : 0) << c.text;
        EXPECT_EQ(msg, c.text);
    }
    qy_->SetNSTZZJE_ZZZC(Yuan("-1"));
    qy_->SetNSTZZJE_GHJF(Yuan("-1"));
    EXPECT_EQ(qy_->Verify(msg), -1);
    EXPECT_EQ(msg, "[工会经费]不能小于0。");
}

TEST_F(AnnualTest, EnterpriseRecordsCompareTextsWithoutCaseAndAmountsToTheLastDecimal) {
    IPtr<INDSBQYItem> a = manager_->NewNDSBQYItem(), b = manager_->NewNDSBQYItem();
    a->SetSKSSQQ("2022-01-01a");
    b->SetSKSSQQ("2022-01-01A");
    EXPECT_TRUE(a->Equals(b.get()));
    EXPECT_TRUE(a->Equals(a.get()));
    b->SetYQNDKS(Yuan("0.0001"));
    EXPECT_FALSE(a->Equals(b.get()));
    EXPECT_FALSE(a->Equals(nullptr));
}

// The investor's properties keep their published order (the stored
// columns' and the texts', whatever order the record holds them in), each
// written and read by its name as itself.
TEST_F(AnnualTest, TheInvestorPublishesItsPropertiesInColumnOrderEachReadAsWritten) {
    const std::vector<std::string> published = {
        "NSRID", "SKSSQQ", "SKSSQZ", "FPBL", "YXKCDGRFYJQTKC", "TZZJCFY", "ZXKCHJ", "ZXKC_JBYLAOBXF", "ZXKC_JBYLBXF",
        "ZXKC_SYBXF", "ZXKC_ZFGJJ", "ZXFJKCHJ", "ZXFJKC_ZNJY", "ZXFJKC_JXJY", "ZXFJKC_DBYL", "ZXFJKC_ZFDKLX",
        "ZXFJKC_ZFZJ", "ZXFJKC_SYLR", "YFQDDQTKCHJ", "YFQDDQTKC_SYJKBX", "YFQDDQTKC_SYYLBX", "YFQDDQTKC_QT", "TZDK",
        "ZYKCDGRJZZC", "YNSSDE", "SL", "SSKCS", "YNSE", "JMSE", "YYJSE", "SJYJ", "SJYuJ", "YBTSE", "SBZT", "SBLX",
        "UPDATESTATUS", "SFSYHNBMD"};
    IPtr<INDSBTZZItem> item = manager_->NewNDSBTZZItem();
    ASSERT_EQ(item->GetPropCount(), int(published.size()));
    for (int i = 0; i < item->GetPropCount(); ++i) {
        EXPECT_EQ(item->GetPropName(i), published[size_t(i)]) << i;
        const TBusinessPropKind kind = item->GetPropKind(i);
        const std::string text = kind == TBusinessPropKind::Text       ? "值" + published[size_t(i)]
                                 : kind == TBusinessPropKind::Currency ? IntToStr(i) + ".25"
                                 : kind == TBusinessPropKind::Integer  ? IntToStr(i)
                                                                       : "True";
        item->SetPropAsTextByName(published[size_t(i)], text);
    }
    for (int i = 0; i < item->GetPropCount(); ++i) {
        const TBusinessPropKind kind = item->GetPropKind(i);
        SCOPED_TRACE(published[size_t(i)]);
        if (kind == TBusinessPropKind::Text) { EXPECT_EQ(item->GetPropAsText(i), "值" + published[size_t(i)]); }
        if (kind == TBusinessPropKind::Currency) { EXPECT_EQ(item->GetPropAsText(i), IntToStr(i) + ".25"); }
        if (kind == TBusinessPropKind::Integer) { EXPECT_EQ(item->GetPropAsText(i), IntToStr(i)); }
    }
    EXPECT_EQ(item->GetNSRID(), "值NSRID");
    EXPECT_EQ(item->GetSKSSQZ(), "值SKSSQZ");
    EXPECT_EQ(item->GetFPBL(), Yuan("3.25"));
    EXPECT_EQ(item->GetYBTSE(), Yuan("32.25"));
    EXPECT_EQ(item->GetUPDATESTATUS(), 35);
}

TEST_F(AnnualTest, ANewInvestorOwnsEmptyPartsAndOnlyDeclaredOnesAreLocked) {
    IPtr<INDSBTZZItem> item = manager_->NewNDSBTZZItem();
    EXPECT_EQ(item->GetUPDATESTATUS(), 3);
    EXPECT_EQ(item->GetSBZT(), 0);
    EXPECT_FALSE(item->GetSFSYHNBMD());
    ASSERT_TRUE(item->GetJMSXItems() && item->GetSYJKBXItems() && item->GetSYYLBXItems());
    EXPECT_TRUE(item->GetSSXDItem() && item->GetYJXXItem() && item->GetHDXXTZZItem() && item->GetZYKCDJZZCSummaryItem());
    EXPECT_FALSE(item->GetSCJYDeclareInfo());
    for (auto [state, locked] : {std::pair{0, false}, {1, false}, {2, true}, {3, false}, {4, true}}) {
        item->SetSBZT(state);
        EXPECT_EQ(item->SBLock(), locked) << state;
    }
}

TEST_F(AnnualTest, AnInvestorCopyOwnsItsPartsAndFollowsTheSourcesDeclarationRecord) {
    IPtr<INDSBTZZItem> source = Investor(1, "40");
    source->SetSBZT(4);
    source->SetSFSYHNBMD(true);
    source->SetYNSE(Yuan("12.3456"));
    source->GetJMSXItems()->Add(Relief("SXA031901196", "0005039901", "5").get());
    source->GetSYJKBXItems()->Add(SYJKBXManager()->NewSYJKBXItem().get());
    source->GetYJXXItem()->SetYJSE(Yuan("7"));
    IPtr<ISCJYDeclareInfo> declared = SCJYDecFeedManager()->NewDeclareInfo();
    declared->SetSBCS(3);
    source->SetSCJYDeclareInfo(declared.get());

    IPtr<INDSBTZZItem> copy = manager_->NewNDSBTZZItem();
    for (int i = 0; i < 4; ++i) copy->GetJMSXItems()->Add(JMSXManager()->NewJMSXItem().get());
    copy->Assign(source.get());
    EXPECT_EQ(copy->GetFPBL(), Yuan("40"));
    EXPECT_EQ(copy->GetYNSE(), Yuan("12.3456"));
    EXPECT_TRUE(copy->SBLock());
    EXPECT_TRUE(copy->GetSFSYHNBMD());
    ASSERT_EQ(copy->GetJMSXItems()->GetCount(), 1);
    EXPECT_NE(copy->GetJMSXItems()->GetJMSXItem(0).get(), source->GetJMSXItems()->GetJMSXItem(0).get());
    EXPECT_EQ(copy->GetJMSXItems()->GetJMSXItem(0)->GetJMSE(), Yuan("5"));
    EXPECT_EQ(copy->GetSYJKBXItems()->GetCount(), 1);
    EXPECT_EQ(copy->GetYJXXItem()->GetYJSE(), Yuan("7"));
    EXPECT_EQ(copy->GetHDXXTZZItem()->GetXM(), "投资者1");
    ASSERT_TRUE(copy->GetSCJYDeclareInfo());
    EXPECT_NE(copy->GetSCJYDeclareInfo().get(), declared.get());
    EXPECT_EQ(copy->GetSCJYDeclareInfo()->GetSBCS(), 3);

    source->SetSCJYDeclareInfo(nullptr);
    copy->Assign(source.get());
    EXPECT_FALSE(copy->GetSCJYDeclareInfo());
}

// The relief, health and pension lists, the assessment, prepaid-tax and treaty
// records and the donation summary are made when first asked for: a new
// record's read as new ones; a copy takes
// the source's, whether either side's were asked for, left empty or given rows.
TEST_F(AnnualTest, AnInvestorsColdPartsReadAsNewOnesAndCopyAsTheSourcesWhetherMadeOrNot) {
    IPtr<INDSBTZZItem> fresh = manager_->NewNDSBTZZItem();
    std::string expected = "[][][]";
    IPtr<IHDXXTZZItem> assessed = HDXXManager()->NewHDXXTZZItem();
    IPtr<IYJXXItem> prepaid = New<scjy::TYJXXManager>()->NewYJXXItem();
    prepaid->SetUPDATESTATUS(2);  // made with an investor
    IPtr<ISSXDItem> treaty = JMSXManager()->NewSSXDItem();
    for (IBusinessObject* part : {static_cast<IBusinessObject*>(assessed.get()), static_cast<IBusinessObject*>(prepaid.get()),
                                  static_cast<IBusinessObject*>(treaty.get())})
        for (int p = 0; p < part->GetPropCount(); ++p) expected += part->GetPropName(p) + "=" + part->GetPropAsText(p) + ";";
    expected += DonationsText(*ARU_ScheduleManager()->NewZYKCDJZZCSummaryItem(), "");
    EXPECT_EQ(ColdPartsText(*fresh), expected);

    enum TParts { kNeverAsked, kAskedEmpty, kWithRows };
    const auto made = [&](TParts parts) {
        IPtr<INDSBTZZItem> item = manager_->NewNDSBTZZItem();
        item->SetNSRID(InvestorId(parts + 1));
        item->SetSKSSQQ(kYearFrom);
        item->SetSKSSQZ(kYearTo);
        if (parts == kAskedEmpty) AskColdParts(*item);
        if (parts == kWithRows) GiveColdParts(*item, 2);
        return item;
    };
    for (TParts from : {kNeverAsked, kAskedEmpty, kWithRows})
        for (TParts to : {kNeverAsked, kAskedEmpty, kWithRows}) {
            SCOPED_TRACE(Format("from %d to %d", {int(from), int(to)}));
            IPtr<INDSBTZZItem> source = made(from), copy = made(to);
            copy->Assign(source.get());
            EXPECT_EQ(ColdPartsText(*copy), ColdPartsText(*source));
            if (from == kWithRows) {
                EXPECT_NE(copy->GetJMSXItems()->GetJMSXItem(0).get(), source->GetJMSXItems()->GetJMSXItem(0).get());
            }
        }
}

TEST_F(AnnualTest, TheListFindsAnInvestorByItsExactNSRIDAndCopiesDeeply) {
    Investor(1);
    Investor(2);
    IPtr<INDSBTZZItems> list = manager_->GetNDSBTZZItems();
    EXPECT_EQ(list->GetNDSBTZZItemByNSRID("T2").get(), list->GetNDSBTZZItem(1).get());
    EXPECT_FALSE(list->GetNDSBTZZItemByNSRID("t2"));
    EXPECT_FALSE(list->GetNDSBTZZItem(2));

    IPtr<INDSBTZZItems> copy = manager_->NewNDSBTZZItems();
    copy->Add(manager_->NewNDSBTZZItem().get());
    copy->Assign(list.get());
    ASSERT_EQ(copy->GetCount(), 2);
    EXPECT_NE(copy->GetNDSBTZZItem(0).get(), list->GetNDSBTZZItem(0).get());
    EXPECT_EQ(copy->GetNDSBTZZItem(1)->GetNSRID(), "T2");
    copy->Assign(nullptr);
    EXPECT_EQ(copy->GetCount(), 0);
}

// An investor row's amount is written as "%16.2f" (FPBL and YSSDL "%16.4f")
// and bound as the number of that text: both must stay what the text says,
// rounding half away from zero, large amounts and negative ones included.
TEST(ScjyColumns, AnAmountIsBoundAsTheNumberOfItsWrittenText) {
    struct TCase {
        const char* Name;
        int64_t Raw;
    };
    const TCase cases[] = {
        {"SRE", 0},           {"SRE", 50},           {"SRE", -50},          {"SRE", 1234549},
        {"SRE", 1234550},     {"SRE", -1234550},     {"FPBL", 3333},        {"YSSDL", -1},
        {"SRE", 999999999999999999}, {"SRE", -999999999999999999}, {"SRE", (int64_t(1) << 53) + 7},
    };
    for (const TCase& c : cases) {
        const Currency amount = Currency::FromRaw(c.Raw);
        scjy::TColumns columns;
        scjy::AddColumn(columns, c.Name, amount);
        const bool four = std::string(c.Name) != "SRE";
        const std::string written = Format(four ? "%16.4f" : "%16.2f", {amount});
        EXPECT_EQ(columns.values, written) << c.Raw;
        ASSERT_EQ(columns.bound.size(), 1u);
        EXPECT_EQ(columns.bound[0].R, std::strtod(written.c_str(), nullptr)) << c.Raw;
        // Bound only, for a prepared statement: the same name and number, no text.
        scjy::TColumns bare(false);
        scjy::AddColumn(bare, c.Name, amount);
        EXPECT_EQ(bare.names, columns.names);
        EXPECT_TRUE(bare.values.empty());
        ASSERT_EQ(bare.bound.size(), 1u);
        EXPECT_EQ(bare.bound[0].R, columns.bound[0].R) << c.Raw;
    }
}

// A save fills one set of columns for row after row: filled again after
// Clear it is the row made afresh, its statement written from the names as
// given, and a change of the columns is seen however their texts are held.
TEST(ScjyColumns, ColumnsFilledAgainAfterClearAreTheRowMadeAfresh) {
    const auto fill = [](scjy::TColumns& c, const char* nsrid, int64_t raw, const char* last = "SRE") {
        c.Int("KJYWRID", 7);
        scjy::AddColumn(c, "NSRID", std::string(nsrid));
        scjy::AddColumn(c, "FPBL", Currency::FromRaw(raw));
        scjy::AddColumn(c, last, Currency::FromRaw(raw));
    };
    scjy::TColumns reused(false, false);
    fill(reused, "N0000000000000000000000000000001", 123456789);
    reused.Clear();
    fill(reused, "N2", 55);
    scjy::TColumns fresh(false);
    fill(fresh, "N2", 55);
    EXPECT_TRUE(reused.names.empty());
    EXPECT_EQ(fresh.names, "KJYWRID, NSRID, FPBL, SRE");
    EXPECT_EQ(fresh.InsertWithParameters("T"), "INSERT INTO T (KJYWRID, NSRID, FPBL, SRE) VALUES (?, ?, ?, ?)");
    EXPECT_EQ(reused.InsertWithParameters("T"), fresh.InsertWithParameters("T"));
    ASSERT_EQ(reused.bound.size(), fresh.bound.size());
    for (size_t i = 0; i < fresh.bound.size(); ++i) {
        EXPECT_EQ(reused.bound[i].Kind, fresh.bound[i].Kind) << i;
        EXPECT_EQ(reused.bound[i].T, fresh.bound[i].T) << i;
        EXPECT_EQ(reused.bound[i].I, fresh.bound[i].I) << i;
        EXPECT_EQ(reused.bound[i].R, fresh.bound[i].R) << i;
    }
    EXPECT_EQ(reused.bound[1].T, "N2");
    EXPECT_EQ(reused.bound[2].R, 0.0055);  // FPBL keeps four decimals
    EXPECT_EQ(reused.bound[3].R, 0.01);
    EXPECT_TRUE(reused.SameColumns(fresh.columns));
    // The same names in texts of their own are the same columns.
    const std::vector<std::string> texts = {"KJYWRID", "NSRID", "FPBL", "SRE"};
    std::vector<const char*> copies;
    for (const std::string& t : texts) copies.push_back(t.c_str());
    EXPECT_TRUE(reused.SameColumns(copies));
    scjy::TColumns other(false, false);
    fill(other, "N2", 55, "YNSE");
    EXPECT_FALSE(reused.SameColumns(other.columns));
    copies.pop_back();
    EXPECT_FALSE(reused.SameColumns(copies));
}

}  // namespace
}  // namespace kv::test
