// The base of the attachment-schedule views: a list page (the month and
// the schedule's caption, "导出 " and the search panel, the grid of the
// form's column layout) and an edit page holding an edit frame, on one
// stack. The derived form gives the logic, its rows and cell texts.
#pragma once

#include <QPointer>
#include <memory>
#include <string>
#include <unordered_map>

#include "f_JZQKLogic.h"
#include "f_frmViewBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace kv {

class TVSTGridViewer;

class Tfrm_QtfbBase : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    explicit Tfrm_QtfbBase(QWidget* parent = nullptr);
    ~Tfrm_QtfbBase() override;

    TVSTGridViewer* Grid() const { return grid_.get(); }
    QStackedWidget* pgBase = nullptr;
    QWidget *tsList = nullptr, *tsEdit = nullptr, *pnlFrame = nullptr, *pnlSearch = nullptr;
    QLabel *lblSDYF = nullptr, *lblBBInfo = nullptr;
    QPushButton *btn_Export = nullptr, *btn_Find = nullptr, *btnSearch = nullptr, *btnClear = nullptr;
    QLineEdit *edtEdtGH = nullptr, *edtEdtXM = nullptr, *edtEdtZZHM = nullptr;
    QComboBox *cbxEdtZZLX = nullptr, *cbxEdtTXZT = nullptr;

    // The search fields as typed.
    TQtfbSearch SearchFields() const;
    void ResetSearch();
    void ShowListPage();
    void ShowEditPage();
    // The grid lists the derived form's rows again.
    void ShowRows();

protected:
    // Runs once the derived form's logic is made.
    virtual void SetupView();
    virtual TQtfbBaseLogic& BaseLogic() = 0;
    virtual int RowCount() const = 0;
    virtual IPtr<IBusinessObject> RowAt(int row) const = 0;
    virtual std::string GetCellText(int row, const std::string& field) const;
    virtual void CellMouseMove(const QPoint& pos);
    virtual TColor PaintCellText(int row, const std::string& field) const;
    // A left button released over the grid.
    virtual void CellMouseUp(const QPoint& pos) {}

    std::string FieldOf(int column) const;
    int RowOf(IBusinessObject* item) const;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::unique_ptr<TVSTGridViewer> grid_;
    std::unordered_map<IBusinessObject*, int> rowOf_;
};

}  // namespace kv
