#include "f_ARU_YHBA_PYCJRecords.h"

#include "f_ARU_YHBA_Rules.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

bool IsEmptyDate(TDateTime t) { return t.Value == 0 || t.Value == kEmptyDate; }

int YearOf(TDateTime t) {
    int y = 0, m = 0, d = 0;
    DecodeDate(t, y, m, d);
    return y;
}

// The head's dispatch year within the dispatch; a year that is no number is 0.
bool CoversYear(TDateTime first, TDateTime last, const std::string& pcssnd) {
    const int year = StrToIntDef(pcssnd, 0);
    return year >= YearOf(first) && year <= YearOf(last);
}

}  // namespace

size_t Utf16Length(const std::string& text) {
    size_t units = 0;
    for (char32_t cp : Utf8Decode(text)) units += cp > 0xFFFF ? 2 : 1;
    return units;
}

// ---- detail row -------------------------------------------------------------------------

KV_PUBLISH(TARU_YHBA_PYCJDetailItem) {
    using C = TARU_YHBA_PYCJDetailItem;
    KV_PYCJ_ROW_PROPERTIES(KV_YHBA_PUBLISH)
}

TARU_YHBA_PYCJDetailItem::TARU_YHBA_PYCJDetailItem() : FID(-1) {}

bool TARU_YHBA_PYCJDetailItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    // The staff record is shared, never copied.
    if (IPtr<IARU_YHBA_PYCJDetailItem> row = Supports<IARU_YHBA_PYCJDetailItem>(source)) FNsr = row->GetNsr();
    return true;
}

bool TARU_YHBA_PYCJDetailItem::IsSame(IARU_YHBA_PYCJDetailItem* other) {
    if (!other || other->GetNsr().get() != FNsr.get()) return false;
    for (int i = 0; i < GetPropCount(); ++i)
        if (!SameText(GetPropAsText(i), other->GetPropAsTextByName(GetPropName(i)))) return false;
    return true;
}

int TARU_YHBA_PYCJDetailItem::Verify(IARU_YHBA_PYCJBGBSBInfo* head, std::string& msg) {
    KV_TRACE("TARU_YHBA_PYCJDetailItem.Verify");
    try {
        const bool china = !FPWJGHDQ.empty() && SameText(FPWJGHDQ, GetGJDQCodeDict()->GetChinaCode());
        const bool emptyFirst = IsEmptyDate(FPQQXQ), emptyLast = IsEmptyDate(FPQQXZ);
        const bool passes = PassesRules(
            {{!FNsr, "请选择纳税人。"},
             {FPWJGHDQ.empty(), "派往国家（地区）不能为空。"},
             {china, "派往国家（地区）不能为中国。"},
             {FJWGZDWMC.empty(), "境外工作单位名称不能为空。"},
             {Utf16Length(FJWGZDWMC) > 200, "境外工作单位名称不能超过200个字符。"},
             {FJWGZDWDZ.empty(), "境外工作单位地址不能为空。"},
             {Utf16Length(FJWGZDWDZ) > 200, "境外工作单位地址不能超过200个字符。"},
             {emptyFirst, "派遣期限起不能为空。"},
             {emptyLast, "派遣期限止不能为空。"},
             {FPQQXQ.Value > FPQQXZ.Value, "派遣期限起不能大于派遣期限止。"},
             {head && !CoversYear(FPQQXQ, FPQQXZ, head->GetPCSSND()), "派遣期限起止区间需包含派出年度。"},
             {FJNWSR < Currency(), "境内外收入不能小于0。"},
             {Utf16Length(FJSQK) > 300, "境外缴税情况不能超过300个字符。"},
             {Utf16Length(FBZ) > 4000, "备注不能超过4000个字符。"}},
            msg);
        return passes ? 0 : -1;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YHBA_PYCJDetailItem.Verify", e);
        msg = e.what();
        return -1;
    }
}

// ---- lists --------------------------------------------------------------------------------

int TARU_YHBA_PYCJDetailItems::IndexOfDetailItem(IARU_YHBA_PYCJDetailItem* item) {
    return IndexByIdentity(*this, item);
}

void TARU_YHBA_PYCJDetailItems::AssignFromItems(IARU_YHBA_PYCJDetailItems* source) {
    // The source is read before this list is cleared: a list may be copied onto itself.
    std::vector<IPtr<IARU_YHBA_PYCJDetailItem>> copies;
    for (int i = 0; source && i < source->GetCount(); ++i) {
        IPtr<IARU_YHBA_PYCJDetailItem> row = New<TARU_YHBA_PYCJDetailItem>();
        row->AssignFromItem(source->GetDetailItem(i).get());
        copies.push_back(row);
    }
    Clear();
    for (const auto& row : copies) Add(row.get());
}

bool TARU_YHBA_PYCJDetailItems::IsSame(IARU_YHBA_PYCJDetailItems* other) {
    if (!other || other->GetCount() != GetCount()) return false;
    for (int i = 0; i < GetCount(); ++i) {
        IPtr<IARU_YHBA_PYCJDetailItem> mine = GetDetailItem(i);
        if (!mine || !mine->IsSame(other->GetDetailItem(i).get())) return false;
    }
    return true;
}

int TARU_YHBA_PYCJBGBSBInfos::IndexOfSBInfo(IARU_YHBA_PYCJBGBSBInfo* head) { return IndexByIdentity(*this, head); }

// ---- report head --------------------------------------------------------------------------

KV_PUBLISH(TARU_YHBA_PYCJBGBSBInfo) {
    using C = TARU_YHBA_PYCJBGBSBInfo;
    KV_PYCJ_HEAD_PROPERTIES(KV_YHBA_PUBLISH)
}

TARU_YHBA_PYCJBGBSBInfo::TARU_YHBA_PYCJBGBSBInfo()
    : FBASJ(Now()), FDetails(New<TARU_YHBA_PYCJDetailItems>()) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (agent) FKJYWRID = agent->GetKJYWRID();
}

void TARU_YHBA_PYCJBGBSBInfo::SetDetails(IARU_YHBA_PYCJDetailItems* details) {
    if (details) FDetails = IPtr<IARU_YHBA_PYCJDetailItems>(details);
    else FDetails = New<TARU_YHBA_PYCJDetailItems>();
}

bool TARU_YHBA_PYCJBGBSBInfo::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    if (IPtr<IARU_YHBA_PYCJBGBSBInfo> head = Supports<IARU_YHBA_PYCJBGBSBInfo>(source))
        FDetails->AssignFromItems(head->GetDetails().get());
    return true;
}

// ---- query condition ----------------------------------------------------------------------

KV_PUBLISH(TARU_YHBA_PYCJQueryCondition) {}

void TARU_YHBA_PYCJQueryCondition::Reset() {
    FPCSSND.clear();
    FWYSBH.clear();
    FReserved = 0;
}

}  // namespace kv
