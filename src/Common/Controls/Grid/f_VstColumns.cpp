#include "f_VstColumns.h"

#include <cmath>

#include "f_FloatFormat.h"
#include "f_SysUtils.h"

namespace kv {

// ---- columns -------------------------------------------------------------------

TVSTColumn::TVSTColumn() : footer_(std::make_unique<TVSTFooterColumn>()) { footer_->Column = this; }

QFont& TVSTColumn::GetFont() {
    if (!font_) font_ = std::make_unique<QFont>();
    return *font_;
}

TVSTColumn* TVSTColumns::Add() {
    columns_.push_back(std::make_unique<TVSTColumn>());
    return columns_.back().get();
}

void TVSTColumns::Clear() { columns_.clear(); }

TVSTColumn* TVSTColumns::GetItem(int index) const {
    return index >= 0 && index < Count() ? columns_[size_t(index)].get() : nullptr;
}

int TVSTColumns::IndexOfCaption(const std::string& caption) const {
    for (int i = 0; i < Count(); ++i)
        if (columns_[size_t(i)]->Caption == caption) return i;
    return -1;
}

int TVSTColumns::IndexOf(const TVSTColumn* column) const {
    for (int i = 0; i < Count(); ++i)
        if (columns_[size_t(i)].get() == column) return i;
    return -1;
}

std::vector<TVSTFooterColumn*> TVSTColumns::FooterColumns() const {
    std::vector<TVSTFooterColumn*> out;
    out.reserve(columns_.size());
    for (const auto& c : columns_) out.push_back(c->GetFooterColumn());
    return out;
}

std::string BooleanCellText(const std::string& text) {
    return text == "1" || SameText(text, "true") || text == "是" ? "是" : "否";
}

// ---- values ----------------------------------------------------------------------

bool VariantToFloat(const TVariant& v, double& out) {
    switch (v.VType) {
        case TVariant::Type::Empty: return false;
        case TVariant::Type::Int: out = double(v.I); return true;
        case TVariant::Type::Bool: out = v.B ? 1 : 0; return true;
        case TVariant::Type::Float:
        case TVariant::Type::Date: out = v.D; return true;
        case TVariant::Type::Curr: out = v.C.ToDouble(); return true;
        case TVariant::Type::Str: {
            const std::string t = Trim(v.S);
            return !t.empty() && TryStrToFloat(t, out);
        }
    }
    return false;
}

TSortNumber SortNumberOf(const TVariant& v) {
    TSortNumber n;
    n.Has = VariantToFloat(v, n.Value);
    return n;
}

int CompareAsNumbers(const TVariant& a, const TVariant& b) { return CompareSortNumbers(SortNumberOf(a), SortNumberOf(b)); }

// ---- footer formatting -------------------------------------------------------------

namespace {

std::string CurrencyPattern(const char* prefix) {
    const std::string p = prefix;
    return p + kCurrencyPattern + ";" + p + "-" + kCurrencyPattern;
}

std::string DateText(const std::string& prefix, double d) {
    const double datePart = std::trunc(d), timePart = d - datePart;
    const char* fmt = timePart == 0 ? "yyyy-mm-dd" : (datePart == 0 ? "hh:nn:ss" : "yyyy-mm-dd hh:nn:ss");
    return prefix + FormatDateTime(fmt, TDateTime(d));
}

}  // namespace

std::string TVSTFooterColumn::GetDefaultFormat(TVariant::Type type) const {
    static const char* const kPrefix[] = {"", "", "MIN=", "MAX=", "", "AVG="};
    if (SumType == smCount) return "0";
    if (SumType == smNone || SumType > smAvg) return {};
    const char* prefix = kPrefix[SumType];
    if (type == TVariant::Type::Curr) return CurrencyPattern(prefix);
    if (type == TVariant::Type::Date) return prefix;
    const std::string p = prefix;
    return p + "0.00;" + p + "-0.00";
}

std::string TVSTFooterColumn::FormatValue(const TVariant& value) const {
    if (value.VType == TVariant::Type::Empty) return {};
    if (SumType == smNone) return value.ToText();
    const std::string format = DisplayFormat.empty() ? GetDefaultFormat(value.VType) : DisplayFormat;
    if (value.VType == TVariant::Type::Date && SumType != smCount) return DateText(format, value.D);
    double v = 0;
    if (!VariantToFloat(value, v)) return value.ToText();
    return FormatFloat(format, v);
}

// ---- summary ---------------------------------------------------------------------

namespace {

// A running sum that stays exact in money while every value is money or whole.
// The money is kept apart from the floating sum of the other values and
// joins it only once a fractional value came (a column's rows are money or
// not): a floating conversion of every row's money cost the footer's walk
// more than the rest of the sum.
struct TSum {
    bool Money = false, Fractional = false;
    Currency C, M;  // every money and whole value; the money alone
    double D = 0;   // every value but money

    void Add(const TVariant& v) {
        switch (v.VType) {
            case TVariant::Type::Curr: Money = true, C = C + v.C, M = M + v.C; return;
            case TVariant::Type::Int: C = C + Currency(v.I), D += double(v.I); return;
            case TVariant::Type::Bool: C = C + Currency(v.B ? 1 : 0), D += v.B ? 1 : 0; return;
            default: AddOther(v);
        }
    }
    // Kept apart from the money and whole numbers of every row.
    [[gnu::noinline]] void AddOther(const TVariant& v) {
        double d = 0;
        if (v.VType == TVariant::Type::Str && Trim(v.S).empty()) return;  // an empty text adds nothing
        if (!VariantToFloat(v, d)) throw Exception(Format("\"%s\"不是数值", {v.ToText()}));
        Fractional = true;
        D += d;
    }
    TVariant Value() const {
        TVariant out;
        if (Money && !Fractional) out.VType = TVariant::Type::Curr, out.C = C;
        else if (!Fractional) out.VType = TVariant::Type::Int, out.I = int64_t(std::llround(D));
        else out.VType = TVariant::Type::Float, out.D = D + M.ToDouble();
        return out;
    }
};

// The running figure of one summed column. The footer fills every column's
// figure in one walk over the items, each item's summed fields read at
// once while it is at hand; a sum's failures are logged after the walk,
// column by column, as one walk a column logged them.
class TColumnFigure {
public:
    TColumnFigure(const std::string& field, uint8_t sumType) : field_(&field), sumType_(sumType) {}
    const std::string& Field() const { return *field_; }

    // The item's value of the field as read (empty: no value).
    void Add(TVSTItem item, const TVariant& read) {
        if (sumType_ == smMin || sumType_ == smMax) return AddExtreme(read);
        try {
            if (read.VType != TVariant::Type::Empty || !item) return sum_.Add(read);
            TVariant text;  // no value read: the item's text of the field
            text.VType = TVariant::Type::Str;
            text.S = item->GetPropAsTextByName(*field_);
            sum_.Add(text);
        } catch (const std::exception& e) {
            errors_.push_back(e.what());
        }
    }
    // The value read by the reader alone: a sum keeps the reader's failure.
    void AddRead(TVSTItem item, IPropValueObject* reader) {
        if (sumType_ == smMin || sumType_ == smMax) return Add(item, reader ? reader->GetValue(item, *field_) : TVariant{});
        TVariant read;
        try {
            if (reader) read = reader->GetValue(item, *field_);
        } catch (const std::exception& e) {
            errors_.push_back(e.what());
            return;
        }
        Add(item, read);
    }
    // Over count items, the failures logged; empty for no value.
    TVariant Finish(size_t count) {
        for (const std::string& e : errors_) LogError("[TVSTDataSummary.DoSum]字段[" + *field_ + "]" + e);
        if (sumType_ == smMin || sumType_ == smMax) return best_;
        TVariant out = sum_.Value();
        if (sumType_ != smAvg) return out;
        if (count == 0) return TVariant{};
        double sum = 0;
        VariantToFloat(out, sum);
        out = TVariant{};
        out.VType = TVariant::Type::Float;
        out.D = sum / double(count);
        return out;
    }

private:
    // The first comparable value, replaced by each that beats it.
    void AddExtreme(const TVariant& v) {
        double d = 0;
        if (!VariantToFloat(v, d)) return;
        const int sign = sumType_ == smMax ? 1 : -1;
        if (best_.VType == TVariant::Type::Empty || (d - bestValue_) * sign > 0) best_ = v, bestValue_ = d;
    }

    const std::string* field_;
    uint8_t sumType_;
    TSum sum_;
    TVariant best_;
    double bestValue_ = 0;
    std::vector<std::string> errors_;
};

// Every figure over every item: the figures' fields of an item read in
// one call, the names found once (a reader that raises reads that item's
// values one by one, each figure keeping its failure as it did).
void FigureAll(const TVSTItemList& items, std::vector<TColumnFigure>& figures, IPropValueObject* reader) {
    std::vector<TVariant> values(figures.size());
    std::unique_ptr<TPropRowReader> rows;
    if (reader) {
        std::vector<std::string> names;
        names.reserve(figures.size());
        for (const TColumnFigure& f : figures) names.push_back(f.Field());
        rows = reader->RowReader(std::move(names));
    }
    for (size_t at = 0; at < items.size(); ++at) {
        TVSTItem item = items[at];
        if (rows) {
            PrefetchAhead(*rows, items.data(), items.size(), at);
            try {
                rows->Read(item, values.data());
            } catch (const std::exception&) {
                for (TColumnFigure& f : figures) f.AddRead(item, reader);
                continue;
            }
        }
        for (size_t f = 0; f < figures.size(); ++f) figures[f].Add(item, values[f]);
    }
}

TVariant FigureOf(const TVSTItemList& items, const std::string& field, IPropValueObject* reader, uint8_t sumType) {
    std::vector<TColumnFigure> figure{TColumnFigure(field, sumType)};
    FigureAll(items, figure, reader);
    return figure[0].Finish(items.size());
}

}  // namespace

TVariant TVSTDataSummary::DoSum(const TVSTItemList& items, const std::string& field, IPropValueObject* reader) {
    return FigureOf(items, field, reader, smSum);
}

TVariant TVSTDataSummary::DoMin(const TVSTItemList& items, const std::string& field, IPropValueObject* reader) {
    return FigureOf(items, field, reader, smMin);
}

TVariant TVSTDataSummary::DoMax(const TVSTItemList& items, const std::string& field, IPropValueObject* reader) {
    return FigureOf(items, field, reader, smMax);
}

TVariant TVSTDataSummary::DoAvg(const TVSTItemList& items, const std::string& field, IPropValueObject* reader) {
    return FigureOf(items, field, reader, smAvg);
}

std::vector<std::string> TVSTDataSummary::Summarize(const TVSTItemList& items, const TVSTColumns& columns,
                                                    IPropValueObject* reader,
                                                    const TVSTFooterValueEvent& onFooterValue) const {
    std::vector<std::string> values(size_t(columns.Count()), kNone);
    std::vector<TColumnFigure> figures;
    std::vector<int> figureColumns;
    for (int i = 0; i < columns.Count(); ++i) {
        const TVSTColumn* column = columns.GetItem(i);
        TVSTFooterColumn* footer = column->GetFooterColumn();
        if (footer->SumType == smNone) continue;
        TVariant value;
        bool handled = false;
        if (onFooterValue) onFooterValue(footer, value, handled);
        if (!handled) {
            switch (footer->SumType) {
                case smCount: value.VType = TVariant::Type::Int, value.I = int64_t(items.size()); break;
                case smSum:
                case smAvg:
                case smMin:
                case smMax:
                    figures.emplace_back(column->FieldName, footer->SumType);
                    figureColumns.push_back(i);
                    continue;
                default: continue;
            }
        }
        values[size_t(i)] = footer->FormatValue(value);
    }
    if (figures.empty()) return values;
    FigureAll(items, figures, reader);
    for (size_t f = 0; f < figures.size(); ++f) {
        const TVariant value = figures[f].Finish(items.size());
        if (value.VType == TVariant::Type::Empty) continue;  // no value: "--"
        const int i = figureColumns[f];
        values[size_t(i)] = columns.GetItem(i)->GetFooterColumn()->FormatValue(value);
    }
    return values;
}

}  // namespace kv
