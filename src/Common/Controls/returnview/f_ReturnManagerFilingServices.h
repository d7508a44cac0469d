// The filing services of a return over its category facade, what every
// return's are alike: the declaration manager behind the facade, the
// income kinds as the return's view services read them, the host's
// donation schedule of the return, the staff manager's check of earlier
// failed filings, and the hall and standard exports. Facade gives
//   Category(): the facade (nil when it cannot be had);
//   Views(): the return's view services;
//   kDonationKind: the host's donation schedule of the return.
// Base is the return's filing services interface.
#pragma once

#include "f_ReturnManagerServices.h"
#include "f_SessionFilingServices.h"
#include "f_TaxNsrIntf.h"

namespace kv {

template <class Base, class Facade>
class TReturnManagerFilingServices : public TDeclarationFilingServices<Base> {
public:
    using TDeclarationFilingServices<Base>::TDeclarationFilingServices;

    std::vector<TReturnCategory> TaxItemCategories() override { return Facade::Views().TaxItemCategories(); }
    TReturnKindFigures KindFigures(const TReturnReport& report) override { return Facade::Views().KindFigures(report); }
    bool DonationsCanDeclare(const std::string& sdyf, std::string& reasonFile) override {
        IPtr<IARU_ScheduleManager> m = returnview::Required(ARU_ScheduleManager(), "附表管理");
        if (m->CanDeclareSchedule(sdyf, Facade::kDonationKind)) return true;
        reasonFile = returnview::ErrorText(m->GetLastError());
        return false;
    }
    bool HasDeclareFailData(IStringList* persons) override {
        return returnview::Required(GetTaxNsrManager(), "纳税人管理")
            ->HasDeclareFailData(persons, returnview::Progress().get());
    }
    int ExportHall(const std::string& target, const std::string& params, std::string& error) override {
        auto exports = Exports();
        const int result = exports->ExportHallExcel(target, params, returnview::Progress().get());
        if (result != 0) error = returnview::ErrorText(exports->GetLastError());
        return result;
    }
    int ExportStandard(const std::string& target, std::string& error) override {
        auto exports = Exports();
        const int result = exports->ExportStandardExcel(target, returnview::Progress().get());
        if (result != 0) error = returnview::ErrorText(exports->GetLastError());
        return result;
    }

protected:
    static auto Categories() { return returnview::Required(Facade::Category(), "填写报表模式管理"); }
    IPtr<IARU_DeclareManager> Declarations() override {
        return returnview::Required(Categories()->GetDeclareManager(), "申报管理");
    }

private:
    static auto Exports() { return returnview::Required(Categories()->GetExportMgr(), "导出管理"); }
};

}  // namespace kv
