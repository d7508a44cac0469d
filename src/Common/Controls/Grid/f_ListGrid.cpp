#include "f_ListGrid.h"

#include <QVBoxLayout>

#include "f_VSTPublic.h"

namespace kv {

std::unique_ptr<TVSTGridViewer> NewListGrid(QWidget* panel, const TListGridLook& look,
                                            std::span<const TGridColumn> columns) {
    auto grid = std::make_unique<TVSTGridViewer>(panel);
    TVstUtils::InitVst(grid.get(), true, look.Footer);
    if (!look.Editable) grid->SetEditable(false);
    grid->Options().SetShowSelectAll(look.SelectAll);
    grid->Options().SetSortable(false);
    if (!look.Footer || look.FooterHidden) {
        grid->vstFooter()->hide();
        grid->SetFooterHeight(0);
    }
    if (!columns.empty()) {
        grid->Columns().Clear();
        for (const TGridColumn& c : columns) {
            TVSTColumn* column = grid->Columns().Add();
            column->Caption = c.Caption;
            column->FieldName = c.Field;
            column->Width = c.Width;
            column->Alignment = c.Alignment;
            column->SortType = stNone;
            if (!*c.Caption && !*c.Field) column->Fixed = true;
            if (TVSTFooterColumn* f = column->GetFooterColumn()) {
                f->SumType = c.SumType;
                f->DisplayFormat = c.Format;
                f->Alignment = c.Alignment;
            }
        }
        grid->BuildColumns();
    }
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid->Frame());
    return grid;
}

}  // namespace kv
