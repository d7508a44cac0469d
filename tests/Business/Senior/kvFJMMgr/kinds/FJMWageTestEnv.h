// What the tests of the wage kinds share: the scratch installation of the
// FJM tests with an intern, an insurance agent and a third employee beside
// its two employees, income and withholding month 202103, the wage and
// bonus managers, and records of them.
#pragma once

#include <ostream>
#include <string>

#include "../FJMTestEnv.h"
#include "f_ARU_FJM_WageKinds.h"
#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.ToString(4); }
}  // namespace kv

namespace kv::test {

class FJMWage : public FJMTest {
protected:
    std::string MoreStaff() override {
        return ",(7, 'P3', '208', 'E33330000', 'Carl Holm', '752', 10, 0),"
               "(7, 'I1', '208', 'E44440000', 'Ida Intern', '840', 23, 0),"
               "(7, 'A1', '208', 'E55550000', 'Agent Ames', '840', 21, 0)";
    }
    void SetUp() override {
        FJMTest::SetUp();
        SetMonths("202103", "202103");
        wages_ = ARU_FJM_TaxItemManagerWJRZCGZXJ();
        bonus_ = ARU_FJM_TaxItemManagerQNJ();
        ASSERT_TRUE(wages_ && bonus_);
        ASSERT_EQ(wages_->Init(), 0) << Error();
        ASSERT_EQ(bonus_->Init(), 0) << bonus_->GetLastError()->GetErrorMsg();
    }
    void TearDown() override {
        wages_ = nullptr;
        bonus_ = nullptr;
        FJMTest::TearDown();
    }
    std::string Error() { return wages_->GetLastError()->GetErrorMsg(); }
    // The text of the report file the last operation left.
    std::string Report(IARU_FJM_TaxItemManager& manager) {
        EXPECT_EQ(manager.GetLastError()->GetErrorCode(), 2) << manager.GetLastError()->GetErrorMsg();
        return GbkToUtf8(LoadStringFromFile(manager.GetLastError()->GetErrorMsg()));
    }

    IPtr<IARU_FJM_TaxItemWJRZCGZXJ> Wage(const std::string& nsrid, const char* sre = "0") {
        IPtr<IARU_FJM_TaxItem> item;
        EXPECT_EQ(wages_->NewTaxItem(item, ""), 0) << Error();
        item->SetNSRID(nsrid);
        item->SetNsr(Person(nsrid).get());
        item->SetSRE(Money(sre));
        return Supports<IARU_FJM_TaxItemWJRZCGZXJ>(item.get());
    }
    IPtr<IARU_FJM_TaxItemQNJ> Bonus(const std::string& nsrid, const char* sre) {
        IPtr<IARU_FJM_TaxItem> item;
        EXPECT_EQ(bonus_->NewTaxItem(item, ""), 0) << bonus_->GetLastError()->GetErrorMsg();
        item->SetNSRID(nsrid);
        item->SetNsr(Person(nsrid).get());
        item->SetSRE(Money(sre));
        return Supports<IARU_FJM_TaxItemQNJ>(item.get());
    }
    // Calculates and saves the records through the manager.
    template <class T>
    int Save(IARU_FJM_TaxItemManager& manager, std::initializer_list<T> records, const char* params = "SAVETYPE=INSERT") {
        IPtr<IARU_FJM_TaxItems> list = manager.NewTaxItems();
        for (const T& r : records) {
            EXPECT_EQ(r->CalcTax(""), 0);
            list->AddTaxItem(r.get());
        }
        return manager.SaveObjects(list.get(), params, nullptr);
    }
    std::string Stored(const std::string& columns, const std::string& where) {
        return install_->Value("SELECT group_concat(r, ' ') FROM (SELECT " + columns +
                               " AS r FROM ARU_FJM_LDSDB WHERE " + where + " ORDER BY NSRID)");
    }

    IPtr<IARU_FJM_TaxItemManagerWJRZCGZXJ> wages_;
    IPtr<IARU_FJM_TaxItemManagerQNJ> bonus_;
};

}  // namespace kv::test
