// What the tests of the labour kinds beside the wages share: the staff of
// the wage tests, the managers of the bonus of several months, the
// termination compensation, labour and author's remuneration, new records of a
// kind, the local annual average wage and the findings of a record.
#pragma once

#include <algorithm>
#include <string>

#include "FJMWageTestEnv.h"
#include "f_ARU_FJM_LabourIncomeKinds.h"
#include "f_CodeDictIntf.h"

namespace kv::test {

class FJMLabourKinds : public FJMWage {
protected:
    // A securities broker and two persons of other employment beside the
    // wage tests' staff.
    std::string MoreStaff() override {
        return FJMWage::MoreStaff() +
               ",(7, 'B1', '208', 'E66660000', 'Bea Broker', '840', 22, 0),"
               "(7, 'O1', '208', 'E77770000', 'Otto Other', '840', 29, 0),"
               "(7, 'O2', '208', 'E88880000', 'Olga Other', '840', 29, 0)";
    }
    void SetUp() override {
        FJMWage::SetUp();
        months_ = ARU_FJM_TaxItemManagerWJRYSYJJ();
        compensation_ = ARU_FJM_TaxItemManagerJCLDHTYCXBC();
        author_ = ARU_FJM_TaxItemManagerGCSD();
        labour_ = ARU_FJM_TaxItemManagerLWBC();
        ASSERT_TRUE(months_ && compensation_ && author_ && labour_);
        for (IARU_FJM_TaxItemManager* m : {static_cast<IARU_FJM_TaxItemManager*>(months_.get()),
                                           static_cast<IARU_FJM_TaxItemManager*>(compensation_.get()),
                                           static_cast<IARU_FJM_TaxItemManager*>(author_.get()),
                                           static_cast<IARU_FJM_TaxItemManager*>(labour_.get())})
            ASSERT_EQ(m->Init(), 0) << m->GetLastError()->GetErrorMsg();
    }
    void TearDown() override {
        months_ = nullptr;
        compensation_ = nullptr;
        author_ = nullptr;
        labour_ = nullptr;
        FJMWage::TearDown();
    }
    // A new record of the manager's kind for the person, income attached.
    template <class I>
    IPtr<I> Record(IARU_FJM_TaxItemManager& manager, const std::string& nsrid, const char* sre,
                   const std::string& sdxm = "") {
        IPtr<IARU_FJM_TaxItem> item;
        EXPECT_EQ(manager.NewTaxItem(item, sdxm), 0) << manager.GetLastError()->GetErrorMsg();
        item->SetNSRID(nsrid);
        item->SetNsr(Person(nsrid).get());
        item->SetSRE(Money(sre));
        return Supports<I>(item.get());
    }
    // The manager's rows of the month, read back from the table.
    IPtr<IARU_FJM_TaxItems> Loaded(IARU_FJM_TaxItemManager& manager) {
        IPtr<IARU_FJM_TaxItems> rows;
        EXPECT_EQ(manager.LoadObjects(rows, true, nullptr, nullptr, nullptr, false), 0)
            << manager.GetLastError()->GetErrorMsg();
        return rows;
    }
    // The local annual average wage of staff from 2019 on.
    void AnnualAverageWage(const char* amount) {
        const auto issue = [&](const char* rule, const std::string& text) {
            install_->Exec(FormatSQL(
                "INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES (%q, 7, %q, '2020-01-01')",
                {rule, text}));
        };
        issue("pjgzxxGz", std::string(R"({"npjgzLb":[{"yxqq":"20190101","yxqz":"20991231","pjgz":")") + amount +
                              "\"}]}");
        for (const char* rule : {"gjjxxGz", "njxxGz", "cjrjmsxGz"}) issue(rule, "{}");
        IPtr<IZHCSCodeDict> dict = GetCodeDictService()->GetZHCSCodeDict();
        ASSERT_EQ(dict->UpdateDict(0), 0) << dict->GetErrorInfo()->GetErrorMsg();
    }
    static bool HasFinding(IARU_FJM_TaxItem& item, const std::string& prop, const std::string& msg) {
        const std::vector<TFJMFinding> all = FindingsOf(item);
        return std::any_of(all.begin(), all.end(),
                           [&](const TFJMFinding& f) { return f.Prop == prop && f.Msg == msg; });
    }

    IPtr<IARU_FJM_TaxItemManagerWJRYSYJJ> months_;
    IPtr<IARU_FJM_TaxItemManagerJCLDHTYCXBC> compensation_;
    IPtr<IARU_FJM_TaxItemManagerGCSD> author_;
    IPtr<IARU_FJM_TaxItemManagerLWBC> labour_;
};

}  // namespace kv::test
