// What the person editor's tests share: the staff service over the
// loopback simulator, persons stored and loaded, an editor opened on one
// of them or for a new person, and a double of the deduction service.
#pragma once

#include <memory>

#include "NsrCloudTestUtil.h"
#include "UI/HeadlessUI.h"
#include "f_NsrEditLogic.h"

namespace kv::test {

class TDeductionsDouble : public TInterfacedObject, public virtual IARU_ZXFJKC_CategoryManager {
public:
    KV_INTERFACES(TInterfacedObject, IARU_ZXFJKC_CategoryManager)
    bool IsDownloadUpToDate(const std::string&, int) override { return true; }
    int DownloadAll(const std::string&, IProgressView*) override { return 0; }
    IPtr<IErrorInfo> GetLastError() override { return nullptr; }
    int GetNsrDeclareState() override { return 0; }
    int CheckBeforeDownload(const std::string&, IPtr<INsrItems>&, IProgressView*) override { return 0; }
    bool HasZXFJKCData(int, const std::string&) override { return false; }
    int CheckBeforePrefill(int, const std::string&, std::string&, int&) override { return 0; }
    bool RecalcDeductionAmounts(INsrItems*, const std::string&, IProgressView*) override { return true; }
    int CheckBeforeDeclare(const std::string&, IProgressView*) override { return 0; }
    int SyncNsrChange(INsrItem* nsr, const std::string& params, IProgressView*) override {
        Synced.push_back(nsr->GetZRRDZDAH());
        Params = params;
        return 0;
    }
    std::vector<std::string> Synced;
    std::string Params;
};

class NsrEditFixture : public NsrCloud {
protected:
    void SetUp() override {
        NsrCloud::SetUp();
        deductions_ = New<TDeductionsDouble>();
        WaitForAddresses();
    }
    void TearDown() override {
        deductions_ = nullptr;
        kvhost::ClearUIRecords();
        NsrCloud::TearDown();
    }

    TNsrEditHost Host() {
        TNsrEditHost h = TNsrEditHost::Default();
        IPtr<TDeductionsDouble> d = deductions_;
        h.Deductions = [d] { return IPtr<IARU_ZXFJKC_CategoryManager>(d.get()); };
        return h;
    }
    // The service loaded over the stored persons (none: an empty register).
    void Start(const std::vector<IPtr<TNsrItem>>& persons = {}, bool foreign = false) {
        if (persons.empty()) {
            manager_ = New<TTaxNsrManager>();
            ASSERT_EQ(manager_->Init(nullptr, nullptr), 0) << Error();
        } else {
            Load(persons);
        }
        manager_->GetQueryCondition()->SetSFWJR(foreign ? 1 : 0);
    }
    // An editor opened and filled: adding, or editing the stored person.
    std::unique_ptr<TNsrEditLogic> Editor(INsrItem* person = nullptr) {
        INsrItem* source = person ? manager_->GetNsrItemByNsrid(person->GetNSRID()).get() : nullptr;
        auto logic = std::make_unique<TNsrEditLogic>(IPtr<ITaxNsrManager>(manager_.get()), source,
                                                     person ? 1 : 0, Host());
        logic->Open();
        return logic;
    }
    // The inputs of a resident employee typed into a new editor.
    static void TypeResident(TNsrEditLogic& e, const std::string& number, const std::string& name = "赵六") {
        e.SetText("edtEdtZZHM", number);
        e.LeaveInput("edtEdtZZHM");
        e.SetText("edtEdtXM", name);
        e.SetText("cbbEdtRZSGLX", "雇员");
        e.SetText("dtpEdtRZSGRQ", "2021-05-01");
        e.SetText("edtEdtLXDH", "13700000000");
    }
    // The inputs' validation hints and the messages shown, for a failure's report.
    static std::string Hints(TNsrEditLogic& e) {
        std::string out;
        for (const TNsrInput& in : e.Inputs())
            if (!in.Hint.empty()) out += in.Name + ": " + in.Hint + "\n";
        for (const kvhost::TUIRecord& r : kvhost::UIRecords()) out += r.Kind + ": " + r.Text + "\n";
        return out;
    }
    static std::vector<std::string> Shown(const std::string& kind) {
        std::vector<std::string> out;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == kind) out.push_back(r.Text);
        return out;
    }

    IPtr<TDeductionsDouble> deductions_;
};

}  // namespace kv::test
