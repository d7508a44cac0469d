#include "f_ARU_XSGZR_ReportFileGenerator.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <unordered_map>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_FileNames.h"
#include "f_SysConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr int kFailure = 1000001;
constexpr const char* kReportKind = "SB0636";
// What a total of the return may reach: seventeen digits of the amount.
constexpr __int128 kTotalLimit = __int128(99999999999999999LL);
// Detail lines written before the buffer goes to the file.
constexpr int kFlushRows = 2000;

void Progress(IProgressView* progress, int position) {
    if (!progress) return;
    progress->SetPosition(position);
    progress->ProcessMessages();
}

IPtr<IKjywrInfo> CurrentAgent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    return agent;
}

std::string Amount(Currency c) { return c.ToString(2); }

// A dictionary's text of a code, looked up once per code.
class TCodeTexts {
public:
    explicit TCodeTexts(std::function<std::string(const std::string&)> lookup) : lookup_(std::move(lookup)) {}
    const std::string& Of(const std::string& code) {
        auto it = texts_.find(code);
        if (it == texts_.end()) it = texts_.emplace(code, lookup_(code)).first;
        return it->second;
    }

private:
    std::function<std::string(const std::string&)> lookup_;
    std::unordered_map<std::string, std::string> texts_;
};

// The columns of a result, by name, found once for every row.
class TColumns {
public:
    TColumns(IDBFields& fields, std::initializer_list<const char*> names) : fields_(fields) {
        for (const char* n : names) {
            int at = -1;
            for (int c = 0; c < fields.Count() && at < 0; ++c)
                if (SameText(fields.FieldName(c), n)) at = c;
            if (at < 0) throw Exception(std::string("查询结果缺少字段") + n + "。");
            index_.emplace(n, at);
        }
    }
    IPtr<IDBValue> operator[](const char* name) { return fields_.GetField(index_.at(name)); }
    std::string Text(const char* name) { return (*this)[name]->GetAsString(); }
    Currency Money(const char* name) { return (*this)[name]->AsCurrency(); }

private:
    IDBFields& fields_;
    std::unordered_map<std::string, int> index_;
};

std::string SixDecimals(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%0.6f", v);
    return buf;
}

// An exception inside a step: logged and kept as error 1000001 with the step's tag.
template <class R>
R Guarded(IErrorInfo& error, const char* tag, R failed, const std::function<R()>& body) {
    TLogScope scope(tag);
    try {
        return body();
    } catch (const std::exception& e) {
        const std::string text = std::string("[") + tag + "]" + e.what();
        LogError(text);
        error.SetError(kFailure, text);
        return failed;
    }
}

}  // namespace

std::string XSGZRRateText(Currency percent) { return (percent / 100).ToShortString(); }

TReportFileGenerator::TReportFileGenerator() : FError(NewModuleErrorInfo()) {}

std::string TReportFileGenerator::TempFile(const char* name) const {
    const std::string folder = GetGlobalSubAppInfo()->GetTempPath();
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder + name;
}

bool TReportFileGenerator::GenerateReportFile(IARU_XSGZR_DeclareInfo* record, IStringList* files,
                                              IProgressView* progress) {
    return Guarded<bool>(*FError, "TReportFileGenerator.GenerateReportFile", false, [&] {
        FReportFiles.clear();
        FRecord = record;
        if (!record || !files) {
            FError->SetError(1, "申报对象错误！");
            return false;
        }
        if (!GenerateBusinessReportFile()) return false;
        std::string message;
        if (EncryptToQueryFile(record, TempFile(kXSGZRReturnFile), message, 0) != 0) LogError(message);
        Progress(progress, 40);
        if (record->GetSYBZ() == 0 && GenerateCertificateFile() != 0) return false;
        Progress(progress, 70);
        const std::string package =
            TempFile("") + FormatDateTime("yyyymmddhhnnsszzz", Now()) + Format("_%s.zip", {std::string(kReportKind)});
        std::string list;
        for (const std::string& f : FReportFiles) list += f + "\r\n";
        if (!GetBaseFuncs()->ZipFiles(list, package)) {
            const std::string text = "组织申报文件失败。原因：压缩业务报文时失败。";
            LogError(text);
            FError->SetError(kFailure, text);
            return false;
        }
        files->Clear();
        files->Add(package);
        Progress(progress, 100);
        return true;
    });
}

bool TReportFileGenerator::GenerateBusinessReportFile() {
    return Guarded<bool>(*FError, "TReportFileGenerator.GenerateBusinessReportFile", false,
                         [&] { return GenerateRptXSG() == 0; });
}

// ---- the return ------------------------------------------------------------------------

int TReportFileGenerator::GenerateRptXSG() {
    return Guarded<int>(*FError, "TReportFileGenerator.GenerateRptXSG", -1, [&]() -> int {
        IPtr<IKjywrInfo> agent = CurrentAgent();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        IPtr<ICodeDictService> dicts = GetCodeDictService();
        IPtr<IZZLXCodeDict> zzlx = dicts->GetZZLXCodeDict();
        IPtr<IGJDQCodeDict> gjdq = dicts->GetGJDQCodeDict();
        if (!zzlx || !gjdq) throw Exception("创建编码字典访问接口失败！");
        const int32_t agentID = agent->GetKJYWRID();
        const std::string sdyf = FRecord->GetSDYF();

        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        const std::string counts = FormatSQL(
            "SELECT count(*) as count1, Min(QSRQ) as qsrq1, Max(ZZRQ) as zzrq1 FROM ARU_FLSD_XSGZRSDB WHERE kjywrid = "
            "%d and SDYF = %q ",
            {agentID, sdyf});
        if (!query->OpenSQL(counts)) return -1;
        TColumns head(*query->GetFields(), {"count1", "qsrq1", "zzrq1"});
        const std::string rowCount = head.Text("count1");
        const std::string qsrq = head.Text("qsrq1"), zzrq = head.Text("zzrq1");
        query->Close();

        // Names, identity numbers and the stock's texts are written as they
        // are, escaped; the staff table adds only what the tax office knows
        // the person by, so rows of pseudo-persons stay in the return.
        const std::string detail = FormatSQL(
            "select x.*, n.NSRSBH as N_NSRSBH, n.ZRRDJXH as N_ZRRDJXH, n.ZRRDZDAH as N_ZRRDZDAH from "
            "ARU_FLSD_XSGZRSDB x left join ARU_NSRJCXXZB n on x.kjywrid = n.kjywrid and x.nsrid = n.nsrid where "
            "x.kjywrid = %d and x.SDYF = %q order by x.SDYF desc",
            {agentID, sdyf});
        if (!query->OpenSQL(detail)) return -1;

        const std::string path = TempFile(kXSGZRReturnFile);
        TTaxMLWriter file;
        file.Open(path);
        bool written = false;
        struct TRemoveUnfinished {
            const std::string& Path;
            const bool& Done;
            ~TRemoveUnfinished() {
                std::error_code ec;
                if (!Done) fs::remove(Path, ec);
            }
        } removeUnfinished{path, written};

        file.Begin("xsgzrsdkjgrsdsbgbYwbw", GetGlobalSysConfig()->GetTaxMLNamespace(), "TaxMLBDA0610137_v1.0.xsd",
                   "v1.0");
        const std::string today = IsoDate(Now());
        file.Raw("\r\n <xsgzrsdkjgrsdsbgbBzds>\r\n  <xsgzrsdkjgrsdsbgbHead>\r\n    ");
        file.Element("kjywrbm", agent->GetKJYWRBM());
        file.Element("hyDm", agent->GetHYDM());
        file.Element("djzclxDm", agent->GetJJLX());
        file.Element("kjywrdjxh", agent->GetDJXH());
        file.Element("tbrq", today);
        file.Element("sbrq", today);
        file.Element("kjrs", rowCount);
        file.Element("skssqq", qsrq.empty() ? std::string() : IsoDate(StrToDateTimeEx(qsrq)));
        file.Element("skssqz", zzrq.empty() ? std::string() : IsoDate(StrToDateTimeEx(zzrq)));
        file.Element("kjywrmc", agent->GetKJYWRMC());
        file.Element("dz", agent->GetLXDZ());
        file.Element("dh", agent->GetLXDH());
        const int login = GetDKDJCompanyManager()->GetLoginState();
        if (login == kLoginIdentity || login == kLoginIdentityTicket) {
            file.Element("jbrxm", GetIdentityManager()->GetIdentityName());
        } else {
            const std::string filer = agent->GetBSRXM();
            file.Element("jbrxm", filer.empty() ? std::string("未实名") : filer);
        }
        file.Element("slrDm", "99999999999");
        file.Element("slrxm", "受理人");
        file.Element("slrq", today);
        file.Element("slswjg", FRecord->GetSYBZ() == 0 ? agent->GetZGSWJG() : agent->GetZGSWSKFJ_DM());
        file.Element("sblxDm", std::to_string(FRecord->GetSBLX()));
        file.Element("ssglyDm", agent->GetSSGLY_DM());
        file.Element("jdxzDm", agent->GetJDXZDM());
        file.Raw("\r\n  </xsgzrsdkjgrsdsbgbHead>\r\n  <xsgzrsdkjgrsdsbgbBody>\r\n   <xsgzrsdkjgrsdsbgb>\r\n");

        TCodeTexts typeCodes([&](const std::string& c) { return zzlx->GetNewCodeByCode(c).Text(); });
        TCodeTexts typeNames([&](const std::string& c) { return zzlx->GetNameByCode(c).Text(); });
        TCodeTexts countries([&](const std::string& c) { return gjdq->GetNameByCode(c).Text(); });
        TColumns row(*query->GetFields(),
                     {"XM", "ZZLX", "ZZHM", "GJ", "N_NSRSBH", "N_ZRRDJXH", "N_ZRRDZDAH", "ZQZH", "GPDM", "GPMC",
                      "MGJSJG", "ZRGS", "SRE", "YZSFHJ", "XSGYZ", "HLSF", "YNSSDE", "SL", "YNSE"});
        IPtr<IProgressView> pump = ProgressViewOrDefault(nullptr);
        // Summed exactly, and wider than one amount: the limit is checked
        // on the true totals.
        __int128 xjhj = 0, ynssdehj = 0, kjsehj = 0;
        int number = 0;
        for (; !query->Eof(); query->Next()) {
            ++number;
            const std::string xm = Trim(row.Text("XM")), zzhm = Trim(row.Text("ZZHM"));
            const std::string type = row.Text("ZZLX");
            const std::string typeCode = Trim(typeCodes.Of(type));
            if (xm.empty() || typeCode.empty() || zzhm.empty()) {
                LogErrorFmt("姓名[%s]、证件类型[%s]、证件号码[%s]为空！", {xm, typeCode, zzhm});
                FError->SetError(1, "存在异常数据，请联系主管税务机关。");
                return -1;
            }
            const std::string rate = XSGZRRateText(row.Money("SL"));
            if (rate == "0") {
                FError->SetError(1, "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。");
                LogErrorFmt("姓名：%s，证件类型：%s，证件号码：%s人员存在税率为：%s的异常数据。", {xm, type, zzhm, rate});
                return -1;
            }
            const Currency xj = row.Money("YZSFHJ"), ynssde = row.Money("YNSSDE"), kjse = row.Money("YNSE");
            xjhj += xj.Raw();
            ynssdehj += ynssde.Raw();
            kjsehj += kjse.Raw();
            file.Raw("    <xsgzrsdkjgrsdsbgbMx>");
            file.Element("xh", std::to_string(number));
            file.Element("nsrxm", xm);
            file.Element("sfzjlxDm", typeCode);
            file.Element("sfzjlxMc", typeNames.Of(type));
            file.Element("sfzjhm", zzhm);
            file.Element("nsrsbh", row.Text("N_NSRSBH"));
            file.Element("djxh", row.Text("N_ZRRDJXH"));
            file.Element("zrrdah", row.Text("N_ZRRDZDAH"));
            file.Element("gjhdqszdm", row.Text("GJ"));
            file.Element("gjhdqmc", countries.Of(row.Text("GJ")));
            file.Element("zqzhh", row.Text("ZQZH"));
            file.Element("gpDm", row.Text("GPDM"));
            file.Element("gpmc", row.Text("GPMC"));
            file.Element("mgjsjg", SixDecimals(row["MGJSJG"]->AsFloat()));
            file.Element("zrgs", row.Text("ZRGS"));
            file.Element("zrsre", Amount(row.Money("SRE")));
            file.Element("xj", Amount(xj));
            file.Element("xsgyz", Amount(row.Money("XSGYZ")));
            file.Element("hlsf", Amount(row.Money("HLSF")));
            file.Element("ynssde", Amount(ynssde));
            file.Element("sl1", rate);
            file.Element("kjse", Amount(kjse));
            file.Raw("</xsgzrsdkjgrsdsbgbMx>\r\n");
            if (number % kFlushRows == 0) {
                file.Flush();
                pump->ProcessMessages();
            }
        }
        query->Close();

        const std::pair<const char*, __int128> totals[] = {
            {"小计", xjhj}, {"应纳税所得额", ynssdehj}, {"应纳税额", kjsehj}};
        for (const auto& [item, total] : totals)
            if (total > kTotalLimit) {
                FError->SetError(1, Format("当前月份【限售股转让所得报告表】【%s项】合计值超上限，本系统暂不支持申报，请至税局办税服务厅处理。",
                                           {std::string(item)}));
                return -1;
            }
        file.Raw("   </xsgzrsdkjgrsdsbgb>\r\n   <xsgzrsdkjgrsdsbgbHj>\r\n    ");
        file.Element("xjhj", Amount(Currency::FromRaw(int64_t(xjhj))));
        file.Element("ynssdehj", Amount(Currency::FromRaw(int64_t(ynssdehj))));
        file.Element("kjsehj", Amount(Currency::FromRaw(int64_t(kjsehj))));
        file.Raw("\r\n   </xsgzrsdkjgrsdsbgbHj>\r\n  </xsgzrsdkjgrsdsbgbBody>\r\n  <bodyAffix>text</bodyAffix>\r\n "
                 "</xsgzrsdkjgrsdsbgbBzds>\r\n");
        file.End();
        file.Flush();
        file.Close();
        written = true;
        FReportFiles.push_back(path);
        return 0;
    });
}

// ---- the certificate request -----------------------------------------------------------

int TReportFileGenerator::StatCertificate(TArrayHZInfo& lines) {
    return Guarded<int>(*FError, "TGenerateReportFile.StatCertificate", -1, [&]() -> int {
        lines.clear();
        // The income row's own identity type: a pseudo-person has no staff
        // row. No tax was paid before on these rows (YJSE 0).
        const std::string sql = FormatSQL(
            "select A.SDXM, A.SL, A.ZZLX, COUNT(1) + 0 as RecordCount, SUM(A.SRE) + 0.00 as SRE, SUM(A.YNSE) + 0.00 as "
            "YNSE, SUM(A.JMSE) + 0.00 as JMSE, SUM(A.YNSSDE) + 0.00 as YNSSDE, SUM(A.YNSE) + 0.00 as SJYNSE, 0 as "
            "MSXMHJ, 0.00 AS YJSE from ARU_FLSD_XSGZRSDB A where A.KJYWRID = %d and A.SDYF = %q group by A.SDXM, "
            "A.SL, A.ZZLX ORDER BY A.SDXM",
            {CurrentAgent()->GetKJYWRID(), FRecord->GetSDYF()});
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (!query->OpenSQL(sql)) return -1;
        for (; !query->Eof(); query->Next()) AddHZInfo(lines, *query->GetFields());
        query->Close();
        if (lines.empty()) {
            const std::string text = "统计应征凭证信息失败。原因：没有统计到有效的数据。";
            LogError(text);
            FError->SetError(kFailure, text);
            return -1;
        }
        return AdjustHZInfos(lines) == 0 ? 0 : -1;
    });
}

void TReportFileGenerator::AddHZInfo(TArrayHZInfo& lines, IDBFields& row) {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    const std::string sdxm = row.FieldByName("SDXM")->GetAsString();
    THZInfo in;
    in.SDXM = sdxm;
    in.ZSPMDM = dicts->GetSDXMCodeDict()->GetZspmByCode(sdxm).Text();
    in.SL = row.FieldByName("SL")->AsCurrency();
    in.HSSRTJLX = dicts->GetZZLXCodeDict()->GetZRRDJZCLXByCode(row.FieldByName("ZZLX")->GetAsString());
    const int32_t count = int32_t(row.FieldByName("RecordCount")->AsInteger());
    in.ZFSRRC = count;
    in.KJSKRC = in.SL != Currency() ? count : 0;
    in.YNSE = row.FieldByName("YNSE")->AsCurrency();
    in.JMSE = row.FieldByName("JMSE")->AsCurrency();
    in.SRE = row.FieldByName("SRE")->AsCurrency();
    in.YNSSDE = row.FieldByName("YNSSDE")->AsCurrency();
    in.SJYNSE = row.FieldByName("SJYNSE")->AsCurrency();
    in.MSXMHJ = row.FieldByName("MSXMHJ")->AsCurrency();
    in.YJSE = row.FieldByName("YJSE")->AsCurrency();
    for (THZInfo& line : lines) {
        if (!SameText(line.ZSPMDM, in.ZSPMDM) || line.SL != in.SL || line.HSSRTJLX != in.HSSRTJLX) continue;
        line.ZFSRRC += count;
        line.KJSKRC = in.SL != Currency() ? line.KJSKRC + count : 0;
        line.YNSE += in.YNSE;
        line.JMSE += in.JMSE;
        line.SRE += in.SRE;
        line.YNSSDE += in.YNSSDE;
        line.SJYNSE += in.SJYNSE;
        line.MSXMHJ += in.MSXMHJ;
        line.YJSE += in.YJSE;
        return;
    }
    lines.push_back(std::move(in));
}

int TReportFileGenerator::GenerateCertificateFile() {
    return Guarded<int>(*FError, "TReportFileGenerator.GenerateCertificateFile", -1, [&]() -> int {
        TArrayHZInfo lines;
        if (StatCertificate(lines) != 0) return -1;
        IPtr<IKjywrInfo> agent = CurrentAgent();
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        IPtr<ISDXMCodeDict> sdxm = GetCodeDictService()->GetSDXMCodeDict();
        const bool kickOutZero = GetGlobalSysConfig()->GetisKickOutZeroIncome();
        const std::string sdyf = FRecord->GetSDYF(), today = IsoDate(Now());
        const std::string first = IsoDate(funcs->MonthFirstDay(sdyf)), last = IsoDate(funcs->MonthLastDay(sdyf));
        const std::string path = TempFile(kXSGZRCertificateFile);
        TTaxMLWriter file;
        file.Open(path);
        file.Begin("sbbyzxxbcrequest", GetGlobalSysConfig()->GetTaxMLNamespace(), "TaxML_I_GS_SB_010_Request_V1.0.xsd",
                   "v1.0");
        file.Raw("<sbbyzxxHead>  ");
        file.Element("sfmxsb", "1");
        file.Raw("</sbbyzxxHead>");
        int written = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const THZInfo& line = lines[i];
            const bool zero = line.SRE + line.MSXMHJ + line.YNSSDE <= Currency();
            // The request never ends up without lines for this rule.
            const bool lastChance = i + 1 == lines.size() && written == 0;
            if (kickOutZero && zero && !lastChance) continue;
            ++written;
            file.Raw(" <sbbyzxx>");
            file.Element("xh", std::to_string(written));
            file.Element("kjywrdjxh", agent->GetDJXH());
            file.Element("kjywrsbh", agent->GetKJYWRBM());
            file.Element("kjywrmc", agent->GetKJYWRMC());
            file.Element("zsjgDm", "");
            file.Element("zgswjgDm", agent->GetZGSWJG());
            file.Raw(" ");
            file.Element("zgswskfjDm", agent->GetZGSWSKFJ_DM());
            file.Element("djzclxDm", agent->GetJJLX());
            file.Element("dwlsgxDm", agent->GetDWLSGX_DM());
            file.Element("zsxmDm", "10106");
            file.Element("grsdssdxmDm", sdxm->GetNewCodeByCode(line.SDXM).Text());
            file.Element("zspmDm", line.ZSPMDM);
            file.Element("skssqq", first);
            file.Element("skssqz", last);
            file.Element("hssrtjlx", line.HSSRTJLX);
            file.Element("sl1", XSGZRRateText(line.SL));
            const std::pair<const char*, Currency> amounts[] = {
                {"yjse", line.YJSE},     {"ybtse", line.SJYNSE}, {"ynssde", line.YNSSDE}, {"ynse", line.YNSE},
                {"jmse", line.JMSE},     {"mssre", line.MSXMHJ}, {"sre", line.SRE}};
            for (const auto& [name, value] : amounts) file.Element(name, value.ToShortString());
            file.Element("yzpzzlDm", "BDA0610137");
            for (const char* empty : {"jkqx", "yskmDm", "ysfpblDm", "skgkDm", "zsdlfsDm"}) file.Element(empty, "");
            file.Element("nssbrq", today);
            for (const char* empty : {"skzlDm", "sksxDm"}) file.Element(empty, "");
            file.Element("sbfsDm", "32");
            for (const char* empty : {"yjkqx", "yzfsrq"}) file.Element(empty, "");
            file.Element("hyDm", agent->GetHYDM());
            for (const char* empty : {"zsfsDm", "zzsnsrlxDm"}) file.Element(empty, "");
            file.Element("kssl", "0");
            file.Element("kjskrc", std::to_string(line.KJSKRC));
            file.Element("zfsrrc", std::to_string(line.ZFSRRC));
            for (const char* empty : {"jsyj", "kcse"}) file.Element(empty, "");
            file.Element("jdxzDm", agent->GetJDXZDM());
            file.Element("ssglyDm", agent->GetSSGLY_DM());
            file.Element("skssswjgDm", "");
            file.Element("lrrDm", "99999999999");
            file.Element("zcbbtzsxh", "");
            file.Raw("</sbbyzxx>\r\n");
        }
        file.End();
        file.Flush();
        file.Close();
        FReportFiles.push_back(path);
        return 0;
    });
}

// ---- the query file --------------------------------------------------------------------

bool TReportFileGenerator::GenerateQueryFile(IARU_XSGZR_DeclareInfo* record, std::string& queryFileName) {
    const bool done = Guarded<bool>(*FError, "TReportFileGenerator.GenerateQueryFile", false, [&] {
        FReportFiles.clear();
        FRecord = record;
        if (!record) {
            FError->SetError(1, "申报对象错误！");
            return false;
        }
        if (!GenerateBusinessReportFile()) return false;
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string source = TempFile(kXSGZRReturnFile);
        const std::string packed = TempFile("") + funcs->NewUniqueID() + ".dat";
        const std::string sblsh = record->GetSBLSH();
        if (!IsSafeFileName(sblsh)) {
            FError->SetError(1, "申报流水号【" + sblsh + "】不能用作文件名。");
            return false;
        }
        const std::string target = GetGlobalSubAppInfo()->GetQueryDataPath() + sblsh + ".dat";
        if (!funcs->ZipFiles(source, packed)) {
            FError->SetError(1, "系统异常，压缩报文失败。");
            return false;
        }
        if (!funcs->CommonEncryptFile(packed, target, GetGlobalVars()->GetDataFileKey(), 1)) {
            FError->SetError(1, "系统异常，加密报文失败。");
            return false;
        }
        std::string error;
        if (EncryptToQueryFile(record, source, error, 1) != 0) {
            // A query file of a failed run would be taken for a good one.
            std::error_code ec;
            fs::remove(target, ec);
            FError->SetError(1, error.empty() ? std::string("系统异常，加密报文失败。") : error);
            return false;
        }
        queryFileName = target;
        return true;
    });
    try {
        const std::string temp = GetGlobalSubAppInfo()->GetTempPath();
        std::error_code ec;
        if (fs::is_directory(temp, ec)) GetBaseFuncs()->ClearFolder(temp, 1);
    } catch (const std::exception& e) {
        LogError(std::string("[TReportFileGenerator.GenerateQueryFile]") + e.what());
    }
    return done;
}

}  // namespace kv
