#include "f_ARU_YKYJ_ReportColumns.h"

#include <cstring>

#include "f_ARU_YKYJ_ReportFileGenerator.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

// "bqsre" adds to "hjBqsre".
int TotalOf(const char* element) {
    std::string name = std::string("hj") + element;
    name[2] = char(std::toupper(static_cast<unsigned char>(name[2])));
    const auto& names = TReportFileGenerator::TotalNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return int(i);
    return -1;
}

IPtr<IDBValue> Column(IDBFields* fields, const std::string& name) {
    IPtr<IDBValue> v = fields->FieldByName(name);
    if (!v) throw Exception("查询结果中缺少列" + name);
    return v;
}

}  // namespace

std::vector<TElementSource> CompileRow(const std::vector<std::pair<const char*, const char*>>& rules, IDBFields* fields,
                                       bool withTotals) {
    std::vector<TElementSource> row;
    row.reserve(rules.size());
    for (const auto& [element, rule] : rules) {
        TElementSource s;
        s.Element = element;
        s.Tag = TTaxMLTag(element);
        const std::string r = rule;
        if (r == "#") {
            s.Kind = TSourceKind::Seq;
        } else if (r[0] == '=') {
            s.Kind = TSourceKind::Literal;
            s.Arg = r.substr(1);
        } else if (r == "RATE") {
            s.Kind = TSourceKind::Rate;
            s.Column = Column(fields, "SL");
        } else if (r[0] == '[') {
            s.Kind = TSourceKind::Special;
            s.Arg = r;
        } else if (r.compare(0, 2, "T:") == 0) {
            s.Kind = TSourceKind::Markup;
            s.Column = Column(fields, r.substr(2));
        } else if (r.compare(0, 2, "I:") == 0) {
            s.Kind = TSourceKind::Text;
            s.Column = Column(fields, r.substr(2));
        } else if (r.back() == '*') {
            s.Kind = TSourceKind::AmountOrZero;
            s.Column = Column(fields, r.substr(0, r.size() - 1));
        } else {
            s.Kind = TSourceKind::Amount;
            s.Column = Column(fields, r);
        }
        if (withTotals) s.Total = TotalOf(element);
        row.push_back(std::move(s));
    }
    return row;
}

void WriteAmount(TTaxMLWriter& file, const TElementSource& s, Currency v, bool empty, TTotalsRef totals) {
    if (empty) {
        file.Element(s.Tag, "");
        return;
    }
    file.Element(s.Tag, AmountText(v));
    if (totals && s.Total >= 0) totals[s.Total] += v;
}

void WriteSource(TTaxMLWriter& file, const TElementSource& s, int seq, TTotalsRef totals) {
    switch (s.Kind) {
        case TSourceKind::Seq: file.Element(s.Tag, std::to_string(seq)); break;
        case TSourceKind::Literal: file.Element(s.Tag, s.Arg); break;
        case TSourceKind::Amount: WriteAmount(file, s, s.Column->AsCurrency(), s.Column->IsNull(), totals); break;
        case TSourceKind::AmountOrZero: WriteAmount(file, s, s.Column->AsCurrency(), false, totals); break;
        case TSourceKind::Markup: file.Escaped(s.Element, TaxMLText(s.Column->GetAsString())); break;
        case TSourceKind::Text: file.Element(s.Tag, s.Column->GetAsString()); break;
        case TSourceKind::Rate: file.Element(s.Tag, RateText(s.Column->AsCurrency())); break;
        case TSourceKind::Special: break;
    }
}

int IndexOfKind(const std::vector<TElementSource>& row, TSourceKind kind) {
    for (size_t i = 0; i < row.size(); ++i)
        if (row[i].Kind == kind) return int(i);
    return -1;
}

}  // namespace kv
