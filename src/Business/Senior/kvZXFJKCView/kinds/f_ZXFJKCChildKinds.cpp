#include "f_ZXFJKCChildKinds.h"

#include <algorithm>

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"
#include "f_VstEditor.h"

namespace kv {
namespace {

bool Verified(IARU_ZXFJKC_SBMXB& r) { return r.GetVerifyState() == 1; }
std::string Type(IARU_ZXFJKC_SBMXB& r) { return r.GetPropAsTextByName("ZNZZLX"); }
bool OneOf(const std::string& v, std::initializer_list<const char*> codes) {
    return std::any_of(codes.begin(), codes.end(), [&v](const char* c) { return v == c; });
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& line : SplitString(StringReplace(text, "\r", ""), '\n'))
        if (!line.empty()) out.push_back(line);
    return out;
}

std::vector<std::string> Headed(std::vector<std::string> list, const std::string& head) {
    list.insert(list.begin(), head);
    return list;
}

IPtr<ICodeDictService> Dicts() {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    if (!dicts) throw Exception("取不到代码字典。");
    return dicts;
}

// The columns both child kinds share, by the property they show.
TKindColumn Name() {
    return {"子女姓名", "ZNXM", 100, true, TCellShow::Text, ekText, [](IARU_ZXFJKC_SBMXB& r) { return !Verified(r); }};
}
TKindColumn Relation() { return {"关系", "GX", 60, true, TCellShow::Relation, ekComboBox}; }
TKindColumn IDType() {
    return {"证件类型", "ZNZZLX", 80, true, TCellShow::ChildIDType, ekComboBox,
            [](IARU_ZXFJKC_SBMXB& r) { return !Verified(r); }};
}
TKindColumn IDNumber() {
    return {"证件号码", "ZNZZHM", 150, true, TCellShow::Text, ekText, [](IARU_ZXFJKC_SBMXB& r) { return !Verified(r); }};
}
TKindColumn Birth() {
    return {"出生日期", "ZNCSNY", 110, true, TCellShow::Date, ekDateEdit,
            [](IARU_ZXFJKC_SBMXB& r) { return Type(r) != "201"; }, 2};
}
TKindColumn Nationality() {
    return {"国籍(地区)", "ZNGJDQ", 100, true, TCellShow::Nationality, ekSearch, [](IARU_ZXFJKC_SBMXB& r) {
                return !Verified(r) && !OneOf(Type(r), {"201", "227", "213", "238"});
            }};
}
TKindColumn Share() { return {"本人扣除比例(%)", "FPBL", 150, true, TCellShow::Share, ekComboBox}; }
TKindColumn Remark() {
    return {"备注", "BZ", 100, false, TCellShow::Text, ekText, [](IARU_ZXFJKC_SBMXB& r) { return Type(r) == "299"; }};
}
TKindColumn Shown(const char* caption, const char* prop, int width, TCellShow show, bool required = false) {
    return {caption, prop, width, required, show};
}

}  // namespace

// ---- what both kinds share -------------------------------------------------------------------

TZXFJKCChoices TZXFJKCChildKindLogic::KindChoices(IARU_ZXFJKC_SBMXB& row, int column) const {
    const std::string prop = columns_[column].Prop;
    const std::string value = row.GetPropAsTextByName(prop);
    IPtr<ICodeDictService> dicts = Dicts();
    if (prop == "GX") {
        IPtr<IRelationShipCodeDict> rel = dicts->GetRelationShipCodeDict();
        return ChoicesOf({kPleaseChoose, "子", "女"}, {"", rel->GetSonCode(), rel->GetDaughterCode()}, value);
    }
    if (prop == "ZNZZLX") {
        IPtr<IZZLXCodeDict> zzlx = dicts->GetZZLXCodeDict();
        std::vector<std::string> names, codes;
        const std::vector<std::string> allNames = Lines(zzlx->GetZrrNameList()), allCodes = Lines(zzlx->GetZrrCodeList());
        for (size_t i = 0; i < allNames.size() && i < allCodes.size(); ++i) {
            if (!OffersBirthCertificate() && allNames[i] == zzlx->GetMC291()) continue;
            names.push_back(allNames[i]);
            codes.push_back(allCodes[i]);
        }
        return ChoicesOf(Headed(names, kPleaseChoose), Headed(codes, ""), value);
    }
    if (prop == "SJYJD") {
        IPtr<IEduPhaseCodeDict> edu = dicts->GetEduPhaseCodeDict();
        return ChoicesOf(Headed(Lines(edu->GetPhaseNames()), kPleaseChoose), Headed(Lines(edu->GetPhaseCodes()), ""), value);
    }
    if (prop == "FPBL") {
        TZXFJKCChoices c{{kPleaseChoose, "50", "100"}, {"0", "50", "100"}, 0};
        const std::string shown = ShareText(ShareOf(value));
        for (size_t i = 1; i < c.Names.size(); ++i)
            if (c.Names[i] == shown) c.Selected = int(i);
        return c;
    }
    return {};
}

std::string TZXFJKCChildKindLogic::WriteValue(IARU_ZXFJKC_SBMXB& copy, int column, const std::string& text) {
    const std::string prop = TZXFJKCGridKindLogic::WriteValue(copy, column, text);
    // A new ID type or number may give the date of birth.
    if (prop == "ZNZZHM" || prop == "ZNZZLX") {
        if (IPtr<IARU_ZXFJKC_ZNJYMXB> znjy = Supports<IARU_ZXFJKC_ZNJYMXB>(&copy)) znjy->RefreshByID();
        else if (IPtr<IARU_ZXFJKC_YYZHMXB> yyzh = Supports<IARU_ZXFJKC_YYZHMXB>(&copy)) yyzh->RefreshByID();
    }
    return prop;
}

void TZXFJKCChildKindLogic::BeforeSearch(IARU_ZXFJKC_SBMXB& row, int column) {
    TGJDQMgr& gjdq = GetGJDQMgr();
    if (std::string(columns_[column].Prop) == "ZNGJDQ") {
        gjdq.SetPendingIDTypeName(Dicts()->GetZZLXCodeDict()->GetZrrNameByCode(Type(row)).Text());
        return;
    }
    // The country of study offers the Chinese regions first, whatever the
    // ID type of a nationality cell asked about before.
    gjdq.SetPendingIDTypeName("");
    IPtr<IGJDQCodeDict> dict = Dicts()->GetGJDQCodeDict();
    std::string names;
    for (const char* code : {"156", "446", "344", "158"})
        names += (names.empty() ? "" : ",") + dict->GetNameByCode(code).Text();
    gjdq.SetPreferredNames(names);
}

// A row without a period in the year yet (a child still being entered)
// stays as it is; the save's check of the person names what is missing.
void TZXFJKCChildKindLogic::CheckAgainstYear(IARU_ZXFJKC_SBMXB& copy) {
    IPtr<IARU_ZXFJKC_SBMXB> checked(&copy);
    CheckRow(checked);
}

std::string TZXFJKCChildKindLogic::NationalityOf(const std::string& zzlx) const {
    if (OneOf(zzlx, {"201", "227"})) return "156";
    if (OneOf(zzlx, {"213", "238"})) return "158";
    return {};
}

// ---- children's education -------------------------------------------------------------------

TZXFJKCZNJYEditLogic::TZXFJKCZNJYEditLogic() : TZXFJKCChildKindLogic(GetZXFJKCZNJYManager()) {
    columns_ = {Shown("序号", "", 40, TCellShow::RowNumber),
                Name(),
                Relation(),
                IDType(),
                IDNumber(),
                Birth(),
                Nationality(),
                Shown("身份验证状态", "", 100, TCellShow::Verify),
                {"当前受教育阶段", "SJYJD", 120, true, TCellShow::EduStage, ekComboBox},
                {"受教育日期起", "SJYRQQ", 110, true, TCellShow::Month, ekMonthFirst, {}, 0},
                {"受教育日期止", "SJYRQZ", 120, false, TCellShow::Month, ekMonthLast, {}, 1},
                {"教育终止日期", "JYZZRQ", 120, false, TCellShow::Month, ekMonthLast, {}, 1},
                {"就读国家(地区)", "JDGJDQ", 100, true, TCellShow::Nationality, ekSearch},
                {"就读学校名称", "JDXX", 150, true, TCellShow::Text, ekText},
                Share(),
                Shown("扣除有效期起", "KCYXQQ", 110, TCellShow::Month),
                Shown("扣除有效期止", "KCYXQZ", 110, TCellShow::Month),
                Shown("采集来源", "", 160, TCellShow::Source),
                Shown("更新日期", "", 100, TCellShow::UpdateDate),
                Remark(),
                Shown("状态", "", 100, TCellShow::State)};
}

IPtr<IARU_ZXFJKC_SBZB> TZXFJKCZNJYEditLogic::KindOf(IARU_ZXFJKC_ZRRXXItem& person) {
    return IPtr<IARU_ZXFJKC_SBZB>(person.GetZNJYZB().get());
}

void TZXFJKCZNJYEditLogic::SetKindOf(IARU_ZXFJKC_ZRRXXItem& person, IARU_ZXFJKC_SBZB* zb) {
    person.SetZNJYZB(Supports<IARU_ZXFJKC_ZNJYZB>(zb).get());
}

void TZXFJKCZNJYEditLogic::NewRow(IARU_ZXFJKC_SBMXB& row) {
    for (const char* prop : {"SJYRQQ", "SJYRQZ", "JYZZRQ"}) row.SetPropAsTextByName(prop, "0100-01-01");
}

std::string TZXFJKCZNJYEditLogic::WriteValue(IARU_ZXFJKC_SBMXB& copy, int column, const std::string& text) {
    const std::string prop = TZXFJKCChildKindLogic::WriteValue(copy, column, text);
    if (prop == "SJYRQQ") {
        // The deduction starts with the education, not before 2019.
        const std::string from = std::max<std::string>("2019-01-01", copy.GetPropAsTextByName("SJYRQQ").substr(0, 10));
        copy.SetPropAsTextByName("KCYXQQ", from.substr(0, 8) + "01");
    }
    return prop;
}

bool TZXFJKCZNJYEditLogic::AfterChange(IARU_ZXFJKC_SBMXB& before, IARU_ZXFJKC_SBMXB& copy, const std::string& prop) {
    if (prop == "ZNZZLX") {
        const std::string type = Type(copy);
        copy.SetPropAsTextByName("ZNGJDQ", NationalityOf(type));
        if (type != "299") copy.SetPropAsTextByName("BZ", "");
    }
    if (prop == "ZNCSNY" || prop == "SJYJD") {
        const std::string preschool = Dicts()->GetEduPhaseCodeDict()->GetPreschoolPhaseCode();
        if (before.GetPropAsTextByName("SJYJD") == preschool && copy.GetPropAsTextByName("SJYJD") != preschool)
            copy.SetPropAsTextByName("SJYRQQ", "0100-01-01");
    }
    CheckAgainstYear(copy);
    MarkModified(copy);
    return true;
}

int TZXFJKCZNJYEditLogic::CheckRow(IPtr<IARU_ZXFJKC_SBMXB>& row) {
    return Supports<IARU_ZXFJKC_ZNJYManager>(mgr_)->CheckMXB(person_->GetKCND(), row);
}

// ---- infant care ---------------------------------------------------------------------------------

TZXFJKCYYZHEditLogic::TZXFJKCYYZHEditLogic() : TZXFJKCChildKindLogic(GetZXFJKCYYZHManager()) {
    columns_ = {Shown("序号", "", 40, TCellShow::RowNumber),
                Name(),
                Relation(),
                IDType(),
                IDNumber(),
                Birth(),
                Nationality(),
                Shown("身份验证状态", "", 100, TCellShow::Verify),
                Share(),
                Shown("扣除有效期起", "KCYXQQ", 110, TCellShow::Month),
                Shown("扣除有效期止", "KCYXQZ", 110, TCellShow::Month),
                Shown("采集来源", "", 160, TCellShow::Source),
                Shown("更新日期", "", 100, TCellShow::UpdateDate),
                Remark(),
                Shown("状态", "", 100, TCellShow::State)};
    columns_[8].Prop = "FPBL";
}

IPtr<IARU_ZXFJKC_SBZB> TZXFJKCYYZHEditLogic::KindOf(IARU_ZXFJKC_ZRRXXItem& person) {
    return IPtr<IARU_ZXFJKC_SBZB>(person.GetYYZHZB().get());
}

void TZXFJKCYYZHEditLogic::SetKindOf(IARU_ZXFJKC_ZRRXXItem& person, IARU_ZXFJKC_SBZB* zb) {
    person.SetYYZHZB(Supports<IARU_ZXFJKC_YYZHZB>(zb).get());
}

std::string TZXFJKCYYZHEditLogic::NationalityOf(const std::string& zzlx) const {
    return zzlx == "291" ? "156" : TZXFJKCChildKindLogic::NationalityOf(zzlx);
}

std::string TZXFJKCYYZHEditLogic::WriteValue(IARU_ZXFJKC_SBMXB& copy, int column, const std::string& text) {
    const std::string prop = TZXFJKCChildKindLogic::WriteValue(copy, column, text);
    if (prop == "ZNZZLX" && Type(copy) != "299") copy.SetPropAsTextByName("BZ", "");
    return prop;
}

bool TZXFJKCYYZHEditLogic::AfterChange(IARU_ZXFJKC_SBMXB&, IARU_ZXFJKC_SBMXB& copy, const std::string& prop) {
    if (prop == "ZNZZLX") copy.SetPropAsTextByName("ZNGJDQ", NationalityOf(Type(copy)));
    CheckAgainstYear(copy);
    // The deduction ends the month the child turns three.
    const std::string birth = copy.GetPropAsTextByName("ZNCSNY").substr(0, 10);
    if ((prop == "ZNZZHM" || prop == "ZNCSNY") && birth.size() == 10 && birth.rfind("0100-", 0) != 0) {
        const int months = StrToIntDef(birth.substr(0, 4), 0) * 12 + StrToIntDef(birth.substr(5, 2), 1) - 1 + 35;
        const std::string until = copy.GetPropAsTextByName("KCYXQZ");
        if (IntToStr(months / 12) == copy.GetKCND() && until.size() >= 7 && until.substr(5, 2) != "12")
            GetGlobalUIService()->ShowInfo(Format("子女[%s]满三周岁当月起将无法享受婴幼儿照护费用专项附加扣除，建议在本扣除"
                                                  "年度同时采集子女教育专项附加扣除。",
                                                  {copy.GetPropAsTextByName("ZNXM")}));
    }
    MarkModified(copy);
    return true;
}

int TZXFJKCYYZHEditLogic::CheckRow(IPtr<IARU_ZXFJKC_SBMXB>& row) {
    return Supports<IARU_ZXFJKC_YYZHManager>(mgr_)->CheckMXB(person_->GetKCND(), row);
}

}  // namespace kv
