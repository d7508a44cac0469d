#include "HeadlessUI.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

struct TScript {
    std::mutex mu;
    std::vector<TUIRecord> records;
    std::deque<std::string> answers;
    std::string defaultAnswer;
};

TScript& Script() {
    static auto* s = new TScript;  // outlives every service object
    return *s;
}

// The next answer, written down with the question.
std::string Answer(const std::string& kind, const std::string& text) {
    TScript& s = Script();
    std::lock_guard<std::mutex> g(s.mu);
    std::string answer = s.defaultAnswer;
    if (!s.answers.empty()) {
        answer = s.answers.front();
        s.answers.pop_front();
    }
    s.records.push_back({kind, text, answer});
    return answer;
}

bool IsYes(const std::string& answer) {
    const std::string a = kv::Trim(answer);
    return a == "1" || kv::SameText(a, "yes") || kv::SameText(a, "true");
}

int ButtonNumber(const std::string& answer) {
    if (IsYes(answer)) return 1;
    return kv::StrToIntDef(kv::Trim(answer), 0);
}

std::string Joined(std::initializer_list<std::string> parts) {
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : "|") + p;
    return s;
}

}  // namespace

void QueueUIAnswer(const std::string& answer) {
    TScript& s = Script();
    std::lock_guard<std::mutex> g(s.mu);
    s.answers.push_back(answer);
}

void SetDefaultUIAnswer(const std::string& answer) {
    TScript& s = Script();
    std::lock_guard<std::mutex> g(s.mu);
    s.defaultAnswer = answer;
}

std::vector<TUIRecord> UIRecords() {
    TScript& s = Script();
    std::lock_guard<std::mutex> g(s.mu);
    return s.records;
}

void ClearUIRecords() {
    TScript& s = Script();
    std::lock_guard<std::mutex> g(s.mu);
    s.records.clear();
    s.answers.clear();
}

void RecordUI(const std::string& kind, const std::string& text, const std::string& answer) {
    TScript& s = Script();
    std::lock_guard<std::mutex> g(s.mu);
    s.records.push_back({kind, text, answer});
}

// ---- THeadlessUIService ----------------------------------------------------------------

void THeadlessUIService::ShowInfo(const std::string& text, int) { RecordUI("ShowInfo", text); }
void THeadlessUIService::ShowWarning(const std::string& text, int) { RecordUI("ShowWarning", text); }
void THeadlessUIService::ShowError(const std::string& text, int) { RecordUI("ShowError", text); }

bool THeadlessUIService::AskYesNo(const std::string& text, int) { return IsYes(Answer("AskYesNo", text)); }

int THeadlessUIService::AskQuestion(const std::string& text, int) {
    return IsYes(Answer("AskQuestion", text)) ? 1 : 0;
}

int THeadlessUIService::AskWithCheckBox(const std::string& text, const std::string& checkCaption, bool& checked) {
    const std::vector<std::string> parts = kv::SplitString(Answer("AskWithCheckBox", Joined({text, checkCaption})), ';');
    if (parts.size() > 1) checked = kv::SameText(kv::Trim(parts[1]), "checked");
    return !parts.empty() && IsYes(parts[0]) ? 1 : 0;
}

void THeadlessUIService::ShowWithCheck(const std::string& text, const std::string& checkCaption, bool& checked) {
    const std::string answer = kv::Trim(Answer("ShowWithCheck", Joined({text, checkCaption})));
    if (!answer.empty()) checked = kv::SameText(answer, "checked");
}

int THeadlessUIService::AskThreeButtons(const std::string& caption, const std::string& text,
                                        const std::string& buttons) {
    return ButtonNumber(Answer("AskThreeButtons", Joined({caption, text, buttons})));
}

int THeadlessUIService::ShowChoice(const std::string& caption, const std::string& text, const std::string& buttons) {
    return ButtonNumber(Answer("ShowChoice", Joined({caption, text, buttons})));
}

bool THeadlessUIService::ReadAndConfirm(const std::string& text, const std::string& buttonCaption) {
    return IsYes(Answer("ReadAndConfirm", Joined({text, buttonCaption})));
}

int THeadlessUIService::ShowResultText(const std::string& text, const std::string& buttons,
                                       const std::string& caption) {
    return ButtonNumber(Answer("ShowResultText", Joined({caption, text, buttons})));
}

int THeadlessUIService::ShowResultDialog(const std::string& text, const std::string& buttons,
                                         const std::string& caption) {
    const std::string answer = kv::Trim(Answer("ShowResultDialog", Joined({caption, text, buttons})));
    return answer.empty() ? -1 : ButtonNumber(answer);
}

int THeadlessUIService::ShowResultDialogAs(const std::string& text, const std::string& buttons,
                                           const std::string& caption, const std::string& proposedName) {
    const std::string answer =
        kv::Trim(Answer("ShowResultDialogAs", Joined({caption, text, buttons, proposedName})));
    return answer.empty() ? -1 : ButtonNumber(answer);
}

void THeadlessUIService::ShowNotice(const std::string& title, const std::string& text, const std::string& button) {
    RecordUI("ShowNotice", Joined({title, text, button}));
}

bool THeadlessUIService::OpenFolder(const std::string& folder) {
    RecordUI("OpenFolder", folder);
    return true;
}

namespace {

class THeadlessBusyIndicator : public kv::TInterfacedObject, public virtual kv::IBusyIndicator {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IBusyIndicator)
    void Show(const std::string& text) override { RecordUI("Busy.Show", text); }
    void Close() override { RecordUI("Busy.Close", ""); }
};

}  // namespace

kv::IPtr<kv::IBusyIndicator> THeadlessUIService::GetBusyIndicator() { return kv::New<THeadlessBusyIndicator>(); }

namespace {
bool Chosen(const std::string& kind, const std::string& text, std::string& name) {
    const std::string answer = Answer(kind, text);
    if (answer.empty()) return false;
    name = answer;
    return true;
}
}  // namespace

bool THeadlessUIService::OpenFileDialog(std::string& fileName, const std::string& title, const std::string& filter) {
    return Chosen("OpenFileDialog", Joined({title, filter, fileName}), fileName);
}

bool THeadlessUIService::SaveFileDialog(std::string& fileName, const std::string& title,
                                        const std::string& defaultExt, const std::string& filter) {
    return Chosen("SaveFileDialog", Joined({title, defaultExt, filter, fileName}), fileName);
}

bool THeadlessUIService::ChooseFolder(std::string& folder, const std::string& caption,
                                      const std::string& startFolder) {
    return Chosen("ChooseFolder", Joined({caption, startFolder}), folder);
}

kv::IPtr<kv::IProgressView> THeadlessUIService::GetProgressView() {
    if (!progress_) progress_ = kv::New<THeadlessProgressView>();
    return progress_;
}

void THeadlessProgressView::Told(const std::string& kind, const std::string& text) {
    if (kind == "Progress.SetPosition") {
        const int percent = GetPercent();
        if (percent == toldPercent_) return;
        toldPercent_ = percent;
    } else {
        toldPercent_ = -1;
    }
    RecordUI(kind, text);
}

// ---- TProgressViewBase --------------------------------------------------------------

int TProgressViewBase::GetPercent() {
    const int span = max_ - min_;
    if (span <= 0) return 0;
    int bar = position_;
    if (subTo_ > subFrom_) bar = subFrom_ + (subTo_ - subFrom_) * std::clamp(position_, 0, 100) / 100;
    return std::clamp((bar - min_) * 100 / span, 0, 100);
}

void TProgressViewBase::SetCaption(const std::string& caption) {
    caption_ = caption;
    Told("Progress.SetCaption", caption);
}
void TProgressViewBase::SetHint(const std::string& hint) {
    hint_ = hint;
    Told("Progress.SetHint", hint);
}
void TProgressViewBase::SetMin(int min) {
    min_ = min;
    Told("Progress.SetMin", kv::IntToStr(min));
}
void TProgressViewBase::SetMax(int max) {
    max_ = max;
    Told("Progress.SetMax", kv::IntToStr(max));
}
void TProgressViewBase::SetPosition(int position) {
    position_ = position;
    Told("Progress.SetPosition", kv::IntToStr(position));
}
void TProgressViewBase::SetPercent(int percent) { SetPosition(min_ + (max_ - min_) * percent / 100); }
void TProgressViewBase::SetDetail(const std::string& detail) {
    detail_ = detail;
    Told("Progress.SetDetail", detail);
}
void TProgressViewBase::SetText(const std::string& text) {
    text_ = text;
    Told("Progress.SetText", text);
}
void TProgressViewBase::Show() {
    showing_ = true;
    Told("Progress.Show", text_);
}
void TProgressViewBase::Hide() {
    showing_ = false;
    Told("Progress.Hide", "");
}
void TProgressViewBase::Start(const std::string& text, int max, const std::string& caption) {
    text_ = text;
    caption_ = caption;
    min_ = 0;
    max_ = max;
    position_ = 0;
    subFrom_ = subTo_ = 0;
    showing_ = true;
    cancelled_ = false;
    Told("Progress.Start", Joined({text, kv::IntToStr(max), caption}));
}
void TProgressViewBase::Finish() {
    showing_ = false;
    Told("Progress.Finish", "");
}
int TProgressViewBase::ShowModal() {
    Told("Progress.ShowModal", text_);
    return -1;
}
void TProgressViewBase::Cancel() {
    if (cancelEnabled_) cancelled_ = true;
    Told("Progress.Cancel", "");
}
void TProgressViewBase::BeginSubRange(int from, int to) {
    subFrom_ = from;
    subTo_ = to;
    Told("Progress.BeginSubRange", kv::IntToStr(from) + "-" + kv::IntToStr(to));
}
void TProgressViewBase::EndSubRange() {
    subFrom_ = subTo_ = 0;
    Told("Progress.EndSubRange", "");
}

}  // namespace kvhost
