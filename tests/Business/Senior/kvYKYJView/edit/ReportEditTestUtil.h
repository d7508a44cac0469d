// What the record editor tests share: a wage manager whose stored rows,
// checks and saves the test scripts (the rows and their rules are the real
// ones), a host answering the wizard, staff of the test's own, and the
// fixture with the scripted UI.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "YKYJFillTestUtil.h"
#include "YKYJViewTestUtil.h"
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_KitDialog.h"
#include "f_ReportEditLogic.h"
#include "f_TaxNsrIntf.h"

namespace kv::test {

// The checks, the stored rows and the saves of a kind's manager, scripted.
template <class Base>
class TScripted : public Base {
public:
    std::vector<std::string> Saves;
    // The findings a check leaves (empty: the check passes).
    std::string Findings;
    bool FindingsFail = false;
    // A stored row of a person (by NSRID), as LoadExistData finds it.
    std::map<std::string, IPtr<IARU_YKYJ_TaxItem>> Stored;
    IPtr<INsrItems> Staff;

    int VerifyObject(IARU_YKYJ_TaxItem* item, std::string& params) override {
        if (!FindingsFail) return 0;
        item->SetErrorMsg(Findings);
        (void)params;
        return -1;
    }
    int LoadExistData(IARU_YKYJ_TaxItem* item, bool& exists) override {
        const auto it = Stored.find(item->GetNSRID());
        exists = it != Stored.end();
        if (exists) item->AssignFrom(it->second.get());
        return 0;
    }
    int SaveObjects(IARU_YKYJ_TaxItems* items, std::string& params, IProgressView*) override {
        Saves.push_back(params + "x" + std::to_string(items ? items->GetCount() : -1));
        for (int i = 0; items && i < items->GetCount(); ++i) items->GetTaxItem(i)->SetTagValue("SAVERESULT", "1");
        return 0;
    }
    IPtr<INsrItems> GetNsrItems() override { return Staff ? Staff : Base::GetNsrItems(); }
};

// The summary records of the test: an existing rate and the saves.
class TScriptedSummary : public TFakeSummaryManager {
public:
    // The real columns, so that texts go into the records and back.
    TScriptedSummary() { TARU_YKYJ_TaxItemManagerHZXM::Init(""); }
    bool Exists = false;
    std::vector<std::string> Single;
    int LoadExistData(IARU_YKYJ_TaxItem*, bool& found) override {
        found = Exists;
        return 0;
    }
    int VerifyObject(IARU_YKYJ_TaxItem*, const std::string&) override { return 0; }
    int NewTaxItem(IPtr<IARU_YKYJ_TaxItem>& item, const std::string& sdxm) override {
        IPtr<TARU_YKYJ_TaxItemHZXM> row = New<TARU_YKYJ_TaxItemHZXM>();
        row->SetSDXM(sdxm);
        row->SetSDYF("202103");
        item = row;
        return 0;
    }
    int SaveObject(IARU_YKYJ_TaxItem* item, const std::string& params) override {
        Single.push_back(params);
        item->SetTagValue("SAVETYPE", GetBaseFuncs()->GetParamValue(params, "SAVETYPE"));
        return 0;
    }
};

class TWizardHost : public TReportEditHost {
public:
    std::string Formula;
    std::vector<std::string> Focused;
    int Details = 0;
    std::string FormulaWizard() override { return Formula; }
    void IncomeDetails(IARU_YKYJ_TaxItemManager*, IARU_YKYJ_TaxItem*) override { ++Details; }
    void Focus(const std::string& field) override { Focused.push_back(field); }
};

inline IPtr<INsrItem> Person(const std::string& nsrid, const std::string& gh, const std::string& xm,
                             const std::string& zzlx = "201", int rzsglx = 10) {
    IPtr<INsrItem> p = GetTaxNsrManager()->NewNsrItem();
    p->SetNSRID(nsrid);
    p->SetGH(gh);
    p->SetXM(xm);
    p->SetZZLX(zzlx);
    p->SetZZHM("11010519491231" + nsrid);
    p->SetRZSGLX(rzsglx);
    return p;
}

class ReportEditFixture : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        SetKitModalRunner([](QDialog&) { return int(QDialog::Rejected); });
        Month("202103");
    }
    static void Month(const std::string& sdyf) {
        GetGlobalSystemBusinessInfo()->SetSDYF(sdyf);
        GetYKYJCategoryManager()->GetDeclareManager()->SetSDYF(sdyf);
    }
    // A manager of a kind, initialised, scripted.
    template <class M>
    IPtr<TScripted<M>> Manager() {
        auto m = New<TScripted<M>>();
        EXPECT_EQ(m->Init(), 0);
        m->Staff = GetTaxNsrManager()->NewNsrItems();
        m->Staff->Add(Person("P1", "001", "张三").get());
        m->Staff->Add(Person("P2", "002", "约翰", "208").get());
        return m;
    }
    // A row of the manager's kind for a person of its staff.
    static IPtr<IARU_YKYJ_TaxItem> Row(IARU_YKYJ_TaxItemManager& m, const std::string& sdxm, INsrItem* person) {
        IPtr<IARU_YKYJ_TaxItem> r;
        EXPECT_EQ(m.NewTaxItem(r, sdxm), 0) << sdxm;
        if (r && person) r->SetNsr(person);
        if (r) r->SetSDYF("202103");
        return r;
    }
    TWizardHost host_;
};

}  // namespace kv::test
