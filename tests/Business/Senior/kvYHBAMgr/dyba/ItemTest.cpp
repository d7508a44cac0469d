// The deferred-tax rows: what a new row holds, the attached person, the
// text of its properties and the annual report's totals.
#include "YHBATestEnv.h"
#include "f_ARU_YHBA_DYBAItem.h"

namespace kv::test {
namespace {

class DYBAItem : public YHBATest {};

template <class I>
IPtr<I> Row(const char* bblb) {
    IPtr<I> row = Supports<I>(NewDYBAItem(bblb));
    EXPECT_TRUE(row) << bblb;
    return row;
}

template <class I>
bool Is(IARU_YHBA_DYBAItem* row) {
    return bool(Supports<I>(row));
}

std::string Text(IARU_YHBA_DYBAItem& row, const char* name) {
    std::string text = "before";
    row.GetPropValue(name, text);
    return text;
}

TEST_F(DYBAItem, EveryKindTakesItsCodeAndTheCurrentAgentAndMonth) {
    const std::pair<const char*, bool (*)(IARU_YHBA_DYBAItem*)> kinds[] = {
        {"DYBA0101", Is<IARU_YHBA_DYBAFSSGSGPQQItem>}, {"DYBA0102", Is<IARU_YHBA_DYBAFSSGSGQJLItem>},
        {"DYBA0103", Is<IARU_YHBA_DYBAFSSGSXZXGPItem>}, {"DYBA0201", Is<IARU_YHBA_DYBASSGSGPQQItem>},
        {"DYBA0202", Is<IARU_YHBA_DYBASSGSGQJLItem>},   {"DYBA0203", Is<IARU_YHBA_DYBASSGSXZXGPItem>},
        {"DYBA0301", Is<IARU_YHBA_DYBAJSRGItem>},       {"DYBA0401", Is<IARU_YHBA_DYBANDBGBItem>},
    };
    for (const auto& [bblb, isKind] : kinds) {
        IPtr<IARU_YHBA_DYBAItem> row = NewDYBAItem(bblb);
        ASSERT_TRUE(row) << bblb;
        EXPECT_EQ(row->GetBBLB(), bblb);
        EXPECT_EQ(row->GetKJYWRID(), kYHBAAgent);
        EXPECT_EQ(row->GetSDYF(), "202402");
        EXPECT_EQ(row->GetXH(), 0);
        EXPECT_EQ(row->GetGH() + row->GetXM() + row->GetZZLX() + row->GetZZHM(), "");
        EXPECT_TRUE(isKind(row.get())) << bblb;
    }
    EXPECT_FALSE(Supports<IARU_YHBA_DYBASSGSGPQQItem>(NewDYBAItem("DYBA0101")));
    EXPECT_FALSE(NewDYBAItem("DYBA0501"));

    IPtr<IARU_YHBA_DYBAFSSGSGPQQItem> options = Row<IARU_YHBA_DYBAFSSGSGPQQItem>("DYBA0101");
    EXPECT_EQ(options->GetSYR().Value + options->GetXQR().Value + options->GetKCSR().Value, 0);
}

TEST_F(DYBAItem, ThePersonFieldsComeFromTheAttachedStaffRecord) {
    IPtr<IARU_YHBA_DYBAItem> row = NewDYBAItem("DYBA0301");
    row->SetNSR(Person("P7", "李四", "201", "0042").get());
    EXPECT_EQ(row->GetGH(), "0042");
    EXPECT_EQ(row->GetXM(), "李四");
    EXPECT_EQ(row->GetZZLX(), "居民身份证");
    EXPECT_EQ(row->GetZZHM(), "11010519800101P7");
    EXPECT_EQ(Text(*row, "XM"), "李四");
    EXPECT_EQ(Text(*row, "ZZLX"), "居民身份证");
    row->SetNSR(nullptr);
    EXPECT_EQ(row->GetXM(), "");
}

TEST_F(DYBAItem, PercentagesReadWithFourDecimalsAndTheRestAsUsual) {
    IPtr<IARU_YHBA_DYBAFSSGSGPQQItem> row = Row<IARU_YHBA_DYBAFSSGSGPQQItem>("DYBA0101");
    row->SetCGBL(Amount("7.25"));
    row->SetGS(100);
    row->SetQDCB(Amount("3.5"));
    row->SetSYR(Day(2021, 6, 10));
    EXPECT_EQ(Text(*row, "CGBL"), "7.2500");
    EXPECT_EQ(Text(*row, "cgbl"), "7.2500");
    EXPECT_EQ(row->GetPropAsTextByName("CGBL"), "7.2500");
    EXPECT_EQ(Text(*row, "GS"), "100");
    EXPECT_EQ(Text(*row, "QDCB"), "3.50");
    EXPECT_EQ(Text(*row, "SYR"), "2021-06-10");
    row->SetCGBL(Amount("12.5"));
    EXPECT_EQ(Text(*row, "CGBL"), "12.5000");

    IPtr<IARU_YHBA_DYBANDBGBItem> report = Row<IARU_YHBA_DYBANDBGBItem>("DYBA0401");
    EXPECT_EQ(Text(*report, "GPQQ_ZRCGBL"), "0.0000");
    EXPECT_EQ(Text(*report, "SE"), "0.00");
}

TEST_F(DYBAItem, UnknownNamesReadEmptyAndChangeNothing) {
    IPtr<IARU_YHBA_DYBAFSSGSGQJLItem> row = Row<IARU_YHBA_DYBAFSSGSGQJLItem>("DYBA0102");
    EXPECT_EQ(Text(*row, "XQR"), "");
    EXPECT_TRUE(row->SetPropValue("XQR", "2021-01-01"));
    EXPECT_FALSE(row->HasProp("XQR"));

    EXPECT_TRUE(row->SetPropValue("SYR", "2021-06-10"));
    EXPECT_EQ(row->GetSYR(), Day(2021, 6, 10));
    EXPECT_TRUE(row->SetPropValue("SYR", " "));
    EXPECT_EQ(row->GetSYR().Value, 0);
    EXPECT_TRUE(row->SetPropValue("CGBL", "33.3333"));
    EXPECT_EQ(row->GetCGBL(), Amount("33.3333"));
    TPropError error;
    EXPECT_FALSE(row->SetPropValue("GS", "一百", &error));
    EXPECT_EQ(error.Kind, TPropErrorKind::Convert);
    EXPECT_EQ(row->GetGS(), 0);
}

TEST_F(DYBAItem, TheAnnualReportAddsUpTheCountsOnly) {
    IPtr<IARU_YHBA_DYBANDBGBItem> row = Row<IARU_YHBA_DYBANDBGBItem>("DYBA0401");
    row->SetGPQQ_ZRGS(3);
    row->SetXZXGP_ZRGS(4);
    row->SetGQJL_ZRGS(5);
    row->SetJSRG_ZRGS(6);
    row->SetGPQQ_SYGS(10);
    row->SetJSRG_SYGS(-1);
    row->SetZTQK_ZRCGBL(Amount("1.5"));
    row->SetGPQQ_ZRCGBL(Amount("40"));
    EXPECT_EQ(row->CalcZTQK(), 0);
    EXPECT_EQ(row->GetZTQK_ZRGS(), 18);
    EXPECT_EQ(row->GetZTQK_SYGS(), 9);
    EXPECT_EQ(row->GetZTQK_ZRCGBL(), Amount("1.5"));
    EXPECT_EQ(row->GetZTQK_SYCGBL(), Currency());
}

}  // namespace
}  // namespace kv::test
