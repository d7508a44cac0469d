#include "f_ZXFJKCEditLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"
#include "f_ZXFJKCChildKinds.h"
#include "f_ZXFJKCJTCYEditLogic.h"
#include "f_ZXFJKCJXJYEditLogic.h"
#include "f_ZXFJKCSYLREditLogic.h"
#include "f_ZXFJKCZFDKEditLogic.h"
#include "f_ZXFJKCZFZJEditLogic.h"

namespace kv {
namespace {

void Tell(const std::string& text) { GetGlobalUIService()->ShowInfo(text); }

template <class T>
std::function<std::unique_ptr<TZXFJKCKindEditLogic>()> Make() {
    return [] { return std::make_unique<T>(); };
}

std::string ErrorText(IARU_ZXFJKC_ZrrXXManager& m) {
    IPtr<IErrorInfo> e = m.GetLastError();
    return e ? e->GetErrorMsg() : std::string();
}

std::string ZZLXName(const std::string& code) {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    return dicts && !code.empty() ? dicts->GetZZLXCodeDict()->GetNameByCode(code).Text() : std::string();
}

constexpr const char* kYYZH = "btnYYZH";

}  // namespace

const std::vector<TZXFJKCTab>& ZXFJKCTabs() {
    static const std::vector<TZXFJKCTab> tabs = {
        {"btnPOXX", "配偶信息", Make<TZXFJKCJTCYEditLogic>()},
        {"btnZNJY", "子女教育", Make<TZXFJKCZNJYEditLogic>()},
        {"btnJXJY", "继续教育", Make<TZXFJKCJXJYEditLogic>()},
        {"btnZFDK", "住房贷款", Make<TZXFJKCZFDKEditLogic>()},
        {"btnZFZJ", "住房租金", Make<TZXFJKCZFZJEditLogic>()},
        {"btnSYLR", "赡养老人", Make<TZXFJKCSYLREditLogic>()},
        {kYYZH, "婴幼儿照护费用", Make<TZXFJKCYYZHEditLogic>()},
    };
    return tabs;
}

void StaffChoices(bool employeesOnly, std::vector<TStaffChoice>& byName, std::vector<TStaffChoice>& byNumber) {
    byName.clear();
    byNumber.clear();
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    IPtr<INsrItems> normal = staff ? staff->GetNormalNsrItems() : nullptr;
    for (int i = 0; normal && i < normal->GetCount(); ++i) {
        IPtr<INsrItem> nsr = normal->GetNsrItem(i);
        if (employeesOnly && nsr->GetRZSGLX() != 10) continue;
        if (!nsr->GetXM().empty())
            byName.push_back({nsr->GetGH().empty() ? nsr->GetXM() : nsr->GetXM() + "[" + nsr->GetGH() + "]",
                              nsr->GetXM_PY(), nsr});
        byNumber.push_back({nsr->GetZZHM() + "[" + nsr->GetXM() + "]", nsr->GetXM_PY(), nsr});
    }
}

TZXFJKCEditLogic::TZXFJKCEditLogic(IPtr<IARU_ZXFJKC_ZrrXXManager> manager, IARU_ZXFJKC_ZRRXXItem* given,
                                   const std::string& year, std::string incomeYear)
    : mgr_(std::move(manager)), given_(given), year_(year), incomeYear_(std::move(incomeYear)) {
    person_ = mgr_->NewItem();
    person_->SetKCND(year_);
    if (given) person_->Assign(given);
    editors_.resize(ZXFJKCTabs().size());
}

TZXFJKCEditLogic::~TZXFJKCEditLogic() = default;

void TZXFJKCEditLogic::FormShow() {
    yyzhVisible_ = !(incomeYear_ < "2022");
    saved_ = warned_ = false;
    DoInitForm();
}

bool TZXFJKCEditLogic::TabVisible(const std::string& button) const {
    for (const TZXFJKCTab& tab : ZXFJKCTabs())
        if (button == tab.Button) return tab.Creator && (button != kYYZH || yyzhVisible_);
    return false;
}

void TZXFJKCEditLogic::DoInitForm() {
    try {
        if (IPtr<INsrItem> nsr = person_->GetNsrItem()) {
            IPtr<IARU_ZXFJKC_ZRRXXItem> stored;
            if (mgr_->LoadItem(person_->GetKCND(), nsr.get(), stored) == -1) return Tell(ErrorText(*mgr_));
            if (stored) person_ = stored;
            barXM_ = nsr->GetXM();
            barZZLX_ = ZZLXName(nsr->GetZZLX());
            barZZHM_ = nsr->GetZZHM();
        }
        mode_ = given_ ? vmModify : vmAdd;
        title_ = year_ + (given_ ? "年 专项附加扣除信息 修改" : "年 专项附加扣除信息 新增");
        saveEnabled_ = true;
        const int state = person_->GetSBBZ();
        if (state == 1 || state == -1 || state == 5) {
            mode_ = vmBrowse;
            saveEnabled_ = false;
            title_ = year_ + "年 专项附加扣除信息 浏览";
        }
        if (OnFormChanged) OnFormChanged();
        if (state == 5)
            Tell("该人员的专扣信息为冻结状态，无法进行修改。若确需修改的，您可通知纳税人通过办税服务厅或者PellAPP\\WEB"
                 "渠道变更扣缴义务人为本单位后再进行修改。");
        if (!warned_ && state != 5 && person_->HasTaxpayerCollected()) {
            warned_ = true;
            Tell("该纳税人存在自行采集的扣除项目，该扣除项目只能由纳税人进行维护，扣缴单位无法进行修改。");
        }
        ShowTab("btnPOXX");
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCEditView.DoInitForm]") + e.what());
    }
}

void TZXFJKCEditLogic::ChoosePerson(INsrItem* nsr) {
    try {
        barXM_.clear();
        barZZLX_.clear();
        barZZHM_.clear();
        if (nsr) {
            person_->SetNsrItem(nsr);
            person_->SetNsrId(nsr->GetNSRID());
            warned_ = false;
        }
        DoInitForm();
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCEditView.edtXMCompleteSelect]") + e.what());
    }
}

bool TZXFJKCEditLogic::TabClicked(const std::string& button) {
    if (!person_->GetNsrItem()) {
        Tell("纳税人信息不完整，不能增加明细");
        return false;
    }
    ShowTab(button);
    return true;
}

void TZXFJKCEditLogic::ShowTab(const std::string& button) {
    try {
        const std::vector<TZXFJKCTab>& tabs = ZXFJKCTabs();
        for (size_t i = 0; i < tabs.size(); ++i)
            if (editors_[i] && OnEndEdits) OnEndEdits(tabs[i].Button);
        for (size_t i = 0; i < tabs.size(); ++i) {
            if (button != tabs[i].Button) continue;
            if (!tabs[i].Creator) break;
            if (!editors_[i]) {
                editors_[i] = tabs[i].Creator();
                editors_[i]->SetOpenedWith(given_.get());
            }
            active_ = button;
            editors_[i]->Init(person_.get(), mode_);
            if (OnTabShown) OnTabShown(button);
            return;
        }
        LogError("[TfrmZXFJKCEditView.ShowZXFJKCView] sBtnName = " + button);
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCEditView.ShowZXFJKCView]") + e.what());
    }
}

TZXFJKCKindEditLogic* TZXFJKCEditLogic::Editor(const std::string& button) const {
    const std::vector<TZXFJKCTab>& tabs = ZXFJKCTabs();
    for (size_t i = 0; i < tabs.size(); ++i)
        if (button == tabs[i].Button) return editors_[i].get();
    return nullptr;
}

bool TZXFJKCEditLogic::Counts(const TZXFJKCTab& tab) const { return std::string(tab.Button) != kYYZH || yyzhVisible_; }

bool TZXFJKCEditLogic::GetDataChange() const {
    const std::vector<TZXFJKCTab>& tabs = ZXFJKCTabs();
    for (size_t i = 0; i < tabs.size(); ++i)
        if (editors_[i] && Counts(tabs[i]) && editors_[i]->Changed()) return true;
    return false;
}

void TZXFJKCEditLogic::GetDataFromView() {
    const std::vector<TZXFJKCTab>& tabs = ZXFJKCTabs();
    for (size_t i = 0; i < tabs.size(); ++i)
        if (editors_[i] && Counts(tabs[i])) editors_[i]->GetDataFromView();
}

bool TZXFJKCEditLogic::ConfirmedSpouseInfo() {
    try {
        TZXFJKCKindEditLogic* spouse = Editor("btnPOXX");
        if (!spouse || !spouse->Changed()) return true;
        IPtr<IARU_ZXFJKC_NsrJTItem> family = person_->GetJTCYItem();
        if (!family || !family->GetHasSpouse() || family->GetMembers()->GetCount() == 0) return true;
        IPtr<IARU_ZXFJKC_JTCYItem> member = family->GetMembers()->GetJTCY(0);
        if (member->GetZZLX() != GetCodeDictService()->GetZZLXCodeDict()->GetDM201()) return true;
        IPtr<INsrItem> nsr = person_->GetNsrItem();
        if (!nsr || GetBaseFuncs()->SexOfIDNumber(member->GetZZHM()) != nsr->GetXB()) return true;
        return GetGlobalUIService()->AskYesNo("请核实配偶的身份证件信息是否正确！如核实无误，点击确定保存。");
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCEditView.ConfirmedSpouseInfo]") + e.what());
        return false;
    }
}

bool TZXFJKCEditLogic::ConfirmedSylrInfo() {
    try {
        TZXFJKCKindEditLogic* elderly = Editor("btnSYLR");
        if (!elderly || !elderly->Changed()) return true;
        IPtr<IARU_ZXFJKC_SYLRZB> zb = person_->GetSYLRZB();
        if (!zb || zb->IsTaxpayerCollected()) return true;
        const std::string grandparents = GetCodeDictService()->GetRelationShipCodeDict()->GetGrandparentsCode();
        IPtr<IARU_ZXFJKC_SBMXBItems> rows = zb->GetMXBItems();
        for (int i = 0; i < rows->GetCount(); ++i)
            if (rows->GetMXB(i)->GetPropAsTextByName("YNSRGX") == grandparents)
                return GetGlobalUIService()->AskYesNo(
                    "纳税人赡养年满60岁以上且子女均已去世的祖父母、外祖父母的赡养支出，可以税前扣除。");
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCEditView.ConfirmedSylrInfo]") + e.what());
        return false;
    }
}

bool TZXFJKCEditLogic::DoSave() {
    try {
        const bool changed = GetDataChange();
        if (mode_ == vmModify && !changed) {
            Tell("未修改，无需保存。");
            return false;
        }
        GetDataFromView();
        std::string params;
        const int verified = mgr_->VerifyItem(person_.get(), params);
        if (verified != 0) {
            Tell(ErrorText(*mgr_));
            if (verified == -1) return false;
        }
        if (!ConfirmedSpouseInfo() || !ConfirmedSylrInfo()) return false;
        params = given_ ? "SAVETYPE=UPDATE;" : "SAVETYPE=INSERT;";
        if (changed) person_->SetSBBZ(0);
        if (mgr_->SaveItem(person_.get(), params) != 0) {
            Tell(ErrorText(*mgr_));
            return false;
        }
        // The list shows the saved person without a reload.
        if (IPtr<IARU_ZXFJKC_ZRRXXItems> list = mgr_->GetItems()) {
            bool found = false;
            for (int i = 0; i < list->GetCount() && !found; ++i)
                if (list->GetZRRXX(i)->GetNsrId() == person_->GetNsrId()) {
                    list->GetZRRXX(i)->Assign(person_.get());
                    found = true;
                }
            if (!found) {
                IPtr<IARU_ZXFJKC_ZRRXXItem> copy = mgr_->NewItem();
                copy->Assign(person_.get());
                list->Add(copy.get());
            }
        }
        askOnClose_ = false;
        Tell("保存成功！");
        saved_ = true;
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmZXFJKCEditView.DoSave]") + e.what());
        return false;
    }
}

bool TZXFJKCEditLogic::CloseQuery() {
    if (!askOnClose_ || !GetDataChange()) return true;
    switch (GetGlobalUIService()->AskThreeButtons("提示消息", "您的数据尚未保存,是否保存?", "保存;不保存;取消")) {
        case 1: return DoSave();
        case 2: return true;
        default: return false;
    }
}

// ---- "下载更新---指定人员" ----------------------------------------------------------------------

void TXiazZdNsrLogic::Choose(INsrItem* nsr) { chosen_ = nsr; }

bool TXiazZdNsrLogic::Confirm() {
    try {
        if (!chosen_) {
            Tell("请确定要下载更新的人员。");
            return false;
        }
        if (Trim(chosen_->GetZRRDZDAH()).empty()) {
            Tell("该人员未成功报送，请先从【人员信息采集】中报送成功后再重试。");
            return false;
        }
        IPtr<INsrItems> list = GetTaxNsrManager()->NewNsrItems();
        list->Add(chosen_.get());
        const int result = mgr_->DownloadUpdates(list.get(), "", GetGlobalUIService()->GetProgressView().get());
        ShowErrorInfo("下载结果", mgr_->GetLastError().get(), "关闭");
        return result == 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_XiazZdNsrItem.btnOKClick]") + e.what());
        return false;
    }
}

}  // namespace kv
