// The return form workbooks of one investor: the prepayment return on the
// A form, the annual return on the B form, each with its five schedules
// (tax-deferred pension and commercial health insurance, reliefs, treaty
// relief, donations), filled into the installation's templates through the
// host's Excel service and saved under the caller's file name.
#pragma once

#include <map>
#include <string>

#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_ARU_SCJY_JMXXIntf.h"
#include "f_ARU_SCJY_SYJKBXIntf.h"
#include "f_ARU_SCJY_SYYLBXIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_TaxNsrIntf.h"


namespace kv::scjy {

enum class TReturnForm { A, B };

// What the export reads of one investor's return; the records are read
// only. Amounts are read by their property names from the investor and the
// enterprise record; Extra holds those an investor record does not publish.
struct TFormSource {
    TReturnForm Form = TReturnForm::A;
    IBusinessObject* Investor = nullptr;
    IBusinessObject* Enterprise = nullptr;
    std::string NSRID, SKSSQQ, SKSSQZ;  // the investor's
    std::string QYSKSSQQ, QYSKSSQZ;     // the enterprise's
    int32_t QYLX = 0;
    int32_t SBFS = 1;  // the A form's declaration method
    Currency ZYKCDGRJZZC;
    std::map<std::string, Currency> Extra;
    IPtr<IHDXXTZZItem> Assessment;
    IPtr<ISYYLBXItems> Pension;
    IPtr<ISYJKBXItems> Health;
    IPtr<IJMSXItems> Reliefs;
    IPtr<ISSXDItem> Treaty;
    IPtr<IARU_ZYKCDJZZCSummaryItem> Donations;
};

// The investor record and what hangs on it (a prepayment or an annual one).
template <class TInvestor>
void TakeInvestor(TFormSource& s, TInvestor* item) {
    if (!item) return;
    s.Investor = item;
    s.NSRID = item->GetNSRID();
    s.SKSSQQ = item->GetSKSSQQ();
    s.SKSSQZ = item->GetSKSSQZ();
    s.ZYKCDGRJZZC = item->GetZYKCDGRJZZC();
    s.Assessment = item->GetHDXXTZZItem();
    s.Pension = item->GetSYYLBXItems();
    s.Health = item->GetSYJKBXItems();
    s.Reliefs = item->GetJMSXItems();
    s.Treaty = item->GetSSXDItem();
    s.Donations = item->GetZYKCDJZZCSummaryItem();
}

// 0 when the workbook was saved; -1 with the reason in `error` otherwise
// (nothing is written then, and an old file stays as it was). Exports of
// the process take turns: the Excel service has one current workbook.
// `operation` names the caller in the trace and the log.
int ExportReturnForm(const TFormSource& source, const std::string& fileName, IErrorInfo* error,
                     const char* operation);

// The template file of the form below the sub-application's template folder.
std::string FormTemplateName(TReturnForm form);

// The texts the export writes, for the callers' own use and the tests.
// A record's date ("yyyy-mm-dd") as "yyyy年MM月dd日".
std::string FormDateText(const std::string& text);
std::string PeriodText(const std::string& from, const std::string& to);
std::string DeclarationMethodText(int32_t SBFS);
std::string AmountText(Currency value);

// The schedules of sheets 1 to 5 on the current workbook.
void FillSchedules(const TFormSource& source, IExcelWorkbook& book, INsrItem& person);

}  // namespace kv::scjy
