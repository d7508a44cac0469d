#include "f_FrmFLSDEditBase.h"

#include <QLabel>
#include <QPushButton>

#include "f_FLSDEditForm.h"
#include "f_IntelligentSearch.h"
#include "f_QtText.h"

namespace kv {

TfrmFLSDEditBase::TfrmFLSDEditBase(TFLSDKindId kind, IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItem* row)
    : TRecordEditDialog(FLSDEditPanelsOf(FLSDEditKindOf(kind))), logic_(*this, kind, manager, row) {
    setObjectName("TfrmFLSDEditBase");
    setWindowTitle(QString::fromUtf8(logic_.Kind().Form));
    SetModuleCode("TfrmFLSDEditBase");
    resize(999, 760);
    btnCancel->setText(QString::fromUtf8("关闭"));
    TEditFormView& v = View();
    v.OnChanged = [this](const std::string& f, const std::string& t) {
        logic_.FieldChanged(f, t);
        Sync();
    };
    v.OnLeft = [this](const std::string& f) {
        logic_.FieldLeft(f);
        Sync();
        return true;
    };
    v.OnPicked = [this](const std::string&, const std::string& nsrid) {
        logic_.PersonPicked(nsrid);
        Sync();
    };
    BindButtons([this] { logic_.DoSave(); }, [](bool) {}, [this] { Sync(); });
}

bool TfrmFLSDEditBase::Prepare(int mode) {
    if (!logic_.Execute(mode)) return false;
    SetTitle(Q(logic_.Title()));
    for (const char* box : {"edtGH", "edtXM", "edtZZHM"}) {
        std::vector<std::pair<std::string, std::string>> items;
        std::vector<std::string> ids;
        for (const TFLSDPersonChoice& p : logic_.Choices(box)) items.emplace_back(p.Text, p.Text), ids.push_back(p.NSRID);
        View().SetPersons(box, items, ids);
    }
    hints_.ExchangeForm(logic_.Manager()->GetSDXM() + "FL", this);
    for (const auto& [control, hint] : logic_.LabelHints())
        if (QLabel* label = View().Caption(control)) {
            label->setToolTip(Q(hint));
            label->setCursor(Qt::PointingHandCursor);
        }
    Sync();
    return true;
}

void TfrmFLSDEditBase::Sync() {
    View().Sync(logic_);
    for (const char* box : {"edtGH", "edtXM", "edtZZHM"})
        if (auto* search = qobject_cast<TIntelligentSearch*>(View().Control(box)))
            search->SetDefaultText(Q(logic_.EmptyText(box)));
    PlaceButtons(false, logic_.SaveVisible());
    btnSave->setEnabled(logic_.SaveEnabled());
}

bool ShowFLSDEditor(TFLSDKindId kind, IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItem* row, int mode,
                    std::function<void(int)> refresh) {
    TLogScope trace("TfrmFLSDEditBase.Execute");
    try {
        TfrmFLSDEditBase dialog(kind, manager, row);
        dialog.Logic().SetRefresh(std::move(refresh));
        if (!dialog.Prepare(mode)) return false;
        dialog.ShowModal();
        return dialog.Logic().Saved();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowFLSDEditor]") + e.what());
        return false;
    }
}

}  // namespace kv
