// "显示列设置": which columns of a list are shown, in which order, and which
// shown ones get a footer sum, kept per list by the host's column-set
// manager. TColumnSetLogic holds the settings and every rule of the
// clicks; Tfrm_ColumnSet only binds a tree and the buttons to it.
//
// How a view offers it: the column descriptions of its layout (Enable set,
// Visible or IsExport), its caption as layout name, the same list as
// defaults; when Execute answers true, rebuild the grid's columns from the
// (now applied) descriptions and Refresh(true).
#pragma once

#include <QCheckBox>
#include <QTreeView>
#include <vector>

#include "f_ColumnSetIntf.h"
#include "f_KitDialog.h"

class QPushButton;
class QAbstractTableModel;

namespace kv {

class TColumnSetLogic {
public:
    // The stored settings completed from the descriptions, sorted by order.
    bool Load(IColumnSetManager* manager, const std::string& layoutName, IColumnInfos* columns,
              IColumnInfos* defaults);

    int Count() const { return int(items_.size()); }
    IColumnSetItem* Item(int row) const { return items_[size_t(row)].get(); }
    bool Modified() const { return modified_; }
    bool AnySummable() const;
    // What the header boxes show.
    bool AllShown() const;
    bool AllSummed() const;

    void ClickShown(int row);
    void ClickSummed(int row);
    void CheckAllShown(bool shown);
    void CheckAllSummed(bool summed);
    // The row the setting moved to; -1 when it did not move (a message
    // without a focused row).
    int MoveUp(int row);
    int MoveDown(int row);
    // After the question: the defaults again.
    void Reset();
    // Saves when changed; true: the dialog closes with OK.
    bool Ok();
    // True: the dialog closes; the answer to save goes to Ok.
    bool Cancel(bool& saved);

private:
    int Move(int row, int delta, const char* noRowMessage);
    void Sort();
    void Take(IColumnSetItems* items);

    IPtr<IColumnSetManager> manager_;
    std::string layout_;
    IPtr<IColumnInfos> columns_, defaults_;
    std::vector<IPtr<IColumnSetItem>> items_;
    bool modified_ = false;
};

class Tfrm_ColumnSet : public TKitDialog {
    Q_OBJECT
public:
    explicit Tfrm_ColumnSet(QWidget* parent = nullptr);
    ~Tfrm_ColumnSet() override;

    // True when the user confirmed.
    bool Execute(IColumnInfos* columns, const std::string& layoutName, IColumnInfos* defaults, bool showSumColumn);
    // Prepares the dialog without showing it (what Execute does before the modal loop).
    bool Prepare(IColumnInfos* columns, const std::string& layoutName, IColumnInfos* defaults, bool showSumColumn);

    TColumnSetLogic& Logic() { return logic_; }
    QTreeView* VSTColumnSet;
    QCheckBox *chkSFXS, *chkSFHJ;
    QPushButton *btnOk, *btnReset, *btnCancel, *BtnUP, *BtnDown;

    void CellClicked(const QModelIndex& index);
    void Reload(int selectRow);

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void PlaceHeaderBoxes();
    void SyncBoxes();

    TColumnSetLogic logic_;
    QAbstractTableModel* model_ = nullptr;
    bool showSum_ = false;
};

}  // namespace kv
