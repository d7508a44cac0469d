// The insurance detail editors without their widgets: one person's policy
// rows (health insurance) or deduction rows (pension insurance) edited on
// a copy, at most five, checked and saved through the schedule manager,
// with the move to the previous or next person of the schedule and the
// question before unsaved changes are left. One logic serves both twins;
// TInsuranceEditTexts and the column table hold what differs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "f_CommonIntf.h"
#include "f_Currency.h"
#include "f_InsuranceScheduleLogic.h"

namespace kv {

enum class TEditCellKind { None, Text, Date, Month, Money };

struct TInsuranceEditColumn {
    const char* Caption;
    int Width;
    const char* Field;  // the row's field; empty for the number and the operation
    TEditCellKind Kind;
};

struct TInsuranceEditTexts {
    const char* FormName;      // "Tfrm_YKYJSYJKBXEdit"
    const char* Caption;       // "商业健康保险明细"
    const char* TotalCaption;  // "商业健康保险总额："
    const char* LimitMessage;  // a sixth row
    std::vector<TInsuranceEditColumn> Columns;  // the last is the operation
};
const TInsuranceEditTexts& InsuranceEditTexts(TInsuranceKind kind);

// One person entry's copy through its manager; tests put their own in.
class TInsuranceEditSource {
public:
    virtual ~TInsuranceEditSource() = default;
    // Copies the schedule's entry into a fresh copy; false without one.
    virtual bool Load(IInterface* entry) = 0;
    virtual std::string PersonName() = 0;
    virtual std::string DocumentTypeName() = 0;
    virtual std::string DocumentNumber() = 0;
    virtual Currency Total() = 0;
    virtual int RowCount() = 0;
    // The text of a column's field (the Columns' Field).
    virtual std::string Text(int row, const std::string& field) = 0;
    virtual void SetText(int row, const std::string& field, const std::string& text) = 0;
    // A new empty row of the month for the person, appended.
    virtual void AddRow() = 0;
    virtual void DeleteRow(int row) = 0;
    // -1 errors, 1 warnings, 0 right; the findings in LastError.
    virtual int Verify(std::string& fieldName) = 0;
    // Replaces the person's stored rows of the month; 0 done.
    virtual int Save() = 0;
    virtual IPtr<IErrorInfo> LastError() = 0;
};

using TInsuranceEditSourceFactory = std::function<std::shared_ptr<TInsuranceEditSource>(TInsuranceKind)>;
std::shared_ptr<TInsuranceEditSource> NewInsuranceEditSource(TInsuranceKind kind);
void SetInsuranceEditSourceFactory(TInsuranceEditSourceFactory factory);

// The schedule view's steps: the refresh after a save, and the move of its
// focus to the next (or previous) line giving that line's entry and whether
// it is the last (or first).
using TInsuranceAfterSave = std::function<void()>;
using TInsuranceNavigate = std::function<IPtr<IInterface>(bool forward, bool& atEnd)>;

// What the logic asks of its dialog.
class TInsuranceEditHost {
public:
    virtual ~TInsuranceEditHost() = default;
    virtual void RowsChanged() = 0;
    // Puts a cell into editing.
    virtual void EditCell(int row, int column) = 0;
};

class TInsuranceEditLogic {
public:
    static constexpr int kMaxRows = 5;

    TInsuranceEditLogic(TInsuranceKind kind, TInsuranceEditHost& host);

    const TInsuranceEditTexts& Texts() const { return texts_; }
    int Columns() const { return int(texts_.Columns.size()); }
    int OperationColumn() const { return Columns() - 1; }

    // An opening on a schedule line's entry.
    void Open(IInterface* entry, TInsuranceAfterSave afterSave, TInsuranceNavigate navigate);
    // Forgets the steps of the schedule view once the dialog is closed.
    void Release() {
        afterSave_ = {};
        navigate_ = {};
    }
    bool Editable() const { return editable_; }
    bool PrevEnabled() const { return prevEnabled_; }
    bool NextEnabled() const { return nextEnabled_; }
    TInsuranceEditSource& Source() { return *source_; }

    int RowCount() const { return source_->RowCount(); }
    std::string CellText(int row, int column) const;
    void EndEdit(int row, int column, const std::string& text);
    bool Changed() const { return GridText() != baseline_; }

    // The operation cell's pictures; only while editable.
    void ClickAdd();
    void ClickDelete(int row);
    // -1 when the rows may not be saved; the findings shown, the offending
    // cell put into editing.
    int CheckSave();
    bool Save();
    // "保存": saves and takes the baseline again.
    void SaveClick();
    // "上一条" / "下一条".
    void Move(bool forward);
    // The dialog may close: asks when there are unsaved changes.
    bool CanClose();

private:
    void Show();
    void ShowNewPerson();
    std::string GridText() const;
    int ColumnOfField(const std::string& field) const;

    TInsuranceKind kind_;
    const TInsuranceEditTexts& texts_;
    TInsuranceEditHost& host_;
    std::shared_ptr<TInsuranceEditSource> source_;
    TInsuranceAfterSave afterSave_;
    TInsuranceNavigate navigate_;
    bool editable_ = false;
    bool prevEnabled_ = true, nextEnabled_ = true;
    std::string baseline_;
};

}  // namespace kv
