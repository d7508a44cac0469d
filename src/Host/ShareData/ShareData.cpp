#include "ShareData.h"

#include <atomic>
#include <mutex>

#include "f_ServiceIntf.h"

namespace kvhost {
namespace {

struct TShareState {
    std::mutex mu;
    TModuleRecordState view, dialog;
    bool locked = false;
    bool commitAccepted = true;
    int modalDepth = 0;
    int commits = 0;
    std::function<void()> listener;
    std::atomic<int> workState{0};
    TDescriptionState module, committedModule, dialogDescription;
    std::vector<TDialogWindow> dialogWindows;
};

TShareState& State() {
    static auto* s = new TShareState;  // outlives every module's references
    return *s;
}

void NotifyChange() {
    std::function<void()> listener;
    {
        std::lock_guard<std::mutex> g(State().mu);
        listener = State().listener;
    }
    if (listener) listener();
}

class TShareModuleRecord : public kv::TInterfacedObject, public virtual kv::IShareModuleRecord {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IShareModuleRecord)
    explicit TShareModuleRecord(TModuleRecordState TShareState::*slot) : slot_(slot) {}

    std::string GetModuleCode() override {
        std::lock_guard<std::mutex> g(State().mu);
        return Slot().Code;
    }
    void SetWindow(QWidget* window) override {
        Change("SetWindow", [&](TModuleRecordState& r) { r.Window = window; });
    }
    void SetModuleCode(const std::string& code) override {
        Change("SetModuleCode", [&](TModuleRecordState& r) { r.Code = code; });
    }
    void SetActive(bool active) override {
        Change("SetActive", [&](TModuleRecordState& r) { r.Active = active; });
    }
    void SetState(uint8_t state) override {
        Change("SetState", [&](TModuleRecordState& r) { r.State = state; });
    }
    void Publish() override {
        Change("Publish", [](TModuleRecordState& r) { ++r.Publishes; });
        NotifyChange();
    }
    void SetModuleForm(QWidget* form) override {
        Change("SetModuleForm", [&](TModuleRecordState& r) { r.Form = form; });
    }

private:
    TModuleRecordState& Slot() { return State().*slot_; }
    template <class F>
    void Change(const char* call, F&& change) {
        std::lock_guard<std::mutex> g(State().mu);
        change(Slot());
        Slot().Calls.push_back(call);
    }

    TModuleRecordState TShareState::*slot_;
};

// Adds an element to one of the descriptions.
void Describe(TDescriptionState TShareState::*slot, const std::string& key, QWidget* control, int kind,
              const std::string& caption, int left, int top, int width, int height) {
    std::lock_guard<std::mutex> g(State().mu);
    (State().*slot).Controls.push_back({key, control, kind, caption, caption, left, top, width, height});
}

class TShareCurrentModule : public kv::TInterfacedObject, public virtual kv::IShareCurrentModule {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IShareCurrentModule)
    void SetCaption(const std::string& caption) override {
        std::lock_guard<std::mutex> g(State().mu);
        State().module.Caption = caption;
    }
    void AddModuleControl(const std::string& key, QWidget* control, int kind, const std::string& caption, int left,
                          int top, int width, int height) override {
        Describe(&TShareState::module, key, control, kind, caption, left, top, width, height);
    }
    void SetControlText(const std::string& key, const std::string& text) override {
        std::lock_guard<std::mutex> g(State().mu);
        for (TDescribedControl& c : State().module.Controls)
            if (c.Key == key) c.Text = text;
    }
};

class TShareCurrentDialog : public kv::TInterfacedObject, public virtual kv::IShareCurrentDialog {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IShareCurrentDialog)
    void SetDialogMessage(const std::string& text) override {
        std::lock_guard<std::mutex> g(State().mu);
        State().dialogDescription.Caption = text;
    }
    void AddDialogControl(const std::string& key, QWidget* control, int kind, const std::string& caption, int left,
                          int top, int width, int height) override {
        Describe(&TShareState::dialogDescription, key, control, kind, caption, left, top, width, height);
    }
};

class TShareData : public kv::TInterfacedObject, public virtual kv::IShareDataInf {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IShareDataInf)

    bool CommitModuleChange(void*) override {
        bool accepted;
        {
            std::lock_guard<std::mutex> g(State().mu);
            ++State().commits;
            accepted = State().commitAccepted;
        }
        NotifyChange();
        return accepted;
    }
    kv::IPtr<kv::IShareModuleRecord> GetViewModule() override { return view_; }
    kv::IPtr<kv::IShareModuleRecord> GetDialogModule() override { return dialog_; }
    bool IsModuleSwitchLocked() override {
        std::lock_guard<std::mutex> g(State().mu);
        return State().locked;
    }
    // The trace goes to the information log under its own category.
    void WriteTrace(const std::string& text) override {
        if (kv::IPtr<kv::IDebugger> d = ServiceFactory()->GetDebugger()) d->WriteText(text, "Trace", 0);
    }
    void BeginModal() override {
        std::lock_guard<std::mutex> g(State().mu);
        ++State().modalDepth;
    }
    void EndModal() override {
        std::lock_guard<std::mutex> g(State().mu);
        if (State().modalDepth > 0) --State().modalDepth;
    }
    int GetWorkState() override { return State().workState; }
    void SetWorkState(int state) override { State().workState = state; }
    kv::IPtr<kv::IShareCurrentModule> GetCurrentModule() override {
        {
            std::lock_guard<std::mutex> g(State().mu);
            State().module = {};
        }
        return kv::New<TShareCurrentModule>();
    }
    bool CommitModule() override {
        bool accepted;
        {
            std::lock_guard<std::mutex> g(State().mu);
            accepted = State().commitAccepted;
            if (accepted) State().committedModule = State().module;
        }
        NotifyChange();
        return accepted;
    }
    kv::IPtr<kv::IShareCurrentDialog> GetCurrentDialog() override {
        {
            std::lock_guard<std::mutex> g(State().mu);
            State().dialogDescription = {};
        }
        return kv::New<TShareCurrentDialog>();
    }
    void RegisterDialogWindow(QWidget* window, const std::string& moduleCode, const std::string& title,
                              int kind) override {
        std::lock_guard<std::mutex> g(State().mu);
        State().dialogWindows.push_back({window, moduleCode, title, kind});
    }

private:
    kv::IPtr<kv::IShareModuleRecord> view_ = kv::New<TShareModuleRecord>(&TShareState::view);
    kv::IPtr<kv::IShareModuleRecord> dialog_ = kv::New<TShareModuleRecord>(&TShareState::dialog);
};

}  // namespace

kv::IPtr<kv::IShareDataInf> ShareData() {
    static kv::IShareDataInf* data = kv::New<TShareData>().detach();  // one for the process
    return kv::IPtr<kv::IShareDataInf>(data);
}

TDescriptionState CurrentModuleDescription() {
    std::lock_guard<std::mutex> g(State().mu);
    return State().module;
}
TDescriptionState CommittedModuleDescription() {
    std::lock_guard<std::mutex> g(State().mu);
    return State().committedModule;
}
TDescriptionState CurrentDialogDescription() {
    std::lock_guard<std::mutex> g(State().mu);
    return State().dialogDescription;
}
std::vector<TDialogWindow> DialogWindows() {
    std::lock_guard<std::mutex> g(State().mu);
    return State().dialogWindows;
}

TModuleRecordState ViewModuleState() {
    std::lock_guard<std::mutex> g(State().mu);
    return State().view;
}
TModuleRecordState DialogModuleState() {
    std::lock_guard<std::mutex> g(State().mu);
    return State().dialog;
}
void SetModuleSwitchLocked(bool locked) {
    std::lock_guard<std::mutex> g(State().mu);
    State().locked = locked;
}
int ModalDepth() {
    std::lock_guard<std::mutex> g(State().mu);
    return State().modalDepth;
}
int CommitCount() {
    std::lock_guard<std::mutex> g(State().mu);
    return State().commits;
}
void SetCommitAccepted(bool accepted) {
    std::lock_guard<std::mutex> g(State().mu);
    State().commitAccepted = accepted;
}
void SetModuleChangeListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> g(State().mu);
    State().listener = std::move(listener);
}
void ResetShareData() {
    std::lock_guard<std::mutex> g(State().mu);
    TShareState& s = State();
    s.view = {};
    s.dialog = {};
    s.locked = false;
    s.commitAccepted = true;
    s.modalDepth = 0;
    s.commits = 0;
    s.workState = 0;
    s.module = {};
    s.committedModule = {};
    s.dialogDescription = {};
    s.dialogWindows.clear();
}

}  // namespace kvhost
