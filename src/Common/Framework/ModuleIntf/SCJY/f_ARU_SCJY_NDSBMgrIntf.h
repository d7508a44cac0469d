// The annual return of business-operation income for one tax period: the
// held enterprise record and investors, their storage, the set-up from the
// assessment, the calculation with the Hainan relief, the checks and the
// saving. Results: 0 success, -1 failure with the reason in GetLastError,
// unless said otherwise.
#pragma once

#include <string>

#include "f_ARU_SCJY_NDSBItemIntf.h"

namespace kv {

struct INDSBManager : virtual IBusinessObject {
    KV_DECLARE_IID("{665F69DF-E9C5-44F3-B309-DBE1B0301A60}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<INDSBQYItem> GetNDSBQYItem() = 0;
    virtual IPtr<INDSBTZZItems> GetNDSBTZZItems() = 0;
    // Loads the stored return and matches it with the assessment (1: it
    // changed, the reason in GetLastError); without stored investors builds,
    // calculates and stores it.
    virtual int Init(const std::string& SKSSQQ, const std::string& SKSSQZ) = 0;
    virtual int LoadNDSBData(const std::string& SKSSQQ, const std::string& SKSSQZ) = 0;
    // The prepaid tax of the unlocked investors of Items (NR009, the annual
    // business type).
    virtual int DownloadYJXX(const std::string& SKSSQQ, const std::string& SKSSQZ, INDSBTZZItems* Items,
                             IProgressView* ProgressView) = 0;
    virtual IPtr<INDSBQYItem> NewNDSBQYItem() = 0;
    // UPDATESTATUS 3, the owned schedules made.
    virtual IPtr<INDSBTZZItem> NewNDSBTZZItem() = 0;
    virtual IPtr<INDSBTZZItems> NewNDSBTZZItems() = 0;
    // The held investors: 0, -1, 3 or 4 as CheckNDSBData (Items).
    virtual int CheckNDSBData() = 0;
    // 0 passes; -1 an error; 3 the Hainan relief no longer matches the
    // return; 4 the investor qualifies for it but claims none (3 and 4 are
    // questions to the user).
    virtual int CheckDataForTZZItem(INDSBTZZItem* Item) = 0;
    // The enterprise figures, then every unlocked investor; one investor's
    // failure is reported in the error text, the others are still computed.
    virtual int CalculateTax() = 0;
    virtual int CalculateTaxForTZZItem(INDSBTZZItem* Item) = 0;
    // The annual form of one investor as a workbook; Holder is kept for the
    // call and not read.
    virtual int ExportNDSBData(const std::string& FileName, INDSBTZZItem* Item, IInterface* Holder) = 0;
    // The held return in one transaction.
    virtual int SaveNDSBData() = 0;
    virtual int CheckCanRunGZForTZZItem(INDSBTZZItem* Item) = 0;
    virtual int RunGZ(INDSBTZZItems* Items, IProgressView* ProgressView) = 0;
    // 0 allowed, 1 allowed once the user agrees, -1 refused.
    virtual int CheckCanRollBackGZForTZZItem(INDSBTZZItem* Item) = 0;
    virtual int RollBackGZ(INDSBTZZItems* Items, IProgressView* ProgressView) = 0;
    virtual int FillZxfjkc(INDSBTZZItem* Item, IProgressView* ProgressView) = 0;
    // The current agent belongs to Hainan (region code 46).
    virtual bool IsHainanAgent() = 0;
    virtual int QueryHnGdrcBmd(const std::string& Year, INDSBTZZItems* Items, IProgressView* ProgressView) = 0;
    // The tax above 15 % of the taxable income, never below 0.
    virtual Currency CalcHnGdrcJmse(INDSBTZZItem* Item) = 0;
    // Sets the Hainan relief row to CalcHnGdrcJmse and recalculates; 0 and
    // nothing changed without that row.
    virtual int ReCalculateTaxForHnGdrcJmse(INDSBTZZItem* Item) = 0;
    // The enterprise record's figures.
    virtual int CheckNDSBData4Profit() = 0;
    // Empties the six special additional deductions and recalculates.
    virtual int ClearZxfjkc(INDSBTZZItem* Item) = 0;
    virtual int CheckNDSBData(INDSBTZZItems* Items) = 0;
    // The given investors with the held enterprise record, in one
    // transaction.
    virtual int SaveNDSBData(INDSBTZZItems* Items) = 0;
    // 0 passes, 1 a question in Msg, -1 refused.
    virtual int VerifyDoubleDipping(INDSBTZZItem* Item, std::string& Msg, IProgressView* ProgressView) = 0;
};

}  // namespace kv
