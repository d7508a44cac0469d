// The kind editors' widgets, each bound to its logic: a grid kind
// (children's education "Tfrm_ZXFJKCZNJYEdit", infant care
// "Tfrm_ZXFJKCYYZHEdit", housing rent "Tfrm_ZXFJKCZFZJEdit", and each band
// of the pages with several grids) as a toolbar over one grid whose cell
// editors the column table chooses, and the spouse form "Tfrm_ZXFJKCJTCYEdit".
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <string>

#include "f_ZXFJKCJTCYEditLogic.h"
#include "f_ZXFJKCKindEditLogic.h"

namespace kv {

class TVSTGridViewer;
class TVSTEditLink;
class TIntelligentSearch;

// What the per-taxpayer editor asks of a kind's widget.
class TZXFJKCKindWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Shows the logic's state after its Init.
    virtual void Refresh() = 0;
    // Ends a running cell edit (before the tab is hidden).
    virtual void EndEdits() {}
    // Where the focus goes when the tab shows.
    virtual QWidget* FocusTarget() { return this; }
};

class TfrmZXFJKCGridKindEdit : public TZXFJKCKindWidget {
    Q_OBJECT
public:
    // title: the band's bold title before its buttons (none when empty).
    TfrmZXFJKCGridKindEdit(TZXFJKCGridKindLogic& logic, const char* name, QWidget* parent, const QString& title = {});
    ~TfrmZXFJKCGridKindEdit() override;
    void Refresh() override;
    void EndEdits() override;
    QWidget* FocusTarget() override;
    TVSTGridViewer* Grid() const { return grid_.get(); }
    // The cell editor of a kind's own editor kinds (the house address).
    std::function<std::unique_ptr<TVSTEditLink>(int row, int column)> MakeOwnEditor;

private:
    int RowOf(IBusinessObject* item) const;
    int FocusedRow() const;

    TZXFJKCGridKindLogic& logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
    QPushButton *btnAdd = nullptr, *btnDelete = nullptr;
};

class TfrmZXFJKCJTCYEdit : public TZXFJKCKindWidget {
    Q_OBJECT
public:
    TfrmZXFJKCJTCYEdit(TZXFJKCJTCYEditLogic& logic, QWidget* parent);
    void Refresh() override;

private:
    void Hint(QWidget* field, const std::string& prop);

    TZXFJKCJTCYEditLogic& logic_;
    bool filling_ = false;
    QRadioButton *RBtnHas = nullptr, *RBtnNo = nullptr;
    QLineEdit *edtPOXM = nullptr, *edtPOZZHM = nullptr, *edtPOBZ = nullptr;
    QComboBox* cbxPOZZLX = nullptr;
    TIntelligentSearch* cbxPOGJ = nullptr;
    QLabel *lblYZZT = nullptr, *lblBz = nullptr;
};

// The widget of a tab's editor; nil for a kind without one.
TZXFJKCKindWidget* NewZXFJKCKindWidget(const std::string& button, TZXFJKCKindEditLogic* logic, QWidget* parent);

}  // namespace kv
