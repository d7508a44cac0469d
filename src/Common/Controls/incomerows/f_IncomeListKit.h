// What the returns' income lists share around their grids: the folding
// search panel, the paging bar, the commands' pop-up menus as a table,
// the page's rows put into the grid, an import's result viewer over the
// whole list, and the opening of a list for the host.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "f_BusinessIntf.h"
#include "f_FrmShowExcelContent.h"
#include "f_ViewMessages.h"
#include "f_VstGridView.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

// 工号, 姓名, 证件号码, 是否残孤烈 with 查询 (which runs search with the four
// texts) and 重置 (which empties them); hidden until the list opens it.
struct TIncomeListSearch {
    QWidget* Panel = nullptr;
    QLineEdit *GH = nullptr, *XM = nullptr, *ZZHM = nullptr;
    QComboBox* SFJCLSGL = nullptr;
    QPushButton *Search = nullptr, *Clear = nullptr;
};
using TIncomeListSearchRun =
    std::function<void(const std::string& gh, const std::string& xm, const std::string& zzhm, const std::string& yesNo)>;
TIncomeListSearch NewIncomeListSearch(QWidget* parent, const char* name, const std::vector<std::string>& choices,
                                      TIncomeListSearchRun search);

// 上一页, the page, 下一页, the record count and the page size, right-aligned.
struct TIncomeListPaging {
    QHBoxLayout* Layout = nullptr;
    QPushButton *Prev = nullptr, *Next = nullptr;
    QLabel *Info = nullptr, *Count = nullptr;
    QLineEdit* PageSize = nullptr;
    // The page and record texts, the buttons, and the size unless it is
    // being typed or showSize is off.
    void Show(const std::string& page, const std::string& records, int size, bool showSize, bool prevOn,
              bool nextOn) const;
};
// What the bar's buttons and the typed page size run.
struct TIncomeListPagingActions {
    std::function<void()> Prev, Next;
    std::function<void(const std::string& size)> Size;
};
// leastSize is the smallest size the edit takes; prevName the previous
// page button's object name; size the first text of the edit.
TIncomeListPaging NewIncomeListPaging(QWidget* parent, int leastSize, const char* prevName, const QString& size,
                                      TIncomeListPagingActions actions);

// A command of a pop-up menu: the button it drops from, its caption and the
// object name it runs by.
struct TIncomeListEntry {
    const char *Button, *Caption, *Name;
};
void AddIncomeListMenus(QWidget* view, std::initializer_list<QPushButton*> buttons,
                        std::initializer_list<TIncomeListEntry> entries, const std::function<void(const std::string&)>& run);

// The page's rows into the grid, held while the grid may paint them.
template <class Logic>
void LoadIncomeListPage(TVSTGridViewer& grid, const Logic& logic) {
    grid.BeginUpdate();
    grid.Items().clear();
    grid.HeldItems().clear();
    const auto rows = logic.PageRows();
    grid.Items().reserve(rows.size());
    grid.HeldItems().reserve(rows.size());
    for (auto* row : rows) {
        grid.Items().push_back(row);
        grid.HeldItems().emplace_back(row);
    }
    grid.LoadData();
    grid.EndUpdate();
}

// What an import hands its result viewer: the workbook read, the grids of
// its good and its failed rows, the columns' roles, the rule the viewer
// states and what it calls back.
struct TIncomeImport {
    std::string File;
    IBaseVSTMgr* Ok = nullptr;
    IBaseVSTMgr* Failed = nullptr;
    IExcelColumnInfoRecs* Roles = nullptr;
    std::string Rule;
    TImportResultCallbacks Callbacks;
};

// An import's result viewer laid over the whole list; the list repaints
// after each submit through shown.
class TIncomeImportResult {
public:
    void Show(QWidget* list, TIncomeImport import, const std::function<void()>& shown);
    // The list resized: the viewer covers it again.
    void Fit(QWidget* list) const;
    TfrmShowExcelContent* Viewer() const { return viewer_; }

private:
    QPointer<TfrmShowExcelContent> viewer_;
};

// A list made and opened for the host: its handle, or -1 (logged under
// scope) when it cannot open or its making fails.
template <class Make, class Open>
TWindowHandle OpenIncomeList(const std::string& scope, Make make, Open open) {
    TLogScope trace(scope);
    try {
        auto* view = make();
        if (!open(*view)) {
            delete view;
            return -1;
        }
        return HandleOf(view);
    } catch (const std::exception& e) {
        LogError("[" + scope + "]:" + e.what());
        return -1;
    }
}

}  // namespace kv
