#include "f_JcfyAddClerkLogic.h"

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DeclareManagerBase.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

std::string MonthOf(TDateTime date) { return FormatDateTime("yyyymm", date); }

}  // namespace

TJcfyAddClerkLogic::TJcfyAddClerkLogic(IARU_YKYJ_Jcfy6wManager* manager, TAdded added)
    : manager_(manager), onAdded_(std::move(added)) {}

void TJcfyAddClerkLogic::FillEntries() {
    names_.clear();
    documents_.clear();
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    for (int i = 0; staff && i < staff->GetCount(); ++i) {
        IPtr<INsrItem> p = staff->GetNsrItem(i);
        const std::string pinyin = p->GetXM_PY();
        if (!p->GetXM().empty())
            names_.push_back({p->GetGH().empty() ? p->GetXM() : Format("%s[%s]", {p->GetXM(), p->GetGH()}), pinyin, p});
        documents_.push_back({Format("%s[%s]", {p->GetZZHM(), p->GetXM()}), pinyin, p});
    }
}

std::string TJcfyAddClerkLogic::DocumentTypeText() const {
    if (!person_ || person_->GetZZLX().empty()) return {};
    IPtr<IZZLXCodeDict> dict = GetCodeDictService()->GetZZLXCodeDict();
    return dict ? dict->GetNameByCode(person_->GetZZLX()).Text() : std::string();
}

std::string TJcfyAddClerkLogic::Refusal(INsrItem& person, const std::string& year) {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<ISIFUCodeDict> yesNo = dicts->GetSIFUCodeDict();
    if (person.GetSFKCJCFY() == yesNo->ParseYesNo(yesNo->GetNoText()))
        return "添加失败，人员信息采集中“是否扣除减除费用”为“否”的纳税人不允许添加。";
    if (std::to_string(person.GetRZSGLX()) == dicts->GetRZSGCYLXCodeDict()->GetOtherEmploymentCode())
        return "添加失败，人员信息采集中“任职受雇从业类型”为“其他”的纳税人不允许添加。";
    if (MonthOf(person.GetRZSGRQ()) > year + "01")
        return Format("添加失败，人员信息采集中“任职受雇从业日期”晚于%s年1月的纳税人不允许添加。", {year});
    if (person.GetLZRQ().Value > 0 && MonthOf(person.GetLZRQ()) < year + "01")
        return Format("添加失败，人员信息采集中“离职日期”小于%s年1月的纳税人不允许添加。", {year});
    return {};
}

bool TJcfyAddClerkLogic::Confirm() {
    TLogScope trace("Tfrm_JcfyAddClerk.btnConfirmClick");
    try {
        IPtr<IUIService> ui = GetUIService();
        if (!person_) {
            ui->ShowInfo("请先确定要新增的人员信息。");
            return false;
        }
        if (!manager_) return false;
        const std::string year = JcfyYear();
        if (const std::string refusal = Refusal(*person_, year); !refusal.empty()) {
            ui->ShowInfo(refusal);
            return false;
        }
        if (!ui->AskYesNo(Format("是否确认【%s】要扣除6万累计减除费用？", {person_->GetXM()}))) return false;
        IPtr<IARU_YKYJ_Jcfy6wItem> item = manager_->NewJcfy6wItem();
        item->SetNSRID(person_->GetNSRID());
        item->SetSFKC(1);
        TBusyWorkState busy("Tfrm_JcfyAddClerk.btnConfirmClick");
        IPtr<IARU_YKYJ_Jcfy6wItems> items = manager_->NewJcfy6wItems(), failed = manager_->NewJcfy6wItems();
        items->Add(item.get());
        if (manager_->SaveDatas(items.get(), failed, ui->GetProgressView().get()) != 0) {
            ui->ShowInfo(JcfyChannelText(manager_->GetLastError().get(), kJcfyChannelClosedAdd, year));
            return false;
        }
        if (failed && failed->FindByNSRID(item->GetNSRID())) {
            // The authority refused the person although the call went through.
            ShowJcfySaveResult(1, *failed);
            return false;
        }
        added_ = true;
        if (onAdded_) onAdded_(item.get());
        person_ = nullptr;
        ui->ShowInfo("添加成功。");
        return true;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_JcfyAddClerk.btnConfirmClick", e);
        return false;
    }
}

}  // namespace kv
