// The row lists: keys, indexes and totals of the keyed list, its sort, and
// the list over an open query that makes its rows a step at a time.
#include "FLSDTestEnv.h"
#include "f_ARU_FLSD_TaxItems.h"

namespace kv::test {
namespace {

using FLSDLists = FLSDTest;

IPtr<IARU_FLSD_TaxItem> Dividend(const char* wyid, const char* nsrid, const char* sre, const char* ybtse = "0") {
    IPtr<TARU_FLSD_TaxItemLGH> row = New<TARU_FLSD_TaxItemLGH>();
    row->SetWYID(wyid);
    row->SetNSRID(nsrid);
    row->SetSDXM("0701");
    row->SetSRE(Money(sre));
    row->SetSREHS(Money(sre));
    row->SetYBTSE(Money(ybtse));
    return row;
}

TEST_F(FLSDLists, TheRowFiledLastUnderAnIdIsFoundAndAnInsertOfItIsRefused) {
    IPtr<TARU_FLSD_TaxItems> list = New<TARU_FLSD_TaxItems>();
    list->AddTaxItem(Dividend("W1", "P1", "100").get());
    list->AddTaxItem(Dividend("W1", "P2", "200").get());
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->IndexOfWYID("w1"), 1);
    list->InsertTaxItem(0, Dividend("W1", "P3", "300").get());
    EXPECT_EQ(list->GetCount(), 2);
    list->InsertTaxItem(0, Dividend("W0", "P0", "50").get());
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->IndexOfWYID("W1"), 2);
    EXPECT_EQ(list->IndexOfNSRID("p0"), 0);
    EXPECT_EQ(list->IndexOfWYID("W9"), -1);
}

TEST_F(FLSDLists, TotalsFollowAppendsAndDeletesAndAReplacedRowKeepsItsEntry) {
    IPtr<TARU_FLSD_TaxItems> list = New<TARU_FLSD_TaxItems>();
    list->AddTaxItem(Dividend("W1", "P1", "100", "20").get());
    list->Add(Dividend("W2", "P2", "200", "40").get());
    EXPECT_EQ(list->GetTotalSRE(), Money("300"));
    EXPECT_EQ(list->GetTotalYBTSE(), Money("60"));
    list->Delete(0);
    EXPECT_EQ(list->GetTotalSRE(), Money("200"));
    list->SetTaxItem(0, Dividend("W3", "P3", "900", "0").get());
    EXPECT_EQ(list->GetTotalSRE(), Money("200"));
    EXPECT_EQ(list->IndexOfWYID("W2"), 0);
    EXPECT_EQ(list->IndexOfWYID("W3"), -1);
    EXPECT_EQ(list->RemoveTaxItem(list->GetTaxItem(0).get()), 0);
    EXPECT_EQ(list->GetTotalSRE(), Money("0"));
    EXPECT_EQ(list->RemoveTaxItem(nullptr), -1);
    EXPECT_EQ(list->GetTaxItem(0), nullptr);
}

TEST_F(FLSDLists, ItemsOfAPersonAreFoundInOrder) {
    IPtr<TARU_FLSD_TaxItems> list = New<TARU_FLSD_TaxItems>();
    list->AddTaxItem(Dividend("W1", "P1", "1").get());
    IPtr<IARU_FLSD_TaxItem> interest = Dividend("W2", "P1", "2");
    interest->SetSDXM("0703");
    list->AddTaxItem(interest.get());
    list->AddTaxItem(Dividend("W3", "P2", "3").get());
    EXPECT_EQ(list->IndexOfSDXM("0701", 1), 2);
    EXPECT_EQ(list->IndexOfSDXM("0701", 2), -1);
    EXPECT_EQ(list->IndexOfNSRIDAndSDXM("p1", "0703", 0), 1);
    EXPECT_EQ(list->IndexOfNSRIDAndSDXM("P2", "0703", 0), -1);
    EXPECT_EQ(list->IndexOfItem(interest.get()), 1);
}

TEST_F(FLSDLists, SortByTheFirstPropertyOrElseNothing) {
    IPtr<TARU_FLSD_TaxItems> list = New<TARU_FLSD_TaxItems>();
    for (const char* sre : {"300", "100", "200"}) list->AddTaxItem(Dividend(sre, "P1", sre).get());
    auto order = [&] {
        std::string out;
        for (int i = 0; i < list->GetCount(); ++i) out += list->GetTaxItem(i)->GetWYID() + " ";
        return out;
    };
    EXPECT_EQ(list->SortBy("SRE", "", true, false), 0);
    EXPECT_EQ(order(), "100 200 300 ");
    EXPECT_EQ(list->IndexOfWYID("300"), 2);
    EXPECT_EQ(list->SortBy(" SRE ", "SDXM", false, true), 0);
    EXPECT_EQ(order(), "300 200 100 ");
    EXPECT_EQ(list->SortBy("NOSUCH", "", true, true), -1);
    EXPECT_EQ(list->SortBy("SRE", "NOSUCH", true, true), -1);
    EXPECT_EQ(list->SortBy("", "", true, true), -1);
    EXPECT_EQ(order(), "300 200 100 ");
}

TEST_F(FLSDLists, KeysAreKeptOnlyWhileTheListIsUniqueAndThatIsSetOnAnEmptyList) {
    IPtr<TARU_FLSD_TaxItems> list = New<TARU_FLSD_TaxItems>();
    list->AddTaxItem(Dividend("W1", "P1", "100").get());
    std::string failure;
    EXPECT_FALSE(list->TrySetIsUnique(false, failure));
    EXPECT_EQ(failure, "在列表中有数据时不能设置IsUnique！");
    EXPECT_TRUE(list->TrySetIsUnique(true, failure));
    list->Clear();
    list->SetIsUnique(false);
    list->AddTaxItem(Dividend("W1", "P1", "100").get());
    EXPECT_EQ(list->IndexOfWYID("W1"), -1);
    EXPECT_EQ(list->IndexOfNSRID("P1"), -1);
    EXPECT_EQ(list->GetTotalSRE(), Money("0"));
    list->InsertTaxItem(0, Dividend("W1", "P1", "100").get());
    EXPECT_EQ(list->GetCount(), 2);
}

// ---- the list over a query ---------------------------------------------------------------

struct TRowMaker {
    int Made = 0;
    std::string RefusedItem;

    static int Make(void* self, IPtr<IARU_FLSD_TaxItem>& item, const std::string& sdxm, std::string& errorText,
                    bool updateNsr, const std::string& nsrid) {
        TRowMaker& maker = *static_cast<TRowMaker*>(self);
        EXPECT_TRUE(updateNsr);
        if (sdxm == maker.RefusedItem) {
            errorText = "所得项目不属于本类";
            return -1;
        }
        ++maker.Made;
        IPtr<TARU_FLSD_TaxItemLGH> row = New<TARU_FLSD_TaxItemLGH>();
        row->SetSDXM(sdxm);
        row->SetNSRID(nsrid);
        item = row;
        return 0;
    }
    TFLSDNewTaxItemEvent Event() { return {&TRowMaker::Make, this}; }
};

class FLSDQueryLists : public FLSDLists {
protected:
    void SetUp() override {
        FLSDLists::SetUp();
        install_->Exec("CREATE TABLE T_ROWS (WYID TEXT, NSRID TEXT, SDXM TEXT, SRE TEXT, JJBL TEXT, BZ TEXT)");
        install_->Exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2300) "
            "INSERT INTO T_ROWS SELECT 'W' || i, 'P' || (i % 2 + 1), '0701', i || '.5', '50', 'r' || i FROM n");
        columns_ = CreateColumnInfos();
        for (auto [field, prop] : TValues{{"WYID", "WYID"}, {"NSRID", "NSRID"}, {"SRE", "SRE"}, {"JJBL", "JJBL"}}) {
            IPtr<IColumnInfo> column = CreateColumnInfo();
            column->SetFieldName(field);
            column->SetPropName(prop);
            columns_->Add(column.get());
        }
    }
    IPtr<IDBQuery> Query(const std::string& sql) {
        IPtr<IDBQuery> query = install_->DB()->NewQuery();
        EXPECT_TRUE(query->OpenSQL(sql)) << query->GetLastError();
        return query;
    }
    IPtr<TARU_FLSD_QueryTaxItems> List(const TPropTable* props, int step = 500) {
        IPtr<TARU_FLSD_QueryTaxItems> list = New<TARU_FLSD_QueryTaxItems>(columns_.get(), step);
        list->SetOnNewTaxItem(maker_.Event());
        list->AttachDataSet(Query("SELECT * FROM T_ROWS ORDER BY ROWID").get(), props);
        return list;
    }

    IPtr<IColumnInfos> columns_;
    TRowMaker maker_;
};

TEST_F(FLSDQueryLists, CountsTheRowsAtOnceAndMakesThemAStepAtATime) {
    for (const TPropTable* props : {&TARU_FLSD_TaxItemLGH::ClassProps(), static_cast<const TPropTable*>(nullptr)}) {
        maker_.Made = 0;
        IPtr<TARU_FLSD_QueryTaxItems> list = List(props);
        EXPECT_EQ(list->GetCount(), 2300);
        EXPECT_EQ(maker_.Made, 0);
        IPtr<IARU_FLSD_TaxItem> row = list->GetTaxItem(1200);
        ASSERT_TRUE(row);
        EXPECT_EQ(maker_.Made, 1500);
        EXPECT_EQ(row->GetWYID(), "W1201");
        EXPECT_EQ(row->GetNSRID(), "P2");
        EXPECT_EQ(row->GetSRE(), Money("1201.5"));
        EXPECT_EQ(Supports<IARU_FLSD_TaxItemLGH>(row.get())->GetJJBL(), Money("50"));
        // Columns the list does not describe stay unread.
        EXPECT_EQ(row->GetBZ(), "");
        EXPECT_EQ(list->IndexOfWYID("W1500"), 1499);
        EXPECT_EQ(list->GetTaxItem(2300), nullptr);
        EXPECT_EQ(list->GetItem(-1), nullptr);
        ASSERT_TRUE(list->GetTaxItem(2299));
        EXPECT_EQ(maker_.Made, 2300);
        // The query closes at its end; the rows made are the list's.
        EXPECT_EQ(list->GetCount(), 2300);
        EXPECT_EQ(list->GetTaxItem(2299)->GetWYID(), "W2300");
    }
}

TEST_F(FLSDQueryLists, TheTotalsAreTheManagersWhateverRowsAreMade) {
    IPtr<TARU_FLSD_QueryTaxItems> list = List(nullptr);
    list->SetTotals(Money("12345.67"), Money("89"));
    ASSERT_TRUE(list->GetTaxItem(600));
    list->Delete(0);
    EXPECT_EQ(list->GetTotalSRE(), Money("12345.67"));
    EXPECT_EQ(list->GetTotalYBTSE(), Money("89"));
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetDataSet(), nullptr);
    EXPECT_EQ(list->GetTaxItem(0), nullptr);
    list->AddTaxItem(Dividend("W1", "P1", "7").get());
    EXPECT_EQ(list->GetTotalSRE(), Money("7"));
}

TEST_F(FLSDQueryLists, ARowThatCannotBeMadeIsReportedWithItsItem) {
    install_->Exec("UPDATE T_ROWS SET SDXM = '0899' WHERE WYID = 'W3'");
    maker_.RefusedItem = "0899";
    IPtr<TARU_FLSD_QueryTaxItems> list = List(nullptr, 10);
    EXPECT_EQ(list->GetTaxItem(5), nullptr);
    EXPECT_EQ(list->GetFetchError(), "TQueryTaxItems从数据集获取[0899]数据出错：所得项目不属于本类");
    EXPECT_TRUE(list->GetTaxItem(1));
    EXPECT_EQ(list->GetFetchError(), "");

    IPtr<TARU_FLSD_QueryTaxItems> bare = New<TARU_FLSD_QueryTaxItems>(columns_.get(), 10);
    bare->AttachDataSet(Query("SELECT WYID FROM T_ROWS").get(), nullptr);
    EXPECT_EQ(bare->GetTaxItem(0), nullptr);
    EXPECT_EQ(bare->GetFetchError(), "TQueryTaxItems从数据集获取数据出错：数据集中[所得项目]字段不存在！");
    IPtr<TARU_FLSD_QueryTaxItems> unhandled = New<TARU_FLSD_QueryTaxItems>(columns_.get(), 10);
    unhandled->AttachDataSet(Query("SELECT * FROM T_ROWS").get(), nullptr);
    EXPECT_EQ(unhandled->GetTaxItem(0), nullptr);
    EXPECT_EQ(unhandled->GetFetchError(), "TQueryTaxItems的OnNewTaxItem属性未设置，无法查询数据！");
}

// A range is made from the query as far as it reaches, a step at a time,
// and handed out as the list holds its rows, without references; the
// query's end cuts it, and a row that cannot be made ends it there.
TEST_F(FLSDQueryLists, ARangeIsMadeAsFarAsItReachesAndHandedOutAsHeld) {
    IPtr<TARU_FLSD_QueryTaxItems> list = List(nullptr);
    const std::pair<int, int> outside[] = {{2300, 1}, {-1, 5}, {10, 0}};
    for (auto [from, count] : outside) EXPECT_TRUE(list->TaxItemRange(from, count).empty()) << from << "+" << count;
    EXPECT_EQ(maker_.Made, 0);
    const std::span<IARU_FLSD_TaxItem* const> rows = list->TaxItemRange(1400, 300);
    EXPECT_EQ(maker_.Made, 2000);
    ASSERT_EQ(rows.size(), 300u);
    for (size_t i = 0; i < rows.size(); i += 299) {
        EXPECT_EQ(rows[i]->GetRefCount(), 1) << "the list's own";
        EXPECT_EQ(rows[i], list->GetTaxItem(1400 + int(i)).get());
    }
    EXPECT_EQ(rows.front()->GetWYID(), "W1401");
    const std::span<IARU_FLSD_TaxItem* const> last = list->TaxItemRange(2200, 500);
    ASSERT_EQ(last.size(), 100u);
    EXPECT_EQ(maker_.Made, 2300);
    EXPECT_EQ(last.back()->GetWYID(), "W2300");

    install_->Exec("UPDATE T_ROWS SET SDXM = '0899' WHERE WYID = 'W3'");
    maker_.RefusedItem = "0899";
    IPtr<TARU_FLSD_QueryTaxItems> refusing = List(nullptr, 10);
    EXPECT_EQ(refusing->TaxItemRange(0, 5).size(), 2u);
    EXPECT_EQ(refusing->GetFetchError(), "TQueryTaxItems从数据集获取[0899]数据出错：所得项目不属于本类");
    EXPECT_EQ(refusing->TaxItemRange(1, 1).size(), 1u);
    EXPECT_EQ(refusing->GetFetchError(), "");
}

TEST_F(FLSDQueryLists, AnEmptyResultHasNoRows) {
    IPtr<TARU_FLSD_QueryTaxItems> list = New<TARU_FLSD_QueryTaxItems>(columns_.get(), 10);
    list->SetOnNewTaxItem(maker_.Event());
    list->AttachDataSet(Query("SELECT * FROM T_ROWS WHERE 0").get(), nullptr);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetTaxItem(0), nullptr);
    EXPECT_EQ(maker_.Made, 0);
}

}  // namespace
}  // namespace kv::test
