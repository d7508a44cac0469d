// Annual bonus, annuity and equity-incentive records.
#include "f_ARU_YKYJ_KindDefs.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_ARU_YKYJ_TaxItemImpl.h"
#include "f_ARU_YKYJ_Verify.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

// The first row of a query of the main connection; false (logged under
// method) when it fails.
bool QueryFirst(const char* method, const std::string& sql, IPtr<IDBQuery>& query) {
    query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogError(Format("%s 执行SQL【%s】异常，原因：%s。", {method, sql, query->GetLastError()}));
        return false;
    }
    return true;
}

}  // namespace

// ===== Annual bonus ===================================================================

KV_PUBLISH(TARU_YKYJ_TaxItemQNJ) {
    using C = TARU_YKYJ_TaxItemQNJ;
    p.Func<IPtr<IARU_YKYJ_BQQTKC>>("BQQTKC", [](const C& c) { return c.PartIntf(); });
    p.Prop("DYGZ", &C::FDYGZ);
    p.Prop("DYGZJCFY", &C::FDYGZJCFY);
    p.Prop("YGZXJSDYJCFYECE", &C::FYGZXJSDYJCFYECE);
}

void TARU_YKYJ_TaxItemQNJ::ClearData() {
    inherited::ClearData();
    Part().Clear();
}

void TARU_YKYJ_TaxItemQNJ::Assign(IBusinessObject* source) {
    inherited::Assign(source);
    if (source) AssignPart(source, {"NJ", "SYJKBX", "SYYLBX", "QT"});
}

void TARU_YKYJ_TaxItemQNJ::Calc(const std::string&) { KV_TRACE("TARU_YKYJ_TaxItemQNJ.Calc"); }

int TARU_YKYJ_TaxItemQNJ::CheckGzxjExist(std::string& msg) {
    KV_TRACE("TARU_YKYJ_TaxItemQNJ.CheckGzxjExist");
    msg.clear();
    try {
        IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
        IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = facade ? facade->GetTaxItemManagerGZXJ() : nullptr;
        if (!wages) throw Exception("创建工资薪金管理接口失败！");
        IPtr<IARU_YKYJ_TaxQueryCondition> condition = wages->NewQueryCondition();
        condition->SetNSRID(GetNSRID());
        condition->SetSDXM(kSDXM_GZXJ);
        condition->SetPreciseQuery(true);
        IPtr<IARU_YKYJ_TaxItems> rows = wages->NewTaxItems();
        if (wages->LoadObjects(rows, true, false, condition.get(), nullptr, nullptr) == -1) {
            msg = wages->GetLastError()->GetErrorMsg();
            return -1;
        }
        if (rows->GetCount() > 0) return 0;
        msg = "检测到该人员不存在工资薪金数据，请先填写。";
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemQNJ.CheckGzxjExist", e);
    }
    return -1;
}

int TARU_YKYJ_TaxItemQNJ::CheckQnjExist(std::string& msg) {
    KV_TRACE("TARU_YKYJ_TaxItemQNJ.CheckQnjExist");
    msg.clear();
    try {
        const std::string sdyf = GetSDYF();
        const std::string year = sdyf.substr(0, 4);
        const std::string sql = FormatSQL(
            "SELECT SDYF FROM %s WHERE KJYWRID=%d AND NSRID=%q AND SDYF<>%q AND SDYF>=%q AND SDYF<=%q ORDER BY SDYF",
            {KindQNJ().Table, GetGlobalAgentID(), GetNSRID(), sdyf, year + "01", year + "12"});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) {
            msg = "查询数据库信息失败。";
            return -1;
        }
        if (query->Eof()) return 0;
        const std::string found = query->GetFields()->GetField(0)->GetAsString();
        msg = Format("人员在[%s]年[%s]月已填写[%s]信息。",
                     {year, found.size() >= 6 ? found.substr(4, 2) : std::string(), KindQNJ().Caption});
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemQNJ.CheckQnjExist", e);
    }
    return -1;
}

int TARU_YKYJ_TaxItemQNJ::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemQNJ.Verify");
    TVerifier v(*this, rowId, inherited::Verify(rowId));
    std::string msg;
    if (GetTagValue(kTagSaveType) == "INSERT" && CheckQnjExist(msg) == -1) {
        v.Error("SRE", msg);
        return v.Result();
    }
    try {
        const TARU_YKYJ_BQQTKC& qt = Part();
        if (GetSRE() < qt.Total()) v.Error("SRE", "本期其他扣除不能大于收入，请检查。");
        v.Negative("BQQTKC.JCFY", qt.JCFY, "减除费用");
        if (qt.SYJKBX > Currency(200))
            v.FailingHint("BQQTKC.SYJKBX", Format("填写的[商业健康保险费]超过上限[%s]元，请注意。", {"200.00"}));
        v.NotZero("BQQTKC.NJ", qt.NJ, "年金");
        v.NotZero("BQQTKC.SYJKBX", qt.SYJKBX, "商业健康保险费");
        v.NotZero("BQQTKC.SYYLBX", qt.SYYLBX, "税延养老保险费");
        v.Negative("BQQTKC.QT", qt.QT, "其他");
        v.OverMax("BQQTKC.QT", qt.QT, "其他");
        if (qt.QT > Currency() && GetBZ().empty()) v.Error("BZ", kMsgRemarkForQT);
        v.NotZero("BQQTKC.YXKCDSF", qt.YXKCDSF, "允许扣除的税费");
        v.NotZero("BQQTKC.ZYCB", qt.ZYCB, "展业成本");
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemQNJ.Verify", e);
    }
    return v.Result();
}

// ===== Annuity ==========================================================================

KV_PUBLISH(TARU_YKYJ_TaxItemNJLQ) {
    using C = TARU_YKYJ_TaxItemNJLQ;
    p.Prop("YWSJFE", &C::FYWSJFE);
    p.Prop("QBJFE", &C::FQBJFE);
    p.Prop("FTYFS", &C::FFTYFS);
    p.Prop("SFYCXLQ", &C::FSFYCXLQ);
    p.Func<IPtr<IARU_YKYJ_BQQTKC>>("BQQTKC", [](const C& c) { return c.PartIntf(); });
    p.Prop("LQFS", &C::FLQFS);
    p.Prop("LQYY", &C::FLQYY);
}

void TARU_YKYJ_TaxItemNJLQ::Assign(IBusinessObject* source) {
    inherited::Assign(source);
    if (source) AssignPart(source, {"NJ", "SYJKBX", "SYYLBX", "QT", "JCFY"});
}

void TARU_YKYJ_TaxItemNJLQ::Calc(const std::string&) {
    KV_TRACE("TARU_YKYJ_TaxItemNJLQ.Calc");
    if (FSFYCXLQ == 1) FLQFS.clear();
    else if (FSFYCXLQ == 0) FLQYY.clear();
}

int TARU_YKYJ_TaxItemNJLQ::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemNJLQ.Verify");
    TVerifier v(*this, rowId, inherited::Verify(rowId));
    try {
        const TARU_YKYJ_BQQTKC& qt = Part();
        const Currency sre = GetSRE();
        if (sre <= Currency()) v.Error("SRE", "年金领取收入不能小于等于0。");
        if (FYWSJFE < Currency()) v.Error("YWSJFE", "已完税缴费额不能小于0。");
        v.OverMax("YWSJFE", FYWSJFE, "已完税缴费额");
        if (FYWSJFE > FQBJFE) v.Error("YWSJFE", "已完税缴费额不能大于全部缴费额。");
        if (FQBJFE <= Currency()) v.Error("QBJFE", "全部缴费额不能小于等于0。");
        // An empty choice and a text the import could not read are told apart
        // by the tag the import leaves; the other receiving field is reset.
        auto choice = [&](bool applies, std::string& field, const char* key, std::string& other, const char* label) {
            if (!applies || !field.empty()) return;
            const std::string typed = GetTagValue(key);
            v.Error(key, typed.empty() ? Format("请选择[%s]。", {label}) : Format("[%s]不正确。", {label}));
            if (TagValueExists(key)) {
                DeleteTagValue(key);
                other.clear();
            }
        };
        choice(FSFYCXLQ == 1, FLQYY, "LQYY", FLQFS, "领取原因");
        choice(FSFYCXLQ == 0, FLQFS, "LQFS", FLQYY, "领取方式");
        if (FSFYCXLQ != 1 && FSFYCXLQ != 0) v.Error("SFYCXLQ", "请选择[是否一次性领取]。");
        if (sre < qt.QT) v.Error("SRE", "其他不能大于年金领取收入额，请检查。");
        v.NotZero("BQQTKC.NJ", qt.NJ, "年金");
        v.Negative("BQQTKC.SYJKBX", qt.SYJKBX, "商业健康保险费");
        if (qt.SYJKBX > Currency(200))
            v.FailingHint("BQQTKC.SYJKBX", Format("填写的[商业健康保险费]超过上限[%s]元，请注意。", {"200.00"}));
        if (qt.SYYLBX > kMaxAmount) {
            v.Error("BQQTKC.SYYLBX", MsgOverMax("税延养老保险费"));
        } else {
            const Currency ceiling = TaxItemEnv().SyylbxCeiling();
            if (qt.SYYLBX > ceiling)
                v.FailingHint("BQQTKC.SYYLBX", Format("税延养老保险费每月最多允许扣除%s元，您填写的值已超上限，请注意。",
                                                      {ceiling.ToString(2)}));
        }
        v.Negative("BQQTKC.SYYLBX", qt.SYYLBX, "税延养老保险费");
        v.Negative("BQQTKC.JCFY", qt.JCFY, "减除费用");
        v.Negative("BQQTKC.QT", qt.QT, "其他");
        v.OverMax("BQQTKC.QT", qt.QT, "其他");
        if (qt.QT > Currency() && GetBZ().empty()) v.Error("BZ", kMsgRemarkForQT);
        v.NotZero("BQQTKC.YXKCDSF", qt.YXKCDSF, "允许扣除的税费");
        v.NotZero("BQQTKC.ZYCB", qt.ZYCB, "展业成本");
        if (FYWSJFE == FQBJFE) v.ConfirmHint("YWSJFE", "您填写的“已完税缴费额”等于“全部缴费额”，请确认是否属实。");
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemNJLQ.Verify", e);
    }
    return v.Result();
}

// ===== Equity incentive ===================================================================

KV_PUBLISH(TARU_YKYJ_TaxItemGQJL) {
    using C = TARU_YKYJ_TaxItemGQJL;
    p.Prop("LJSRE", &C::FLJSRE);
    p.Prop("QT", &C::FQT);
    p.Func<std::string>(
        "SYGS", [](const C& c) { return c.PackedText(kSYGSText); }, [](C& c, const std::string& v) { c.SetSYGS(v); });
    PublishWorkDays(p);
}

void TARU_YKYJ_TaxItemGQJL::Calc(const std::string&) {
    LogDebug("TARU_YKYJ_TaxItemGQJL.Calc Enter");
    try {
        Currency sre;
        if (ApportionedSRE(PackedText(kSYGSText), GetJNTS(), GetJWTS(), GetJNZF(), GetJWZF(), sre)) SetSRE(sre);
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemGQJL.Calc", e);
    }
    LogDebug("TARU_YKYJ_TaxItemGQJL.Calc Leave");
}

void TARU_YKYJ_TaxItemGQJL::LoadPreMonthLJSRE() {
    KV_TRACE("TARU_YKYJ_TaxItemGQJL.LoadPreMonthLJSRE");
    try {
        const std::string year = TaxItemEnv().DeclareSDYF().substr(0, 4);
        const std::string table = KindGQJL().Table;
        const std::string sql = FormatSQL(
            "SELECT LJSRE + SRE FROM %s WHERE KJYWRID=%d AND NSRID=%q AND SDYF=(SELECT MAX(SDYF) FROM %s WHERE "
            "KJYWRID=%d AND NSRID=%q AND SDYF>=%q AND SDYF<%q)",
            {table, GetGlobalAgentID(), GetNSRID(), table, GetGlobalAgentID(), GetNSRID(), year + "01", TaxItemEnv().BusinessSDYF()});
        IPtr<IDBQuery> query;
        if (QueryFirst("TARU_YKYJ_TaxItemGQJL.LoadPreMonthLJSRE", sql, query) && !query->Eof())
            FLJSRE = query->GetFields()->GetField(0)->AsCurrency();
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemGQJL.LoadPreMonthLJSRE", e);
    }
}

void TARU_YKYJ_TaxItemGQJL::LoadPreMonthYKJSE() {
    KV_TRACE("TARU_YKYJ_TaxItemGQJL.LoadPreMonthYKJSE");
    try {
        const std::string year = TaxItemEnv().DeclareSDYF().substr(0, 4);
        const std::string sql = FormatSQL(
            "SELECT IFNULL(J.YBTSE, 0) + IFNULL(M.YKJSE, 0) FROM ARU_YKYJ_GRGQJLSRJSB J LEFT JOIN %s M ON "
            "M.KJYWRID=J.KJYWRID AND M.SDYF=J.SDYF AND M.NSRID=J.NSRID WHERE J.KJYWRID=%d AND J.NSRID=%q AND "
            "J.SDYF=(SELECT MAX(SDYF) FROM ARU_YKYJ_GRGQJLSRJSB WHERE KJYWRID=%d AND NSRID=%q AND SDYF>=%q AND "
            "SDYF<%q)",
            {KindGQJL().Table, GetGlobalAgentID(), GetNSRID(), GetGlobalAgentID(), GetNSRID(), year + "01",
             TaxItemEnv().BusinessSDYF()});
        IPtr<IDBQuery> query;
        if (QueryFirst("TARU_YKYJ_TaxItemGQJL.LoadPreMonthYKJSE", sql, query) && !query->Eof())
            SetYKJSE(query->GetFields()->GetField(0)->AsCurrency());
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemGQJL.LoadPreMonthYKJSE", e);
    }
}

int TARU_YKYJ_TaxItemGQJL::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemGQJL.Verify");
    TVerifier v(*this, rowId, inherited::Verify(rowId));
    try {
        const Currency year = GetSRE() + FLJSRE;
        if (FLJSRE < Currency()) v.Error("LJSRE", "[本年累计股权激励收入（不含本月）]不能小于零，请检查。");
        if (GetMSSD() > year)
            v.Error("MSSD", "[本年累计免税收入]不能大于[本月股权激励收入]+[本年累计股权激励收入（不含本月）]，请检查。");
        v.Negative("QT", FQT, "本年累计其他");
        v.OverMax("QT", FQT, "本年累计其他");
        if (FQT > Currency() && GetBZ().empty())
            v.Error("BZ", "根据政策要求，填写[本年累计其他]项，需在备注中写明具体扣除项目名称。");
        if (FQT > year)
            v.Error("QT", "[本年累计其他]不能大于[本月股权激励收入]+[本年累计股权激励收入（不含本月）]，请检查。");
        if (!SkipsDayRules(PackedText(kSYGSText))) {
            if (GetSRZE() <= Currency()) {
                v.Error("JNZF", "项目[收入总额]不能小于等于零，请检查。");
                v.Error("JWZF", "项目[收入总额]不能小于等于零，请检查。");
            }
            VerifyWorkDays(v, GetJNTS(), GetJWTS(), GetJNZF(), GetJWZF());
        }
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemGQJL.Verify", e);
    }
    return v.Result();
}

}  // namespace kv
