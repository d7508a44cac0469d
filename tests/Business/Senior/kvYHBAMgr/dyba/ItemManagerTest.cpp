// The kinds' item managers: row numbers of an insert batch, updates by the
// stored person, deletes, the head's person counts, loading, the column
// descriptions and the staff who may appear in a filing.
#include <filesystem>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_DYBADeclareInfo.h"
#include "f_ARU_YHBA_DYBAItem.h"
#include "f_ARU_YHBA_DYBAItemManager.h"
#include "f_ARU_YHBA_DYBAMgrIntf.h"

namespace kv::test {
namespace {

constexpr const char* kInsert = "SAVETYPE=INSERT;";
constexpr const char* kUpdate = "SAVETYPE=UPDATE;";
constexpr const char* kDelete = "SAVETYPE=DELETE;";

class DYBAItemManager : public YHBATest {
protected:
    void SetUp() override {
        YHBATest::SetUp();
        StoredStaff();
        manager_ = ARU_YHBA_DYBAManager();
        ASSERT_TRUE(manager_);
        fssgs_ = manager_->GetItemManager("DYBA01");
        ASSERT_TRUE(fssgs_);
    }
    void TearDown() override {
        fssgs_ = nullptr;
        manager_ = nullptr;
        YHBATest::TearDown();
    }
    // A stored FSSGS head of the filing.
    void StoredHead(const std::string& wyid) {
        IPtr<IARU_YHBA_DYBADeclareItem> head;
        fssgs_->NewDeclareInfo(head);
        ASSERT_TRUE(head);
        head->SetWYID(wyid);
        ASSERT_EQ(manager_->SaveObjects(HeadList(*manager_, {head}).get(), kInsert, nullptr), 0);
    }
    IPtr<IARU_YHBA_DYBAItem> Row(const std::string& bblb, const std::string& nsrid, const std::string& wyid = "W1",
                                 int xh = 0) {
        IPtr<IARU_YHBA_DYBAItem> row = NewDYBAItem(bblb);
        row->SetNSR(Staff(nsrid).get());
        row->SetWYID(wyid);
        row->SetXH(xh);
        return row;
    }
    IPtr<IARU_YHBA_DYBAItems> Batch(std::initializer_list<IPtr<IARU_YHBA_DYBAItem>> rows) {
        IPtr<IARU_YHBA_DYBAItems> items = manager_->NewItems();
        for (const auto& r : rows) items->AddDYBAItem(r.get());
        return items;
    }
    int Save(IARU_YHBA_DYBAItems* items, const char* type) { return fssgs_->SaveObjects(items, type, nullptr); }
    std::string Error() { return fssgs_->GetLastError()->GetErrorMsg(); }
    // The XH of the person's row in the detail table.
    std::string XH(const char* table, const std::string& nsrid, const std::string& wyid = "W1") {
        return install_->Value(Format("SELECT XH FROM %s WHERE WYID = '%s' AND NSRID = '%s'", {table, wyid, nsrid}));
    }
    std::string Counts(const std::string& wyid = "W1") {
        return install_->Value(
            Format("SELECT NSRS || '/' || NSRC FROM ARU_DYBA_FSSGSSBB WHERE WYID = '%s'", {wyid}));
    }
    int Rows() {
        return install_->Count("ARU_DYBA_FSSGS_GPQQMXB") + install_->Count("ARU_DYBA_FSSGS_GQJLMXB") +
               install_->Count("ARU_DYBA_FSSGS_XZXGPMXB");
    }

    IPtr<IARU_YHBA_DYBAManager> manager_;
    IPtr<IARU_YHBA_DYBAItemManager> fssgs_;
};

TEST_F(DYBAItemManager, APersonsRowsAreNumberedAcrossTheKindsTables) {
    StoredHead("W1");
    ASSERT_EQ(Save(Batch({Row("DYBA0101", "P1")}).get(), kInsert), 0) << Error();
    EXPECT_EQ(XH("ARU_DYBA_FSSGS_GPQQMXB", "P1"), "1");
    // A later insert into another detail table of the filing counts on.
    ASSERT_EQ(Save(Batch({Row("DYBA0102", "P1")}).get(), kInsert), 0) << Error();
    EXPECT_EQ(XH("ARU_DYBA_FSSGS_GQJLMXB", "P1"), "2");
    // Three kinds of one person in one batch share one number.
    ASSERT_EQ(Save(Batch({Row("DYBA0101", "P2"), Row("DYBA0102", "P2"), Row("DYBA0103", "P2")}).get(), kInsert), 0);
    for (const char* table : {"ARU_DYBA_FSSGS_GPQQMXB", "ARU_DYBA_FSSGS_GQJLMXB", "ARU_DYBA_FSSGS_XZXGPMXB"})
        EXPECT_EQ(XH(table, "P2"), "1") << table;
    EXPECT_EQ(Counts(), "2/5");
    // A head saved again from an older copy keeps the counts.
    IPtr<IARU_YHBA_DYBADeclareItem> head = NewDYBADeclareItem("DYBA01");
    head->SetWYID("W1");
    ASSERT_EQ(manager_->SaveObjects(HeadList(*manager_, {head}).get(), kUpdate, nullptr), 0);
    EXPECT_EQ(Counts(), "2/5");
    EXPECT_EQ(head->GetNSRS(), 2);
}

TEST_F(DYBAItemManager, EachPersonOfABatchGetsTheirOwnNumber) {
    StoredHead("W1");
    ASSERT_EQ(Save(Batch({Row("DYBA0101", "P1")}).get(), kInsert), 0);
    ASSERT_EQ(Save(Batch({Row("DYBA0102", "P1"), Row("DYBA0102", "P2")}).get(), kInsert), 0) << Error();
    EXPECT_EQ(XH("ARU_DYBA_FSSGS_GQJLMXB", "P1"), "2");
    EXPECT_EQ(XH("ARU_DYBA_FSSGS_GQJLMXB", "P2"), "1");
    // A number the batch carries for a person serves all the person's rows.
    IPtr<IARU_YHBA_DYBAItems> preset = Batch({Row("DYBA0101", "P2", "W2"), Row("DYBA0103", "P2", "W2", 5)});
    ASSERT_EQ(Save(preset.get(), kInsert), 0) << Error();
    EXPECT_EQ(XH("ARU_DYBA_FSSGS_GPQQMXB", "P2", "W2"), "5");
    EXPECT_EQ(XH("ARU_DYBA_FSSGS_XZXGPMXB", "P2", "W2"), "5");
    EXPECT_EQ(preset->GetDYBAItem(0)->GetXH(), 5);
}

TEST_F(DYBAItemManager, TwoRowsOfOneKindForOnePersonRefuseTheBatch) {
    StoredHead("W1");
    EXPECT_EQ(Save(Batch({Row("DYBA0102", "P2"), Row("DYBA0101", "P1"), Row("DYBA0101", "P1")}).get(), kInsert), -1);
    EXPECT_NE(Error().find("张三"), std::string::npos) << Error();
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Counts(), "0/0");
}

TEST_F(DYBAItemManager, DeletesRecountTheHeadAndUpdatesLeaveItAlone) {
    StoredHead("W1");
    IPtr<IARU_YHBA_DYBAItem> a = Row("DYBA0101", "P1"), b = Row("DYBA0102", "P1"), c = Row("DYBA0101", "P2");
    ASSERT_EQ(Save(Batch({a, b, c}).get(), kInsert), 0);
    EXPECT_EQ(Counts(), "2/3");
    Supports<IARU_YHBA_DYBAFSSGSGPQQItem>(a)->SetGS(250);
    ASSERT_EQ(Save(Batch({a}).get(), kUpdate), 0) << Error();
    EXPECT_EQ(install_->Value("SELECT GS FROM ARU_DYBA_FSSGS_GPQQMXB WHERE NSRID = 'P1'"), "250");
    install_->Exec("UPDATE ARU_DYBA_FSSGSSBB SET NSRS = 9, NSRC = 9");
    ASSERT_EQ(Save(Batch({a}).get(), kUpdate), 0);
    EXPECT_EQ(Counts(), "9/9");
    // One of a person's two rows lowers only the rows; the last one the persons.
    ASSERT_EQ(Save(Batch({b}).get(), kDelete), 0) << Error();
    EXPECT_EQ(Counts(), "2/2");
    ASSERT_EQ(Save(Batch({c}).get(), kDelete), 0);
    EXPECT_EQ(Counts(), "1/1");
}

TEST_F(DYBAItemManager, AnUpdateFindsTheRowByItsStoredPerson) {
    StoredHead("W1");
    IPtr<IARU_YHBA_DYBAItem> row = Row("DYBA0101", "P1");
    ASSERT_EQ(Save(Batch({row}).get(), kInsert), 0);
    row->SetNSR(Staff("P2").get());
    ASSERT_EQ(Save(Batch({row}).get(), kUpdate), 0) << Error();
    EXPECT_EQ(install_->Value("SELECT NSRID FROM ARU_DYBA_FSSGS_GPQQMXB"), "P2");
    EXPECT_EQ(row->GetStoredNSRID(), "P2");
    EXPECT_EQ(Counts(), "1/1");
    // A loaded row goes by the person it was loaded with.
    IPtr<IARU_YHBA_DYBAQueryCondition> c = manager_->NewQueryCondition();
    c->SetWYID("W1");
    IPtr<IARU_YHBA_DYBAItems> loaded;
    ASSERT_EQ(fssgs_->LoadObjects(loaded, c.get(), nullptr), 0);
    ASSERT_EQ(loaded->GetCount(), 1);
    loaded->GetDYBAItem(0)->SetNSR(Staff("P1").get());
    ASSERT_EQ(Save(loaded.get(), kUpdate), 0) << Error();
    EXPECT_EQ(install_->Value("SELECT NSRID FROM ARU_DYBA_FSSGS_GPQQMXB"), "P1");
}

TEST_F(DYBAItemManager, AnUpdateOfARowNoLongerStoredFailsTheBatch) {
    StoredHead("W1");
    IPtr<IARU_YHBA_DYBAItem> kept = Row("DYBA0101", "P1"), gone = Row("DYBA0102", "P2");
    ASSERT_EQ(Save(Batch({kept, gone}).get(), kInsert), 0);
    ASSERT_EQ(Save(Batch({gone}).get(), kDelete), 0);
    Supports<IARU_YHBA_DYBAFSSGSGPQQItem>(kept)->SetGS(77);
    EXPECT_EQ(Save(Batch({kept, gone}).get(), kUpdate), -1);
    EXPECT_NE(Error().find("李四"), std::string::npos) << Error();
    EXPECT_EQ(install_->Value("SELECT GS FROM ARU_DYBA_FSSGS_GPQQMXB"), "0");
}

TEST_F(DYBAItemManager, BatchesWithoutRowsOrOfAnotherSaveType) {
    EXPECT_EQ(Save(Batch({}).get(), kInsert), -1);
    EXPECT_EQ(Error(), "无法更新申报对象错误");
    EXPECT_EQ(Save(Batch({}).get(), kUpdate), 0);
    EXPECT_EQ(Save(Batch({}).get(), "SAVETYPE=INSERT"), 0);
    EXPECT_EQ(Save(Batch({Row("DYBA0101", "P1")}).get(), "SAVETYPE=INSERT"), -1);
    EXPECT_EQ(Save(Batch({Row("DYBA0101", "P1", "")}).get(), kInsert), -1);
    EXPECT_EQ(Error(), "申报对象WYID为空，不能更新");
    EXPECT_EQ(Rows(), 0);
}

TEST_F(DYBAItemManager, EachLoadedRowTakesItsOwnColumnsAnEmptyDateAsZero) {
    StoredHead("W1");
    install_->Exec("INSERT INTO ARU_DYBA_FSSGS_GPQQMXB (XH, KJYWRID, WYID, SDYF, NSRID, SYR, GS, CGBL) VALUES "
                   "(1, 7, 'W1', '202402', 'P1', '', 3, 7.25), (2, 7, 'W1', '202402', 'P2', '2021-06-10 00:00:00', "
                   "5, 1.5)");
    IPtr<IARU_YHBA_DYBAQueryCondition> c = manager_->NewQueryCondition();
    c->SetWYID("W1");
    IPtr<IARU_YHBA_DYBAItems> rows;
    ASSERT_EQ(fssgs_->LoadObjects(rows, c.get(), nullptr), 0) << Error();
    ASSERT_EQ(rows->GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        IPtr<IARU_YHBA_DYBAFSSGSGPQQItem> row = Supports<IARU_YHBA_DYBAFSSGSGPQQItem>(rows->GetDYBAItem(i));
        ASSERT_TRUE(row && row->GetNSR());
        const bool first = row->GetStoredNSRID() == "P1";
        EXPECT_EQ(row->GetXH(), first ? 1 : 2);
        EXPECT_EQ(row->GetGS(), first ? 3 : 5);
        EXPECT_EQ(row->GetCGBL().ToShortString(), first ? "7.25" : "1.5");
        if (first) EXPECT_EQ(row->GetSYR().Value, 0) << "an empty date";
        else EXPECT_EQ(FormatDateTime("yyyy-mm-dd", row->GetSYR()), "2021-06-10");
    }
}

TEST_F(DYBAItemManager, LoadingKeepsTheKindsOrderAndUnknownPersons) {
    StoredHead("W1");
    ASSERT_EQ(Save(Batch({Row("DYBA0102", "P1"), Row("DYBA0103", "P1"), Row("DYBA0101", "P1")}).get(), kInsert), 0);
    install_->Exec("INSERT INTO ARU_DYBA_FSSGS_GPQQMXB (XH, KJYWRID, WYID, SDYF, NSRID, SYR, GS, CGBL) VALUES "
                   "(1, 7, 'W1', '202402', 'P9', '2021-06-10 00:00:00', 3, 7.25)");
    IPtr<IARU_YHBA_DYBAQueryCondition> c = manager_->NewQueryCondition();
    c->SetWYID("W1");
    IPtr<IARU_YHBA_DYBAItems> rows;
    ASSERT_EQ(fssgs_->LoadObjects(rows, c.get(), nullptr), 0) << Error();
    ASSERT_EQ(rows->GetCount(), 4);
    std::vector<std::string> kinds;
    for (int i = 0; i < 4; ++i) kinds.push_back(rows->GetDYBAItem(i)->GetBBLB());
    EXPECT_EQ(kinds, (std::vector<std::string>{"DYBA0101", "DYBA0101", "DYBA0103", "DYBA0102"}));
    IPtr<IARU_YHBA_DYBAFSSGSGPQQItem> unknown;
    for (int i = 0; i < 2; ++i)
        if (!rows->GetDYBAItem(i)->GetNSR()) unknown = Supports<IARU_YHBA_DYBAFSSGSGPQQItem>(rows->GetDYBAItem(i));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->GetStoredNSRID(), "P9");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", unknown->GetSYR()), "2021-06-10");
    EXPECT_EQ(unknown->GetCGBL().ToShortString(), "7.25");
    // A row whose person is gone from the register can still be deleted.
    ASSERT_EQ(Save(Batch({Supports<IARU_YHBA_DYBAItem>(unknown)}).get(), kDelete), 0) << Error();
    EXPECT_EQ(install_->Count("ARU_DYBA_FSSGS_GPQQMXB", "NSRID = 'P9'"), 0);
    EXPECT_EQ(Counts(), "1/3");
}

TEST_F(DYBAItemManager, ARowKindOfTheConditionLoadsThatKindsRowsAlone) {
    StoredHead("W1");
    ASSERT_EQ(Save(Batch({Row("DYBA0102", "P1"), Row("DYBA0101", "P1"), Row("DYBA0101", "P2")}).get(), kInsert), 0);
    IPtr<IARU_YHBA_DYBAQueryCondition> c = manager_->NewQueryCondition();
    c->SetWYID("W1");
    struct TCase {
        const char* Kind;
        std::vector<std::string> Persons;
    };
    for (const TCase& t : {TCase{"DYBA0101", {"P1", "P2"}}, TCase{"DYBA0102", {"P1"}}, TCase{"DYBA0103", {}},
                           TCase{"DYBA0201", {}}}) {
        c->SetBBLB(t.Kind);
        IPtr<IARU_YHBA_DYBAItems> rows;
        ASSERT_EQ(fssgs_->LoadObjects(rows, c.get(), nullptr), 0) << Error();
        std::vector<std::string> persons;
        for (int i = 0; i < rows->GetCount(); ++i) {
            EXPECT_EQ(rows->GetDYBAItem(i)->GetBBLB(), t.Kind);
            persons.push_back(rows->GetDYBAItem(i)->GetStoredNSRID());
        }
        EXPECT_EQ(persons, t.Persons) << t.Kind;
    }
    // Cleared, the condition names every kind again.
    c->Clear();
    c->SetWYID("W1");
    IPtr<IARU_YHBA_DYBAItems> rows;
    ASSERT_EQ(fssgs_->LoadObjects(rows, c.get(), nullptr), 0) << Error();
    EXPECT_EQ(rows->GetCount(), 3);
}

TEST_F(DYBAItemManager, ColumnDescriptionsOfTheKindsRowKinds) {
    IPtr<IColumnInfos> columns;
    fssgs_->GetColumnInfos("DYBA0102", columns);
    ASSERT_TRUE(columns) << Error();
    EXPECT_GE(columns->IndexOfPropName("KCSR"), 0);
    fssgs_->GetColumnInfos("DYBA0301", columns);
    EXPECT_FALSE(columns);
    IPtr<IARU_YHBA_DYBAItemManager> ndbgb = manager_->GetItemManager("DYBA04");
    ndbgb->GetColumnInfos("DYBA0401", columns);
    ASSERT_TRUE(columns);
    EXPECT_GE(columns->IndexOfPropName("ZTQK_SYCGBL"), 0);

    std::filesystem::remove(install_->AppFolder() + "Configs/ColumnInfos/ARU_YHBA_DYBA_JSRGBase.dat");
    IPtr<IARU_YHBA_DYBAItemManager> jsrg = manager_->GetItemManager("DYBA03");
    jsrg->GetColumnInfos("DYBA0301", columns);
    EXPECT_FALSE(columns);
    EXPECT_NE(jsrg->GetLastError()->GetErrorMsg().find("ARU_YHBA_DYBA_JSRGBase.dat不存在。"), std::string::npos);
}

TEST_F(DYBAItemManager, AbnormalPersonsNeverAppearInAFiling) {
    IPtr<INsrItems> staff = fssgs_->GetQueryNsrItems();
    ASSERT_TRUE(staff);
    EXPECT_EQ(staff->GetCount(), 2);
    EXPECT_LT(staff->IndexOfNSRID("P3"), 0);
}

TEST_F(DYBAItemManager, NewRowsAndHeadsOfTheKind) {
    IPtr<IARU_YHBA_DYBADeclareItem> head;
    fssgs_->NewDeclareInfo(head);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->GetBALB(), "DYBA01");
    EXPECT_FALSE(head->GetWYID().empty());
    EXPECT_EQ(head->GetWYSBH().rfind(std::string("SB06GS86_") + kYHBAAgentCode + "_", 0), 0u) << head->GetWYSBH();
    IPtr<IARU_YHBA_DYBAItem> row;
    fssgs_->NewItem(head.get(), "DYBA0103", row);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetWYID(), head->GetWYID());
    fssgs_->NewItem(head.get(), "DYBA0201", row);
    EXPECT_FALSE(row);
}

TEST(DYBAQueryCondition, ClearKeepsTheFilingNumber) {
    TARU_YHBA_DYBAQueryCondition c;
    c.SetWYID("W");
    c.SetSDYF("202402");
    c.SetBALB("DYBA01");
    c.SetBABH("12");
    c.Clear();
    EXPECT_EQ(c.GetWYID() + c.GetSDYF() + c.GetBALB(), "");
    EXPECT_EQ(c.GetBABH(), "12");
}

}  // namespace
}  // namespace kv::test
