#include "f_SelectSDXMLogic.h"

#include "f_ARU_YKYJ_HZXMMgrIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_UIIntf.h"
#include "f_ServiceSlot.h"
#include "f_YKYJViewPublic.h"
#include "f_YKYJViewServices.h"

namespace kv {
namespace {

// ---- the rows -------------------------------------------------------------------------------

enum class TCaptionRule { ManagerName, DictName, LabourContinuous, LabourGeneral };

struct TSDXMRow {
    TSDXMKind Kind;
    TCaptionRule Caption;
    const char* FuncCode;
};

// In the order the chooser lists them.
const std::vector<TSDXMRow>& Rows() {
    static const std::vector<TSDXMRow> rows = {
        {TSDXMKind::GZXJ, TCaptionRule::ManagerName, "06-02-01-00"},
        {TSDXMKind::QNJ, TCaptionRule::DictName, "06-02-01-01"},
        {TSDXMKind::NTBC, TCaptionRule::DictName, "06-02-01-07"},
        {TSDXMKind::NJLQ, TCaptionRule::DictName, "06-02-01-02"},
        {TSDXMKind::JCLDHTYCXBC, TCaptionRule::DictName, "06-02-01-04"},
        {TSDXMKind::YQFZRSR, TCaptionRule::DictName, "06-02-01-05"},
        {TSDXMKind::DWDJXZGSF, TCaptionRule::DictName, "06-02-01-06"},
        {TSDXMKind::AccumulateLWBC, TCaptionRule::LabourContinuous, "06-02-06-00"},
        {TSDXMKind::LWBC, TCaptionRule::LabourGeneral, "06-02-02-00"},
        {TSDXMKind::GCSD, TCaptionRule::DictName, "06-02-03-00"},
        {TSDXMKind::TXQSYFSD, TCaptionRule::DictName, "06-02-04-00"},
        {TSDXMKind::TQTX, TCaptionRule::DictName, "06-02-01-03"},
        {TSDXMKind::GQJL, TCaptionRule::DictName, "06-02-05-00"},
        {TSDXMKind::SSDYXSYYLJ, TCaptionRule::DictName, "06-02-01-08"},
    };
    return rows;
}

constexpr TColor kLinkColor = 16024898;     // #4285F4
constexpr TColor kUnfilledColor = 4281852;  // #FC5541
constexpr TColor kFilledColor = 8176433;    // #31C37C
// A summary save with nothing to delete.
constexpr int kNothingToSave = 6;

bool Failed(int result) { return result != 0 && result != kNothingToSave; }

// ---- the managers' services -----------------------------------------------------------------

// One kind's manager of the facade.
class TFacadeItemManager : public TSDXMItemManager {
public:
    TFacadeItemManager(IPtr<IARU_YKYJ_TaxItemManager> m, IPtr<IARU_YKYJ_TaxItemManagerGQJL> equity)
        : m_(std::move(m)), equity_(std::move(equity)) {}
    int Init() override { return m_->Init(); }
    std::string LastErrorText() override {
        IPtr<IErrorInfo> e = m_->GetLastError();
        return e ? e->GetErrorText() : std::string();
    }
    std::string SDXM() override { return m_->GetSDXM(); }
    std::string Caption() override { return m_->GetCaption(); }
    int Persons() override { return m_->GetSBRS(); }
    Currency Income() override { return equity_ ? equity_->GetBQSRE() : m_->GetSRE(); }
    int DeleteMonth(std::string& params) override {
        return m_->SaveObjects(nullptr, params, GetUIService()->GetProgressView().get());
    }

private:
    IPtr<IARU_YKYJ_TaxItemManager> m_;
    IPtr<IARU_YKYJ_TaxItemManagerGQJL> equity_;
};

class TFacadeSelectSDXMServices : public TSelectSDXMServices {
public:
    std::shared_ptr<TSDXMItemManager> Manager(TSDXMKind kind) override {
        IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
        if (!facade) return nullptr;
        IPtr<IARU_YKYJ_TaxItemManager> m = FacadeManager(*facade, kind);
        if (!m) return nullptr;
        return std::make_shared<TFacadeItemManager>(
            m, kind == TSDXMKind::GQJL ? facade->GetTaxItemManagerGQJL() : nullptr);
    }
    std::string ItemName(const std::string& code) override { return GetSDXMCodeDict()->GetNameByCode(code).Text(); }
    std::string LabourCode() override { return GetSDXMCodeDict()->GetDM0400(); }
    int SummaryCount(const std::string& code) override {
        IPtr<IARU_YKYJ_TaxItemManagerHZXM> hz = Summary();
        return hz ? hz->GetCount(code) : 0;
    }
    Currency SummaryIncome(const std::string& code) override {
        IPtr<IARU_YKYJ_TaxItemManagerHZXM> hz = Summary();
        return hz ? hz->GetSRE(code) : Currency();
    }
    bool SummaryListed(const std::string& code) override { return GetHZSBKTXXCodeDict()->IsItemEnabled(code); }
    int DeleteSummary(std::string& params, std::string& error) override {
        IPtr<IARU_YKYJ_TaxItemManagerHZXM> hz = Summary();
        if (!hz) return 0;
        const int r = hz->SaveObjects(nullptr, params, GetUIService()->GetProgressView().get());
        if (IPtr<IErrorInfo> e = hz->GetLastError(); Failed(r) && e) error = e->GetErrorText();
        return r;
    }

private:
    static IPtr<IARU_YKYJ_TaxItemManagerHZXM> Summary() {
        IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
        return facade ? facade->GetTaxItemManagerHZXM() : nullptr;
    }
};

using TSlot = TServiceSlot<TSelectSDXMServices>;

}  // namespace

TSelectSDXMServices& SelectSDXMServices() { return LastingSlot<TSlot>().Get<TFacadeSelectSDXMServices>(); }

void SetSelectSDXMServices(std::shared_ptr<TSelectSDXMServices> services) {
    LastingSlot<TSlot>().Set(std::move(services));
}

// ---- the logic ------------------------------------------------------------------------------

std::string TSelectSDXMLogic::MonthTitle() const {
    return GetBaseFuncs()->FormatPeriod(YKYJViewServices().IncomeMonth(), "yyyy年MM月");
}

bool TSelectSDXMLogic::InitManagers(std::vector<std::shared_ptr<TSDXMItemManager>>& managers) {
    TSelectSDXMServices& services = SelectSDXMServices();
    managers.assign(kSDXMKinds, nullptr);
    for (int k = 0; k < kSDXMKinds; ++k) {
        std::shared_ptr<TSDXMItemManager> m = services.Manager(TSDXMKind(k));
        if (!m) throw Exception("所得项目管理对象不存在");
        if (m->Init() != 0) {
            GetUIService()->ShowInfo(m->LastErrorText());
            return false;
        }
        managers[k] = std::move(m);
    }
    return true;
}

void TSelectSDXMLogic::InitNodeItems() {
    nodes_.clear();
    try {
        std::vector<std::shared_ptr<TSDXMItemManager>> managers;
        if (!InitManagers(managers)) return;
        TSelectSDXMServices& services = SelectSDXMServices();
        for (const TSDXMRow& row : Rows()) {
            const std::shared_ptr<TSDXMItemManager>& m = managers[size_t(row.Kind)];
            TSDXMNode node;
            const bool labour = row.Caption == TCaptionRule::LabourContinuous || row.Caption == TCaptionRule::LabourGeneral;
            node.Code = labour ? services.LabourCode() : m->SDXM();
            switch (row.Caption) {
                case TCaptionRule::ManagerName: node.Caption = m->Caption(); break;
                case TCaptionRule::DictName: node.Caption = services.ItemName(node.Code); break;
                case TCaptionRule::LabourContinuous:
                    node.Caption = services.ItemName(node.Code) + "(保险营销员、证券经纪人、其他连续劳务)";
                    break;
                case TCaptionRule::LabourGeneral:
                    node.Caption = services.ItemName(node.Code) + "(一般劳务、其他非连续劳务)";
                    break;
            }
            node.Count = m->Persons();
            node.Income = m->Income();
            for (const std::string& code : SummaryCodesOf(row.Kind, node.Code)) {
                node.Count += services.SummaryCount(code);
                node.Income += services.SummaryIncome(code);
            }
            node.State = GetFillStateText(node.Count == 0 ? 1 : 2);
            node.FuncCode = row.FuncCode;
            node.Manager = m;
            nodes_.push_back(std::move(node));
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_SelectSDXM.InitNodeItems", e);
    }
}

std::string TSelectSDXMLogic::CellText(int row, int column) const {
    if (row < 0 || row >= int(nodes_.size())) return {};
    const TSDXMNode& n = nodes_[size_t(row)];
    switch (column) {
        case 0: return n.Caption;
        case 1: return std::to_string(n.Count);
        case 2: return n.Income.ToString(2);
        case 3: return n.State;
        case kOperationColumn: return n.Count > 0 ? std::string(kWrite) + "  " + kClear : kWrite + std::string(15, ' ');
    }
    return {};
}

TColor TSelectSDXMLogic::CellColor(int row, int column) const {
    if (row < 0 || row >= int(nodes_.size())) return clNone;
    if (IsLinkColumn(column)) return kLinkColor;
    if (column == 3) {
        const std::string& state = nodes_[size_t(row)].State;
        if (state == GetFillStateText(1)) return kUnfilledColor;
        if (state == GetFillStateText(2)) return kFilledColor;
    }
    return clNone;
}

namespace {
std::string Trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
}  // namespace

std::string TSelectSDXMLogic::GetClickCzText(int x, const std::string& text, const TCzCellMetrics& m) {
    try {
        if (text.empty()) return {};
        const size_t p = text.find("  ");
        if (p == std::string::npos) return text;
        const std::string first = text.substr(0, p), second = text.substr(p + 2);
        const int border = m.FirstWidth + (m.Width - m.TextWidth) / 2 + m.Left + m.GapWidth / 2 - 20;
        if (m.Left < x && x < border) return Trimmed(first);
        if (border <= x && x < m.Left + m.Width) return Trimmed(second);
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_SelectSDXM.GetClickCzText", e);
    }
    return {};
}

void TSelectSDXMLogic::Click(int row, int column, const std::string& word) {
    if (row < 0 || row >= int(nodes_.size())) return;
    if (column == 0 || (column == kOperationColumn && word == kWrite)) OpenSelectedItem(row);
    else if (column == kOperationColumn && word == kClear) ClearData(row);
}

void TSelectSDXMLogic::OpenSelectedItem(int row) {
    if (row < 0 || row >= int(nodes_.size())) return;
    const TSDXMNode& n = nodes_[size_t(row)];
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    std::string params;
    funcs->SetParamValue(params, "SDXM", n.Code);
    funcs->SetParamValue(params, "Code", "06-02-01-00");
    funcs->SetParamValue(params, "NbFuncCode", n.FuncCode);
    funcs->SetParamValue(params, "FYKYJMainForm", std::to_string(host_.MainFormHandle()));
    funcs->SetParamValue(params, "PrevFuncCode", "M9300-06-01-00-00");
    host_.Execute(params);
}

void TSelectSDXMLogic::ClearData(int row) {
    TLogScope trace("Tfrm_SelectSDXM.ClearData");
    try {
        if (row < 0 || row >= int(nodes_.size())) return;
        std::shared_ptr<TSDXMItemManager> m = nodes_[size_t(row)].Manager;
        IPtr<IUIService> ui = GetUIService();
        TYKYJViewServices& declare = YKYJViewServices();
        if (declare.IsMonthDeclared()) {
            ui->ShowInfo("您本月[" + declare.IncomeMonth() + "]数据已经申报，不能删除数据！");
            return;
        }
        if (!ui->AskYesNo("确定删除该所得项目数据吗？")) return;
        std::string params = "SAVETYPE=DELFFYF;";
        if (Failed(m->DeleteMonth(params))) {
            ui->ShowInfo(m->LastErrorText());
            return;
        }
        TSelectSDXMServices& services = SelectSDXMServices();
        const std::string code = m->SDXM();
        if (services.SummaryListed(code)) {
            GetBaseFuncs()->SetParamValue(params, "SDXM", code);
            std::string error;
            if (Failed(services.DeleteSummary(params, error))) ui->ShowInfo(error);
        }
        InitNodeItems();
        host_.RowsChanged();
        host_.NotifyMainView();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_SelectSDXM.ClearData", e);
    }
}

}  // namespace kv
