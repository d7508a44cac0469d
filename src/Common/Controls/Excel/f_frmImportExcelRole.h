// "导入规则设置": the template columns with the workbook column chosen for
// each and a sample value; the clerk changes a choice in the drop-down of
// the workbook's header texts, may match again ("重新设置") and confirms
// with "下一步". The rules live in TImportExcelRoleLogic.
#pragma once

#include <QLabel>
#include <memory>
#include <vector>

#include "f_ExcelRoleLogic.h"
#include "f_KitDialog.h"

class QPushButton;

namespace kv {

class TVSTGridViewer;
class TRoleGridRow;

class TfrmImportExcelRole : public TKitDialog {
    Q_OBJECT
public:
    explicit TfrmImportExcelRole(QWidget* parent = nullptr);
    ~TfrmImportExcelRole() override;

    TImportExcelRoleLogic& Logic() { return *logic_; }
    // The grid and labels again from the logic.
    void Reload();

    QLabel *lblCaption, *lblFields;
    TVSTGridViewer* VSTDataView() const { return grid_.get(); }
    QPushButton *btnReSet, *btnNext;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void FormShow() override;

private:
    void PlaceLabels();

    std::unique_ptr<TImportExcelRoleLogic> logic_;
    QWidget* gridHost_;
    std::unique_ptr<TVSTGridViewer> grid_;
    std::vector<IPtr<TRoleGridRow>> rows_;
};

// Which workbook column feeds which template column: true with the list
// when the template's own header was found or the clerk confirmed; false
// with the reason in errorMsg (empty when the clerk was told or cancelled).
// Nothing is stored unless the clerk confirmed.
bool GetExcelRoleText(const std::string& fileName, const std::string& sectionKey, IColumnInfos* columns,
                      IPtr<IExcelColumnInfoRecs>& roleList, std::string& errorMsg, IProgressView* progress,
                      const std::string& templateName);

}  // namespace kv
