// TPropertyEditLink_TaxBase of the income lists, the in-place cell editor as a grid edit link: a fresh
// edit over the cell (whole numbers, money or four-decimal prices by the
// column), the typed text saved through TTaxCellEditLogic, the walk on
// Enter and Tab, the row's dialog on a double click.
#pragma once

#include <QString>
#include <functional>

#include "f_TaxCellEditLogic.h"
#include "f_VstEditLink.h"

class QLineEdit;

namespace kv {

class TVSTGridViewer;

class TTaxCellEditLink : public TVSTEditLink {
    Q_OBJECT
public:
    TTaxCellEditLink(TVSTGridViewer& grid, TTaxCellEditLogic& logic,
                              std::function<void(IBusinessObject*)> doubleClick);

    bool PrepareEdit(TVSTTree* tree, const QModelIndex& index) override;
    bool EndEdit() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void EditNext();
    std::string Caption() const;

    TVSTGridViewer& grid_;
    TTaxCellEditLogic& logic_;
    std::function<void(IBusinessObject*)> doubleClick_;
    IBusinessObject* row_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QString original_;
};

}  // namespace kv
