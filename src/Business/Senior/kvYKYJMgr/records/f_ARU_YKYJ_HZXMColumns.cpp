// The money columns of the summary table as data, the other columns by
// hand; the statements are prepared with numbered parameters.
#include "f_ARU_YKYJ_HZXMColumns.h"

#include "f_SysUtils.h"

namespace kv {

namespace {

using I = IARU_YKYJ_TaxItemHZXM;

struct TMoneyColumn {
    const char* Field;
    Currency (*Get)(I&);
    // Nil for the totals that the record computes.
    void (*Set)(I&, Currency);
};

#define KV_OWN(F) {#F, [](I& r) { return r.Get##F(); }, [](I& r, Currency v) { r.Set##F(v); }}
#define KV_PART(F, P, N) {#F, [](I& r) { return r.Get##P()->Get##N(); }, [](I& r, Currency v) { r.Get##P()->Set##N(v); }}
#define KV_TOTAL(F, E) {#F, [](I& r) { return r.E; }, nullptr}
const TMoneyColumn kMoney[] = {
    KV_OWN(SRE),
    KV_OWN(MSSD),
    KV_PART(JBYLAOBXF, BQZXKC, JBYLAOBXF),
    KV_PART(JBYLBXF, BQZXKC, JBYLBXF),
    KV_PART(SYBXF, BQZXKC, SYBXF),
    KV_PART(ZFGJJ, BQZXKC, ZFGJJ),
    KV_TOTAL(BQZXKCHJ, GetBQZXKC()->GetBQZXKCHJ()),
    KV_PART(NJ, BQQTKC, NJ),
    KV_PART(SYJKBX, BQQTKC, SYJKBX),
    KV_PART(SYYLBX, BQQTKC, SYYLBX),
    KV_PART(JCFY, BQQTKC, JCFY),
    KV_PART(QT, BQQTKC, QT),
    KV_TOTAL(QTJE, GetQTJE()),
    KV_TOTAL(BQQTKCHJ, GetBQQTKC()->GetBQQTKCHJ()),
    KV_TOTAL(KCJJCHJ, GetKCJJCHJ()),
    KV_OWN(JMSE),
    KV_OWN(YKJSE),
    KV_PART(ZNJYZCLJ, LJZXFJKC, ZNJYZC),
    KV_PART(DBYLZCLJ, LJZXFJKC, DBYLZC),
    KV_PART(JXJYZCLJ, LJZXFJKC, JXJYZC),
    KV_PART(SYLRZCLJ, LJZXFJKC, SYLRZC),
    KV_PART(ZFDKLXZCLJ, LJZXFJKC, ZFDKLXZC),
    KV_PART(ZFZJZCLJ, LJZXFJKC, ZFZJZC),
    KV_TOTAL(ZXFJKCHJLJ, GetLJZXFJKC()->GetBQZXFJKCHJ()),
    KV_OWN(ZYKCDJZE),
    KV_OWN(FY),
    KV_OWN(LJSRE),
    KV_OWN(LJFY),
    KV_OWN(LJJCFY),
    KV_OWN(LJZXKC),
    KV_OWN(LJQTKC),
    KV_OWN(LJZYKCDJZE),
    KV_OWN(YNSSDE),
    KV_OWN(SSKCS),
    KV_OWN(YNSE),
    KV_OWN(YBTSE),
    KV_OWN(YJCFY),
    KV_PART(YXKCDSF, BQQTKC, YXKCDSF),
    KV_PART(YYZHZCLJ, LJZXFJKC, YYZHZC),
};
#undef KV_OWN
#undef KV_PART
#undef KV_TOTAL

// Columns that only the insert writes: they name the row.
constexpr const char* kRowColumns[] = {"KJYWRID", "WYID", "QSRQ", "ZZRQ", "SDYF", "SDXM", "SL"};
// The other plain columns, written by both statements, in this order.
constexpr const char* kPlainColumns[] = {"KJYF", "SJLY", "GXBZ", "BZ"};

std::string Numbered(int from, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? ", ?" : "?") + std::to_string(from + i);
    return out;
}

double Money(Currency v) { return v.Round(2).ToDouble(); }

// KJYF, SJLY, GXBZ, BZ and the money columns from parameter index on.
int BindValues(IDBParamList& p, int index, I& r) {
    p.SetText(index++, r.GetKJYF());
    p.SetInt(index++, r.GetSJLY());
    p.SetInt(index++, r.GetGXBZ());
    p.SetText(index++, r.GetBZ());
    for (const TMoneyColumn& c : kMoney) p.SetFloat(index++, Money(c.Get(r)));
    return index;
}

std::string ValueColumns() {
    std::string out;
    for (const char* c : kPlainColumns) out += std::string(out.empty() ? "" : ",") + c;
    for (const TMoneyColumn& c : kMoney) out += std::string(",") + c.Field;
    return out;
}

constexpr int kValueCount = int(std::size(kPlainColumns) + std::size(kMoney));

}  // namespace

void ApplySummaryRow(IDBFields& fields, I& item) {
    auto text = [&](const char* name) {
        IPtr<IDBValue> v = fields.FieldByName(name);
        return v && !v->IsNull() ? v->GetAsString() : std::string();
    };
    auto integer = [&](const char* name) {
        IPtr<IDBValue> v = fields.FieldByName(name);
        return v && !v->IsNull() ? v->AsInteger() : 0;
    };
    auto date = [&](const char* name) {
        TDateTime d(kEmptyDate);
        const std::string t = text(name);
        if (!t.empty() && !TryStrToDateTime(t, d, TFormatSettings{})) d = TDateTime(kEmptyDate);
        return d;
    };
    item.SetKJYWRID(integer("KJYWRID"));
    item.SetSJLY(integer("SJLY"));
    item.SetGXBZ(integer("GXBZ"));
    item.SetQSRQ(TDate(date("QSRQ")));
    item.SetZZRQ(TDate(date("ZZRQ")));
    item.SetSDYF(text("SDYF"));
    item.SetKJYF(text("KJYF"));
    item.SetBZ(text("BZ"));
    item.SetWYID(text("WYID"));
    IPtr<IDBValue> sl = fields.FieldByName("SL");
    item.SetSL(sl && !sl->IsNull() ? sl->AsCurrency() : Currency());
    for (const TMoneyColumn& c : kMoney) {
        if (!c.Set) continue;
        IPtr<IDBValue> v = fields.FieldByName(c.Field);
        c.Set(item, v && !v->IsNull() ? v->AsCurrency() : Currency());
    }
}

std::string SummaryInsertSQL() {
    const int rowCount = int(std::size(kRowColumns));
    std::string columns;
    for (const char* c : kRowColumns) columns += std::string(columns.empty() ? "" : ",") + c;
    return "INSERT INTO ARU_YKYJ_HZSJMXB (" + columns + "," + ValueColumns() + ") VALUES (" +
           Numbered(1, rowCount + kValueCount) + ")";
}

std::string SummaryUpdateSQL() {
    std::string set;
    int i = 0;
    auto assign = [&](const char* column) {
        ++i;
        set += (i > 1 ? ", " : "") + std::string(column) + "=?" + std::to_string(i);
    };
    for (const char* c : kPlainColumns) assign(c);
    for (const TMoneyColumn& c : kMoney) assign(c.Field);
    ++i;
    return "UPDATE ARU_YKYJ_HZSJMXB SET " + set + " WHERE KJYWRID=?" + std::to_string(i) + " AND SL=?" +
           std::to_string(i + 1) + " AND SDYF=?" + std::to_string(i + 2) + " AND SDXM=?" + std::to_string(i + 3) +
           " AND QSRQ=?" + std::to_string(i + 4) + " AND ZZRQ=?" + std::to_string(i + 5);
}

std::string SummaryDeleteSQL() {
    return "DELETE FROM ARU_YKYJ_HZSJMXB WHERE KJYWRID=?1 AND SL=?2 AND SDYF=?3 AND SDXM=?4";
}

void BindSummaryInsert(IDBParamList& p, I& r, const std::string& wyid) {
    p.SetInt(1, r.GetKJYWRID());
    p.SetText(2, wyid);
    p.SetText(3, IsoDate(r.GetQSRQ()));
    p.SetText(4, IsoDate(r.GetZZRQ()));
    p.SetText(5, r.GetSDYF());
    p.SetText(6, r.GetSDXM());
    p.SetFloat(7, Money(r.GetSL()));
    BindValues(p, 8, r);
}

void BindSummaryUpdate(IDBParamList& p, I& r) {
    int i = BindValues(p, 1, r);
    p.SetInt(i++, r.GetKJYWRID());
    p.SetFloat(i++, Money(r.GetSL()));
    p.SetText(i++, r.GetSDYF());
    p.SetText(i++, r.GetSDXM());
    p.SetText(i++, IsoDate(r.GetQSRQ()));
    p.SetText(i, IsoDate(r.GetZZRQ()));
}

void BindSummaryDelete(IDBParamList& p, I& r) {
    p.SetInt(1, r.GetKJYWRID());
    p.SetFloat(2, Money(r.GetSL()));
    p.SetText(3, r.GetSDYF());
    p.SetText(4, r.GetSDXM());
}

}  // namespace kv
