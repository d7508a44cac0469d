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
    KV_TRACE("TARU_YKYJ_ZBXSYYLBXItem.Verify");
    try {
        const auto fail = [&](const char* prop, const std::string& text) {
            propName = prop;
            message = text;
            return -1;
        };
        std::string item;
        const int matched = ForEachDeductionRecord(taxItems, params, FZZLX, FZZHM, item, [&](IARU_YKYJ_TaxItem& r) {
            if (const Currency had = SubAmount(r, "SYYLBX"); had > Currency())
                return fail("SYYLBX", Format("已在[%s]项目中税前扣除[税延养老保险]%s，无需进行税延养老险税优抵扣。",
                                             {SDXMName(item), had.ToString(2)}));
            const Currency limit = PensionDeductionLimit(r.GetSRE());
            if (FBQKCJE > limit) {
                propName = "YDBF";
                message = Format("【月度保费】或【月度平均保费】超过税延养老保险费的扣除上限【%s】，系统已为您按照允许扣除的"
                                 "上限扣除，请注意。",
                                 {limit.ToString(2)});
            }
            std::string errors;
            return TryDeduction(r, "SYYLBX", Min(limit, FBQKCJE), errors) ? 0 : fail("SYYLBX", errors);
        });
        if (matched == -1) return -1;
        if (matched == -2) return fail("SYYLBX", Format("未填写[%s]，无需进行税延养老险税优抵扣。", {SDXMName(item)}));
        if (FSYYLZHBH.empty()) return fail("SYYLZHBH", "【税延养老账户编码】不能为空。");
        if (Utf8Length(FSYYLZHBH) > 50) return fail("SYYLZHBH", "【税延养老账户编码】长度不能超过50。");
        if (FSBKCYF.empty()) return fail("SBKCYF", "【申报扣除月份】不能为空。");
        if (FBSJYM.empty()) return fail("BSJYM", "【报税校验码】不能为空。");
        if (FBSJYM.size() != 4 || FBSJYM.find_first_not_of("0123456789") != std::string::npos)
            return fail("BSJYM", "【报税校验码】必须为四位数字。");
        return 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_YKYJ_ZBXSYYLBXItem.Verify]") + e.what());
        return -1;
    }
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

void TARU_YKYJ_ZBXSYYLBXManager::FillFromPlatform(const nlohmann::json& e, TARU_YKYJ_ZBXSYYLBXItem& item) {
    item.SetPushtotaxID(JsonText(e, "sxclsjid"));
    item.SetGJ(JsonText(e, "gj"));
    item.SetXM(JsonText(e, "xm"));
    item.SetZZLX(GetZZLXCodeDict()->FromPlatformCode(JsonText(e, "zjlx")));
    item.SetZZHM(JsonText(e, "zjhm"));
    item.SetSYYLZHBH(JsonText(e, "syylzhbh"));
    item.SetBSJYM(JsonText(e, "bsjym"));
    item.SetNDBF(PlatformAmount(e, "ndbf"));
    item.SetYDBF(PlatformAmount(e, "ydbf"));
    item.SetYDPJBF(PlatformAmount(e, "ydpjbf"));
    item.SetJFQQ(JsonText(e, "jfqq"));
    item.SetJFQZ(JsonText(e, "jfzq"));
    const std::string month = Trim(JsonText(e, "sbkcyf"));
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    // A month the platform leaves out, or gives as no date, is the income month.
    const TDateTime date = month.empty() ? TDateTime() : funcs->TextToDate(month, TDateTime());
    item.SetSBKCYF(IsUnsetDate(date) ? YKYJDeclareSDYF() : funcs->DateToMonthText(date));
    item.SetBQKCJE(Min(Currency(1000), item.GetYDBF() + item.GetYDPJBF()));
    item.SetSJXGSJ(JsonText(e, "sjxgsj"));
}

std::string TARU_YKYJ_ZBXSYYLBXManager::InsertSQL(IARU_YKYJ_ZBXSYYLBXItem& r) {
    return FormatSQL("INSERT INTO ARU_YKYJ_SYYLBXMXB_ZBX(KJYWRID, SDYF, LSID, NSRID, GJ ,XM, ZZLX, ZZHM, SYYLZHBH, BSJYM, "
                     "NDBF, YDBF, YDPJBF, JFQQ, JFQZ, SBKCYF, BQKCJE, SJXGSJ, BDZT) VALUES(%d, %q, %q, %q, %q, %q, %q, %q, "
                     "%q, %q, %.2f, %.2f, %.2f, %q, %q, %q, %.2f, %q, %q)",
                     {GetGlobalAgentID(), YKYJDeclareSDYF(), r.GetPushtotaxID(), r.GetNsrID(), r.GetGJ(), r.GetXM(),
                      r.GetZZLX(), r.GetZZHM(), r.GetSYYLZHBH(), r.GetBSJYM(), r.GetNDBF(), r.GetYDBF(), r.GetYDPJBF(),
                      r.GetJFQQ(), r.GetJFQZ(), r.GetSBKCYF(), r.GetBQKCJE(), r.GetSJXGSJ(), r.GetBDZT()});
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

void TARU_YKYJ_ZBXSYYLBXManager::FillFromRow(IDBFields& f, TARU_YKYJ_ZBXSYYLBXItem& item) {
    item.SetPushtotaxID(FieldText(f, "LSID"));
    item.SetNsrID(FieldText(f, "NSRID"));
    item.SetGJ(FieldText(f, "GJ"));
    item.SetXM(FieldText(f, "XM"));
    item.SetZZLX(FieldText(f, "ZZLX"));
    item.SetZZHM(FieldText(f, "ZZHM"));
    item.SetSYYLZHBH(FieldText(f, "SYYLZHBH"));
    item.SetBSJYM(FieldText(f, "BSJYM"));
    item.SetNDBF(FieldMoney(f, "NDBF"));
    item.SetYDBF(FieldMoney(f, "YDBF"));
    item.SetYDPJBF(FieldMoney(f, "YDPJBF"));
    item.SetJFQQ(FieldText(f, "JFQQ"));
    item.SetJFQZ(FieldText(f, "JFQZ"));
    item.SetBQKCJE(FieldMoney(f, "BQKCJE"));
    item.SetSBKCYF(FieldText(f, "SBKCYF"));
    item.SetSJXGSJ(FieldText(f, "SJXGSJ"));
    item.SetBDZT(FieldText(f, "BDZT"));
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
    IPtr<IDBQuery> q;
    const std::string find = FormatSQL("SELECT * FROM ARU_YKYJ_SYYLBXMXB WHERE KJYWRID=%d AND NsrID=%q AND SDYF=%q AND "
                                       "SYYLZHBH=%q AND BSJYM=%q ",
                                       {agent, r.GetNsrID(), sdyf, r.GetSYYLZHBH(), r.GetBSJYM()});
    if (!Sql().Open(find, "ImportToSYYLMXB", kZBXDatabaseFailed, q, " SQL ERROR:")) return DatabaseError(), false;
    const Currency premium = r.GetYDBF() + r.GetYDPJBF();
    const std::string sql =
        q->Eof()
            ? FormatSQL("INSERT INTO ARU_YKYJ_SYYLBXMXB(KJYWRID, SYYLZHBH, SDYF,  NSRID, BSJYM, SBKCYF_Q, SBKCYF_Z, NDBF, "
                        "YDBF, BQKCJE, SJLY, LSID)  VALUES(%d, %q, %q, %q, %q, %q, %q, %.2f, %.2f, %.2f, %d, %q)",
                        {agent, r.GetSYYLZHBH(), sdyf, r.GetNsrID(), r.GetBSJYM(), r.GetSBKCYF(), r.GetSBKCYF(),
                         r.GetNDBF(), premium, r.GetBQKCJE(), 0, r.GetPushtotaxID()})
            : FormatSQL("UPDATE ARU_YKYJ_SYYLBXMXB SET KJYWRID=%d, SYYLZHBH=%q, SDYF=%q, NSRID=%q, BSJYM=%q, "
                        "SBKCYF_Q=%q, SBKCYF_Z=%q, NDBF=%.2f, YDBF=%.2f, BQKCJE=%.2f, SJLY=%d, LSID=%q WHERE "
                        "KJYWRID=%d AND NsrID=%q AND SDYF=%q AND SYYLZHBH=%q AND BSJYM=%q",
                        {agent, r.GetSYYLZHBH(), sdyf, r.GetNsrID(), r.GetBSJYM(), r.GetSBKCYF(), r.GetSBKCYF(),
                         r.GetNDBF(), premium, r.GetBQKCJE(), 0, r.GetPushtotaxID(), agent, r.GetNsrID(), sdyf,
                         r.GetSYYLZHBH(), r.GetBSJYM()});
    if (!Sql().Run(sql, "ImportToSYYLMXB", kZBXDatabaseFailed, " SQL ERROR:")) return DatabaseError(), false;
    return true;
}

void TARU_YKYJ_ZBXSYYLBXManager::WriteExportRow(IExcelCells& sheet, int row, IARU_YKYJ_ZBXSYYLBXItem& r) {
    const std::string texts[] = {r.GetGH(),       r.GetXM(),
                                 GJName(r.GetGJ()), ZZLXName(r.GetZZLX()),
                                 r.GetZZHM(),     r.GetSYYLZHBH(),
                                 r.GetBSJYM(),    r.GetYDBF().ToString(2),
                                 r.GetNDBF().ToString(2), r.GetYDPJBF().ToString(2),
                                 r.GetJFQQ(),     r.GetJFQZ(),
                                 r.GetSBKCYF(),   r.GetDKZTCaption(),
                                 r.GetSJXGSJ()};
    int col = 0;
    for (const std::string& t : texts) sheet.SetCellText(col++, row, t);
}

void TARU_YKYJ_ZBXSYYLBXManager::DefinePrintFields(IMemTable& data) {
    for (auto [name, size] : {std::pair{"GH", 80}, {"XM", 100}, {"GJ", 100}, {"ZZLX", 100}, {"ZZHM", 100},
                              {"SYYLZHBH", 140}, {"BSJYM", 100}})
        data.AddField(name, kMemFieldText, size, 0);
    for (const char* name : {"YDBF", "NDBF", "YDPJBF"}) data.AddField(name, kMemFieldFloat, 0, 0);
    for (const char* name : {"JFQQ", "JFQZ", "SBKCYF", "DKZT"}) data.AddField(name, kMemFieldText, 100, 0);
    data.AddField("SJXGSJ", kMemFieldText, 140, 0);
}

void TARU_YKYJ_ZBXSYYLBXManager::PrintRow(IMemTable& data, IARU_YKYJ_ZBXSYYLBXItem& r) {
    data.SetFieldText("GH", r.GetGH());
    data.SetFieldText("XM", r.GetXM());
    data.SetFieldText("GJ", GJName(r.GetGJ()));
    data.SetFieldText("ZZLX", ZZLXName(r.GetZZLX()));
    data.SetFieldText("ZZHM", r.GetZZHM());
    data.SetFieldText("SYYLZHBH", r.GetSYYLZHBH());
    data.SetFieldText("BSJYM", r.GetBSJYM());
    data.SetFieldFloat("YDBF", r.GetYDBF().ToDouble());
    data.SetFieldFloat("NDBF", r.GetNDBF().ToDouble());
    data.SetFieldFloat("YDPJBF", r.GetYDPJBF().ToDouble());
    data.SetFieldText("JFQQ", r.GetJFQQ());
    data.SetFieldText("JFQZ", r.GetJFQZ());
    data.SetFieldText("SBKCYF", r.GetSBKCYF());
    data.SetFieldText("DKZT", r.GetDKZTCaption());
    data.SetFieldText("SJXGSJ", r.GetSJXGSJ());
}

bool TARU_YKYJ_ZBXSYYLBXManager::UploadBody(nlohmann::ordered_json& body) {
    IPtr<IARU_YKYJ_SYYLBXManager> schedule = GetYKYJCategoryManager()->GetSYYLBXManager();
    if (schedule->Init(YKYJDeclareSDYF(), false) != 0) return CopyError(schedule->GetLastError().get()), false;
    IPtr<IARU_YKYJ_SYYLBXSummaryItems> summaries = schedule->GetSummaryItems();
    IPtr<IZZLXCodeDict> types = GetZZLXCodeDict();
    for (int i = 0; i < summaries->GetCount(); ++i) {
        IPtr<IARU_YKYJ_SYYLBXSummaryItem> s = summaries->GetSYYLBXSummaryItem(i);
        IPtr<INsrItem> person = s ? s->GetNsr() : nullptr;
        if (!person) continue;
        IPtr<IARU_YKYJ_SYYLBXItems> rows = s->GetItems();
        for (int k = 0; k < rows->GetCount(); ++k) {
            IPtr<IARU_YKYJ_SYYLBXItem> r = rows->GetSYYLBXItem(k);
            if (!r || r->GetYDBF() < Currency()) continue;
            nlohmann::ordered_json e;
            e["xm"] = person->GetXM();
            e["gj"] = person->GetGJ();
            e["zjlx"] = types->ToPlatformCode(person->GetZZLX());
            e["zjhm"] = person->GetZZHM();
            e["syylzhbh"] = r->GetSYYLZHBH();
            e["bsjym"] = r->GetBSJYM();
            e["sbkcyfq"] = MonthFirstDayText(r->GetSBKCYF_Q());
            e["sbkcyfz"] = MonthLastDayText(r->GetSBKCYF_Z());
            if (r->GetNDBF() > Currency()) e["ndbf"] = UploadAmount(r->GetNDBF());
            e["ydbf"] = UploadAmount(r->GetYDBF());
            e["bqkcje"] = UploadAmount(r->GetBQKCJE());
            body["mxsjx"].push_back(std::move(e));
        }
    }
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
