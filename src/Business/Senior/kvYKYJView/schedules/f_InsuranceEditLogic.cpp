#include "f_InsuranceEditLogic.h"

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_SYJKBXIntf.h"
#include "f_ARU_YKYJ_SYYLBXIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_ServiceSlot.h"
#include "f_YKYJViewServices.h"

namespace kv {
namespace {

const TInsuranceEditTexts kTexts[] = {
    {"Tfrm_YKYJSYJKBXEdit",
     "商业健康保险明细",
     "商业健康保险总额：",
     "添加失败，最多允许添加5条保单明细。",
     {{"序号", 80, "", TEditCellKind::None},
      {"税优识别码", 257, "SYSBM", TEditCellKind::Text},
      {"保单生效日期", 150, "BDSXRQ", TEditCellKind::Date},
      {"年度保费", 100, "NDBF", TEditCellKind::Money},
      {"月度保费", 100, "YDBF", TEditCellKind::Money},
      {"本期扣除金额", 100, "BQKCJE", TEditCellKind::Money},
      {"操作", 100, "", TEditCellKind::None}}},
    {"Tfrm_YKYJSYYLBXEdit",
     "税延养老保险明细",
     "税延养老保险总额：  ",
     "添加失败，最多允许添加五条扣除明细。",
     {{"序号", 85, "", TEditCellKind::None},
      {"税延养老账号编号", 150, "SYYLZHBH", TEditCellKind::Text},
      {"申报扣除月份", 100, "SBKCYF_Q", TEditCellKind::Month},
      {"报税校验码", 150, "BSJYM", TEditCellKind::Text},
      {"年度保费", 100, "NDBF", TEditCellKind::Money},
      {"月度保费", 100, "YDBF", TEditCellKind::Money},
      {"本期扣除金额", 100, "BQKCJE", TEditCellKind::Money},
      {"操作", 100, "", TEditCellKind::None}}},
};

Currency MoneyOf(const std::string& text) {
    Currency v;
    return Currency::TryParse(Trim(text), v) ? v.Round(2) : Currency();
}

// The third character of a text (UTF-8), empty when it has fewer.
std::string ThirdCharacter(const std::string& s) {
    size_t at = 0;
    for (int n = 0; n < 2 && at < s.size(); ++n) {
        ++at;
        while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
    }
    if (at >= s.size()) return {};
    size_t end = at + 1;
    while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
    return s.substr(at, end - at);
}

// ---- the managers ---------------------------------------------------------------------------

struct THealthEdit {
    using Manager = IARU_YKYJ_SYJKBXManager;
    using Summary = IARU_YKYJ_SYJKBXSummaryItem;
    using Row = IARU_YKYJ_SYJKBXItem;
    static IPtr<Manager> Get(IARU_YKYJ_CategoryManager& c) { return c.GetSYJKBXManager(); }
    static IPtr<Row> At(Summary& s, int i) { return s.GetItems()->GetSYJKBXItem(i); }
    static std::string Text(Row& r, const std::string& field) {
        if (field == "SYSBM") return r.GetSYSBM();
        if (field == "BDSXRQ") return r.GetBDSXRQ().Value > 0 ? FormatDateTime("yyyy-mm-dd", r.GetBDSXRQ()) : "";
        if (field == "NDBF") return r.GetNDBF().ToString(2);
        if (field == "YDBF") return r.GetYDBF().ToString(2);
        if (field == "BQKCJE") return r.GetBQKCJE().ToString(2);
        return {};
    }
    static void SetText(Row& r, const std::string& field, const std::string& text) {
        if (field == "SYSBM") r.SetSYSBM(text);
        else if (field == "BDSXRQ") r.SetBDSXRQ(GetBaseFuncs()->TextToDate(text, TDateTime()));
        else if (field == "NDBF") r.SetNDBF(MoneyOf(text));
        else if (field == "YDBF") r.SetYDBF(MoneyOf(text));
        else if (field == "BQKCJE") r.SetBQKCJE(MoneyOf(text));
    }
    static void NewRow(Row& r, const std::string& sdyf) {
        IPtr<IBaseFuncs> f = GetBaseFuncs();
        r.SetSYSBM("");
        r.SetSDYF(sdyf);
        r.SetQSRQ(f->MonthFirstDay(sdyf));
        r.SetZZRQ(f->MonthLastDay(sdyf));
        r.SetBZ("");
    }
    static int Verify(Manager& m, Summary& s, std::string& field) { return m.VerifyObject(&s, field, true); }
    static int Save(Manager& m, Summary& s) { return m.SaveObject(&s, "0"); }
};

struct TPensionEdit {
    using Manager = IARU_YKYJ_SYYLBXManager;
    using Summary = IARU_YKYJ_SYYLBXSummaryItem;
    using Row = IARU_YKYJ_SYYLBXItem;
    static IPtr<Manager> Get(IARU_YKYJ_CategoryManager& c) { return c.GetSYYLBXManager(); }
    static IPtr<Row> At(Summary& s, int i) { return s.GetItems()->GetSYYLBXItem(i); }
    static std::string Text(Row& r, const std::string& field) {
        if (field == "SYYLZHBH") return r.GetSYYLZHBH();
        if (field == "SBKCYF_Q") return r.GetSBKCYF_Q();
        if (field == "BSJYM") return r.GetBSJYM();
        if (field == "NDBF") return r.GetNDBF().ToString(2);
        if (field == "YDBF") return r.GetYDBF().ToString(2);
        if (field == "BQKCJE") return r.GetBQKCJE().ToString(2);
        return {};
    }
    static void SetText(Row& r, const std::string& field, const std::string& text) {
        if (field == "SYYLZHBH") r.SetSYYLZHBH(text);
        else if (field == "SBKCYF_Q") {
            // The month edit without a chosen month gives "0100-01".
            const std::string month = text == "0100-01" ? std::string() : text;
            r.SetSBKCYF_Q(month);
            r.SetSBKCYF_Z(month);
        } else if (field == "BSJYM") r.SetBSJYM(text);
        else if (field == "NDBF") r.SetNDBF(MoneyOf(text));
        else if (field == "YDBF") r.SetYDBF(MoneyOf(text));
        else if (field == "BQKCJE") r.SetBQKCJE(MoneyOf(text));
    }
    static void NewRow(Row& r, const std::string& sdyf) {
        const std::string month = sdyf.size() >= 6 ? sdyf.substr(0, 4) + "-" + sdyf.substr(4, 2) : std::string();
        r.SetSBKCYF_Q(month);
        r.SetSBKCYF_Z(month);
        r.SetSDYF(sdyf);
        r.SetSYYLZHBH("");
        r.SetBSJYM("");
    }
    static int Verify(Manager& m, Summary& s, std::string& field) { return m.VerifyObject(&s, field, "False"); }
    static int Save(Manager& m, Summary& s) { return m.SaveObject(&s, "0"); }
};

template <class T>
class TManagerEditSource : public TInsuranceEditSource {
public:
    TManagerEditSource() {
        IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager();
        if (category) manager_ = T::Get(*category);
        if (!manager_) throw Exception("取不到保险附表管理。");
    }
    bool Load(IInterface* entry) override {
        IPtr<typename T::Summary> source = Supports<typename T::Summary>(entry);
        if (!source) return false;
        copy_ = manager_->NewSummaryItem();
        copy_->AssignFrom(source.get());
        return true;
    }
    std::string PersonName() override { return Person() ? Person()->GetXM() : std::string(); }
    std::string DocumentTypeName() override {
        return Person() ? GetZZLXCodeDict()->GetNameByCode(Person()->GetZZLX()).Text() : std::string();
    }
    std::string DocumentNumber() override { return Person() ? Person()->GetZZHM() : std::string(); }
    Currency Total() override { return copy_ ? copy_->GetBXHJ() : Currency(); }
    int RowCount() override { return copy_ ? copy_->GetItems()->GetCount() : 0; }
    std::string Text(int row, const std::string& field) override {
        IPtr<typename T::Row> r = RowAt(row);
        return r ? T::Text(*r, field) : std::string();
    }
    void SetText(int row, const std::string& field, const std::string& text) override {
        IPtr<typename T::Row> r = RowAt(row);
        if (!r) return;
        // Set on a copy of the row, then copied back, as the manager's rows keep their own rules.
        IPtr<typename T::Row> edited = manager_->NewItem();
        edited->AssignFrom(r.get());
        T::SetText(*edited, field, text);
        r->AssignFrom(edited.get());
    }
    void AddRow() override {
        if (!copy_) return;
        IPtr<typename T::Row> r = manager_->NewItem();
        r->SetKJYWRID(copy_->GetKJYWRID());
        r->SetNDBF(Currency());
        r->SetYDBF(Currency());
        r->SetBQKCJE(Currency());
        r->SetSJLY(0);
        r->SetNsr(Person().get());
        T::NewRow(*r, YKYJViewServices().IncomeMonth());
        copy_->GetItems()->Add(r.get());
    }
    void DeleteRow(int row) override {
        if (copy_ && row >= 0 && row < RowCount()) copy_->GetItems()->Delete(row);
    }
    int Verify(std::string& fieldName) override { return copy_ ? T::Verify(*manager_, *copy_, fieldName) : -1; }
    int Save() override { return copy_ ? T::Save(*manager_, *copy_) : -1; }
    IPtr<IErrorInfo> LastError() override { return manager_->GetLastError(); }

private:
    IPtr<INsrItem> Person() { return copy_ ? copy_->GetNsr() : nullptr; }
    IPtr<typename T::Row> RowAt(int row) {
        return copy_ && row >= 0 && row < RowCount() ? T::At(*copy_, row) : nullptr;
    }

    IPtr<typename T::Manager> manager_;
    IPtr<typename T::Summary> copy_;
};

TFactorySlot<TInsuranceEditSourceFactory>& Factory() {
    return LastingSlot<TFactorySlot<TInsuranceEditSourceFactory>>();
}

}  // namespace

const TInsuranceEditTexts& InsuranceEditTexts(TInsuranceKind kind) { return kTexts[size_t(kind)]; }

std::shared_ptr<TInsuranceEditSource> NewInsuranceEditSource(TInsuranceKind kind) {
    if (TInsuranceEditSourceFactory make = Factory().Get()) return make(kind);
    if (kind == TInsuranceKind::Health) return std::make_shared<TManagerEditSource<THealthEdit>>();
    return std::make_shared<TManagerEditSource<TPensionEdit>>();
}

void SetInsuranceEditSourceFactory(TInsuranceEditSourceFactory factory) { Factory().Set(std::move(factory)); }

// ---- the logic ------------------------------------------------------------------------------

TInsuranceEditLogic::TInsuranceEditLogic(TInsuranceKind kind, TInsuranceEditHost& host)
    : kind_(kind), texts_(InsuranceEditTexts(kind)), host_(host), source_(NewInsuranceEditSource(kind)) {}

void TInsuranceEditLogic::Open(IInterface* entry, TInsuranceAfterSave afterSave, TInsuranceNavigate navigate) {
    const TYKYJDeclareState state = YKYJViewServices().DeclareState();
    editable_ = state.Exists && state.SBBZ != 2;
    afterSave_ = std::move(afterSave);
    navigate_ = std::move(navigate);
    source_->Load(entry);
    ShowNewPerson();
}

void TInsuranceEditLogic::ShowNewPerson() {
    if (editable_ && source_->RowCount() == 0) source_->AddRow();
    Show();
    baseline_ = GridText();
}

void TInsuranceEditLogic::Show() { host_.RowsChanged(); }

std::string TInsuranceEditLogic::CellText(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= Columns()) return {};
    if (column == 0) return std::to_string(row + 1);
    const char* field = texts_.Columns[size_t(column)].Field;
    return *field ? source_->Text(row, field) : std::string();
}

void TInsuranceEditLogic::EndEdit(int row, int column, const std::string& text) {
    try {
        if (column <= 0 || column >= Columns()) return;
        const char* field = texts_.Columns[size_t(column)].Field;
        if (*field) source_->SetText(row, field, text);
    } catch (const std::exception& e) {
        LogMethodError((std::string(texts_.FormName) + ".OnVSTEndEdit").c_str(), e);
    }
}

std::string TInsuranceEditLogic::GridText() const {
    std::string text;
    for (int r = 0; r < RowCount(); ++r) {
        if (r > 0) text += "|";
        for (int c = 0; c < Columns(); ++c) text += (c > 0 ? "," : "") + CellText(r, c);
    }
    return text;
}

int TInsuranceEditLogic::ColumnOfField(const std::string& field) const {
    for (int c = 1; c < Columns(); ++c)
        if (field == texts_.Columns[size_t(c)].Field) return c;
    return 1;
}

void TInsuranceEditLogic::ClickAdd() {
    try {
        if (!editable_) return;
        if (RowCount() >= kMaxRows) {
            GetUIService()->ShowInfo(texts_.LimitMessage);
            return;
        }
        source_->AddRow();
        Show();
    } catch (const std::exception& e) {
        LogMethodError((std::string(texts_.FormName) + ".DoAddItem").c_str(), e);
    }
}

void TInsuranceEditLogic::ClickDelete(int row) {
    if (!editable_ || row < 0 || row >= RowCount()) return;
    source_->DeleteRow(row);
    if (RowCount() == 0) source_->AddRow();
    Show();
}

int TInsuranceEditLogic::CheckSave() {
    try {
        std::string field;
        const int verdict = source_->Verify(field);
        if (verdict == 0) return 0;
        IPtr<IErrorInfo> findings = source_->LastError();
        ShowErrorInfo(texts_.Caption, findings.get(), "关闭");
        if (verdict != -1) return 0;
        const std::string message = findings ? findings->GetErrorMsg() : std::string();
        const std::string digit = ThirdCharacter(message);
        if (!message.empty() && !field.empty() && digit.size() == 1 && digit[0] >= '1' && digit[0] <= '0' + kMaxRows) {
            const int row = digit[0] - '1';
            if (row < RowCount()) host_.EditCell(row, ColumnOfField(field));
        }
        return -1;
    } catch (const std::exception& e) {
        LogMethodError((std::string(texts_.FormName) + ".CheckSave").c_str(), e);
        return -1;
    }
}

bool TInsuranceEditLogic::Save() {
    try {
        if (CheckSave() == -1) return false;
        if (source_->Save() != 0) {
            ShowErrorInfo(texts_.Caption, source_->LastError().get(), "关闭");
            return false;
        }
        if (afterSave_) afterSave_();
        GetUIService()->ShowInfo("保存成功。");
        return true;
    } catch (const std::exception& e) {
        LogMethodError((std::string(texts_.FormName) + ".DoSave").c_str(), e);
        return false;
    }
}

void TInsuranceEditLogic::SaveClick() {
    if (editable_ && Save()) baseline_ = GridText();
}

void TInsuranceEditLogic::Move(bool forward) {
    try {
        if (!editable_ || !navigate_) return;
        if (Changed() && !Save()) return;
        bool atEnd = false;
        IPtr<IInterface> entry = navigate_(forward, atEnd);
        if (!entry || !source_->Load(entry.get())) return;
        if (forward) {
            nextEnabled_ = !atEnd;
            prevEnabled_ = true;
        } else {
            prevEnabled_ = !atEnd;
            nextEnabled_ = true;
        }
        ShowNewPerson();
    } catch (const std::exception& e) {
        LogMethodError((std::string(texts_.FormName) + (forward ? ".btnBtnNextClick" : ".btnBtnPrevClick")).c_str(), e);
    }
}

bool TInsuranceEditLogic::CanClose() {
    if (!editable_ || !Changed()) return true;
    switch (GetUIService()->AskThreeButtons("提示消息", "您的数据尚未保存,是否保存?", "保存;不保存;取消")) {
        case 1: return Save();
        case 2: return true;
        default: return false;
    }
}

}  // namespace kv
