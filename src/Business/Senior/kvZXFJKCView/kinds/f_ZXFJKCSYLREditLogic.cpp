#include "f_ZXFJKCSYLREditLogic.h"

#include <algorithm>

#include "f_TaxNsrIntf.h"
#include "f_VstEditor.h"
#include "f_ZXFJKCKindLists.h"

namespace kv {
namespace {

bool OneOf(const std::string& v, std::initializer_list<const char*> codes) {
    return std::any_of(codes.begin(), codes.end(), [&v](const char* c) { return v == c; });
}
bool Verified(IARU_ZXFJKC_SBMXB& r) { return r.GetVerifyState() == 1; }
std::string Type(IARU_ZXFJKC_SBMXB& r) { return r.GetPropAsTextByName("ZZLX"); }
// The types that fix the nationality.
bool FixesNationality(IARU_ZXFJKC_SBMXB& r) { return OneOf(Type(r), {"201", "227", "213", "238"}); }
bool IsPerson(IARU_ZXFJKC_SBMXB& r) { return Supports<IARU_ZXFJKC_SYLRMXB>(&r) != nullptr; }

TKindColumn Shown(const char* caption, const char* prop, int width, TCellShow show) {
    return {caption, prop, width, false, show};
}

std::string Day(const std::string& text) { return text.substr(0, 10); }
bool IsEmptyDay(const std::string& day) { return day.empty() || day == "0100-01-01" || day == "1899-12-30"; }

// The day the person turns 60; empty without a birth date.
std::string Sixtieth(IARU_ZXFJKC_SBMXB& row) {
    const std::string birth = Day(row.GetPropAsTextByName("CSRQ"));
    if (IsEmptyDay(birth) || birth.size() != 10) return {};
    return IntToStr(StrToIntDef(birth.substr(0, 4), 0) + 60) + birth.substr(4);
}

std::string MonthStart(const std::string& day) { return day.substr(0, 8) + "01"; }

// "yyyy-mm-dd" as "yyyyMMdd".
std::string Compact(const std::string& day) { return StringReplace(Day(day), "-", ""); }

}  // namespace

// ---- the supported persons -------------------------------------------------------------------------

TSYLRPersonsLogic::TSYLRPersonsLogic(TZXFJKCSYLREditLogic& page)
    : TZXFJKCSectionLogic(GetZXFJKCSYLRManager()), page_(page) {
    auto open = [](IARU_ZXFJKC_SBMXB& r) { return !Verified(r); };
    columns_ = {Shown("序号", "", 60, TCellShow::RowNumber),
                {"姓名", "XM", 120, true, TCellShow::Text, ekText, open},
                {"身份证件类型", "ZZLX", 100, true, TCellShow::ChildIDType, ekComboBox, open},
                {"身份证件号码", "ZZHM", 160, true, TCellShow::Text, ekText, open},
                {"国籍(地区)", "GJDQ", 120, true, TCellShow::Nationality, ekSearch,
                 [](IARU_ZXFJKC_SBMXB& r) { return !Verified(r) && !FixesNationality(r); }},
                Shown("身份验证状态", "", 100, TCellShow::Verify),
                {"关系", "YNSRGX", 100, true, TCellShow::Relation, ekComboBox},
                {"出生日期", "CSRQ", 100, true, TCellShow::Date, ekDateEdit,
                 [](IARU_ZXFJKC_SBMXB& r) { return Type(r) != "201"; }, 2},
                Shown("扣除有效期起", "KCYXQQ", 110, TCellShow::Month),
                Shown("扣除有效期止", "KCYXQZ", 110, TCellShow::Month),
                Shown("采集来源", "", 160, TCellShow::Source),
                Shown("更新日期", "", 100, TCellShow::UpdateDate),
                {"备注", "BZ", 100, false, TCellShow::Text, ekText, [](IARU_ZXFJKC_SBMXB& r) { return Type(r) == "299"; }},
                Shown("状态", "", 100, TCellShow::State)};
}

TZXFJKCChoices TSYLRPersonsLogic::KindChoices(IARU_ZXFJKC_SBMXB& row, int column) const {
    const std::string prop = columns_[column].Prop;
    const std::string value = row.GetPropAsTextByName(prop);
    IPtr<ICodeDictService> dicts = KindDicts();
    if (prop == "ZZLX") {
        IPtr<IZZLXCodeDict> zzlx = dicts->GetZZLXCodeDict();
        return ChoicesOf(Headed(ListLines(zzlx->GetZrrNameList()), kPleaseChoose),
                         Headed(ListLines(zzlx->GetZrrCodeList()), ""), value);
    }
    if (prop == "YNSRGX") {
        IPtr<IRelationShipCodeDict> rel = dicts->GetRelationShipCodeDict();
        std::vector<std::string> names, codes;
        for (const std::string& code : SplitString(StringReplace(rel->GetElderCodes(), "\r", ""), '\n'))
            if (!Trim(code).empty()) codes.push_back(Trim(code)), names.push_back(rel->GetNameByCode(Trim(code)).Text());
        return ChoicesOf(Headed(names, kPleaseChoose), Headed(codes, ""), value);
    }
    return {};
}

void TSYLRPersonsLogic::BeforeSearch(IARU_ZXFJKC_SBMXB& row, int) {
    GetGJDQMgr().SetPendingIDTypeName(KindDicts()->GetZZLXCodeDict()->GetZrrNameByCode(Type(row)).Text());
}

std::string TSYLRPersonsLogic::WriteValue(IARU_ZXFJKC_SBMXB& copy, int column, const std::string& text) {
    const std::string prop = TZXFJKCGridKindLogic::WriteValue(copy, column, text);
    if (prop == "ZZLX" || prop == "ZZHM") page_.RefreshCSNY(Type(copy), copy.GetPropAsTextByName("ZZHM"), copy);
    if (prop == "ZZLX" && IsPerson(copy) && Type(copy) != "299") copy.SetPropAsTextByName("BZ", "");
    return prop;
}

bool TSYLRPersonsLogic::AfterChange(IARU_ZXFJKC_SBMXB&, IARU_ZXFJKC_SBMXB& copy, const std::string& prop) {
    if (prop == "ZZLX") copy.SetPropAsTextByName("GJDQ", TZXFJKCSYLREditLogic::NationalityOf(Type(copy)));
    if (prop == "CSRQ") page_.SetKCYXQByCSNY(copy);
    MarkModified(copy);
    return true;
}

void TSYLRPersonsLogic::NewRow(IARU_ZXFJKC_SBMXB& row) {
    if (zb_) row.SetPropAsTextByName("KCYXQZ", zb_->GetKCND() + "-12-31");
}

// ---- the co-supporters -------------------------------------------------------------------------------

TSYLRCoSupportersLogic::TSYLRCoSupportersLogic(TZXFJKCSYLREditLogic& page) : TSYLRPersonsLogic(page) {
    columns_ = {{"姓名", "XM", 120, true, TCellShow::Text, ekText},
                {"身份证件类型", "ZZLX", 100, true, TCellShow::ChildIDType, ekComboBox},
                {"身份证件号码", "ZZHM", 160, true, TCellShow::Text, ekText},
                {"国籍(地区)", "GJDQ", 120, true, TCellShow::Nationality, ekSearch,
                 [](IARU_ZXFJKC_SBMXB& r) { return !FixesNationality(r); }},
                Shown("更新时间", "", 100, TCellShow::UpdateDate),
                Shown("采集来源", "", 180, TCellShow::Source),
                Shown("状态", "", 100, TCellShow::State)};
}

IPtr<IARU_ZXFJKC_SBMXBItems> TSYLRCoSupportersLogic::RowList() const {
    IPtr<IARU_ZXFJKC_SYLRZB> zb = Supports<IARU_ZXFJKC_SYLRZB>(zb_);
    return zb ? zb->GetGTSYRItems() : nullptr;
}

IPtr<IARU_ZXFJKC_SBMXB> TSYLRCoSupportersLogic::NewRowObject() {
    return IPtr<IARU_ZXFJKC_SBMXB>(GetZXFJKCSYLRManager()->NewGTSYR().get());
}

std::string TSYLRCoSupportersLogic::RefusalText(IARU_ZXFJKC_SBMXB& copy) {
    IPtr<IARU_ZXFJKC_GTSYR> row = Supports<IARU_ZXFJKC_GTSYR>(&copy);
    return row ? row->GetGTLastError() : TZXFJKCGridKindLogic::RefusalText(copy);
}

bool TSYLRCoSupportersLogic::CanEdit(IARU_ZXFJKC_SBMXB& row) const {
    return mode_ != vmBrowse && row.GetSource() == "1" && !page_.TaxpayerCollected();
}

// A co-supporter carries no operation mark: the list is sent whole.
bool TSYLRCoSupportersLogic::AfterChange(IARU_ZXFJKC_SBMXB&, IARU_ZXFJKC_SBMXB& copy, const std::string& prop) {
    if (prop == "ZZLX") copy.SetPropAsTextByName("GJDQ", TZXFJKCSYLREditLogic::NationalityOf(Type(copy)));
    return true;
}

void TSYLRCoSupportersLogic::Delete(int row) {
    try {
        if (row < 0 || row >= int(Rows().size())) return GetGlobalUIService()->ShowInfo("请先选择要删除的记录！");
        if (page_.TaxpayerCollected() && !Rows()[row]->GetSubmitKey().empty())
            return GetGlobalUIService()->ShowInfo("该支出信息已由纳税人自行采集过，只能由其本人通过其他渠道修改。");
        RowList()->Delete(row);
        SetDataToView();
        changed_ = true;
    } catch (const std::exception& e) {
        LogError("[Tfrm_ZXFJKCSYLREdit.btnDelete1Click]" + std::string(e.what()));
    }
}

// ---- the page ----------------------------------------------------------------------------------------

TZXFJKCSYLREditLogic::TZXFJKCSYLREditLogic() : mgr_(GetZXFJKCSYLRManager()), persons_(*this), cosupporters_(*this) {}

std::string TZXFJKCSYLREditLogic::NationalityOf(const std::string& zzlx) {
    if (OneOf(zzlx, {"201", "227"})) return "156";
    if (OneOf(zzlx, {"213", "238"})) return "158";
    return {};
}

void TZXFJKCSYLREditLogic::Init(IARU_ZXFJKC_ZRRXXItem* person, int mode) {
    try {
        const bool same =
            zb_ && person && person_.get() == person && zb_->GetNsrItem().get() == person->GetNsrItem().get();
        person_ = person;
        mode_ = mode;
        persons_.Init(person, mode);
        cosupporters_.Init(person, mode);
        if (same || !person || !mgr_) return;
        DoInitForm();
        FillHeader();
    } catch (const std::exception& e) {
        LogError("[Tfrm_ZXFJKCSYLREdit.Init]" + std::string(e.what()));
    }
}

void TZXFJKCSYLREditLogic::DoInitForm() {
    changed_ = false;
    zb_ = Supports<IARU_ZXFJKC_SYLRZB>(mgr_->NewZB());
    if (!zb_) return;
    if (IPtr<IARU_ZXFJKC_SYLRZB> held = person_->GetSYLRZB()) zb_->Assign(held.get());
    zb_->SetNsrItem(person_->GetNsrItem().get());
    zb_->SetKCND(person_->GetKCND());
    if (mode_ != vmBrowse) AdjustKCYXQQ();
    IPtr<ISYLRFTFSCodeDict> sharing = KindDicts()->GetSYLRFTFSCodeDict();
    header_ = TSYLRHeader();
    header_.SharingNames = ListLines(sharing->GetNameList());
    sharingCodes_ = ListLines(sharing->GetCodeList());
    collected_ = zb_->IsTaxpayerCollected();
    if ((mode_ == vmModify && collected_) || mode_ == vmBrowse) DisableSharingControls();
    IPtr<IARU_ZXFJKC_SBZB> main(zb_.get());
    persons_.Attach(person_.get(), mode_, main);
    cosupporters_.Attach(person_.get(), mode_, main);
}

void TZXFJKCSYLREditLogic::DisableSharingControls() {
    header_.RadiosEnabled = header_.SharingEnabled = header_.AmountEnabled = false;
}

void TZXFJKCSYLREditLogic::FillHeader() {
    if (!zb_) return;
    const bool only = zb_->GetNSRSF() == "10";
    header_.OnlyChild = only;
    header_.NotOnlyChild = !only;
    header_.SharingStar = !only;
    if (header_.SharingEnabled) header_.SharingEnabled = !only;
    if (header_.AmountEnabled) header_.AmountEnabled = !only;
    const auto at = std::find(sharingCodes_.begin(), sharingCodes_.end(), zb_->GetFTFS());
    header_.Sharing = at == sharingCodes_.end() ? -1 : int(at - sharingCodes_.begin());
    header_.Amount = zb_->GetBNDYKCJE().ToString(2);
    if (OnHeaderChanged) OnHeaderChanged();
}

std::string TZXFJKCSYLREditLogic::ExpectedStart(IARU_ZXFJKC_SBMXB& row) const {
    return MonthStart(std::max({zb_->GetKCND() + "-01-01", Sixtieth(row), std::string("2019-01-01")}));
}

void TZXFJKCSYLREditLogic::SetKCYXQByCSNY(IARU_ZXFJKC_SBMXB& row) {
    const std::string year = zb_ ? zb_->GetKCND() : person_ ? person_->GetKCND() : std::string();
    if (year.size() != 4) return;
    // A validity is whole months: the start is the first day of its month.
    row.SetPropAsTextByName("KCYXQQ", MonthStart(std::max({year + "-01-01", Sixtieth(row), std::string("2019-01-01")})));
    row.SetPropAsTextByName("KCYXQZ", std::min(year + "-12-31", std::string("9999-01-01")));
}

// Stored starts before the month a parent turns 60 are moved to it and
// the person saved at once, to be submitted again.
void TZXFJKCSYLREditLogic::AdjustKCYXQQ() {
    std::string old;
    IPtr<IARU_ZXFJKC_SBMXBItems> rows = zb_->GetMXBItems();
    for (int i = 0; i < rows->GetCount(); ++i) {
        IPtr<IARU_ZXFJKC_SBMXB> row = rows->GetMXB(i);
        if (row->GetSource() == "0") continue;
        const std::string start = Day(row->GetPropAsTextByName("KCYXQQ"));
        if (MonthStart(start) == ExpectedStart(*row)) continue;
        old = start;
        SetKCYXQByCSNY(*row);
        if (row->GetOpMark() == 2) row->SetOpMark(1);
        else if (!row->GetSubmitKey().empty()) row->SetOpMark(1);
    }
    if (old.empty()) return;
    IPtr<IARU_ZXFJKC_ZrrXXManager> persons = GetZXFJKCZrrXXManager();
    try {
        person_->SetSYLRZB(zb_.get());
        person_->SetSBBZ(0);
        if (given_) given_->SetSBBZ(0);
        if (persons->SaveItem(person_.get(), "SAVETYPE=UPDATE;") != 0) {
            IPtr<IErrorInfo> e = persons->GetLastError();
            GetGlobalUIService()->ShowInfo(e ? e->GetErrorMsg() : std::string());
        } else {
            GetGlobalUIService()->ShowInfo("根据相关政策，赡养老人的扣除有效期起为年满60周岁的当月，系统已对您之前采集数据中的【" +
                                           Compact(old) + "】进行自动调整，请确认。");
        }
    } catch (const std::exception& e) {
        LogError("[Tfrm_ZXFJKCSYLREdit.AdjustKCYXQQ]" + std::string(e.what()));
    }
    person_->SetSYLRZB(nullptr);
}

int TZXFJKCSYLREditLogic::RefreshCSNY(const std::string& type, const std::string& number, IARU_ZXFJKC_SBMXB& row) {
    try {
        if (type != "201") return -1;
        IPtr<INsrItem> nsr = GetTaxNsrManager()->NewNsrItem();
        nsr->SetZZLX(type);
        nsr->SetZZHM(Trim(number));
        nsr->RefreshData("ZZHM");
        const std::string birth = Day(nsr->GetPropAsTextByName("CSNY"));
        // A number that holds no birth date leaves the row to its check.
        if (IsEmptyDay(birth)) return -1;
        row.SetPropAsTextByName("CSRQ", birth);
        if (IsPerson(row)) {
            row.SetPropAsTextByName("YNSRGX", "5");
            SetKCYXQByCSNY(row);
        } else {
            row.SetPropAsTextByName("GTCode", "7");
        }
        return 0;
    } catch (const std::exception& e) {
        LogError("[Tfrm_ZXFJKCSYLREdit.RefreshCSNY]" + std::string(e.what()));
        return -1;
    }
}

void TZXFJKCSYLREditLogic::HeaderChanged() {
    changed_ = true;
    if (OnHeaderChanged) OnHeaderChanged();
}

void TZXFJKCSYLREditLogic::OnlyChildClicked(bool only) {
    if (!zb_ || collected_) return;
    header_.OnlyChild = only;
    header_.NotOnlyChild = !only;
    header_.SharingStar = !only;
    header_.SharingEnabled = header_.AmountEnabled = !only;
    if (only) {
        header_.Sharing = -1;
        // The year's standard, from the shared table.
        AmountChanged(mgr_->GetStandardMonthlyAmount(zb_->GetKCND()).ToString(2));
    } else {
        zb_->SetBNDYKCJE(Currency());
        header_.Amount.clear();
    }
    HeaderChanged();
}

void TZXFJKCSYLREditLogic::SharingChosen(int index) {
    if (!zb_ || index < 0 || index >= int(sharingCodes_.size())) return;
    header_.Sharing = index;
    if (zb_->GetFTFS() == sharingCodes_[index]) return;
    zb_->SetFTFS(sharingCodes_[index]);
    HeaderChanged();
}

void TZXFJKCSYLREditLogic::AmountChanged(const std::string& text) {
    if (!zb_) return;
    header_.Amount = text;
    Currency amount;
    if (!Currency::TryParse(Trim(text), amount)) amount = Currency();
    if (amount == zb_->GetBNDYKCJE()) return;
    zb_->SetBNDYKCJE(amount);
    HeaderChanged();
}

void TZXFJKCSYLREditLogic::GetDataFromView() {
    if (!person_ || !zb_) return;
    if (header_.OnlyChild) {
        zb_->SetNSRSF("10");
        zb_->SetFTFS("-1");
    } else {
        zb_->SetNSRSF("20");
        zb_->SetFTFS(header_.Sharing >= 0 && header_.Sharing < int(sharingCodes_.size()) ? sharingCodes_[header_.Sharing]
                                                                                           : std::string());
    }
    Currency amount;
    zb_->SetBNDYKCJE(Currency::TryParse(Trim(header_.Amount), amount) ? amount : Currency());
    person_->SetSYLRZB(zb_.get());
}

}  // namespace kv
