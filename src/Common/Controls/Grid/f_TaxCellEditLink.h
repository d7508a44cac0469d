// The income lists' in-place cell editor as a grid edit link: a fresh edit
// over the cell taking what the list's rules say of its column, the typed
// text saved through those rules, the walk on Enter and Tab, the row's
// dialog on a double click.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "ARUEditLogic.h"
#include "f_TaxCellEditLogic.h"
#include "f_VstEditLink.h"

class QLineEdit;

namespace kv {

class TVSTGridViewer;

class TTaxCellEditLink : public TVSTEditLink {
    Q_OBJECT
public:
    TTaxCellEditLink(TVSTGridViewer& grid, TCellEditRules& rules, std::function<void(IBusinessObject*)> doubleClick);
    // The link owns its rules.
    TTaxCellEditLink(TVSTGridViewer& grid, std::unique_ptr<TCellEditRules> rules,
                     std::function<void(IBusinessObject*)> doubleClick);

    bool PrepareEdit(TVSTTree* tree, const QModelIndex& index) override;
    bool EndEdit() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void EditNext();
    std::string Caption() const;

    TVSTGridViewer& grid_;
    std::unique_ptr<TCellEditRules> owned_;
    TCellEditRules& rules_;
    std::function<void(IBusinessObject*)> doubleClick_;
    IBusinessObject* row_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QString original_;
};

}  // namespace kv
