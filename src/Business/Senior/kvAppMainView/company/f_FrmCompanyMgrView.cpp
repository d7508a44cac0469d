#include "f_FrmCompanyMgrView.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>

#include "f_BusinessIntf.h"
#include "f_CompanyServices.h"
#include "f_CompanyWidgets.h"
#include "f_FrmCompanyDialogs.h"
#include "f_KitFont.h"
#include "f_MessageServiceIntf.h"
#include "f_ShellViews.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

constexpr int kWidth = 1120, kHeight = 640;
const int kColumnWidths[mcColumnCount] = {0, 50, 190, 250, 130, 90, 150, 130, 110, 60};

// The remark's editor: at most 100 characters.
class TRemarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(100);
        edit->setFrame(false);
        return edit;
    }
};

void Notify(intptr_t window, bool post) {
    QWidget* target = reinterpret_cast<QWidget*>(window);
    if (!target) return;
    const std::string text = "Switch taxpayer.";
    IPtr<IMessageService> messages = GetMessageService();
    if (post)
        messages->PostMessage(target, kMsgSwitchTaxpayer, 0, 0, std::string(text.c_str(), text.size() + 1));
    else
        messages->SendMessage(target, kMsgSwitchTaxpayer, 0, 0, std::string(text.c_str(), text.size() + 1));
}

}  // namespace

TFrmCompanyMgrView::TFrmCompanyMgrView(QWidget* parent) : Tfrm_CustomDlgNew(parent) {
    setObjectName(QStringLiteral("TFrmCompanyMgrView"));
    setWindowTitle(QStringLiteral("多企业管理"));
    SetTitle(QStringLiteral("单位管理"));
    resize(kWidth, kHeight);
    baseWidth_ = kWidth;
    Caption(pnl_client, QStringLiteral("纳税人识别号："), 10, 12, 110);
    edtNumber = Edit(pnl_client, 125, 12, 200, 20);
    Caption(pnl_client, QStringLiteral("纳税人名称："), 335, 12, 100);
    edtName = Edit(pnl_client, 440, 12, 220, 100);
    btnSearch = Button(pnl_client, QStringLiteral("查询"), true, 675, 11, 80);
    btnAdd = Button(pnl_client, QStringLiteral("添加"), false, 770, 11, 70);
    btnDelete = Button(pnl_client, QStringLiteral("删除"), false, 848, 11, 70);
    btnUp = Button(pnl_client, QStringLiteral("▲"), false, 926, 11, 40);
    btnDown = Button(pnl_client, QStringLiteral("▼"), false, 972, 11, 40);
    btnDefault = Button(pnl_client, QStringLiteral("设定为默认排序"), false, 10, 0, 140);
    btnDefault->setParent(pnl_bottom);
    btnDefault->move(150, 12);
    chbAll = new QCheckBox(QStringLiteral("全选"), pnl_bottom);
    chbAll->setFont(KitFont(14));
    chbAll->setGeometry(20, 14, 100, 26);
    VSTMain = new QTableWidget(0, mcColumnCount, pnl_client);
    VSTMain->setGeometry(10, 54, kWidth - 20, kHeight - 44 - 54 - 60 - 40);
    QStringList headers;
    for (const char* c : kCompanyMgrCaptions) headers << QString::fromUtf8(c);
    VSTMain->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < mcColumnCount; ++c) VSTMain->setColumnWidth(c, kColumnWidths[c]);
    VSTMain->setColumnHidden(mcHidden, true);
    VSTMain->horizontalHeader()->setStretchLastSection(true);
    VSTMain->verticalHeader()->hide();
    VSTMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSTMain->setAlternatingRowColors(true);
    VSTMain->setFont(KitFont(13));
    VSTMain->setStyleSheet("QTableWidget{gridline-color:#EEEEEE;alternate-background-color:#F7F7F7;}"
                           "QHeaderView::section{background:#F5F2F0;border:none;border-right:1px solid #E8E4E3;"
                           "padding:4px;}");
    VSTMain->setItemDelegateForColumn(mcRemark, new TRemarkDelegate(VSTMain));
    VSTMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblTotal = Caption(pnl_client, QString(), 10, kHeight - 44 - 60 - 36, 200, 28, false);
    lblComprehensive = Caption(pnl_client, QString(), 220, kHeight - 44 - 60 - 36, 260, 28, false);
    lblBusinessCaption = Caption(pnl_client, QStringLiteral("经营所得预缴申报情况："), 490, kHeight - 44 - 60 - 36, 180, 28,
                                 false);
    lblBusiness = Caption(pnl_client, QString(), 670, kHeight - 44 - 60 - 36, 120, 28, false);

    connect(btnSearch, &QPushButton::clicked, this, [this] {
        logic_.SetSearch(Std(edtNumber), Std(edtName));
        btnDefault->setEnabled(logic_.DefaultOrderEnabled());
        Fill();
        UpdateTip();
    });
    connect(btnAdd, &QPushButton::clicked, this, &TFrmCompanyMgrView::DoAddCompany);
    connect(btnDelete, &QPushButton::clicked, this, [this] {
        logic_.Delete(CheckedRows());
        Fill();
        UpdateTip();
    });
    connect(btnUp, &QPushButton::clicked, this, [this] { MoveFocused(-1); });
    connect(btnDown, &QPushButton::clicked, this, [this] { MoveFocused(1); });
    btnUp->setAutoRepeat(true), btnDown->setAutoRepeat(true);
    btnUp->setAutoRepeatDelay(500), btnDown->setAutoRepeatDelay(500);
    btnUp->setAutoRepeatInterval(500), btnDown->setAutoRepeatInterval(500);
    connect(btnDefault, &QPushButton::clicked, this, [this] { logic_.SaveDefaultOrder(); });
    connect(chbAll, &QCheckBox::clicked, this, [this](bool on) {
        for (int r = 0; r < VSTMain->rowCount(); ++r) VSTMain->item(r, mcIndex)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    connect(VSTMain, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_) return;
        if (item->column() == mcRemark) {
            if (!logic_.SetRemark(item->row(), item->text().toStdString())) {
                ShowCompanyError();
                filling_ = true;
                item->setText(Q(logic_.Text(item->row(), mcRemark)));
                filling_ = false;
            }
        } else if (item->column() == mcIndex) {
            bool all = VSTMain->rowCount() > 0;
            for (int r = 0; r < VSTMain->rowCount(); ++r) all = all && VSTMain->item(r, mcIndex)->checkState() == Qt::Checked;
            chbAll->setChecked(all);
        }
    });
    connect(VSTMain, &QTableWidget::itemSelectionChanged, this, [this] {
        if (filling_) return;
        filling_ = true;
        for (int r = 0; r < VSTMain->rowCount(); ++r)
            VSTMain->item(r, mcIndex)->setCheckState(VSTMain->item(r, mcIndex)->isSelected() ? Qt::Checked : Qt::Unchecked);
        filling_ = false;
    });
    tip_.SetTimeOut(10 * tip_.TimeOut());
    VSTMain->setMouseTracking(true);
    VSTMain->viewport()->installEventFilter(this);
    connect(VSTMain, &QTableWidget::cellEntered, this, &TFrmCompanyMgrView::HoverCell);
    connect(VSTMain, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == mcEnter) EnterRow(row, true);
        if (column == mcRemark) VSTMain->editItem(VSTMain->item(row, column));
    });
    connect(VSTMain, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column != mcRemark) EnterRow(row, false);
    });
    connect(VSTMain->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        logic_.SortBy(column);
        Fill();
    });
    connect(btn_Close, &TPNGImageButton::Click, this, [this] { chosen_ = nullptr; });
}

void TFrmCompanyMgrView::Fill() {
    filling_ = true;
    const TCompanyMgrLook& look = logic_.Look();
    VSTMain->setRowCount(logic_.RowCount());
    for (int r = 0; r < logic_.RowCount(); ++r)
        for (int c = mcIndex; c < mcColumnCount; ++c) {
            auto* item = new QTableWidgetItem(Q(logic_.Text(r, c)));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (c == mcIndex) flags |= Qt::ItemIsUserCheckable, item->setCheckState(Qt::Unchecked);
            if (c == mcRemark) flags |= Qt::ItemIsEditable;
            if (c == mcEnter) {
                item->setForeground(QColor(0x41, 0x85, 0xF2));
                item->setTextAlignment(Qt::AlignCenter);
                QFont f = item->font();
                f.setUnderline(true);
                item->setFont(f);
            }
            item->setFlags(flags);
            VSTMain->setItem(r, c, item);
        }
    VSTMain->setColumnHidden(mcDept, !look.DeptColumns);
    VSTMain->setColumnHidden(mcDeptFiling, !look.DeptColumns);
    VSTMain->setColumnHidden(mcBusiness, !look.BusinessColumn);
    btnDelete->setVisible(look.DeleteVisible);
    btnAdd->setVisible(look.AddVisible);
    chbAll->setChecked(false);
    filling_ = false;
}

void TFrmCompanyMgrView::HoverCell(int row, int column) {
    const bool onRow = row >= 0 && row < VSTMain->rowCount();
    VSTMain->viewport()->setCursor(onRow && column == mcEnter ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const std::string remark = onRow && column == mcRemark ? logic_.Text(row, mcRemark) : std::string();
    if (remark.empty()) return tip_.Close();
    const QPoint at = VSTMain->viewport()->mapToGlobal(VSTMain->visualItemRect(VSTMain->item(row, column)).topLeft());
    tip_.Popup(remark, "", at.x() + 35, at.y() + 31);
}

bool TFrmCompanyMgrView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == VSTMain->viewport() && event->type() == QEvent::Leave) HoverCell(-1, -1);
    return Tfrm_CustomDlgNew::eventFilter(watched, event);
}

void TFrmCompanyMgrView::UpdateTip() {
    const TCompanyMgrSummary s = logic_.Summary();
    lblTotal->setText(QStringLiteral("单位总数：") + Q(s.TotalText()));
    lblComprehensive->setText(QStringLiteral("综合所得申报情况：") + Q(s.ComprehensiveText()));
    lblBusiness->setText(Q(s.BusinessText()));
    lblBusinessCaption->setVisible(s.BusinessVisible);
    lblBusiness->setVisible(s.BusinessVisible);
}

void TFrmCompanyMgrView::Reload() {
    logic_.Refresh();
    if (GetPlatformManager()->GetSubAppCode() == "M7") VSTMain->setColumnHidden(mcComprehensive, true);
    logic_.LoadDeclareStates();
    Fill();
    UpdateTip();
}

void TFrmCompanyMgrView::FormShow() {
    KV_TRACE("TFrmCompanyMgrView.FormShow");
    Tfrm_CustomDlgNew::FormShow();
    chosen_ = nullptr;
    Reload();
    btnDefault->setEnabled(logic_.DefaultOrderEnabled());
    kestrune::CloseSplash();
}

std::vector<int> TFrmCompanyMgrView::CheckedRows() const {
    std::vector<int> rows;
    for (int r = 0; r < VSTMain->rowCount(); ++r)
        if (VSTMain->item(r, mcIndex)->checkState() == Qt::Checked) rows.push_back(r);
    return rows;
}

void TFrmCompanyMgrView::MoveFocused(int step) {
    const int row = VSTMain->currentRow();
    if (row < 0) return;
    const int to = logic_.Move(row, step);
    Fill();
    VSTMain->selectRow(to);
    VSTMain->scrollToItem(VSTMain->item(to, mcIndex));
}

void TFrmCompanyMgrView::DoAddCompany() {
    KV_TRACE("TFrmCompanyMgrView.DoAddCompany");
    try {
        if (!logic_.MayAdd()) return;
        if (!ShowNewCompany(this)) return;
        logic_.Added();
        Fill();
        UpdateTip();
    } catch (const std::exception& e) {
        LogMethodError("TFrmCompanyMgrView.DoAddCompany", e);
    }
}

void TFrmCompanyMgrView::EnterRow(int row, bool byImage) {
    if (!byImage) CompanyManager().GetErrorInfo()->Clear();
    switch (logic_.Enter(row)) {
        case TCompanyMgrLogic::enStay: return;
        case TCompanyMgrLogic::enSame:
            chosen_ = nullptr;
            return accept();
        case TCompanyMgrLogic::enChosen:
            chosen_ = logic_.Row(row);
            // The picture tells only the business-income module and spares the exit's backup offer.
            if (!byImage) Notify(GetGlobalSubAppInfo()->GetMainViewHandle(), true);
            if (IPtr<ISubAppInfo> scjy = GetGlobalVars()->GetSCJYSubAppInfo()) Notify(scjy->GetMainViewHandle(), false);
            if (byImage) SetCompanySwitching(true);
            return accept();
    }
}

void TFrmCompanyMgrView::DoSelect() {
    const int result = ShowModal();
    if (result != QDialog::Accepted) {
        CompanyManager().GetErrorInfo()->Clear();
        chosen_ = nullptr;
        // A selector left without a choice at the login leaves no database open.
        if (!LoggedInCompany())
            if (IPtr<IDBMechanism> db = GetGlobalDBMechanism()) db->CloseConnection(nullptr);
    }
}

void TFrmCompanyMgrView::Select(int, IPtr<IKjywrInfo>& chosen) {
    KV_TRACE("TFrmCompanyMgrView.Select");
    chosen = nullptr;
    try {
        DoSelect();
        chosen = chosen_;
    } catch (const std::exception& e) {
        LogMethodError("TFrmCompanyMgrView.Select", e);
    }
}

void TFrmCompanyMgrView::Select(uint8_t mode, IKjywrInfo* company, IPtr<IKjywrInfo>& chosen, const std::string& params) {
    KV_TRACE("TFrmCompanyMgrView.Select");
    chosen = nullptr;
    try {
        logic_.Prepare(mode, params);
        if (company) {
            if (logic_.CheckAuth(mode, company)) chosen = company;
            return;
        }
        DoSelect();
        chosen = chosen_;
    } catch (const std::exception& e) {
        LogMethodError("TFrmCompanyMgrView.Select", e);
    }
}

namespace {

class TCompanyMgrHandle : public ICompanyMgrView {
public:
    void Select(int reserved, IPtr<IKjywrInfo>& chosen) override {
        if (TFrmCompanyMgrView* v = View()) return v->Select(reserved, chosen);
        chosen = nullptr;
    }
    void Select(uint8_t mode, IKjywrInfo* company, IPtr<IKjywrInfo>& chosen, const std::string& params) override {
        if (TFrmCompanyMgrView* v = View()) return v->Select(mode, company, chosen, params);
        chosen = nullptr;
    }

private:
    TFrmCompanyMgrView* View() {
        if (!view_ && qobject_cast<QApplication*>(QCoreApplication::instance())) view_ = new TFrmCompanyMgrView;
        return view_;
    }
    QPointer<TFrmCompanyMgrView> view_;
};

const bool g_registered = [] {
    ShellViewMakers().CompanyMgr = []() -> ICompanyMgrView* { return new TCompanyMgrHandle; };
    return true;
}();

}  // namespace

}  // namespace kv::appmain
