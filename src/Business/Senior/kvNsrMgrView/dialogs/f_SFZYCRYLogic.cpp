#include "f_SFZYCRYLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_DialogInputs.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr const char* kChina = "156";
constexpr const char* kEmployee = "雇员";
constexpr int kEmployeeCode = 10;
constexpr int kMaxNumberLength = 30;

bool IsEmpty(TDateTime d) { return d.Value == kEmptyDate; }
// Set, but not a date after 1899-12-30.
bool NotPositive(TDateTime d) { return !IsEmpty(d) && d.Value <= 0; }

std::vector<std::string> WithPleaseChoose(const std::string& list) {
    std::vector<std::string> out{TSFZYCRYLogic::kPleaseChoose};
    for (std::string& line : DictLines(list)) out.push_back(std::move(line));
    return out;
}

IPtr<IUIService> UI() { return GetUIService(); }
void Tell(const std::string& text) { UI()->ShowInfo(text); }
bool Refuse(const std::string& text) {
    Tell(text);
    return false;
}
IPtr<IProgressView> SharedProgress() { return UI()->GetProgressView(); }

IPtr<IGJDQCodeDict> CountryDict() { return GetGJDQCodeDict(); }
std::string CountryCode(const std::string& text) {
    if (text.empty() || text == TSFZYCRYLogic::kPleaseChoose) return {};
    return CountryDict()->GetCodeByText(text);
}
bool IsChina(const std::string& text) { return CountryCode(text) == kChina; }

}  // namespace

TSFZYCRYLogic::TSFZYCRYLogic(IPtr<ITaxNsrManager> manager) : mgr_(std::move(manager)) {
    add_ = mgr_->NewNsrItem();
    update_ = mgr_->NewNsrItem();
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    types_ = WithPleaseChoose(dicts->GetRZSGCYLXCodeDict()->GetNameList());
    sexes_ = WithPleaseChoose(dicts->GetNSRXBCodeDict()->GetNameList());
    countries_ = WithPleaseChoose(CountryDict()->GetExtraList());
    reasons_ = WithPleaseChoose(dicts->GetSSSYCodeDict()->GetNameList());
    reasons_.erase(reasons_.begin());
    In.SFGY = types_.front();
    In.XB = sexes_.front();
    VerifySFZYCRYInfo = [this](int kind, INsrItems* items, IProgressView* progress) {
        return mgr_->VerifySFZYCRYInfo(kind, items, progress);
    };
    SelectNsrInfo = [](INsrItems*) { return IPtr<INsrItem>(); };
    Today = [] { return kv::Today(); };
    SetMarksByKind();
}

std::string TSFZYCRYLogic::TypeName(const std::string& zzlx) const {
    return GetZZLXCodeDict()->GetNameByCode(zzlx).Text();
}

std::string TSFZYCRYLogic::ResidentCardName() const { return TypeName(GetZZLXCodeDict()->GetDM201()); }

IPtr<INsrItems> TSFZYCRYLogic::ListOf(INsrItem* item) const {
    IPtr<INsrItems> list = mgr_->NewNsrItems();
    list->Add(item);
    return list;
}

// ---- page 1 -----------------------------------------------------------------

void TSFZYCRYLogic::SetCase(int kind) {
    if (kind == 1) {
        if (step_ != 0) ClearInputs();
        step_ = 0;
    } else {
        if (step_ == 0) ClearInputs();
        step_ = 1;
    }
    case_ = kind;
    SetMarksByKind();
}

int TSFZYCRYLogic::Height() const {
    if (page_ == pgUpdate) return 386;
    if (page_ == pgDelete) return 427;
    return step_ == 2 ? 740 : case_ == 2 ? 550 : 500;
}

TSFZYCRYMarks TSFZYCRYLogic::SetMarksByKind() {
    const bool employee = In.SFGY == kEmployee;
    const bool china = IsChina(In.GJ);
    TSFZYCRYMarks m;
    m.RZSGRQ = m.LXDH = employee;
    m.CSD = m.SSSY = m.CSDEnabled = m.EntryDatesEnabled = !china;
    m.SCRJSJ = m.YJLJSJ = employee && !china;
    if (china) {
        In.CSD.clear();
        In.SCRJSJ = In.YJLJSJ = TDateTime(kEmptyDate);
    }
    return marks_ = m;
}

void TSFZYCRYLogic::SfzExit() {
    const std::string number = Trim(In.ZZHM);
    if (number.empty()) return;
    add_->SetZZLX(GetZZLXCodeDict()->GetDM201());
    add_->SetZZHM(number);
    add_->RefreshData("ZZHM");
}

void TSFZYCRYLogic::SetDataToNsrItem() {
    INsrItem& n = *add_;
    if (ShowsNSRSBH()) n.SetNSRSBH(Trim(In.NSRSBH));
    n.SetXM(Trim(In.XM));
    if (ShowsZJXX()) {
        n.SetZZLX(GetZZLXCodeDict()->GetDM201());
        n.SetZZHM(Trim(In.ZZHM));
    }
    n.SetGJ(ShowsGJ() ? CountryCode(In.GJ) : kChina);
    const std::string type = GetRZSGCYLXCodeDict()->GetCodeByName(In.SFGY).Text();
    n.SetRZSGLX(StrToIntDef(type, kEmployeeCode));
    n.SetLXDH(Trim(In.LXDH));
    n.SetRZSGRQ(TDate(In.RZSGRQ));
    if (ShowsSSSY() && !IsChina(In.CSD))
        n.SetWJR_SSSY(GetCodeDictService()->GetSSSYCodeDict()->CodeListByNameList(In.SSSY));
    if (ShowsOther()) SetOtherDataToNsrItem();
    n.RefreshData("ZZHM");
    n.SetSFBMD(true);
}

void TSFZYCRYLogic::SetOtherDataToNsrItem() {
    INsrItem& n = *add_;
    const std::string sex = GetCodeDictService()->GetNSRXBCodeDict()->GetCodeByName(In.XB).Text();
    n.SetXB(sex.empty() ? -1 : StrToIntDef(sex, -1));
    n.SetCSNY(TDate(In.CSNY));
    n.SetWJR_CSGJ(CountryCode(In.CSD));
    n.SetWJR_SCRJSJ(TDate(In.SCRJSJ));
    n.SetWJR_YJLJSJ(TDate(In.YJLJSJ));
}

void TSFZYCRYLogic::SetOtherDataToView() {
    INsrItem& n = *add_;
    const std::string sex = GetCodeDictService()->GetNSRXBCodeDict()->GetNameByCode(IntToStr(n.GetXB())).Text();
    if (!sex.empty()) In.XB = sex;
    In.CSNY = n.GetCSNY();
    In.CSD = n.GetWJR_CSGJ().empty() ? std::string() : CountryDict()->GetExtraByCode(n.GetWJR_CSGJ()).Text();
    if (!IsEmpty(n.GetWJR_SCRJSJ())) In.SCRJSJ = n.GetWJR_SCRJSJ();
    if (!IsEmpty(n.GetWJR_YJLJSJ())) In.YJLJSJ = n.GetWJR_YJLJSJ();
}

int TSFZYCRYLogic::SetVerifyError(INsrItem* item, const std::string& message) {
    item->GetLastError()->SetError(1, message);
    return -1;
}

int TSFZYCRYLogic::NsrItemVerify(INsrItem* item) {
    try {
        INsrItem& n = *item;
        if (ShowsNSRSBH() && n.GetNSRSBH().empty()) return SetVerifyError(item, "请正确填写人员的纳税人识别号。");
        if (n.GetXM().empty()) return SetVerifyError(item, "人员[姓名]未填写。");
        if (ShowsZJXX()) {
            const std::string number = n.GetZZHM();
            if (number.empty()) return SetVerifyError(item, "人员[证件号码]未填写。");
            if (AnsiLength(number) > kMaxNumberLength)
                return SetVerifyError(item, "人员[证件号码]长度不能超过" + IntToStr(kMaxNumberLength) + "位。");
            if (mgr_->HasSpecialChar(number))
                return SetVerifyError(item, "人员[证件号码]不能包含特殊字符" + mgr_->GetSpecialCharHint() + "。");
            std::string unused;
            if (GetBaseFuncs()->CheckSFZHM(number, unused) == 0 && mgr_->CheckChineseXM(n.GetXM(), unused) == 0)
                return SetVerifyError(item, "该人员可直接通过【添加】功能进行维护，无需通过本功能进行处理。");
        }
        if (In.SFGY.empty() || In.SFGY == kPleaseChoose) return SetVerifyError(item, "人员【任职受雇从业类型】未选择。");
        const bool employee = n.GetRZSGLX() == kEmployeeCode;
        if ((!n.GetLXDH().empty() && !GetBaseFuncs()->CheckMobilePhone(n.GetLXDH())) || (n.GetLXDH().empty() && employee))
            return SetVerifyError(item, "请填写以1开头的11位手机号码。");
        if (NotPositive(n.GetRZSGRQ())) return SetVerifyError(item, "人员[任职受雇从业日期]不正确。");
        if (employee && IsEmpty(n.GetRZSGRQ())) return SetVerifyError(item, "人员[任职受雇从业日期]未填写。");
        const std::string gj = n.GetGJ();
        if (ShowsGJ() && (gj.empty() || gj == "-1" || CountryDict()->GetNameByCode(gj).Text().empty()))
            return SetVerifyError(item, "人员[国籍(地区)]未正确填写。");
        if (ShowsSSSY() && gj != kChina && n.GetWJR_SSSY().empty()) return SetVerifyError(item, "人员[涉税事由]未选择。");
        return ShowsOther() ? VerifyDates(n) : 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmAddSFZYCRYView.NsrItemVerify]") + e.what());
        return -1;
    }
}

// The rules of the second step: sex, birth and the entry dates.
int TSFZYCRYLogic::VerifyDates(INsrItem& n) {
    if (n.GetXB() == -1) return SetVerifyError(&n, "人员[性别]未填写。");
    if (!IsEmpty(n.GetCSNY()) && int64_t(n.GetCSNY().Value) >= int64_t(Today().Value))
        return SetVerifyError(&n, "人员[出生日期]不能大于等于今天。");
    if (NotPositive(n.GetCSNY())) return SetVerifyError(&n, "人员[出生日期]不正确。");
    if (IsEmpty(n.GetCSNY())) return SetVerifyError(&n, "人员[出生日期]未填写。");
    if (NotPositive(n.GetWJR_SCRJSJ())) return SetVerifyError(&n, "人员[首次入境时间]不正确。");
    if (NotPositive(n.GetWJR_YJLJSJ())) return SetVerifyError(&n, "人员[预计离境时间]不正确。");
    const bool foreign = n.GetGJ() != kChina;
    if (foreign && n.GetWJR_CSGJ().empty()) return SetVerifyError(&n, "人员[出生国家(地区)]未正确选择，请修改！");
    if (foreign && n.GetRZSGLX() == kEmployeeCode) {
        if (IsEmpty(n.GetWJR_SCRJSJ())) return SetVerifyError(&n, "境外雇员的[首次入境时间]不能为空。");
        if (IsEmpty(n.GetWJR_YJLJSJ())) return SetVerifyError(&n, "境外雇员的[预计离境时间]不能为空。");
        if (n.GetWJR_SCRJSJ() > n.GetWJR_YJLJSJ()) return SetVerifyError(&n, "人员[预计离境时间]必须大于[首次入境时间]。");
    }
    return 0;
}

bool TSFZYCRYLogic::QueryNsrInfo(INsrItem* item) {
    if (NsrItemVerify(item) == -1) return Refuse(item->GetLastError()->GetErrorMsg());
    const int kind = case_ == 1 ? 1 : 2;
    if (VerifySFZYCRYInfo(kind, ListOf(item).get(), SharedProgress().get()) == -1)
        return Refuse(mgr_->GetLastError()->GetErrorMsg());
    if (item->GetTagValue("sfbmd") != "Y") {
        Tell(kind == 1 ? "该人员未在税务局采集过人员信息，请通知其本人先前往办税服务厅进行信息采集，办理完毕后再通过该功能进行添加。"
                       : "未查询到该人员的采集信息，请核对纳税人识别号、姓名和国籍是否填写正确。");
        return false;
    }
    SetOtherDataToView();
    return true;
}

bool TSFZYCRYLogic::NextStep() {
    if (step_ != 1) return false;
    SetDataToNsrItem();
    if (!QueryNsrInfo(add_.get())) return false;
    step_ = 2;
    return true;
}

bool TSFZYCRYLogic::PriorStep() {
    if (step_ != 2) return false;
    if (UI()->AskQuestion("是否放弃当前操作？") != 1) return false;
    step_ = 1;
    return true;
}

bool TSFZYCRYLogic::SaveNewNsr(INsrItem* item) {
    if (mgr_->SaveObjects(ListOf(item).get(), "SAVETYPE=INSERT;", false, nullptr) == -1) {
        ShowErrorInfo("提示", mgr_->GetLastError().get(), "关闭");
        return false;
    }
    Tell("保存成功，请及时【报送】人员信息。");
    saved_ = true;
    // The next person gets a record of its own.
    add_ = mgr_->NewNsrItem();
    return true;
}

bool TSFZYCRYLogic::Save() {
    bool done = false;
    if (case_ == 1) {
        SetDataToNsrItem();
        done = QueryNsrInfo(add_.get()) && SaveNewNsr(add_.get());
    } else if (step_ == 2) {
        SetOtherDataToNsrItem();
        if (NsrItemVerify(add_.get()) == -1) return Refuse(add_->GetLastError()->GetErrorMsg());
        // The number typed only served the look-up.
        add_->SetNSRSBH("");
        done = SaveNewNsr(add_.get());
    }
    if (done) {
        ClearInputs();
        step_ = 0;
        case_ = 1;
        SetMarksByKind();
    }
    return done;
}

void TSFZYCRYLogic::ClearInputs() {
    const TSFZYCRYInputs kept = In;
    In = TSFZYCRYInputs{};
    In.SSSY = kept.SSSY;
    In.SFGY = types_.front();
    In.XB = sexes_.front();
    SetMarksByKind();
}

// ---- pages 2 and 3 -----------------------------------------------------------

void TSFZYCRYLogic::ShowPage(int page) {
    page_ = page;
    if (page == pgAdd) return SetCase(1);
    updateEnabled_ = page == pgUpdate;
    InitNsrInfo();
}

void TSFZYCRYLogic::InitNsrInfo() {
    SearchName.clear(), SearchNumber.clear(), SearchType.clear();
    names_.clear(), numbers_.clear();
    IPtr<INsrItems> normal = mgr_->GetNormalNsrItems();
    for (int i = 0; normal && i < normal->GetCount(); ++i) {
        IPtr<INsrItem> n = normal->GetNsrItem(i);
        if (!n->GetXM().empty())
            names_.push_back({n->GetGH().empty() ? n->GetXM() : n->GetXM() + "[" + n->GetGH() + "]", n->GetXM_PY(), n});
        numbers_.push_back({n->GetZZHM() + "[" + n->GetXM() + "]", n->GetXM_PY(), n});
    }
}

void TSFZYCRYLogic::ChoosePerson(INsrItem* item) {
    if (!item) return;
    update_->AssignFrom(item);
    SearchName = item->GetXM();
    SearchNumber = item->GetZZHM();
    SearchType = TypeName(item->GetZZLX());
    if (page_ == pgDelete) {
        updateEnabled_ = !item->GetZRRDZDAH().empty();
        if (!updateEnabled_) Tell("该人员尚未报送成功过，无法使用该功能。");
    } else {
        updateEnabled_ = true;
    }
}

bool TSFZYCRYLogic::Update() {
    try {
        return page_ == pgDelete ? DeleteDuplicate() : UpdateIdentity();
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmAddSFZYCRYView.btnUpdateClick]") + e.what());
        return false;
    }
}

bool TSFZYCRYLogic::UpdateIdentity() {
    if (Trim(SearchName).empty() || Trim(SearchNumber).empty()) return Refuse("请先确定要更新的人员信息。");
    INsrItem& u = *update_;
    if (u.GetSBZT() == 1) return Refuse("该人员当前为报送状态为待反馈，不允许更新，请先获取反馈。");
    if (u.GetZRRDZDAH().empty()) return Refuse("该人员尚未报送成功过，可直接修改人员信息，无需更新。");
    IPtr<INsrItems> identities;
    const int rc = mgr_->DownBDXX(update_.get(), identities, SharedProgress().get());
    saved_ = rc != -1;
    const std::string message = mgr_->GetLastError()->GetErrorMsg();
    if (rc == -1 || rc == 1) return Refuse(message);
    if (rc == 4 && !UI()->AskYesNo(message)) return false;
    IPtr<INsrItem> chosen = SelectNsrInfo(identities.get());
    if (!chosen) return false;
    IPtr<INsrItems> all = mgr_->GetNsrItems();
    IPtr<INsrItem> other = all->GetNsrItemByDZDAH(chosen->GetZRRDZDAH());
    if (other && other->GetNSRID() != u.GetNSRID())
        return Refuse(Format("更新失败，该人员存在其他身份信息（[证件类型：%s][证件号码：%s]），请对该条记录进行操作。",
                             {TypeName(other->GetZZLX()), other->GetZZHM()}));
    const int at = all->IndexOfZZLXZZHM(chosen->GetZZLX(), chosen->GetZZHM());
    if (at != -1 && at != all->IndexOfNSRID(u.GetNSRID()))
        return Refuse(Format("更新失败，人员[证件类型：%s][证件号码：%s]已存在。",
                             {TypeName(chosen->GetZZLX()), chosen->GetZZHM()}));
    if (u.IsForeigner() == chosen->IsForeigner()) return ApplyBDXX(chosen.get());
    return Refuse(Format(u.IsForeigner() ? "更新失败，系统中采集的是境外人员的【%s】，不支持更新为境内人员的【%s】。"
                                         : "更新失败，系统中采集的是境内人员的【%s】，不支持更新为境外人员的【%s】。",
                         {TypeName(u.GetZZLX()), TypeName(chosen->GetZZLX())}));
}

bool TSFZYCRYLogic::ApplyBDXX(INsrItem* chosen) {
    INsrItem& u = *update_;
    u.SetZZLX(chosen->GetZZLX());
    u.SetZZHM(chosen->GetZZHM());
    u.SetXM(chosen->GetXM());
    u.SetGJ(chosen->GetGJ());
    u.SetNSRSBH(chosen->GetNSRSBH());
    if (u.GetZRRDZDAH() != chosen->GetZRRDZDAH())
        u.SetBDDAH(u.GetBDDAH().empty() ? u.GetZRRDZDAH() : u.GetBDDAH() + "," + u.GetZRRDZDAH());
    u.SetZRRDZDAH(chosen->GetZRRDZDAH());
    u.SetRZZT(chosen->GetRZZT());
    u.SetSBZT(chosen->GetSBZT());
    if (chosen->GetCSNY().Value != 0) u.SetCSNY(chosen->GetCSNY());
    if (u.GetWJR_QTZZLX() == u.GetZZLX() && u.GetWJR_QTZZHM() == u.GetZZHM()) {
        u.SetWJR_QTZZLX("");
        u.SetWJR_QTZZHM("");
    }
    IPtr<INsrItems> list = mgr_->NewNsrItems();
    list->AddNsr(update_.get());
    if (mgr_->SaveObjects(list.get(), "SAVETYPE=UPDATE;", false, nullptr) == -1)
        return Refuse(mgr_->GetLastError()->GetErrorMsg());
    Tell("更新成功。");
    return true;
}

bool TSFZYCRYLogic::DeleteDuplicate() {
    if (Trim(SearchName).empty() || Trim(SearchNumber).empty()) return Refuse("请先确定要删除的人员信息。");
    if (update_->GetZRRDZDAH().empty()) return Refuse("该人员尚未报送成功过，无法使用该功能。");
    const int rc = mgr_->DeleteDuplicateNsrItem(update_.get(), SharedProgress().get());
    saved_ = rc != -1;
    if (rc == -1) return Refuse(mgr_->GetLastError()->GetErrorMsg());
    InitNsrInfo();
    updateEnabled_ = false;
    Tell("删除成功。");
    return true;
}

}  // namespace kv
