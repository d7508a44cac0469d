// The tax authority asked about persons the agent knows (NP005, NP004),
// persons submitted earlier downloaded (NP007, NP008) and a person whose
// file number was merged into another's removed (NP009).
#include <climits>
#include <ctime>
#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_NsrCloud.h"
#include "f_NsrCloudBatches.h"
#include "f_NsrCodeText.h"
#include "f_NsrDAO.h"
#include "f_NsrMgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// Milliseconds since 1970 (UTC) as the local date; unset for a missing,
// null or unreadable value.
TDate DateOfMillis(const TJson& object, const char* key) {
    const std::string text = JsonText(object, key);
    int64_t ms = 0;
    if (text.empty() || !TryStrToInt64(text, ms)) return TDate(kEmptyDate);
    const std::time_t seconds = std::time_t(ms / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return TDate(kEmptyDate);
    return TDate(EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
}

bool OneOf(const std::string& v, std::initializer_list<const char*> list) {
    for (const char* s : list)
        if (v == s) return true;
    return false;
}

// The employment kinds a download takes over.
bool TakenOver(const TJson& p) {
    return JsonText(p, "type") == "SUCCESS" && OneOf(JsonText(p, "rzsgcylxDm"), {"10", "21", "22", "23"});
}

IPtr<INsrItem> DownloadedPerson(ITaxNsrManager& m, const TJson& p) {
    IPtr<INsrItem> n = m.NewNsrItem();
    const auto text = [&](const char* key) { return JsonText(p, key); };
    const std::string type = text("sfzjlxDm"), gj = text("gj");
    const bool chineseNamed = OneOf(type, {"201", "227", "210", "213", "237", "238"}) ||
                              (type == "299" && gj == NsrCodes().China);
    n->SetZZLX(type);
    n->SetZZHM(text("sfzjhm"));
    if (chineseNamed) {
        n->SetXM(text("zwxm"));
    } else {
        n->SetXM(text("ywxm"));
        n->SetWJR_XM(text("zwxm"));
    }
    n->SetZRRDZDAH(text("zrrdah"));
    n->SetSBZT(2);
    n->SetNSRSBH(text("nsrsbh"));
    const int jybz = StrToIntDef(text("jybz"), 0);
    n->SetRZZT(jybz == 1 ? 2 : jybz == 2 ? 3 : jybz != 0 ? 0 : NsrAuthorityVerifies(type) ? 1 : 4);
    n->SetGJ(gj);
    n->SetXB(StrToIntDef(text("xbDm"), -1));
    n->SetCSNY(DateOfMillis(p, "csrq"));
    n->SetXL(text("xlDm"));
    n->SetJCJZD_SHENG(text("jzdsjxzqhszDm"));
    n->SetJCJZD_SHI(text("jzddsxzqhszDm"));
    n->SetJCJZD_QX(text("jzdqxxzqhszDm"));
    n->SetJCJZD_JD(text("jzdjdxzDm"));
    n->SetJCJZD_XXDZ(text("jzdxxdz"));
    n->SetHJSZD_SHENG(text("hjdsjxzqhszDm"));
    n->SetHJSZD_SHI(text("hjddsxzqhszDm"));
    n->SetHJSZD_QX(text("hjdqxxzqhszDm"));
    n->SetHJSZD_JD(text("hjdjdxzDm"));
    n->SetHJSZD_XXDZ(text("hjdxxdz"));
    n->SetLXDZ_SHENG(text("lxdsjxzqhszDm"));
    n->SetLXDZ_SHI(text("lxddsxzqhszDm"));
    n->SetLXDZ_QX(text("lxdqxxzqhszDm"));
    n->SetLXDZ_JD(text("lxdjdxzDm"));
    n->SetLXDZ_XXDZ(text("lxdxxdz"));
    n->SetLXDH(text("sjhm"));
    n->SetDZYX(text("lxfs"));
    Currency money;
    n->SetGRTZE(Currency::TryParse(text("grtze"), money) ? money : Currency());
    n->SetGRTZBL(Currency::TryParse(text("tzbl"), money) ? money : Currency());
    n->SetSFCJ(text("cjbz") == "1");
    n->SetSFLS(text("lsbz") == "1");
    n->SetSFGL(text("glbz") == "1");
    n->SetCJZH(text("cjzjhm"));
    n->SetLSZH(text("lszjhm"));
    n->SetRZSGLX(StrToIntDef(text("rzsgcylxDm"), 0));
    n->SetRZSGRQ(DateOfMillis(p, "sgqxq"));
    n->SetLZRQ(DateOfMillis(p, "sgqxz"));
    n->SetZW(text("jnzw"));
    n->SetKHYH(text("yhhbDm"));
    n->SetYHZH(text("yhzh"));
    n->SetKHYH_SHENG(text("khhsfxzqhszdm"));
    n->SetWJR_SCRJSJ(DateOfMillis(p, "scrjsj"));
    n->SetWJR_YJLJSJ(DateOfMillis(p, "yjljsj"));
    n->SetBZ(text("bz"));
    n->SetWJR_SSSY(text("sssydm"));
    n->SetSFKCJCFY(StrToIntDef(text("sfkcjcfy"), 0));
    n->SetWJR_CSGJ(text("csd"));
    n->SetRZNDJYQK(text("rzndjyqxDm"));
    return n;
}

// The checks of a person before a search.
bool SearchFault(INsrItem* item, std::string& message) {
    if (!item) message = "没有需要查询的人员信息";
    else if (item->GetXM().empty()) message = "查询人员的姓名不能为空！";
    else if (item->GetZZLX().empty()) message = "查询人员的证件类型不能为空！";
    else if (item->GetZZHM().empty()) message = "查询人员的证件号码不能为空！";
    else if (NsrAuthorityZZLX(item->GetZZLX()).empty()) message = "查询人员的证件类型不正确！";
    return !message.empty();
}

}  // namespace

int TTaxNsrManager::SearchNSRInfo(INsrItem* item, const std::string&, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.SearchNSRInfo");
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        lastError_->Clear();
        if (std::string fault; SearchFault(item, fault)) {
            lastError_->SetError(1, fault);
            return -1;
        }
        view->Start("正在查询人员信息，请稍后...", 100, "进度");
        TCloudPost post;
        IPtr<IErrorInfo> netError = NewModuleErrorInfo();
        const std::string request = JsonBody(
            {{"djxh", GetGlobalKjywrInfo()->GetDJXH()}, {"bmbh", ""}, {"zrrdah", item->GetZRRDZDAH()}}, false);
        if (!post.Post("NP005", request, *netError)) {
            LogError("[TTaxNsrManager.DoSearchNSRInfo DoPostInfo]" + netError->GetErrorMsg());
            lastError_->SetError(1, "查询失败，请稍后重试。");
            view->Finish();
            return -1;
        }
        const TJson a = ParseAnswer(post.Answer());
        const std::string xm = a.is_object() && a.contains("data") ? JsonText(a["data"], "xm") : std::string();
        view->Finish();
        if (xm.empty()) {
            LogError(std::string("[TTaxNsrManager.DoSearchNSRInfo]") + (a.is_discarded() ? "无返回信息" : "无返回数据"));
            lastError_->SetError(1, "未从局端查询到该人员的采集信息，请尝试在申报成功后再查询。");
            return -1;
        }
        item->SetXM(xm);
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        LogMethodError("TTaxNsrManager.SearchNSRInfo", e);
        return -1;
    }
}

int TTaxNsrManager::GetCJRYInfos(INsrItem* item, IPtr<INsrItems>& items, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.GetCJRYInfos");
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        lastError_->Clear();
        if (std::string fault; SearchFault(item, fault)) {
            lastError_->SetError(1, fault);
            return -1;
        }
        view->Start("正在查询人员信息，请稍后...", 100, "进度");
        TCloudPost post;
        IPtr<IErrorInfo> netError = NewModuleErrorInfo();
        const std::string request =
            JsonBody({{"djxh", GetGlobalKjywrInfo()->GetDJXH()}, {"zrrdah", item->GetZRRDZDAH()}}, false);
        if (!post.Post("NP005", request, *netError)) {
            LogError("[TTaxNsrManager.DoGetCJRYInfos]" + netError->GetErrorMsg());
            lastError_->SetError(1, "查询失败，请稍后重试。");
            view->Finish();
            return -1;
        }
        view->Finish();
        const TJson a = ParseAnswer(post.Answer());
        const bool usable = a.is_object() && a.contains("data") && a["data"].is_array() && !a["data"].empty();
        if (!usable) {
            LogError(std::string("[TTaxNsrManager.DoGetCJRYInfos]") + (a.is_discarded() ? "无返回信息" : "无返回数据"));
            lastError_->SetError(1, item->GetZZLX() == NsrCodes().ResidentCard
                                        ? "更新失败，该人员在税务局端不存在验证通过的身份信息。"
                                        : "更新失败，未获取到有效的人员信息。");
            return -1;
        }
        items = NewNsrItems();
        for (const TJson& r : a["data"]) {
            const std::string type = JsonText(r, "sfzjlxDm"), number = JsonText(r, "sfzjhm"), xm = JsonText(r, "xm");
            if (JsonText(r, "jybz") != "1" || type.empty() || number.empty() || xm.empty()) continue;
            if (NsrLocalZZLX(type) != item->GetZZLX()) continue;
            IPtr<INsrItem> copy = NewNsrItem();
            copy->AssignFrom(item);
            copy->SetXM(xm);
            if (item->GetZZLX() != NsrCodes().ResidentCard) copy->SetZZHM(number);
            items->AddNsr(copy.get());
        }
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        LogMethodError("TTaxNsrManager.GetCJRYInfos", e);
        return -1;
    }
}

bool TTaxNsrManager::DoDownBDXX(INsrItem& item, TJson& data) {
    TCloudPost post;
    if (!post.Post("NP004", JsonBody({{"zrrdah", item.GetZRRDZDAH()}}, false), *lastError_)) {
        LogError("[TTaxNsrManager.DownBDXX] " + lastError_->GetErrorMsg());
        return false;
    }
    const TJson a = ParseAnswer(post.Answer());
    if (!a.is_object() || !a.contains("data") || !a["data"].is_object()) {
        LogError(std::string("[TTaxNsrManager.DownBDXX] ") + (a.is_discarded() ? "无返回信息" : "无返回数据"));
        lastError_->SetError(1, "未查询到可更新的身份信息。");
        return false;
    }
    data = a["data"];
    return true;
}

int TTaxNsrManager::DownBDXX(INsrItem* item, IPtr<INsrItems>& items, IProgressView*) {
    KV_TRACE("TTaxNsrManager.DownBDXX");
    try {
        lastError_->Clear();
        if (!item) {
            lastError_->SetError(1, "人员信息不存在。");
            return -1;
        }
        TJson data;
        if (!DoDownBDXX(*item, data)) return -1;
        if (!items) items = NewNsrItems();
        items->Clear();
        const std::string main = JsonText(data, "zrrdah");
        std::string merged;
        for (const TJson& v : data.contains("bdxxlb") && data["bdxxlb"].is_array() ? data["bdxxlb"] : TJson::array()) {
            const std::string number = v.is_string() ? v.get<std::string>() : v.dump();
            if (number != item->GetZRRDZDAH()) merged += (merged.empty() ? "" : ",") + number;
        }
        if (!merged.empty()) {
            item->SetBDDAH(merged);
            IPtr<INsrItems> one = NewNsrItems();
            one->AddNsr(item);
            if (SaveObjects(one.get(), "SAVETYPE=UPDATE;", false, nullptr) != 0) {
                lastError_->SetError(1, "并档信息更新失败。");
                return -1;
            }
        }
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        for (const TJson& r : data.contains("zjxxlb") && data["zjxxlb"].is_array() ? data["zjxxlb"] : TJson::array()) {
            const int jybz = StrToIntDef(JsonText(r, "jybz"), -1);
            if (jybz != 0 && jybz != 1) continue;
            const std::string type = JsonText(r, "sfzjlxDm"), number = JsonText(r, "sfzjhm"), xm = JsonText(r, "xm"),
                              gj = JsonText(r, "gjhdqszDm");
            if (type == item->GetZZLX() && number == item->GetZZHM() && xm == item->GetXM() && gj == item->GetGJ()) continue;
            IPtr<INsrItem> n = NewNsrItem();
            n->SetZZLX(type);
            n->SetZZHM(number);
            n->SetXM(xm);
            n->SetGJ(gj);
            n->SetNSRSBH(JsonText(r, "nsrsbh"));
            n->SetZRRDZDAH(main);
            n->SetRZZT(jybz == 1 ? 2 : 0);
            n->SetSBZT(0);
            const std::string csrq = JsonText(r, "csrq");
            n->SetCSNY(TDate(csrq.empty() || csrq == "null" ? TDateTime{0} : funcs->TextToDate(csrq, TDateTime{0})));
            n->SetBDDAH(merged);
            items->AddNsr(n.get());
        }
        lastError_->Clear();
        const bool found = items->GetCount() > 0;
        if (!found) {
            lastError_->SetError(1, merged.empty() ? "未查询到可更新的身份信息。" : "并档信息更新成功，未查询到可更新的身份信息。");
            return 1;
        }
        if (!merged.empty()) {
            lastError_->SetError(1, "并档信息更新成功，是否继续更新人员基本信息？");
            return 4;
        }
        return 0;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.DownBDXX", e);
        return -1;
    }
}

IPtr<INsrItem> TTaxNsrManager::GetMainZrrDAHNsrItem(INsrItem& item) {
    TJson data;
    IPtr<IErrorInfo> netError = NewModuleErrorInfo();
    TCloudPost post;
    if (!post.Post("NP004", JsonBody({{"zrrdah", item.GetZRRDZDAH()}}, false), *netError)) {
        lastError_->SetError(1, "删除失败，" + netError->GetErrorMsg());
        return nullptr;
    }
    const TJson a = ParseAnswer(post.Answer());
    const std::string main = a.is_object() && a.contains("data") ? JsonText(a["data"], "zrrdah") : std::string();
    if (main.empty()) {
        LogError("[TTaxNsrManager.DeleteDuplicateNsrItem] 删除失败，未查询到人员主档案号。");
        lastError_->SetError(1, "删除失败，未查询到人员主档案号。");
        return nullptr;
    }
    if (main == item.GetZRRDZDAH()) {
        LogError("[TTaxNsrManager.DeleteDuplicateNsrItem] sMainZrrDAH = " + main);
        lastError_->SetError(1, "删除失败，该人员为主档案身份信息，不允许删除。");
        return nullptr;
    }
    IPtr<INsrItem> kept = mainItems_->GetNsrItemByDZDAH(main);
    if (!kept) {
        LogError("[TTaxNsrManager.DeleteDuplicateNsrItem] sMainZrrDAH = " + main);
        lastError_->SetError(1, "删除失败，系统中未查询到该人员的主档案身份信息，请确认主档案身份信息已采集并报送成功。");
    }
    return kept;
}

IPtr<INsrItem> TTaxNsrManager::GetSameZrrDAHNsrItem(INsrItem& item) {
    for (int i = 0; i < mainItems_->GetCount(); ++i) {
        IPtr<INsrItem> n = mainItems_->GetNsrItem(i);
        if (n->GetZRRDZDAH() == item.GetZRRDZDAH() && n->GetNSRID() != item.GetNSRID()) return n;
    }
    return nullptr;
}

int TTaxNsrManager::DeleteDuplicateNsrItem(INsrItem* item, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.DeleteDuplicateNsrItem");
    try {
        lastError_->Clear();
        if (!item || item->GetZRRDZDAH().empty()) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        view->Start("正在删除人员信息", 100, "进度");
        view->SetPosition(20);
        const auto finish = [&](int result) {
            view->SetPosition(100);
            view->ProcessMessages();
            view->Finish();
            return result;
        };
        IPtr<INsrItem> kept = GetSameZrrDAHNsrItem(*item);
        if (!kept) {
            kept = GetMainZrrDAHNsrItem(*item);
            if (!kept) return finish(-1);
            view->SetPosition(40);
            TCloudPost post;
            IPtr<IErrorInfo> netError = NewModuleErrorInfo();
            const std::string request =
                JsonBody({{"zrrdah", item->GetZRRDZDAH()}, {"bmbh", GetGlobalKjywrInfo()->GetBMBH()}}, false);
            if (!post.Post("NP009", request, *netError)) {
                lastError_->SetError(1, "删除失败，" + netError->GetErrorMsg());
                return finish(-1);
            }
        }
        view->SetPosition(60);
        if (!GetNsrDAO().DeleteDuplicateNsrItem(item, kept.get())) {
            lastError_->SetError(1, "删除失败，因为未成功归集历史数据。");
            return finish(-1);
        }
        if (IPtr<INsrItem> stored = GetNsrItemByNsrid(item->GetNSRID())) mainItems_->Remove(stored.get());
        RefreshCurrSdyfStatisticsInfo();
        return finish(0);
    } catch (const std::exception& e) {
        LogMethodError("TTaxNsrManager.DeleteDuplicateNsrItem", e);
        return -1;
    }
}

int TTaxNsrManager::SaveDownloaded(const std::string& answer, std::string& failure) {
    try {
        const TJson a = ParseAnswer(answer);
        if (a.is_discarded()) throw Exception("无法解析的JSON");
        if (!a.is_object() || !a.contains("data") || !a["data"].is_array()) throw Exception("缺少人员列表data");
        IPtr<INsrItems> persons = NewNsrItems();
        for (const TJson& p : a["data"])
            if (TakenOver(p)) persons->AddNsr(DownloadedPerson(*this, p).get());
        if (persons->GetCount() == 0) return 0;
        if (SaveObjects(persons.get(), "SAVETYPE=INSERT;", false, nullptr) != 0) {
            failure = lastError_->GetErrorMsg();
            return -1;
        }
        if (lastError_->GetErrorCode() == 2) {
            std::error_code ignored;
            std::filesystem::remove(lastError_->GetErrorMsg(), ignored);
        }
        lastError_->Clear();
        return 0;
    } catch (const std::exception& e) {
        // The answer holds personal numbers: only its length goes to the log.
        LogDebug("TTaxNsrManager.downloadRyxx.parseAndSaveData失败，respStr长度：" + IntToStr(int(answer.size())) + "，" +
                 e.what());
        failure = std::string("下载的人员信息无法读取：") + e.what();
        return -1;
    }
}

int TTaxNsrManager::downloadRyxx(const std::string& code, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.downloadRyxx");
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        lastError_->Clear();
        view->Start("正在处理，请稍候", 100, "进度");
        TCloudPost post;
        const std::string request = JsonBody({{"code", code},
                                              {"zrrdah", GetIdentityManager()->GetZrrdah()},
                                              {"bmbh", GetGlobalKjywrInfo()->GetBMBH()}},
                                             false);
        if (!post.Post("NP007", request, *lastError_)) return view->Finish(), -1;
        const TJson a = ParseAnswer(post.Answer());
        const TJson data = a.is_object() && a.contains("data") ? a["data"] : TJson();
        if (!data.is_object() || data.empty()) {
            lastError_->SetError(1, JsonText(a, "errorMessage"));
            return view->Finish(), -1;
        }
        const std::string token = JsonText(data, "token");
        std::vector<std::string> numbers;
        for (const TJson& p : data.contains("zrrJbxxList") && data["zrrJbxxList"].is_array() ? data["zrrJbxxList"]
                                                                                              : TJson::array())
            numbers.push_back(JsonText(p, "zrrdah"));
        if (numbers.empty()) {
            lastError_->SetError(1, "未下载到符合条件的人员信息");
            return view->Finish(), -1;
        }

        std::string failure;
        IPtr<IErrorInfo> netError = NewModuleErrorInfo();
        TCloudBatches run;
        run.Code = "NP008";
        run.Count = int(numbers.size());
        run.SyncLimit = -1;
        run.PerGroup = INT_MAX;
        run.View = view.get();
        run.Error = netError.get();
        run.To = 2 * run.Batches();
        view->SetMax(run.To);
        run.Build = [&](int first, int last, std::string& text) {
            TJson list = TJson::array();
            for (int i = first; i <= last; ++i) list.push_back(numbers[size_t(i)]);
            text = JsonBody({{"token", token}, {"zrrdahList", list}}, false);
            return true;
        };
        run.Answer = [&](INetInfo* info, bool posted, bool) {
            if (!posted) {
                if (failure.empty()) failure = netError->GetErrorMsg();
                return true;
            }
            std::string reason;
            if (SaveDownloaded(info ? info->GetRespText() : std::string(), reason) != 0 && failure.empty())
                failure = reason;
            return true;
        };
        const int sent = run.Run();
        view->Finish();
        if (sent != 0) {
            lastError_->Assign(netError.get());
            return -1;
        }
        if (!failure.empty()) {
            lastError_->SetError(1, failure);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        Fail("TTaxNsrManager.downloadRyxx", e);
        return -1;
    }
}

}  // namespace kv
