#include "f_FrmReliefEdit.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QToolTip>
#include <QVBoxLayout>
#include <memory>

#include "f_BusinessIntf.h"
#include "f_FieldCellsGrid.h"
#include "f_KitDialog.h"
#include "f_KitFont.h"
#include "f_QtText.h"
#include "f_ReliefEditLogic.h"
#include "f_VSTPublic.h"
#include "f_VstGridView.h"
#include "f_frmCustomedDlg.h"

namespace kv {
namespace {

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(KitFont(13));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* Value(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(KitFont(13, true));
    return l;
}

class TfrmReliefEdit : public Tfrm_CustomedDlg {
public:
    TfrmReliefEdit(TReliefEditLogicBase& logic, const TReliefEditLook& look, QWidget* owner)
        : Tfrm_CustomedDlg(owner), logic_(logic) {
        setObjectName(look.Name);
        SetModuleCode(look.ModuleCode);
        SetTitle(look.Title);
        resize(999, 567);
        QWidget* client = ClientArea();
        auto* header = new QGridLayout;
        header->setContentsMargins(20, 12, 20, 8);
        lblXM = Value(client, "lblXM");
        lblZZLX = Value(client, "lblZZLX");
        lblZZHM = Value(client, "lblZZHM");
        lblSDXM = Value(client, "lblSDXM");
        lblTotal = Value(client, "lblTotal");
        header->addWidget(Caption(QStringLiteral("姓名："), client), 0, 0);
        header->addWidget(lblXM, 0, 1);
        header->addWidget(Caption(QStringLiteral("证件类型："), client), 0, 2);
        header->addWidget(lblZZLX, 0, 3);
        header->addWidget(Caption(QStringLiteral("证件号码："), client), 0, 4);
        header->addWidget(lblZZHM, 0, 5);
        header->addWidget(Caption(QStringLiteral("所得项目："), client), 1, 0);
        header->addWidget(lblSDXM, 1, 1, 1, 3);
        header->addWidget(Caption(Q(logic_.TotalCaption()), client), 1, 4);
        header->addWidget(lblTotal, 1, 5);
        for (int c : {1, 3, 5}) header->setColumnStretch(c, 2);

        auto* pnlMain = new QWidget(client);
        pnlMain->setObjectName("pnlMain");
        grid_ = std::make_unique<TVSTGridViewer>(pnlMain);
        auto* gridLayout = new QVBoxLayout(pnlMain);
        gridLayout->setContentsMargins(20, 0, 20, 0);
        gridLayout->addWidget(grid_->Frame());
        TVstUtils::InitVst(grid_.get(), false, false);
        // The layout says which cells open an editor on a click.
        TVstUtils::InitVstHeaderFromFile(
            grid_.get(), logic_.LayoutName(),
            [](IColumnInfo* info, TVSTColumn* column, int) {
                column->Editable = info->GetEditable();
                column->FitsTexts = !TReliefEditLogicBase::HintsClippedText(column->FieldName);
            },
            true);
        grid_->BuildColumns();
        grid_->SetEditable(logic_.Editable());
        BindFieldCells(*grid_, logic_, [this](TVSTItem item) { return RowOf(item); });
        grid_->vstMain()->viewport()->installEventFilter(this);
        grid_->vstMain()->viewport()->setMouseTracking(true);

        btnPrev = NewKitButton(QStringLiteral("上一条"), client);
        btnNext = NewKitButton(QStringLiteral("下一条"), client);
        btnSave = NewKitButton(QStringLiteral("保存"), client, true);
        auto* btnClose = NewKitButton(QStringLiteral("关闭"), client);
        btnPrev->setObjectName("btnPrev");
        btnNext->setObjectName("btnNext");
        btnSave->setObjectName("btnSave");
        btnClose->setObjectName("btnClose");
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(20, 8, 20, 12);
        buttons->addStretch(1);
        for (QPushButton* b : {btnPrev, btnNext, btnSave, btnClose}) buttons->addWidget(b);
        connect(btnPrev, &QPushButton::clicked, this, [this] {
            grid_->EndEdit();
            if (logic_.Prev()) ShowSummary();
        });
        connect(btnNext, &QPushButton::clicked, this, [this] {
            grid_->EndEdit();
            if (logic_.Next()) ShowSummary();
        });
        connect(btnSave, &QPushButton::clicked, this, [this] {
            grid_->EndEdit();
            logic_.SaveClicked();
            ShowSummary();
        });
        connect(btnClose, &QPushButton::clicked, this, &QWidget::close);

        auto* layout = new QVBoxLayout(client);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addLayout(header);
        layout->addWidget(pnlMain, 1);
        layout->addLayout(buttons);
        logic_.Load();
        ShowSummary();
    }
    ~TfrmReliefEdit() override {
        // The grid goes before the dialog's members: its events no longer come here.
        grid_->vstMain()->viewport()->removeEventFilter(this);
        grid_.reset();
    }

protected:
    void done(int result) override {
        if (logic_.Editable()) grid_->EndEdit();
        if (!logic_.CanLeave()) return;
        Tfrm_CustomedDlg::done(result);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (grid_ && watched == grid_->vstMain()->viewport()) {
            switch (e->type()) {
                case QEvent::MouseButtonRelease: Clicked(static_cast<QMouseEvent*>(e)->pos()); break;
                case QEvent::MouseMove: PointerMoved(static_cast<QMouseEvent*>(e)->pos()); break;
                case QEvent::ToolTip: return ShowHint(static_cast<QHelpEvent*>(e));
                default: break;
            }
        }
        return Tfrm_CustomedDlg::eventFilter(watched, e);
    }

private:
    std::string FieldOf(int column) const { return FieldOfColumn(*grid_, column); }
    int RowOf(TVSTItem item) const {
        for (int i = 0; i < logic_.RowCount(); ++i)
            if (logic_.LineObject(i) == item) return i;
        return -1;
    }
    // An editable column's cell opens its editor through the grid itself.
    void Clicked(const QPoint& pos) {
        TVSTTree* tree = grid_->vstMain();
        const QModelIndex index = tree->indexAt(pos);
        if (!index.isValid() || FieldOf(index.column()) != "CZ") return;
        const std::string word =
            TReliefEditLogicBase::OperationWordAt(logic_.Cell(index.row(), "CZ"), pos.x(),
                                                  tree->columnViewportPosition(index.column()), tree->columnWidth(index.column()));
        TVSTColumn* first = grid_->Columns().Count() > 1 ? grid_->Columns().GetItem(1) : nullptr;
        logic_.RunOperation(index.row(), word, first ? first->Caption : "");
        ShowLines();
    }
    void PointerMoved(const QPoint& pos) {
        QWidget* viewport = grid_->vstMain()->viewport();
        const QModelIndex index = grid_->vstMain()->indexAt(pos);
        if (index.isValid() && logic_.HandCursorOver(FieldOf(index.column()))) viewport->setCursor(Qt::PointingHandCursor);
        else viewport->unsetCursor();
    }
    // The whole text of a clipped cell; true: the event is taken.
    bool ShowHint(QHelpEvent* e) {
        TVSTTree* tree = grid_->vstMain();
        const QModelIndex index = tree->indexAt(e->pos());
        const std::string field = index.isValid() ? FieldOf(index.column()) : std::string();
        const std::string text = index.isValid() ? logic_.Cell(index.row(), field) : std::string();
        const int width = tree->fontMetrics().horizontalAdvance(Q(text));
        const std::string hint =
            text.empty() ? "" : logic_.ClippedTextHint(index.row(), field, width, tree->columnWidth(index.column()));
        if (hint.empty()) QToolTip::hideText();
        else QToolTip::showText(e->globalPos(), Q(hint), tree->viewport(), tree->visualRect(index));
        return true;
    }
    void ShowLines() {
        grid_->BeginUpdate();
        grid_->Items().clear();
        for (int i = 0; i < logic_.RowCount(); ++i) grid_->Items().push_back(logic_.LineObject(i));
        grid_->LoadData();
        grid_->EndUpdate();
    }
    void ShowSummary() {
        lblXM->setText(Q(logic_.PersonName()));
        lblZZLX->setText(Q(logic_.DocumentType()));
        lblZZHM->setText(Q(logic_.DocumentNumber()));
        lblSDXM->setText(Q(logic_.ItemName()));
        lblTotal->setText(Q(logic_.TotalText()));
        btnPrev->setEnabled(logic_.PrevEnabled());
        btnNext->setEnabled(logic_.NextEnabled());
        btnSave->setEnabled(logic_.Editable());
        ShowLines();
    }

    TReliefEditLogicBase& logic_;
    std::unique_ptr<TVSTGridViewer> grid_;
    QLabel *lblXM, *lblZZLX, *lblZZHM, *lblSDXM, *lblTotal;
    QPushButton *btnPrev, *btnNext, *btnSave;
};

}  // namespace

void ShowReliefEdit(TReliefEditLogicBase& logic, const TReliefEditLook& look, QWidget* owner) {
    TfrmReliefEdit dialog(logic, look, owner);
    dialog.ShowModal();
}

QImage ReliefEditPicture(TReliefEditLogicBase& logic, const TReliefEditLook& look) {
    TfrmReliefEdit dialog(logic, look, nullptr);
    dialog.show();
    for (int i = 0; i < 4; ++i) {
        QThread::msleep(40);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QImage image = dialog.grab().toImage();
    image.setText("Name", dialog.objectName());
    dialog.hide();
    return image;
}

}  // namespace kv
