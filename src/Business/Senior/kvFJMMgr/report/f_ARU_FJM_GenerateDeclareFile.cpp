#include "f_ARU_FJM_GenerateDeclareFile.h"

#include <iterator>
#include <utility>
#include <vector>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_TaxMLPackage.h"
#include "f_TaxMLRowTexts.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// Rows written between two flushes of the document.
constexpr int kFlushRows = 1000;

// The totals, in the order of the summary element.
enum TTotal { tSre, tFy, tMssr, tCcyz, tYxkcdsf, tQtje, tSqkcxmhj, tJcfy, tZykcdjze, tYnssde, tYnse, tJmse, tYikjse, tYbtse };

// The two income tables under one column layout: the labour table adds
// the income already counted to the income and the other costs to the
// other deductions, the other-income table has the original value and the
// dividend share of its own.
struct TDetailTable {
    const char* Name;
    const char* Columns;
    bool Labour;
};

const TDetailTable kDetailTables[] = {
    {"ARU_FJM_LDSDB",
     "NSRID, SDXM, SRE, LJXQSR AS SRE2, MSSD, NULL AS CCYZ, YXKCSF, QT, ZYCB AS QT2, SQKCXMHJ, JCFY, "
     "ZYKCDJZE, YNSSDE, SL, SSKCS, YNSE, XDJM, JMSE, YKJSE, YBTSE, BZ, FY, XDSL, NULL AS JJBL",
     true},
    {"ARU_FJM_FLDSDB",
     "NSRID, SDXM, SRE, NULL AS SRE2, MSSD, CCYZ, YXKCSF, QT, NULL AS QT2, SQKCXMHJ, JCFY, ZYKCDJZE, "
     "YNSSDE, SL, NULL AS SSKCS, YNSE, XDJM, JMSE, YKJSE, YBTSE, BZ, NULL AS FY, XDSL, JJBL",
     false},
};

// The amount of a column; NULL counts 0 (a value reads a NULL as 0).
Currency Amount(IDBValue* v) { return v ? v->AsCurrency() : Currency(); }
std::string AmountText(Currency value) { return value.ToShortString(); }

}  // namespace

static_assert(std::size(kDetailTables) == TReportFileGenerator::kDetailTableCount);

std::string TReportFileGenerator::DetailSQL(size_t table) {
    const TDetailTable& t = kDetailTables[table];
    return std::string("SELECT ") + t.Columns + " FROM " + t.Name +
           " WHERE KJYWRID = ? AND SDYF = ? ORDER BY ROWID";
}

const std::array<const char*, kFJMTotalCount>& TReportFileGenerator::TotalNames() {
    static const std::array<const char*, kFJMTotalCount> names = {
        "hjSre",    "hjFy",       "hjMssr",  "hjCcyz", "hjYxkcdsf", "hjQtje",  "hjSqkcxmhj",
        "hjJcfy",   "hjZykcdjze", "hjYnssde", "hjYnse", "hjJmse",   "hjYikjse", "hjYbtse"};
    return names;
}

// The columns of a statement's row by name, each looked up once: a value
// reads the row the statement stands on. Every row asks for its columns in
// the same order, so the search starts after the column asked for last.
class TColumnValues {
public:
    explicit TColumnValues(IDBFields& fields) : fields_(fields) {}
    IDBValue* operator()(const char* name) {
        const size_t count = values_.size();
        for (size_t i = 0, at = next_; i < count; ++i, ++at) {
            if (at == count) at = 0;
            if (values_[at].first == name) {
                next_ = at + 1;
                return values_[at].second.get();
            }
        }
        next_ = count + 1;
        return values_.emplace_back(name, fields_.FieldByName(name)).second.get();
    }

private:
    IDBFields& fields_;
    std::vector<std::pair<const char*, IPtr<IDBValue>>> values_;
    size_t next_ = 0;
};

// Writes the rows of the two income tables into the open main document
// and adds their amounts to the totals.
class TFJMDetailWriter {
public:
    TFJMDetailWriter(TReportFileGenerator& g, TTaxMLWriter& file) : g_(g), file_(file) {}

    bool Run() {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
        agentId_ = agent->GetKJYWRID();
        sdyf_ = g_.FRecord->GetSDYF();
        staff_ = GetTaxNsrManager()->GetNsrItems();
        if (!staff_) throw Exception("获取人员信息列表失败！");
        IPtr<IZZLXCodeDict> zzlx = GetZZLXCodeDict();
        virtualIds_ = {zzlx->GetSSGSGDZKey(), zzlx->GetNCXYSKey(), zzlx->GetHZSBKey()};
        IPtr<ISDXMCodeDict> sdxm = GetSDXMCodeDict();
        labourPrefix_ = sdxm->GetDM0400().substr(0, 2);
        feeCodes_ = {sdxm->GetDM0500(), sdxm->GetDM0600()};
        dividendCodes_ = {sdxm->GetDM0701(), "0702", "0709"};
        file_.Raw("<fjmdkdjbgbMxLb>");
        for (const TDetailTable& t : kDetailTables)
            if (!Table(t)) return false;
        file_.Raw("</fjmdkdjbgbMxLb>");
        file_.Flush();
        g_.FDetailRowCount = seq_;
        return true;
    }

private:
    // The table's month in stored order, read by one statement: the month
    // is found along its index and put in order once, where pages each
    // sorted all of it again. (An index in row order would change the
    // order in which other statements of these tables meet their rows.)
    bool Table(const TDetailTable& t) {
        const std::string sql = TReportFileGenerator::DetailSQL(size_t(&t - kDetailTables));
        IPtr<IDBQuery> q = GetGlobalDBMechanism()->NewQuery();
        q->SetSQL(sql);
        q->GetParams()->SetInt(1, agentId_);
        q->GetParams()->SetText(2, sdyf_);
        if (!q->Open()) {
            g_.Fail(1, kDBOperationFailed);
            LogErrorFmt("TReportFileGenerator.DoGenerateFJMSDXMDetail 执行SQL【%s】异常，原因：%s。",
                        {sql, q->GetLastError()});
            return false;
        }
        int read = 0;
        IPtr<IDBFields> fields = q->GetFields();
        TColumnValues f(*fields);
        for (; !q->Eof(); q->Next()) {
            if (!Row(t, f)) return false;
            if (++read % kFlushRows == 0) file_.Flush();
        }
        q->Close();
        file_.Flush();
        return true;
    }

    bool IsVirtual(const std::string& nsrid) const {
        for (const std::string& id : virtualIds_)
            if (!id.empty() && SameText(nsrid, id)) return true;
        return false;
    }

    bool Person(const TDetailTable& t, const std::string& nsrid, IPtr<INsrItem>& person) {
        if (!t.Labour && IsVirtual(nsrid)) return true;
        const int at = staff_->IndexOfNSRID(nsrid);
        if (at >= 0) {
            person = staff_->GetNsrItem(at);
            return true;
        }
        g_.Fail(1, "组织申报文件失败，明细数据中查询不到对应的人员信息。");
        LogErrorFmt("TReportFileGenerator.DoGenerateFJMSDXMDetail 纳税人ID【%s】无对应的人员信息。", {nsrid});
        return false;
    }

    std::string Fee(const TDetailTable& t, const std::string& code, TColumnValues& f) const {
        if (!t.Labour) return {};
        const bool fee = code.compare(0, 2, labourPrefix_) == 0 || code == feeCodes_[0] || code == feeCodes_[1];
        return fee ? AmountText(Amount(f("FY"))) : std::string();
    }

    std::string DividendShare(const std::string& code, TColumnValues& f) const {
        bool dividend = false;
        for (const std::string& c : dividendCodes_) dividend = dividend || SameText(code, c);
        if (!dividend) return {};
        return AmountText((Amount(f("JJBL")) / 100).Round(2));
    }

    static std::string ReducedRate(TColumnValues& f) {
        IDBValue* v = f("XDSL");
        if (v->IsNull()) return {};
        const Currency rate = v->AsCurrency();
        return rate == Currency::FromDouble(-1) ? std::string() : AmountText(rate / 100);
    }

    // The element of an amount column, added to its total when it has one.
    void Money(const char* element, Currency value, int total = -1) {
        file_.Element(element, AmountText(value));
        if (total >= 0) g_.FTotals[size_t(total)] += value;
    }

    bool Row(const TDetailTable& t, TColumnValues& f) {
        const auto col = [&f](const char* name) { return Amount(f(name)); };
        const std::string nsrid = f("NSRID")->GetAsString();
        IPtr<INsrItem> person;
        if (!Person(t, nsrid, person)) return false;
        const std::string rate = AmountText(col("SL") / 100);
        if (rate == "0") {
            g_.Fail(1, "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。");
            LogErrorFmt("姓名：%s，证件类型：%s，证件号码：%s人员存在税率为：%s的异常数据。",
                        {person ? person->GetXM() : std::string(), person ? person->GetZZLX() : std::string(),
                         person ? person->GetZZHM() : std::string(), rate});
            return false;
        }
        const std::string code = f("SDXM")->GetAsString();
        const std::string fee = Fee(t, code, f);
        file_.Raw("<fjmdkdjbgbMx>");
        file_.Element("xh", std::to_string(++seq_));
        texts_.PersonBlock(file_, person.get(), "nsrxm");
        file_.Element("sdxmdm", t.Labour && code == "0400" ? std::string("0401") : texts_.ItemFilingCode(code));
        file_.Raw(texts_.ItemNameElement(code, "sdxmmc"));
        Money("sre", col("SRE") + col("SRE2"), tSre);
        file_.Element("fy", fee);
        if (!fee.empty()) g_.FTotals[tFy] += col("FY");
        Money("mssr", col("MSSD"), tMssr);
        Money("ccyz", col("CCYZ"), tCcyz);
        Money("yxkcdsf", col("YXKCSF"), tYxkcdsf);
        Money("qtje", col("QT") + col("QT2"), tQtje);
        Money("sqkcxmhj", col("SQKCXMHJ"), tSqkcxmhj);
        Money("jcfy", col("JCFY"), tJcfy);
        Money("zykcdjze", col("ZYKCDJZE"), tZykcdjze);
        Money("ynssde", col("YNSSDE"), tYnssde);
        file_.Element("sl1", rate);
        Money("sskcs", col("SSKCS"));
        Money("ynse", col("YNSE"), tYnse);
        Money("jmse", col("XDJM") + col("JMSE"), tJmse);
        Money("yikjse", col("YKJSE"), tYikjse);
        Money("ybtse", col("YBTSE"), tYbtse);
        file_.Element("bz", f("BZ")->GetAsString());
        file_.Element("xdsl", ReducedRate(f));
        file_.Element("jjbl", DividendShare(code, f));
        file_.Raw("</fjmdkdjbgbMx>");
        return true;
    }

    TReportFileGenerator& g_;
    TTaxMLWriter& file_;
    TRowTexts texts_;
    IPtr<INsrItems> staff_;
    std::vector<std::string> virtualIds_, dividendCodes_;
    std::string labourPrefix_;
    std::array<std::string, 2> feeCodes_;
    int32_t agentId_ = 0;
    std::string sdyf_;
    int seq_ = 0;
};

TReportFileGenerator::TReportFileGenerator() = default;

std::string TReportFileGenerator::MainDocumentPath() const {
    return GetGlobalSubAppInfo()->GetTempPath() + kFJMMainDocument;
}

bool TReportFileGenerator::GenerateReportFile(IFJMDeclareInfo* record, IStringList* files, IProgressView* progress) {
    FRecord = record;
    return GeneratePackage(record != nullptr, files, GetModuleCode(), progress,
                           [](const std::string& t) { LogDebug(t); },
                           {{[this] { return DoGenerateFJM(); }, 20},
                            {[this] { return DoGenerateJMSX(); }, 40},
                            {[this] { return DoGenerateSSXD(); }, 50},
                            {[this] { return DoGenerateGQZRFB(); }, 60},
                            {[this] { return DoGenerateJZKCFB(); }, 80}});
}

bool TReportFileGenerator::WriteMainDocument(const std::string& path) {
    FTotals.fill(Currency());
    return WriteMainDocumentFile(
        path, {GetGlobalSysConfig()->GetTaxMLNamespace(), "fjmdkdjbgbYwbw", "TaxMLBd_A061005020_v1.1.xsd",
               [this](TTaxMLWriter& file) {
                   WriteDeclareHead(file, FRecord->GetSBLX(), FRecord->GetSDYF(), "slswjgDm", "slswjgMc");
               },
               [this](TTaxMLWriter& file) {
                   if (!TFJMDetailWriter(*this, file).Run()) return false;
                   WriteTotalsElement(file, "fjmdkdjbgbMxHj", TotalNames(), FTotals);
                   return true;
               }});
}

bool TReportFileGenerator::DoGenerateFJM() {
    return Guarded("DoGenerateFJM", [&] { return AddMainDocument(FRecord.get(), MainDocumentPath()); });
}

bool TReportFileGenerator::GenerateQueryFile(IFJMDeclareInfo* record, std::string& queryFileName) {
    FRecord = record;
    return MakeQueryFile(record, MainDocumentPath(), queryFileName);
}

}  // namespace kv
