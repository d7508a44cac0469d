#include "f_ARU_YKYJ_ZBXSYJKBXMgrImpl.h"

#include "f_ARU_YKYJ_SYJKBXItemImpl.h"
#include "f_InsuranceCode.h"

namespace kv {

// ---- the policy ------------------------------------------------------------------

KV_PUBLISH(TARU_YKYK_ZBXSYJKBXItem) {
    using C = TARU_YKYK_ZBXSYJKBXItem;
    p.Prop("PushtotaxID", &C::FPushtotaxID);
    p.Prop("NsrID", &C::FNsrID);
    p.Prop("GJ", &C::FGJ);
    p.Prop("XM", &C::FXM);
    p.Prop("ZZLX", &C::FZZLX);
    p.Prop("ZZHM", &C::FZZHM);
    p.Prop("SYSBM", &C::FSYSBM);
    p.Prop("NDBF", &C::FNDBF);
    p.Prop("NDKDKBF", &C::FNDKDKBF);
    p.Prop("YDBF", &C::FYDBF);
    p.Prop("YDKDKBF", &C::FYDKDKBF);
    p.Prop("BQKCJE", &C::FBQKCJE);
    p.Prop("SJXGSJ", &C::FSJXGSJ);
    p.Prop("BDSXRQ", &C::FBDSXRQ);
    p.Prop("BDZT", &C::FBDZT);
    p.Func<std::string>("BDZTCaption", [](const C& c) { return HealthBDZTCaption(c.FBDZT); });
    p.Prop("DKZT", &C::FDKZT);
    p.Func<std::string>("DKZTCaption", [](const C& c) { return DKZTCaptionOf(c.FDKZT); });
    p.Prop("GH", &C::FGH);
}

std::string TARU_YKYK_ZBXSYJKBXItem::GetBDZTCaption() { return HealthBDZTCaption(FBDZT); }
std::string TARU_YKYK_ZBXSYJKBXItem::GetDKZTCaption() { return DKZTCaptionOf(FDKZT); }

int TARU_YKYK_ZBXSYJKBXItem::Verify(IARU_YKYJ_TaxItems* taxItems, std::string& propName, const std::string& params,
                                    std::string& message) {
    static const TZBXVerifyTexts texts{"SYJKBX", "已在[%s]中税前扣除[商业健康保险]%s，无需进行商业健康险税优抵扣。",
                                       "未填写[%s]，无需进行商业健康险税优抵扣。"};
    const auto fail = [&](const char* prop, const std::string& text) {
        return ZBXRefuse(propName, message, prop, text);
    };
    return VerifyZBXDeduction(
        "TARU_YKYK_ZBXSYJKBXItem.Verify", taxItems, params, FZZLX, FZZHM, texts, propName, message,
        [&](IARU_YKYJ_TaxItem&) { return FBQKCJE; },
        [&] {
            if (FSYSBM.empty()) return fail("SYSBM", "税优识别码不能为空。");
            if (!IsInsuranceCode(FSYSBM)) return fail("SYSBM", "税优识别码不符合规则，请修改。");
            if (HasSYSBMSpecialChar(FSYSBM))
                return fail("SYSBM", Format("税优识别码不能包含特殊字符%s。", {SYSBMSpecialCharText()}));
            if (FBDSXRQ.empty()) return fail("BDSXRQ", "保单生效日期不能为空，请补充。");
            if (!CheckPolicyAmount(FNDBF, "NDBF", "年度保费", propName, message) ||
                !CheckPolicyAmount(FYDBF, "YDBF", "月度保费", propName, message) ||
                !CheckPolicyAmount(FBQKCJE, "BQKCJE", "本期扣除金额", propName, message))
                return -1;
            if (FNDBF < FYDBF) return fail("YDBF", "月度保费不能大于年度保费，请修改。");
            return 0;
        });
}

KV_PUBLISH(TARU_YKYJ_ZBXSYJKBXQueryCondition) {
    using C = TARU_YKYJ_ZBXSYJKBXQueryCondition;
    p.Prop("BDZT", &C::FBDZT);
    p.Prop("DKZT", &C::FDKZT);
    p.Prop("SYSBM", &C::FSYSBM);
    p.Prop("XM", &C::FXM);
}

// ---- the manager -----------------------------------------------------------------

KV_PUBLISH(TARU_YKYJ_ZBXSYJKBXManager) {}

const TZBXTexts& TARU_YKYJ_ZBXSYJKBXManager::Texts() {
    static const TZBXTexts texts{"TARU_YKYJ_ZBXSYJKBXManager", "商业健康保险", "NO009", "J025",
                                 "DownLoadSYJKBXXX", "UpLoadSYJKBXXX", kVoucherHealth, "ARU_YKYJ_SYJKBXMXB_ZBX",
                                 "SYJKBX", "中保信商业健康保险导出模板.xlsx", "rpt_zbxsyjkbx.xml"};
    return texts;
}

std::string TARU_YKYJ_ZBXSYJKBXManager::BDZTToCaption(const std::string& code) { return HealthBDZTCaption(code); }

std::string TARU_YKYJ_ZBXSYJKBXManager::CaptionToBDZT(const std::string& caption) {
    for (const char* code : {"01", "02", "03", "00"})
        if (HealthBDZTCaption(code) == caption) return code;
    return {};
}

IPtr<IARU_YKYJ_ZBXSYJKBXQueryCondition> TARU_YKYJ_ZBXSYJKBXManager::NewQueryCondition() {
    IPtr<TARU_YKYJ_ZBXSYJKBXQueryCondition> c = New<TARU_YKYJ_ZBXSYJKBXQueryCondition>();
    c->SetBDZT("01");
    return c;
}

const std::vector<TZBXColumn<IARU_YKYJ_ZBXSYJKBXItem>>& TARU_YKYJ_ZBXSYJKBXManager::Columns() {
    using I = IARU_YKYJ_ZBXSYJKBXItem;
    static const std::vector<TZBXColumn<I>> columns{
        KV_ZBX_TEXT_COLUMN(I, "LSID", "sxclsjid", PushtotaxID), KV_ZBX_TEXT_COLUMN(I, "NSRID", nullptr, NsrID),
        KV_ZBX_TEXT_COLUMN(I, "XM", "xm", XM),                    KV_ZBX_TEXT_COLUMN(I, "GJ", "gj", GJ),
        KV_ZBX_TEXT_COLUMN(I, "ZZLX", "zjlx", ZZLX),              KV_ZBX_TEXT_COLUMN(I, "ZZHM", "zjhm", ZZHM),
        KV_ZBX_TEXT_COLUMN(I, "SYSBM", "ssyhm", SYSBM),           KV_ZBX_MONEY_COLUMN(I, "NDBF", "ndbf", NDBF),
        KV_ZBX_MONEY_COLUMN(I, "YDBF", "ydbf", YDBF),             KV_ZBX_MONEY_COLUMN(I, "NDKDKBF", "ndkdkbf", NDKDKBF),
        KV_ZBX_MONEY_COLUMN(I, "YDKDKBF", "ydkdkbf", YDKDKBF),    KV_ZBX_MONEY_COLUMN(I, "BQKCJE", nullptr, BQKCJE),
        KV_ZBX_TEXT_COLUMN(I, "BDSXRQ", "bdsxrq", BDSXRQ),        KV_ZBX_TEXT_COLUMN(I, "SJXGSJ", "sjxgsj", SJXGSJ),
        KV_ZBX_TEXT_COLUMN(I, "BDZT", nullptr, BDZT)};
    return columns;
}

// The deduction of a policy is its monthly deductible premium.
void TARU_YKYJ_ZBXSYJKBXManager::CompleteFromPlatform(const nlohmann::json&, TARU_YKYK_ZBXSYJKBXItem& item) {
    item.SetBQKCJE(item.GetYDKDKBF());
}

std::string TARU_YKYJ_ZBXSYJKBXManager::ListSQL(const std::string& marks,
                                                IARU_YKYJ_ZBXSYJKBXQueryCondition* condition) {
    std::vector<std::string> filters;
    if (condition) {
        if (!condition->GetXM().empty()) filters.push_back(FormatSQL("A.XM LIKE %q", {"%" + condition->GetXM() + "%"}));
        const std::string bdzt = condition->GetBDZT();
        if (!bdzt.empty() && bdzt != "00") filters.push_back(FormatSQL("A.BDZT = %q", {bdzt}));
        if (!condition->GetSYSBM().empty())
            filters.push_back(FormatSQL("A.SYSBM LIKE %q", {"%" + condition->GetSYSBM() + "%"}));
    }
    const std::string where = filters.empty() ? std::string() : " AND " + JoinStrings(filters, " AND ");
    const std::string sdyf = YKYJDeclareSDYF();
    // Only policies in effect on the month's first day are listed.
    return FormatSQL("SELECT A.*, B.SYJKBX FROM ARU_YKYJ_SYJKBXMXB_ZBX A LEFT JOIN  (" + marks +
                         ") B ON A.NSRID = B.NSRID WHERE A.KJYWRID = %d AND date(A.BDSXRQ) <= %q AND SDYF=%q",
                     {GetGlobalAgentID(), MonthFirstDayText(sdyf), sdyf}) +
           where;
}

bool TARU_YKYJ_ZBXSYJKBXManager::WriteSchedule(IARU_YKYJ_ZBXSYJKBXItem& r) {
    const int32_t agent = GetGlobalAgentID();
    const std::string sdyf = YKYJDeclareSDYF();
    return WriteScheduleRow(
        "ARU_YKYJ_SYJKBXMXB", "ImportToSYJKMXB",
        {{"KJYWRID", "%d", agent}, {"NsrID", "%q", r.GetNsrID()}, {"SDYF", "%q", sdyf}, {"SYSBM", "%q", r.GetSYSBM()}},
        {{"KJYWRID", "%d", agent}, {"SYSBM", "%q", r.GetSYSBM()}, {"SDYF", "%q", sdyf}, {"NSRID", "%q", r.GetNsrID()},
         {"QSRQ", "%q", MonthFirstDayText(sdyf)}, {"ZZRQ", "%q", MonthLastDayText(sdyf)}, {"BZ", "%q", ""},
         {"NDBF", "%.2f", r.GetNDBF()}, {"YDBF", "%.2f", r.GetYDBF()}, {"BQKCJE", "%.2f", r.GetBQKCJE()},
         {"BDSXRQ", "%q", r.GetBDSXRQ()}, {"SJLY", "%d", 0}, {"LSID", "%q", r.GetPushtotaxID()}});
}

const std::vector<TZBXShown<IARU_YKYJ_ZBXSYJKBXItem>>& TARU_YKYJ_ZBXSYJKBXManager::Shown() {
    using I = IARU_YKYJ_ZBXSYJKBXItem;
    static const std::vector<TZBXShown<I>> shown{
        KV_ZBX_SHOWN_PERSON(I),         KV_ZBX_SHOWN_TEXT(I, SYSBM, 140),  KV_ZBX_SHOWN_MONEY(I, NDBF),
        KV_ZBX_SHOWN_MONEY(I, NDKDKBF), KV_ZBX_SHOWN_MONEY(I, YDBF),       KV_ZBX_SHOWN_MONEY(I, YDKDKBF),
        KV_ZBX_SHOWN_TEXT(I, BDSXRQ, 140), KV_ZBX_SHOWN_DKZT(I, 140), KV_ZBX_SHOWN_TEXT(I, SJXGSJ, 140)};
    return shown;
}

// The rows of the persons whose income records of the month carry a health
// insurance amount; the others' rows stay out and nothing is stored.
bool TARU_YKYJ_ZBXSYJKBXManager::UploadBody(nlohmann::ordered_json& body) {
    IPtr<IARU_YKYJ_SYJKBXManager> schedule = GetYKYJCategoryManager()->GetSYJKBXManager();
    if (schedule->Init(YKYJDeclareSDYF(), 0, false) != 0) return CopyError(schedule->GetLastError().get()), false;
    AddUploadRows(*schedule->GetSummaryItems(), &IARU_YKYJ_SYJKBXSummaryItems::GetSYJKBXSummaryItem,
                  &IARU_YKYJ_SYJKBXItems::GetSYJKBXItem, body, [](nlohmann::ordered_json& e, IARU_YKYJ_SYJKBXItem& r) {
                      e["ssyhm"] = r.GetSYSBM();
                      e["bdsxrq"] = FormatDateTime("yyyy-mm-dd", r.GetBDSXRQ());
                  });
    return true;
}

namespace {

void RegisterZBXSYJKBX() {
    RegisterServiceClass(IARU_YKYJ_ZBXSYJKBXManager::IID, TARU_YKYJ_ZBXSYJKBXManager::ClassRef());
}
void UnregisterZBXSYJKBX() { UnregisterServiceClass(IARU_YKYJ_ZBXSYJKBXManager::IID); }
const TServiceUnit g_zbxsyjkbxUnit(&RegisterZBXSYJKBX, &UnregisterZBXSYJKBX);

}  // namespace

}  // namespace kv
