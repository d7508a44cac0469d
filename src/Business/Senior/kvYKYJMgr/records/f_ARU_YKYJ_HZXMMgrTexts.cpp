// The summary-declared item manager's display texts of a column layout and
// the month's stored totals per item.
#include "f_ARU_YKYJ_HZXMMgrImpl.h"
#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_TaxItemCommon.h"
#include "f_VarConstIntf.h"

namespace kv {

// ===== Texts ============================================================================

std::string TARU_YKYJ_TaxItemManagerHZXM::DoGetTextByColumn(const std::string& value, IColumnInfo& column) {
    const std::string prop = UpperCase(column.GetPropName());
    if ((prop == "SDYF" || prop == "KJYF") && value.size() == 6) return MonthDisplayText(value);
    if (prop == "SDXM") return SDXMName(value);
    if (column.GetColumnType() == 11) return YesNoDisplayText(value);
    return value;
}

std::string TARU_YKYJ_TaxItemManagerHZXM::GetTextByColumn(IARU_YKYJ_TaxItem* item, int index) {
    try {
        if (!item || index < 0 || index >= FColumns->Count()) return {};
        IPtr<IColumnInfo> c = FColumns->GetItem(index);
        const std::string prop = c->GetPropName();
        if (item->HasProp(prop)) return DoGetTextByColumn(item->GetPropAsTextByName(prop), *c);
        const std::string upper = UpperCase(prop);
        if (upper == "KJYWRID") return IntToStr(GetGlobalAgentID());
        if (upper == "SDYF") return MonthDisplayText(item->GetSDYF());
        if (upper == "KJYF") return MonthDisplayText(item->GetKJYF());
        if (upper == "GXBZ") return "1";
        switch (c->GetColumnType()) {
            case 1: return "0";
            case 2:
            case 3: return "0.00";
            case 10: return item->GetPropAsTextByName(prop) + "%";
            case 11: {
                IPtr<ISIFUCodeDict> yesNo = GetCodeDictService()->GetSIFUCodeDict();
                const bool yes = item->GetPropAsTextByName(prop) == "1";
                if (!yesNo) return yes ? "是" : "否";
                return yes ? yesNo->GetYesText() : yesNo->GetNoText();
            }
            default: return {};
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YKYJ_TaxItemManagerHZXM.GetTextByColumn]") + e.what());
        return {};
    }
}

std::string TARU_YKYJ_TaxItemManagerHZXM::GetTextByCaption(IARU_YKYJ_TaxItem* item, const std::string& caption) {
    return !item || caption.empty() ? std::string() : GetTextByColumn(item, FColumns->IndexOfCaption(caption));
}

std::string TARU_YKYJ_TaxItemManagerHZXM::GetTextByPropName(IARU_YKYJ_TaxItem* item, const std::string& propName) {
    return !item || propName.empty() ? std::string() : GetTextByColumn(item, FColumns->IndexOfPropName(propName));
}

bool TARU_YKYJ_TaxItemManagerHZXM::DoSetTextByColumn(IARU_YKYJ_TaxItem& item, IColumnInfo& column,
                                                     const std::string& text) {
    const std::string prop = UpperCase(column.GetPropName());
    if (prop == "SDYF") {
        // Six characters that are no month ("2022-1") are refused too.
        const std::string month = ParseMonthText(text);
        if (!IsPeriod(month)) throw EConvertError(Format("[%s]不是正确的月份数据格式。", {text}));
        item.SetSDYF(month);
        return true;
    }
    if (prop == "SDXM") {
        item.SetSDXM(ParseSDXMText(text));
        return true;
    }
    switch (column.GetColumnType()) {
        case 11:
            item.SetPropAsTextByName(column.GetPropName(), ParseYesNoText(text));
            return true;
        case 10:
            item.SetPropAsTextByName(column.GetPropName(), StringReplace(text, "%", ""));
            return true;
        case 6:
            if (text.size() != 8) return false;
            item.SetPropAsTextByName(column.GetPropName(),
                                     text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2));
            return true;
        default:
            return false;
    }
}

bool TARU_YKYJ_TaxItemManagerHZXM::TrySetTextByColumn(IARU_YKYJ_TaxItem* item, int index, const std::string& text,
                                                      std::string& failure) {
    try {
        if (!item || index < 0 || index >= FColumns->Count()) return true;
        IPtr<IColumnInfo> c = FColumns->GetItem(index);
        if (!item->HasProp(c->GetPropName())) return true;
        if (!DoSetTextByColumn(*item, *c, text)) item->SetPropAsTextByName(c->GetPropName(), text);
        return true;
    } catch (const std::exception& e) {
        failure = e.what();
        return false;
    }
}

bool TARU_YKYJ_TaxItemManagerHZXM::TrySetTextByCaption(IARU_YKYJ_TaxItem* item, const std::string& caption,
                                                       const std::string& text, std::string& failure) {
    return !item || caption.empty() || TrySetTextByColumn(item, FColumns->IndexOfCaption(caption), text, failure);
}

bool TARU_YKYJ_TaxItemManagerHZXM::TrySetTextByPropName(IARU_YKYJ_TaxItem* item, const std::string& propName,
                                                        const std::string& text, std::string& failure) {
    return !item || propName.empty() || TrySetTextByColumn(item, FColumns->IndexOfPropName(propName), text, failure);
}

// ===== Totals ===========================================================================

bool TARU_YKYJ_TaxItemManagerHZXM::QueryTotal(const char* expression, const std::string& sdxm,
                                              IPtr<IDBValue>& value) {
    IPtr<IHZSBKTXXCodeDict> dict = GetCodeDictService()->GetHZSBKTXXCodeDict();
    if (!dict) return false;
    const int32_t agent = GetGlobalAgentID();
    const std::string month = TaxItemEnv().DeclareSDYF();
    std::string sql;
    if (!sdxm.empty()) {
        if (!dict->IsItemEnabled(sdxm)) return false;
        sql = FormatSQL("SELECT %s FROM ARU_YKYJ_HZSJMXB WHERE KJYWRID=%d AND SDXM=%q AND SDYF=%q",
                        {expression, agent, sdxm, month});
    } else {
        std::string codes;
        for (const std::string& line : SplitString(dict->GetCodesText(), '\n')) {
            const std::string code = Trim(line);
            if (!code.empty()) codes += (codes.empty() ? "" : ",") + FormatSQL("%q", {code});
        }
        if (codes.empty()) return false;
        sql = FormatSQL("SELECT %s FROM ARU_YKYJ_HZSJMXB WHERE KJYWRID=%d AND SDYF=%q AND SDXM in (",
                        {expression, agent, month}) +
              codes + ")";
    }
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        LogSQLError(sql, query->GetLastError(), "TARU_YKYJ_TaxItemManagerHZXM.QueryTotal");
        FError->SetError(2002007, "查询数据库信息失败！");
        return false;
    }
    if (query->Eof()) return false;
    value = query->GetFields()->GetField(0);
    return true;
}

Currency TARU_YKYJ_TaxItemManagerHZXM::SumOf(const char* expression, const std::string& sdxm, bool floorAtZero) {
    try {
        IPtr<IDBValue> value;
        if (!QueryTotal(expression, sdxm, value)) return {};
        const Currency sum = value->IsNull() ? Currency() : value->AsCurrency();
        return floorAtZero && sum < Currency() ? Currency() : sum;
    } catch (const std::exception& e) {
        Failed("SumOf", e);
        return {};
    }
}

int TARU_YKYJ_TaxItemManagerHZXM::GetCount(const std::string& sdxm) {
    try {
        IPtr<IDBValue> value;
        return QueryTotal("count(1)", sdxm, value) ? value->AsInteger() : 0;
    } catch (const std::exception& e) {
        Failed("GetCount", e);
        return 0;
    }
}

Currency TARU_YKYJ_TaxItemManagerHZXM::GetSRE(const std::string& sdxm) { return SumOf("sum(SRE)", sdxm, false); }
Currency TARU_YKYJ_TaxItemManagerHZXM::GetLJSRE(const std::string& sdxm) { return SumOf("sum(LJSRE)", sdxm, false); }
Currency TARU_YKYJ_TaxItemManagerHZXM::GetYingKJSE(const std::string& sdxm) {
    return SumOf("sum(YNSE-JMSE)", sdxm, true);
}
Currency TARU_YKYJ_TaxItemManagerHZXM::GetYKJSE(const std::string& sdxm) { return SumOf("sum(YKJSE)", sdxm, false); }
Currency TARU_YKYJ_TaxItemManagerHZXM::GetYBTSE(const std::string& sdxm) { return SumOf("sum(YBTSE)", sdxm, true); }
Currency TARU_YKYJ_TaxItemManagerHZXM::GetYNSE(const std::string& sdxm) { return SumOf("sum(YNSE)", sdxm, true); }

}  // namespace kv
