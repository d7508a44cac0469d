#include "f_ReportHzEditLogic.h"

#include <set>

#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_ReportEditLogic.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

using C = TEditControl;
constexpr C M = C::Money;

// The property of each field, in the order the editor binds them.
const std::pair<const char*, const char*> kFieldMap[] = {
    {"SRE", "edtSRE"},
    {"LJSRE", "edtLJSRE"},
    {"FY", "edtFY"},
    {"LJFY", "edtLJFY"},
    {"YJCFY", "cbxYJCFY"},
    {"LJJCFY", "edtLJJCFY"},
    {"BQZXKC.JBYLAOBXF", "edtJBYLAOBXF"},
    {"BQZXKC.JBYLBXF", "edtJBYLBXF"},
    {"BQZXKC.SYBXF", "edtSYBXF"},
    {"BQZXKC.ZFGJJ", "edtZFGJJ"},
    {"BQQTKC.NJ", "edtNJ"},
    {"BQQTKC.YXKCDSF", "edtYXKCDSF"},
    {"BQQTKC.QT", "edtQT"},
    {"LJZXFJKC.ZNJYZC", "edtZNJYZCLJ"},
    {"LJZXFJKC.ZFDKLXZC", "edtZFDKLXZCLJ"},
    {"LJZXFJKC.ZFZJZC", "edtZFZJZCLJ"},
    {"LJZXFJKC.JXJYZC", "edtJXJYZCLJ"},
    {"LJZXFJKC.SYLRZC", "edtSYLRZCLJ"},
    {"LJZXFJKC.YYZHZC", "edtYYZHZCLJ"},
    {"ZYKCDJZE", "edtZYKCDJZE"},
    {"LJZXKC", "edtLJZXKC"},
    {"LJQTKC", "edtLJQTKC"},
    {"LJZYKCDJZE", "edtLJZYKCDJZE"},
    {"YNSSDE", "edtYNSSDE"},
    {"SL", "cbxSL"},
    {"SSKCS", "edtSSKCS"},
    {"YNSE", "edtYNSE"},
    {"JMSE", "edtJMSE"},
    {"YKJSE", "edtYKJSE"},
    {"YBTSE", "edtYBTSE"},
    {"BZ", "edtBZ"},
};

std::string FieldOf(const std::string& key) {
    for (const auto& [k, f] : kFieldMap)
        if (SameText(k, key)) return f;
    return {};
}

IPtr<ISDXMCodeDict> Items() { return GetCodeDictService()->GetSDXMCodeDict(); }

// The enable rules: the fields each set of items opens.
struct TEnableRule {
    std::vector<const char*> Keys;
    std::vector<std::string> Codes;
    bool FromInfantCareYear = false;
};

std::vector<TEnableRule> EnableRules() {
    IPtr<ISDXMCodeDict> d = Items();
    const std::string wages = d->GetDM0101(), equity = d->GetDM0109(), early = d->GetDM0111();
    const std::string l1 = d->GetDM0401(), l2 = d->GetDM0402(), l3 = d->GetDM0403(), l89 = d->GetDM0489(),
                      l99 = d->GetDM0499(), author = d->GetDM0500(), royalty = d->GetDM0600();
    return {
        {{"FY"}, {l1, l2, l3, l89, l99, author, royalty}},
        {{"YJCFY"}, {}},
        {{"BQQTKC.YXKCDSF", "LJFY"}, {l2, l3, l89}},
        {{"BQZXKC.JBYLAOBXF", "BQZXKC.JBYLBXF", "BQZXKC.SYBXF", "BQZXKC.ZFGJJ", "BQQTKC.NJ", "LJZXKC",
          "LJZXFJKC.ZNJYZC", "LJZXFJKC.ZFDKLXZC", "LJZXFJKC.ZFZJZC", "LJZXFJKC.JXJYZC", "LJZXFJKC.SYLRZC"},
         {wages}},
        {{"LJZXFJKC.YYZHZC"}, {wages}, true},
        {{"LJSRE", "LJZYKCDJZE", "LJQTKC", "YKJSE"}, {wages, equity, l2, l3, l89}},
        {{"LJJCFY"}, {wages, early, l2, l3, l89}},
    };
}

}  // namespace

const std::vector<TEditPanelDef>& HzEditPanels() {
    static const std::vector<TEditPanelDef> panels = {
        {"pnlHead", "",
         {{"cbxSDXM", "所得项目：", C::Combo}, {"edtQSRQ", "所得期间起：", C::Date, false, true},
          {"edtZZRQ", "所得期间止：", C::Date, false, true}}},
        {"pnlSRFY", "收入及费用",
         {{"edtSRE", "本期收入：", M}, {"edtLJSRE", "累计收入：", M}, {"edtFY", "本期费用：", M},
          {"edtLJFY", "累计费用：", M}, {"cbxYJCFY", "减除费用标准：", C::Combo}, {"edtLJJCFY", "累计减除费用：", M}}},
        {"pnlZXKC", "本期专项扣除",
         {{"edtJBYLAOBXF", "基本养老保险费：", M}, {"edtJBYLBXF", "基本医疗保险费：", M}, {"edtSYBXF", "失业保险费：", M},
          {"edtZFGJJ", "住房公积金：", M}}},
        {"pnlQT", "其他",
         {{"edtZYKCDJZE", "本期准予扣除的捐赠额：", M}, {"edtLJZYKCDJZE", "累计准予扣除的捐赠额：", M},
          {"edtLJZXKC", "累计专项扣除：", M}, {"edtLJQTKC", "累计其他扣除：", M}}},
        {"pnlZXFJKC", "累计专项附加扣除",
         {{"edtZNJYZCLJ", "子女教育：", M}, {"edtZFDKLXZCLJ", "住房贷款利息：", M}, {"edtZFZJZCLJ", "住房租金：", M},
          {"edtJXJYZCLJ", "继续教育：", M}, {"edtSYLRZCLJ", "赡养老人：", M}, {"edtYYZHZCLJ", "婴幼儿照护费用：", M}}},
        {"pnlQTKC", "本期其他扣除",
         {{"edtNJ", "年金：", M}, {"edtYXKCDSF", "允许扣除的税费：", M}, {"edtQT", "其他：", M}}},
        {"pnlSKJS", "税款计算",
         {{"edtYNSSDE", "应纳税所得额：", M, false, true}, {"cbxSL", "税率/预扣率：", C::Combo},
          {"edtSSKCS", "速算扣除数：", M, true}, {"edtYNSE", "应纳税额：", M}, {"edtJMSE", "减免税额：", M, true},
          {"edtYKJSE", "已缴税额：", M}, {"edtYBTSE", "应补(退)税额：", M, true}, {"edtBZ", "备注：", C::Text}}},
    };
    return panels;
}

TReportHzEditLogic::TReportHzEditLogic(IARU_YKYJ_TaxItemManager* caller, IARU_YKYJ_TaxItem* record, int mode,
                                       std::string funcCode, IARU_YKYJ_TaxItemManagerHZXM* summary)
    : caller_(caller), summary_(summary), record_(record), mode_(mode), funcCode_(std::move(funcCode)) {
    for (const TEditPanelDef& p : HzEditPanels()) AddPanel(p, true);
}

bool TReportHzEditLogic::IsLabour() const { return bool(Supports<IARU_YKYJ_TaxItemManagerLWBC>(caller_.get())); }

std::string TReportHzEditLogic::Params() const { return mode_ != 0 ? "SAVETYPE=UPDATE;" : "SAVETYPE=INSERT;"; }

bool TReportHzEditLogic::Open() {
    try {
        if (!TReportEditLogic::CheckBaseData(caller_.get(), record_.get(), mode_)) {
            GetUIService()->ShowInfo("所得项目基础数据有问题：所得项目为空，请联系主管税务机关！");
            return false;
        }
        IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager();
        if (!summary_) summary_ = category ? category->GetTaxItemManagerHZXM() : nullptr;
        if (!summary_) throw Exception("创建汇总申报管理接口失败！");
        sdyf_ = category->GetDeclareManager()->GetSDYF();
        sdxm_ = caller_->GetSDXM();
        if (mode_ != 0) {
            if (!record_) throw Exception("没有要编辑的记录。");
            sdxm_ = record_->GetSDXM();
        } else if (funcCode_ == "06-02-02-00") {
            sdxm_ = Items()->GetDM0401();
        }
        if (!MakeEditRecord()) {
            GetUIService()->ShowInfo("基础数据有问题，请联系主管税务机关！");
            return false;
        }
        InitForm();
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[ShowYKYJReportHzEdit]") + e.what());
        return false;
    }
}

bool TReportHzEditLogic::MakeEditRecord() {
    TLogScope trace("TFrm_YJYKReportEdit.CreateEditTaxItem");
    IPtr<IARU_YKYJ_TaxItem> item;
    baseOk_ = summary_->NewTaxItem(item, sdxm_) == 0 && item;
    if (!baseOk_) {
        baseError_ = summary_->GetLastError() ? summary_->GetLastError()->GetErrorMsg() : std::string();
        return false;
    }
    edited_ = item;
    if (mode_ != 0 && record_) edited_->AssignFrom(record_.get());
    FillItems();
    return true;
}

void TReportHzEditLogic::FillItems() {
    IPtr<ISDXMCodeDict> d = Items();
    TEditField& f = *Field("cbxSDXM");
    f.Items.clear();
    std::vector<std::string> codes;
    if (!IsLabour()) codes = {sdxm_};
    else if (funcCode_ == "06-02-02-00") codes = {d->GetDM0401(), d->GetDM0499()};
    else codes = {d->GetDM0402(), d->GetDM0403(), d->GetDM0489()};
    for (const std::string& code : codes) f.Items.emplace_back(d->GetNameByCode(code).Text(), code);
    f.Text.clear();
    for (const auto& item : f.Items)
        if (item.second == edited_->GetSDXM()) f.Text = item.first;
    f.Enabled = mode_ == 0;
}

void TReportHzEditLogic::InitForm() {
    TLogScope trace("TFrm_YJYKReportEdit.InitForm");
    static const char* const suffixes[] = {" 新增", " 编辑", " 浏览"};
    title_ = caller_->GetCaption() + suffixes[mode_ == 0 ? 0 : mode_ == -1 ? 2 : 1];
    Field("cbxYJCFY")->Items = {{"0.00", "0.00"}, {"5000.00", "5000.00"}};
    IPtr<IStringList> rates, quick;
    TEditField& sl = *Field("cbxSL");
    sl.Items.clear();
    if (summary_->GetSLSSKCSListFromSDXM(edited_->GetSDXM(), edited_->GetSDYF().empty() ? sdyf_ : edited_->GetSDYF(),
                                         rates, quick))
        for (int i = 0; rates && i < rates->Count(); ++i)
            sl.Items.emplace_back(rates->Get(i), quick && i < quick->Count() ? quick->Get(i) : std::string());
    if (mode_ == 1) Field("cbxSL")->Enabled = false;
    if (mode_ == -1) {
        for (const std::string& name : Order()) {
            TEditField& f = *Field(name);
            if (IsTypedControl(f.Control)) f.ReadOnly = true;
            if (f.Control == TEditControl::Combo) f.Enabled = false;
        }
    }
    IPtr<ISDXMCodeDict> d = Items();
    const std::set<std::string> withoutDonation = {d->GetDM0401(), d->GetDM0402(), d->GetDM0403(), d->GetDM0489(),
                                                   d->GetDM0499(), d->GetDM0500(), d->GetDM0600()};
    const bool noDonation = withoutDonation.count(edited_->GetSDXM()) > 0;
    Field("edtZYKCDJZE")->Visible = Field("edtLJZYKCDJZE")->Visible = !noDonation;
    ApplyEnableRules();
    ShowAfresh();
}

void TReportHzEditLogic::ApplyEnableRules() {
    try {
        const std::string code = edited_->GetSDXM();
        for (const TEnableRule& r : EnableRules()) {
            bool on = std::find(r.Codes.begin(), r.Codes.end(), code) != r.Codes.end();
            if (r.FromInfantCareYear) on = on && sdyf_ >= "202201";
            for (const char* key : r.Keys)
                if (TEditField* f = Field(FieldOf(key))) f->Enabled = on && mode_ != -1;
        }
        IPtr<ISDXMCodeDict> d = Items();
        const std::set<std::string> deducting = {d->GetDM0101(), d->GetDM0107(), d->GetDM0111(),
                                                 d->GetDM0402(), d->GetDM0403(), d->GetDM0489()};
        Field("cbxYJCFY")->Text = deducting.count(code) ? "5000.00" : "0.00";
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportHzEdit.InitDataControl]") + e.what());
    }
}

void TReportHzEditLogic::SetDataToView(const std::string& except) {
    try {
        Field("edtQSRQ")->Text = edited_->GetQSRQ().Value > 1 ? FormatDateTime("yyyy-mm-dd", edited_->GetQSRQ()) : "";
        Field("edtZZRQ")->Text = edited_->GetZZRQ().Value > 1 ? FormatDateTime("yyyy-mm-dd", edited_->GetZZRQ()) : "";
        for (const auto& [key, name] : kFieldMap) {
            if (!Shown(name) || name == except || HasInputFault(name) || std::string(name) == "cbxYJCFY") continue;
            TEditField& f = *Field(name);
            if (std::string(name) == "cbxSL") SetChoice(f, summary_->GetTextByPropName(edited_.get(), "SL"));
            else f.Text = summary_->GetTextByPropName(edited_.get(), key);
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.SetDataToView]") + e.what());
    }
}

void TReportHzEditLogic::SetViewToData() {
    try {
        const bool byList = Supports<IARU_YKYJ_TaxItemManagerGZXJ>(caller_.get()) || IsLabour();
        if (byList) {
            const std::string code = Items()->GetCodeByName(Field("cbxSDXM")->Text).Text();
            if (!code.empty()) edited_->SetSDXM(code);
        } else {
            edited_->SetSDXM(caller_->GetSDXM());
        }
        edited_->SetSDYF(sdyf_);
        edited_->SetGXBZ(1);
        ClearInputFaults();
        for (const auto& [key, name] : kFieldMap) {
            if (!Shown(name)) continue;
            const TEditField& f = *Field(name);
            std::string failure;
            if ((IsTypedControl(f.Control) || f.Control == TEditControl::Combo) &&
                !summary_->TrySetTextByPropName(edited_.get(), key, f.Text, failure))
                NoteInputFault(name, failure);
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.SetViewToData]") + e.what());
    }
}

void TReportHzEditLogic::FieldChanged(const std::string& name, const std::string& text) {
    TEditField* f = Field(name);
    if (!f) return;
    f->Text = text;
    if (!live_ || !f->Enabled || f->ReadOnly) return;
    try {
        live_ = false;
        SetViewToData();
        edited_->Calc("");
        SetDataToView(name);
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.edtControlChange]") + e.what());
    }
    live_ = true;
}

bool TReportHzEditLogic::CheckData() {
    TLogScope trace("TFrm_YJYKReportEdit.CheckData");
    try {
        ClearHints();
        IPtr<IUIService> ui = GetUIService();
        if (ShowInputFaults()) return false;
        if (!baseOk_) {
            ui->ShowInfo(baseError_.empty() ? "基础数据存在问题，当前信息不能保存。" : baseError_);
            return false;
        }
        if (summary_->VerifyObject(edited_.get(), Params()) != 0 &&
            ShowVerifyInfos(
                edited_->GetErrorMsg(),
                [this](const std::string& prop) -> TEditField* {
                    if (TEditField* f = Field(FieldOf(prop))) return f;
                    if (TEditField* f = Field("edt" + prop)) return f;
                    return Field("cbx" + prop);
                },
                false) != 0)
            return false;
        if (mode_ != 0) return true;
        IPtr<IARU_YKYJ_TaxItem> other;
        if (summary_->NewTaxItem(other, sdxm_) != 0 || !other) {
            ui->ShowError(summary_->GetLastError()->GetErrorMsg());
            return false;
        }
        other->AssignFrom(edited_.get());
        bool found = false;
        if (summary_->LoadExistData(other.get(), found) != 0) {
            ui->ShowError(summary_->GetLastError()->GetErrorMsg());
            return false;
        }
        exists_ = found;
        return !found || ui->AskYesNo("已经存在该税率的本月汇总申报数据，是否覆盖？");
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.CheckData]") + e.what());
        return false;
    }
}

bool TReportHzEditLogic::DoSave() {
    TLogScope trace("TFrm_YJYKReportEdit.DoSave");
    try {
        SetViewToData();
        if (!CheckData()) return false;
        const bool update = mode_ != 0 || exists_;
        edited_->SetTagValue("SAVETYPE", update ? "UPDATE" : "INSERT");
        edited_->SetGXBZ(1);
        const int result = summary_->SaveObject(edited_.get(), update ? "SAVETYPE=UPDATE;" : "SAVETYPE=INSERT;");
        const bool insert = edited_->GetTagValue("SAVETYPE") == "INSERT";
        if (result != 0) {
            ShowErrorInfo(mode_ == 0 ? "新增报表" : "修改报表", summary_->GetLastError().get(), "关闭");
            return false;
        }
        savedFlag_ = true;
        IPtr<IARU_YKYJ_TaxItems> loaded = summary_->GetTaxItems();
        if (!insert) {
            if (IPtr<IARU_YKYJ_TaxItem> row = TakeIntoLoaded(loaded.get(), edited_.get())) record_ = row;
            GetUIService()->ShowInfo("修改成功！");
            if (saved_) saved_(true);
            TakeSnapshot();
            return true;
        }
        if (loaded) loaded->AddTaxItem(edited_.get());
        GetUIService()->ShowInfo("新增成功！");
        if (saved_) saved_(false);
        exists_ = false;
        MakeEditRecord();
        ShowAfresh();
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TFrm_YJYKReportEdit.DoSave]") + e.what());
        return false;
    }
}

void TReportHzEditLogic::Move(bool forward) {
    bool noNext = false, noPrev = false;
    IPtr<IARU_YKYJ_TaxItem> row = RowToMoveTo(*this, forward, navigate_, true, noNext, noPrev);
    if (!row) return;
    record_ = row;
    sdxm_ = row->GetSDXM();
    if (!MakeEditRecord()) return;
    ShowAfresh();
    Field("cbxSDXM")->Enabled = false;
    Moved(noPrev, noNext);
}

}  // namespace kv
