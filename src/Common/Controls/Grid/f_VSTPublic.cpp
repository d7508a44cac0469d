#include "f_VSTPublic.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <filesystem>
#include <set>

#include "f_CommonIntf.h"
#include "f_KitFont.h"
#include "f_VarConstIntf.h"
#include "f_VstGridLooks.h"

namespace kv {
namespace {

constexpr int kStandardHeader = 44, kStandardRow = 40;
constexpr TColor kLineColor = 0xD8D3D1, kHeaderFill = 0xF9F6F4, kSelection = 0xFBE7D2;

// The row height of a plain tree (a dialog's list) that has no grid painter.
class TRowHeightDelegate : public QStyledItemDelegate {
public:
    TRowHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

}  // namespace

TColumnTypeLook ColumnTypeLook(int columnType) {
    switch (columnType) {
        case 0: return {vaLeft, stText, dkText};
        case 1:
        case 2:
        case 3:
        case 12: return {vaRight, stNumeric, dkNumber};
        case 6:
        case 7:
        case 8: return {vaLeft, stNumeric, dkDate};
        case 10: return {vaRight, stCallback, dkNumber};
        case 11: return {vaLeft, stText, dkBoolean};
        case 13: return {vaCenter, stText, dkText};
        default: return {vaLeft, stNumeric, dkText};
    }
}

void TVstUtils::InitVst(TVSTGridViewer* grid, bool checkBoxes, bool footer) {
    if (!grid) throw Exception("InitVst参数对象未初始化。");
    grid->SetPropValueObject(IPtr<IPropValueObject>::Adopt(new TPropValueObject).get());
    grid->SetStyle(4);
    grid->Options().SetShowFooter(footer);
    grid->Options().SetSortable(false);
    grid->Options().SetShowCheckBox(checkBoxes);
    grid->Options().SetShowSelectAll(checkBoxes);
    if (footer) {
        InitVstStyle(grid->vstFooter(), 0);
        grid->SetFooterHeight(40);
    }
    InitVstStyle(grid->vstMain(), 0);
}

void TVstUtils::InitVstStyle(QTreeView* tree, int rowHeight) {
    if (!tree) return;
    const int header = rowHeight ? rowHeight : kStandardHeader;
    const int row = rowHeight ? rowHeight : kStandardRow;
    tree->header()->setMinimumHeight(header);
    tree->header()->setFixedHeight(header);
    tree->header()->setFont(KitFont());
    tree->setFont(KitFont());
    tree->header()->setStyleSheet(HeaderSheet(kHeaderFill, kLineColor, tree->header()->stretchLastSection()));
    tree->setFrameShape(QFrame::NoFrame);
    tree->setStyleSheet(QString("QTreeView { border: none; color: #333333; selection-background-color: %1;"
                                " selection-color: #333333; }")
                            .arg(ToQColor(kSelection).name()));
    if (auto* d = qobject_cast<TVSTGridDelegate*>(tree->itemDelegate())) {
        d->SetRowHeight(row);
        tree->doItemsLayout();
    } else {
        tree->setUniformRowHeights(true);
        tree->setItemDelegate(new TRowHeightDelegate(row, tree));
        tree->doItemsLayout();
    }
}

std::string TVstUtils::LayoutFileName(const std::string& layoutName) {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    return (app ? app->GetColumnInfoPath() : std::string()) + layoutName + ".dat";
}

void TVstUtils::InitVstHeaderFromFile(TVSTGridViewer* grid, const std::string& layoutName,
                                      const TVstColumnCallback& callback, bool noLeadingColumn) {
    const std::string file = LayoutFileName(layoutName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    IPtr<IColumnInfos> infos = CreateColumnInfos();
    if (infos && infos->Init(file)) InitVstHeader(grid, infos.get(), callback, noLeadingColumn);
}

void TVstUtils::InitVstHeader(TVSTGridViewer* grid, IColumnInfos* infos, const TVstColumnCallback& callback,
                              bool noLeadingColumn) {
    TLogScope trace("TVstUtils.InitVstHeader");
    try {
        grid->Columns().Clear();
        if (!noLeadingColumn) {
            TVSTColumn* lead = grid->Columns().Add();
            lead->Width = 30;
            lead->Fixed = true;
        }
        for (int i = 0; infos && i < infos->Count(); ++i) {
            IPtr<IColumnInfo> info = infos->GetItem(i);
            if (!info || !(info->GetVisible() || info->GetIsExport())) continue;
            TVSTColumn* column = AddColumn(grid, info.get());
            if (callback) callback(info.get(), column, grid->Columns().Count() - 1);
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TVstUtils.InitVstHeader]") + e.what());
    }
}

void TVstUtils::FixPersonColumns(TVSTGridViewer* grid) {
    static const std::set<std::string> kPerson = {"GH", "XM", "WJR_XM", "ZZLX", "ZZHM"};
    TVSTColumns& columns = grid->Columns();
    for (int i = 0; i < columns.Count(); ++i) {
        TVSTColumn* c = columns.GetItem(i);
        const bool leading = i == 0 && c->FieldName.empty() && c->Fixed;
        if (!leading && !kPerson.count(c->FieldName)) return;
        c->Fixed = true;
    }
}

TVSTColumn* TVstUtils::AddColumn(TVSTGridViewer* grid, IColumnInfo* info) {
    TVSTColumn* c = grid->Columns().Add();
    c->Key = info->GetTag();
    c->Visible = info->GetVisible();
    c->Caption = info->GetCaption();
    c->FieldName = info->GetPropName();
    c->Fixed = info->GetFix();
    c->Width = info->GetWidth();
    c->OptionFlag = !info->GetIsImport();
    const TColumnTypeLook look = ColumnTypeLook(info->GetColumnType());
    c->Alignment = look.Alignment;
    c->SortType = look.SortType;
    c->DataKind = look.DataKind;
    return c;
}

}  // namespace kv
