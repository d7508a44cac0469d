#include "f_ImportExcelResultVST.h"

#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "ARUControlMsgHint.h"
#include "f_ARU_FJM_TaxItemIntf.h"
#include "f_ARU_FLSD_TaxItemIntf.h"
#include "f_ARU_YKYJ_TaxItemIntf.h"
#include "f_KitFont.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VSTPublic.h"
#include "f_VarConstIntf.h"
#include "f_VstGridView.h"

namespace kv {
namespace {

using json = nlohmann::json;

constexpr TColor kErrorCellColor = 0x00CFC5F9;
constexpr TColor kHintColor = 0x00F37B38;
constexpr int kRowNumberWidth = 50;

class TEventHook : public QObject {
public:
    explicit TEventHook(std::function<bool(QObject*, QEvent*)> f) : f_(std::move(f)) {}
    bool eventFilter(QObject* watched, QEvent* e) override { return f_(watched, e); }

private:
    std::function<bool(QObject*, QEvent*)> f_;
};

std::string JsonText(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    return v.dump();
}

int JsonInt(const json& v) {
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_string()) return StrToIntDef(v.get<std::string>(), -1);
    return -1;
}

json ParsedArray(const std::string& text) {
    if (text.empty()) return json::array();
    json j = json::parse(text);  // raises on invalid text
    if (!j.is_array()) throw Exception("不是JSON数组");
    return j;
}

// The picture of the installation, else a drawn red mark.
QPixmap ErrorPicture() {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    if (app) {
        const std::string file = (std::filesystem::path(app->GetPath()) / "Image" / "imgError.bmp").string();
        QPixmap picture;
        if (QFile::exists(QString::fromStdString(file)) && picture.load(QString::fromStdString(file))) {
            picture.setMask(picture.createHeuristicMask());
            return picture;
        }
    }
    QPixmap mark(14, 14);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xFC, 0x55, 0x41));
    p.setPen(Qt::NoPen);
    p.drawEllipse(0, 0, 14, 14);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(7, 3, 7, 8);
    p.drawPoint(7, 11);
    return mark;
}

template <class List>
bool Accepts(IInterface* list) {
    return Supports<List>(list) != nullptr;
}

}  // namespace

const std::vector<TResultRecordKind>& ResultRecordKinds() {
    static const std::vector<TResultRecordKind> kKinds = {
        {"TNsrVSTMgr", &Accepts<INsrItems>, "propName", "errorMsg", "colId", "value", false},
        {"TTaxVSTMgr", &Accepts<IARU_YKYJ_TaxItems>, "PropName", "ErrorMsg", "ColId", "Value", false},
        {"TFJMTaxVSTMgr", &Accepts<IARU_FJM_TaxItems>, "PropName", "ErrorMsg", "ColId", "Value", true},
        {"TFLSDTaxVSTMgr", &Accepts<IARU_FLSD_TaxItems>, "PropName", "ErrorMsg", "ColId", "Value", false},
    };
    return kKinds;
}

TBaseVSTMgr::TBaseVSTMgr(const TResultRecordKind& kind) : kind_(kind), pageInfo_(CreatePageInfo()) {}

TBaseVSTMgr::~TBaseVSTMgr() {
    Detach();
    if (pageInfo_) pageInfo_->Init(nullptr, nullptr, kResultPageSize);
}

void TBaseVSTMgr::Detach() {
    delete filter_.data();
    delete hint_.data();
    viewer_ = nullptr;
    tree_ = nullptr;
}

void TBaseVSTMgr::SetItems(IItems* items) {
    items_ = IPtr<IItems>(items);
    texts_.clear();
    if (pageInfo_) {
        pageInfo_->Init(items, nullptr, kResultPageSize);
        pageInfo_->SetPageIndex(1);
    }
}

void TBaseVSTMgr::SetColumns(IColumnInfos* columns) { columns_ = IPtr<IColumnInfos>(columns); }

int TBaseVSTMgr::PageRowCount() {
    if (!items_ || !pageInfo_) return 0;
    const int size = std::max(pageInfo_->GetPageSize(), 1);
    const int first = size * std::max(pageInfo_->GetPageIndex() - 1, 0);
    return std::clamp(items_->GetCount() - first, 0, size);
}

IBusinessObject* TBaseVSTMgr::PageRecord(int row) {
    if (row < 0 || row >= PageRowCount()) return nullptr;
    const int size = std::max(pageInfo_->GetPageSize(), 1);
    const int index = size * std::max(pageInfo_->GetPageIndex() - 1, 0) + row;
    IPtr<IBusinessObject> record = Supports<IBusinessObject>(items_->GetItem(index));
    return record.get();  // the list keeps it
}

const TBaseVSTMgr::TRecordTexts& TBaseVSTMgr::TextsOf(IBusinessObject* record) {
    auto found = texts_.find(record);
    if (found != texts_.end()) return found->second;
    TRecordTexts& t = texts_[record];
    try {
        for (const json& e : ParsedArray(record->GetPropAsTextByName("ErrorMsg")))
            if (e.is_object() && e.contains(kind_.PropKey)) {
                const std::string field = JsonText(e[kind_.PropKey]);
                const std::string text = e.contains(kind_.ErrorKey) ? JsonText(e[kind_.ErrorKey]) : "";
                t.Errors.emplace(field, text);
                t.RowErrors.emplace_back(field, text);
            }
    } catch (const std::exception& e) {
        t.Errors.clear();
        t.RowErrors.clear();
        LogError(std::string("[") + kind_.ClassName + ".IsErrorItem]" + e.what());
    }
    try {
        for (const json& e : ParsedArray(record->GetPropAsTextByName("ExcelContent")))
            if (e.is_object() && e.contains(kind_.ColKey))
                t.Values.emplace(JsonInt(e[kind_.ColKey]), e.contains(kind_.ValueKey) ? JsonText(e[kind_.ValueKey]) : "");
    } catch (const std::exception& e) {
        t.Values.clear();
        LogError(std::string("[") + kind_.ClassName + ".VSTGetText]" + e.what());
    }
    return t;
}

// The row number carries an error of the record that no shown column holds
// (a person already registered): the clerk sees why the row is wrong.
bool TBaseVSTMgr::CellError(IBusinessObject* record, int column, std::string* errorText) {
    if (!record || !columns_ || column < 0 || column > columns_->Count()) return false;
    const TRecordTexts& t = TextsOf(record);
    if (column == 0) {
        for (const auto& [field, text] : t.RowErrors)
            if (columns_->IndexOfPropName(field) < 0) {
                if (errorText) *errorText = text;
                return true;
            }
        return false;
    }
    auto found = t.Errors.find(columns_->GetItem(column - 1)->GetPropName());
    if (found == t.Errors.end()) return false;
    if (errorText) *errorText = found->second;
    return true;
}

std::string TBaseVSTMgr::CellText(IBusinessObject* record, int row, int column) {
    if (column == 0) return (CellError(record, 0) ? "  " : "") + IntToStr(row + 1);
    if (!record) return {};
    const TRecordTexts& t = TextsOf(record);
    auto found = t.Values.find(column - 1);
    const std::string text = found == t.Values.end() ? std::string() : found->second;
    return CellError(record, column) ? "  " + text : text;
}

void TBaseVSTMgr::Attach(TVSTGridViewer* viewer) {
    Detach();
    if (!viewer) return;
    viewer_ = viewer;
    tree_ = viewer_->vstMain();
    viewer_->SetStyle(4);
    viewer_->Options().SetShowFooter(false);
    viewer_->SetFooterHeight(0);
    viewer_->Options().SetSortable(false);
    errorPicture_ = ErrorPicture();
    hint_ = new TControlMsgHint(viewer_->vstMain());
    hint_->SetBKColor(kHintColor);
    hint_->SetFontColor(0x00FFFFFF);
    hint_->SetFoneSize(12);
    TVSTEvents& events = viewer_->Events();
    events.OnGetText = [this](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        auto row = rowOf_.find(item);
        text = CellText(item, row == rowOf_.end() ? 0 : row->second, column);
    };
    events.OnPaintText = [this](TVSTItem item, int column, QStyleOptionViewItem& option) {
        option.font = KitFont(12);
        if (!item || !CellError(item, column)) return;
        option.backgroundBrush = ToQColor(kErrorCellColor);
        option.icon = QIcon(errorPicture_);
        option.decorationSize = errorPicture_.size();
        option.features |= QStyleOptionViewItem::HasDecoration;
    };
    auto* hook = new TEventHook([this](QObject* w, QEvent* e) { return MouseMove(w, e); });
    hook->setParent(viewer_->vstMain());
    filter_ = hook;
    viewer_->vstMain()->viewport()->setMouseTracking(true);
    viewer_->vstMain()->viewport()->installEventFilter(hook);
    if (kind_.HideHintOnScroll) {
        viewer_->vstMain()->header()->installEventFilter(hook);
        QObject::connect(viewer_->vstMain()->verticalScrollBar(), &QScrollBar::valueChanged, hook,
                         [this] { HideHint(); });
        QObject::connect(viewer_->vstMain()->horizontalScrollBar(), &QScrollBar::valueChanged, hook,
                         [this] { HideHint(); });
    }
    BuildColumns();
}

void TBaseVSTMgr::BuildColumns() {
    TVSTColumns& grid = viewer_->Columns();
    grid.Clear();
    TVSTColumn* number = grid.Add();
    number->SetCaption("序号");
    number->SetWidth(kRowNumberWidth);
    number->SetAlignment(vaLeft);
    for (int i = 0; columns_ && i < columns_->Count(); ++i) {
        IPtr<IColumnInfo> info = columns_->GetItem(i);
        TVSTColumn* c = grid.Add();
        c->SetColumnKey(info->GetTag());
        c->SetVisible(true);
        c->SetCaption(info->GetCaption());
        c->SetFieldName(info->GetPropName());
        c->SetFixed(info->GetFix());
        c->SetWidth(info->GetWidth() > 0 ? info->GetWidth() : 100);
        const int type = info->GetColumnType();
        c->SetAlignment(type == 10 || type == 3 ? vaRight : vaLeft);
        c->SetSortType(type == 10 || info->GetPropName() == "GH" ? stCallback : type == 3 ? stNumeric : stText);
        if (type == 11) c->SetDataKind(dkBoolean);
    }
    viewer_->BuildColumns();
}

void TBaseVSTMgr::Refresh() {
    texts_.clear();
    rowOf_.clear();
    if (!Attached()) return;
    HideHint();
    viewer_->BeginUpdate();
    TVSTItemList& rows = viewer_->Items();
    rows.clear();
    const int n = PageRowCount();
    rows.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        IBusinessObject* record = PageRecord(r);
        rows.push_back(record);
        rowOf_[record] = r;
    }
    viewer_->LoadData();
    viewer_->EndUpdate();
}

void TBaseVSTMgr::HideHint() {
    hintRecord_ = nullptr;
    hintColumn_ = -1;
    if (hint_ && hint_->isVisible()) {
        hint_->hide();
        if (Attached()) viewer_->Refresh(true);
    }
}

bool TBaseVSTMgr::MouseMove(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseMove && type != QEvent::Enter && type != QEvent::Leave) return false;
    if (!Attached()) return false;
    QTreeView* tree = viewer_->vstMain();
    if (watched == tree->header()) {
        if (type != QEvent::Leave) HideHint();
        return false;
    }
    if (type == QEvent::Leave) {
        if (hint_) hint_->hide();
        return false;
    }
    if (type != QEvent::MouseMove) return false;
    const QPoint pos = static_cast<QMouseEvent*>(e)->position().toPoint();
    const QModelIndex index = tree->indexAt(pos);
    IBusinessObject* record = index.isValid() ? viewer_->ItemOf(index) : nullptr;
    std::string error;
    if (!record || !CellError(record, index.column(), &error) || !tree->visualRect(index).contains(pos)) {
        HideHint();
        return false;
    }
    if (record == hintRecord_ && index.column() == hintColumn_) return false;
    hintRecord_ = record;
    hintColumn_ = index.column();
    const QRect cell = tree->visualRect(index);
    tree->setFocus();
    hint_->ShowHintAt(QRect(tree->viewport()->mapToGlobal(cell.topLeft()), cell.size()),
                      QString::fromStdString(error), 0, adDefault);
    return false;
}

IPtr<IColumnInfos> ImportResultColumns(IColumnInfos* managerColumns, IExcelColumnInfoRecs* roles) {
    IPtr<IColumnInfos> columns = CreateColumnInfos();
    for (int k = 0; managerColumns && roles && k < roles->Count(); ++k) {
        const int index = managerColumns->IndexOfPropName(roles->GetItem(k)->GetPropName());
        if (index < 0) continue;
        IPtr<IColumnInfo> copy = CreateColumnInfo();
        copy->Assign(managerColumns->GetItem(index).get());
        columns->Add(copy.get());
    }
    return columns;
}

bool TBaseVSTMgrClass::CreateBaseVSTMgr(IInterface* items, IColumnInfos* columns, IPtr<IBaseVSTMgr>& mgr) {
    KV_TRACE("TBaseVSTMgrClass.CreateBaseVSTMgr");
    mgr.reset();
    if (!items) return false;
    for (const TResultRecordKind& kind : ResultRecordKinds()) {
        if (!kind.Accepts(items)) continue;
        IPtr<IItems> records = Supports<IItems>(items);
        if (!records) return false;
        IPtr<TBaseVSTMgr> made = New<TBaseVSTMgr>(kind);
        made->SetItems(records.get());
        made->SetColumns(columns);
        mgr = made;
        return true;
    }
    return false;
}

}  // namespace kv
