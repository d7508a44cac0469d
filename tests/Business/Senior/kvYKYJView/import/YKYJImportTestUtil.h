// What the tests of the imports share: a wage manager whose shortcuts
// (zero rows, last month's copy, the deduction checks and pre-fill) answer
// as the test says and write down how they were called, persons made in
// memory, and a filling host that counts its refreshes.
#pragma once

#include <string>
#include <vector>

#include "YKYJFillTestUtil.h"
#include "f_ReportFillLogic.h"

namespace kv::test {

inline IPtr<INsrItem> NewPerson(const std::string& nsrid, const std::string& xm, const std::string& zzhm,
                                const std::string& dzdah = {}) {
    IPtr<INsrItem> person = GetTaxNsrManager()->NewNsrItem();
    person->SetNSRID(nsrid);
    person->SetXM(xm);
    person->SetZZLX("201");
    person->SetZZHM(zzhm);
    person->SetZRRDZDAH(dzdah);
    return person;
}

class TImportWageManager : public TScriptedWageManager {
public:
    std::vector<std::string> Calls;
    std::vector<IPtr<INsrItem>> Eligible, Left, Uncollected;
    int CheckResult = 0, PrefillResult = 0;
    bool PreMonthRows = false;

    int LoadNsrByOption(IPtr<INsrItems>& nsrs, bool, const std::string& sdyf, int option, IProgressView*,
                        IARU_YKYJ_TaxItems*) override {
        Calls.push_back("LoadNsrByOption:" + sdyf + ":" + std::to_string(option));
        nsrs = GetTaxNsrManager()->NewNsrItems();
        for (const IPtr<INsrItem>& p : Eligible) nsrs->AddNsr(p.get());
        return 0;
    }
    int GenerateZeroSRObjects(INsrItems* nsrs, IARU_YKYJ_TaxItems* target, const std::string& params,
                              IProgressView*) override {
        Calls.push_back("Generate:" + params + ":" + std::to_string(nsrs->GetCount()));
        for (int i = 0; i < nsrs->GetCount(); ++i) {
            IPtr<IARU_YKYJ_TaxItem> row;
            NewTaxItem(row, "0101");
            row->SetNSRID(nsrs->GetNsrItem(i)->GetNSRID());
            target->AddTaxItem(row.get());
        }
        return 0;
    }
    bool CanImportFromPreMonth(const std::string&) override { return PreMonthRows; }
    int CheckZxfjkcYTJE(IInterface*, IPtr<INsrItems>& noDeduction, IPtr<INsrItems>& noData) override {
        Calls.push_back("CheckZxfjkcYTJE");
        noDeduction = List(Left);
        noData = List(Uncollected);
        return CheckResult;
    }
    int ZxfjkcYT(INsrItems* nsrs, const std::string& params, IProgressView*) override {
        Calls.push_back("ZxfjkcYT:" + params + ":" + std::to_string(nsrs ? nsrs->GetCount() : -1));
        GetLastError()->SetError(0, "预填成功2人");
        return PrefillResult;
    }
    int LoadObjects(IPtr<IARU_YKYJ_TaxItems>& items, bool, bool, IARU_YKYJ_TaxQueryCondition*, IProgressView*,
                    IARU_YKYJ_TaxItems*) override {
        Calls.push_back("LoadObjects");
        if (!items) items = GetTaxItems();
        return 0;
    }

    static IPtr<INsrItems> List(const std::vector<IPtr<INsrItem>>& persons) {
        IPtr<INsrItems> list = GetTaxNsrManager()->NewNsrItems();
        for (const IPtr<INsrItem>& p : persons) list->AddNsr(p.get());
        return list;
    }
};

class TCountingImportHost : public TReportFillHost {
public:
    int Grid = 0, Notified = 0;
    std::vector<IARU_YKYJ_TaxItem*> Chosen;
    void GridChanged() override { ++Grid; }
    void TotalsChanged() override {}
    void NotifyMainView() override { ++Notified; }
    std::vector<IARU_YKYJ_TaxItem*> ChosenRows() override { return Chosen; }
};

class YKYJImportFixture : public YKYJFillFixture {
protected:
    void SetUp() override {
        YKYJFillFixture::SetUp();
        services_->Month = "202403";
        GetGlobalSystemBusinessInfo()->SetSDYF("202403");
        ASSERT_EQ(manager_->Init(), 0);
        logic_.Attach(manager_.get(), TSDXMKind::GZXJ, nullptr);
    }
    void TearDown() override {
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        SetKitModalRunner({});
        YKYJFillFixture::TearDown();
    }
    // A loaded wage row of the person.
    IPtr<IARU_YKYJ_TaxItem> AddRow(const std::string& nsrid, Currency income = Currency(1000)) {
        IPtr<IARU_YKYJ_TaxItem> row;
        EXPECT_EQ(manager_->NewTaxItem(row, "0101"), 0);
        row->SetNSRID(nsrid);
        row->SetXM("员工" + nsrid);
        row->SetSRE(income);
        manager_->GetTaxItems()->AddTaxItem(row.get());
        return row;
    }

    IPtr<TImportWageManager> manager_ = New<TImportWageManager>();
    TCountingImportHost host_;
    TReportFillLogic logic_{host_};
};

}  // namespace kv::test
