// The month operations of the FJM managers through the wage kind: the copy
// of the previous month's rows with its refusals and summary, zero-income
// records for chosen persons, the change of one column of many records,
// and the refusal of all three once the month's return is filed.
#include "FJMWageTestEnv.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_DeclareImpl.h"

namespace kv::test {
namespace {

class FJMMonthOperations : public FJMWage {
protected:
    // A wage row of the person stored in February.
    void StoreFebruary(const char* nsrid, const char* sre) {
        IPtr<IARU_FJM_TaxItemWJRZCGZXJ> w = Wage(nsrid, sre);
        w->SetSDYF("202102");
        w->SetQSRQ(TDate(GetBaseFuncs()->MonthFirstDay("202102")));
        w->SetZZRQ(TDate(GetBaseFuncs()->MonthLastDay("202102")));
        w->SetJCFY(Money("4000"));
        ASSERT_EQ(Save(*wages_, {w}), 0) << Error();
    }
    IPtr<INsrItems> Persons(std::initializer_list<const char*> nsrids) {
        IPtr<INsrItems> list = GetTaxNsrManager()->NewNsrItems();
        for (const char* nsrid : nsrids) list->AddNsr(Person(nsrid).get());
        return list;
    }
    IPtr<IARU_FJM_TaxItems> Calculated(std::initializer_list<IPtr<IARU_FJM_TaxItemWJRZCGZXJ>> records) {
        IPtr<IARU_FJM_TaxItems> list = wages_->NewTaxItems();
        for (const auto& r : records) {
            EXPECT_EQ(r->CalcTax(""), 0);
            list->AddTaxItem(r.get());
        }
        return list;
    }
    void FileTheMonth() {
        IPtr<IARU_DeclareInfo> info = GetFJMCategoryManager()->GetDeclareManager()->GetDeclareInfo();
        ASSERT_TRUE(info);
        info->SetSBBZ(2);
    }
    int Copy(IARU_FJM_TaxItems* copied = nullptr, const char* month = "202103") {
        return wages_->ImportFromPreMonth(month, "", nullptr, copied);
    }
};

TEST_F(FJMMonthOperations, OnlyAMonthBeforeTheDeclarationMonthIsCopiedFrom) {
    EXPECT_EQ(Copy(nullptr, "202104"), -1);
    EXPECT_EQ(wages_->GetLastError()->GetErrorCode(), 2002026);
    EXPECT_EQ(Error(), "不支持从[202103]所得月份数据生成[202103]所得月份明细数据。");
    EXPECT_EQ(Copy(), 0) << "an empty February copies nothing";
    EXPECT_NE(wages_->GetLastError()->GetErrorCode(), 2) << "and writes no summary";
    EXPECT_EQ(bonus_->GetSDXM(), "0103");
}

TEST_F(FJMMonthOperations, TheCopyTakesThePersonsItMayAndReportsTheOthers) {
    StoreFebruary("P1", "20000");
    StoreFebruary("P2", "9000");
    StoreFebruary("P3", "9000");
    StoreFebruary("I1", "9000");
    install_->Exec("UPDATE ARU_FJM_LDSDB SET YNSE = 1 WHERE NSRID = 'P1'");
    install_->Exec(
        "INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, SRE) "
        "VALUES (7, 'GONE', '2021-02-01', '2021-02-28', '202102', '0102', 100)");
    Person("P2")->SetRZSGRQ(TDate(GetBaseFuncs()->MonthFirstDay("202104")));
    ASSERT_EQ(Save(*wages_, {Wage("P3", "1111")}), 0) << "stored in March, not loaded";
    const std::string februaryWYID = install_->Value("SELECT WYID FROM ARU_FJM_LDSDB WHERE NSRID = 'P1'");

    IPtr<IARU_FJM_TaxItems> copied = wages_->NewTaxItems();
    ASSERT_EQ(Copy(copied.get()), 0) << Error();
    const std::string summary = Report(*wages_);
    EXPECT_NE(summary.find("无住所个人正常工资薪金 复制上月数据\r\n===================================================\r\n"
                           "成功【1】条，失败【4】条，失败原因：\r\n"),
              std::string::npos)
        << summary;
    for (const char* line : {"存在无对应人员的无效数据。\r\n",
                             "姓名[Ida Intern] 证件类型[外国护照] 证件号码[E44440000]，人员类型为[非雇员]。\r\n",
                             "姓名[Carl Holm] 证件类型[外国护照] 证件号码[E33330000]，该人员数据已存在，不能覆盖。\r\n",
                             "姓名[Anna Berg] 证件类型[外国护照] 证件号码[E87654321]，人员[任职受雇日期]大于当前月份。\r\n"})
        EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;

    EXPECT_EQ(Stored("NSRID || ':' || SRE || '/' || JCFY || '/' || YNSE || '/' || QSRQ || '/' || ZZRQ",
                     "SDYF = '202103'"),
              "P1:20000/5000/1590/2021-03-01/2021-03-31 P3:1111/5000/0/2021-03-01/2021-03-31");
    const std::string marchWYID =
        install_->Value("SELECT WYID FROM ARU_FJM_LDSDB WHERE NSRID = 'P1' AND SDYF = '202103'");
    EXPECT_FALSE(marchWYID.empty());
    EXPECT_NE(marchWYID, februaryWYID);
    ASSERT_EQ(copied->GetCount(), 1);
    EXPECT_EQ(copied->GetTaxItem(0)->GetNSRID(), "P1");
    EXPECT_EQ(install_->Value("SELECT SBRC || '/' || YNSE FROM ARU_FJM_SBCB WHERE SDYF = '202103' AND SDXM = '0102'"),
              "2/1590");
}

TEST_F(FJMMonthOperations, APersonAlreadyLoadedInTheMonthIsNotCopiedOver) {
    StoreFebruary("P1", "20000");
    StoreFebruary("P2", "9000");
    wages_->GetTaxItems()->AddTaxItem(Wage("P2", "7").get());
    ASSERT_EQ(Copy(), 0) << Error();
    EXPECT_NE(Report(*wages_).find("成功【1】条，失败【1】条，失败原因："), std::string::npos);
    EXPECT_EQ(Stored("NSRID", "SDYF = '202103'"), "P1");
}

TEST_F(FJMMonthOperations, ACopyThatRefusesEveryRowReturnsSixWithItsSummary) {
    StoreFebruary("P3", "9000");
    ASSERT_EQ(Save(*wages_, {Wage("P3", "1111")}), 0);
    EXPECT_EQ(Copy(), 6);
    EXPECT_NE(Report(*wages_).find("成功【0】条，失败【1】条，失败原因：\r\n姓名[Carl Holm]"), std::string::npos);
    EXPECT_EQ(Stored("NSRID || ':' || SRE", "SDYF = '202103'"), "P3:1111");
}

TEST_F(FJMMonthOperations, BeforeTheWithholdingMonthTheCopyTakesEveryRegisteredPerson) {
    StoreFebruary("I1", "9000");
    StoreFebruary("A1", "9000");
    SetMonths("202103", "202104");
    ASSERT_EQ(Copy(), 0) << Error();
    EXPECT_NE(Report(*wages_).find("成功【2】条，失败【0】条。"), std::string::npos);
}

// Every column of a copied row, quoted as the engine stores it, but its
// own id: the copy's month, dates and deduction over the February row, its
// tax worked out again; the row the next month held before stays as it was.
TEST_F(FJMMonthOperations, TheCopiedRowsAreEveryColumnTheFebruaryRowsRecalculated) {
    IPtr<IARU_FJM_TaxItemWJRZCGZXJ> p1 = Wage("P1", "20000");
    p1->SetMSSD(Money("300"));
    p1->SetQT(Money("500"));
    p1->SetBZ("交通补贴");
    p1->SetZYKCDJZE(Money("120.5"));
    IPtr<IARU_FJM_TaxItemWJRZCGZXJ> p2 = Wage("P2", "0");
    for (const auto& w : {p1, p2}) {
        w->SetSDYF("202102");
        w->SetQSRQ(TDate(GetBaseFuncs()->MonthFirstDay("202102")));
        w->SetZZRQ(TDate(GetBaseFuncs()->MonthLastDay("202102")));
        w->SetJCFY(Money("4000"));
    }
    IPtr<IARU_FJM_TaxItemWJRZCGZXJ> p3 = Wage("P3", "9000");
    p3->SetSDYF("202102");
    ASSERT_EQ(Save(*wages_, {p1, p2, p3}), 0) << Error();
    ASSERT_EQ(Save(*wages_, {Wage("P3", "1111")}), 0) << "March holds P3 already";
    std::string columns;
    IPtr<IDBQuery> info = GetGlobalDBMechanism()->NewQuery();
    ASSERT_TRUE(info->OpenSQL("PRAGMA table_info(ARU_FJM_LDSDB)")) << info->GetLastError();
    for (; !info->Eof(); info->Next())
        if (const std::string name = info->GetFields()->FieldByName("name")->GetAsString(); name != "WYID")
            columns += (columns.empty() ? "quote(" : " || '|' || quote(") + name + ")";
    info->Close();
    ASSERT_FALSE(columns.empty());
    const std::string march = Stored(columns, "SDYF = '202103'");
    const std::string februaryIds = Stored("WYID", "SDYF = '202102'");

    ASSERT_EQ(Copy(), 0) << Error();
    // P1 with every deduction; P2 at zero income, none (its rate the formula's first).
    EXPECT_EQ(Stored(columns, "SDYF = '202103' AND NSRID <> 'P3'"),
              "7|0|0|NULL|'P1'|'2021-03-01'|'2021-03-31'|'202103'|'0102'|'202103'|'交通补贴'|''|20000|300|5000|500|"
              "1410|NULL|500|20000|0|120.5|5920.5|5620.5|14079.5|20|1405.9|0|1405.9|0|1405.9|0|0|0|0|NULL|NULL|NULL|"
              "NULL|NULL|NULL|NULL|NULL|NULL|NULL "
              "7|0|0|NULL|'P2'|'2021-03-01'|'2021-03-31'|'202103'|'0102'|'202103'|''|''|0|0|5000|0|0|NULL|0|0|0|0|"
              "5000|5000|0|3|0|0|0|0|0|0|0|0|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL");
    EXPECT_EQ(Stored(columns, "SDYF = '202103' AND NSRID = 'P3'"), march);
    const std::string ids = Stored("WYID", "SDYF = '202103' AND NSRID <> 'P3'");
    ASSERT_EQ(ids.size(), 2 * 36 + 1) << ids;
    EXPECT_NE(ids.substr(0, 36), ids.substr(37));
    for (const std::string& id : {ids.substr(0, 36), ids.substr(37)})
        EXPECT_EQ(februaryIds.find(id), std::string::npos) << id << " is a February row's";
}

// The month's declaration record, every column quoted, after a save and a
// copy of wages beside the other rows a month may hold, against the record
// the summary writes from a read of the month's rows of both tables: the
// kind's own totals stand for the month's only where its rows are all the
// month holds, and the record is the same either way.
TEST_F(FJMMonthOperations, TheReturnsTotalsAfterASaveAreTheMonthsRowsSummedAgain) {
    struct TCase {
        const char* Name;
        const char* Other;  // rows stored before the save
        const char* Totals;  // SBRS/SBRC/SRE/YNSE/YINGKJSE/YKJSE/YBTSE after the save
    };
    const TCase cases[] = {
        {"the wages alone", "", "3/3/29000/1595.9/1595.9/0/1595.9"},
        {"a bonus of a person without wages",
         "INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, SDYF, SDXM, WYID, SRE, YNSE, YINGKJSE, YKJSE, YBTSE) "
         "VALUES (7, 'P9', '202103', '0103', 'B1', 100.25, 100.25, 3.01, 1, 2.01)",
         "4/4/29100.25/1696.15/1598.91/1/1597.91"},
        {"a bonus of a person with wages",
         "INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, SDYF, SDXM, WYID, SRE) VALUES (7, 'P1', '202103', '0103', 'B2', 7)",
         "3/4/29007/1595.9/1595.9/0/1595.9"},
        {"a row of no item",
         "INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, SDYF, WYID, SRE) VALUES (7, 'P8', '202103', 'N1', 5)",
         "4/4/29005/1595.9/1595.9/0/1595.9"},
        {"an item sorting after the wages'",
         "INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, SDYF, SDXM, WYID, SRE) VALUES (7, 'P7', '202103', '0999', 'L1', 3)",
         "4/4/29003/1595.9/1595.9/0/1595.9"},
        {"an other-income row",
         "INSERT INTO ARU_FJM_FLDSDB (KJYWRID, NSRID, SDYF, SDXM, WYID, SRE, YNSE) "
         "VALUES (7, 'P1', '202103', '0701', 'D1', 50.5, 50.5)",
         "3/4/29050.5/1646.4/1595.9/0/1595.9"},
        {"rows of another agent and another month",
         "INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, SDYF, SDXM, WYID, SRE) VALUES "
         "(8, 'P5', '202103', '0102', 'X1', 900), (7, 'P5', '202102', '0102', 'X2', 900); "
         "INSERT INTO ARU_FJM_FLDSDB (KJYWRID, NSRID, SDYF, SDXM, WYID, SRE) VALUES (8, 'P5', '202103', '0701', 'X3', 9)",
         "3/3/29000/1595.9/1595.9/0/1595.9"},
    };
    std::string columns;
    IPtr<IDBQuery> info = GetGlobalDBMechanism()->NewQuery();
    ASSERT_TRUE(info->OpenSQL("PRAGMA table_info(ARU_FJM_SBZB)")) << info->GetLastError();
    for (; !info->Eof(); info->Next())
        columns += (columns.empty() ? "quote(" : " || '|' || quote(") +
                   info->GetFields()->FieldByName("name")->GetAsString() + ")";
    info->Close();
    const auto record = [&] {
        return install_->Value("SELECT group_concat(r, ' ') FROM (SELECT " + columns +
                               " AS r FROM ARU_FJM_SBZB WHERE KJYWRID = 7 AND SDYF = '202103' ORDER BY SBCS)");
    };
    const auto totals = [&] {
        return install_->Value("SELECT SBRS || '/' || SBRC || '/' || SRE || '/' || YNSE || '/' || YINGKJSE || '/' || "
                               "YKJSE || '/' || YBTSE FROM ARU_FJM_SBZB WHERE KJYWRID = 7 AND SDYF = '202103'");
    };
    const auto summedAgain = [&] {
        IPtr<IARU_DeclareInfo> current = GetFJMCategoryManager()->GetDeclareManager()->GetDeclareInfo();
        IPtr<IErrorInfo> error = NewModuleErrorInfo();
        EXPECT_TRUE(current && Summarize(current.get(), error.get())) << error->GetErrorMsg();
        return record();
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        install_->Exec("DELETE FROM ARU_FJM_LDSDB; DELETE FROM ARU_FJM_FLDSDB");
        if (*c.Other) install_->Exec(c.Other);
        summedAgain();
        IPtr<IARU_FJM_TaxItemWJRZCGZXJ> p1 = Wage("P1", "20000");
        p1->SetMSSD(Money("300"));
        p1->SetQT(Money("500"));
        p1->SetZYKCDJZE(Money("120.5"));
        ASSERT_EQ(Save(*wages_, {p1, Wage("P2", "0"), Wage("P3", "9000")}), 0) << Error();
        const std::string saved = record();
        EXPECT_EQ(totals(), c.Totals);
        EXPECT_EQ(saved, summedAgain());
    }

    // A copy into a month holding a row of its own and the bonus of a person copied.
    install_->Exec("DELETE FROM ARU_FJM_LDSDB; DELETE FROM ARU_FJM_FLDSDB");
    StoreFebruary("P1", "20000");
    StoreFebruary("P2", "0");
    ASSERT_EQ(Save(*wages_, {Wage("P3", "1111")}), 0) << Error();
    install_->Exec("INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, SDYF, SDXM, WYID, SRE) VALUES (7, 'P2', '202103', '0103', 'B3', 8)");
    ASSERT_EQ(Copy(), 0) << Error();
    const std::string copied = record();
    EXPECT_EQ(totals(), "3/4/21119/1590/1590/0/1590");
    EXPECT_EQ(copied, summedAgain());
}

TEST_F(FJMMonthOperations, ZeroIncomeRowsAreMadeCheckedAndSavedForThePersons) {
    IPtr<IARU_FJM_TaxItems> list = wages_->NewTaxItems();
    ASSERT_EQ(wages_->GenerateZeroSRObjects(Persons({"P1", "P2"}).get(), list.get(), nullptr, "SJLY=3"), 0) << Error();
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(Stored("NSRID || ':' || SRE || '/' || YNSE || '/' || JCFY || '/' || SJLY", "SDYF = '202103'"),
              "P1:0/0/5000/3 P2:0/0/5000/3");

    // Without a list the records join the manager's; a bonus of nothing is refused and reported.
    ASSERT_EQ(wages_->GenerateZeroSRObjects(Persons({"P3"}).get(), nullptr, nullptr, ""), 0) << Error();
    EXPECT_EQ(wages_->GetTaxItems()->GetCount(), 1);
    ASSERT_EQ(bonus_->GenerateZeroSRObjects(Persons({"P1"}).get(), nullptr, nullptr, ""), 0);
    const std::string report = Report(*bonus_);
    EXPECT_NE(report.find("姓名：John Smith 证件类型：外国护照 证件号码：E12345678"), std::string::npos) << report;
    EXPECT_EQ(install_->Count("ARU_FJM_LDSDB", "SDXM = '0103'"), 0);
}

// A wage manager whose check gives one person a hint and another an error
// beside the kind's own findings.
class THintingWages : public TARU_FJM_TaxItemManagerWJRZCGZXJ {
    KV_BUSINESS_CLASS(THintingWages, TARU_FJM_TaxItemManagerWJRZCGZXJ)
public:
    int VerifyObject(IARU_FJM_TaxItem* item, const std::string& rowId) override {
        int result = TARU_FJM_TaxItemManagerWJRZCGZXJ::VerifyObject(item, rowId);
        if (item->GetNSRID() == "P2") item->AddVerifyInfo("BZ", "请核对备注。", true, "-1"), result = -1;
        if (item->GetNSRID() == "P3") item->AddVerifyInfo("SRE", "收入有误。", false, "-1"), result = -1;
        return result;
    }
};
KV_PUBLISH(THintingWages) {}

TEST_F(FJMMonthOperations, ZeroIncomeRowsOfPersonsWithOnlyHintsAreSavedAndThoseWithErrorsReported) {
    IPtr<THintingWages> hinting = New<THintingWages>();
    ASSERT_EQ(hinting->Init(), 0) << hinting->GetLastError()->GetErrorMsg();
    IPtr<IARU_FJM_TaxItems> list = hinting->NewTaxItems();
    ASSERT_EQ(hinting->GenerateZeroSRObjects(Persons({"P1", "P2", "P3"}).get(), list.get(), nullptr, ""), 0)
        << hinting->GetLastError()->GetErrorMsg();
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(Stored("NSRID || ':' || SRE", "SDYF = '202103'"), "P1:0 P2:0");
    const std::string report = Report(*hinting);
    EXPECT_NE(report.find("Carl Holm"), std::string::npos) << report;
    EXPECT_NE(report.find("收入有误。"), std::string::npos) << report;
    EXPECT_EQ(report.find("Anna Berg"), std::string::npos) << report;
}

class FJMColumnChange : public FJMMonthOperations {
protected:
    void SetUp() override {
        FJMMonthOperations::SetUp();
        IPtr<IARU_FJM_TaxItemWJRZCGZXJ> p1 = Wage("P1");
        p1->SetSYGS("2");
        p1->SetJNTS(Money("20"));
        p1->SetJWTS(Money("10"));
        p1->SetJNZF(Money("30000"));
        p1->SetJWZF(Money("15000"));
        records_ = Calculated({p1, Wage("P2", "8000")});
        ASSERT_EQ(wages_->SaveObjects(records_.get(), "SAVETYPE=INSERT", nullptr), 0) << Error();
    }
    int Change(const char* op, const char* value, const char* caption) {
        return wages_->ModifyEntireColumn(records_.get(), op, nullptr, value, caption);
    }
    std::string Rows() { return Stored("NSRID || ':' || SRE || '/' || YNSE || '/' || SYGS || '/' || BZ", "1"); }

    IPtr<IARU_FJM_TaxItems> records_;
};

TEST_F(FJMColumnChange, AnAmountColumnTakesTheArithmeticAndTheIncomeIsNoLongerApportioned) {
    ASSERT_EQ(Rows(), "P1:30000/3590/2/ P2:8000/90//");
    ASSERT_EQ(Change("＋", "100", "收入"), 0) << Error();
    const std::string report = Report(*wages_);
    EXPECT_NE(report.find("===================================================\r\n无住所个人正常工资薪金 修改[收入]信息\r\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("共处理[2]条信息，其中成功编辑[2]条。"), std::string::npos) << report;
    EXPECT_EQ(Rows(), "P1:30100/3615// P2:8100/100//");

    ASSERT_EQ(Change("÷", "", "收入"), 0) << "an empty divisor divides by 1";
    EXPECT_EQ(Rows(), "P1:30100/3615// P2:8100/100//");
    ASSERT_EQ(Change("×", "0.5", "收入"), 0);
    EXPECT_EQ(Rows(), "P1:15050/795// P2:4050/0//");
}

TEST_F(FJMColumnChange, ATextColumnTakesAValueButNoArithmetic) {
    EXPECT_EQ(Change("＋", "1", "备注"), -1);
    const std::string report = Report(*wages_);
    EXPECT_NE(report.find("纳税人[John Smith]：不支持的操作[＋]。"), std::string::npos) << report;
    EXPECT_NE(report.find("纳税人[Anna Berg]：不支持的操作[＋]。"), std::string::npos) << report;
    EXPECT_NE(report.find("其中成功编辑[0]条。"), std::string::npos) << report;
    ASSERT_EQ(Change("=", "note", "备注"), 0) << Error();
    EXPECT_EQ(Rows(), "P1:30000/3590/2/note P2:8000/90//note");
}

TEST_F(FJMColumnChange, ADivisionByZeroIsRefusedBeforeAnyRecordChanges) {
    EXPECT_EQ(Change("÷", "0", "收入"), -1);
    EXPECT_EQ(wages_->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(Error(), "除数不能为0。");
    EXPECT_EQ(records_->GetTaxItem(1)->GetSRE(), Money("8000"));
    EXPECT_EQ(Change("=", "1", "无此列"), -1);
    EXPECT_EQ(wages_->GetLastError()->GetErrorCode(), 2002041);
    EXPECT_EQ(Error(), "列[无此列]不存在，请检查。");
}

TEST_F(FJMColumnChange, RecordsThatMayNotTakeTheValueAreRestoredAndReported) {
    EXPECT_EQ(Change("=", "100", "准予扣除的捐赠额"), -1);
    std::string report = Report(*wages_);
    EXPECT_NE(report.find("姓名：John Smith 证件类型：外国护照 证件号码：E12345678 不能修改准予扣除的捐赠额"),
              std::string::npos)
        << report;
    EXPECT_EQ(records_->GetTaxItem(0)->GetZYKCDJZE(), Money("0"));
    EXPECT_FALSE(records_->GetTaxItem(0)->TagValueExists("COL_USERCHANGE"));

    EXPECT_EQ(Change("=", "999999", "减免税额"), -1);
    report = Report(*wages_);
    EXPECT_NE(report.find("姓名：Anna Berg 证件类型：外国护照 证件号码：E87654321 减免税额不能大于应纳税额。"),
              std::string::npos)
        << report;
    EXPECT_EQ(records_->GetTaxItem(1)->GetJMSE(), Money("0"));
    EXPECT_EQ(records_->GetTaxItem(1)->GetYBTSE(), Money("90"));
    EXPECT_EQ(Rows(), "P1:30000/3590/2/ P2:8000/90//");
}

TEST_F(FJMColumnChange, AFiledMonthRefusesEveryMonthOperation) {
    FileTheMonth();
    EXPECT_EQ(Change("=", "1", "收入"), -1);
    EXPECT_EQ(wages_->GetLastError()->GetErrorCode(), 2002004);
    EXPECT_EQ(Error(), "发放月份[202103]的数据已经正常申报，不能再重新生成数据！");
    EXPECT_EQ(wages_->GenerateZeroSRObjects(Persons({"P3"}).get(), nullptr, nullptr, ""), -1);
    EXPECT_EQ(wages_->GetLastError()->GetErrorCode(), 2002004);
    EXPECT_EQ(Copy(), -1);
    EXPECT_EQ(wages_->GetLastError()->GetErrorCode(), 2002004);
    EXPECT_EQ(Rows(), "P1:30000/3590/2/ P2:8000/90//");
}

}  // namespace
}  // namespace kv::test
