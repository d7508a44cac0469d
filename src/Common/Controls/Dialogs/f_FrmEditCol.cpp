#include "f_FrmEditCol.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "ARUComboBox.h"
#include "ARUEdit.h"
#include "ARURadioButton.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_FloatFormat.h"
#include "f_KitFont.h"
#include "f_SysConfigIntf.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"
#include "f_VstGridView.h"

namespace kv {
namespace {

const char* const kOperatorItems[] = {"＝ ", "＋ ", "－ ", "× ", "÷ "};

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::vector<std::string> SplitComma(const std::string& s) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    size_t from = 0;
    for (size_t at; (at = s.find(',', from)) != std::string::npos; from = at + 1) out.push_back(s.substr(from, at - from));
    out.push_back(s.substr(from));
    return out;
}

}  // namespace

std::string GetEditColOperatorText(uint8_t op) {
    static const char* const kTexts[] = {"=", "＋", "－", "×", "÷"};
    return op >= 1 && op <= 5 ? kTexts[op - 1] : "";
}

// ---- logic -------------------------------------------------------------------------------

void TEditColLogic::Fill(TVSTGridViewer* grid, const TFilter& filter) {
    choices_ = {{kPleaseChoose, ""}};
    for (int i = 0; grid && i < grid->Columns().Count(); ++i) {
        const TVSTColumn* c = grid->Columns().GetItem(i);
        const std::string caption = Trim(c->Caption), field = Trim(c->FieldName);
        if (!c->Visible || caption.empty() || c->Fixed || c->OptionFlag) continue;
        if (field == "JCFY" || (field == "BQQTKC.JCFY" && !filter.IncludeBasicDeduction) ||
            (field == "BQQTKC.SYYLBX" && !filter.CanSyylbxUse) ||
            (filter.HideCumulativeDeductions && Contains(UpperCase(field), "LJZXFJKC.")))
            continue;
        if (c->DataKind != dkNumber && c->DataKind != dkDate) continue;
        choices_.push_back({caption, field});
    }
}

int TEditColLogic::InitialChoice(TVSTGridViewer* grid) const {
    const TVSTColumn* focused = grid ? grid->GetFocusedColumn() : nullptr;
    if (!focused) return 0;
    for (size_t i = 1; i < choices_.size(); ++i)
        if (choices_[i].Caption == Trim(focused->Caption)) return int(i);
    return 0;
}

TEditColLogic::TValueMode TEditColLogic::ModeOf(int choice) const {
    TValueMode m;
    if (choice < 0 || choice >= int(choices_.size())) return m;
    const TChoice& c = choices_[size_t(choice)];
    if (c.FieldName == "BQQTKC.JCFY" || c.FieldName == "XDSL") {
        m.ValueCombo = true;
        m.Percent = c.FieldName == "XDSL";
        m.Value.clear();
    } else if (Contains(c.Caption, "日期")) {
        m.Input = inText;
        m.MaxLength = 10;
        m.Value.clear();
    } else if (Contains(c.Caption, "份数") || Contains(c.Caption, "天数") || Contains(c.Caption, "月份")) {
        m.Input = inWhole;
        m.MaxLength = 9;
    } else {
        m.OperatorFixed = false;
    }
    return m;
}

void TEditColLogic::ValueList(const std::string& field, const TEditColValueList& callback,
                              std::vector<std::string>& items, std::vector<std::string>& related, int& index) const {
    items.clear();
    related.clear();
    index = -1;
    if (callback) {
        std::string texts, relatedTexts;
        callback(field, texts, relatedTexts, index);
        items = SplitComma(texts);
        related = SplitComma(relatedTexts);
        return;
    }
    if (field != "BQQTKC.JCFY") return;
    try {
        IPtr<IZHCSCodeDict> zhcs = GetCodeDictService()->GetZHCSCodeDict();
        IPtr<ISystemBusinessInfo> months = GetGlobalSystemBusinessInfo();
        const std::string month = months ? months->GetSDYF() : std::string();
        const std::string amount = FormatFloat("0.00", zhcs ? zhcs->GetYZSFYKCSBySDYF(month).ToDouble() : 0);
        items = {amount};
        related = {amount};
        index = 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TEditColLogic.ValueList]") + e.what());
    }
}

bool TEditColLogic::KeyAllowed(QChar c, const QString& text, int caret, bool hasSelection) {
    if (c == QChar(27) || c == QChar(8)) return true;
    if (!c.isDigit() && c != '.') return false;
    if (caret > 0 || hasSelection) {
        const int dot = int(text.indexOf('.'));
        if (dot >= 0 && caret > dot && text.size() - dot - 1 >= 2) return false;
    }
    return true;
}

std::string TEditColLogic::Check(const std::string& caption, const std::string& value, uint8_t op) {
    const std::string c = Trim(caption);
    if (c.empty() || c == kPleaseChoose) return "请选择需要编辑的列！";
    if (!Contains(c, "日期")) {
        double v = 0;
        if (!TryStrToFloat(Trim(value), v)) return "您输入的数值不符合要求，请重新输入！";
        if (v == 0 && op == eoDivide) return "除数不能为零，请重新输入！";
        return {};
    }
    try {
        StrToDateEx(Trim(value));
    } catch (const std::exception&) {
        return "您输入的日期不符合要求，请重新输入！";
    }
    return {};
}

TEditColLogic::TFilter TEditColLogic::CurrentFilter(bool includeBasicDeduction) {
    TFilter f;
    f.IncludeBasicDeduction = includeBasicDeduction;
    try {
        if (IPtr<ISysConfig> config = GetGlobalSysConfig()) f.CanSyylbxUse = config->GetCanSyylbxUse();
    } catch (const std::exception& e) {
        LogError(std::string("[TEditColLogic.CurrentFilter]") + e.what());
    }
    try {
        IPtr<IARU_YKYJ_CategoryManager> ykyj = GetYKYJCategoryManager();
        IPtr<IYKYJDeclareManager> declare = ykyj ? ykyj->GetDeclareManager() : nullptr;
        IPtr<IARU_DeclareInfo> info = declare ? declare->GetDeclareInfo() : nullptr;
        f.HideCumulativeDeductions = info && info->GetSBLX() == 1 && declare->IsDeclaredNextSDYF(info.get()) == 1;
    } catch (const std::exception& e) {
        LogError(std::string("[TEditColLogic.CurrentFilter]") + e.what());
    }
    return f;
}

// ---- form -------------------------------------------------------------------------------------

TFrm_EditCol::TFrm_EditCol(QWidget* parent) : TKitDialog(parent) {
    SetTitle(QStringLiteral("批量修改"));
    SetModuleCode("FrmEditCol");
    resize(560, 340);
    QWidget* client = ClientArea();
    auto label = [client](const char* text, int x, int y) {
        auto* l = new QLabel(QString::fromUtf8(text), client);
        l->setFont(KitFont());
        l->move(x, y);
        return l;
    };
    label("修改列", 40, 30);
    label("修改值", 40, 80);
    label("修改范围", 40, 130);
    CBoxCol = new TARUComboBox(client);
    CBoxCol->setGeometry(120, 24, 250, 30);
    BtnOperater = new QPushButton(QString::fromUtf8(kOperatorItems[0]), client);
    BtnOperater->setGeometry(120, 74, 60, 30);
    menu_ = new QMenu(BtnOperater);
    for (int tag = 1; tag <= 5; ++tag)
        menu_->addAction(QString::fromUtf8(kOperatorItems[tag - 1]), this, [this, tag] { SetOperator(uint8_t(tag)); });
    EditValue = new TARUEdit(client);
    EditValue->setGeometry(190, 74, 180, 30);
    EditValue->SetTabOnEnter(false);
    EditValue->installEventFilter(this);
    cbxEditValue = new TARUComboBox(client);
    cbxEditValue->setGeometry(190, 74, 180, 30);
    cbxEditValue->hide();
    lbPercent = new QLabel("%", client);
    lbPercent->setGeometry(376, 74, 20, 30);
    lbPercent->hide();
    rbSelected = new TARURadioButton(QStringLiteral("只修改选中记录"), client);
    rbPage = new TARURadioButton(QStringLiteral("只修改当前页记录"), client);
    rbAll = new TARURadioButton(QStringLiteral("修改全部记录"), client);
    int x = 120;
    for (QRadioButton* r : {rbSelected, rbPage, rbAll}) {
        r->setFont(KitFont());
        r->setGeometry(x, 126, 140, 26);
        x += 140;
    }
    rbPage->setChecked(true);
    btnOk = NewKitButton(QStringLiteral("确定"), pnl_Bottom, true);
    btnColse = NewKitButton(QStringLiteral("取消"), pnl_Bottom, false);
    connect(CBoxCol, qOverload<int>(&QComboBox::currentIndexChanged), this, &TFrm_EditCol::ColumnSelected);
    connect(cbxEditValue, qOverload<int>(&QComboBox::currentIndexChanged), this, &TFrm_EditCol::ValueSelected);
    connect(btnOk, &QPushButton::clicked, this, &TFrm_EditCol::OkClick);
    connect(btnColse, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrm_EditCol::SetOperator(uint8_t tag) {
    operator_ = tag;
    BtnOperater->setText(QString::fromUtf8(tag >= 1 && tag <= 5 ? kOperatorItems[tag - 1] : ""));
}

void TFrm_EditCol::Prepare(TVSTGridViewer* grid, const std::string& caption, const TEditColValueList& callback,
                           const TEditColLogic::TFilter& filter) {
    if (!caption.empty()) SetTitle(QString::fromStdString(caption));
    callback_ = callback;
    logic_.Fill(grid, filter);
    const bool blocked = CBoxCol->blockSignals(true);
    CBoxCol->clear();
    QStringList related;
    for (const auto& c : logic_.Choices()) {
        CBoxCol->addItem(QString::fromStdString(c.Caption));
        related << QString::fromStdString(c.FieldName);
    }
    CBoxCol->SetRelateItems(related);
    CBoxCol->blockSignals(blocked);
    const int first = logic_.InitialChoice(grid);
    CBoxCol->setCurrentIndex(first);
    ColumnSelected(first);
    if (grid && grid->GetSelectedItems().size() > 1) rbSelected->setChecked(true);
}

void TFrm_EditCol::ColumnSelected(int index) {
    lbPercent->hide();
    const TEditColLogic::TValueMode m = logic_.ModeOf(index);
    SetOperator(eoAssign);
    BtnOperater->setMenu(m.OperatorFixed ? nullptr : menu_);
    if (m.ValueCombo) {
        lbPercent->setVisible(m.Percent);
        EditValue->hide();
        cbxEditValue->show();
        std::vector<std::string> items, related;
        int selected = -1;
        logic_.ValueList(logic_.Choices()[size_t(index)].FieldName, callback_, items, related, selected);
        const bool blocked = cbxEditValue->blockSignals(true);
        cbxEditValue->clear();
        QStringList relatedTexts;
        for (const auto& s : items) cbxEditValue->addItem(QString::fromStdString(s));
        for (const auto& s : related) relatedTexts << QString::fromStdString(s);
        cbxEditValue->SetRelateItems(relatedTexts);
        cbxEditValue->setCurrentIndex(selected);
        cbxEditValue->blockSignals(blocked);
        EditValue->clear();
        ValueSelected(selected);
        return;
    }
    cbxEditValue->hide();
    EditValue->show();
    EditValue->SetInputStyle(m.Input == TEditColLogic::inText ? ISText : ISNumber);
    EditValue->SetDecimalLength(m.Input == TEditColLogic::inNumber ? 2 : 0);
    EditValue->setMaxLength(m.MaxLength);
    EditValue->setText(QString::fromStdString(m.Value));
}

void TFrm_EditCol::ValueSelected(int index) {
    const QStringList& related = cbxEditValue->RelateItems();
    if (index >= 0 && index < related.size()) EditValue->setText(related[index].trimmed());
}

bool TFrm_EditCol::eventFilter(QObject* watched, QEvent* e) {
    if (watched == EditValue && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_V && (k->modifiers() & Qt::ControlModifier)) {
            EditValue->setReadOnly(e->type() == QEvent::KeyPress);  // no pasting
            return e->type() == QEvent::KeyPress;
        }
        if (e->type() == QEvent::KeyRelease && EditValue->isReadOnly()) EditValue->setReadOnly(false);
        const QString typed = k->text();
        if (e->type() == QEvent::KeyPress && typed.size() == 1 && typed[0].isPrint() &&
            !TEditColLogic::KeyAllowed(typed[0], EditValue->text(), EditValue->cursorPosition(),
                                       EditValue->hasSelectedText()))
            return true;
    }
    return TKitDialog::eventFilter(watched, e);
}

void TFrm_EditCol::OkClick() {
    const std::string message =
        TEditColLogic::Check(CBoxCol->currentText().toStdString(), EditValue->text().toStdString(), operator_);
    if (!message.empty()) {
        GetUIService()->ShowInfo(message);
        return;
    }
    accept();
}

TEditColRequest TFrm_EditCol::Request(TVSTGridViewer* grid) const {
    TEditColRequest r;
    r.ColumnCaption = CBoxCol->currentText().left(50).toStdString();
    r.ColumnIndex = grid ? grid->Columns().IndexOfCaption(r.ColumnCaption) : -1;
    r.Value = EditValue->text().left(20).toStdString();
    r.Operator = operator_ >= 1 && operator_ <= 5 ? operator_ : uint8_t(eoNone);
    r.Scope = rbSelected->isChecked() ? esSelected : (rbAll->isChecked() ? esAll : esPage);
    return r;
}

void TFrm_EditCol::resizeEvent(QResizeEvent* e) {
    TKitDialog::resizeEvent(e);
    const int by = (pnl_Bottom->height() - 32) / 2;
    btnColse->move(pnl_Bottom->width() - 20 - 88, by);
    btnOk->move(btnColse->x() - 12 - 88, by);
}

bool ShowEditColDlg(TVSTGridViewer* grid, const std::string& caption, TEditColRequest& request,
                    const TEditColValueList& callback, bool includeBasicDeduction) {
    request.ColumnCaption.clear();
    request.ColumnIndex = 0;
    TFrm_EditCol dialog;
    dialog.Prepare(grid, caption, callback, TEditColLogic::CurrentFilter(includeBasicDeduction));
    if (dialog.ShowModal() != QDialog::Accepted) return false;
    request = dialog.Request(grid);
    return true;
}

}  // namespace kv
