// The whole-column change of the income-item manager over a scratch
// installation: one value or one arithmetic step on a column of stored
// incidental-income rows, each row recalculated and checked, the rows that
// pass saved, the others given back their old value and reported.
#include <gtest/gtest.h>

#include "FLSDTestEnv.h"
#include "UI/HeadlessUI.h"
#include "f_ARU_FLSD_MgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_ColumnArithmetic.h"

namespace kv::test {
namespace {

class FLSDWholeColumn : public FLSDTest {
protected:
    void SetUp() override {
        FLSDTest::SetUp();
        install_->Hub()->GetSystemBusinessInfo()->SetKJYF("202104");
        orsd_ = New<TARU_FLSD_TaxItemManagerORSD>();
        ASSERT_EQ(orsd_->Init(), 0) << Error();
    }
    void TearDown() override {
        orsd_ = nullptr;
        FLSDTest::TearDown();
    }

    // The stored rows of the incomes, as the manager loads them.
    IPtr<IARU_FLSD_TaxItems> Stored(std::initializer_list<const char*> incomes) {
        IPtr<IARU_FLSD_TaxItems> list = orsd_->NewTaxItems();
        for (const char* sre : incomes) {
            IPtr<IARU_FLSD_TaxItem> item;
            EXPECT_EQ(orsd_->NewTaxItem(item), 0);
            IPtr<INsrItem> nsr;
            FindTaxItemNsr(list->GetCount() % 2 ? "P2" : "P1", nsr);
            item->SetNsr(nsr.get());
            item->SetSRE(Money(sre));
            EXPECT_EQ(item->CalcTax(""), 0);
            list->AddTaxItem(item.get());
        }
        EXPECT_EQ(orsd_->SaveObjects(list.get(), "SAVETYPE=INSERT;", nullptr), 0) << Error();
        IPtr<IARU_FLSD_TaxItems> loaded;
        EXPECT_EQ(orsd_->LoadObjects(loaded, true, nullptr, nullptr, nullptr, false), 0) << Error();
        return loaded;
    }
    std::string StoredSRE() {
        std::string out;
        IPtr<IDBQuery> q = install_->DB()->NewQuery();
        EXPECT_TRUE(q->OpenSQL("SELECT printf('%.2f/%.2f', SRE, YNSE) FROM ARU_FLSD_MXB ORDER BY rowid"));
        for (; !q->Eof(); q->Next()) out += (out.empty() ? "" : " ") + q->GetFields()->GetField(0)->GetAsString();
        return out;
    }
    // The change's report; the file is the caller's to delete.
    std::string Report() {
        EXPECT_EQ(orsd_->GetLastError()->GetErrorCode(), 2) << Error();
        const std::string path = Error();
        const std::string text = GbkToUtf8(LoadStringFromFile(path));
        std::remove(path.c_str());
        return text;
    }
    std::string Error() { return orsd_->GetLastError()->GetErrorMsg(); }
    int Code() { return orsd_->GetLastError()->GetErrorCode(); }

    IPtr<TARU_FLSD_TaxItemManagerORSD> orsd_;
};

TEST(FLSDColumnStep, StepsOnIntegerAndAmountColumns) {
    const struct {
        const char *Op, *Operand;
        int Type;
        const char *Old, *New;
    } cases[] = {
        {"＋", "10", 2, "100.5", "110.5"},   {"－", "0.25", 2, "100", "99.75"},
        {"×", "1.5", 2, "200", "300"},       {"÷", "3", 2, "10", "3.3333"},
        {"×", "0.5", 2, "0.0001", "0"},      {"×", "0.5", 2, "0.0003", "0.0002"},
        {"＋", "abc", 3, "5", "5"},          {"÷", "abc", 2, "8", "8"},
        {"×", "0.5", 1, "7", "0"},           {"÷", "2", 1, "-7", "-3"},
        {"＋", "3", 1, "x", "3"},            {"=", "任意", 0, "old", "任意"},
    };
    for (const auto& c : cases) {
        const TColumnStep step(c.Op, c.Type, c.Operand);
        std::string text;
        ASSERT_TRUE(step.Apply(c.Old, text)) << c.Op << c.Operand;
        EXPECT_EQ(text, c.New) << c.Op << " " << c.Operand << " on " << c.Old;
    }
    std::string text;
    EXPECT_FALSE(TColumnStep("+", 2, "1").Apply("1", text));
    EXPECT_FALSE(TColumnStep("＋", 0, "1").Apply("1", text));
    EXPECT_TRUE(TColumnStep("÷", 2, "0").DividesByZero());
    EXPECT_TRUE(TColumnStep("÷", 1, "0.5").DividesByZero() == false);
    EXPECT_TRUE(TColumnStep("÷", 1, "0").DividesByZero());
    EXPECT_FALSE(TColumnStep("÷", 0, "0").DividesByZero());
}

TEST_F(FLSDWholeColumn, AStepChangesRecalculatesAndSavesEveryRow) {
    IPtr<IARU_FLSD_TaxItems> rows = Stored({"100", "200"});
    ASSERT_EQ(orsd_->ModifyEntireColumn(rows.get(), "－", "收入额", "0.25", nullptr), 0) << Error();
    EXPECT_EQ(StoredSRE(), "99.75/19.95 199.75/39.95");
    const std::string report = Report();
    EXPECT_EQ(report.find("==================================================="), 0u) << report;
    EXPECT_NE(report.find("偶然所得 修改[收入额]信息"), std::string::npos) << report;
    EXPECT_NE(report.find("共处理[2]条信息，其中成功编辑[2]条。"), std::string::npos) << report;

    ASSERT_EQ(orsd_->ModifyEntireColumn(rows.get(), "×", "收入额", "2", nullptr), 0) << Error();
    EXPECT_EQ(StoredSRE(), "199.50/39.90 399.50/79.90");
    Report();
}

TEST_F(FLSDWholeColumn, AnUnsupportedOperationIsReportedOnEveryRow) {
    IPtr<IARU_FLSD_TaxItems> rows = Stored({"100", "200"});
    // Nothing to save: the result is the save's of no row.
    EXPECT_EQ(orsd_->ModifyEntireColumn(rows.get(), "*", "收入额", "2", nullptr), -1);
    const std::string report = Report();
    EXPECT_NE(report.find("纳税人[张三]：不支持的操作[*]。"), std::string::npos) << report;
    EXPECT_NE(report.find("纳税人[李四]：不支持的操作[*]。"), std::string::npos) << report;
    EXPECT_NE(report.find("共处理[2]条信息，其中成功编辑[0]条。"), std::string::npos) << report;
    EXPECT_EQ(StoredSRE(), "100.00/20.00 200.00/40.00");
}

TEST_F(FLSDWholeColumn, RefusalsBeforeAnyRowTouchNothing) {
    IPtr<IARU_FLSD_TaxItems> rows = Stored({"100"});
    EXPECT_EQ(orsd_->ModifyEntireColumn(rows.get(), "＋", "税额", "1", nullptr), -1);
    EXPECT_EQ(Code(), 2002041);
    EXPECT_EQ(Error(), "列[税额]不存在，请检查。");
    EXPECT_EQ(orsd_->ModifyEntireColumn(rows.get(), "÷", "收入额", "0", nullptr), -1);
    EXPECT_EQ(Code(), 1);
    EXPECT_EQ(Error(), "除数不能为0。");
    EXPECT_EQ(rows->GetTaxItem(0)->GetSRE(), Money("100"));
    IPtr<IARU_FLSD_TaxItems> none = orsd_->NewTaxItems();
    EXPECT_EQ(orsd_->ModifyEntireColumn(none.get(), "＋", "收入额", "1", nullptr), 6);
    EXPECT_EQ(Error(), "没有可处理的数据！");
    EXPECT_EQ(StoredSRE(), "100.00/20.00");
}

TEST_F(FLSDWholeColumn, ADeclaredMonthIsRefused) {
    IPtr<IARU_FLSD_TaxItems> rows = Stored({"100"});
    install_->Exec("UPDATE ARU_FLSD_SBZB SET SBBZ = 2, SBFKBZ = 3, KKFKBZ = 1, ZFBZ = -2 WHERE KJYWRID = 7");
    IPtr<IARU_DeclareManager> declare = GetFLSDCategoryManager()->GetDeclareManager();
    declare->ReSet();
    ASSERT_EQ(declare->Init(), 0);
    ASSERT_TRUE(declare->IsDeclared());
    EXPECT_EQ(orsd_->ModifyEntireColumn(rows.get(), "＋", "收入额", "1", nullptr), -1);
    EXPECT_EQ(Code(), 2002004);
    EXPECT_EQ(Error(), "发放月份[202103]的数据已经正常申报，不能再重新生成数据！");
    EXPECT_EQ(rows->GetTaxItem(0)->GetSRE(), Money("100"));
}

TEST_F(FLSDWholeColumn, ARowThatFailsItsChecksGetsItsOldValueBack) {
    IPtr<IARU_FLSD_TaxItems> rows = Stored({"100", "300", "500"});
    ASSERT_EQ(orsd_->ModifyEntireColumn(rows.get(), "－", "收入额", "200", nullptr), 0) << Error();
    const std::string report = Report();
    EXPECT_NE(report.find("共处理[3]条信息，其中成功编辑[2]条。"), std::string::npos) << report;
    EXPECT_NE(report.find("纳税人[张三]："), std::string::npos) << report;
    EXPECT_NE(report.find("纳税人[张三]：项目[收入]不能小于等于0！"), std::string::npos) << report;
    EXPECT_EQ(rows->GetTaxItem(0)->GetSRE(), Money("100"));
    EXPECT_EQ(rows->GetTaxItem(0)->GetYNSE(), Money("20"));
    EXPECT_EQ(StoredSRE(), "100.00/20.00 100.00/20.00 300.00/60.00");
}

// Only a row that fails or passes with hints has a line, under the name it
// had before the change; the progress counts every row of the change and
// of the save of the rows that passed.
TEST_F(FLSDWholeColumn, TheReportNamesOnlyTheRowsThatFailAndTheProgressCountsEveryRow) {
    IPtr<IARU_FLSD_TaxItems> rows = Stored({"100", "300", "500"});
    IPtr<IProgressView> shown = GetUIService()->GetProgressView();
    kvhost::ClearUIRecords();
    ASSERT_EQ(orsd_->ModifyEntireColumn(rows.get(), "－", "收入额", "200", shown.get()), 0) << Error();
    const std::string report = Report();
    const std::string line =
        "\r\n纳税人[张三]：项目[收入]不能小于等于0！；免税收入不能大于收入，请修改。；其他不能大于收入。\r\n";
    EXPECT_NE(report.find("修改[收入额]信息\r\n===================================================\r\n" + line),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("纳税人["), report.rfind("纳税人[")) << "one row named: " << report;
    std::vector<std::string> changing, saving;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords()) {
        if (r.Kind != "Progress.SetText") continue;
        if (r.Text.rfind("正在修改整列[", 0) == 0) changing.push_back(r.Text);
        if (r.Text.rfind("正在保存[", 0) == 0) saving.push_back(r.Text);
    }
    EXPECT_EQ(changing, (std::vector<std::string>{"正在修改整列[1/3], 请稍等", "正在修改整列[2/3], 请稍等",
                                                  "正在修改整列[3/3], 请稍等"}));
    EXPECT_EQ(saving, (std::vector<std::string>{"正在保存[1/2]，请稍等", "正在保存[2/2]，请稍等"}));
}

TEST_F(FLSDWholeColumn, AValueTheColumnCannotTakeIsReportedAndTheRowKept) {
    IPtr<IARU_FLSD_TaxItems> rows = Stored({"100"});
    EXPECT_EQ(orsd_->ModifyEntireColumn(rows.get(), "=", "收入额", "abc", nullptr), -1);
    const std::string report = Report();
    EXPECT_NE(report.find("共处理[1]条信息，其中成功编辑[0]条。"), std::string::npos) << report;
    EXPECT_EQ(rows->GetTaxItem(0)->GetSRE(), Money("100"));
    EXPECT_EQ(StoredSRE(), "100.00/20.00");
}

}  // namespace
}  // namespace kv::test
