#include "f_GQZRGridEditLink.h"

#include <QComboBox>

#include "ARUEdit.h"
#include "f_CodeDictIntf.h"
#include "f_IntelligentSearch.h"
#include "f_SysUtils.h"
#include "f_VstGridModel.h"
#include "f_frmVST.h"

namespace kv {

uint8_t TGQZRGridEditLink::EditorKind(uint8_t kind, uint8_t subKind) {
    switch (kind) {
        case kEdit: return subKind == 1 || subKind == 2 ? ekNumber : ekText;
        case kDate: return ekDate;
        case kSearch: return ekSearch;
        case kList: return ekComboBox;
        default: return 4;  // no editor
    }
}

TGQZRGridEditLink::TGQZRGridEditLink(uint8_t kind, std::string items, int decimals, int maxLength, uint8_t subKind,
                                     TCellWriter onSetCellValue)
    : TPropertyEditLink(EditorKind(kind, subKind)),
      decimals_(decimals),
      maxLength_(maxLength),
      subKind_(subKind),
      onSetCellValue_(std::move(onSetCellValue)) {
    for (const QString& line : QString::fromStdString(items).split('\n')) {
        const QString item = line.endsWith('\r') ? line.left(line.size() - 1) : line;
        if (!item.isEmpty()) items_ << item;
    }
    const QStringList lines = items_;
    SetOnInitComboBox([lines](QWidget* control, TVSTTree*, const QModelIndex&) {
        if (auto* box = qobject_cast<QComboBox*>(control)) box->addItems(lines);
    });
    SetOnInitSearch([this](QWidget* control, TVSTTree*, const QModelIndex&) { FillSearch(control); });
}

void TGQZRGridEditLink::FillSearch(QWidget* control) {
    auto* box = qobject_cast<TIntelligentSearch*>(control);
    if (!box) return;
    selected_ = nullptr;
    if (subKind_ == skLines) {
        for (const QString& l : items_) box->AddItem(l, nullptr);
        return;
    }
    if (subKind_ == skDocumentTypes) {
        IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
        for (const std::string& name : SplitString(types ? types->GetNameList() : "", '\n'))
            if (!Trim(name).empty()) box->AddItem(QString::fromStdString(Trim(name)), nullptr);
        return;
    }
    IPtr<ITaxNsrManager> manager = GetTaxNsrManager();
    staff_ = manager ? manager->GetNsrItems() : nullptr;
    for (int i = 0; staff_ && i < staff_->GetCount(); ++i) {
        IPtr<INsrItem> p = staff_->GetNsrItem(i);
        if (!p) continue;
        const std::string text = subKind_ == skStaffByName ? p->GetXM() : Format("%s[%s]", {p->GetZZHM(), p->GetXM()});
        box->AddItem(QString::fromStdString(text), p.get());
    }
    connect(box, &TIntelligentSearch::CompleteSelect, this,
            [this](void* data) { selected_ = static_cast<INsrItem*>(data); });
}

bool TGQZRGridEditLink::PrepareEdit(TVSTTree* tree, const QModelIndex& index) {
    if (!TPropertyEditLink::PrepareEdit(tree, index)) return false;
    if (auto* edit = qobject_cast<TARUEdit*>(Control())) {
        if (Kind() == ekNumber) edit->SetDecimalLength(subKind_ == 2 ? 0 : decimals_);
        if (maxLength_ > 0) edit->setMaxLength(maxLength_);
    }
    return true;
}

bool TGQZRGridEditLink::EndEdit() {
    if (!Control() || !Index().isValid()) return false;
    const auto* model = qobject_cast<const TVSTGridModel*>(Index().model());
    TVSTItem item = model ? model->ItemOf(Index()) : nullptr;
    if (!item) return false;
    const std::string text = EditedText().toStdString();
    if (onSetCellValue_ && !onSetCellValue_(item, Index().column(), text, selected_)) return false;
    MarkEnded();
    if (!onSetCellValue_) WriteCellText(QString::fromStdString(text));
    HideControl();
    if (Tree()) Tree()->setFocus();
    return true;
}

}  // namespace kv
