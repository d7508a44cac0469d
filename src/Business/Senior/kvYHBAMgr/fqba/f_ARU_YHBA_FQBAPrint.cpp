// The printed form of an instalment filing: the detail rows as the
// report's records, the agent and the head as its parameters, handed with
// the kind's report files to the platform's print.
#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_ARU_YHBA_FQBAInfoManager.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kPrinterSettings = "PrinterSet.xml";

struct TFQBAReport {
    int32_t Kind;
    const char* Template;
    const char* Description;
};

const TFQBAReport kReports[] = {
    {kFQBA_GPQQ, "rpt_FQBAGPQQ.rav", "rpt_FQBAGPQQ.xml"},
    {kFQBA_GQJL, "rpt_FQBAGQJL.rav", "rpt_FQBAGQJL.xml"},
    {kFQBA_ZZGB, "rpt_FQBAZZGB.rav", "rpt_FQBAZZGB.xml"},
};

const TFQBAReport& ReportOfKind(int32_t kind) {
    for (const TFQBAReport& report : kReports)
        if (report.Kind == kind) return report;
    throw Exception(Format("参数传入错误：备案类型【%d】", {kind}));
}

struct TPrintField {
    const char* Name;
    int Kind;
    int Size;
    int Precision;
};

const TPrintField kGPQQFields[] = {
    {"XH", kMemFieldText, 4, 0},      {"XM", kMemFieldText, 40, 0},     {"ZZLX", kMemFieldText, 40, 0},
    {"ZZHM", kMemFieldText, 40, 0},   {"ZQZL", kMemFieldText, 100, 0},  {"ZQMC", kMemFieldText, 100, 0},
    {"ZQDM", kMemFieldText, 100, 0},  {"XQSJ", kMemFieldText, 100, 0},  {"XQJG", kMemFieldFloat, 0, 0},
    {"XQSL", kMemFieldText, 10, 0},   {"SCJG", kMemFieldFloat, 0, 0},   {"YNSSDE", kMemFieldFloat, 0, 0},
    {"FQYS", kMemFieldText, 2, 0},    {"QM", kMemFieldText, 2, 0},
};

constexpr int kColumnAmount = 3;
constexpr int kColumnDate = 6;

std::string TypeName(INsrItem* person) {
    return person ? GetZZLXCodeDict()->GetNameByCode(person->GetZZLX()).Text() : std::string();
}

// The person's values the forms print; empty without a person.
std::string PersonValue(INsrItem* person, const std::string& name) {
    if (!person) return {};
    if (name == "ZZLX") return TypeName(person);
    if (name == "ZZHM") return person->GetZZHM();
    if (name == "GH") return person->GetGH();
    return person->GetXM();
}

bool IsPersonField(const std::string& name) { return name == "ZZLX" || name == "ZZHM" || name == "GH" || name == "XM"; }

void GPQQRecord(IMemTable& data, IARU_YHBA_FQBAGPQQItem& row, int number) {
    INsrItem* person = row.GetNSR().get();
    data.SetFieldText("XH", IntToStr(number));
    data.SetFieldText("XM", PersonValue(person, "XM"));
    data.SetFieldText("ZZLX", PersonValue(person, "ZZLX"));
    data.SetFieldText("ZZHM", PersonValue(person, "ZZHM"));
    data.SetFieldText("ZQZL", row.GetYJZQZL());
    data.SetFieldText("ZQMC", row.GetYJZQMC());
    data.SetFieldText("ZQDM", row.GetYJZQDM());
    const std::string day = FormatDateTime("yyyy-mm-dd", row.GetXQRGSJ());
    data.SetFieldText("XQSJ", day == "0100-01-01" ? std::string() : day);
    data.SetFieldCurrency("XQJG", row.GetXQRGJG());
    data.SetFieldText("XQSL", IntToStr(row.GetXQRGSL()));
    data.SetFieldCurrency("SCJG", row.GetSCJG());
    data.SetFieldCurrency("YNSSDE", row.GetYNSSDE());
    data.SetFieldText("FQYS", IntToStr(row.GetFQYS()));
    data.SetFieldText("QM", "  ");
}

// A field of the column rows: its value by the column's type and property.
void ColumnValue(IMemTable& data, IARU_YHBA_FQBAItem& row, IColumnInfo& column, const std::string& name) {
    const std::string text = row.GetPropAsTextByName(name);
    if (column.GetColumnType() == kColumnAmount) {
        Currency amount;
        if (!Currency::TryParse(text, amount)) amount = Currency();
        data.SetFieldCurrency(name, amount);
    } else if (column.GetColumnType() == kColumnDate) {
        const TDateTime day = GetGlobalBaseFuncs()->TextToDate(text, TDateTime(0.0));
        data.SetFieldText(name, day.Value > 0 ? FormatDateTime("yyyy-mm-dd", day) : std::string());
    } else if (IsPersonField(name)) {
        data.SetFieldText(name, PersonValue(row.GetNSR().get(), name));
    } else {
        data.SetFieldText(name, text);
    }
}

std::string Amount(Currency value) { return value.ToString(2); }

// The company's lines every kind prints, in the forms' order.
void CompanyParams(IARU_YHBA_FQBADeclareInfo& h, IStringList& p) {
    p.SetValue("GSZGB", Amount(h.GetGBZE()));
    p.SetValue("ADDR", h.GetDZ());
    p.SetValue("LXR", h.GetLXR());
    p.SetValue("TEL", h.GetDH());
}

void GPQQParams(IARU_YHBA_FQBAGPQQDeclareInfo& h, IStringList& p) {
    CompanyParams(h, p);
    p.SetValue("FQJSLB", h.GetFQJSLB());
    p.SetValue("BABH", h.GetFQBABH());
}

void GQJLParams(IARU_YHBA_FQBAGQJLDeclareInfo& h, IStringList& p) {
    p.SetValue("GXJSQYZSBH", h.GetGXJSQYZSBH());
    CompanyParams(h, p);
    p.SetValue("BABH", h.GetFQBABH());
    p.SetValue("MGJG", Amount(h.GetMGJG()));
    p.SetValue("GQJGQDFF", IntToStr(h.GetGQJGQDFF()));
    p.SetValue("GQJGQDFFXX", h.GetGQJGQDFFXX());
}

void ZZGBParams(IARU_YHBA_FQBAZZGBDeclareInfo& h, IStringList& p) {
    p.SetValue("GXJSQYZSBH", h.GetGXJSQYZSBH());
    CompanyParams(h, p);
    p.SetValue("BABH", h.GetFQBABH());
    p.SetValue("NXSE", Amount(h.GetNXSE()));
    p.SetValue("ZCZE", Amount(h.GetZCZE()));
    p.SetValue("YGRS", IntToStr(h.GetYGRS()));
    p.SetValue("WFPLRZZJE", Amount(h.GetWFPLRZZJE()));
    p.SetValue("YYGJZZJE", Amount(h.GetYYGJZZJE()));
    p.SetValue("ZBGJZZJE", Amount(h.GetZBGJZZJE()));
}

}  // namespace

bool TARU_YHBA_FQBAInfoManager::DefinePrintFields(IMemTable& data) {
    if (FStore.Kind == kFQBA_GPQQ) {
        for (const TPrintField& f : kGPQQFields) data.AddField(f.Name, f.Kind, f.Size, f.Precision);
        return true;
    }
    IPtr<IColumnInfos> columns = GetColumns();
    if (!columns) return false;
    data.AddField("XH", kMemFieldText, 10, 0);
    for (int i = 0; i < columns->Count(); ++i) {
        IPtr<IColumnInfo> column = columns->GetItem(i);
        const std::string name = column ? Trim(column->GetPropName()) : std::string();
        if (name.empty()) continue;
        if (column->GetColumnType() == kColumnAmount) data.AddField(name, kMemFieldDecimal, 0, 2);
        else data.AddField(name, kMemFieldText, column->GetWidth(), 0);
    }
    data.AddField("QM", kMemFieldText, 2, 0);
    return true;
}

void TARU_YHBA_FQBAInfoManager::FillPrintRecord(IMemTable& data, IARU_YHBA_FQBAItem& row, int number) {
    if (FStore.Kind == kFQBA_GPQQ) {
        if (IPtr<IARU_YHBA_FQBAGPQQItem> r = Supports<IARU_YHBA_FQBAGPQQItem>(&row)) GPQQRecord(data, *r, number);
        return;
    }
    data.SetFieldText("XH", IntToStr(number));
    IPtr<IColumnInfos> columns = GetColumns();
    for (int i = 0; i < columns->Count(); ++i) {
        IPtr<IColumnInfo> column = columns->GetItem(i);
        const std::string name = column ? Trim(column->GetPropName()) : std::string();
        if (!name.empty()) ColumnValue(data, row, *column, name);
    }
}

IPtr<IMemTable> TARU_YHBA_FQBAInfoManager::DoCreatePrintDataSet(IARU_YHBA_FQBAItems& rows,
                                                                    IProgressView& progress) {
    KV_TRACE(Method("DoCreatePrintDataSet"));
    try {
        IPtr<IMemTable> data = GetGlobalBaseFuncs()->NewMemTable();
        if (!data || !DefinePrintFields(*data) || !data->CreateTable()) return nullptr;
        const int count = rows.GetCount();
        {
            TProgressScope scope(progress, "", count, "进度");
            for (int i = 0; i < count; ++i) {
                progress.SetPosition(i);
                progress.SetText(Format("正在准备打印数据[%d/%d]，请稍等", {i + 1, count}));
                data->Append();
                if (IPtr<IARU_YHBA_FQBAItem> row = rows.GetFQBAItem(i)) FillPrintRecord(*data, *row, i + 1);
                data->Post();
            }
        }
        progress.ProcessMessages();
        return data;
    } catch (const std::exception& e) {
        LogError("[" + Method("DoCreatePrintDataSet") + "]" + e.what());
        return nullptr;
    }
}

int TARU_YHBA_FQBAInfoManager::DoSetPrintParams(IARU_YHBA_FQBADeclareInfo* head, IARU_YHBA_FQBAItems&,
                                                IStringList& params, IStringList&, std::string& templateFile,
                                                std::string& descriptionFile, std::string& printerFile) {
    KV_TRACE(Method("DoSetPrintParams"));
    try {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        params.SetValue("NSRMC", agent ? agent->GetKJYWRMC() : std::string());
        params.SetValue("NSRSBH", agent ? agent->GetKJYWRBM() : std::string());
        if (IPtr<IARU_YHBA_FQBAGPQQDeclareInfo> h = Supports<IARU_YHBA_FQBAGPQQDeclareInfo>(head)) GPQQParams(*h, params);
        if (IPtr<IARU_YHBA_FQBAGQJLDeclareInfo> h = Supports<IARU_YHBA_FQBAGQJLDeclareInfo>(head)) GQJLParams(*h, params);
        if (IPtr<IARU_YHBA_FQBAZZGBDeclareInfo> h = Supports<IARU_YHBA_FQBAZZGBDeclareInfo>(head)) ZZGBParams(*h, params);
        const TFQBAReport& report = ReportOfKind(FStore.Kind);
        const std::string folder = GetGlobalSubAppInfo()->GetReportsPath();
        templateFile = folder + report.Template;
        descriptionFile = folder + report.Description;
        printerFile = folder + kPrinterSettings;
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoSetPrintParams", e);
    }
}

int TARU_YHBA_FQBAInfoManager::PrintDeclareInfos(IARU_YHBA_FQBADeclareInfo* head, IARU_YHBA_FQBAItems* rows, bool,
                                                 IProgressView* progress) {
    KV_TRACE(Method("PrintDeclareInfos"));
    try {
        FLastError->Clear();
        if (!rows || rows->GetCount() == 0) {
            FLastError->SetError(1, "没有可处理的数据！");
            return -1;
        }
        IPtr<IListService> lists = GetListService();
        IPtr<IStringList> params = lists->NewStringList(), pictures = lists->NewStringList();
        IPtr<IMemTable> data = DoCreatePrintDataSet(*rows, *ProgressViewOrDefault(progress));
        if (!data) {
            FLastError->SetError(2002020, "创建打印数据集失败！");
            return -1;
        }
        std::string templateFile, descriptionFile, printerFile;
        if (DoSetPrintParams(head, *rows, *params, *pictures, templateFile, descriptionFile, printerFile) != 0) return -1;
        std::string failure;
        if (!GetGlobalPlatformManager()->PrintReport(templateFile, descriptionFile, printerFile, 1, 0, nullptr,
                                                     data.get(), params.get(), failure, pictures.get())) {
            FLastError->SetError(2002024, failure);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("PrintDeclareInfos", e);
    }
}

}  // namespace kv
