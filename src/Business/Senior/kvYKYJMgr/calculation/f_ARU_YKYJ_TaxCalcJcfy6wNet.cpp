// The confirmations' exchange with the tax authority: the upload (ND007),
// the authority's list in three variants (ND006), the archive flag of the
// year (NC003), and whether last year was filed in every month.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

#include "f_ARU_YKYJ_TaxCalcEnv.h"
#include "f_ARU_YKYJ_TaxCalcJcfy6wImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_JsonLimit.h"
#include "f_ServiceIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

using TJson = nlohmann::json;

namespace {
constexpr int kPerRequest = 50;
constexpr int kPerBatch = 1000;
constexpr const char* kFlagName = "SERVICE_PARAM_KC6W_FLAG";

int RandomBelow(int n) {
    static std::mt19937 gen{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, n - 1)(gen);
}

void Position(IProgressView* progress, int p) {
    if (p != progress->GetPosition()) {
        progress->SetPosition(p);
        progress->ProcessMessages();
    }
}

std::string Text(const TJson& o, const char* key) {
    if (!o.is_object()) return {};
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

int Number(const std::string& text) {
    try {
        size_t used = 0;
        const int n = std::stoi(text, &used);
        return used == text.size() ? n : 0;
    } catch (...) {
        return 0;
    }
}

// A list passed by reference: made when nil, emptied.
void Fresh(IPtr<IARU_YKYJ_Jcfy6wItems>& items, TARU_YKYJ_Jcfy6wManager& m) {
    if (!items) items = m.NewJcfy6wItems();
    items->Clear();
}

class TSubRange {
public:
    TSubRange(IProgressView* view, int from, int to) : view_(view) { view_->BeginSubRange(from, to); }
    ~TSubRange() { view_->EndSubRange(); }

private:
    IProgressView* view_;
};

// The started view is finished on every way out.
class TStarted {
public:
    TStarted(IProgressView* view, const char* text) : view_(view) { view_->Start(text, 100, "进度"); }
    ~TStarted() { view_->Finish(); }

private:
    IProgressView* view_;
};

// A batch key of the channel, released on every way out.
class TBatchKey {
public:
    explicit TBatchKey(INetManager& cloud) : cloud_(cloud), key_(cloud.NewAsynKey()) {}
    ~TBatchKey() { cloud_.CancelAsynRequests(key_); }
    int Key() const { return key_; }

private:
    INetManager& cloud_;
    int key_;
};
}  // namespace

// ===== Upload =======================================================================================

void TARU_YKYJ_Jcfy6wManager::PostFailed(INetInfo* request) {
    const std::string code = request ? request->GetErrorCode() : std::string();
    if (!code.empty() && std::find(FBusinessCodes.begin(), FBusinessCodes.end(), code) != FBusinessCodes.end())
        FLastError->SetError(1, code);
    else
        FLastError->Assign(GetGlobalCloudNetManager()->GetErrorInfo().get());
}

bool TARU_YKYJ_Jcfy6wManager::OrganiseRequest(IARU_YKYJ_Jcfy6wItems* items, IARU_YKYJ_Jcfy6wItems* errors,
                                              IPtr<INetInfo>& request, int last, int first) {
    try {
        request = nullptr;
        TJson list = TJson::array();
        for (int i = first; i <= last; ++i) {
            IPtr<IARU_YKYJ_Jcfy6wItem> item = items->GetJcfy6wItem(i);
            IPtr<INsrItem> nsr = item ? item->GetNsr() : nullptr;
            if (!nsr) {
                if (item) errors->Add(item.get());
                continue;
            }
            list.push_back({{"zrrdah", nsr->GetZRRDZDAH()}, {"sfxskc", item->GetSFKC() == 1 ? "Y" : "N"}});
        }
        if (list.empty()) return true;
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        request = cloud->NewNetInfo("ND007");
        if (!request) {
            FLastError->Assign(cloud->GetErrorInfo().get());
            return false;
        }
        request->SetReqText(TJson{{"xskcnd", Year()}, {"mxList", std::move(list)}}.dump());
        return true;
    } catch (const std::exception& e) {
        Failed("TARU_YKYJ_Jcfy6wManager.OrganiseRequest", e);
        return false;
    }
}

bool TARU_YKYJ_Jcfy6wManager::DoParseReport(INetInfo* reply, IARU_YKYJ_Jcfy6wItems* items,
                                            IARU_YKYJ_Jcfy6wItems* errors) {
    try {
        const TJson answer = ParseJsonLimited(reply->GetRespText());
        const TJson* list = nullptr;
        if (answer.is_object() && answer.contains("errorList")) list = &answer["errorList"];
        else if (answer.is_object() && answer.contains("data") && answer["data"].is_object() &&
                 answer["data"].contains("errorList"))
            list = &answer["data"]["errorList"];
        if (!list || !list->is_array()) return true;
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        for (const TJson& e : *list) {
            IPtr<INsrItem> nsr = staff->GetNsrItemByDZDAH(Text(e, "zrrdah"));
            IPtr<IARU_YKYJ_Jcfy6wItem> item = nsr ? items->FindByNSRID(nsr->GetNSRID()) : nullptr;
            if (!item) continue;
            item->SetErrorCode(Text(e, "code"));
            errors->Add(item.get());
        }
        return true;
    } catch (const std::exception& e) {
        Failed("TARU_YKYJ_Jcfy6wManager.DoParseReport", e);
        return false;
    }
}

bool TARU_YKYJ_Jcfy6wManager::DoSynDeclare(IARU_YKYJ_Jcfy6wItems* items, IARU_YKYJ_Jcfy6wItems* errors) {
    IPtr<INetInfo> request;
    if (!OrganiseRequest(items, errors, request, items->GetCount() - 1, 0) || !request) return false;
    if (GetGlobalCloudNetManager()->HttpPost(request.get()) != 0) {
        PostFailed(request.get());
        return false;
    }
    return DoParseReport(request.get(), items, errors);
}

bool TARU_YKYJ_Jcfy6wManager::DoASynDeclare(IARU_YKYJ_Jcfy6wItems* items, IARU_YKYJ_Jcfy6wItems* errors,
                                            IProgressView* progress) {
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    const int count = items->GetCount();
    const int batches = (count + kPerBatch - 1) / kPerBatch;
    for (int k = 0; k < batches; ++k) {
        Position(progress, (k + 1) * 100 / batches);
        TBatchKey key(*cloud);
        const int left = count - k * kPerBatch;
        const int requests = std::min((left + kPerRequest - 1) / kPerRequest, kPerBatch / kPerRequest);
        for (int g = 0; g < requests; ++g) {
            const int first = k * kPerBatch + g * kPerRequest;
            const int last = std::min(first + kPerRequest, count) - 1;
            IPtr<INetInfo> request;
            if (!OrganiseRequest(items, errors, request, last, first) || !request) return false;
            if (cloud->AsynHttpPost(key.Key(), request.get()) != 0) {
                FLastError->Assign(cloud->GetErrorInfo().get());
                return false;
            }
        }
        for (int answered = 0; answered < requests; ++answered) {
            IPtr<INetInfo> got;
            int pending = 0;
            if (cloud->FetchData(key.Key(), got, pending) != 0) {
                PostFailed(got.get());
                return false;
            }
            if (got && !got->GetRespText().empty() && !DoParseReport(got.get(), items, errors)) return false;
            progress->ProcessMessages();
            if (pending == 0) break;
        }
    }
    return true;
}

bool TARU_YKYJ_Jcfy6wManager::DoSaveData2Server(IARU_YKYJ_Jcfy6wItems* items, IARU_YKYJ_Jcfy6wItems* errors,
                                                IProgressView* progress, IARU_YKYJ_Jcfy6wItems* accepted) {
    const bool ok = items->GetCount() > kPerRequest ? DoASynDeclare(items, errors, progress)
                                                     : DoSynDeclare(items, errors);
    if (!ok) return false;
    for (int i = 0; i < items->GetCount(); ++i) {
        IPtr<IARU_YKYJ_Jcfy6wItem> item = items->GetJcfy6wItem(i);
        if (item && !errors->FindByNSRID(item->GetNSRID())) accepted->Add(item.get());
    }
    return true;
}

int TARU_YKYJ_Jcfy6wManager::SaveDatas(IARU_YKYJ_Jcfy6wItems* items, IPtr<IARU_YKYJ_Jcfy6wItems>& errors,
                                       IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_Jcfy6wManager.SaveDatas");
    try {
        if (!items || items->GetCount() == 0) {
            FLastError->SetError(1, "参数异常，待保存数据不能为空。");
            return -1;
        }
        Fresh(errors, *this);
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TStarted started(view.get(), "正在保存数据，请稍候...");
        const int split = std::max(RandomBelow(10), 1) + 70;
        IPtr<IARU_YKYJ_Jcfy6wItems> accepted = NewJcfy6wItems();
        {
            TSubRange r(view.get(), 0, split);
            if (!DoSaveData2Server(items, errors.get(), view.get(), accepted.get())) return -1;
        }
        if (accepted->GetCount() == 0) return 0;
        TSubRange r(view.get(), split, 100);
        return DoSaveData2DB(accepted.get(), view.get(), false) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_Jcfy6wManager.SaveDatas", e);
    }
}

// ===== The authority's list ===========================================================================

bool TARU_YKYJ_Jcfy6wManager::DoLoopDownload(int page, IARU_YKYJ_Jcfy6wItems* items, int& total, int& pageSize,
                                             IProgressView* progress, TNetVariant variant,
                                             IARU_YKYJ_Jcfy6wItems* confirmed) {
    TJson body = {{"xskcnd", Year()}, {"pageNum", std::to_string(page)}};
    if (variant == TNetVariant::NoKczz) body["kczz"] = "0";
    if (variant == TNetVariant::NeedConfirm) {
        body["kczz"] = "1";
        body["sfkcqnjcfy"] = "2";
    }
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    IPtr<INetInfo> request = cloud->NewNetInfo("ND006");
    if (!request) {
        FLastError->Assign(cloud->GetErrorInfo().get());
        return false;
    }
    request->SetReqText(body.dump());
    if (cloud->HttpPost(request.get()) != 0) {
        FLastError->Assign(cloud->GetErrorInfo().get());
        return false;
    }
    const TJson answer = ParseJsonLimited(request->GetRespText());
    const TJson data = answer.is_object() && answer.contains("data") ? answer["data"] : TJson::object();
    total = Number(Text(data, "total"));
    pageSize = Number(Text(data, "pageSize"));
    if (!data.is_object() || !data.contains("mxList") || !data["mxList"].is_array()) return true;
    const TJson& list = data["mxList"];
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    for (size_t i = 0; i < list.size(); ++i) {
        Position(progress, int((i + 1) * 100 / list.size()));
        IPtr<INsrItem> nsr = staff->GetNsrItemByDZDAH(Text(list[i], "zrrdah"));
        if (!nsr) continue;
        IPtr<IARU_YKYJ_Jcfy6wItem> item = NewJcfy6wItem();
        item->SetNSRID(nsr->GetNSRID());
        const std::string flag = Text(list[i], "sfqrkc");
        item->SetSFKC(flag == "N" ? 0 : 1);
        if (flag == "Y" || flag == "N") confirmed->Add(item.get());
        items->Add(item.get());
    }
    return true;
}

bool TARU_YKYJ_Jcfy6wManager::DoNetDownload(IARU_YKYJ_Jcfy6wItems* items, TNetVariant variant,
                                            IARU_YKYJ_Jcfy6wItems* confirmed, IProgressView* progress) {
    confirmed->Clear();
    const int a = RandomBelow(5) + 30;
    int total = 0, pageSize = 0;
    {
        TSubRange r(progress, 0, a);
        if (!DoLoopDownload(1, items, total, pageSize, progress, variant, confirmed)) return false;
    }
    if (pageSize <= 0 || pageSize >= total) return true;
    const int pages = total / pageSize + (total % pageSize > 0 ? 1 : 0);
    for (int n = 2; n <= pages; ++n) {
        TSubRange r(progress, a + (n - 2) * 100 / (pages - 1), a + (n - 1) * 100 / (pages - 1));
        if (!DoLoopDownload(n, items, total, pageSize, progress, variant, confirmed)) return false;
    }
    return true;
}

int TARU_YKYJ_Jcfy6wManager::NetDownLoad(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_Jcfy6wManager.NetDownLoad");
    try {
        Fresh(items, *this);
        if (GetGlobalSystemBusinessInfo()->GetSDYF() < "202101") {
            FLastError->SetError(1, "当前属期不允许办理该业务。");
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TStarted started(view.get(), "正在处理数据，请稍候...");
        const int b = RandomBelow(5) + 80;
        IPtr<IARU_YKYJ_Jcfy6wItems> confirmed = NewJcfy6wItems();
        {
            TSubRange r(view.get(), 0, b);
            if (!DoNetDownload(items.get(), TNetVariant::All, confirmed.get(), view.get())) return -1;
        }
        TSubRange r(view.get(), b, 100);
        return DoSaveData2DB(confirmed.get(), view.get(), true) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_Jcfy6wManager.NetDownLoad", e);
    }
}

int TARU_YKYJ_Jcfy6wManager::DownloadNoKczz(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_Jcfy6wManager.DownloadNoKczz");
    try {
        Fresh(items, *this);
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TStarted started(view.get(), "正在查询数据，请稍候...");
        const int b = RandomBelow(5) + 80;
        IPtr<IARU_YKYJ_Jcfy6wItems> confirmed = NewJcfy6wItems();
        {
            TSubRange r(view.get(), 0, b);
            if (!DoNetDownload(items.get(), TNetVariant::NoKczz, confirmed.get(), view.get())) return -1;
        }
        TSubRange r(view.get(), b, 100);
        return DeleteItems(items.get(), view.get()) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_Jcfy6wManager.DownloadNoKczz", e);
    }
}

int TARU_YKYJ_Jcfy6wManager::DownloadNeedConfirmed(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_Jcfy6wManager.DownloadNeedConfirmed");
    try {
        Fresh(items, *this);
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TStarted started(view.get(), "正在处理中，请稍候...");
        IPtr<IARU_YKYJ_Jcfy6wItems> confirmed = NewJcfy6wItems();
        return DoNetDownload(items.get(), TNetVariant::NeedConfirm, confirmed.get(), view.get()) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_Jcfy6wManager.DownloadNeedConfirmed", e);
    }
}

// ===== Last year and the archive flag ===================================================================

int TARU_YKYJ_Jcfy6wManager::PreYearHasMatchedData(bool& flag, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_Jcfy6wManager.PreYearHasMatchedData");
    flag = false;
    try {
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TStarted started(view.get(), "正在处理中，请稍候...");
        const std::string prev = std::to_string(std::atoi(Year().c_str()) - 1);
        IPtr<IARU_DeclareManager> declare = CalcDeclareManager();
        for (int m = 1; m <= 12; ++m) {
            Position(view.get(), m * 100 / 12);
            IPtr<IARU_DeclareInfo> info = declare->LoadData(prev + Format("%.2d", {m}));
            if (!info || info->GetSBRC() == 0) return 0;
        }
        flag = true;
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_Jcfy6wManager.PreYearHasMatchedData", e);
    }
}

int TARU_YKYJ_Jcfy6wManager::QueryArchiveFlag(const std::string&, IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_Jcfy6wManager.QueryArchiveFlag");
    try {
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TStarted started(view.get(), "数据初始化，请稍后...");
        const std::string year = Year();
        IPtr<IUserConfig> config = GetGlobalUserConfig();
        if (SameText(config->ReadValue(kFlagName, year, ""), "N")) return 3;
        IPtr<IStringList> shared = GetServiceFactory()->GetSharedValues();
        if (shared->IndexOfName(kFlagName) >= 0) return Number(shared->GetValue(kFlagName));
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        IPtr<INetInfo> request = cloud->NewNetInfo("NC003");
        if (!request) {
            FLastError->Assign(cloud->GetErrorInfo().get());
            return -1;
        }
        request->SetReqText(TJson{{"nd", year}}.dump());
        if (cloud->HttpPost(request.get()) != 0) {
            FLastError->Assign(cloud->GetErrorInfo().get());
            return -1;
        }
        const TJson answer = ParseJsonLimited(request->GetRespText());
        const TJson data = ParseJsonLimited(Text(answer, "data"));
        int result = 0;
        if (SameText(Text(data, "gjbz"), "Y")) {
            result = 3;
            config->WriteValue(kFlagName, year, "N");
        }
        shared->SetValue(kFlagName, std::to_string(result));
        return result;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_Jcfy6wManager.QueryArchiveFlag", e);
    }
}

}  // namespace kv
