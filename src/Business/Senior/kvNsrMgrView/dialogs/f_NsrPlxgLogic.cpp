#include "f_NsrPlxgLogic.h"

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DialogInputs.h"
#include "f_UserConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// The changeable properties in the order the box offers them.
constexpr const char* kProps[] = {"GH", "NSRZT", "RZSGRQ", "LZRQ", "XL", "KHYH"};
constexpr const char* kNormalStatus = "0";
constexpr const char* kAbnormalTip = "【非正常】人员无法填写工资、全年奖金及其他工资薪金收入信息。";
constexpr const char* kMustFollowHire = "纳税人姓名[%s]证件号码[%s], [离职日期]必须大于[任职受雇从业日期]！";
constexpr const char* kMustNotPrecedeHire = "纳税人姓名[%s]证件号码[%s], [离职日期]必须晚于[任职受雇从业日期]！";

bool IsEmpty(TDateTime d) { return d.Value == kEmptyDate; }
// Dates compare by the day.
double Day(TDateTime d) { return double(int64_t(d.Value)); }

IPtr<IBaseCodeDict> DictOf(const std::string& prop) {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    if (prop == "XL") return IPtr<IBaseCodeDict>(dicts->GetXELICodeDict().get());
    if (prop == "KHYH") return IPtr<IBaseCodeDict>(dicts->GetBanksCodeDict().get());
    return IPtr<IBaseCodeDict>(dicts->GetNSRZTCodeDict().get());
}

}  // namespace

TNsrPlxgLogic::TNsrPlxgLogic(IPtr<ITaxNsrManager> manager, IPtr<INsrItems> selected)
    : mgr_(std::move(manager)), selected_(std::move(selected)) {
    IPtr<IColumnInfos> columns = mgr_ ? mgr_->GetColunms() : nullptr;
    for (const char* name : kProps) {
        const int i = columns ? columns->IndexOfPropName(name) : -1;
        if (i >= 0) props_.push_back({name, columns->GetItem(i)->GetCaption()});
    }
}

std::string TNsrPlxgLogic::SelectedText() const {
    return "已选择人数      " + IntToStr(int64_t(selected_ ? selected_->GetCount() : 0)) + "人";
}

const TPlxgProp* TNsrPlxgLogic::Prop() const {
    return prop_ >= 0 && size_t(prop_) < props_.size() ? &props_[size_t(prop_)] : nullptr;
}

std::string TNsrPlxgLogic::PropLabel() const {
    if (!Prop()) return "部门";
    return ShowsJobNumber() ? "前缀" : Prop()->Caption;
}

void TNsrPlxgLogic::ChooseProp(int index) {
    try {
        prop_ = index;
        value_ = -1;
        showClear_ = showLZRQ_ = ClearLZRQ = false;
        Prefix.clear(), StartNumber.clear();
        Date = LeavingDate = TDateTime(kEmptyDate);
        choices_.clear();
        if (ShowsChoice()) choices_ = DictLines(DictOf(Prop()->PropName)->GetNameList());
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrPlxg.cbxEditPropChange]") + e.what());
    }
}

void TNsrPlxgLogic::ChooseValue(int index) {
    value_ = index;
    if (!Is("NSRZT") || index < 0 || size_t(index) >= choices_.size()) return;
    const bool normal = choices_[size_t(index)] == DictOf("NSRZT")->GetNameByCode(kNormalStatus).Text();
    showClear_ = normal;
    showLZRQ_ = !normal;
    for (int i = 0; !hasNormal_ && selected_ && i < selected_->GetCount(); ++i)
        hasNormal_ = selected_->GetNsrItem(i)->GetNSRZT() == 0;
    if (hasNormal_ && index == 1) ShowTipOnce(kTipKey, kAbnormalTip);
}

void TNsrPlxgLogic::ShowTipOnce(const std::string& key, const std::string& text) {
    IPtr<IUserConfig> config = GetGlobalUserConfig();
    if (config->ReadValue("NoTip", key, "-1") != "-1") return;
    bool never = false;
    GetGlobalUIService()->ShowWithCheck(text, "下次不再提示。", never);
    if (never) config->WriteValue("NoTip", key, "0");
}

bool TNsrPlxgLogic::Refuse(const std::string& text, const char* focus) {
    focus_ = focus;
    GetGlobalUIService()->ShowInfo(text);
    return false;
}

std::string TNsrPlxgLogic::DateLines(const char* fault, bool (*bad)(INsrItem&, TDateTime), TDateTime date) const {
    std::string lines;
    for (int i = 0; selected_ && i < selected_->GetCount(); ++i) {
        IPtr<INsrItem> n = selected_->GetNsrItem(i);
        if (bad(*n, date)) lines += Format(fault, {n->GetXM(), n->GetZZHM()}) + "\r\n";
    }
    return lines;
}

bool TNsrPlxgLogic::CheckData() {
    try {
        focus_.clear();
        lzrq_.reset();
        if (!Prop()) return Refuse("请选择待修改属性！", "cbxEditProp");
        if (ShowsJobNumber()) {
            if (Trim(Prefix).empty() && Trim(StartNumber).empty())
                return GetGlobalUIService()->AskYesNo("是否清空所有工号？");
            int64_t n = 0;
            if (!TryStrToInt64(Trim(StartNumber), n)) return Refuse("请输入正确的工号顺序号！", "edtProp2");
            return true;
        }
        if (ShowsDate()) {
            if (IsEmpty(Date)) return Refuse("请填写纳税人正确的" + Prop()->Caption + "！", "dtpEdtProp");
            const std::string lines =
                Is("RZSGRQ") ? DateLines(kMustFollowHire,
                                         [](INsrItem& n, TDateTime d) {
                                             return !IsEmpty(n.GetLZRQ()) && Day(n.GetLZRQ()) <= Day(d);
                                         },
                                         Date)
                             : DateLines(kMustNotPrecedeHire,
                                         [](INsrItem& n, TDateTime d) {
                                             return !IsEmpty(n.GetRZSGRQ()) && Day(n.GetRZSGRQ()) > Day(d);
                                         },
                                         Date);
            return lines.empty() || Refuse(lines, "dtpEdtProp");
        }
        if (value_ < 0) return Refuse("请选择" + Prop()->Caption + "的属性值！", "cbxProp");
        if (!Is("NSRZT")) return true;
        if (showClear_ && ClearLZRQ) lzrq_ = TDateTime(kEmptyDate);
        if (!showLZRQ_) return true;
        if (IsEmpty(LeavingDate)) return Refuse("请选择离职日期。", "dtpEdtLZRQ");
        const std::string lines = DateLines(kMustFollowHire,
                                            [](INsrItem& n, TDateTime d) {
                                                return !IsEmpty(n.GetRZSGRQ()) && Day(n.GetRZSGRQ()) >= Day(d);
                                            },
                                            LeavingDate);
        if (!lines.empty()) return Refuse(lines, "dtpEdtLZRQ");
        lzrq_ = LeavingDate;
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrPlxg.CheckData]") + e.what());
        return false;
    }
}

std::string TNsrPlxgLogic::ChosenValueCode() const {
    if (value_ < 0 || size_t(value_) >= choices_.size()) return {};
    return DictOf(Prop()->PropName)->GetCodeByName(choices_[size_t(value_)]).Text();
}

bool TNsrPlxgLogic::SaveData() {
    try {
        TNsrBatchValue r;
        r.PropName = Prop()->PropName;
        r.Format = "%q";
        if (ShowsJobNumber()) r.Value = Trim(Prefix) + Trim(StartNumber);
        else if (ShowsDate()) r.Value = IsoDate(Date);
        else r.Value = ChosenValueCode();
        if (Is("NSRZT")) {
            r.Value = IntToStr(int64_t(StrToIntDef(r.Value, 0)));
            r.Format = "%s";
            r.LZRQ = lzrq_;
        }
        result_ = std::move(r);
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmNsrPlxg.SaveData]") + e.what());
        return false;
    }
}

bool TNsrPlxgLogic::Confirm() { return CheckData() && SaveData(); }

}  // namespace kv
