#include "f_ReductionEditLogic.h"

#include "f_ARU_YKYJ_JMXXIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"
#include "f_ServiceSlot.h"

namespace kv {
namespace {

// ---- the manager and the dictionary ---------------------------------------------------------

class TManagerReductionEditSource : public TReductionEditSource {
public:
    TManagerReductionEditSource() : types_(GetJMXXYHCodeDict()) {
        IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager();
        if (category) manager_ = category->GetJMXXManager();
        if (!manager_ || !types_) throw Exception("取不到减免事项附表管理。");
    }
    bool Load(IInterface* summary) override {
        IPtr<IARU_YKYJ_JMSummary> source = Supports<IARU_YKYJ_JMSummary>(summary);
        if (!source) return false;
        source_ = source;
        copy_ = manager_->NewJMSummary();
        copy_->AssignFrom(source.get());
        return true;
    }
    int Kind() override { return copy_ ? copy_->GetJMFS() : 0; }
    std::string PersonName() override { return Person() ? Person()->GetXM() : std::string(); }
    std::string DocumentTypeName() override {
        return Person() ? GetZZLXCodeDict()->GetNameByCode(Person()->GetZZLX()).Text() : std::string();
    }
    std::string DocumentNumber() override { return Person() ? Person()->GetZZHM() : std::string(); }
    std::string ItemName() override { return copy_ ? GetSDXMCodeDict()->GetNameByCode(copy_->GetSDXM()).Text() : ""; }
    Currency Total() override { return copy_ ? copy_->GetJMJE() : Currency(); }
    int RowCount() override { return copy_ ? copy_->GetJMItems()->GetCount() : 0; }
    TReductionDetail Row(int row) override {
        IPtr<IARU_YKYJ_JMItem> r = RowAt(row);
        if (!r) return {};
        return {r->GetJMSX(), r->GetJMXZ(), r->GetJMJE(), r->GetTag()};
    }
    void SetRow(int row, const TReductionDetail& d) override {
        IPtr<IARU_YKYJ_JMItem> r = RowAt(row);
        if (!r) return;
        // Set on a fresh row assigned from the copy's, then copied back.
        IPtr<IARU_YKYJ_JMItem> edited = manager_->NewJMItem();
        edited->AssignFrom(r.get());
        edited->SetJMSX(d.JMSX);
        edited->SetJMXZ(d.JMXZ);
        edited->SetJMJE(d.JMJE);
        edited->SetTag(d.Tag);
        r->AssignFrom(edited.get());
    }
    void AddRow() override {
        if (!copy_) return;
        IPtr<IARU_YKYJ_JMItem> r = manager_->NewJMItem();
        r->SetKJYWRID(copy_->GetKJYWRID());
        r->SetNSRID(copy_->GetNSRID());
        r->SetSDYF(copy_->GetSDYF());
        r->SetSDXM(copy_->GetSDXM());
        r->SetJMFS(copy_->GetJMFS());
        if (IPtr<INsrItem> p = Person()) r->SetNsrItem(p.get());
        r->SetTag(kDefaultDetailTag);
        copy_->GetJMItems()->Add(r.get());
    }
    void DeleteRow(int row) override {
        if (copy_ && row >= 0 && row < RowCount()) copy_->GetJMItems()->Delete(row);
    }
    std::string MatterName(const std::string& code) override { return types_->GetJMSXMCByDM(code); }
    std::string MatterCode(const std::string& name) override { return types_->GetJMSXDMByMC(name); }
    std::string PropertyName(const std::string& matter, const std::string& code) override {
        return copy_ ? types_->GetJMXZMCByDM(Kind(), copy_->GetSDXM(), matter, code) : std::string();
    }
    std::string PropertyCode(const std::string& matter, const std::string& name) override {
        return copy_ ? types_->GetJMXZDMByMC(Kind(), copy_->GetSDXM(), matter, name) : std::string();
    }
    std::string Matters() override {
        const auto [from, to] = MonthRange();
        return copy_ ? types_->GetJMSXMCListInPeriod(Kind(), copy_->GetSDXM(), from, to) : std::string();
    }
    std::string Properties(const std::string& matter) override {
        const auto [from, to] = MonthRange();
        return copy_ ? types_->GetJMXZMCListInPeriod(Kind(), copy_->GetSDXM(), matter, from, to) : std::string();
    }
    int Verify() override { return copy_ ? manager_->VerifyJMSummary(copy_.get()) : -1; }
    int Save() override {
        if (!copy_ || manager_->SaveObject(copy_.get()) != 0) return -1;
        if (source_ && source_.get() != copy_.get()) source_->AssignFrom(copy_.get());
        return 0;
    }
    IPtr<IErrorInfo> LastError() override { return manager_->GetLastError(); }

private:
    IPtr<INsrItem> Person() { return copy_ ? copy_->GetNsrItem() : nullptr; }
    IPtr<IARU_YKYJ_JMItem> RowAt(int row) {
        return copy_ && row >= 0 && row < RowCount() ? copy_->GetJMItems()->GetJMItem(row) : nullptr;
    }
    // The first and last day of the system's income month, "yyyy-mm-dd".
    static std::pair<std::string, std::string> MonthRange() {
        IPtr<IBaseFuncs> f = GetBaseFuncs();
        const std::string sdyf = GetGlobalSystemBusinessInfo()->GetSDYF();
        return {FormatDateTime("yyyy-mm-dd", f->MonthFirstDay(sdyf)), FormatDateTime("yyyy-mm-dd", f->MonthLastDay(sdyf))};
    }

    IPtr<IARU_YKYJ_JMXXManager> manager_;
    IPtr<IJMXXYHCodeDict> types_;
    IPtr<IARU_YKYJ_JMSummary> source_, copy_;
};

TFactorySlot<TReductionEditSourceFactory>& Factory() {
    return LastingSlot<TFactorySlot<TReductionEditSourceFactory>>();
}

Currency MoneyOf(const std::string& text) {
    Currency v;
    return Currency::TryParse(Trim(text), v) ? v.Round(2) : Currency();
}

}  // namespace

std::shared_ptr<TReductionEditSource> NewReductionEditSource() {
    if (TReductionEditSourceFactory make = Factory().Get()) return make();
    return std::make_shared<TManagerReductionEditSource>();
}

void SetReductionEditSourceFactory(TReductionEditSourceFactory factory) { Factory().Set(std::move(factory)); }

// ---- the logic ------------------------------------------------------------------------------

TReductionEditLogic::TReductionEditLogic(TReductionEditHost& host) : host_(host), source_(NewReductionEditSource()) {}

void TReductionEditLogic::Open(IInterface* summary, bool editable, bool noNext, bool noPrev,
                               TReductionAfterSave afterSave, TReductionNavigate navigate) {
    editable_ = editable;
    afterSave_ = std::move(afterSave);
    navigate_ = std::move(navigate);
    prevEnabled_ = !noPrev;
    nextEnabled_ = !noNext;
    source_->Load(summary);
    Refresh();
    dirty_ = false;
}

std::string TReductionEditLogic::Caption() const {
    const bool exempt = source_->Kind() == 1;
    return std::string(exempt ? "免税收入明细" : "减免税额明细") + (editable_ ? "编辑" : "查看");
}

std::string TReductionEditLogic::TotalCaption() const {
    return source_->Kind() == 1 ? "总免税收入：  " : "总减免税额：  ";
}

std::string TReductionEditLogic::ColumnCaption(int column) const {
    static const char* const reductions[kColumns] = {"序号", "减免事项", "减免性质", "减免税额", "操作"};
    static const char* const exemptions[kColumns] = {"序号", "免税事项", "免税性质", "免税收入", "操作"};
    if (column < 0 || column >= kColumns) return {};
    return (source_->Kind() == 1 ? exemptions : reductions)[column];
}

// An editable editor always shows at least one row.
void TReductionEditLogic::Refresh() {
    if (editable_ && source_->RowCount() == 0) source_->AddRow();
    host_.RowsChanged();
}

std::string TReductionEditLogic::CellText(int row, int column) const {
    if (row < 0 || row >= RowCount()) return {};
    const TReductionDetail d = source_->Row(row);
    switch (column) {
        case 0: return std::to_string(row + 1);
        case 1: return source_->MatterName(d.JMSX);
        case 2: return source_->PropertyName(d.JMSX, d.JMXZ);
        case kAmountColumn: return d.JMJE.ToString(2);
    }
    return {};
}

std::string TReductionEditLogic::Choices(int row, int column) const {
    if (row < 0 || row >= RowCount()) return {};
    if (column == 1) return PrependPleaseChoose(source_->Matters());
    if (column == 2) return PrependPleaseChoose(source_->Properties(source_->Row(row).JMSX));
    return {};
}

void TReductionEditLogic::EndEdit(int row, int column, const std::string& text) {
    TLogScope trace("Tfrm_YKYJJMSEEdit.OnVSTEndEdit");
    try {
        if (!editable_ || row < 0 || row >= RowCount()) return;
        TReductionDetail d = source_->Row(row);
        bool changed = false;
        if (column == 1) {
            const std::string code = source_->MatterCode(text);
            changed = code != d.JMSX;
            d.JMSX = code;
        } else if (column == 2) {
            const std::string code = source_->PropertyCode(d.JMSX, text);
            changed = code != d.JMXZ;
            d.JMXZ = code;
        } else if (column == kAmountColumn) {
            const Currency amount = MoneyOf(text);
            changed = amount != d.JMJE;
            d.JMJE = amount;
        }
        if (!changed) return;
        if (d.Tag == kDefaultDetailTag) d.Tag.clear();
        source_->SetRow(row, d);
        dirty_ = true;
        host_.RowsChanged();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJJMSEEdit.OnVSTEndEdit", e);
    }
}

bool TReductionEditLogic::RowValid(int row) {
    if (row >= RowCount()) return true;
    const TReductionDetail d = source_->Row(row);
    IPtr<IUIService> ui = GetUIService();
    if (d.JMSX.empty() || d.JMXZ.empty() || d.JMJE == Currency()) {
        ui->ShowInfo("请先填写完整信息。");
        return false;
    }
    if (source_->MatterName(d.JMSX).empty()) {
        ui->ShowInfo("请填写的减免事项不正确。");
        return false;
    }
    if (source_->PropertyName(d.JMSX, d.JMXZ).empty()) {
        ui->ShowInfo("请填写的减免性质不正确。");
        return false;
    }
    return true;
}

void TReductionEditLogic::ClickAdd() {
    try {
        if (!editable_) {
            GetUIService()->ShowInfo("本月已经申报，不能进行增加！");
            return;
        }
        if (RowCount() > 0 && !RowValid(RowCount() - 1)) return;
        source_->AddRow();
        host_.RowsChanged();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJJMSEEdit.DoAddItem", e);
    }
}

void TReductionEditLogic::ClickDelete(int row) {
    try {
        if (!editable_) {
            GetUIService()->ShowInfo("本月已经申报，不能进行删除！");
            return;
        }
        if (row < 0 || row >= RowCount()) return;
        source_->DeleteRow(row);
        Refresh();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJJMSEEdit.DoDeleteItem", e);
    }
}

bool TReductionEditLogic::Save() {
    bool saved = false;
    try {
        for (int i = RowCount() - 1; i >= 0; --i)
            if (source_->Row(i).Tag == kDefaultDetailTag) source_->DeleteRow(i);
        bool valid = true;
        for (int i = 0; valid && i < RowCount(); ++i) valid = RowValid(i);
        const std::string caption = Caption();
        if (valid && source_->Verify() == -1) {
            ShowErrorInfo(caption, source_->LastError().get(), "关闭");
            valid = false;
        }
        if (valid && source_->Save() != 0) {
            ShowErrorInfo(caption, source_->LastError().get(), "关闭");
            valid = false;
        }
        if (valid) {
            dirty_ = false;
            GetUIService()->ShowInfo("保存成功。");
            if (afterSave_) afterSave_();
            saved = true;
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_YKYJJMSEEdit.DoSave", e);
    }
    Refresh();
    return saved;
}

void TReductionEditLogic::Move(bool forward) {
    try {
        if (!navigate_) return;
        if (dirty_) {
            const int choice =
                GetUIService()->AskThreeButtons("提示消息", "您的数据尚未保存,是否保存?", "保存;不保存;取消");
            if (choice == 1 && !Save()) return;
            if (choice != 1 && choice != 2) return;
        }
        bool noNext = false, noPrev = false;
        IPtr<IInterface> summary = navigate_(forward, noNext, noPrev);
        if (!summary || !source_->Load(summary.get())) return;
        prevEnabled_ = !noPrev;
        nextEnabled_ = !noNext;
        Refresh();
        dirty_ = false;
    } catch (const std::exception& e) {
        LogMethodError(forward ? "Tfrm_YKYJJMSEEdit.btnBtnNextClick" : "Tfrm_YKYJJMSEEdit.btnBtnPrevClick", e);
    }
}

}  // namespace kv
