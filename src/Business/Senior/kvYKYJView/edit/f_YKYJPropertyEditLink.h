// The filling view's in-place cell editor: one value of an income row or a
// summary-declared row changed in the grid, the row recomputed, checked
// and saved at once as an update, and Enter or Tab walking on to the next
// editable cell. TTaxBaseCellLogic does the work without a widget;
// TPropertyEditLink_TaxBase is the grid's edit link over it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_YKYJ_HZXMMgrIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_CellWalk.h"
#include "f_VstEditLink.h"

class QLineEdit;

namespace kv {

class TVSTGridViewer;

class TTaxBaseCellLogic {
public:
    // How the edit control takes input.
    enum TInput { Plain, Text, Number };

    // Initialises the manager and the summary-declared items' manager when
    // they are not. afterSave: told 1 after every save.
    // summary: nil for the facade's.
    TTaxBaseCellLogic(IARU_YKYJ_TaxItemManager* manager, std::function<void(int)> afterSave,
                      IARU_YKYJ_TaxItemManagerHZXM* summary = nullptr);

    // The column info of a header caption; nil when the manager has none.
    IPtr<IColumnInfo> ColumnOf(const std::string& caption) const;
    // Whether the row's column can be edited, with the control's input
    // kind and whether it is read-only.
    bool Prepare(IBusinessObject* row, const std::string& caption, TInput& input, bool& readOnly) const;
    // The typed text into the row: true when done (nothing to save or
    // saved), false to go on editing (the row keeps its old values).
    bool End(IBusinessObject* row, const std::string& caption, const std::string& oldText, const std::string& newText);

    // The cell after (row, column) that the walk edits: the next editable
    // visible column with a caption right of it, else the first of the next
    // row; false at the end.
    static bool NextCell(const std::vector<TCellWalkColumn>& columns, int row, int column, int rows, int& nextRow,
                         int& nextColumn);

private:
    bool Save(IARU_YKYJ_TaxItem* row, IARU_YKYJ_TaxItem* copy, const std::string& caption, bool summary);

    IPtr<IARU_YKYJ_TaxItemManager> manager_;
    IPtr<IARU_YKYJ_TaxItemManagerHZXM> summary_;
    std::function<void(int)> afterSave_;
};

class TPropertyEditLink_TaxBase : public TVSTEditLink {
    Q_OBJECT
public:
    // doubleClick: the modify command of the view over the row.
    TPropertyEditLink_TaxBase(TVSTGridViewer& grid, IARU_YKYJ_TaxItemManager* manager,
                              std::function<void(IBusinessObject*)> doubleClick, std::function<void(int)> afterSave);

    bool PrepareEdit(TVSTTree* tree, const QModelIndex& index) override;
    bool EndEdit() override;
    TTaxBaseCellLogic& Logic() { return logic_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // After an edit ended by Enter or Tab, the next cell's edit.
    void EditNext();
    std::string Caption() const;

    TVSTGridViewer& grid_;
    TTaxBaseCellLogic logic_;
    std::function<void(IBusinessObject*)> doubleClick_;
    IBusinessObject* row_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QString original_;
};

}  // namespace kv
