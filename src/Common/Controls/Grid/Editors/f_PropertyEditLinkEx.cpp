#include "f_PropertyEditLinkEx.h"

#include <QComboBox>

#include "ARUEdit.h"
#include "f_Currency.h"
#include "f_frmVST.h"

namespace kv {
namespace {

constexpr TColor kEditBorder = 0x0099FF;

QStringList Lines(const std::string& text) {
    QStringList lines = QString::fromStdString(text).split('\n');
    for (QString& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// A number of the text, 0 for one that is none.
Currency AmountOf(const std::string& text) {
    Currency c;
    return Currency::TryParse(text, c) ? c : Currency();
}

}  // namespace

int TPropertyEditLinkEx::DoPropChanged() {
    if (OnPropChanged) OnPropChanged();
    return -1;
}

void TPropertyEditLinkEx::WriteBack(const std::string& text) {
    TPropError error;
    item_->TrySetPropAsTextByName(propName_, text, &error);
    DoPropChanged();
    RepaintRow();
}

void TPropertyEditLinkEx::RepaintRow() {
    if (Tree()) Tree()->viewport()->update();
}

bool TEditLink::PrepareEdit(TVSTTree* tree, const QModelIndex& index) {
    if (!TPropertyEditLink::PrepareEdit(tree, index)) return false;
    if (auto* edit = qobject_cast<TARUEdit*>(Control()); edit && Kind() == ekText) edit->SetBorderColor(kEditBorder);
    return true;
}

bool TEditLink::EndEdit() {
    // The record's value before the cell takes the text: the grid may write
    // the cell's text into the record itself.
    const bool bound = Bound();
    const std::string oldText = bound ? PropText() : std::string();
    const std::string newText = EditedText().toStdString();
    const bool result = TPropertyEditLink::EndEdit();
    if (result && bound && Differs(oldText, newText)) WriteBack(newText);
    return result;
}

bool TCurrencyEditLink::PrepareEdit(TVSTTree* tree, const QModelIndex& index) {
    if (!TEditLink::PrepareEdit(tree, index)) return false;
    if (auto* edit = qobject_cast<TARUEdit*>(Control()); edit && Kind() == ekText) {
        edit->SetInputStyle(IsFloat);
        edit->SetDecimalLength(decimals_);
        edit->SetValue(AmountOf(Bound() ? PropText() : CellText().toStdString()).ToDouble());
    }
    return true;
}

bool TCurrencyEditLink::Differs(const std::string& oldText, const std::string& newText) const {
    return AmountOf(oldText).Round(decimals_) != AmountOf(newText).Round(decimals_);
}

TComboBoxEditLink::TComboBoxEditLink(IBusinessObject* item, std::string propName, std::string clearPropName,
                                     std::string values, std::string texts, bool withPrompt)
    : TPropertyEditLinkEx(ekComboBox, item, std::move(propName)),
      clearPropName_(std::move(clearPropName)),
      values_(Lines(values)),
      texts_(Lines(texts)),
      withPrompt_(withPrompt) {
    if (withPrompt_) {
        values_.prepend(QString());
        texts_.prepend(QString::fromUtf8(kPromptLine));
    }
}

bool TComboBoxEditLink::BeginEdit() {
    TPropertyEditLink::BeginEdit();
    auto* box = qobject_cast<QComboBox*>(Control());
    if (!box) return false;
    box->clear();
    for (int i = 0; i < texts_.size(); ++i) box->addItem(texts_[i], i < values_.size() ? values_[i] : QString());
    const int at = Bound() ? int(values_.indexOf(QString::fromStdString(PropText()))) : -1;
    // The prompt line's empty value matches only an empty record value.
    if (at > 0 || (at == 0 && !withPrompt_)) box->setCurrentIndex(at);
    else if (withPrompt_) box->setCurrentIndex(0);
    return true;
}

std::string TComboBoxEditLink::SelectedValue() const {
    auto* box = qobject_cast<QComboBox*>(Control());
    if (!box) return {};
    const int i = box->currentIndex();
    // Without the prompt line every line is a value of its own.
    if (i < 0 || (withPrompt_ && i == 0)) return {};
    return box->itemData(i).toString().toStdString();
}

bool TComboBoxEditLink::EndEdit() {
    MarkEnded();
    // The cell shows the record's value by its text: the record is written,
    // not the cell.
    HideControl();
    if (Tree()) Tree()->setFocus();
    if (!Bound()) return true;
    const std::string value = SelectedValue();
    if (value == PropText()) return true;
    TPropError error;
    Item()->TrySetPropAsTextByName(PropName(), value, &error);
    if (!clearPropName_.empty() && Item()->HasProp(clearPropName_))
        Item()->TrySetPropAsTextByName(clearPropName_, "", &error);
    DoPropChanged();
    RepaintRow();
    return true;
}

}  // namespace kv
