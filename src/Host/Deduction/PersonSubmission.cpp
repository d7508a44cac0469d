// The submission of the persons' deductions to the tax office and its
// feedback: what may be sent, the posting in batches and the states the
// answers leave.
#include "DeductionExchange.h"
#include "PersonManager.h"
#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost::deduction {

using nlohmann::json;

namespace {

constexpr int kPersonsPerPost = 50;
constexpr int kIdentityFailed = 3;  // RZZT: 验证不通过

std::string AgentDjxh() {
    IPtr<IGlobalVars> vars = GetGlobalVars();
    return vars ? vars->GetKjywrInfo()->GetDJXH() : std::string();
}

std::string PassKey(IARU_ZXFJKC_ZRRXXItem& person) { return person.GetKCND() + "|" + person.GetNsrId(); }

// A person the submission sent, with the answer it got.
struct TSent {
    IPtr<IARU_ZXFJKC_ZRRXXItem> Person;
    std::string Zrrdah;
};

}  // namespace

int TPersonManager::CheckBeforeSubmit(IARU_ZXFJKC_ZRRXXItems* items, IPtr<IARU_ZXFJKC_ZRRXXItems>& toSubmit,
                                      IInterface*, IProgressView* progress,
                                      const std::function<bool(bool, int)>& confirm) {
    return Guarded("TPersonManager.CheckBeforeSubmit", [&] {
        refusedBeforeSubmit_.clear();
        passedBeforeSubmit_.clear();
        toSubmit = NewItems();
        if (!items || items->GetCount() == 0) return Fail("请选择需要报送的人员。");
        TDeductionStore store;
        std::string error;
        const std::map<std::string, TStaffFacts> staff = StaffFacts(store, error);
        if (!error.empty()) return Fail(error, 2002007);
        // The persons' records read year by year, not one by one.
        std::map<std::string, std::vector<IPtr<INsrItem>>> byYear;
        for (int i = 0; i < items->GetCount(); ++i)
            if (IPtr<IARU_ZXFJKC_ZRRXXItem> listed = items->GetZRRXX(i);
                listed && listed->GetNsrItem() && (listed->GetSBBZ() == 0 || listed->GetSBBZ() == 3))
                byYear[listed->GetKCND()].push_back(listed->GetNsrItem());
        std::map<std::string, std::map<std::string, IPtr<TPersonRecord>>> records;
        for (const auto& [year, persons] : byYear)
            if (LoadItems(year, persons, records[year]) != 0) return -1;
        std::string refused;
        bool identityFailed = false;
        TKeyWalker staffOf(staff);
        std::map<std::string, TKeyWalker<std::map<std::string, IPtr<TPersonRecord>>>> recordOf;
        for (auto& [year, ofYear] : records) recordOf.emplace(year, ofYear);
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<IARU_ZXFJKC_ZRRXXItem> listed = items->GetZRRXX(i);
            if (!listed) continue;
            if (progress) progress->SetPosition(i * 100 / items->GetCount());
            const int sbbz = listed->GetSBBZ();
            if (sbbz != 0 && sbbz != 3) continue;  // nothing to send
            const std::string nsrid = listed->GetNsrId();
            const auto facts = staffOf.Find(nsrid);
            std::string reason;
            auto& ofYear = records[listed->GetKCND()];
            const auto record = recordOf.try_emplace(listed->GetKCND(), ofYear).first->second.Find(nsrid);
            IPtr<IARU_ZXFJKC_ZRRXXItem> loaded =
                record == ofYear.end() ? nullptr : static_cast<IARU_ZXFJKC_ZRRXXItem*>(record->second.get());
            if (facts == staff.end() || facts->second.Zrrdzdah.empty())
                reason = "人员信息尚未报送成功，请先报送人员信息。";
            else if (!loaded)
                reason = "纳税人信息不完整，不能读取专项附加扣除信息。";
            else if (std::string params; VerifyItem(loaded.get(), params) == -1)
                reason = error_->GetErrorMsg();
            else if (!HasSomethingToSubmit(*HostObjectOf<TPersonRecord>(loaded.get())))
                reason = "没有需要报送的专项附加扣除信息。";
            if (!reason.empty()) {
                refused += PersonLabel(*listed) + "：" + reason + "\r\n";
                continue;
            }
            identityFailed = identityFailed || facts->second.Rzzt == kIdentityFailed;
            toSubmit->Add(loaded.get());
        }
        error_->Clear();
        if (toSubmit->GetCount() == 0)
            return refused.empty() ? Fail("当前选择的人员没有需要报送的专项附加扣除信息。")
                                   : Report("以下人员未通过报送前校验：\r\n" + refused, -1);
        if (confirm && !confirm(true, toSubmit->GetCount())) return 3;
        if (identityFailed && confirm && !confirm(false, 0)) return 3;
        refusedBeforeSubmit_ = refused;
        for (int i = 0; i < toSubmit->GetCount(); ++i)
            passedBeforeSubmit_.insert(PassKey(*toSubmit->GetZRRXX(i)));
        return 0;
    });
}

int TPersonManager::Submit(IARU_ZXFJKC_ZRRXXItems* items, IProgressView* progress, IInterface*) {
    return Guarded("TPersonManager.Submit", [&] {
        if (!items || items->GetCount() == 0) return Fail("没有需要报送的人员。");
        TDeductionStore store;
        std::string error;
        const std::map<std::string, TStaffFacts> staff = StaffFacts(store, error);
        if (!error.empty()) return Fail(error, 2002007);
        const std::string djxh = AgentDjxh();
        std::string lines;
        int taken = 0, failed = 0;
        // The persons to send by year: a post carries one year.
        std::map<std::string, std::vector<TSent>> byYear;
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<IARU_ZXFJKC_ZRRXXItem> person = items->GetZRRXX(i);
            TPersonRecord* record = HostObjectOf<TPersonRecord>(person.get());
            const auto facts = staff.find(person ? person->GetNsrId() : std::string());
            if (!record || facts == staff.end()) continue;
            // Sent already, or not passed by the check: not again.
            if ((record->GetSBBZ() != 0 && record->GetSBBZ() != 3) || facts->second.Zrrdzdah.empty()) {
                lines += PersonLabel(*person) + "：无需报送。\r\n";
                continue;
            }
            if (!passedBeforeSubmit_.count(PassKey(*person))) {
                lines += PersonLabel(*person) + "：未经报送前校验，未报送。\r\n";
                continue;
            }
            byYear[record->GetKCND()].push_back({person, facts->second.Zrrdzdah});
        }
        int done = 0;
        for (const auto& [year, sent] : byYear)
            for (size_t from = 0; from < sent.size(); from += kPersonsPerPost) {
                if (progress) progress->SetPosition(done * 100 / items->GetCount());
                const std::vector<TSent> batch(sent.begin() + from,
                                               sent.begin() + std::min(sent.size(), from + kPersonsPerPost));
                done += int(batch.size());
                json persons = json::array();
                for (const TSent& s : batch)
                    persons.push_back(
                        {{"zrrdah", s.Zrrdah}, {"kcxx", SubmittedItems(*HostObjectOf<TPersonRecord>(s.Person.get()))}});
                const TPostResult post =
                    PostDeduction(kSubmitCode, {{"djxh", djxh}, {"kcnd", year}, {"ryxx", persons}});
                // Unknown: the office may hold the persons, so they wait for the feedback.
                const bool wait = post.Outcome == TPostOutcome::Answered || post.Outcome == TPostOutcome::Unknown;
                std::string text;
                if (wait)
                    store.Transaction(
                        [&](std::string& e) {
                            for (const TSent& s : batch)
                                if (!SetStateIn(store, year, s.Person->GetNsrId(), 1, "", e)) return false;
                            return true;
                        },
                        text);
                for (const TSent& s : batch) {
                    if (wait && text.empty()) s.Person->SetSBBZ(1);
                    const std::string outcome =
                        !text.empty() ? "报送结果保存失败：" + text
                        : post.Outcome == TPostOutcome::Answered ? "报送成功，请稍后获取反馈。"
                        : post.Outcome == TPostOutcome::Unknown
                            ? "报送结果未知（" + post.Message + "），请稍后获取反馈确认。"
                            : "报送失败：" + post.Message;
                    lines += PersonLabel(*s.Person) + "：" + outcome + "\r\n";
                    (wait && text.empty() ? taken : failed) += 1;
                }
            }
        std::string head = Format("共报送%d人，已提交%d人，失败%d人。\r\n", {taken + failed, taken, failed});
        if (!refusedBeforeSubmit_.empty()) lines += "以下人员未通过报送前校验，未报送：\r\n" + refusedBeforeSubmit_;
        refusedBeforeSubmit_.clear();
        passedBeforeSubmit_.clear();
        return Report(head + lines, taken > 0 ? 0 : -1);
    });
}

int TPersonManager::GetFeedback(IARU_ZXFJKC_ZRRXXItems* items, IProgressView* progress, IInterface*) {
    return Guarded("TPersonManager.GetFeedback", [&] {
        if (!items || items->GetCount() == 0) return Fail("当前选择的信息无需获取反馈。");
        TDeductionStore store;
        std::string error;
        const std::map<std::string, TStaffFacts> staff = StaffFacts(store, error);
        if (!error.empty()) return Fail(error, 2002007);
        // The pending persons by year and file number.
        std::map<std::string, std::map<std::string, IPtr<IARU_ZXFJKC_ZRRXXItem>>> pending;
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<IARU_ZXFJKC_ZRRXXItem> person = items->GetZRRXX(i);
            const auto facts = staff.find(person ? person->GetNsrId() : std::string());
            if (person && person->GetSBBZ() == 1 && facts != staff.end() && !facts->second.Zrrdzdah.empty())
                pending[person->GetKCND()][facts->second.Zrrdzdah] = person;
        }
        if (pending.empty()) return Fail("当前选择的信息无需获取反馈。");
        std::string lines;
        int settled = 0, done = 0;
        for (const auto& [year, persons] : pending) {
            json numbers = json::array();
            for (const auto& entry : persons) numbers.push_back(entry.first);
            if (progress) progress->SetPosition(done * 100 / items->GetCount());
            done += int(persons.size());
            const TPostResult post =
                PostDeduction(kFeedbackCode, {{"djxh", AgentDjxh()}, {"kcnd", year}, {"zrrdahs", numbers}});
            if (post.Outcome != TPostOutcome::Answered) {
                for (const auto& entry : persons)
                    lines += PersonLabel(*entry.second) + "：获取反馈失败：" + post.Message + "\r\n";
                continue;
            }
            const json data = post.Answer.value("data", json::array());
            for (const json& answer : data.is_array() ? data : json::array()) {
                const auto found = persons.find(AnswerText(answer, "zrrdah"));
                if (found == persons.end()) continue;
                const std::string zt = AnswerText(answer, "zt"), message = AnswerText(answer, "message");
                const int sbbz = zt == "2" ? 2 : zt == "3" ? 3 : zt == "0" ? 0 : 1;
                if (sbbz == 1) continue;
                IARU_ZXFJKC_ZRRXXItem& person = *found->second;
                std::string failure;
                // The office's key of the accepted submission; its file number when it gives none.
                std::string sbxh = AnswerText(answer, "sbxh");
                if (sbxh.empty()) sbxh = found->first + "-" + year;
                const bool saved = store.Transaction(
                    [&](std::string& e) {
                        return SetStateIn(store, year, person.GetNsrId(), sbbz, sbbz == 2 ? "" : message, e) &&
                               (sbbz != 2 ||
                                (SetAmountsIn(store, year, person.GetNsrId(), answer.value("kcje", json::array()), e) &&
                                 SettleSubmittedIn(store, year, person.GetNsrId(), sbxh, e)));
                    },
                    failure);
                if (!saved) {
                    lines += PersonLabel(person) + "：反馈结果保存失败：" + failure + "\r\n";
                    continue;
                }
                person.SetSBBZ(sbbz);
                ++settled;
                lines += PersonLabel(person) + "：" +
                         (sbbz == 2 ? std::string("报送成功")
                          : sbbz == 3 ? "报送失败：" + message
                                      : "税务机关未收到报送信息，请重新报送。") +
                         "\r\n";
            }
        }
        const std::string head = Format("共获取%d人的反馈，已有结果%d人。\r\n", {done, settled});
        return Report(head + lines, 0);
    });
}

}  // namespace kvhost::deduction
