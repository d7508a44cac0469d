// The equity-transfer views: the schedule list "个人股东股权转让信息表"
// (Tfrm_GQZRFBMain, 09-02-15-00) over TGQZRFBMainLogic and the editor of
// one header (Tfrm_GQZRFBEditor, 09-02-16-00) over TGQZRFBEditorLogic. A
// module that carries them gives its descriptor.
#pragma once

#include <functional>

#include <QImage>
#include <QPointer>
#include <map>
#include <memory>

#include "f_GQZRFBEditorLogic.h"
#include "f_GQZRFBMainLogic.h"
#include "f_frmViewBase.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace kv {

class TCellsModel;
class TVSTGridViewer;

// The entry routines of the list and of the editor of one record (PreHandle
// the window told, GQZRWYID the record) over the module a return makes;
// the view's handle, or -1 with the reason logged.
using TGQZRModuleFactory = std::function<std::shared_ptr<TGQZREquityModule>()>;
TWindowHandle ShowGQZRFB(const TGQZRModuleFactory& make);
TWindowHandle ShowGQZRFBEditor(const TGQZRModuleFactory& make, const std::string& params);

class Tfrm_GQZRFBMain : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    explicit Tfrm_GQZRFBMain(std::shared_ptr<TGQZREquityModule> module);

    TGQZRFBMainLogic& Logic() { return logic_; }
    QTreeView* Grid() const { return grid_; }
    QPushButton* btnExport = nullptr;
    // The editor on the first header, for the screenshots; null without one.
    Q_INVOKABLE QImage EditorPicture();

protected:
    void FormShow() override;
    bool ViewMessage(TViewMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Reload();

    std::shared_ptr<TGQZREquityModule> module_;
    TGQZRFBMainLogic logic_;
    QLabel* lblSDYF = nullptr;
    QLineEdit *edtGH = nullptr, *edtXM = nullptr, *edtZZHM = nullptr;
    QComboBox* cbxTXZT = nullptr;
    QWidget* pnlSearch = nullptr;
    QTreeView* grid_ = nullptr;
    TCellsModel* model_ = nullptr;
    bool shown_ = false;
};

class Tfrm_GQZRFBEditor : public Tfrm_CustomedViewer {
    Q_OBJECT
public:
    Tfrm_GQZRFBEditor(std::shared_ptr<TGQZREquityModule> module, int index, QWidget* preHandle);
    ~Tfrm_GQZRFBEditor() override;

    TGQZRFBEditorLogic& Logic() { return logic_; }
    TVSTGridViewer* Grid() const { return grid_.get(); }
    QPushButton *btnSave = nullptr, *btnAdd = nullptr, *btnDel = nullptr, *btnPrev = nullptr, *btnNext = nullptr;
    // The controls into the logic's header form and back.
    TGQZRHeaderForm Form() const;
    void ShowRecord();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void ShowHeader(const TGQZRHeaderForm& form);
    void ShowRows();
    void Declarer(int declarer);
    int RowOf(IBusinessObject* item) const;

    TGQZRFBEditorLogic logic_;
    QPointer<QWidget> preHandle_;
    QRadioButton *rbKJYWRSB = nullptr, *rbBTZQYSB = nullptr;
    std::map<std::string, QLineEdit*> edits_;
    QDateEdit* dtGQZRSJ = nullptr;
    std::unique_ptr<TVSTGridViewer> grid_;
    bool filling_ = false;
};

}  // namespace kv
