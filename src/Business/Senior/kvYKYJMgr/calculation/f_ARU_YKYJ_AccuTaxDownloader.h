// Builds the earlier months' tax base of a month: rebuilt from the previous
// month's local results, or fetched per department from the tax authority
// (ND001) and merged per person and income item. Marks which records
// changed against the stored base; stores nothing itself.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "f_ARU_YKYJ_TaxCalcPreTaxIntf.h"
#include "f_CommonIntf.h"
#include "f_Currency.h"

namespace kv {

using TJson = nlohmann::json;

class TBaseDownloader {
public:
    explicit TBaseDownloader(std::string sdyf);
    virtual ~TBaseDownloader() = default;
    virtual bool Download(IYKYJPreviousTaxItems* items, IProgressView* progress) = 0;

    std::string FSDYF;
    IPtr<IErrorInfo> FLastError;
    bool FChanged = false;
    bool FOwnDeptFound = false;

protected:
    bool Failed(const char* method, const std::exception& e);
    // The stored base of the month, or false with the manager's reason.
    bool LoadExisting(IPtr<IYKYJPreviousTaxItems>& existing);
};

class TLocalDownloader : public TBaseDownloader {
public:
    using TBaseDownloader::TBaseDownloader;
    bool Download(IYKYJPreviousTaxItems* items, IProgressView* progress) override;
    bool DealWithPreSDYF(const std::string& prevSdyf, IProgressView* progress);
    bool LoadPreAccuData(const std::string& prevSdyf, IYKYJPreviousTaxItems* existing, IProgressView* progress,
                         IYKYJPreviousTaxItems* items);
    bool DealWithExistDatas(IYKYJPreviousTaxItems* existing, IYKYJPreviousTaxItems* items, IProgressView* progress);
};

// One income item of one person as the authority reports it; amounts are
// summed as Currency.
struct TMainSubNodeData {
    std::string Zrrdah, SdxmDm;
    Currency Ljsre, Ljmssr, Ljzxkchj, Ljqtkchj, Ljjmse, Ljzykcdjze, Ljfy, Ljyyjse, Ybtse, Ljjbjcfy;
};
struct TMainNodeData {
    std::string Zrrdah;
    std::vector<TMainSubNodeData> SubNodes;
};
using TMainNodes = std::vector<TMainNodeData>;

class TServerDownloader : public TBaseDownloader {
public:
    using TBaseDownloader::TBaseDownloader;
    bool Download(IYKYJPreviousTaxItems* items, IProgressView* progress) override;
    // Fetches one department into the nodes; the further departments the
    // answer names are added to departments when it is given.
    bool DoDownloadData(const std::string& bmbh, bool withOthers, IProgressView* progress,
                        std::vector<std::string>* departments, TMainNodes& nodes);
    // The answer's one JSON file as text, or false with the reason. Every
    // file the answer made is removed again.
    bool DecodeNetResponse(const std::string& data, std::string& content);
    bool DoParseIncomePart(const TJson& rows, TMainNodes& nodes);
    bool DoDataSwitch(IYKYJPreviousTaxItems* existing, IYKYJPreviousTaxItems* items, IProgressView* progress,
                      TMainNodes& nodes);
    bool DoDealWithRemainData(IYKYJPreviousTaxItems* existing, IYKYJPreviousTaxItems* items, IProgressView* progress);

private:
    bool NetDownload(const std::string& bmbh, bool withOthers, TJson& reply);
};

class TARU_YKYJ_AccuTax_Downloader {
public:
    TARU_YKYJ_AccuTax_Downloader();
    // January gives success without records. False with the reason in FLastError.
    bool Download(const std::string& sdyf, IYKYJPreviousTaxItems* items, bool& ownDeptFound, IProgressView* progress,
                  TTaxBaseSource source);

    IPtr<IErrorInfo> FLastError;
    bool FChanged = false;
    bool FOwnDeptFound = false;

private:
    bool Run(TBaseDownloader& downloader, IYKYJPreviousTaxItems* items, IProgressView* progress);
};

}  // namespace kv
