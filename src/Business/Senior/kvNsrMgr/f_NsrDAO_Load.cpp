// Reading the rows of the load statements into staff records.
#include <algorithm>
#include <cstring>
#include <span>
#include <unordered_map>
#include <vector>

#include "f_BaseFuncsIntf.h"
#include "f_NsrCodeText.h"
#include "f_NsrDAO.h"
#include "f_NsrItemImpl.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

bool Digits(const char* s, int n) {
    for (int i = 0; i < n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}
int Number(const char* s, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + (s[i] - '0');
    return v;
}

// "yyyy-mm-dd" as the tables keep dates; any other text through the
// tolerant reader; the unset date for an empty or unreadable text.
TDate ReadDate(IDBValue& v) {
    const char* s = v.AsPChar();
    if (!s || !*s) return TDate(kEmptyDate);
    TDateTime d;
    if (std::strlen(s) >= 10 && Digits(s, 4) && s[4] == '-' && Digits(s + 5, 2) && s[7] == '-' && Digits(s + 8, 2) &&
        (s[10] == 0 || s[10] == ' ') && TryEncodeDate(Number(s, 4), Number(s + 5, 2), Number(s + 8, 2), d))
        return TDate(d);
    return TDate(StrToDateTimeDefEx(s, TDateTime(kEmptyDate)));
}

bool ReadBool(IDBValue& v, IBaseFuncs& f) {
    const char* s = v.AsPChar();
    if (!s || !*s || (s[0] == '0' && !s[1])) return false;
    if (s[0] == '1' && !s[1]) return true;
    return f.TextToBool(s);
}

using TIntSetter = void (TNsrItem::*)(const int32_t&);
using TDateSetter = void (TNsrItem::*)(const TDate&);
using TBoolSetter = void (TNsrItem::*)(const bool&);
using TCurrSetter = void (TNsrItem::*)(const Currency&);

template <class S>
struct TColumn {
    const char* Name;
    S Set;
};

#define KV_COL(N) TColumn<decltype(&TNsrItem::Set##N)>{#N, &TNsrItem::Set##N}
#define KV_TEXT(N) TColumn<TNsrProp>{#N, TNsrProp::N}

// The texts, in the order their setters took them.
const TColumn<TNsrProp> kTextColumns[] = {
    KV_TEXT(NSRID),       KV_TEXT(ZZLX),        KV_TEXT(ZZHM),        KV_TEXT(NSRSBH),      KV_TEXT(GH),
    KV_TEXT(XM),          KV_TEXT(GJ),          KV_TEXT(JCJZD_SHENG), KV_TEXT(JCJZD_SHI),   KV_TEXT(JCJZD_QX),
    KV_TEXT(JCJZD_JD),    KV_TEXT(JCJZD_XXDZ),  KV_TEXT(HJSZD_SHENG), KV_TEXT(HJSZD_SHI),   KV_TEXT(HJSZD_QX),
    KV_TEXT(HJSZD_JD),    KV_TEXT(HJSZD_XXDZ),  KV_TEXT(LXDZ_SHENG),  KV_TEXT(LXDZ_SHI),    KV_TEXT(LXDZ_QX),
    KV_TEXT(LXDZ_JD),     KV_TEXT(LXDZ_XXDZ),   KV_TEXT(LXDH),        KV_TEXT(DZYX),        KV_TEXT(XL),
    KV_TEXT(GXSJ),        KV_TEXT(KHYH),        KV_TEXT(KHYH_SHENG),  KV_TEXT(YHZH),        KV_TEXT(ZRRDJXH),
    KV_TEXT(ZRRDZDAH),    KV_TEXT(FKXX),        KV_TEXT(BDDAH),       KV_TEXT(CJZH),        KV_TEXT(LSZH),
    KV_TEXT(BZ),          KV_TEXT(YHZH_YZXX),   KV_TEXT(YHYYWDMC),    KV_TEXT(RZNDJYQK)};
const TColumn<TIntSetter> kIntColumns[] = {KV_COL(XB),   KV_COL(RZSGLX),   KV_COL(SBZT),     KV_COL(RZZT),
                                           KV_COL(NSRZT), KV_COL(SBFS), KV_COL(SFKCJCFY), KV_COL(YHZH_YZZT)};
const TColumn<TDateSetter> kDateColumns[] = {KV_COL(CSNY), KV_COL(RZSGRQ), KV_COL(LZRQ)};
const TColumn<TCurrSetter> kCurrColumns[] = {KV_COL(GRTZE), KV_COL(GRTZBL)};
const TColumn<TBoolSetter> kBoolColumns[] = {KV_COL(SFBMD), KV_COL(SFCJ), KV_COL(SFGL), KV_COL(SFLS)};

#undef KV_COL
#undef KV_TEXT

// The position of each column in the answer, found once per statement.
class TColumnMap {
public:
    explicit TColumnMap(IDBFields& fields) {
        for (int i = 0; i < fields.Count(); ++i) byName_[UpperCase(fields.FieldName(i))] = i;
    }
    int operator[](const char* name) const {
        const auto it = byName_.find(name);
        return it == byName_.end() ? -1 : it->second;
    }

private:
    std::unordered_map<std::string, int> byName_;
};

template <class S>
std::vector<std::pair<int, S>> Resolve(const TColumnMap& map, std::span<const TColumn<S>> columns) {
    std::vector<std::pair<int, S>> out;
    for (const TColumn<S>& c : columns)
        if (const int i = map[c.Name]; i >= 0) out.emplace_back(i, c.Set);
    return out;
}

}  // namespace

int TNsrDAO::ReadNsrRows(IDBQuery* query, TNsrItems& items, IProgressView& progress, int64_t* lastRow) {
    IPtr<IBaseFuncs> f = GetBaseFuncs();
    IPtr<IDBFields> fields = query->GetFields();
    const TColumnMap map(*fields);
    const auto texts = Resolve<TNsrProp>(map, kTextColumns);
    const auto ints = Resolve<TIntSetter>(map, kIntColumns);
    const auto dates = Resolve<TDateSetter>(map, kDateColumns);
    const auto currs = Resolve<TCurrSetter>(map, kCurrColumns);
    const auto bools = Resolve<TBoolSetter>(map, kBoolColumns);
    const int zw = map["ZW"];
    const int loadRow = lastRow ? map["LOADROW"] : -1;
    const std::string& resident = NsrCodes().ResidentCard;
    // A column's value stands for the statement's current row: taken once.
    std::vector<IPtr<IDBValue>> values(size_t(std::max(fields->Count(), 0)));
    for (size_t i = 0; i < values.size(); ++i) values[i] = fields->GetField(int(i));
    const auto cell = [&values](int i) -> IDBValue& { return *values[size_t(i)]; };
    // A row's texts, the record's block made of them at once.
    std::vector<TNsrItem::TLoadedText> loaded;
    for (const auto& [i, prop] : texts) loaded.push_back({prop, {}});
    if (zw >= 0) loaded.push_back({TNsrProp::ZW, {}});
    int rows = 0;
    for (; !query->Eof(); query->Next(), ++rows) {
        progress.SetPosition(rows);
        if (rows % 100 == 0) progress.ProcessMessages();
        IPtr<TNsrItem> item = New<TNsrItem>(TNsrItem::TForLoad{});
        TNsrItem& n = *item;
        for (size_t k = 0; k < texts.size(); ++k) loaded[k].Text = cell(texts[k].first).GetAsString();
        if (zw >= 0) loaded.back().Text = IntToStr(cell(zw).AsInteger());
        n.LoadTexts(loaded);
        for (const auto& [i, set] : ints) (n.*set)(cell(i).AsInteger());
        for (const auto& [i, set] : currs) (n.*set)(cell(i).AsCurrency());
        for (const auto& [i, set] : bools) (n.*set)(ReadBool(cell(i), *f));
        for (const auto& [i, set] : dates) (n.*set)(ReadDate(cell(i)));
        const int xb = n.GetXB();
        if (n.GetZZLX() == resident && ((xb == 0 || xb == -1) || n.GetCSNY().Value == kEmptyDate))
            n.RefreshData("ZZHM");
        items.AddNsr(item.get());
        if (loadRow >= 0) *lastRow = cell(loadRow).AsInt64();
    }
    return rows;
}

int TNsrDAO::ReadWjrProps(int kjywrid, TNsrItems& items) {
    KV_TRACE("TTaxNsrManager.InitWjrProps");
    IPtr<IDBQuery> q = DB()->NewQuery();
    const std::string sql = FormatSQL(
        "SELECT NSRID, WJR_XM, WJR_QTZZLX, WJR_QTZZHM, WJR_CSGJ, WJR_SCRJSJ, WJR_YJLJSJ, WJR_SSSY FROM ARU_NSRJCXXFB "
        "WHERE KJYWRID=%d",
        {kjywrid});
    if (!q->OpenSQL(sql)) {
        LogError(Format("[TTaxNsrManager.InitWjrProps]执行SQL【%s】异常，原因：%s。", {sql, q->GetLastError()}));
        lastError_->SetError(1000002, kDBOperationFailed);
        return -1;
    }
    IPtr<IDBFields> fields = q->GetFields();
    for (; !q->Eof(); q->Next()) {
        IPtr<INsrItem> item = items.GetNsrItem(items.IndexOfNSRID(fields->GetField(0)->GetAsString()));
        if (!item || !item->NeedWJRInfo()) continue;
        item->SetWJR_XM(fields->GetField(1)->GetAsString());
        item->SetWJR_QTZZLX(fields->GetField(2)->GetAsString());
        item->SetWJR_QTZZHM(fields->GetField(3)->GetAsString());
        item->SetWJR_CSGJ(fields->GetField(4)->GetAsString());
        item->SetWJR_SCRJSJ(ReadDate(*fields->GetField(5)));
        item->SetWJR_YJLJSJ(ReadDate(*fields->GetField(6)));
        item->SetWJR_SSSY(fields->GetField(7)->GetAsString());
    }
    q->Close();
    return 0;
}

}  // namespace kv
