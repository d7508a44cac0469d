// The person editor's save road: the checks of every input and of the
// whole record, the staff service's checks, the immediate submission of a
// corrected identity, the deduction service's notice, the operation log,
// the save itself and the close question.
#include "f_BaseFuncsIntf.h"
#include "f_DKDJPublics.h"
#include "f_KjywrInfoIntf.h"
#include "f_NsrEditLogic.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kNoChange = "当前未修改信息，无需保存。";
constexpr const char* kBothChanged = "姓名和证件号码只能修改其一，同时需要修改的请前往办税服务厅。";
constexpr const char* kExists = "保存失败，人员 [证件类型:%s] [证件号码:%s]已存在。";
constexpr const char* kChooseJob = "请选择[任职受雇从业类型]。";
constexpr const char* kUnsaved = "您的数据尚未保存,是否保存?";
constexpr const char* kDownloadDeductions = "请下载更新或重新采集报送该人员的专项附加扣除信息。";
constexpr const char* kOtherDepartments = "且若该人员在其他部门也有采集，请通知其他部门同步变更该人员信息。";

IPtr<IUIService> UI() { return GetGlobalUIService(); }

template <class F>
auto Guarded(const char* name, decltype(std::declval<F>()()) failure, F&& f) {
    try {
        return f();
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrEditView.") + name + "]" + e.what());
        return failure;
    }
}

}  // namespace

// SAVETYPE and, for an edit, which identity field the user changed.
std::string TNsrEditLogic::SaveParams() const {
    std::string params = mode_ == 0 ? "SAVETYPE=INSERT;" : "SAVETYPE=UPDATE;";
    if (!source_) return params;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    if (ZZLXCode() != source_->GetZZLX()) funcs->SetParamValue(params, "COL_USERCHANGE", "ZZLX");
    if (Trim(const_cast<TNsrEditLogic*>(this)->Input("edtEdtZZHM").Text) != source_->GetZZHM())
        funcs->SetParamValue(params, "COL_USERCHANGE", "ZZHM");
    return params;
}

bool TNsrEditLogic::DoCheckViewData() {
    KV_TRACE("TfrmNsrEditView.DoCheckViewData");
    int failed = 0;
    for (TNsrInput& in : inputs_) {
        if (!in.Enabled || (!in.Def->Write && in.Def->Kind != TNsrInputKind::Address)) continue;
        CheckInput(in);
        if (!in.Hint.empty()) ++failed;
    }
    Changed();
    std::string prop;
    if (working_->Vieify(prop, SaveParams()) == -1) {
        UI()->ShowInfo(working_->GetLastError()->GetErrorMsg());
        return false;
    }
    std::string message;
    if (!mgr_->CheckMobilePhone(working_.get(), message) && !UI()->AskYesNo(message)) return false;
    return failed == 0;
}

bool TNsrEditLogic::CheckData() {
    KV_TRACE("TfrmNsrEditView.CheckData");
    std::string params = SaveParams();
    if (mode_ == 0 && mgr_->GetNsrItems()->IndexOfZZLXZZHM(working_->GetZZLX(), working_->GetZZHM()) != -1) {
        UI()->ShowInfo(Format(kExists, {TypeName(working_->GetZZLX()), working_->GetZZHM()}));
        return false;
    }
    if (source_ && source_->GetRZZT() == 3 && source_->GetZZHM() != working_->GetZZHM() &&
        source_->GetXM() != working_->GetXM()) {
        UI()->ShowInfo(kBothChanged);
        return false;
    }
    const std::string gh = Trim(working_->GetGH());
    const bool editGH = mode_ != 0 ? source_ && source_->GetGH() != gh : !gh.empty();
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    funcs->SetParamValue(params, "EDITGH", funcs->BoolToText(editGH));
    std::string caption;
    const int rc = mgr_->VerifyObject(working_.get(), caption, params);
    const std::string message = mgr_->GetLastError()->GetErrorMsg();
    if (rc == 0) return true;
    if (rc == 4) return UI()->AskYesNo(message);
    if (!message.empty()) UI()->ShowInfo(message);
    return rc == 1;
}

int TNsrEditLogic::DeclareNsr() {
    KV_TRACE("TfrmNsrEditView.DeclareNsr");
    return Guarded("DeclareNsr", -1, [&] {
        IPtr<INsrItems> list = mgr_->NewNsrItems();
        list->AddNsr(working_.get());
        std::string params;
        GetBaseFuncs()->SetParamValue(params, "IsSingleNsr", "1");
        const int rc = mgr_->DeclareNSRJCXXToCloud(list.get(), params, host_.Progress ? host_.Progress().get() : nullptr);
        ShowErrorInfo("人员信息报送结果", mgr_->GetLastError().get(), "保存;关闭");
        return rc;
    });
}

int TNsrEditLogic::DealwithZXFJKC(const std::string& params) {
    KV_TRACE("TfrmNsrEditView.DealwithZXFJKC");
    return Guarded("DealwithZXFJKC", -1, [&] {
        const std::string before = source_ ? source_->GetZRRDZDAH() : std::string();
        if (before.empty() || before == working_->GetZRRDZDAH()) return 0;
        IPtr<IARU_ZXFJKC_CategoryManager> deductions = host_.Deductions ? host_.Deductions() : nullptr;
        if (!deductions) return 0;
        std::string p = params;
        GetBaseFuncs()->SetParamValue(p, "UseTransaction", "1");
        deductions->SyncNsrChange(working_.get(), p, host_.Progress ? host_.Progress().get() : nullptr);
        return 0;
    });
}

bool TNsrEditLogic::DoSave() {
    KV_TRACE("TfrmNsrEditView.DoSave");
    return Guarded("DoSave", false, [&] {
        if (!DoCheckViewData()) return false;
        GetDataFromView();
        if (!CheckData()) return false;
        if (Input("cbbEdtRZSGLX").Text == kPleaseChoose) {
            Input("cbbEdtRZSGLX").Hint = kChooseJob;
            UI()->ShowInfo(kChooseJob);
            Changed();
            return false;
        }
        const std::string params = SaveParams();
        const bool nameChanged = source_ && source_->GetXM() != working_->GetXM();
        const bool numberChanged = source_ && source_->GetZZHM() != working_->GetZZHM();
        if (mode_ != 0 && source_ && source_->GetRZZT() == 3 && (nameChanged || numberChanged)) {
            if (DeclareNsr() == -1) return false;
            DealwithZXFJKC(params);
            const std::string who = "纳税人：【" + source_->GetXM() + "】（" + TypeName(source_->GetZZLX()) + "-" +
                                    source_->GetZZHM() + "）";
            if (host_.WriteLog && nameChanged) host_.WriteLog(who + "的姓名改为【" + working_->GetXM() + "】");
            if (host_.WriteLog && numberChanged) host_.WriteLog(who + "的证件号码改为【" + working_->GetZZHM() + "】");
        }
        IPtr<INsrItems> list = mgr_->NewNsrItems();
        list->Add(working_.get());
        const bool archiveChanged = source_ && !source_->GetZRRDZDAH().empty() &&
                                    source_->GetZRRDZDAH() != working_->GetZRRDZDAH();
        const int rc = mgr_->SaveObjects(list.get(), mode_ == 0 ? "SAVETYPE=INSERT;" : "SAVETYPE=UPDATE;", false, nullptr);
        IPtr<IErrorInfo> error = mgr_->GetLastError();
        if (rc == 0 && archiveChanged) {
            IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
            const bool byDepartment = agent && agent->GetFBMSBBABZ() == 1;
            error->SetErrorMsg(error->GetErrorMsg() + kDownloadDeductions + (byDepartment ? kOtherDepartments : ""));
        }
        ShowErrorInfo("", error.get(), "关闭");
        if (rc == -1) return false;
        // A new person is in the staff service's list now; the list view reloads it.
        if (mode_ != 0 && source_) source_->AssignFrom(working_.get());
        return true;
    });
}

bool TNsrEditLogic::SaveClick() {
    KV_TRACE("TfrmNsrEditView.SaveClick");
    // A new person's untouched form goes through the checks, which name
    // the fields still to fill; only a stored person can be unchanged.
    if (mode_ != 0 && Snapshot() == fillSnapshot_) {
        UI()->ShowInfo(kNoChange);
        return false;
    }
    if (!DoSave()) return false;
    askOnClose_ = false;
    modalResult_ = 1;
    return true;
}

bool TNsrEditLogic::CloseQuery() {
    KV_TRACE("TfrmNsrEditView.CloseQuery");
    if (!askOnClose_) return true;
    const std::string current = gjCorrected_ ? std::string() : Snapshot();
    if (current == (asked_ ? askedSnapshot_ : fillSnapshot_)) return true;
    // The question is not asked again for the same inputs; "保存" still
    // compares with the filled form, so the edits can be saved after "取消".
    asked_ = true;
    askedSnapshot_ = current;
    switch (UI()->ShowChoice("提示消息", kUnsaved, "保存;不保存;取消")) {
        case 1:
            if (!DoSave()) return false;
            askOnClose_ = false;
            modalResult_ = 1;
            return true;
        case 2:
            return true;
        default:
            return false;
    }
}

}  // namespace kv
