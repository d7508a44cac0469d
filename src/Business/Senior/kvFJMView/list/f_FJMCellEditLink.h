// The FJM income list's edit link: the grid's cell editor over the cell
// editor's logic, the row's value typed into the kit's edit, refused texts
// keeping the editor open, and Enter or Tab walking on to the next
// editable cell of the page.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "f_FJMCellEditLogic.h"
#include "f_VstEditLink.h"

namespace kv {

class TARUEdit;
class TVSTGridViewer;

class TFJMCellEditLink : public TVSTEditLink {
    Q_OBJECT
public:
    // doubleClick: the list's modify command over the row.
    TFJMCellEditLink(TVSTGridViewer& grid, TFJMCellEditLogic& logic, std::function<void()> doubleClick);

    bool PrepareEdit(TVSTTree* tree, const QModelIndex& index) override;
    bool EndEdit() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // After an edit ended by Enter or Tab, the next cell's edit.
    void EditNext();
    std::string Caption(int column) const;

    TVSTGridViewer& grid_;
    TFJMCellEditLogic& logic_;
    std::function<void()> doubleClick_;
    IBusinessObject* row_ = nullptr;
    TARUEdit* edit_ = nullptr;
    QString original_;
};

}  // namespace kv
