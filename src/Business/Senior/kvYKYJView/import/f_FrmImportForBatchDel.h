// "导入名单并批量删除收入": the clerk imports a list of persons, ticks those
// whose income rows of the month's kind go, and deletes them in one step.
// TImportForBatchDelLogic holds the rules; this dialog binds them.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "f_ImportForBatchDelLogic.h"
#include "f_KitDialog.h"
#include "f_PropValue.h"

namespace kv {

class TVSTGridViewer;

class Tfrm_ImportForBatchDel : public TKitDialog {
    Q_OBJECT
public:
    Tfrm_ImportForBatchDel(const std::string& sdyf, IARU_YKYJ_TaxItemManager* manager, QWidget* parent = nullptr);
    ~Tfrm_ImportForBatchDel() override;

    TImportForBatchDelLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    // The popup's entries by key: "pmImportFile" imports, others download.
    void PopupClick(const std::string& key);
    void DoImportFile();
    void ShowGridData();
    void btnDeleteClick();

    QLabel* lblTitle;
    QPushButton *pcImport, *btnDelete, *btnCancel;

private:
    void BuildGrid();

    TImportForBatchDelLogic logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
    IPtr<IPropValueObject> cells_;
};

// The dialog over the month and the kind's manager; true when rows were deleted.
bool ShowImportForBatchDeleteFrm(const std::string& sdyf, IARU_YKYJ_TaxItemManager* manager);

}  // namespace kv
