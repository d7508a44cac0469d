// What the tests of the filling views share: a wage manager whose saves
// are written down and answered as the test says, its rows made in memory,
// a summary-declared items manager holding its rows in memory, and the
// fixture that holds both.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "YKYJViewTestUtil.h"
#include "f_ARU_YKYJ_HZXMMgrImpl.h"
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_KitDialog.h"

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

// The summary-declared items of the month in memory: Stored stands for the
// table, LoadObjects hands its rows out, the totals count them by code, and
// the saves change Stored as the real manager changes the table unless the
// test scripts a failure. Every call is written down.
class TFakeSummaryManager : public TARU_YKYJ_TaxItemManagerHZXM {
public:
    std::vector<IPtr<IARU_YKYJ_TaxItem>> Stored;
    std::vector<TSavedCall> Saves;
    int InitResult = 0, LoadResult = 0;

    void Fail(const std::string& text) { result_ = -1, error_->SetError(1, text); }
    void Succeed() { result_ = 0, error_->SetError(0, ""); }

    // A stored row of the code.
    IPtr<IARU_YKYJ_TaxItem> AddRow(const std::string& sdxm, const std::string& xm, Currency income, int persons = 1) {
        IPtr<TARU_YKYJ_TaxItemHZXM> row = New<TARU_YKYJ_TaxItemHZXM>();
        row->SetSDXM(sdxm);
        row->SetSDYF("202103");
        row->SetXM(xm);
        row->SetSRE(income);
        row->SetNSRID("HZ" + std::to_string(Stored.size() + 1));
        persons_[row.get()] = persons;
        Stored.push_back(row);
        return row;
    }

    int Init(const std::string&) override { return InitResult; }
    bool IsInit() override { return InitResult == 0; }
    IPtr<IErrorInfo> GetLastError() override { return error_; }
    IPtr<IARU_YKYJ_TaxItems> GetTaxItems() override { return loaded_; }
    int NewTaxItems(IPtr<IARU_YKYJ_TaxItems>& items) override {
        items = New<TARU_YKYJ_TaxItems>();
        return 0;
    }
    int LoadObjects(IPtr<IARU_YKYJ_TaxItems>& items, bool clear, IARU_YKYJ_TaxQueryCondition*, IProgressView*,
                    int) override {
        if (LoadResult != 0) return error_->SetError(1, "汇总申报数据加载失败"), LoadResult;
        if (!items) NewTaxItems(items);
        if (clear) items->Clear();
        for (const IPtr<IARU_YKYJ_TaxItem>& row : Stored) items->AddTaxItem(row.get());
        loaded_ = items;
        return 0;
    }
    int GetCount(const std::string& sdxm) override {
        int n = 0;
        for (const IPtr<IARU_YKYJ_TaxItem>& row : Stored)
            if (sdxm.empty() || row->GetSDXM() == sdxm) n += persons_[row.get()];
        return n;
    }
    Currency GetSRE(const std::string& sdxm) override {
        Currency sum;
        for (const IPtr<IARU_YKYJ_TaxItem>& row : Stored)
            if (sdxm.empty() || row->GetSDXM() == sdxm) sum += row->GetSRE();
        return sum;
    }
    int SaveObjects(IARU_YKYJ_TaxItems* items, const std::string& params, IProgressView*) override {
        Saves.push_back({params, items ? items->GetCount() : -1});
        if (result_ != 0) return result_;
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string kind = funcs->GetParamValue(params, "SAVETYPE");
        if (kind == "DELFFYF") {
            const std::string sdxm = funcs->GetParamValue(params, "SDXM");
            std::erase_if(Stored, [&](const IPtr<IARU_YKYJ_TaxItem>& r) { return sdxm.empty() || r->GetSDXM() == sdxm; });
        } else if (items) {
            for (int i = 0; i < items->GetCount(); ++i) {
                IPtr<IARU_YKYJ_TaxItem> row = items->GetTaxItem(i);
                std::erase(Stored, row);
                if (kind != "DELETE") Stored.push_back(row);
                row->SetTagValue("SAVERESULT", "1");
            }
        }
        return 0;
    }

private:
    int result_ = 0;
    IPtr<IErrorInfo> error_ = New<TErrorInfo>();
    IPtr<IARU_YKYJ_TaxItems> loaded_ = New<TARU_YKYJ_TaxItems>();
    std::map<IARU_YKYJ_TaxItem*, int> persons_;
};

class YKYJFillFixture : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        // A dialog the test does not drive (the reminders on opening) closes unanswered.
        SetKitModalRunner([](QDialog&) { return int(QDialog::Rejected); });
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
    IPtr<TFakeSummaryManager> summary_ = New<TFakeSummaryManager>();
};

}  // namespace kv::test
