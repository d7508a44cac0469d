// The list of deferred-tax rows: the sort by one or two properties and the
// row number, and the rows of one person of a filing.
#include "YHBATestEnv.h"
#include "f_ARU_YHBA_DYBAItem.h"

namespace kv::test {
namespace {

class DYBAItems : public YHBATest {
protected:
    // A technology row of a person with the employee number and name.
    IPtr<IARU_YHBA_DYBAJSRGItem> Row(const std::string& gh, const std::string& xm, int xh, int gs = 0,
                                     const char* cgbl = "0", const std::string& wyid = "W1") {
        IPtr<IARU_YHBA_DYBAJSRGItem> row = Supports<IARU_YHBA_DYBAJSRGItem>(NewDYBAItem("DYBA0301"));
        row->SetNSR(Person("P" + gh + xm, xm, "201", gh).get());
        row->SetXH(xh);
        row->SetGS(gs);
        row->SetCGBL(Amount(cgbl));
        row->SetWYID(wyid);
        rows_->AddDYBAItem(row.get());
        return row;
    }
    // Each row as "GH/XM/XH" in list order.
    std::vector<std::string> Order() {
        std::vector<std::string> out;
        for (int i = 0; i < rows_->GetCount(); ++i) {
            IPtr<IARU_YHBA_DYBAItem> r = rows_->GetDYBAItem(i);
            out.push_back(r->GetGH() + "/" + r->GetXM() + "/" + IntToStr(r->GetXH()));
        }
        return out;
    }

    IPtr<TARU_YHBA_DYBAItems> rows_ = New<TARU_YHBA_DYBAItems>();
};

TEST_F(DYBAItems, FirstDescendingTurnsTheSecondKeyButNotTheRowNumber) {
    Row("2", "B", 3);
    Row("1", "A", 1);
    Row("2", "B", 1);
    Row("2", "A", 2);
    Row("1", "C", 1);
    Row("2", "B", 2);
    EXPECT_EQ(rows_->SortBy("GH", "XM", false, true), 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"2/B/1", "2/B/2", "2/B/3", "2/A/2", "1/C/1", "1/A/1"}));
    EXPECT_EQ(rows_->SortBy(" GH ", "XM", true, true), 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"1/A/1", "1/C/1", "2/A/2", "2/B/1", "2/B/2", "2/B/3"}));
    EXPECT_EQ(rows_->SortBy("GH", "XM", true, false), 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"1/C/1", "1/A/1", "2/B/3", "2/B/2", "2/B/1", "2/A/2"}));
    EXPECT_TRUE(rows_->Changed());
}

TEST_F(DYBAItems, EachKindOfPropertyComparesAsItsKind) {
    Row("9", "甲", 1, 10, "12.5");
    Row("10", "乙", 1, 9, "7.25");
    Row("11", "丙", 1, 100, "100");
    // Employee numbers are texts: 10 comes before 9.
    EXPECT_EQ(rows_->SortBy("GH", "", true, true), 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"10/乙/1", "11/丙/1", "9/甲/1"}));
    EXPECT_EQ(rows_->SortBy("GS", "", true, true), 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"10/乙/1", "9/甲/1", "11/丙/1"}));
    EXPECT_EQ(rows_->SortBy("CGBL", "", false, true), 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"11/丙/1", "9/甲/1", "10/乙/1"}));
    // A person holds no order: the rows stay.
    EXPECT_EQ(rows_->SortBy("NSR", "", true, true), 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"11/丙/1", "9/甲/1", "10/乙/1"}));
}

TEST_F(DYBAItems, AMissingOrUnknownNameKeepsTheOrder) {
    EXPECT_EQ(rows_->SortBy("GH", "", true, true), -1) << "an empty list";
    Row("2", "B", 1);
    Row("1", "A", 1);
    const std::vector<std::string> before = Order();
    EXPECT_EQ(rows_->SortBy("", "XM", true, true), -1);
    EXPECT_EQ(rows_->SortBy("GH", "SYR", true, true), -1);
    EXPECT_EQ(rows_->SortBy("QDCB", "", true, true), -1);
    EXPECT_EQ(Order(), before);
}

TEST_F(DYBAItems, TheFilingOrderOfDocumentTypeAndNumberSortsAMixedList) {
    IPtr<IARU_YHBA_DYBAItem> award = NewDYBAItem("DYBA0102");
    award->SetNSR(Person("P2", "乙", "201").get());
    IPtr<IARU_YHBA_DYBAItem> options = NewDYBAItem("DYBA0101");
    options->SetNSR(Person("P1", "甲", "201").get());
    rows_->AddDYBAItem(award.get());
    rows_->AddDYBAItem(options.get());
    EXPECT_EQ(rows_->SortBy("ZZLX", "ZZHM", true, true), 0);
    EXPECT_EQ(rows_->GetDYBAItem(0)->GetXM(), "甲");
}

TEST_F(DYBAItems, FilterByNsrTakesThePersonsRowsOfTheFiling) {
    IPtr<IARU_YHBA_DYBAJSRGItem> first = Row("1", "A", 1);
    Row("2", "B", 1);
    Row("1", "A", 2, 0, "0", "W2");
    IPtr<IARU_YHBA_DYBAJSRGItem> second = Row("1", "A", 3);
    IPtr<IARU_YHBA_DYBAItem> nobody = NewDYBAItem("DYBA0301");
    nobody->SetWYID("W1");
    rows_->AddDYBAItem(nobody.get());

    IPtr<IARU_YHBA_DYBAItems> found;
    rows_->FilterByNsr("W1", Person("P1A").get(), found);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->GetCount(), 2);
    EXPECT_EQ(found->GetDYBAItem(0)->GetXH(), 1);
    EXPECT_EQ(found->GetDYBAItem(1)->GetXH(), 3);
    EXPECT_EQ(rows_->GetCount(), 5);

    IPtr<IARU_YHBA_DYBAItems> none;
    rows_->FilterByNsr("W1", nullptr, none);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->GetCount(), 0);
    EXPECT_NE(none.get(), found.get());
    rows_->FilterByNsr("w1", Person("P1A").get(), none);
    EXPECT_EQ(none->GetCount(), 0);
}

TEST_F(DYBAItems, ImportRowsHoldOneListPerExcelRow) {
    IPtr<TARU_YHBA_DYBAImportRows> imported = New<TARU_YHBA_DYBAImportRows>();
    Row("1", "A", 1);
    EXPECT_EQ(imported->AddRows(rows_.get()), 0);
    EXPECT_EQ(imported->GetRows(0)->GetCount(), 1);
    EXPECT_FALSE(imported->GetRows(1));
}

}  // namespace
}  // namespace kv::test
