#include "f_ARU_YKYJ_ZBXSYYLBXMgrImpl.h"

namespace kv {

Currency PensionDeductionLimit(Currency income) { return Min(Currency(1000), MulDivRound2(income, 6, 100)); }

// ---- the account -----------------------------------------------------------------

KV_PUBLISH(TARU_YKYJ_ZBXSYYLBXItem) {
    using C = TARU_YKYJ_ZBXSYYLBXItem;
    p.Prop("PushtotaxID", &C::FPushtotaxID);
    p.Prop("NsrID", &C::FNsrID);
    p.Prop("XM", &C::FXM);
    p.Prop("GJ", &C::FGJ);
    p.Prop("ZZLX", &C::FZZLX);
    p.Prop("ZZHM", &C::FZZHM);
    p.Prop("SYYLZHBH", &C::FSYYLZHBH);
    p.Prop("BSJYM", &C::FBSJYM);
    p.Prop("NDBF", &C::FNDBF);
    p.Prop("YDBF", &C::FYDBF);
    p.Prop("JFQQ", &C::FJFQQ);
    p.Prop("JFQZ", &C::FJFQZ);
    p.Prop("SBKCYF", &C::FSBKCYF);
    p.Prop("BQKCJE", &C::FBQKCJE);
    p.Prop("SJXGSJ", &C::FSJXGSJ);
    p.Prop("BDZT", &C::FBDZT);
    p.Prop("DKZT", &C::FDKZT);
    p.Func<std::string>("DKZTCaption", [](const C& c) { return DKZTCaptionOf(c.FDKZT); });
    p.Prop("YDPJBF", &C::FYDPJBF);
    p.Prop("GH", &C::FGH);
}

int TARU_YKYJ_ZBXSYYLBXItem::Verify(IARU_YKYJ_TaxItems* taxItems, std::string& propName, const std::string& params,
                                    std::string& message) {
    static const TZBXVerifyTexts texts{"SYYLBX",
                                       "已在[%s]项目中税前扣除[税延养老保险]%s，无需进行税延养老险税优抵扣。",
                                       "未填写[%s]，无需进行税延养老险税优抵扣。"};
    const auto fail = [&](const char* prop, const std::string& text) {
        return ZBXRefuse(propName, message, prop, text);
    };
    // Above the cap the record takes the cap, with a notice.
    const auto capped = [&](IARU_YKYJ_TaxItem& r) {
        const Currency limit = PensionDeductionLimit(r.GetSRE());
        if (FBQKCJE > limit) {
            propName = "YDBF";
            message = Format("【月度保费】或【月度平均保费】超过税延养老保险费的扣除上限【%s】，系统已为您按照允许扣除的"
                             "上限扣除，请注意。",
                             {limit.ToString(2)});
        }
        return Min(limit, FBQKCJE);
    };
    return VerifyZBXDeduction("TARU_YKYJ_ZBXSYYLBXItem.Verify", taxItems, params, FZZLX, FZZHM, texts, propName,
                              message, capped, [&] {
                                  if (FSYYLZHBH.empty()) return fail("SYYLZHBH", "【税延养老账户编码】不能为空。");
                                  if (Utf8Length(FSYYLZHBH) > 50)
                                      return fail("SYYLZHBH", "【税延养老账户编码】长度不能超过50。");
                                  if (FSBKCYF.empty()) return fail("SBKCYF", "【申报扣除月份】不能为空。");
                                  if (FBSJYM.empty()) return fail("BSJYM", "【报税校验码】不能为空。");
                                  if (FBSJYM.size() != 4 || FBSJYM.find_first_not_of("0123456789") != std::string::npos)
                                      return fail("BSJYM", "【报税校验码】必须为四位数字。");
                                  return 0;
                              });
}

KV_PUBLISH(TARU_YKYJ_ZBXSYYLBXQueryCondition) {
    using C = TARU_YKYJ_ZBXSYYLBXQueryCondition;
    p.Prop("DKZT", &C::FDKZT);
    p.Prop("SYYLZHBH", &C::FSYYLZHBH);
    p.Prop("XM", &C::FXM);
    p.Prop("BSJYM", &C::FBSJYM);
}

// ---- the manager -----------------------------------------------------------------

KV_PUBLISH(TARU_YKYJ_ZBXSYYLBXManager) {}

const TZBXTexts& TARU_YKYJ_ZBXSYYLBXManager::Texts() {
    static const TZBXTexts texts{"TARU_YKYJ_ZBXSYYLBXManager", "税延养老保险", "NO010", "J061",
                                 "DownLoadSYYLBXXX", "UpLoadSYYLBXXX", kVoucherPension, "ARU_YKYJ_SYYLBXMXB_ZBX",
                                 "SYYLBX", "中保信税延养老保险导出模板.xlsx", "rpt_zbxsyylbx.xml"};
    return texts;
}

const std::vector<TZBXColumn<IARU_YKYJ_ZBXSYYLBXItem>>& TARU_YKYJ_ZBXSYYLBXManager::Columns() {
    using I = IARU_YKYJ_ZBXSYYLBXItem;
    static const std::vector<TZBXColumn<I>> columns{
        KV_ZBX_TEXT_COLUMN(I, "LSID", "sxclsjid", PushtotaxID), KV_ZBX_TEXT_COLUMN(I, "NSRID", nullptr, NsrID),
        KV_ZBX_TEXT_COLUMN(I, "GJ", "gj", GJ),                    KV_ZBX_TEXT_COLUMN(I, "XM", "xm", XM),
        KV_ZBX_TEXT_COLUMN(I, "ZZLX", "zjlx", ZZLX),              KV_ZBX_TEXT_COLUMN(I, "ZZHM", "zjhm", ZZHM),
        KV_ZBX_TEXT_COLUMN(I, "SYYLZHBH", "syylzhbh", SYYLZHBH),  KV_ZBX_TEXT_COLUMN(I, "BSJYM", "bsjym", BSJYM),
        KV_ZBX_MONEY_COLUMN(I, "NDBF", "ndbf", NDBF),             KV_ZBX_MONEY_COLUMN(I, "YDBF", "ydbf", YDBF),
        KV_ZBX_MONEY_COLUMN(I, "YDPJBF", "ydpjbf", YDPJBF),       KV_ZBX_TEXT_COLUMN(I, "JFQQ", "jfqq", JFQQ),
        KV_ZBX_TEXT_COLUMN(I, "JFQZ", "jfzq", JFQZ),              KV_ZBX_TEXT_COLUMN(I, "SBKCYF", nullptr, SBKCYF),
        KV_ZBX_MONEY_COLUMN(I, "BQKCJE", nullptr, BQKCJE),        KV_ZBX_TEXT_COLUMN(I, "SJXGSJ", "sjxgsj", SJXGSJ),
        KV_ZBX_TEXT_COLUMN(I, "BDZT", nullptr, BDZT)};
    return columns;
}

// The deduction month and the deduction of an account, from its premiums.
void TARU_YKYJ_ZBXSYYLBXManager::CompleteFromPlatform(const nlohmann::json& e, TARU_YKYJ_ZBXSYYLBXItem& item) {
    const std::string month = Trim(JsonText(e, "sbkcyf"));
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    // A month the platform leaves out, or gives as no date, is the income month.
    const TDateTime date = month.empty() ? TDateTime() : funcs->TextToDate(month, TDateTime());
    item.SetSBKCYF(IsUnsetDate(date) ? YKYJDeclareSDYF() : funcs->DateToMonthText(date));
    item.SetBQKCJE(Min(Currency(1000), item.GetYDBF() + item.GetYDPJBF()));
}

std::string TARU_YKYJ_ZBXSYYLBXManager::ListSQL(const std::string& marks,
                                                IARU_YKYJ_ZBXSYYLBXQueryCondition* condition) {
    std::vector<std::string> filters;
    if (condition) {
        const std::pair<const char*, std::string> likes[] = {
            {"A.XM", condition->GetXM()}, {"A.SYYLZHBH", condition->GetSYYLZHBH()}, {"A.BSJYM", condition->GetBSJYM()}};
        for (const auto& [column, text] : likes)
            if (!text.empty()) filters.push_back(FormatSQL(std::string(column) + " LIKE %q", {"%" + text + "%"}));
    }
    const std::string where = filters.empty() ? std::string() : " AND " + JoinStrings(filters, " AND ");
    return FormatSQL("SELECT A.*, B.SYYLBX FROM ARU_YKYJ_SYYLBXMXB_ZBX A LEFT JOIN  (" + marks +
                         ") B ON A.NSRID = B.NSRID WHERE A.KJYWRID = %d AND SDYF=%q",
                     {GetGlobalAgentID(), YKYJDeclareSDYF()}) +
           where;
}

Currency TARU_YKYJ_ZBXSYYLBXManager::Deduction(IARU_YKYJ_ZBXSYYLBXItem& item, IARU_YKYJ_TaxItem& record) {
    return Min(PensionDeductionLimit(record.GetSRE()), item.GetBQKCJE());
}

// The account's deduction is what the record keeps after its calculation.
void TARU_YKYJ_ZBXSYYLBXManager::Deducted(IARU_YKYJ_ZBXSYYLBXItem& item, IARU_YKYJ_TaxItem& record) {
    item.SetBQKCJE(SubAmount(record, "SYYLBX"));
}

// One schedule row per person, month, account and check code.
bool TARU_YKYJ_ZBXSYYLBXManager::WriteSchedule(IARU_YKYJ_ZBXSYYLBXItem& r) {
    const int32_t agent = GetGlobalAgentID();
    const std::string sdyf = YKYJDeclareSDYF();
    return WriteScheduleRow("ARU_YKYJ_SYYLBXMXB", "ImportToSYYLMXB",
                            {{"KJYWRID", "%d", agent},
                             {"NsrID", "%q", r.GetNsrID()},
                             {"SDYF", "%q", sdyf},
                             {"SYYLZHBH", "%q", r.GetSYYLZHBH()},
                             {"BSJYM", "%q", r.GetBSJYM()}},
                            {{"KJYWRID", "%d", agent},
                             {"SYYLZHBH", "%q", r.GetSYYLZHBH()},
                             {"SDYF", "%q", sdyf},
                             {"NSRID", "%q", r.GetNsrID()},
                             {"BSJYM", "%q", r.GetBSJYM()},
                             {"SBKCYF_Q", "%q", r.GetSBKCYF()},
                             {"SBKCYF_Z", "%q", r.GetSBKCYF()},
                             {"NDBF", "%.2f", r.GetNDBF()},
                             {"YDBF", "%.2f", r.GetYDBF() + r.GetYDPJBF()},
                             {"BQKCJE", "%.2f", r.GetBQKCJE()},
                             {"SJLY", "%d", 0},
                             {"LSID", "%q", r.GetPushtotaxID()}});
}

const std::vector<TZBXShown<IARU_YKYJ_ZBXSYYLBXItem>>& TARU_YKYJ_ZBXSYYLBXManager::Shown() {
    using I = IARU_YKYJ_ZBXSYYLBXItem;
    static const std::vector<TZBXShown<I>> shown{
        KV_ZBX_SHOWN_PERSON(I),          KV_ZBX_SHOWN_TEXT(I, SYYLZHBH, 140), KV_ZBX_SHOWN_TEXT(I, BSJYM, 100),
        KV_ZBX_SHOWN_MONEY(I, YDBF),     KV_ZBX_SHOWN_MONEY(I, NDBF),         KV_ZBX_SHOWN_MONEY(I, YDPJBF),
        KV_ZBX_SHOWN_TEXT(I, JFQQ, 100), KV_ZBX_SHOWN_TEXT(I, JFQZ, 100),     KV_ZBX_SHOWN_TEXT(I, SBKCYF, 100),
        KV_ZBX_SHOWN_DKZT(I, 100),       KV_ZBX_SHOWN_TEXT(I, SJXGSJ, 140)};
    return shown;
}

bool TARU_YKYJ_ZBXSYYLBXManager::UploadBody(nlohmann::ordered_json& body) {
    IPtr<IARU_YKYJ_SYYLBXManager> schedule = GetYKYJCategoryManager()->GetSYYLBXManager();
    if (schedule->Init(YKYJDeclareSDYF(), false) != 0) return CopyError(schedule->GetLastError().get()), false;
    AddUploadRows(*schedule->GetSummaryItems(), &IARU_YKYJ_SYYLBXSummaryItems::GetSYYLBXSummaryItem,
                  &IARU_YKYJ_SYYLBXItems::GetSYYLBXItem, body, [](nlohmann::ordered_json& e, IARU_YKYJ_SYYLBXItem& r) {
                      e["syylzhbh"] = r.GetSYYLZHBH();
                      e["bsjym"] = r.GetBSJYM();
                      e["sbkcyfq"] = MonthFirstDayText(r.GetSBKCYF_Q());
                      e["sbkcyfz"] = MonthLastDayText(r.GetSBKCYF_Z());
                  });
    return true;
}

namespace {

void RegisterZBXSYYLBX() {
    RegisterServiceClass(IARU_YKYJ_ZBXSYYLBXManager::IID, TARU_YKYJ_ZBXSYYLBXManager::ClassRef());
}
void UnregisterZBXSYYLBX() { UnregisterServiceClass(IARU_YKYJ_ZBXSYYLBXManager::IID); }
const TServiceUnit g_zbxsyylbxUnit(&RegisterZBXSYYLBX, &UnregisterZBXSYYLBX);

}  // namespace

}  // namespace kv
