// Labour remuneration, author's remuneration and royalty records.
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_ARU_YKYJ_TaxItemImpl.h"
#include "f_ARU_YKYJ_Verify.h"

namespace kv {

namespace {

constexpr const char* kMsgFY = "当收入小于4000时，费用等于800，收入大于4000时，费用等于收入的20%。";

// Rows of several per person are keyed by their unique id.
std::string KeyOrWYID(TARU_YKYJ_TaxItem& item, std::string baseKey) {
    const std::string wyid = item.GetWYID();
    return wyid.empty() ? baseKey : wyid;
}

void OverMaxAndNegativeQT(TVerifier& v, const TARU_YKYJ_BQQTKC& qt) {
    v.Negative("BQQTKC.QT", qt.QT, "其他");
    v.OverMax("BQQTKC.QT", qt.QT, "其他");
}

}  // namespace

// ===== Labour remuneration ==========================================================

KV_PUBLISH(TARU_YKYJ_TaxItemLWBC) {
    using C = TARU_YKYJ_TaxItemLWBC;
    p.Func<IPtr<IARU_YKYJ_BQQTKC>>("BQQTKC", [](const C& c) { return c.PartIntf(); });
    p.Prop("FY", &C::FFY);
    p.Prop("JCFY", &C::FJCFY);
}

bool TARU_YKYJ_TaxItemLWBC::IsContinuousLabourItem() {
    const std::string sdxm = GetSDXM();
    return sdxm == kSDXM_BXYXYYJ || sdxm == kSDXM_ZQJJRYJ || sdxm == kSDXM_QTLXLWBC;
}

std::string TARU_YKYJ_TaxItemLWBC::GetItemKey() { return KeyOrWYID(*this, inherited::GetItemKey()); }

void TARU_YKYJ_TaxItemLWBC::ClearData() {
    inherited::ClearData();
    Part().Clear();
}

void TARU_YKYJ_TaxItemLWBC::Assign(IBusinessObject* source) {
    inherited::Assign(source);
    if (source) AssignPart(source, {"NJ", "SYJKBX", "SYYLBX", "QT", "JCFY", "YXKCDSF", "ZYCB"});
}

void TARU_YKYJ_TaxItemLWBC::Calc(const std::string&) {
    LogDebug("TARU_YKYJ_TaxItemLWBC.Calc Enter");
    try {
        const std::string sdxm = GetSDXM();
        if (sdxm == kSDXM_BXYXYYJ || sdxm == kSDXM_ZQJJRYJ) {
            FFY = MulDivRound2(GetSRE(), 20, 100);
            Part().ZYCB = MulDivRound2(GetSRE() - FFY, 25, 100);
            FJCFY = TaxItemEnv().BasicDeductionOf(GetSDYF());
        } else {
            FFY = CalcFY();
            if (sdxm == kSDXM_QTLXLWBC) FJCFY = TaxItemEnv().BasicDeductionOf(GetSDYF());
        }
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemLWBC.Calc", e);
    }
    LogDebug("TARU_YKYJ_TaxItemLWBC.Calc Leave");
}

int TARU_YKYJ_TaxItemLWBC::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemLWBC.Verify");
    TVerifier v(*this, rowId, inherited::Verify(rowId));
    try {
        TTaxItemEnv& env = TaxItemEnv();
        const TARU_YKYJ_BQQTKC& qt = Part();
        const std::string sdxm = GetSDXM();
        const Currency sre = GetSRE();
        const bool continuous = IsContinuousLabourItem();
        const char* p = continuous ? "本期" : "";

        if (!(env.BusinessSDYF() < env.BusinessKJYF())) {
            if (IPtr<INsrItem> nsr = GetNsr()) {
                const TEmploymentCodes codes = env.EmploymentCodes();
                const std::string type = IntToStr(nsr->GetRZSGLX());
                for (auto [item, needed] : {std::pair{kSDXM_BXYXYYJ, codes.InsuranceAgent},
                                            std::pair{kSDXM_ZQJJRYJ, codes.SecuritiesBroker},
                                            std::pair{kSDXM_QTLXLWBC, codes.Intern}})
                    if (sdxm == item && type != needed)
                        v.Error("XM", Format("【人员信息采集】中人员的任职受雇从业类型为[%s]才允许填写该所得项目。",
                                             {env.EmploymentTypeName(needed)}));
                if ((sdxm == kSDXM_YBLWBC || sdxm == kSDXM_QTFLXLWBC) && type == codes.Employee)
                    v.Error("XM", Format("【人员信息采集】中人员的任职受雇从业类型为[%s]不允许填写该所得项目。",
                                         {env.EmploymentTypeName(codes.Employee)}));
            }
        }
        const bool agentOrBroker = sdxm == kSDXM_BXYXYYJ || sdxm == kSDXM_ZQJJRYJ;
        if (agentOrBroker) {
            if (sre < qt.QT + qt.YXKCDSF + qt.ZYCB) v.Error("SRE", "其他+允许扣除的税费+展业成本不能大于本期收入，请检查。");
        } else if (sre < qt.QT + qt.YXKCDSF) {
            v.Error("SRE", Format("其他+允许扣除的税费不能大于%s收入，请检查。", {p}));
        }
        v.NotZero("BQQTKC.NJ", qt.NJ, "年金");
        if (qt.SYJKBX > kMaxAmount)
            v.Error("BQQTKC.SYJKBX", MsgOverMax("商业健康保险费"));
        else if (qt.SYJKBX > Currency(200))
            v.FailingHint("BQQTKC.SYJKBX",
                          Format("填写的[商业健康保险费]超过上限[%s]元，请确认是否已正确填写？", {"200.00"}));
        v.Negative("BQQTKC.SYJKBX", qt.SYJKBX, "商业健康保险费");
        v.Negative("BQQTKC.SYYLBX", qt.SYYLBX, "税延养老保险费");
        if (qt.SYYLBX > kMaxAmount) {
            v.Error("BQQTKC.SYYLBX", MsgOverMax("税延养老保险费"));
        } else {
            const Currency ceiling = env.SyylbxCeiling();
            if (qt.SYYLBX > ceiling)
                v.FailingHint("BQQTKC.SYYLBX", Format("税延养老保险费每月最多允许扣除%s元，您填写的值已超上限，请注意。",
                                                      {ceiling.ToString(2)}));
        }
        if (FFY != CalcFY())
            v.Error("FY", Format("当%s收入小于4000时，费用等于800，%s收入大于4000时，费用等于%s收入的20%%。", {p, p, p}));
        if (GetMSSD() > Max(sre - FFY, Currency()))
            v.Error("MSSD", Format("%s免税收入不能大于(%s收入-费用)，", {p, p}) +
                                (continuous ? "费用等于本期收入的20%"
                                            : "其中当收入小于4000时，费用等于800，收入大于4000时，费用等于收入的20%。"));
        v.Negative("BQQTKC.JCFY", qt.JCFY, "减除费用");
        OverMaxAndNegativeQT(v, qt);
        if (qt.QT > Currency() && GetBZ().empty()) v.Error("BZ", kMsgRemarkForQT);
        v.Negative("BQQTKC.YXKCDSF", qt.YXKCDSF, "允许扣除的税费");
        v.OverMax("BQQTKC.YXKCDSF", qt.YXKCDSF, "允许扣除的税费");
        if (agentOrBroker) {
            v.Negative("BQQTKC.ZYCB", qt.ZYCB, "展业成本");
            v.OverMax("BQQTKC.ZYCB", qt.ZYCB, "展业成本");
        } else {
            v.NotZero("BQQTKC.ZYCB", qt.ZYCB, "展业成本");
        }
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemLWBC.Verify", e);
    }
    return v.Result();
}

// ===== Author's remuneration and royalties ==============================================

namespace {

// The rules of author's remuneration and royalties; G3 (the default exempt
// part) is author's remuneration only, and the JCFY rule sits in another place.
void VerifyFeeKind(TVerifier& v, TARU_YKYJ_TaxItem& item, const TARU_YKYJ_BQQTKC& qt, Currency fy,
                   const Currency* defaultMSSD) {
    const Currency sre = item.GetSRE();
    if (sre < qt.Total()) v.Error("SRE", "本期其他扣除不能大于收入，请检查。");
    if (fy != item.CalcFY()) v.Error("FY", kMsgFY);
    if (defaultMSSD && item.GetMSSD() < *defaultMSSD)
        v.Error("MSSD", Format("%s不允许小于默认值%.2f", {"免税收入", defaultMSSD->ToDouble()}));
    if (item.GetMSSD() > Max(sre - fy, Currency()))
        v.Error("MSSD", "免税收入不能大于（收入-费用），其中当收入小于4000时，费用等于800，收入大于4000时，费用等于收入的20%。");
    v.NotZero("BQQTKC.NJ", qt.NJ, "年金");
    v.NotZero("BQQTKC.SYJKBX", qt.SYJKBX, "商业健康保险费");
    v.NotZero("BQQTKC.SYYLBX", qt.SYYLBX, "税延养老保险费");
    if (!defaultMSSD) v.Negative("BQQTKC.JCFY", qt.JCFY, "减除费用");
    OverMaxAndNegativeQT(v, qt);
    if (qt.QT > Currency() && item.GetBZ().empty()) v.Error("BZ", kMsgRemarkForQT);
    if (defaultMSSD) v.Negative("BQQTKC.JCFY", qt.JCFY, "减除费用");
    v.NotZero("BQQTKC.YXKCDSF", qt.YXKCDSF, "允许扣除的税费");
    v.NotZero("BQQTKC.ZYCB", qt.ZYCB, "展业成本");
}

}  // namespace

KV_PUBLISH(TARU_YKYJ_TaxItemGCSD) {
    using C = TARU_YKYJ_TaxItemGCSD;
    p.Func<IPtr<IARU_YKYJ_BQQTKC>>("BQQTKC", [](const C& c) { return c.PartIntf(); });
    p.Prop("FY", &C::FFY);
}

std::string TARU_YKYJ_TaxItemGCSD::GetItemKey() { return KeyOrWYID(*this, inherited::GetItemKey()); }

void TARU_YKYJ_TaxItemGCSD::ClearData() {
    inherited::ClearData();
    Part().Clear();
}

void TARU_YKYJ_TaxItemGCSD::Assign(IBusinessObject* source) {
    inherited::Assign(source);
    if (source) AssignPart(source, {"NJ", "SYJKBX", "SYYLBX", "QT", "JCFY"});
}

Currency TARU_YKYJ_TaxItemGCSD::GetDefaultMSSD() {
    return Max(Currency(), MulDivRound2(GetSRE() - FFY, 30, 100));
}

void TARU_YKYJ_TaxItemGCSD::Calc(const std::string& params) {
    LogDebug("TARU_YKYJ_TaxItemGCSD.Calc Enter");
    try {
        FFY = CalcFY();
        if (ParamValue(params, kTagSaveType) == "IMPORT_EXCEL" && GetMSSD() < GetDefaultMSSD())
            SetMSSD(GetDefaultMSSD());
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemGCSD.Calc", e);
    }
    LogDebug("TARU_YKYJ_TaxItemGCSD.Calc Leave");
}

int TARU_YKYJ_TaxItemGCSD::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemGCSD.Verify");
    TVerifier v(*this, rowId, inherited::Verify(rowId));
    try {
        const Currency def = GetDefaultMSSD();
        VerifyFeeKind(v, *this, Part(), FFY, &def);
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemGCSD.Verify", e);
    }
    return v.Result();
}

KV_PUBLISH(TARU_YKYJ_TaxItemTXQSYFSD) {
    using C = TARU_YKYJ_TaxItemTXQSYFSD;
    p.Func<IPtr<IARU_YKYJ_BQQTKC>>("BQQTKC", [](const C& c) { return c.PartIntf(); });
    p.Prop("FY", &C::FFY);
}

std::string TARU_YKYJ_TaxItemTXQSYFSD::GetItemKey() { return KeyOrWYID(*this, inherited::GetItemKey()); }

void TARU_YKYJ_TaxItemTXQSYFSD::ClearData() {
    inherited::ClearData();
    Part().Clear();
}

void TARU_YKYJ_TaxItemTXQSYFSD::Assign(IBusinessObject* source) {
    inherited::Assign(source);
    if (source) AssignPart(source, {"NJ", "SYJKBX", "SYYLBX", "QT", "JCFY"});
}

void TARU_YKYJ_TaxItemTXQSYFSD::Calc(const std::string&) {
    LogDebug("TARU_YKYJ_TaxItemTXQSYFSD.Calc Enter");
    try {
        FFY = CalcFY();
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemTXQSYFSD.Calc", e);
    }
    LogDebug("TARU_YKYJ_TaxItemTXQSYFSD.Calc Leave");
}

int TARU_YKYJ_TaxItemTXQSYFSD::Verify(const std::string& rowId) {
    KV_TRACE("TARU_YKYJ_TaxItemTXQSYFSD.Verify");
    TVerifier v(*this, rowId, inherited::Verify(rowId));
    try {
        VerifyFeeKind(v, *this, Part(), FFY, nullptr);
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_TaxItemTXQSYFSD.Verify", e);
    }
    return v.Result();
}

}  // namespace kv
