// The base income record of the non-residents' return and the non-labour record.
#include "f_ARU_FJM_TaxItemImpl.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "f_BaseFuncsIntf.h"
#include "f_TaxItemFindings.h"
#include "f_CodeDictIntf.h"

namespace kv {

KV_PUBLISH(TARU_FJM_TaxItem) {
    using C = TARU_FJM_TaxItem;
    auto self = [](const C& c) -> C& { return const_cast<C&>(c); };
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Func<std::string>("GH", [self](const C& c) { return self(c).GetGH(); }, [](C& c, const std::string& v) { c.FGH = v; });
    p.Func<std::string>("XM", [self](const C& c) { return self(c).GetXM(); }, [](C& c, const std::string& v) { c.FXM = v; });
    p.Func<std::string>(
        "ZZLX", [self](const C& c) { return self(c).GetZZLX(); }, [](C& c, const std::string& v) { c.FZZLX = v; });
    p.Func<std::string>(
        "ZZHM", [self](const C& c) { return self(c).GetZZHM(); }, [](C& c, const std::string& v) { c.FZZHM = v; });
    // Published without a writer.
    p.Func<std::string>("GJ", [self](const C& c) { return self(c).GetGJ(); });
    p.Func<std::string>(
        "NSRID", [self](const C& c) { return self(c).GetNSRID(); }, [](C& c, const std::string& v) { c.FNSRID = v; });
    p.Func<std::string>(
        "SDXM", [](const C& c) { return c.FSDXM; }, [](C& c, const std::string& v) { c.SetSDXM(v); });
    p.Prop("QSRQ", &C::FQSRQ);
    p.Prop("ZZRQ", &C::FZZRQ);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("KJYF", &C::FKJYF);
    p.Prop("SRE", &C::FSRE);
    p.Prop("MSSD", &C::FMSSD);
    p.Prop("SREHS", &C::FSREHS);
    p.Prop("SJJZE", &C::FSJJZE);
    p.Prop("JZLX", &C::FJZLX);
    p.Prop("ZYKCDJZE", &C::FZYKCDJZE);
    p.Prop("ZYKCJZE_SX", &C::FZYKCJZE_SX);
    p.Prop("KCJJCXMHJ", &C::FKCJJCXMHJ);
    p.Prop("YNSSDE", &C::FYNSSDE);
    p.Prop("JCFY", &C::FJCFY);
    p.Prop("QT", &C::FQT);
    p.Prop("SQKCXMHJ", &C::FSQKCXMHJ);
    p.Prop("MSXMHJ", &C::FMSXMHJ);
    p.Prop("SL", &C::FSL);
    p.Prop("SSKCS", &C::FSSKCS);
    p.Prop("YNSE", &C::FYNSE);
    p.Prop("JMSE", &C::FJMSE);
    p.Prop("YINGKJSE", &C::FYINGKJSE);
    p.Prop("YKJSE", &C::FYKJSE);
    p.Prop("YBTSE", &C::FYBTSE);
    p.Prop("BZ", &C::FBZ);
    p.Prop("SJLY", &C::FSJLY);
    p.Prop("Tag", &C::FTag);
    p.Prop("ExcelContent", &C::FExcelContent);
    p.Prop("ErrorMsg", &C::FErrorMsg);
    // Through the record's own WYID, which the non-labour rows keep apart.
    p.Func<std::string>(
        "WYID", [self](const C& c) { return self(c).GetWYID(); }, [](C& c, const std::string& v) { c.SetWYID(v); });
    p.Prop("XDJM", &C::FXDJM);
}

TARU_FJM_TaxItem::TARU_FJM_TaxItem() : FWYID(GetBaseFuncs()->NewUniqueID()) {}

// ---- staff record ---------------------------------------------------------------------

IPtr<INsrItem> TARU_FJM_TaxItem::GetNsr() {
    if (!FNsr && FOnGetNsr && !FNsrLoaded) {
        try {
            IPtr<INsrItem> found;
            FOnGetNsr(FNSRID, found);
            FNsr = found;
        } catch (const std::exception& e) {
            LogMethodError("TARU_FJM_TaxItem.GetNsr", e);
        }
        FNsrLoaded = true;
    }
    return FNsr;
}

void TARU_FJM_TaxItem::SetNsr(INsrItem* v) {
    FNsr = v;
    if (!v) FNsrLoaded = false;
}

namespace {

// The staff record's value when one is attached, else the record's own.
template <class Getter>
std::string PersonField(TARU_FJM_TaxItem& item, const std::string& own, Getter getter) {
    IPtr<INsrItem> nsr = item.GetNsr();
    return nsr ? (nsr.get()->*getter)() : own;
}

}  // namespace

std::string TARU_FJM_TaxItem::GetGH() { return PersonField(*this, FGH, &INsrItem::GetGH); }
std::string TARU_FJM_TaxItem::GetXM() { return PersonField(*this, FXM, &INsrItem::GetXM); }
std::string TARU_FJM_TaxItem::GetZZLX() { return PersonField(*this, FZZLX, &INsrItem::GetZZLX); }
std::string TARU_FJM_TaxItem::GetZZHM() { return PersonField(*this, FZZHM, &INsrItem::GetZZHM); }
std::string TARU_FJM_TaxItem::GetGJ() { return PersonField(*this, FGJ, &INsrItem::GetGJ); }
std::string TARU_FJM_TaxItem::GetNSRID() { return PersonField(*this, FNSRID, &INsrItem::GetNSRID); }

bool TARU_FJM_TaxItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!TBusinessObject::TryAssignFrom(source, error)) return false;
    if (IPtr<IARU_FJM_TaxItem> item = Supports<IARU_FJM_TaxItem>(source)) FNsr = item->GetNsr();
    return true;
}

std::string TARU_FJM_TaxItem::GetRecordKey() {
    // Called for every record of a save: built without a format's parsing.
    const std::string nsrid = GetNSRID();
    std::string key = std::to_string(FKJYWRID);
    key.reserve(key.size() + nsrid.size() + FSDYF.size() + FSDXM.size() + 3);
    return key.append(1, '_').append(nsrid).append(1, '_').append(FSDYF).append(1, '_').append(FSDXM);
}

// ---- tag and findings -----------------------------------------------------------------

void TARU_FJM_TaxItem::SetTagValue(const std::string& key, const std::string& value) {
    GetBaseFuncs()->SetParamValue(FTag, key, value);
}
std::string TARU_FJM_TaxItem::GetTagValue(const std::string& key) { return GetBaseFuncs()->GetParamValue(FTag, key); }
bool TARU_FJM_TaxItem::TagValueExists(const std::string& key) { return GetBaseFuncs()->HasParam(FTag, key); }
void TARU_FJM_TaxItem::DeleteTagValue(const std::string& key) { GetBaseFuncs()->DeleteParam(FTag, key); }

bool TARU_FJM_TaxItem::UserChangeProp(const std::string& tagText, const std::string& propName) {
    try {
        return GetBaseFuncs()->GetParamValue(tagText, kTagColUserChange).find(propName) != std::string::npos;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItem.UserChangeProp", e);
        return false;
    }
}

void TARU_FJM_TaxItem::AddVerifyInfo(const std::string& propName, const std::string& msg, bool isHint,
                                     const std::string& rowId) {
    nlohmann::json list = ReadFindings(FErrorMsg);
    auto same = std::find_if(list.begin(), list.end(), [&](const nlohmann::json& e) {
        return e.is_object() && e.value("PropName", std::string()) == propName;
    });
    if (same != list.end()) {
        // An error takes over the text of the property's finding; a hint
        // leaves it.
        if (!isHint) (*same)["ErrorMsg"] = msg;
    } else {
        list.push_back({{"PropName", propName}, {"RowId", rowId}, {"ErrorMsg", msg}, {"Type", isHint ? "Hint" : "Error"}});
    }
    FErrorMsg = WriteFindings(list);
}

std::string TARU_FJM_TaxItem::GetFirstErrorMsg() {
    const nlohmann::json list = ReadFindings(FErrorMsg);
    if (list.empty() || !list[0].is_object()) return {};
    return list[0].value("ErrorMsg", std::string());
}

// ---- rates and reset ------------------------------------------------------------------

void TARU_FJM_TaxItem::FormatSLList(std::string& list) {
    if (list.empty()) return;
    std::vector<std::string> lines = SplitString(StringReplace(list, "\r", ""), '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();  // the break after the last line
    std::string out;
    for (const std::string& line : lines) {
        if (!out.empty()) out += "\r\n";
        double rate = 0;
        if (!TryStrToFloat(Trim(line), rate)) throw EConvertError(Format("'%s'不是有效的浮点数。", {line}));
        out += Currency::FromDouble(rate + 0.00001).ToString(2);
    }
    list = out;
}

int TARU_FJM_TaxItem::GetSLList(std::string& list, int& defaultIndex) {
    KV_TRACE("TARU_FJM_TaxItem.GetSLList");
    try {
        list = GetCodeDictService()->GetJSGSCodeDict()->GetSlList(FSDXM, FSDYF).Text();
        FormatSLList(list);
        defaultIndex = 0;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItem.GetSLList", e);
        return -1;
    }
}

void TARU_FJM_TaxItem::ClearData() {
    FErrorMsg.clear();
    FSDXM.clear();
    FSRE = FSREHS = FMSSD = FSJJZE = FZYKCDJZE = FZYKCJZE_SX = FKCJJCXMHJ = FYNSSDE = FSL = FYNSE = FJMSE =
        FYINGKJSE = FYKJSE = FYBTSE = Currency();
    FOnGetNsr = nullptr;
}

// ---- the common checks ----------------------------------------------------------------

int TARU_FJM_TaxItem::Verify(const std::string& rowId) {
    KV_TRACE("TARU_FJM_TaxItem.Verify");
    FErrorMsg.clear();
    try {
        VerifyCommon(rowId.empty() ? "-1" : rowId);
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxItem.Verify", e);
    }
    return FErrorMsg.empty() ? 0 : -1;
}

void TARU_FJM_TaxItem::VerifyCommon(const std::string& rowId) {
    IPtr<ISDXMCodeDict> sdxm = GetCodeDictService()->GetSDXMCodeDict();
    const bool cumulative = sdxm && FSDXM == sdxm->GetDM0109();
    const bool zeroAllowed = sdxm && (FSDXM == sdxm->GetDM0102() || FSDXM == sdxm->GetDM0104() ||
                                      FSDXM == sdxm->GetDM0109() || FSDXM == sdxm->GetDM0905());
    const std::string caption = GetSRECaption();
    const std::string ytd = cumulative ? "本年累计" : "";
    auto error = [&](const char* prop, const std::string& msg) { AddVerifyInfo(prop, msg, false, rowId); };
    auto overMax = [&](const char* prop, Currency v, const std::string& name) {
        if (v > kMaxAmount) error(prop, MsgOverMax(name.c_str()));
    };
    auto negative = [&](const char* prop, Currency v, const std::string& name) {
        if (v < Currency()) error(prop, MsgNegative(name.c_str()));
    };

    if (!AttachedNsr()) error("XM", kMsgNsrIncomplete);
    if (FZZRQ.Value < FQSRQ.Value) error("QSRQ", "所得起始日期不能大于所得终止日期。");
    overMax("SRE", FSRE, caption);
    if (zeroAllowed && FSRE < Currency()) error("SRE", caption + "不能小于零，请检查。");
    if (!zeroAllowed && FSRE <= Currency()) error("SRE", caption + "不能小于等于零，请检查。");
    if (FSRE < FMSSD && !cumulative) {
        error("MSSD", Format("免税收入不能大于%s，请检查。", {caption}));
    } else {
        overMax("MSSD", FMSSD, ytd + "免税收入");
    }
    negative("MSSD", FMSSD, ytd + "免税收入");
    overMax("QT", FQT, ytd + "其他");
    if (FQT <= kMaxAmount) {
        if (FSRE < FQT) error("QT", ytd + "其他不能大于" + caption);
        else if (FQT > Currency() && FBZ.empty())
            error("BZ", cumulative ? "根据政策要求，填写【本年累计其他】项，需在备注中写明具体扣除项目名称。"
                                   : kMsgRemarkForQT);
    }
    negative("QT", FQT, ytd + "其他");
    negative("ZYKCDJZE", FZYKCDJZE, ytd + "准予扣除的捐赠额");
    negative("YNSE", FYNSE, "应纳税额");
    overMax("JMSE", FJMSE, ytd + "减免税额");
    if (FJMSE <= kMaxAmount && FYNSE < FJMSE) error("JMSE", ytd + "减免税额不能大于应纳税额。");
    negative("JMSE", FJMSE, ytd + "减免税额");
    negative("YBTSE", FYBTSE, "应补退税额");
    overMax("KCJJCXMHJ", FKCJJCXMHJ, "扣除及减除项目合计");
    overMax("YKJSE", FYKJSE, ytd + "已缴税额");
    negative("YKJSE", FYKJSE, ytd + "已缴税额");
}

// ===== The non-labour record ============================================================

KV_PUBLISH(TARU_FJM_TaxItemFLDSD) {}

TARU_FJM_TaxItemFLDSD::TARU_FJM_TaxItemFLDSD() : FOwnWYID(GetBaseFuncs()->NewUniqueID()) {}

}  // namespace kv
