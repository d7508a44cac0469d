#include "f_YHBAViewKit.h"

#include <QPalette>

namespace kv {

void PaintWhite(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}

void SetYHBAColumnLook(TVSTColumn* col, int type) {
    if (type == 0) col->SetAlignment(0), col->SetSortType(1), col->SetDataKind(0);
    else if (type >= 1 && type <= 3) col->SetAlignment(1), col->SetSortType(0), col->SetDataKind(1);
    else if (type >= 6 && type <= 8) col->SetAlignment(0), col->SetSortType(0), col->SetDataKind(2);
    else if (type == 10) col->SetAlignment(1), col->SetSortType(2), col->SetDataKind(1);
    else if (type == 11) col->SetAlignment(0), col->SetSortType(1), col->SetDataKind(3);
}

}  // namespace kv
