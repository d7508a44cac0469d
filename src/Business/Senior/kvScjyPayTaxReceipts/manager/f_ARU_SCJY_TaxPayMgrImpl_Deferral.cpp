// The deferred payment of the investors' returns: whether a deferral
// reminder applies (NM022), the deferral taken with its deadline (NM023)
// or declined with a reason (NM024); the three share one frame of chunks
// of 50 under one handle.
#include "f_ARU_SCJY_TaxPayItemImpl.h"
#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_JsonLimit.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

using TDeferralTexts = TSCJYTaxPayManager::TDeferralTexts;

constexpr TDeferralTexts kReminderQuery = {"TSCJYTaxPayManager.DownLoadScjyYqjstx", "NM022",
                                           "正在查询生产经营延期缴税提醒信息",
                                           "查询生产经营延期缴税提醒信息失败，失败原因[%s]",
                                           "查询生产经营延期缴税提醒信息失败，失败原因为[%s]。"};
constexpr TDeferralTexts kDeadlineUpdate = {"TSCJYTaxPayManager.UpdateScjyYqjsJkqx", "NM023", "正在更新延期缴税期限",
                                            "更新延期缴税期限失败，失败原因[%s]",
                                            "更新延期缴税期限失败，失败原因为[%s]。"};
constexpr TDeferralTexts kDeferralDeclined = {"TSCJYTaxPayManager.SaveScjyBxsYqjs", "NM024", "正在保存不享受延期缴税信息",
                                              "保存不享受延期缴税信息失败，失败原因[%s]",
                                              "保存不享受延期缴税信息失败，失败原因为[%s]。"};

// The chunk's request: one object a record whose investor is in the
// register (and, unless any record will do, that has a reminder).
std::string DeferralRequest(ISCJYTaxPayItems& chunk, bool needsReminder,
                            const std::function<void(ojson&, ISCJYTaxPayItem&, ISCJYYQJSTXItem*)>& fill) {
    ojson list = ojson::array();
    for (int i = 0; i < chunk.GetCount(); ++i) {
        IPtr<ISCJYTaxPayItem> r = chunk.GetItems(i);
        IPtr<INsrItem> person = r ? TSCJYTaxPayManager::StaffRecord(r->GetNSRID()) : nullptr;
        IPtr<ISCJYYQJSTXItem> reminder = r ? r->GetSCJYYQJSTXItem() : nullptr;
        if (!person || (needsReminder && !reminder)) continue;
        ojson o = {{"nsrdah", person->GetZRRDZDAH()}, {"sbxh", r->GetSBXH()}};
        fill(o, *r, reminder.get());
        list.push_back(std::move(o));
    }
    return list.empty() ? std::string() : list.dump();
}

Currency ReminderRate(const json& row) {
    const std::string text = Trim(JsonText(row, "yqJkbl"));
    Currency rate;
    if (!text.empty() && !Currency::TryParse(text, rate)) throw Exception("yqJkbl“" + text + "”不是有效的比例。");
    return rate;
}

}  // namespace

int TSCJYTaxPayManager::RunDeferral(const TDeferralStep& step, ISCJYTaxPayItems* items, IProgressView* progressView) {
    const TDeferralTexts& texts = *step.Texts;
    return Guarded(texts.Name, [&] {
        FLastError->Clear();
        if (!items || items->GetCount() == 0) return -1;
        const TSCJYProgress progress(progressView, texts.Progress);
        progress.Position(30);
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        const TSCJYAsynHandle handle(*cloud);
        const int posted = PostChunks(handle.Key(), *items, texts.Code, step.Request, [&](INetManager& c) {
            FLastError->SetError(1, Format(texts.PostFailed, {c.GetErrorInfo()->GetErrorMsg()}) + "\r\n");
            LogError(std::string("[") + texts.Name + "]" + FLastError->GetErrorMsg());
        });
        if (posted < 0) return -1;
        progress.Position(80);
        int result = 0;
        const auto answered = [&](const json& answer) {
            const json* rows = AnswerRows(answer);
            if (rows && result == 0 && step.Answer(*items, *rows) != 0) result = -1;
        };
        const auto failed = [&](INetManager& c, bool noRequest) {
            if (noRequest) FLastError->Assign(c.GetErrorInfo().get());
            else FLastError->SetError(1, Format(texts.FetchFailed, {c.GetErrorInfo()->GetErrorMsg()}));
            LogError(std::string("[") + texts.Name + "]" + FLastError->GetErrorMsg());
        };
        if (FetchAnswers(handle.Key(), posted, answered, failed) != 0) return -1;
        return result;
    });
}

int TSCJYTaxPayManager::DownLoadScjyYqjstx(ISCJYTaxPayItems* items, IProgressView* progress) {
    TDeferralStep step;
    step.Texts = &kReminderQuery;
    step.Request = [](ISCJYTaxPayItems& chunk) {
        // A reminder lives until the next query of its record.
        for (int i = 0; i < chunk.GetCount(); ++i)
            if (IPtr<ISCJYTaxPayItem> r = chunk.GetItems(i)) r->SetSCJYYQJSTXItem(nullptr);
        return DeferralRequest(chunk, false, [](ojson&, ISCJYTaxPayItem&, ISCJYYQJSTXItem*) {});
    };
    step.Answer = [](ISCJYTaxPayItems& list, const json& rows) {
        for (const json& row : rows) {
            IPtr<ISCJYYQJSTXItem> reminder = New<TSCJYYQJSTXItem>();
            reminder->SetSBXH(JsonText(row, "sbxh"));
            reminder->SetSBJYLSH(JsonText(row, "sbjylsh"));
            reminder->SetSFHJTX(JsonText(row, "sfhjtx"));
            reminder->SetTXFS(JsonText(row, "txfs"));
            reminder->SetYQJKBL(ReminderRate(row));
            reminder->SetYQJKQX(JsonText(row, "yqJkqx"));
            reminder->SetSCYYQJKQX(JsonText(row, "scyYqJkqx"));
            if (IPtr<ISCJYTaxPayItem> r = list.FindItem(reminder->GetSBXH())) r->SetSCJYYQJSTXItem(reminder);
        }
        return 0;
    };
    return RunDeferral(step, items, progress);
}

int TSCJYTaxPayManager::UpdateScjyYqjsJkqx(ISCJYTaxPayItems* items, IProgressView* progress) {
    TDeferralStep step;
    step.Texts = &kDeadlineUpdate;
    step.Request = [](ISCJYTaxPayItems& chunk) {
        return DeferralRequest(chunk, true, [](ojson& o, ISCJYTaxPayItem&, ISCJYYQJSTXItem* reminder) {
            o["sbjylsh"] = reminder->GetSBJYLSH();
            o["yqjkbl"] = reminder->GetYQJKBL().ToDouble();
            o["yqJkqx"] = reminder->GetYQJKQX();
        });
    };
    // The lines of every reply are kept, not the last reply's only.
    std::string lines;
    step.Answer = [&](ISCJYTaxPayItems& list, const json& rows) {
        int failures = 0;
        for (const json& row : rows) {
            IPtr<ISCJYTaxPayItem> r = list.FindItem(JsonText(row, "sbxh"));
            if (!r) continue;
            std::string label;
            GetNsrInfoStr(r.get(), label);
            if (JsonText(row, "yqjgCode") != "N") {
                lines += "\r\n" + Format("%s 已选择享受制造业中小微企业缓缴政策，请在缓缴期限到期前缴纳。", {label});
            } else {
                ++failures;
                lines += "\r\n" + Format("%s 更新延期缴税期限失败，失败原因为[%s]。", {label, JsonText(row, "yqsbSm")});
            }
        }
        FLastError->SetError(1, lines);
        return failures > 0 ? -1 : 0;
    };
    return RunDeferral(step, items, progress);
}

int TSCJYTaxPayManager::SaveScjyBxsYqjs(ISCJYTaxPayItems* items, IProgressView* progress) {
    TDeferralStep step;
    step.Texts = &kDeferralDeclined;
    step.Request = [](ISCJYTaxPayItems& chunk) {
        return DeferralRequest(chunk, true, [](ojson& o, ISCJYTaxPayItem& r, ISCJYYQJSTXItem*) {
            o["jsyy"] = r.GetBXSYY();
            o["bz"] = r.GetBZ();
        });
    };
    step.Answer = [&](ISCJYTaxPayItems& list, const json& rows) {
        std::string lines;
        for (const json& row : rows) {
            IPtr<ISCJYTaxPayItem> r = list.FindItem(JsonText(row, "sbxh"));
            if (!r || JsonText(row, "code") != "N") continue;
            std::string label;
            GetNsrInfoStr(r.get(), label);
            lines += "\r\n" + Format("%s 保存不享受延期缴税信息失败，失败原因为[%s]。", {label, JsonText(row, "message")});
        }
        if (lines.empty()) return 0;
        FLastError->SetError(1, lines);
        return -1;
    };
    return RunDeferral(step, items, progress);
}

}  // namespace kv
