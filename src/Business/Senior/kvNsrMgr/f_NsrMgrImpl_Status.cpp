// The identity and bank-account verification states of submitted persons
// fetched from the tax authority (NP003, NP010), and the questions other
// modules ask about the states.
#include <unordered_map>

#include "f_NsrCloud.h"
#include "f_NsrCloudBatches.h"
#include "f_NsrCodeText.h"
#include "f_NsrMgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

const std::string kCRLF = "\r\n";
constexpr const char* kSeparator = "===================================================";

// A file number of digits that fits 64 bits goes as a JSON number with
// every digit (never through a double); any other as a text.
TJson FileNumberValue(const std::string& zrrdah) {
    const bool digits = !zrrdah.empty() && zrrdah.size() <= 20 &&
                        zrrdah.find_first_not_of("0123456789") == std::string::npos &&
                        (zrrdah.size() == 1 || zrrdah[0] != '0');
    if (digits) {
        errno = 0;
        char* end = nullptr;
        const unsigned long long v = std::strtoull(zrrdah.c_str(), &end, 10);
        if (errno == 0 && end && *end == '\0') return TJson(uint64_t(v));
    }
    return TJson(zrrdah);
}

std::string PersonLine(INsrItem& n) {
    return Format("%s [%s: %s]", {n.GetXM(), NsrDictName(TNsrDict::ZZLX, n.GetZZLX()), n.GetZZHM()}) + kCRLF;
}

void Section(std::string& report, const char* title, const std::string& lines) {
    if (lines.empty()) return;
    report += std::string(kSeparator) + kCRLF + title + kCRLF + kSeparator + kCRLF + lines + kCRLF;
}

}  // namespace

std::string TTaxNsrManager::FileNumberJson(const std::string& zrrdah) { return FileNumberValue(zrrdah).dump(); }

int TTaxNsrManager::DealWithIdentityResponse(INsrItems& items, const std::string& answer, TStatusTable& table) {
    KV_TRACE("TTaxNsrManager.DealWithIdentityResponse");
    try {
        const TJson a = ParseAnswer(answer);
        if (!a.is_object() || JsonText(a, "type") != "SUCCESS" || !a.contains("data") || !a["data"].is_array()) return 0;
        IPtr<INsrItems> changed = NewNsrItems();
        for (const TJson& r : a["data"]) {
            const std::string zrrdah = JsonText(r, "zrrdah"), state = JsonText(r, "sfyzzt");
            IPtr<INsrItem> item = items.GetNsrItemByDZDAH(zrrdah);
            if (!item || state.empty()) continue;
            const bool pending = state == "0" || state == "9";
            if (!pending || item->GetSBZT() == 2) item->SetRZZT(RzztOfAnswer(state, item->GetZZLX()));
            changed->AddNsr(item.get());
            if (auto it = table.find(zrrdah); it != table.end()) it->second = item->GetRZZT();
        }
        return SaveAnswered(*changed);
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.DealWithIdentityResponse", e);
        return -1;
    }
}

bool TTaxNsrManager::DealWithBankResponse(INsrItems& items, const std::string& answer, TStatusTable& table) {
    KV_TRACE("TTaxNsrManager.DealWithBankResponse");
    try {
        const TJson a = ParseAnswer(answer);
        if (!a.is_object() || !SameText(JsonText(a, "type"), "SUCCESS")) {
            lastError_->SetError(1, JsonText(a, "errorMessage"));
            return false;
        }
        IPtr<INsrItems> changed = NewNsrItems();
        for (const TJson& r : a.contains("data") && a["data"].is_array() ? a["data"] : TJson::array()) {
            const std::string zrrdah = JsonText(r, "zrrdah");
            IPtr<INsrItem> item = items.GetNsrItemByDZDAH(zrrdah);
            if (!item) continue;
            item->SetYHZH_YZZT(BankStateOfAnswer(JsonText(r, "yhkyzzt")));
            changed->AddNsr(item.get());
            if (auto it = table.find(zrrdah); it != table.end()) it->second = item->GetYHZH_YZZT();
        }
        return SaveAnswered(*changed) == 0;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.DealWithBankResponse", e);
        return false;
    }
}

bool TTaxNsrManager::DoUpdateIdentifyStatus(INsrItems& items, TStatusTable& table, IProgressView& view) {
    KV_TRACE("TTaxNsrManager.DoUpdateIdentifyStatus");
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    IPtr<IErrorInfo> netError = NewModuleErrorInfo();
    TCloudBatches run;
    run.Code = "NP003";
    run.Count = items.GetCount();
    run.View = &view;
    run.Error = netError.get();
    run.Build = [&](int first, int last, std::string& request) {
        try {
            TJson numbers = TJson::array();
            for (int i = first; i <= last; ++i) numbers.push_back(FileNumberValue(items.GetNsrItem(i)->GetZRRDZDAH()));
            request = JsonBody({{"djxh", agent->GetDJXH()}, {"bmbh", agent->GetBMBH()}, {"zrrdahs", numbers}}, true);
            return true;
        } catch (const std::exception& e) {
            Fail("TTaxNsrManager.BuildGetIdentityRequest", e);
            return false;
        }
    };
    run.Answer = [&](INetInfo* info, bool posted, bool asynchronous) {
        if (!posted) {
            if (asynchronous) return true;  // passed over: the other answers still count
            lastError_->Assign(netError.get());
            LogError("TTaxNsrManager.GetIdentityVerifyResult  " + netError->GetErrorMsg());
            return false;
        }
        const std::string answer = info ? info->GetRespText() : std::string();
        return answer.empty() || DealWithIdentityResponse(items, answer, table) == 0;
    };
    return run.Run() == 0;
}

bool TTaxNsrManager::DoUpdateBankStatus(INsrItems& items, TStatusTable& table, IProgressView& view) {
    KV_TRACE("TTaxNsrManager.DoUpdateBankStatus");
    IPtr<IErrorInfo> netError = NewModuleErrorInfo();
    TCloudBatches run;
    run.Code = "NP010";
    run.Count = items.GetCount();
    run.SyncLimit = -1;
    run.View = &view;
    run.Error = netError.get();
    run.Build = [&](int first, int last, std::string& request) {
        TJson list = TJson::array();
        try {
            for (int i = first; i <= last; ++i) {
                IPtr<INsrItem> n = items.GetNsrItem(i);
                list.push_back({{"zrrdah", n->GetZRRDZDAH()}, {"yhzh", n->GetYHZH()}});
            }
        } catch (const std::exception& e) {
            Fail("TTaxNsrManager.BuildYhkyzztRequest", e);
        }
        request = JsonBody(list, true);
        return true;
    };
    run.Answer = [&](INetInfo* info, bool posted, bool) {
        if (!posted) {
            lastError_->Assign(netError.get());
            LogError("TTaxNsrManager.DoUpdateBankStatus  " + netError->GetErrorMsg());
            return false;
        }
        const std::string answer = info ? info->GetRespText() : std::string();
        return answer.empty() || DealWithBankResponse(items, answer, table);
    };
    return run.Run() == 0;
}

int TTaxNsrManager::GetIdentityVerifyResult(INsrItems* items, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.GetIdentityVerifyResult");
    try {
        if (!items || items->GetCount() == 0) return -1;
        lastError_->Clear();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        view->Start("正在查询人员身份验证信息", 100, "进度");
        TStatusTable none;
        DoUpdateIdentifyStatus(*items, none, *view);
        view->Finish();
        std::string failed, passed, verifying;
        int i = 0, j = 0, k = 0;
        for (int n = 0; n < items->GetCount(); ++n) {
            IPtr<INsrItem> item = items->GetNsrItem(n);
            switch (item->GetRZZT()) {
                case 3: failed += PersonLine(*item), ++j; break;
                case 2: passed += PersonLine(*item), ++i; break;
                case 1: verifying += PersonLine(*item), ++k; break;
                default: break;
            }
        }
        const int count = items->GetCount();
        std::string report =
            (k == 0 ? Format("本次共更新[%d]位人员的身份验证状态，其中：[%d]位验证通过，[%d]位人员验证不通过。", {count, i, j})
                    : Format("本次共更新[%d]位人员的身份验证状态，其中：[%d]位验证通过，[%d]位人员验证不通过，[%d]位人员验证中，可稍后重试。",
                             {count, i, j, k})) +
            kCRLF + kCRLF;
        Section(report, "验证不通过人员", failed);
        Section(report, "验证通过人员", passed);
        Section(report, "验证中人员", verifying);
        ReportToFile(report);
        return 0;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.GetIdentityVerifyResult", e);
        return -1;
    }
}

int TTaxNsrManager::UpdateClerkStatus(INsrItems* items, uint8_t kinds, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.UpdateClerkStatus");
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        if (!items || items->GetCount() == 0) {
            lastError_->SetError(1, "参数异常，请指定待更新人员。");
            return -1;
        }
        const bool identity = kinds & kClerkIdentity, bank = kinds & kClerkBank;
        if (!identity && !bank) {
            lastError_->SetError(1, "人员状态类型不能为空。");
            return -1;
        }
        const int step = 100 / (int(identity) + int(bank));
        view->Start("正在更新人员状态,请稍候...", 100, "进度");
        IPtr<INsrItems> identityList = NewNsrItems(), bankList = NewNsrItems();
        TStatusTable identityTable, bankTable;
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<INsrItem> n = items->GetNsrItem(i);
            if (n->GetRZZT() == 1 || n->GetRZZT() == 3) {
                identityList->AddNsr(n.get());
                identityTable[n->GetZRRDZDAH()] = 0;
            }
            if (n->GetYHZH_YZZT() == 1 || n->GetYHZH_YZZT() == 3) {
                bankList->AddNsr(n.get());
                bankTable[n->GetZRRDZDAH()] = 0;
            }
        }
        int done = 0;
        if (identity) {
            view->BeginSubRange(0, step);
            const bool ok = DoUpdateIdentifyStatus(*identityList, identityTable, *view);
            view->EndSubRange();
            if (!ok) return view->Finish(), -1;
            ++done;
        }
        if (bank) {
            view->BeginSubRange(done * step, 100);
            const bool ok = DoUpdateBankStatus(*bankList, bankTable, *view);
            view->EndSubRange();
            if (!ok) return view->Finish(), -1;
        }
        const std::string report = OrganiseClerkUpdateMsg(*items, identityTable, bankTable);
        lastError_->Clear();
        ReportToFile(report);
        view->Finish();
        return 0;
    } catch (const std::exception& e) {
        view->Finish();
        Fail("TTaxNsrManager.UpdateClerkStatus", e);
        return -1;
    }
}

std::string TTaxNsrManager::OrganiseClerkUpdateMsg(INsrItems& items, const TStatusTable& identity,
                                                  const TStatusTable& bank) {
    constexpr int kMissing = -1;
    std::string failed, passed, verifying;
    int nFailed = 0, nPassed = 0, nVerifying = 0;
    const auto entry = [](const TStatusTable& t, const std::string& key) {
        const auto it = t.find(key);
        return it == t.end() ? kMissing : it->second;
    };
    for (int i = 0; i < items.GetCount(); ++i) {
        IPtr<INsrItem> n = items.GetNsrItem(i);
        const int h = entry(identity, n->GetZRRDZDAH()), k = entry(bank, n->GetZRRDZDAH());
        if ((h == kMissing || h == 0) && (k == kMissing || k == 0)) continue;
        bool isFailed = false, isPassed = false, isVerifying = false;
        const auto by = [&](int s, bool otherVerifying) {
            isPassed = s == 2;
            isFailed = s == 3;
            isVerifying = s == 1 || (otherVerifying && s != 2 && s != 3);
        };
        if (h == k) by(h, false);
        else if (h == kMissing) by(k, false);
        else if (k == kMissing) by(h, true);
        else if ((h == 2 || h == 3) && (k == 2 || k == 3)) isFailed = true;
        else if ((h == 1 || h == 2) && (k == 1 || k == 2)) isVerifying = true;
        else {
            isVerifying = h == 1 || k == 1;
            isFailed = h == 3 || k == 3;
        }
        const std::string person = n->GetXM() + "[" + NsrDictName(TNsrDict::ZZLX, n->GetZZLX()) + "：" + n->GetZZHM() + "]";
        const auto line = [&](int state, const char* suffix) {
            return person + (h == state && k == state ? std::string("身份验证状态、银行卡状态") + suffix
                             : h == state              ? std::string("身份验证状态") + suffix
                                                       : std::string("银行卡状态") + suffix) + kCRLF;
        };
        if (isFailed) failed += line(3, "验证不通过"), ++nFailed;
        if (isPassed) passed += line(2, "验证通过"), ++nPassed;
        if (isVerifying) verifying += line(1, "验证中"), ++nVerifying;
    }
    std::string report = Format("本次共更新[%d]位人员的相关状态，其中[%d]位验证不通过，[%d]位验证通过，[%d]位验证中。",
                                {items.GetCount(), nFailed, nPassed, nVerifying}) + kCRLF;
    const auto section = [&](const char* title, const std::string& lines) {
        if (!lines.empty()) report += std::string(kSeparator) + kCRLF + title + kCRLF + kSeparator + kCRLF + lines;
    };
    section("验证不通过人员", failed);
    section("验证通过人员", passed);
    section("验证中人员", verifying);
    return report;
}

bool TTaxNsrManager::HasIdentityUnVerifiedData() {
    KV_TRACE("TTaxNsrManager.HasIdentityUnVerifiedData");
    try {
        for (int i = 0; i < mainItems_->GetCount(); ++i) {
            IPtr<INsrItem> n = mainItems_->GetNsrItem(i);
            if (n->GetRZZT() == 3 && n->GetNSRZT() == 0) return true;
        }
        return false;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.HasIdentityUnVerifiedData", e);
        return true;
    }
}

template <class F>
bool TTaxNsrManager::EachListedPerson(IStringList* nsrids, IProgressView* progress, const char* method, F&& visit) {
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    const int n = nsrids ? nsrids->Count() : 0;
    view->Start("正在检查纳税人状态。。", n, "进度");
    for (int i = 0; i < n; ++i) {
        if (i % 100 == 0) {
            view->SetPosition(i);
            view->ProcessMessages();
        }
        IPtr<INsrItem> item = GetNsrItemByNsrid(nsrids->Get(i));
        if (!item) LogError(Format("[%s]无效NSRID：%s", {method, nsrids->Get(i)}));
        if (!visit(item.get())) {
            view->Finish();
            return false;
        }
    }
    view->Finish();
    return true;
}

bool TTaxNsrManager::HasDeclareFailData(IStringList* nsrids, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.HasDeclareFailData");
    try {
        return !EachListedPerson(nsrids, progress, "TTaxNsrManager.HasDeclareFailData",
                                 [](INsrItem* n) { return n && n->GetSBZT() == 2; });
    } catch (const std::exception& e) {
        LogMethodError("TTaxNsrManager.HasDeclareFailData", e);
        return true;
    }
}

bool TTaxNsrManager::HasVerifiedFailData(IStringList* nsrids, IStringList* failedIds, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.HasVerifiedFailData");
    try {
        return EachListedPerson(nsrids, progress, "TTaxNsrManager.HasVerifiedFailData", [&](INsrItem* n) {
            if (!n) return false;
            if (n->GetRZZT() == 3 && failedIds) failedIds->Add(n->GetNSRID());
            return true;
        });
    } catch (const std::exception& e) {
        LogMethodError("TTaxNsrManager.HasVerifiedFailData", e);
        return false;
    }
}

}  // namespace kv
