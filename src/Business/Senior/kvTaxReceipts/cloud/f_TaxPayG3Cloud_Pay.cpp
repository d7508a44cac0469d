// The asynchronous payment by agreement: the batches are stored in
// processing first, then those without SBXH go by J026 (the JSON channel,
// answer not read) and those with SBXH by NM004 (the cloud channel), whose
// answer settles the batches it names.
#include <map>
#include <random>

#include "f_BaseFuncsIntf.h"
#include "f_TaxPayG3CloudText.h"
#include "f_TaxPayG3MgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using json = nlohmann::json;

constexpr const char* kInProcessing = "003";

bool GoesByCloud(const ITaxPayG3PCItem& batch) { return !batch.GetSBXH().empty(); }

std::string UnknownStateLine(const ITaxPayG3PCItem& b, const char* where) {
    return Format("【%s】[%s]，缴款状态不明，请确认账户是否扣款成功或联系税局查询缴款情况。若缴款成功，%s更新缴款结果（建议第二天更新）。"
                  "若缴款失败，请重新缴款。",
                  {PeriodName(b.GetSDYF()), GetReportName(b.GetBBLB()), where});
}

void AddLine(std::string& text, const std::string& line) {
    if (line.empty()) return;
    if (!text.empty()) text += "\r\n";
    text += line;
}

// The agreement as NM004 repeats it.
json AgreementDTO(ITaxPayG3XYItem& a) {
    return {{"djxh", a.GetDJXH()},         {"skssswjgdm", a.GetSKSSSWJGDM()}, {"sfxyh", a.GetSFXYH()},
            {"yhhbdm", a.GetYHHBDM()},     {"yhyywddm", a.GetYHYYWDDM()},     {"xzqhszdm", a.GetXZQHSZDM()},
            {"qsyhhh", a.GetQSYHHH()},     {"khyhhh", a.GetKHYHHH()},         {"jkzh", a.GetJKZH()},
            {"jkzhmc", a.GetJKZHMC()},     {"sfxyztdm", a.GetSFXYZTDM()},     {"sfxyyzxx", a.GetSFXYYZXX()},
            {"sfxyyztgrq", a.GetSFXYYZTGRQ()}, {"pkbz", a.GetPKBZ()}};
}

}  // namespace

IPtr<ITaxPayG3PCItem> TTaxPayG3Manager::FindPCItemBySBXH(ITaxPayG3PCItems* batches, const std::string& sbxh) {
    for (int i = 0; batches && i < batches->GetCount(); ++i) {
        IPtr<ITaxPayG3PCItem> b;
        batches->GetItem(i, b);
        if (!b) continue;
        if (SameText(b->GetSBXH(), sbxh)) return b;
        IPtr<ITaxPayG3ZSPMItems> items = b->GetZSPMItems();
        for (int k = 0; k < items->GetCount(); ++k) {
            IPtr<ITaxPayG3ZSPMItem> item;
            items->GetItem(k, item);
            if (item && SameText(item->GetSBXH(), sbxh)) return b;
        }
    }
    return nullptr;
}

int TTaxPayG3Manager::PayTax_YB(ITaxPayG3XYItem* agreement, IPtr<ITaxPayG3PCItems>& items,
                                IProgressView* progressView) {
    constexpr const char* name = "TTaxPayG3Manager.PayTax_YB";
    return Guarded(name, [&] {
        FLastError->Clear();
        if (!items) return -1;
        if (!agreement) throw Exception("三方协议为空。");
        const TProgressRun progress(progressView, "正在发送缴款请求");
        static std::mt19937 engine{std::random_device{}()};
        const int p = 30 - std::uniform_int_distribution<int>(0, 9)(engine);
        progress.Step("正在发送缴款请求", p);

        const std::vector<IPtr<ITaxPayG3PCItem>> batches = BatchesOf(*items);
        bool byJson = false, byCloud = false;
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        for (const IPtr<ITaxPayG3PCItem>& b : batches) {
            b->SetKKFHDM(kInProcessing);
            b->SetYBLSH(funcs->NewUniqueID());
            (GoesByCloud(*b) ? byCloud : byJson) = true;
        }
        // Stored in processing before any request goes out: a request that
        // fails leaves them for the feedback.
        if (InTransaction(name, [&] {
                if (UpdateJKZB(items.get(), agreement) != 0 || StoreSendingTime(items.get()) != 0) return -1;
                return UpadteJKZT(items.get(), 0) != 0 ? -1 : 0;
            }) != 0)
            return -1;

        const int q = p + (100 - p) / 3, s = q + (100 - q) / 2;
        int jsonResult = 0, cloudResult = 0;
        IPtr<IErrorInfo> jsonError = NewModuleErrorInfo();
        progress.View()->BeginSubRange(p, q);
        if (byJson) jsonResult = DoPayTaxUnCloud(agreement, items.get(), progress.View());
        progress.View()->EndSubRange();
        if (jsonResult != 0) jsonError->Assign(FLastError.get());
        progress.View()->BeginSubRange(s, 100);
        if (byCloud) cloudResult = DoPayTaxQDSY(agreement, items.get(), progress.View());
        progress.View()->EndSubRange();
        // A J026 that failed still says why when NM004 went through.
        if (jsonResult != 0 && cloudResult == 0) FLastError->Assign(jsonError.get());
        GetGlobalVars()->WriteDKDJLog("用户进行了异步缴款。");
        return jsonResult == 0 && cloudResult == 0 ? 0 : 1;
    });
}

int TTaxPayG3Manager::BuildKKQQFile(std::string& request, ITaxPayG3XYItem* agreement, ITaxPayG3PCItems* batches) {
    return Guarded("TTaxPayG3Manager.BuildKKQQFile", [&] {
        if (!batches || batches->GetCount() == 0) {
            FLastError->SetError(2006007, "生成扣款请求文件失败！具体信息：不存在应征明细数据！");
            return -1;
        }
        if (!agreement) throw Exception("三方协议为空。");
        const std::vector<IPtr<ITaxPayG3PCItem>> list = BatchesOf(*batches);
        json vouchers = json::array();
        for (const IPtr<ITaxPayG3PCItem>& b : list)
            if (!GoesByCloud(*b)) vouchers.push_back({{"yzpzxh", b->GetYZPZXH()}});
        const json body = {{"zzdjxh", agreement->GetDJXH()},
                           {"nsrsbh", CurrentPaymentAgent()->GetKJYWRBM()},
                           {"yzpzxhGridlb", vouchers},
                           {"sfxyh", agreement->GetSFXYH()},
                           {"zgswjgDm", agreement->GetSKSSSWJGDM()},
                           {"lrrDm", "99999999999"},
                           {"yblsh", list.front()->GetYBLSH()}};
        request = body.dump();
        return 0;
    });
}

int TTaxPayG3Manager::DoPayTaxUnCloud(ITaxPayG3XYItem* agreement, ITaxPayG3PCItems* batches, IProgressView*) {
    return Guarded("TTaxPayG3Manager.DoPayTaxUnCloud", [&] {
        std::string request;
        const int built = BuildKKQQFile(request, agreement, batches);
        if (built != 0) return built;
        IPtr<INetManager> channel = GetGlobalVars()->GetJsonNetManager();
        if (!channel) throw Exception("JSON网络管理接口不可用。");
        IPtr<INetInfo> info = channel->NewNetInfo("J026");
        if (!info) {
            FLastError->Assign(channel->GetErrorInfo().get());
            return -1;
        }
        info->SetReqText(request);
        const int posted = channel->HttpPost(info.get());
        if (posted != 0) FLastError->Assign(channel->GetErrorInfo().get());
        return posted;
    });
}

int TTaxPayG3Manager::DoPayTaxQDSY(ITaxPayG3XYItem* agreement, ITaxPayG3PCItems* batches, IProgressView* progress) {
    return Guarded("TTaxPayG3Manager.DoPayTaxQDSY", [&] {
        if (!agreement || !batches) throw Exception("三方协议或缴款批次为空。");
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string djxh = PaymentAgentDjxh();
        json lines = json::array();
        for (const IPtr<ITaxPayG3PCItem>& b : BatchesOf(*batches)) {
            if (!GoesByCloud(*b)) continue;
            for (json& line : PaymentLinesOf(*b)) lines.push_back(std::move(line));
        }
        const json request = {
            {"dljsLx", "2"},
            {"dljsDah", djxh},
            {"jyqdDm", "13"},
            {"sfxyInfoDTO", AgreementDTO(*agreement)},
            {"mxList", json::array({json{
                           {"requestId", funcs->NewUniqueID()}, {"nsrlxDm", "1"}, {"nsrdah", djxh}, {"kpSkDTOs", lines}}})}};
        std::string answerText;
        bool refused = false;
        if (!Post(GetGlobalCloudNetManager().get(), "NM004", request.dump(), answerText, nullptr, &refused)) {
            if (refused) return RefusedPayment(batches);
            // Whether the tax office took it is not known: ask at once. An
            // office still working on it says unpaid, which leaves the
            // batches in processing for a later ask.
            const int asked = FeedBack_YB(nullptr, batches, progress);
            if (asked != 1) FLastError->SetError(1, BulidErrorMsgAfterFeedBack(batches));
            return asked;
        }
        return DealWithKKFK_QDSY(batches, ParseJsonLimited(answerText), progress) == 0 ? 0 : -1;
    });
}

int TTaxPayG3Manager::RefusedPayment(ITaxPayG3PCItems* batches) {
    const std::string reason = FLastError->GetErrorMsg();
    for (const IPtr<ITaxPayG3PCItem>& b : BatchesOf(*batches))
        if (GoesByCloud(*b)) b->SetKKFHDM("002");
    if (InTransaction("TTaxPayG3Manager.RefusedPayment", [&] {
            if (UpdateJKZB(batches, nullptr) != 0) return -1;
            return UpadteJKZT(batches, 0) != 0 ? -1 : 0;
        }) != 0)
        return -1;
    FLastError->SetError(1, "缴款失败，" + (reason.empty() ? std::string("税务机关拒绝了缴款请求。") : reason));
    return -1;
}

int TTaxPayG3Manager::DealWithKKFK_QDSY(ITaxPayG3PCItems* batches, const json& answer, IProgressView*) {
    constexpr const char* name = "TTaxPayG3Manager.DealWithKKFK_QDSY";
    return Guarded(name, [&] {
        if (!batches) throw Exception("缴款批次列表为空。");
        const json* data = answer.is_object() && answer.contains("data") && answer["data"].is_array()
                               ? &answer["data"]
                               : nullptr;
        if (!data) {
            FLastError->SetError(1, "解析扣款反馈异常，请联系主管税务机关。");
            LogError("TTaxPayG3Manager.DealWithKKFK_QDSY 反馈报文中data不是数组类型：not Assigned(LArray)。");
            return -1;
        }
        const json first = data->empty() ? json::object() : (*data)[0];
        const std::vector<IPtr<ITaxPayG3PCItem>> list = BatchesOf(*batches);
        const auto store = [&] {
            return InTransaction(name, [&] {
                if (UpdateJKZB(batches, nullptr) != 0) return -1;
                return UpadteJKZT(batches, 0) != 0 ? -1 : 0;
            });
        };
        if (JsonText(first, "sfcg") != "Y") {
            // J026 batches are not this answer's to judge.
            for (const IPtr<ITaxPayG3PCItem>& b : list)
                if (GoesByCloud(*b)) b->SetKKFHDM("002");
            if (store() != 0) return -1;
            const std::string reason = JsonText(first, "failMsg");
            FLastError->SetError(1, "缴税失败，" + reason);
            LogError("TTaxPayG3Manager.DealWithKKFK_QDSY failMsg：" + reason);
            return -1;
        }
        // What this answer says of each batch, one character per result:
        // 1 failed, 2 unknown, 0 paid.
        std::map<ITaxPayG3PCItem*, std::string> said;
        std::string message;
        const auto results = first.find("sfxyKkResultList");
        if (results != first.end() && results->is_array())
            for (const json& r : *results) {
                if (!r.is_object() || !r.contains("sbxhs") || !r["sbxhs"].is_array()) continue;
                const std::string code = JsonText(r, "code");
                const bool failed = SameText(code, "ERROR"), unknown = SameText(code, "ZTBM");
                IPtr<ITaxPayG3PCItem> last;
                for (const json& s : r["sbxhs"]) {
                    IPtr<ITaxPayG3PCItem> b = FindPCItemBySBXH(batches, s.is_string() ? s.get<std::string>() : s.dump());
                    if (!b) continue;
                    said[b.get()] += failed ? '1' : unknown ? '2' : '0';
                    if ((failed || unknown) && !JsonText(r, "message").empty()) AddLine(message, JsonText(r, "message"));
                    b->SetKKFHMC(JsonText(r, "message"));
                    last = b;
                }
                if (last) last->SetDZSPHM(JsonText(r, "dzsphm"));
            }
        int result = 0;
        for (const IPtr<ITaxPayG3PCItem>& b : list) {
            const auto it = said.find(b.get());
            // A batch the answer does not name stays in processing.
            if (!GoesByCloud(*b) || it == said.end()) continue;
            const std::string& chars = it->second;
            if (chars.find('1') != std::string::npos) {
                b->SetKKFHDM("002");
                result = -1;
            } else if (chars.find('2') != std::string::npos) {
                b->SetKKFHDM("004");
                result = 2;
                AddLine(message, UnknownStateLine(*b, "可从申报表报送界面"));
            } else {
                b->SetKKFHDM("000");
                result = 0;
                IPtr<ITaxPayG3ZSPMItems> items = b->GetZSPMItems();
                if (b->GetSJSE() == Currency() && items->GetCount() > 0)
                    for (int k = 0; k < items->GetCount(); ++k) {
                        IPtr<ITaxPayG3ZSPMItem> z;
                        items->GetItem(k, z);
                        z->SetSJSE(z->GetYBTSE() + z->GetZNJ());
                        b->SetSJSE(b->GetSJSE() + z->GetSJSE());
                    }
            }
        }
        const int stored = store();
        // Set after the store, whose summary would replace it.
        FLastError->SetError(1, message);
        return stored != 0 ? stored : result;
    });
}

std::string TTaxPayG3Manager::BulidErrorMsgAfterFeedBack(ITaxPayG3PCItems* batches) {
    std::string lines;
    int paid = 0, unknown = 0, unfinished = 0, nothingDue = 0, failed = 0, count = 0;
    try {
        if (!batches) throw Exception("缴款批次列表为空。");
        for (const IPtr<ITaxPayG3PCItem>& b : BatchesOf(*batches)) {
            ++count;
            const std::string code = b->GetKKFHDM(), who = BatchName(*b);
            if (code == "004") {
                ++unknown;
                AddLine(lines, UnknownStateLine(*b, "可通过【更新状态】按钮"));
            } else if (code == "003") {
                ++unfinished;
                AddLine(lines, who + "，缴款未完成。");
            } else if (code == "005") {
                ++nothingDue;
                AddLine(lines, who + "，无需缴款。");
            } else if (code.empty()) {
                ++failed;
                AddLine(lines, who + "，缴款失败，原因：缴款失败，请稍后重新发起缴款。");
            } else {
                ++paid;
            }
        }
    } catch (const std::exception& e) {
        LogMethodError("TTaxPayG3Manager.BulidErrorMsgAfterFeedBack", e);
        return lines;
    }
    if (paid == count) return "缴款成功。";
    if (unknown == count) return "当前税款状态不明，请稍后通过【更新状态】按钮更新缴款状态。";
    if (failed == count) return "系统异常，请重试。";
    if (unfinished == count) return "缴款未完成，请点击【更新状态】按钮查询缴款结果。";
    if (nothingDue == count) return "无需缴款。";
    return Format("本次共为%d位人员进行缴款，其中缴款成功%d条，缴款失败%d条，处理中%d条。", {count, paid, failed, unknown}) +
           "\r\n异常记录如下：\r\n" + lines;
}

}  // namespace kv
