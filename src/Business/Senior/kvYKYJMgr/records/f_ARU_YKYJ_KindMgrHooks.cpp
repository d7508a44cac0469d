// Where single kinds differ from their definition: the column hooks, the
// wage manager's marks after deletions, the equity incentive's income of
// the month, the continuous-labour person rule, filed months and zero-income
// rows, and the text conversions of the annuity and internal-retirement rows.
#include "f_ARU_YKYJ_MgrImpl.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_ARU_YKYJ_Verify.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TARU_YKYJ_TaxItemManagerGZXJ) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerLWBC) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerAccumulateLWBC) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerGCSD) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerTXQSYFSD) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerQNJ) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerNJLQ) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerGQJL) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerJCLDHTYCXBC) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerTQTX) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerYQFZRSR) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerDWDJXZGSF) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerNTBC) {}
KV_PUBLISH(TARU_YKYJ_TaxItemManagerSSDYXSYYLJ) {}

// ===== Wages ==============================================================================

void TARU_YKYJ_TaxItemManagerGZXJ::BeforeColumnChange(IARU_YKYJ_TaxItem* item, const std::string& propName) {
    if (IPtr<IARU_YKYJ_TaxItemGZXJ> wage = Supports<IARU_YKYJ_TaxItemGZXJ>(item); wage && propName == "SRE")
        wage->SetSYGS("");
}

int TARU_YKYJ_TaxItemManagerGZXJ::DoAfterSaveObjects(IARU_YKYJ_TaxItems* items, const std::string&,
                                                      IProgressView* progress) {
    KV_TRACE("TARU_YKYJ_TaxItemManager.DoAfterSaveObjects");
    try {
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressGuard finish{view.get()};
        view->Start("正在更新纳税人更新标记", 100, "进度");
        // One mark per person and month, however many of the rows went.
        std::vector<std::string> persons;
        view->BeginSubRange(0, 50);
        for (int i = 0; i < items->GetCount(); ++i) {
            IPtr<IARU_YKYJ_TaxItem> item = items->GetTaxItem(i);
            if (item->GetTagValue(kTagSaveType) == "DELETE") {
                const std::string where = FormatSQL("WHERE KJYWRID=%d AND NSRID=%q AND SDYF=%q",
                                                    {item->GetKJYWRID(), item->GetNSRID(), item->GetSDYF()});
                if (std::find(persons.begin(), persons.end(), where) == persons.end()) persons.push_back(where);
            }
            view->SetPosition(i);
            if (i % 50 == 0) view->ProcessMessages();
        }
        view->EndSubRange();
        view->BeginSubRange(50, 100);
        for (size_t i = 0; i < persons.size(); ++i) {
            if (UpdateGXBZByNSR(persons[i]) != 0) return -1;
            view->SetPosition(int(i));
            if (i % 50 == 0) view->ProcessMessages();
        }
        view->EndSubRange();
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManager.DoAfterSaveObjects", e);
    }
}

int TARU_YKYJ_TaxItemManagerGZXJ::UpdateGXBZByNSR(const std::string& where) {
    try {
        const std::string sql = FormatSQL("UPDATE %s SET GXBZ = %d %s", {GetTableName(), 1, where});
        IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
        if (!command->ExecuteSQL(sql)) {
            FErrorInfo->SetError(1, "数据执行出错。");
            LogError("TARU_YKYJ_TaxItemManagerGZXJ.UpdateGXBZByNSR报错：" + sql);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManagerGZXJ.UpdateGXBZByNSR", e);
    }
}

// ===== Equity incentive ===================================================================

void TARU_YKYJ_TaxItemManagerGQJL::BeforeColumnChange(IARU_YKYJ_TaxItem* item, const std::string& propName) {
    if (IPtr<IARU_YKYJ_TaxItemGQJL> equity = Supports<IARU_YKYJ_TaxItemGQJL>(item); equity && propName == "SRE")
        equity->SetSYGS("");
}

Currency TARU_YKYJ_TaxItemManagerGQJL::GetBQSRE() {
    try {
        const std::string sql = FormatSQL("SELECT SUM(SRE) + 0.00 FROM %s WHERE KJYWRID=%d AND SDYF=%q AND SDXM =%q",
                                          {GetTableName(), AgentID(), DeclareSDYF(), GetSDXM()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            LogError("TARU_YKYJ_TaxItemManagerGQJL.GetBQSRE：" + sql);
            return {};
        }
        return query->Eof() ? Currency() : query->GetFields()->GetField(0)->AsCurrency();
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemManagerGQJL.GetBQSRE", e);
        return {};
    }
}

// ===== Labour ============================================================================

void TARU_YKYJ_TaxItemManagerLWBC::AfterColumnChange(IARU_YKYJ_TaxItem* item, const std::string& propName) {
    IPtr<IARU_YKYJ_TaxItemLWBC> labour = Supports<IARU_YKYJ_TaxItemLWBC>(item);
    if (!labour || propName != "SRE") return;
    labour->SetFY(labour->CalcFY());
    const std::string sdxm = labour->GetSDXM();
    if (sdxm == kSDXM_BXYXYYJ || sdxm == kSDXM_ZQJJRYJ)
        labour->GetBQQTKC()->SetZYCB(MulDivRound2(labour->GetSRE() - labour->GetFY(), 25, 100));
}

namespace {

// The continuous item a person's employment type may fill, empty for none.
std::string ContinuousItemOf(int type, const TEmploymentCodes& codes) {
    const std::pair<const std::string*, const char*> items[] = {
        {&codes.InsuranceAgent, kSDXM_BXYXYYJ}, {&codes.SecuritiesBroker, kSDXM_ZQJJRYJ}, {&codes.Intern, kSDXM_QTLXLWBC}};
    for (const auto& [code, sdxm] : items)
        if (type == EmploymentCodeNumber(*code)) return sdxm;
    return {};
}

}  // namespace

int TARU_YKYJ_TaxItemManagerAccumulateLWBC::DoFilterNsr(INsrItem* nsr, std::string& propName,
                                                        IARU_YKYJ_TaxItem* item) {
    KV_TRACE("TARU_YKYJ_TaxItemManagerAccumulateLWBC.DoFilterNsr");
    try {
        if (!nsr) return 0;
        TTaxItemEnv& env = TaxItemEnv();
        const std::string sdyf = env.BusinessSDYF();
        const bool earlier = sdyf < env.BusinessKJYF();
        const TEmploymentCodes codes = env.EmploymentCodes();
        const int type = nsr->GetRZSGLX();
        const std::string typeText = IntToStr(type);
        const bool intern = type == EmploymentCodeNumber(codes.Intern);
        const std::string sdxm = item ? item->GetSDXM() : std::string();
        const bool otherContinuous = item && sdxm == kSDXM_QTLXLWBC;
        if (!earlier && nsr->GetNSRZT() != 0) return Refuse(propName, "NSRZT", 2002023, "状态不能为[非正常]。");
        if (sdyf < "202007") {
            if (otherContinuous) return Refuse(propName, "XM", 1, "2020年7月之前的税款所属期不能申报其他连续劳务报酬。");
        } else if (item && intern != otherContinuous) {
            return Refuse(propName, "XM", 1,
                          Format("任职受雇从业类型[%s]不允许填写[%s]", {env.EmploymentTypeName(typeText), SDXMName(sdxm)}));
        }
        if (earlier) return 0;
        if (ContinuousItemOf(type, codes).empty())
            return Refuse(propName, "XM", 1,
                          Format("任职受雇从业类型[%s]不允许填写劳务报酬(保险营销员、证券经纪人、其他连续劳务)",
                                 {env.EmploymentTypeName(typeText)}));
        if (!item) return 0;
        const std::pair<const char*, const std::string*> needs[] = {
            {kSDXM_BXYXYYJ, &codes.InsuranceAgent}, {kSDXM_ZQJJRYJ, &codes.SecuritiesBroker}, {kSDXM_QTLXLWBC, &codes.Intern}};
        for (const auto& [code, needed] : needs)
            if (sdxm == code && type != EmploymentCodeNumber(*needed))
                return Refuse(propName, "XM", 1,
                              Format("【人员信息采集】中人员的任职受雇从业类型为[%s]才允许填写该所得项目。",
                                     {env.EmploymentTypeName(*needed)}));
        return 0;
    } catch (const std::exception& e) {
        return Failed("TARU_YKYJ_TaxItemManagerAccumulateLWBC.DoFilterNsr", e);
    }
}

std::string TARU_YKYJ_TaxItemManagerAccumulateLWBC::GetHistorySBYFList() {
    KV_TRACE("TARU_YKYJ_TaxItemManagerAccumulateLWBC.GetHistorySBYFList");
    try {
        std::string text;
        for (const std::string& m : FiledEarlierMonths()) text += m + "\r\n";
        return text;
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemManagerAccumulateLWBC.GetHistorySBYFList", e);
        return {};
    }
}

std::string TARU_YKYJ_TaxItemManagerAccumulateLWBC::ZeroRowItem(INsrItem& nsr, const std::string&,
                                                                 std::string& line) {
    TTaxItemEnv& env = TaxItemEnv();
    const std::string sdxm = ContinuousItemOf(nsr.GetRZSGLX(), env.EmploymentCodes());
    if (sdxm.empty()) {
        line = Format("姓名【%s】证件类型【%s】证件号码【%s】任职受雇从业类型【%s】不可填写%s。",
                      {nsr.GetXM(), ZZLXName(nsr.GetZZLX()), nsr.GetZZHM(),
                       env.EmploymentTypeName(IntToStr(nsr.GetRZSGLX())), GetCaption()});
        return {};
    }
    const std::string sdyf = env.BusinessSDYF();
    if (!(sdyf < env.BusinessKJYF()) &&
        (nsr.GetNSRZT() != 0 || GetBaseFuncs()->DateToMonthText(nsr.GetRZSGRQ()) > sdyf))
        return {};
    return sdxm;
}

int TARU_YKYJ_TaxItemManagerAccumulateLWBC::ImportFromPreMonth(const std::string&, std::string&, IARU_YKYJ_TaxItems*,
                                                               IProgressView*) {
    FErrorInfo->SetError(1, "暂不支持该功能。");
    return -1;
}

// ===== Separately taxed kinds =============================================================

void TARU_YKYJ_TaxItemManagerSSDYXSYYLJ::AfterColumnChange(IARU_YKYJ_TaxItem* item, const std::string& propName) {
    IPtr<IARU_YKYJ_TaxItemSSDYXSYYLJ> pension = Supports<IARU_YKYJ_TaxItemSSDYXSYYLJ>(item);
    if (!pension) return;
    if (propName == "SRE") pension->SetMSSD(pension->CalcMSSD());
    else if (propName == "MSSD") pension->SetMSSD(Max(pension->GetMSSD(), pension->CalcMSSD()));
}

void TARU_YKYJ_TaxItemManagerTQTX::DoLoadFieldValue(const std::string& name, int column, IDBValue* value,
                                                   IARU_YKYJ_TaxItem* item) {
    TARU_YKYJ_KindManager::DoLoadFieldValue(name, column, value, item);
    if (name != "JCFY") return;
    if (IPtr<IARU_YKYJ_TaxItemTQTX> allowance = Supports<IARU_YKYJ_TaxItemTQTX>(item))
        allowance->GetBQQTKC()->SetJCFY(allowance->GetJCFY());
}

namespace {

template <class D>
std::string DictName(const IPtr<D>& dict, const std::string& code) {
    return dict ? dict->GetNameByCode(code).Text() : std::string();
}
template <class D>
std::string DictCode(const IPtr<D>& dict, const std::string& name) {
    return dict ? dict->GetCodeByName(name).Text() : std::string();
}

}  // namespace

TCellShow TARU_YKYJ_TaxItemManagerNJLQ::ShowOf(IColumnInfo& column, const std::string& prop) {
    if (prop == "SFYCXLQ") return {[](std::string& t) { t = t == "1" ? "是" : t == "0" ? "否" : ""; }};
    if (prop == "LQFS") return {[](std::string& t) { t = DictName(GetCodeDictService()->GetNJLQFSCodeDict(), t); }};
    if (prop == "LQYY") return {[](std::string& t) { t = DictName(GetCodeDictService()->GetNJLQYYCodeDict(), t); }};
    return TARU_YKYJ_KindManager::ShowOf(column, prop);
}

bool TARU_YKYJ_TaxItemManagerNJLQ::DoSetTextByColumn(IARU_YKYJ_TaxItem* item, IColumnInfo* column,
                                                     const std::string& text) {
    const std::string prop = UpperCase(column->GetPropName());
    if (prop == "SFYCXLQ") {
        item->SetPropAsTextByName(column->GetPropName(), SameText(text, "是") ? "1" : SameText(text, "否") ? "0" : "-1");
        return true;
    }
    if (prop == "LQFS" || prop == "LQYY") {
        const std::string code = prop == "LQFS" ? DictCode(GetCodeDictService()->GetNJLQFSCodeDict(), text)
                                                : DictCode(GetCodeDictService()->GetNJLQYYCodeDict(), text);
        item->SetPropAsTextByName(column->GetPropName(), code);
        return true;
    }
    return TARU_YKYJ_KindManager::DoSetTextByColumn(item, column, text);
}

bool TARU_YKYJ_TaxItemManagerNTBC::DoSetTextByColumn(IARU_YKYJ_TaxItem* item, IColumnInfo* column,
                                                     const std::string& text) {
    if (!SameText(column->GetPropName(), "FTYFS")) return TARU_YKYJ_KindManager::DoSetTextByColumn(item, column, text);
    const std::string months = Trim(text);
    item->SetPropAsTextByName(column->GetPropName(), months.empty() ? "0" : months);
    return true;
}

}  // namespace kv
