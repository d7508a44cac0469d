// The annual return manager, a registered service: holds one period's
// enterprise record and investors. Storage, the set-up from the assessment
// and the held state live in f_ARU_SCJY_NDSBMgrImpl.cpp, the matching with
// the assessment in f_ARU_SCJY_NDSBMatch.cpp, the calculation with the
// Hainan relief in f_ARU_SCJY_NDSBCalc.cpp, the checks in
// f_ARU_SCJY_NDSBCheck.cpp, the correction in f_ARU_SCJY_NDSBCorrect.cpp,
// the server queries in f_ARU_SCJY_NDSBQueries.cpp.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "f_ARU_SCJY_NDSBItemImpl.h"
#include "f_ARU_SCJY_NDSBMgrIntf.h"
#include "f_ARU_SCJY_TaxCommonImpl.h"

namespace kv::scjy {

class TNDSBManager : public TBusinessObject, public virtual INDSBManager {
    KV_BUSINESS_CLASS(TNDSBManager, TBusinessObject)
public:
    TNDSBManager();
    KV_INTERFACES(TBusinessObject, INDSBManager)
    KV_SERVICE_CLASS(TNDSBManager)

    IPtr<IErrorInfo> GetLastError() override { return FErrorInfo; }
    IPtr<INDSBQYItem> GetNDSBQYItem() override { return FNDSBQYItem; }
    IPtr<INDSBTZZItems> GetNDSBTZZItems() override { return FNDSBTZZItems; }
    int Init(const std::string& SKSSQQ, const std::string& SKSSQZ) override;
    int LoadNDSBData(const std::string& SKSSQQ, const std::string& SKSSQZ) override;
    int DownloadYJXX(const std::string& SKSSQQ, const std::string& SKSSQZ, INDSBTZZItems* Items,
                     IProgressView* ProgressView) override;
    IPtr<INDSBQYItem> NewNDSBQYItem() override { return New<TNDSBQYItem>(); }
    IPtr<INDSBTZZItem> NewNDSBTZZItem() override { return New<TNDSBTZZItem>(); }
    IPtr<INDSBTZZItems> NewNDSBTZZItems() override { return New<TNDSBTZZItems>(); }
    int CheckNDSBData() override;
    int CheckDataForTZZItem(INDSBTZZItem* Item) override;
    int CalculateTax() override;
    int CalculateTaxForTZZItem(INDSBTZZItem* Item) override;
    int ExportNDSBData(const std::string& FileName, INDSBTZZItem* Item, IInterface* Holder) override;
    int SaveNDSBData() override;
    int CheckCanRunGZForTZZItem(INDSBTZZItem* Item) override;
    int RunGZ(INDSBTZZItems* Items, IProgressView* ProgressView) override;
    int CheckCanRollBackGZForTZZItem(INDSBTZZItem* Item) override;
    int RollBackGZ(INDSBTZZItems* Items, IProgressView* ProgressView) override;
    int FillZxfjkc(INDSBTZZItem* Item, IProgressView* ProgressView) override;
    bool IsHainanAgent() override;
    int QueryHnGdrcBmd(const std::string& Year, INDSBTZZItems* Items, IProgressView* ProgressView) override;
    Currency CalcHnGdrcJmse(INDSBTZZItem* Item) override;
    int ReCalculateTaxForHnGdrcJmse(INDSBTZZItem* Item) override;
    int CheckNDSBData4Profit() override;
    int ClearZxfjkc(INDSBTZZItem* Item) override;
    int CheckNDSBData(INDSBTZZItems* Items) override;
    int SaveNDSBData(INDSBTZZItems* Items) override;
    int VerifyDoubleDipping(INDSBTZZItem* Item, std::string& Msg, IProgressView* ProgressView) override;

    // Steps of the operations above, also used by the matching.
    bool LoadNDSBQYItem(const std::string& SKSSQQ, const std::string& SKSSQZ, INDSBQYItem* Item);
    bool LoadNDSBTZZItems(const std::string& SKSSQQ, const std::string& SKSSQZ);
    int InitByHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ);
    bool InitDeclareInfo(INDSBTZZItems* Items);
    int MatchWithHDXX(const std::string& SKSSQQ, const std::string& SKSSQZ);
    int InitNDSBTZZItem(IPtr<INDSBTZZItem>& Item, const std::string& SKSSQQ, const std::string& SKSSQZ,
                        IHDXXTZZItem* HDXXItem);
    int DoCheckNDSBData(INDSBTZZItems* Items);
    // The enterprise record kept when the investor's correction started.
    bool LoadNDSBQYBGXX(const std::string& SKSSQQ, const std::string& SKSSQZ, const std::string& NSRID,
                        INDSBQYItem* Item);

    // Steps of the correction (f_ARU_SCJY_NDSBCorrect.cpp): one investor,
    // one of its tables.
    int DoRunGZ(INDSBTZZItem* Item, IProgressView* ProgressView);
    int BackupDataByTableName(const std::string& TableName, INDSBTZZItem* Item);
    int DoRollBackGZ(INDSBTZZItem* Item, IProgressView* ProgressView);
    int RestoreDataByTableName(const std::string& TableName, INDSBTZZItem* Item);

    // Steps of the server queries (f_ARU_SCJY_NDSBQueries.cpp).
    std::string DoGetZxfjkc(INDSBTZZItem* Item, IProgressView* ProgressView);
    int DoQueryHnGdrcBmd(const std::string& Year, int BatchID, INDSBTZZItems* Batch);
    int FetchHnGdrcBmd(int BatchID, INDSBTZZItems* Items);
    int DoDealQueryHnGdrcBmdFk(INDSBTZZItems* Items, const nlohmann::json& Data);
    std::string DoGetZHSDDeclareInfoByYear(INDSBTZZItem* Item, IProgressView* ProgressView);
    int RegisteredButUnclaimed(INDSBTZZItem* Item, std::string& Msg, IProgressView* ProgressView);

private:
    bool GetNDSBQYItemFromDB(const std::string& sql, INDSBQYItem* Item);
    bool LoadSchedules(const std::string& SKSSQQ, const std::string& SKSSQZ);
    bool DoSaveNDSBData(INDSBTZZItems* Items);
    bool SaveNDSBQYItem();
    bool CopyError(IErrorInfo* source);

    // Calculates each investor; the failures named together. 0, or -1 with
    // the lines in the error.
    int CalculateEach(INDSBTZZItems* Items, bool skipLocked, bool markChanged);
    int DoCalculateYYJSE(INDSBTZZItem* Item);
    // One investor's tax with the relief service of the run (nil: none).
    // Item the interface, or the return's own record class, read in place.
    template <class Item>
    int CalculateOne(Item* item, IJMSXManager* reliefs, Currency profit);
    // profit: the enterprise's adjusted income after last years' losses,
    // read once for a run over the investors.
    template <class Item>
    int CalculateInvestor(Item& t, IJMSXManager* reliefs, Currency profit);
    int CheckRules(INDSBTZZItem* Item);

    IPtr<IErrorInfo> FErrorInfo;
    IPtr<INDSBQYItem> FNDSBQYItem;
    IPtr<INDSBTZZItems> FNDSBTZZItems;
    IPtr<TSLXXManager> FSLXXManager;
    IPtr<IYJXXManager> FYJXXManager;
};

// The name the assessment gives the investor, empty without one.
std::string InvestorName(INDSBTZZItem* Item);
// The investor's share of the adjusted income after last years' losses,
// in raw units times 100 x Currency::Scale.
i128 ShareOf(INDSBQYItem& qy, INDSBTZZItem& t);
// The income on which the investor's donation limits are worked out: the
// share less the deductions and the investment offset, never below 0.
Currency AnnualDonationBase(INDSBQYItem& qy, INDSBTZZItem& t);

}  // namespace kv::scjy
