#include "f_ARU_FLSD_GenerateDeclareFile.h"

#include <algorithm>

#include "f_ARU_FLSD_Public.h"
#include "f_ARU_FLSD_TaxItemImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_TaxMLRowTexts.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr int kPageRows = 1000;

// The money columns of a row, in the order of the totals.
const std::array<const char*, kFLSDTotalCount> kTotalColumns = {
    "SRE", "MSSD", "JCFY",   "CCYZ",     "YXKCSF", "TZDK",     "QT",   "SQKCXMHJ",
    "ZYKCJZE", "YNSSDE", "YNSE", "JMSE", "YINGKJSE", "YKJSE", "YBTSE"};

// The amount elements of a row in the document's order, each with its
// column's place among the totals; the rate goes between the two groups.
struct TMoneyElement {
    const char* Element;
    size_t Total;
};
constexpr TMoneyElement kBeforeRate[] = {{"sre", 0},      {"mssr", 1},     {"ccyz", 3},     {"yxkcdsf", 4},
                                         {"tzdk", 5},     {"qtje", 6},     {"sqkcxmhj", 7}, {"jcfy", 2},
                                         {"zykcdjze", 8}, {"ynssde", 9}};
constexpr TMoneyElement kAfterRate[] = {
    {"ynse", 10}, {"jmse", 11}, {"yingkjse", 12}, {"yikjse", 13}, {"ybtse", 14}};

// The amount of a column; NULL counts 0.
Currency Amount(IDBValue* v) { return v && !v->IsNull() ? v->AsCurrency() : Currency(); }
std::string AmountText(Currency value) { return value.ToShortString(); }

// The columns a row reads, found by name once for each page: a value reads
// the row its statement stands on.
struct TPageColumns {
    explicit TPageColumns(IDBFields& f)
        : RID(f.FieldByName("RID")), NSRID(f.FieldByName("NSRID")), SDXM(f.FieldByName("SDXM")),
          SL(f.FieldByName("SL")), JJBL(f.FieldByName("JJBL")), BZ(f.FieldByName("BZ")) {
        for (size_t i = 0; i < kTotalColumns.size(); ++i) Money[i] = f.FieldByName(kTotalColumns[i]);
    }
    IPtr<IDBValue> RID, NSRID, SDXM, SL, JJBL, BZ;
    std::array<IPtr<IDBValue>, kFLSDTotalCount> Money;
};

}  // namespace

std::string TReportFileGenerator::DetailPageSQL() {
    return "SELECT ROWID AS RID, * FROM ARU_FLSD_MXB WHERE KJYWRID = ? AND SDYF = ? AND ROWID > ? ORDER BY ROWID "
           "LIMIT ?";
}

const std::array<const char*, kFLSDTotalCount>& TReportFileGenerator::TotalNames() {
    static const std::array<const char*, kFLSDTotalCount> names = {
        "hjSre",  "hjMssr",     "hjJcfy",   "hjCcyz", "hjYxkcdsf", "hjTzdk",     "hjQtje",   "hjSqkcxmhj",
        "hjZykcdjze", "hjYnssde", "hjYnse", "hjJmse", "hjYingkjse", "hjYikjse", "hjYbtse"};
    return names;
}

// Writes the month's income rows into the open main document, page by page
// in row order, and adds their amounts to the totals. Rows without a person
// and abnormal persons in the current months are collected and refuse the
// document at the end; a zero rate refuses it at once.
class TFLSDDetailWriter {
public:
    TFLSDDetailWriter(TReportFileGenerator& g, TTaxMLWriter& file) : g_(g), file_(file) {}

    bool Run() {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
        agentId_ = agent->GetKJYWRID();
        sdyf_ = g_.FRecord->GetSDYF();
        currentMonths_ = FLSDPublic().GetSDYF() >= FLSDPublic().GetKJYF();
        file_.Raw("<flsddkdjbgbMxLb>");
        if (!Pages()) return false;
        file_.Raw("</flsddkdjbgbMxLb>");
        file_.Flush();
        g_.FDetailRowCount = seq_;
        if (refused_.empty()) return true;
        g_.Fail(1, Trim(refused_));
        return false;
    }

private:
    // Each page read after the row last written.
    bool Pages() {
        const std::string sql = TReportFileGenerator::DetailPageSQL();
        IPtr<IDBQuery> q = GetGlobalDBMechanism()->NewQuery();
        q->SetSQL(sql);
        int64_t after = -1;
        for (int read = kPageRows; read == kPageRows;) {
            IPtr<IDBParamList> p = q->GetParams();
            p->SetInt(1, agentId_);
            p->SetText(2, sdyf_);
            p->SetInt(3, after);
            p->SetInt(4, kPageRows);
            if (!q->Open()) {
                g_.Fail(1, kDBOperationFailed);
                LogErrorFmt("TReportFileGenerator.DoGenerateDKDJSDXMDetail 执行SQL【%s】异常，原因：%s。",
                            {sql, q->GetLastError()});
                return false;
            }
            read = 0;
            IPtr<IDBFields> fields = q->GetFields();
            const TPageColumns row(*fields);
            for (; !q->Eof(); q->Next(), ++read) {
                after = row.RID->AsInt64();
                if (!Row(row)) return false;
            }
            q->Close();
            file_.Flush();
        }
        return true;
    }

    // The row's person, or false (collected) when it cannot be written.
    bool Person(const TPageColumns& f, IPtr<INsrItem>& person) {
        const std::string nsrid = f.NSRID->GetAsString();
        person = FLSDPublic().GetNsrItem(nsrid);
        if (!person) {
            refused_ += Format("纳税人ID【%s】不存在对应的人员信息。\r\n", {nsrid});
            LogErrorFmt("TReportFileGenerator.DoGenerateDKDJSDXMDetail 纳税人ID【%s】不存在对应的人员信息。", {nsrid});
            return false;
        }
        if (currentMonths_ && person->GetNSRZT() == 1) {
            const std::string item = texts_.ItemName(f.SDXM->GetAsString());
            refused_ += Format("【%s：%s】状态为【非正常】，但存在【%s】收入，请修改。\r\n",
                               {person->GetXM(), person->GetZZHM(), item});
            LogErrorFmt("姓名：%s，证件类型：%s，证件号码：%s人员状态为非正常，但又存在收入。",
                        {person->GetXM(), person->GetZZLX(), person->GetZZHM()});
            return false;
        }
        return true;
    }

    static std::string DividendShare(const std::string& code, const TPageColumns& f) {
        if (!IsReducedRatioItem(code)) return {};
        return AmountText((Amount(f.JJBL.get()) / 100).Round(2));
    }

    void Money(const TMoneyElement& e) { file_.Element(e.Element, AmountText(amounts_[e.Total])); }

    bool Row(const TPageColumns& f) {
        IPtr<INsrItem> person;
        if (!Person(f, person)) return true;
        const std::string rate = AmountText(Amount(f.SL.get()) / 100);
        if (rate == "0") {
            g_.Fail(1, "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。");
            LogErrorFmt("姓名：%s，证件类型：%s，证件号码：%s人员存在税率为：%s的异常数据。",
                        {person->GetXM(), person->GetZZLX(), person->GetZZHM(), rate});
            return false;
        }
        for (size_t i = 0; i < amounts_.size(); ++i) amounts_[i] = Amount(f.Money[i].get());
        const bool isVirtual = TFLSDPublic::IsVirtualNsr(person.get());
        const std::string code = f.SDXM->GetAsString();
        file_.Raw("<flsddkdjbgbMx>");
        file_.Element("xh", std::to_string(++seq_));
        file_.Element("sfmxsb", isVirtual ? "0" : "1");
        texts_.PersonBlock(file_, isVirtual ? nullptr : person.get(), "nsrxm");
        file_.Element("sdxmdm", texts_.ItemFilingCode(code));
        file_.Escaped("sdxmmc", texts_.ItemNameMarkup(code));
        for (const TMoneyElement& e : kBeforeRate) Money(e);
        file_.Element("sl1", rate);
        for (const TMoneyElement& e : kAfterRate) Money(e);
        file_.Element("bz", f.BZ->GetAsString());
        file_.Element("jjbl", DividendShare(code, f));
        file_.Raw("</flsddkdjbgbMx>");
        for (size_t i = 0; i < amounts_.size(); ++i) g_.FTotals[i] += amounts_[i];
        return true;
    }

    TReportFileGenerator& g_;
    TTaxMLWriter& file_;
    TRowTexts texts_;
    // The row's amounts, in the order of the totals.
    std::array<Currency, kFLSDTotalCount> amounts_{};
    std::string sdyf_, refused_;
    int32_t agentId_ = 0;
    bool currentMonths_ = false;
    int seq_ = 0;
};

TReportFileGenerator::TReportFileGenerator() = default;

std::string TReportFileGenerator::MainDocumentPath() const {
    return GetGlobalSubAppInfo()->GetTempPath() + kFLSDMainDocument;
}

bool TReportFileGenerator::GenerateReportFile(IARU_DeclareInfo* record, IStringList* files, std::string& totals,
                                              IProgressView* progress) {
    return Guarded("GenerateReportFile", [&] {
        FReportFiles.clear();
        FRecord = record;
        if (!record || !files) {
            Fail(1, "申报对象错误！");
            return false;
        }
        if (!GenerateBusinessReportFile()) return false;
        Advance(progress, 70);
        if (!PackageDocuments(files, GetModuleCode(), progress, [](const std::string& t) { LogDebug(t); }))
            return false;
        totals = MakeTotalsJson();
        Advance(progress, 100);
        return true;
    });
}

bool TReportFileGenerator::GenerateBusinessReportFile() {
    return DoGenerateDKDJ() && DoGenerateJMSX() && DoGenerateJZKCFB() && DoGenerateGQZRFB();
}

std::string TReportFileGenerator::MakeTotalsJson() const {
    const std::pair<const char*, const char*> members[] = {
        {"sre", "SRE"}, {"ynse", "YNSE"}, {"yingkjse", "YINGKJSE"}, {"ybtse", "YBTSE"}};
    std::string json = "{";
    for (const auto& [name, column] : members) {
        const auto at = std::find_if(kTotalColumns.begin(), kTotalColumns.end(),
                                     [column](const char* c) { return std::string_view(c) == column; });
        if (json.size() > 1) json += ",";
        json += Format("\"%s\":%s", {name, FTotals[size_t(at - kTotalColumns.begin())].ToString(2)});
    }
    return json + "}";
}

bool TReportFileGenerator::WriteMainDocument(const std::string& path) {
    FTotals.fill(Currency());
    FDetailRowCount = 0;
    return WriteMainDocumentFile(
        path, {GetGlobalSysConfig()->GetTaxMLNamespace(), "flsddkdjbgbYwbw", "TaxMLBd_A061005018_v1.1.xsd",
               [this](TTaxMLWriter& file) {
                   WriteDeclareHead(file, FRecord->GetSBLX(), FRecord->GetSDYF(), "slswjgDm", "slswjgMc", false);
               },
               [this](TTaxMLWriter& file) {
                   if (!TFLSDDetailWriter(*this, file).Run()) return false;
                   WriteTotalsElement(file, "flsddkdjbgbMxHj", TotalNames(), FTotals);
                   return true;
               }});
}

bool TReportFileGenerator::DoGenerateDKDJ() {
    return Guarded("DoGenerateDKDJ", [&] { return AddMainDocument(FRecord.get(), MainDocumentPath()); });
}

bool TReportFileGenerator::GenerateQueryFile(IARU_DeclareInfo* record, std::string& queryFileName) {
    FRecord = record;
    return MakeQueryFile(record, MainDocumentPath(), queryFileName);
}

}  // namespace kv
