// The columns of a list grid and their footer cells, and the footer summary
// that sums, counts, averages or finds the extremes of a column over all
// items. Plain objects: the grid turns them into header sections.
#pragma once

#include <QFont>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "morvCommon.h"
#include "f_PropValue.h"

namespace kv {

class TVSTColumn;

// What a row of a grid points to; the grid never owns it.
using TVSTItem = IBusinessObject*;
using TVSTItemList = std::vector<TVSTItem>;

enum TVSTAlignment : uint8_t { vaLeft = 0, vaRight = 1, vaCenter = 2 };
enum TVSTSortType : uint8_t { stNumeric = 0, stText = 1, stCallback = 2, stNone = 3 };
enum TVSTDataKind : uint8_t { dkText = 0, dkNumber = 1, dkDate = 2, dkBoolean = 3 };
enum TVSTSumType : uint8_t { smNone = 0, smSum = 1, smMin = 2, smMax = 3, smCount = 4, smAvg = 5 };

class TVSTFooterColumn {
public:
    virtual ~TVSTFooterColumn() = default;

    // A float pattern (f_FloatFormat), a date prefix, or literal text.
    std::string DisplayFormat;
    TVSTColumn* Column = nullptr;
    uint8_t SumType = smNone;
    uint8_t Alignment = vaLeft;
    int MinWidth = 0;

    void SetSumType(uint8_t v) { SumType = v; }
    void SetDisplayFormat(const std::string& v) { DisplayFormat = v; }
    void SetAlignment(uint8_t v) { Alignment = v; }
    // The cell text of a summary value; empty for no value.
    virtual std::string FormatValue(const TVariant& value) const;
    // The pattern when DisplayFormat is empty.
    virtual std::string GetDefaultFormat(TVariant::Type type) const;
};

class TVSTColumn {
public:
    TVSTColumn();

    bool Fixed = false;       // frozen at the left, for an unbroken run from the first column
    bool OptionFlag = false;  // kept for the views (not imported)
    std::string Key;          // free text for the views (the layout's Tag)
    int Width = 120;
    std::string FieldName;    // the item property shown; also the header hint
    std::string Caption;
    uint8_t Alignment = vaLeft;
    TColor Color = clWindow;  // cell background of look 1
    bool Visible = true;
    uint8_t SortType = stNumeric;
    uint8_t DataKind = dkText;
    Qt::CursorShape Cursor = Qt::ArrowCursor;
    bool Editable = false;
    // Widened to its texts on each load; false keeps the layout's width
    // (a view that shows a clipped text whole by other means).
    bool FitsTexts = true;
    void* Data = nullptr;  // free tag of the view

    void SetCaption(const std::string& v) { Caption = v; }
    void SetFieldName(const std::string& v) { FieldName = v; }
    void SetWidth(int v) { Width = v; }
    void SetAlignment(uint8_t v) { Alignment = v; }
    void SetVisible(bool v) { Visible = v; }
    void SetFixed(bool v) { Fixed = v; }
    void SetSortType(uint8_t v) { SortType = v; }
    void SetDataKind(uint8_t v) { DataKind = v; }
    void SetCursor(Qt::CursorShape v) { Cursor = v; }
    void SetColumnKey(const std::string& v) { Key = v; }
    void SetOptionFlag(bool v) { OptionFlag = v; }
    void SetData(void* v) { Data = v; }
    // Made on first use; look 1 paints the cells with it.
    QFont& GetFont();
    bool HasFont() const { return font_ != nullptr; }
    TVSTFooterColumn* GetFooterColumn() const { return footer_.get(); }

private:
    friend class TVSTColumns;
    std::unique_ptr<TVSTFooterColumn> footer_;
    std::unique_ptr<QFont> font_;
};

class TVSTColumns {
public:
    // A new column with its footer column, appended.
    TVSTColumn* Add();
    void Clear();
    int Count() const { return int(columns_.size()); }
    // nil past the end.
    TVSTColumn* GetItem(int index) const;
    // The first column of that caption (letter case counts); -1 when none.
    int IndexOfCaption(const std::string& caption) const;
    int IndexOf(const TVSTColumn* column) const;
    // The footer columns in column order.
    std::vector<TVSTFooterColumn*> FooterColumns() const;

private:
    std::vector<std::unique_ptr<TVSTColumn>> columns_;
};

// The DataKind 3 text: "是" for "1", "true" (any case) and "是", else "否".
std::string BooleanCellText(const std::string& text);

// A footer value computed by the view: (footer column, value, handled).
using TVSTFooterValueEvent = std::function<void(TVSTFooterColumn*, TVariant&, bool&)>;

// One footer text per column over all items: "--" for columns without a
// sum, otherwise the formatted sum, minimum, maximum, count or average.
// Minimum and maximum start from the first value; over no value they, and
// the average, give "--".
class TVSTDataSummary {
public:
    std::vector<std::string> Summarize(const TVSTItemList& items, const TVSTColumns& columns,
                                       IPropValueObject* reader, const TVSTFooterValueEvent& onFooterValue) const;

    // Empty (no value) over no item for minimum and maximum.
    static TVariant DoSum(const TVSTItemList& items, const std::string& field, IPropValueObject* reader);
    static TVariant DoMin(const TVSTItemList& items, const std::string& field, IPropValueObject* reader);
    static TVariant DoMax(const TVSTItemList& items, const std::string& field, IPropValueObject* reader);
    static TVariant DoAvg(const TVSTItemList& items, const std::string& field, IPropValueObject* reader);
    static constexpr const char* kNone = "--";
};

// The value as a number: false for no value or a text that is no number.
bool VariantToFloat(const TVariant& v, double& out);
// Orders two cell values as numbers (-1, 0, 1), values that are no number last.
int CompareAsNumbers(const TVariant& a, const TVariant& b);
// A value as CompareAsNumbers compares it: a number, or none (after every number).
struct TSortNumber {
    bool Has = false;
    double Value = 0;
};
TSortNumber SortNumberOf(const TVariant& v);
// Inline: a sort of many rows calls it for each comparison.
inline int CompareSortNumbers(const TSortNumber& a, const TSortNumber& b) {
    if (!a.Has || !b.Has) return a.Has == b.Has ? 0 : (a.Has ? -1 : 1);
    return a.Value < b.Value ? -1 : (a.Value > b.Value ? 1 : 0);
}

}  // namespace kv
