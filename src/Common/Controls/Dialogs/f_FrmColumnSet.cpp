#include "f_FrmColumnSet.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "f_UIIntf.h"
#include "f_VSTPublic.h"
#include "f_VstGridLooks.h"

namespace kv {

// ---- logic -----------------------------------------------------------------------

bool TColumnSetLogic::Load(IColumnSetManager* manager, const std::string& layoutName, IColumnInfos* columns,
                           IColumnInfos* defaults) {
    if (!manager) throw Exception("创建列设置管理接口失败！");
    manager_ = manager;
    layout_ = layoutName;
    columns_ = columns;
    defaults_ = defaults;
    Take(manager->GetColumnSet(layoutName, columns).get());
    modified_ = false;
    return true;
}

void TColumnSetLogic::Take(IColumnSetItems* items) {
    items_.clear();
    for (int i = 0; items && i < items->Count(); ++i) {
        IPtr<IColumnSetItem> item = items->GetItem(i);
        if (item->GetLocked()) item->SetSummed(-1);
        items_.push_back(item);
    }
    Sort();
}

void TColumnSetLogic::Sort() {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const auto& a, const auto& b) { return a->GetOrder() < b->GetOrder(); });
}

bool TColumnSetLogic::AnySummable() const {
    return std::any_of(items_.begin(), items_.end(), [](const auto& i) { return i->GetSummed() >= 0; });
}

bool TColumnSetLogic::AllShown() const {
    return std::all_of(items_.begin(), items_.end(), [](const auto& i) { return i->GetShown(); });
}

bool TColumnSetLogic::AllSummed() const {
    bool any = false;
    for (const auto& i : items_) {
        if (i->GetSummed() < 0 || i->GetLocked() || !i->GetShown()) continue;
        any = true;
        if (i->GetSummed() != 1) return false;
    }
    return any;
}

void TColumnSetLogic::ClickShown(int row) {
    IColumnSetItem* i = Item(row);
    if (i->GetLocked() || (i->GetShown() && i->GetAlwaysShown())) return;
    i->SetShown(!i->GetShown());
    modified_ = true;
}

void TColumnSetLogic::ClickSummed(int row) {
    IColumnSetItem* i = Item(row);
    if (i->GetLocked() || !i->GetShown() || i->GetSummed() < 0) return;
    i->SetSummed(i->GetSummed() == 1 ? 0 : 1);
    modified_ = true;
}

void TColumnSetLogic::CheckAllShown(bool shown) {
    for (const auto& i : items_) {
        if (i->GetLocked()) continue;
        if (shown) {
            i->SetShown(true);
        } else if (!(i->GetAlwaysShown() && i->GetShown())) {
            i->SetShown(false);
            if (i->GetSummed() >= 0) i->SetSummed(0);
        }
    }
    modified_ = true;
}

void TColumnSetLogic::CheckAllSummed(bool summed) {
    for (const auto& i : items_) {
        if (i->GetSummed() < 0) continue;
        if (!summed) i->SetSummed(0);
        else if (i->GetShown()) i->SetSummed(1);
    }
    modified_ = true;
}

int TColumnSetLogic::Move(int row, int delta, const char* noRowMessage) {
    if (row < 0 || row >= Count()) {
        GetUIService()->ShowInfo(noRowMessage);
        return -1;
    }
    const int to = row + delta;
    if (to < 0 || to >= Count()) return -1;
    IColumnSetItem *a = Item(row), *b = Item(to);
    if (a->GetLocked() || b->GetLocked()) return -1;
    const int order = a->GetOrder();
    a->SetOrder(b->GetOrder());
    b->SetOrder(order);
    if (a->GetOrder() == b->GetOrder()) a->SetOrder(a->GetOrder() + delta);
    Sort();
    modified_ = true;
    return to;
}

int TColumnSetLogic::MoveUp(int row) { return Move(row, -1, "请选择需要上移的可选信息"); }
int TColumnSetLogic::MoveDown(int row) { return Move(row, 1, "请选择需要下移的可选信息"); }

void TColumnSetLogic::Reset() {
    items_.clear();
    Take(manager_->GetDefaultColumnSet(defaults_.get()).get());
    modified_ = true;
}

bool TColumnSetLogic::Ok() {
    if (!modified_) return true;
    IPtr<IColumnSetItems> list = manager_->NewColumnSetItems();
    for (size_t i = 0; i < items_.size(); ++i) {
        items_[i]->SetOrder(int(i));
        list->Add(items_[i].get());
    }
    if (manager_->SaveColumnSet(layout_, list.get()) != 0) {
        GetUIService()->ShowInfo("显示列设定保存失败。");
    } else {
        GetUIService()->ShowInfo("显示列设定保存成功。");
        manager_->ApplyColumnSet(layout_, columns_.get());
    }
    modified_ = false;
    return true;
}

bool TColumnSetLogic::Cancel(bool& saved) {
    saved = false;
    if (modified_ && GetUIService()->AskYesNo("是否保存当前修改？")) saved = Ok();
    return true;
}

// ---- the grid's model ----------------------------------------------------------------

namespace {

enum { colNumber, colCaption, colShown, colSummed };

class TColumnSetModel : public QAbstractTableModel {
public:
    explicit TColumnSetModel(TColumnSetLogic& logic, QObject* parent) : QAbstractTableModel(parent), logic_(logic) {}
    void Reload() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : logic_.Count(); }
    int columnCount(const QModelIndex& p) const override { return p.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& i, int role) const override {
        const IColumnSetItem* item = logic_.Item(i.row());
        auto* it = const_cast<IColumnSetItem*>(item);
        switch (role) {
            case Qt::DisplayRole:
                if (i.column() == colNumber) return i.row() + 1;
                if (i.column() == colCaption) return QString::fromStdString(it->GetCaption());
                return {};
            case Qt::ToolTipRole:
                return i.column() == colCaption ? QVariant(QString::fromStdString(it->GetCaption())) : QVariant();
            case Qt::CheckStateRole:
                if (i.column() == colShown) return int(it->GetShown() ? Qt::Checked : Qt::Unchecked);
                if (i.column() == colSummed) return int(it->GetSummed() == 1 ? Qt::Checked : Qt::Unchecked);
                return {};
            case Qt::BackgroundRole: return QColor(i.row() % 2 ? 0xFAFAFA : 0xFFFFFF);
            case Qt::TextAlignmentRole:
                return i.column() == colCaption ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
            default: return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        static const char* const kCaptions[] = {"序号", "可选信息", "是否显示", "是否合计"};
        if (o != Qt::Horizontal || s < 0 || s > 3) return {};
        // The flag columns' captions stand right of the header check boxes.
        if (role == Qt::TextAlignmentRole)
            return int((s == colShown || s == colSummed ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return role == Qt::DisplayRole ? QVariant(QString::fromUtf8(kCaptions[s])) : QVariant();
    }

private:
    TColumnSetLogic& logic_;
};

}  // namespace

// ---- form ---------------------------------------------------------------------------

Tfrm_ColumnSet::Tfrm_ColumnSet(QWidget* parent) : TKitDialog(parent) {
    SetTitle(QStringLiteral("显示列设置"));
    SetModuleCode("frmColumnSet");
    resize(560, 560);
    QWidget* client = ClientArea();
    VSTColumnSet = new QTreeView(client);
    VSTColumnSet->setObjectName("VSTColumnSet");
    VSTColumnSet->setRootIsDecorated(false);
    VSTColumnSet->setSelectionBehavior(QAbstractItemView::SelectRows);
    VSTColumnSet->setSelectionMode(QAbstractItemView::SingleSelection);
    model_ = new TColumnSetModel(logic_, this);
    VSTColumnSet->setModel(model_);
    TVstUtils::InitVstStyle(VSTColumnSet, 30);
    VSTColumnSet->header()->setStyleSheet(HeaderSheet(0xF5F5F5, 0xE0E0E0, true));
    VSTColumnSet->header()->setStretchLastSection(false);
    VSTColumnSet->header()->setSectionResizeMode(colCaption, QHeaderView::Stretch);  // the caption takes the rest
    connect(VSTColumnSet->header(), &QHeaderView::sectionResized, this, [this] { PlaceHeaderBoxes(); });
    chkSFXS = new QCheckBox(VSTColumnSet->header());
    chkSFHJ = new QCheckBox(VSTColumnSet->header());
    BtnUP = NewKitButton(QStringLiteral("上移"), client);
    BtnDown = NewKitButton(QStringLiteral("下移"), client);
    btnOk = NewKitButton(QStringLiteral("确认"), pnl_Bottom, true);
    btnReset = NewKitButton(QStringLiteral("重置"), pnl_Bottom);
    btnCancel = NewKitButton(QStringLiteral("取消"), pnl_Bottom);
    connect(VSTColumnSet, &QTreeView::clicked, this, &Tfrm_ColumnSet::CellClicked);
    connect(chkSFXS, &QCheckBox::clicked, this, [this](bool v) {
        logic_.CheckAllShown(v);
        Reload(VSTColumnSet->currentIndex().row());
    });
    connect(chkSFHJ, &QCheckBox::clicked, this, [this](bool v) {
        logic_.CheckAllSummed(v);
        Reload(VSTColumnSet->currentIndex().row());
    });
    connect(BtnUP, &QPushButton::clicked, this, [this] {
        const QModelIndex i = VSTColumnSet->currentIndex();
        const int to = logic_.MoveUp(i.isValid() ? i.row() : -1);
        if (to >= 0) Reload(to);
    });
    connect(BtnDown, &QPushButton::clicked, this, [this] {
        const QModelIndex i = VSTColumnSet->currentIndex();
        const int to = logic_.MoveDown(i.isValid() ? i.row() : -1);
        if (to >= 0) Reload(to);
    });
    connect(btnReset, &QPushButton::clicked, this, [this] {
        if (!GetUIService()->AskYesNo("确定重置显示列设定吗？")) return;
        logic_.Reset();
        Reload(-1);
    });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (logic_.Ok()) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        bool saved = false;
        logic_.Cancel(saved);
        if (saved) accept();
        else reject();
    });
}

Tfrm_ColumnSet::~Tfrm_ColumnSet() = default;

bool Tfrm_ColumnSet::Prepare(IColumnInfos* columns, const std::string& layoutName, IColumnInfos* defaults,
                             bool showSumColumn) {
    logic_.Load(GetColumnSetManager().get(), layoutName, columns, defaults);
    showSum_ = showSumColumn;
    Reload(-1);
    VSTColumnSet->setColumnHidden(colSummed, !showSumColumn);
    chkSFHJ->hide();
    return true;
}

bool Tfrm_ColumnSet::Execute(IColumnInfos* columns, const std::string& layoutName, IColumnInfos* defaults,
                             bool showSumColumn) {
    try {
        Prepare(columns, layoutName, defaults, showSumColumn);
        return ShowModal() == QDialog::Accepted;
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_ColumnSet.Execute]") + e.what());
        return false;
    }
}

void Tfrm_ColumnSet::FormShow() {
    TKitDialog::FormShow();
    if (!logic_.AnySummable()) VSTColumnSet->setColumnHidden(colSummed, true);
    PlaceHeaderBoxes();
}

void Tfrm_ColumnSet::Reload(int selectRow) {
    const int scroll = VSTColumnSet->verticalScrollBar()->value();
    static_cast<TColumnSetModel*>(model_)->Reload();
    VSTColumnSet->verticalScrollBar()->setValue(scroll);
    if (selectRow >= 0 && selectRow < logic_.Count()) {
        const QModelIndex i = model_->index(selectRow, colCaption);
        VSTColumnSet->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    SyncBoxes();
}

void Tfrm_ColumnSet::SyncBoxes() {
    chkSFXS->setChecked(logic_.AllShown());
    chkSFHJ->setChecked(logic_.AllSummed());
}

void Tfrm_ColumnSet::CellClicked(const QModelIndex& index) {
    if (!index.isValid()) return;
    if (index.column() == colShown) logic_.ClickShown(index.row());
    else if (index.column() == colSummed) logic_.ClickSummed(index.row());
    else return;
    Reload(index.row());
}

void Tfrm_ColumnSet::resizeEvent(QResizeEvent* e) {
    TKitDialog::resizeEvent(e);
    QWidget* client = ClientArea();
    const int w = client->width(), h = client->height();
    VSTColumnSet->setGeometry(20, 12, w - 20 - 120, h - 24);
    const int left = VSTColumnSet->geometry().right() + 16;
    BtnUP->move(left, 60);
    BtnDown->move(left, 104);
    QHeaderView* header = VSTColumnSet->header();
    header->resizeSection(colNumber, 50);
    header->resizeSection(colShown, 90);
    header->resizeSection(colSummed, 90);
    const int bw = pnl_Bottom->width(), by = (pnl_Bottom->height() - 32) / 2;
    btnCancel->move(bw - 20 - 88, by);
    btnReset->move(btnCancel->x() - 12 - 88, by);
    btnOk->move(btnReset->x() - 12 - 88, by);
    PlaceHeaderBoxes();
}

void Tfrm_ColumnSet::PlaceHeaderBoxes() {
    QHeaderView* h = VSTColumnSet->header();
    const int y = (h->height() - 16) / 2;
    chkSFXS->setGeometry(h->sectionViewportPosition(colShown) + 4, y, 16, 16);
    chkSFHJ->setGeometry(h->sectionViewportPosition(colSummed) + 4, y, 16, 16);
    VSTColumnSet->model()->setHeaderData(colShown, Qt::Horizontal, {});
}

}  // namespace kv
