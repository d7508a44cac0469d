// The printed form of a deferred-tax filing: one record per person entry
// (the entry's sub-kind rows under their kind's field prefix), the agent and
// the head as the report's parameters, handed with the kind's report files
// to the platform's print.
#include <map>

#include "f_ARU_YHBA_DYBAFormTexts.h"
#include "f_ARU_YHBA_DYBAItemManager.h"
#include "f_BaseFuncsIntf.h"
#include "f_ServiceIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

enum class TDYBAPrintFieldKind { Text, Float, Date };

// A field of the print data set and the row column it is filled from.
struct TDYBAPrintField {
    std::string Field;
    std::string Prop;
    TDYBAPrintFieldKind Kind;
    bool Person;
};

namespace {

constexpr const char* kPrinterSettings = "PrinterSet.xml";
constexpr int kColumnInteger = 1, kColumnAmount = 2, kColumnFieldAmount = 3, kColumnDate = 6, kColumnPercent = 10;

bool IsPersonColumn(const std::string& name) { return name == "GH" || name == "XM" || name == "ZZLX" || name == "ZZHM"; }

TDYBAPrintFieldKind KindOf(int columnType) {
    if (columnType == kColumnDate) return TDYBAPrintFieldKind::Date;
    const bool number = columnType == kColumnInteger || columnType == kColumnAmount ||
                        columnType == kColumnFieldAmount || columnType == kColumnPercent;
    return number ? TDYBAPrintFieldKind::Float : TDYBAPrintFieldKind::Text;
}

// The report files of a kind, by the head kind's code.
struct TDYBAReport {
    const char* Code;
    const char* Template;
    const char* Description;
};

constexpr TDYBAReport kReports[] = {{"DYBA01", "rpt_FSSGSDYBA.rav", "rpt_FSSGSDYBA.xml"},
                                    {"DYBA02", "rpt_SSGSDYBA.rav", "rpt_SSGSDYBA.xml"},
                                    {"DYBA03", "rpt_JSCGDYBA.rav", "rpt_JSCGDYBA.xml"},
                                    {"DYBA04", "rpt_DYBANDBGB.rav", "rpt_DYBANDBGB.xml"}};

const TDYBAReport* ReportOf(const std::string& code) {
    for (const TDYBAReport& r : kReports)
        if (code == r.Code) return &r;
    return nullptr;
}

void AgentParams(IStringList& p) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    p.SetValue("KJYWRMC", agent->GetKJYWRMC());
    p.SetValue("NSRSBH", agent->GetSWDJZH());
}

void ContactParams(IARU_YHBA_DYBADeclareItem& h, IStringList& p) {
    p.SetValue("LXR", h.GetLXR());
    p.SetValue("LXDH", h.GetLXDH());
}

void FSSGSParams(IARU_YHBA_DYBADeclareItem& head, IStringList& p) {
    IPtr<IARU_YHBA_DYBAFSSGSDeclareInfo> h = Supports<IARU_YHBA_DYBAFSSGSDeclareInfo>(&head);
    p.SetValue("DYBABH", head.GetDYBABH());
    AgentParams(p);
    ContactParams(head, p);
    p.SetValue("GQJLFS", DYBAIncentiveBoxes(head));
    p.SetValue("NSRS", IntToStr(h->GetNSRS()));
    p.SetValue("LYPJRS", IntToStr(h->GetLYPJRS()));
    p.SetValue("BGSSFXZXHY", DYBAYesNoBoxes(h->GetBGSSFXZXHY()));
    p.SetValue("BDGSMC", h->GetBDGSMC());
    p.SetValue("BDGSSFXZXHY", DYBAYesNoBoxes(h->GetBDGSSFXZXHY()));
    p.SetValue("BDGSNSRSBH", h->GetBDGSNSRSBH());
}

void SSGSParams(IARU_YHBA_DYBADeclareItem& head, IStringList& p) {
    p.SetValue("DYBABH", head.GetDYBABH());
    AgentParams(p);
    p.SetValue("GPDM", Supports<IARU_YHBA_DYBASSGSDeclareInfo>(&head)->GetGPDM());
    ContactParams(head, p);
    p.SetValue("GQJLFS", DYBAIncentiveBoxes(head));
}

void JSRGParams(IARU_YHBA_DYBADeclareItem& head, IStringList& p) {
    IPtr<IARU_YHBA_DYBAJSRGDeclareInfo> h = Supports<IARU_YHBA_DYBAJSRGDeclareInfo>(&head);
    p.SetValue("DYBABH", head.GetDYBABH());
    AgentParams(p);
    ContactParams(head, p);
    std::string type;
    head.GetPropText("JSCGLX", type);
    p.SetValue("JSCGMC", h->GetJSCGMC());
    p.SetValue("JSCGLX", type);
    p.SetValue("FZBM", h->GetFZBM());
    p.SetValue("JSCGZSBH", h->GetJSCGZSBH());
    p.SetValue("SJRS", IntToStr(h->GetSJRS()));
    p.SetValue("PGJ", h->GetPGJ().ToShortString());
    p.SetValue("JSCGYZ", h->GetJSCGYZ().ToShortString());
    p.SetValue("HLSF", h->GetHLSF().ToShortString());
}

void NDBGBParams(IARU_YHBA_DYBADeclareItem& head, IStringList& p) {
    p.SetValue("SDNF", DYBAReportYear(head));
    AgentParams(p);
    ContactParams(head, p);
    p.SetValue("GQJLFS", DYBAIncentiveBoxes(head));
}

struct TKindParams {
    const char* Code;
    bool (*IsHead)(IARU_YHBA_DYBADeclareItem&);
    void (*Write)(IARU_YHBA_DYBADeclareItem&, IStringList&);
};

template <class I>
bool IsHeadOf(IARU_YHBA_DYBADeclareItem& head) {
    return Supports<I>(&head) != nullptr;
}

constexpr TKindParams kParams[] = {{"DYBA01", IsHeadOf<IARU_YHBA_DYBAFSSGSDeclareInfo>, FSSGSParams},
                                   {"DYBA02", IsHeadOf<IARU_YHBA_DYBASSGSDeclareInfo>, SSGSParams},
                                   {"DYBA03", IsHeadOf<IARU_YHBA_DYBAJSRGDeclareInfo>, JSRGParams},
                                   {"DYBA04", IsHeadOf<IARU_YHBA_DYBANDBGBDeclareInfo>, NDBGBParams}};

// One record's values by field, in the order they were first written.
using TPrintRecord = std::vector<std::pair<const TDYBAPrintField*, std::string>>;

void Put(TPrintRecord& record, const TDYBAPrintField& field, std::string value) {
    for (auto& [f, v] : record)
        if (f->Field == field.Field) {
            v = std::move(value);
            return;
        }
    record.emplace_back(&field, std::move(value));
}

std::string FieldValue(IARU_YHBA_DYBAItem& row, const TDYBAPrintField& field) {
    std::string text;
    row.GetPropValue(field.Prop, text);
    if (field.Kind != TDYBAPrintFieldKind::Date) return text;
    const TDateTime day = GetGlobalBaseFuncs()->TextToDate(text, TDateTime(0.0));
    return day.Value > 0 ? FormatDateTime("yyyy-mm-dd", day) : std::string();
}

void PostRecord(IMemTable& data, const TPrintRecord& record) {
    data.Append();
    for (const auto& [field, value] : record) {
        if (field->Kind != TDYBAPrintFieldKind::Float) {
            data.SetFieldText(field->Field, value);
            continue;
        }
        Currency amount;
        data.SetFieldFloat(field->Field, Currency::TryParse(Trim(value), amount) ? amount.ToDouble() : 0.0);
    }
    data.Post();
}

}  // namespace

// The data set's fields from the loaded column descriptions: the person
// columns and RZSGYS once under their own names (from the first row kind),
// every other column under its row kind's code.
bool TARU_YHBA_DYBAItemManager::DefinePrintFields(IMemTable& data, TDYBAPrintFields& fields, IProgressView& progress) {
    if (FColumnInfos.empty()) return false;
    const std::vector<std::string> codes = GetBALBList();
    for (size_t k = 0; k < codes.size(); ++k) {
        const auto it = FColumnInfos.find(codes[k]);
        if (it == FColumnInfos.end() || !it->second) return false;
        IColumnInfos& columns = *it->second;
        for (int i = 0; i < columns.Count(); ++i) {
            IPtr<IColumnInfo> column = columns.GetItem(i);
            const std::string name = column ? Trim(column->GetPropName()) : std::string();
            if (name.empty()) continue;
            const bool own = IsPersonColumn(name) || name == "RZSGYS";
            if (own && k > 0) continue;
            const TDYBAPrintFieldKind kind = KindOf(column->GetColumnType());
            TDYBAPrintField field{own ? name : codes[k] + name, name, kind, IsPersonColumn(name)};
            const bool added = kind == TDYBAPrintFieldKind::Float ? data.AddField(field.Field, kMemFieldFloat, 0, 0)
                                                              : data.AddField(field.Field, kMemFieldText, column->GetWidth(), 0);
            if (added) fields[codes[k]].push_back(field);
        }
        progress.ProcessMessages();
    }
    // Each kind fills the shared person and month fields as well.
    for (size_t k = 1; k < codes.size(); ++k) {
        IPtr<IColumnInfos> columns = FColumnInfos[codes[k]];
        for (int i = 0; i < columns->Count(); ++i) {
            IPtr<IColumnInfo> column = columns->GetItem(i);
            const std::string name = column ? Trim(column->GetPropName()) : std::string();
            if (IsPersonColumn(name) || name == "RZSGYS")
                fields[codes[k]].push_back({name, name, KindOf(column->GetColumnType()), IsPersonColumn(name)});
        }
    }
    return data.CreateTable();
}

IPtr<IMemTable> TARU_YHBA_DYBAItemManager::DoCreatePrintDataSet(IARU_YHBA_DYBAItems& rows, IProgressView& progress) {
    KV_TRACE(Method("DoCreatePrintDataSet"));
    try {
        IPtr<IMemTable> data = GetGlobalBaseFuncs()->NewMemTable();
        TDYBAPrintFields fields;
        if (!data || !DefinePrintFields(*data, fields, progress)) return nullptr;
        const int count = rows.GetCount();
        TProgressScope scope(progress, "", count, "进度");
        if (rows.SortBy("ZZLX", "ZZHM", true, true) != 0) {
            FLastError->SetError(1, "排序失败");
            return nullptr;
        }
        TPrintRecord record;
        IPtr<IARU_YHBA_DYBAItem> previous;
        for (int i = 0; i < count; ++i) {
            progress.SetPosition(i);
            progress.SetText(Format("正在准备打印数据[%d/%d]，请稍等", {i + 1, count}));
            progress.ProcessMessages();
            IPtr<IARU_YHBA_DYBAItem> row = rows.GetDYBAItem(i);
            if (!row) continue;
            const bool continued = previous && IsSameEntry(*row, previous->GetZZLX(), previous->GetZZHM(), previous->GetXH());
            if (!continued && !record.empty()) PostRecord(*data, record), record.clear();
            for (const TDYBAPrintField& field : fields[row->GetBBLB()])
                if (!(continued && field.Person)) Put(record, field, FieldValue(*row, field));
            previous = row;
        }
        if (!record.empty()) PostRecord(*data, record);
        return data;
    } catch (const std::exception& e) {
        LogError("[" + Method("DoCreatePrintDataSet") + "]" + e.what());
        return nullptr;
    }
}

int TARU_YHBA_DYBAItemManager::DoSetPrintParams(IARU_YHBA_DYBADeclareItem& head, IARU_YHBA_DYBAItems&,
                                                IStringList& params, IStringList&, std::string& templateFile,
                                                std::string& descriptionFile, std::string& printerFile) {
    const std::string code = HeadKindCode(FKind);
    for (const TKindParams& kind : kParams) {
        if (code != kind.Code) continue;
        if (!kind.IsHead(head)) return -1;
        kind.Write(head, params);
        const TDYBAReport* report = ReportOf(code);
        const std::string folder = GetGlobalSubAppInfo()->GetReportsPath();
        templateFile = folder + report->Template;
        descriptionFile = folder + report->Description;
        printerFile = folder + kPrinterSettings;
        return 0;
    }
    return -1;
}

int TARU_YHBA_DYBAItemManager::PrintObject(IARU_YHBA_DYBADeclareItem* head, IPrintInfo* info, IProgressView* progress) {
    KV_TRACE(Method("PrintObject"));
    FLastError->Clear();
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    return DoPrintObject(head, info, *view) == 0 ? 0 : -1;
}

int TARU_YHBA_DYBAItemManager::DoPrintObject(IARU_YHBA_DYBADeclareItem* head, IPrintInfo* info, IProgressView& progress) {
    try {
        IPtr<IARU_YHBA_DYBAItems> rows = info ? Supports<IARU_YHBA_DYBAItems>(info->GetData()) : nullptr;
        if (!head || !rows || rows->GetCount() == 0) {
            FLastError->SetError(1, "没有可处理的数据！");
            return -1;
        }
        IPtr<IListService> lists = GetListService();
        IPtr<IStringList> params = lists->NewStringList(), second = lists->NewStringList();
        IPtr<IMemTable> data = DoCreatePrintDataSet(*rows, progress);
        if (!data) {
            FLastError->SetError(2002020, "创建打印数据集失败！");
            return -1;
        }
        std::string templateFile, descriptionFile, printerFile;
        if (DoSetPrintParams(*head, *rows, *params, *second, templateFile, descriptionFile, printerFile) != 0) return -1;
        std::string failure;
        if (!GetGlobalPlatformManager()->PrintReport(templateFile, descriptionFile, printerFile, info->GetMode() != 0 ? 1 : 0,
                                                     0, nullptr, data.get(), params.get(), failure, second.get())) {
            FLastError->SetError(2002024, failure);
            return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoPrintObject", e);
    }
}

}  // namespace kv
