// What the tests of the filling views share: a wage manager whose saves
// are written down and answered as the test says, its rows made in memory,
// and the fixture that holds it.
#pragma once

#include <string>
#include <vector>

#include "YKYJViewTestUtil.h"
#include "f_ARU_YKYJ_MgrImpl.h"

namespace kv::test {

struct TSavedCall {
    std::string Params;
    int Rows = 0;  // -1 for no list
    bool operator==(const TSavedCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TSavedCall& c) { return os << c.Params << " x" << c.Rows; }

// A wage manager that saves nothing: each save is written down and answers
// the scripted result with the scripted error.
class TScriptedWageManager : public TARU_YKYJ_TaxItemManagerGZXJ {
public:
    std::vector<TSavedCall> Saves;

    void Fail(const std::string& text) { result_ = -1, error_->SetError(1, text); }
    void Succeed() { result_ = 0, error_->SetError(0, ""); }

    int SaveObjects(IARU_YKYJ_TaxItems* items, std::string& params, IProgressView*) override {
        Saves.push_back({params, items ? items->GetCount() : -1});
        if (result_ == 0 && items)
            for (int i = 0; i < items->GetCount(); ++i) items->GetTaxItem(i)->SetTagValue("SAVERESULT", "1");
        return result_;
    }
    IPtr<IErrorInfo> GetLastError() override { return error_; }

private:
    int result_ = 0;
    IPtr<IErrorInfo> error_ = New<TErrorInfo>();
};

class YKYJFillFixture : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        ASSERT_EQ(wages_->Init(), 0);
    }

    // A wage row of the month in memory.
    IPtr<IARU_YKYJ_TaxItem> NewWageRow(const std::string& gh, const std::string& xm, const std::string& errors = {},
                                       Currency income = Currency()) {
        IPtr<IARU_YKYJ_TaxItem> item;
        EXPECT_EQ(wages_->NewTaxItem(item, "0101"), 0);
        if (!item) return item;
        item->SetGH(gh);
        item->SetXM(xm);
        item->SetNSRID("N" + gh);
        item->SetSRE(income);
        item->SetErrorMsg(errors);
        return item;
    }

    IPtr<TScriptedWageManager> wages_ = New<TScriptedWageManager>();
};

}  // namespace kv::test
