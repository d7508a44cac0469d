// The grids of an import's result: the records the business manager read
// from the workbook, page by page, each cell as it was read; a cell whose
// value failed a check is tinted, marked and tells its error in a balloon.
// The records carry two JSON texts: ErrorMsg (field name and error text of
// each failed value) and ExcelContent (result-column position and text of
// each cell read). One manager serves every record kind: the kinds differ
// in the key names of those texts only.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "f_CommonIntf.h"
#include "f_ExcelColumnIntf.h"

class QObject;
class QEvent;

namespace kv {

class TVSTGridViewer;
class TControlMsgHint;
class TBaseVSTMgr;

struct IBaseVSTMgr : virtual IInterface {
    KV_DECLARE_IID("{DBD6927D-3DF0-460B-AC09-ACDD80F535FB}");
    virtual void Attach(TVSTGridViewer* viewer) = 0;
    // Shows the current page.
    virtual void Refresh() = 0;
    virtual void SetItems(IItems* items) = 0;
    virtual void SetColumns(IColumnInfos* columns) = 0;
    virtual IPtr<IPageInfo> GetPageInfo() = 0;
    virtual IPtr<IColumnInfos> GetColumns() = 0;
    virtual IPtr<IItems> GetItems() = 0;
    // The implementing object.
    virtual TBaseVSTMgr* GetObject() = 0;
};

// What tells one record kind from another.
struct TResultRecordKind {
    const char* ClassName;  // of the log lines
    bool (*Accepts)(IInterface* list);
    const char* PropKey;
    const char* ErrorKey;
    const char* ColKey;
    const char* ValueKey;
    bool HideHintOnScroll;
};
// Staff, YKYJ, FJM and FLSD, in the order a list is tried.
const std::vector<TResultRecordKind>& ResultRecordKinds();

inline constexpr int kResultPageSize = 1000;

class TBaseVSTMgr : public TInterfacedObject, public virtual IBaseVSTMgr {
public:
    explicit TBaseVSTMgr(const TResultRecordKind& kind);
    ~TBaseVSTMgr() override;
    KV_INTERFACES(TInterfacedObject, IBaseVSTMgr)

    // nil detaches the manager from its grid.
    void Attach(TVSTGridViewer* viewer) override;
    void Refresh() override;
    void SetItems(IItems* items) override;
    void SetColumns(IColumnInfos* columns) override;
    IPtr<IPageInfo> GetPageInfo() override { return pageInfo_; }
    IPtr<IColumnInfos> GetColumns() override { return columns_; }
    IPtr<IItems> GetItems() override { return items_; }
    TBaseVSTMgr* GetObject() override { return this; }

    const TResultRecordKind& Kind() const { return kind_; }
    // The records of the current page.
    int PageRowCount();
    IBusinessObject* PageRecord(int row);
    // Grid column 0 is the row number, marked with an error no shown column
    // holds; column c > 0 shows result column c - 1.
    std::string CellText(IBusinessObject* record, int row, int column);
    // The first error of the column's field; false for a plain cell.
    bool CellError(IBusinessObject* record, int column, std::string* errorText = nullptr);
    void HideHint();

private:
    struct TRecordTexts {
        std::unordered_map<int, std::string> Values;
        std::unordered_map<std::string, std::string> Errors;  // the first per field
        std::vector<std::pair<std::string, std::string>> RowErrors;  // all, in order
    };
    const TRecordTexts& TextsOf(IBusinessObject* record);
    void BuildColumns();
    void Detach();
    bool Attached() const { return viewer_ && tree_; }
    bool MouseMove(QObject* watched, QEvent* e);

    const TResultRecordKind& kind_;
    IPtr<IItems> items_;
    IPtr<IColumnInfos> columns_;
    IPtr<IPageInfo> pageInfo_;
    TVSTGridViewer* viewer_ = nullptr;
    std::unordered_map<IBusinessObject*, TRecordTexts> texts_;
    std::unordered_map<IBusinessObject*, int> rowOf_;
    // Children of the grid's tree: they go with it.
    QPointer<QWidget> tree_;
    QPointer<TControlMsgHint> hint_;
    QPointer<QObject> filter_;
    QPixmap errorPicture_;
    IBusinessObject* hintRecord_ = nullptr;
    int hintColumn_ = -1;
};

// The columns of the result grids: for each role, in order, a copy of the
// manager's description of its field (roles without one are left out).
IPtr<IColumnInfos> ImportResultColumns(IColumnInfos* managerColumns, IExcelColumnInfoRecs* roles);

class TBaseVSTMgrClass {
public:
    // A manager of the first record kind the list supports, with the list
    // and the columns; false and nil for a list of another kind.
    static bool CreateBaseVSTMgr(IInterface* items, IColumnInfos* columns, IPtr<IBaseVSTMgr>& mgr);
};

}  // namespace kv
