// The donation schedule view "捐赠情况附表" (05-03-03-00): the list of the
// month's donation summaries on the attachment base and, on its edit page,
// the frame Tfra_JZQKEdit of one summary's donation lines; each over its
// logic. The persons with lines but no allowed deduction are shown once,
// after the first load, in Tfrm_QtfbJZQKErrorInfo.
#pragma once

#include <QImage>
#include <functional>
#include <memory>

#include "f_FrmQtfbBase.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kv {

class TMorvGridPanel;

class Tfra_JZQKEdit : public QWidget {
    Q_OBJECT
public:
    explicit Tfra_JZQKEdit(QWidget* owner);
    ~Tfra_JZQKEdit() override;

    TJZQKEditLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    TMorvGridPanel* gpInfo = nullptr;
    QPushButton *btnBack = nullptr, *btnSave = nullptr;
    QLabel *pnlXM = nullptr, *pnlZZLX = nullptr, *pnlZZHM = nullptr, *pnlJZLX = nullptr, *pnlSJJZE = nullptr,
           *pnlYXKCDJZE = nullptr;

    // Once, after the frame is put in place.
    void Setup();
    void SetEditable(bool editable);
    void ShowSummary(IARU_FLSD_JZXXSummery* summary);
    // The view's DoBackList.
    std::function<void(bool saved)> OnBack;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ShowLines();
    void Back();
    std::string FieldOf(int column) const;
    int RowOf(IBusinessObject* item) const;
    void MouseUp(const QPoint& pos);

    TJZQKEditLogic logic_;
    QWidget* pnlVst = nullptr;
    std::unique_ptr<TVSTGridViewer> grid_;
};

class Tfrm_QtfbJZQKFB : public Tfrm_QtfbBase {
    Q_OBJECT
public:
    Tfrm_QtfbJZQKFB();
    ~Tfrm_QtfbJZQKFB() override;

    TJZQKListLogic& Logic() { return logic_; }
    Tfra_JZQKEdit* Frame() const { return frame_; }
    // The frame's back callback: the list page, reloaded when saved.
    void DoBackList(bool saved);
    // Opens the frame for a row.
    void OpenRow(int row);
    // The frame on the first row and the error dialog over the month, for the screenshots.
    Q_INVOKABLE QImage FramePicture();
    // The error dialog; without such persons over a sample of the first
    // row's person held in memory only.
    Q_INVOKABLE QImage ErrorInfoPicture();

protected:
    void FormShow() override;
    TQtfbBaseLogic& BaseLogic() override { return logic_; }
    int RowCount() const override { return logic_.RowCount(); }
    IPtr<IBusinessObject> RowAt(int row) const override;
    std::string GetCellText(int row, const std::string& field) const override;
    void CellMouseUp(const QPoint& pos) override;

private:
    void Load();

    TJZQKListLogic logic_;
    Tfra_JZQKEdit* frame_ = nullptr;
    QTimer* tmrInit = nullptr;
    bool started_ = false;
};

// Shows the dialog of the month's persons with lines but no allowed deduction; 1.
int ShowJZQKErrorInfo(const std::string& sdyf);
// The dialog filled, for the screenshots.
QImage JZQKErrorInfoPicture(const std::string& sdyf);

}  // namespace kv
