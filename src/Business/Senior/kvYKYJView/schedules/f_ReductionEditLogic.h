// The reduction detail editor without its widgets: the matters, properties
// and amounts behind one summary of the reduction schedule, edited on a
// copy, the matters and properties offered from the reduction-type
// dictionary of the month, the checks of a row and of the summary, the save
// and the move to the neighbouring line. The manager and the dictionary are
// reached through TReductionEditSource.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "f_CommonIntf.h"
#include "f_Currency.h"

namespace kv {

// One detail row; Tag "Defualt" while the editor's new row is untouched.
struct TReductionDetail {
    std::string JMSX, JMXZ;
    Currency JMJE;
    std::string Tag;
};

inline constexpr const char* kDefaultDetailTag = "Defualt";

class TReductionEditSource {
public:
    virtual ~TReductionEditSource() = default;
    // Copies the summary into a fresh working copy; false without one.
    virtual bool Load(IInterface* summary) = 0;
    virtual int Kind() = 0;  // JMFS: 0 reductions, 1 exempt income
    virtual std::string PersonName() = 0;
    virtual std::string DocumentTypeName() = 0;
    virtual std::string DocumentNumber() = 0;
    virtual std::string ItemName() = 0;
    virtual Currency Total() = 0;
    virtual int RowCount() = 0;
    virtual TReductionDetail Row(int row) = 0;
    virtual void SetRow(int row, const TReductionDetail& detail) = 0;
    // A new row of the copy's person, item and kind, tagged "Defualt".
    virtual void AddRow() = 0;
    virtual void DeleteRow(int row) = 0;
    // The dictionary, for the copy's kind and income item.
    virtual std::string MatterName(const std::string& code) = 0;
    virtual std::string MatterCode(const std::string& name) = 0;
    virtual std::string PropertyName(const std::string& matter, const std::string& code) = 0;
    virtual std::string PropertyCode(const std::string& matter, const std::string& name) = 0;
    // The names valid in the income month, one a line.
    virtual std::string Matters() = 0;
    virtual std::string Properties(const std::string& matter) = 0;
    // The manager's check of the copy (-1 refused) and its save into the
    // summary it came from (0 done); the reason in LastError.
    virtual int Verify() = 0;
    virtual int Save() = 0;
    virtual IPtr<IErrorInfo> LastError() = 0;
};

using TReductionEditSourceFactory = std::function<std::shared_ptr<TReductionEditSource>()>;
std::shared_ptr<TReductionEditSource> NewReductionEditSource();
void SetReductionEditSourceFactory(TReductionEditSourceFactory factory);

// The view's steps: after a save; the move of its focus giving the new
// line's summary and whether it is the last and the first.
using TReductionAfterSave = std::function<void()>;
using TReductionNavigate = std::function<IPtr<IInterface>(bool forward, bool& noNext, bool& noPrev)>;

class TReductionEditHost {
public:
    virtual ~TReductionEditHost() = default;
    virtual void RowsChanged() = 0;
};

class TReductionEditLogic {
public:
    static constexpr int kColumns = 5;
    static constexpr int kAmountColumn = 3;
    static constexpr int kOperationColumn = 4;

    explicit TReductionEditLogic(TReductionEditHost& host);

    void Open(IInterface* summary, bool editable, bool noNext, bool noPrev, TReductionAfterSave afterSave,
              TReductionNavigate navigate);
    void Release() {
        afterSave_ = {};
        navigate_ = {};
    }
    bool Editable() const { return editable_; }
    bool Dirty() const { return dirty_; }
    bool PrevEnabled() const { return prevEnabled_; }
    bool NextEnabled() const { return nextEnabled_; }
    TReductionEditSource& Source() { return *source_; }

    // "减免税额明细编辑", "免税收入明细查看", …
    std::string Caption() const;
    std::string TotalCaption() const;
    std::string ColumnCaption(int column) const;

    int RowCount() const { return source_->RowCount(); }
    std::string CellText(int row, int column) const;
    // The choices of a combo cell: "－请选择－" first.
    std::string Choices(int row, int column) const;
    void EndEdit(int row, int column, const std::string& text);

    void ClickAdd();
    void ClickDelete(int row);
    bool Save();
    void Move(bool forward);

private:
    bool RowValid(int row);
    void Refresh();

    TReductionEditHost& host_;
    std::shared_ptr<TReductionEditSource> source_;
    TReductionAfterSave afterSave_;
    TReductionNavigate navigate_;
    bool editable_ = false, dirty_ = false;
    bool prevEnabled_ = true, nextEnabled_ = true;
};

}  // namespace kv
