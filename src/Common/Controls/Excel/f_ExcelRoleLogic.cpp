#include "f_ExcelRoleLogic.h"

#include <filesystem>

#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr int kHeaderSearchRows = 10;
const char* const kNameKey = "姓名";
const char* const kIdKey = "证件号码";
const char* const kLastImportKey = "LastImportExcel";
const char* const kRolesSection = "DRXXGZ";
const char* const kDictFile = "DKDJInfoDict.xml";

std::string WithoutStars(const std::string& text) { return Trim(StringReplace(Trim(text), "*", "")); }

// Quoted when the text holds the separator, a blank, a quote or "|".
std::string Quoted(const std::string& text, char sep) {
    if (text.find_first_of(std::string(1, sep) + " \"|") == std::string::npos) return text;
    return "\"" + StringReplace(text, "\"", "\"\"") + "\"";
}

bool HasKeyCell(IExcelCells* cells, int row, const char* key) {
    for (int c = 0; c < cells->GetColCount(); ++c)
        if (CleanExcelCaption(cells->GetCellText(c, row)).find(key) != std::string::npos) return true;
    return false;
}

IPtr<IExcelService> NewExcelService() {
    IPtr<IServiceFactory> factory = GetServiceFactory();
    IPtr<IExcelService> service;
    if (!factory || !factory->CreateService(IExcelService::IID.ToString(), IExcelService::IID, service.out()) ||
        !service)
        throw Exception("创建Excel访问接口失败！");
    return service;
}

std::string ReadSetting(const std::string& section, const std::string& key) {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    return app ? app->ReadUserIniValue(section, key, "") : std::string();
}

}  // namespace

uint32_t ExcelHeaderHash(const std::string& joined) {
    uint32_t h = 0;
    for (char32_t cp : Utf8Decode(joined)) {
        const std::string utf8 = Utf8Encode(cp);
        const std::string gbk = Utf8ToGbk(utf8);
        for (unsigned char b : (gbk == "?" && cp != U'?') ? utf8 : gbk) h = h * 131u + b;
    }
    return h;
}

std::string ExcelHeaderHashText(IExcelCells* cells, int row) {
    if (!cells || row < 0) return "0";
    std::string joined;
    for (int c = 0; c < cells->GetColCount(); ++c) joined += Trim(cells->GetCellText(c, row));
    return IntToStr(int32_t(ExcelHeaderHash(StringReplace(joined, "*", ""))));
}

std::string EncodeRoleList(const TExcelRoleList& roles) {
    std::vector<std::string> records;
    for (const TExcelColumnInfoRec& r : roles) {
        const std::string record = JoinStrings({Quoted(r.PropName, ','), Quoted(r.ExcelCaption, ','),
                                                Quoted(r.Caption, ','), IntToStr(r.IsMust)},
                                               ",");
        records.push_back(Quoted(record, '|'));
    }
    return JoinStrings(records, "|");
}

TExcelRoleList DecodeRoleList(const std::string& text) {
    TExcelRoleList roles;
    for (const std::string& record : SplitDelimited(text, '|', true)) {
        if (record.empty()) continue;
        const std::vector<std::string> f = SplitDelimited(record, ',', true);
        TExcelColumnInfoRec r;
        r.PropName = f.empty() ? std::string() : f[0];
        if (f.size() == 4) {
            r.ExcelCaption = f[1];
            r.Caption = f[2];
            r.IsMust = StrToIntDef(f[3], 0);
        }
        roles.push_back(std::move(r));
    }
    return roles;
}

TImportExcelRoleLogic::TImportExcelRoleLogic() : excel_(NewExcelService()) {}

bool TImportExcelRoleLogic::InitConfigForm(const std::string& fileName, const std::string& sectionKey,
                                           IColumnInfos* columns, std::string& errorMsg, IProgressView* progress,
                                           const std::string& templateName) {
    KV_TRACE("TfrmImportExcelRole.InitConfigForm");
    fileName_ = fileName;
    sectionKey_ = sectionKey;
    columns_ = IPtr<IColumnInfos>(columns);
    progress_ = IPtr<IProgressView>(progress);
    templateName_ = templateName;
    headerRow_ = FindHeaderRow(errorMsg);
    if (headerRow_ < 0) {
        if (errorMsg.empty())
            errorMsg = Format("所选文件缺少[%s]列或无数据行，请确认导入文件是否采用了系统内置模板！", {kNameKey});
        return false;
    }
    if (!FindSampleRow()) {
        errorMsg = Format("所选文件缺少[%s]列或无数据行，请确认导入文件是否采用了系统内置模板！", {kIdKey});
        return false;
    }
    if (HeaderMatchesTemplate()) {
        templateMatched_ = true;
        BuildRoleList();
        return true;
    }
    return RestoreLastMatch() || AutoMatch();
}

int TImportExcelRoleLogic::FindHeaderRow(std::string& errorMsg) {
    hasName_ = hasId_ = false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName_, ec)) return -1;
    if (!excel_->Open(fileName_)) {
        errorMsg = Format("无法读取文件[%s]：%s", {fileName_, excel_->GetLastErrorText()});
        return -1;
    }
    IPtr<IExcelWorkbook> book = excel_->GetWorkbook();
    int sheet = -1;
    for (int s = 0; s < book->GetSheetCount() && sheet < 0; ++s) {
        IPtr<IExcelCells> cells = book->GetSheet(s);
        for (int r = 0; r < kHeaderSearchRows && sheet < 0; ++r)
            if (HasKeyCell(cells.get(), r, kIdKey) || HasKeyCell(cells.get(), r, kNameKey)) sheet = s;
    }
    if (sheet < 0) return -1;
    book->SelectSheet(sheet);
    cells_ = book->GetSheet(sheet);
    for (int r = 0; r < kHeaderSearchRows; ++r) {
        if (cells_->IsEmptyRow(r)) continue;
        hasName_ = HasKeyCell(cells_.get(), r, kNameKey);
        hasId_ = HasKeyCell(cells_.get(), r, kIdKey);
        if (hasName_ || hasId_) return r;
    }
    return -1;
}

bool TImportExcelRoleLogic::FindSampleRow() {
    for (int r = headerRow_ + 1; r < cells_->GetRowCount(); ++r)
        if (!cells_->IsEmptyRow(r)) {
            sampleRow_ = r;
            return true;
        }
    return false;
}

// The template is read by its own service object: the clerk's workbook
// stays open beside it.
bool TImportExcelRoleLogic::HeaderMatchesTemplate() {
    std::string templateHash = "0";
    try {
        IPtr<IExcelService> templ = NewExcelService();
        if (!templateName_.empty() && templ->Open(templateName_))
            templateHash = ExcelHeaderHashText(templ->GetWorkbook()->GetActiveSheet().get(), 0);
    } catch (const std::exception& e) {
        LogMethodError("TfrmImportExcelRole.HeaderMatchesTemplate", e);
    }
    return templateHash != "0" && templateHash == ExcelHeaderHashText(cells_.get(), headerRow_);
}

int TImportExcelRoleLogic::TemplateIndexOf(const std::string& caption) const {
    for (int i = 0; i < columns_->Count(); ++i)
        if (WithoutStars(columns_->GetItem(i)->GetCaption()) == caption) return i;
    return -1;
}

std::string TImportExcelRoleLogic::SampleOf(int column) const {
    return column < 0 || sampleRow_ < 0 ? std::string() : Trim(cells_->GetCellText(column, sampleRow_));
}

int TImportExcelRoleLogic::ColumnOfHeader(const std::string& caption) const {
    const std::string wanted = CleanExcelCaption(caption);
    if (wanted.empty()) return -1;
    for (int c = 0; c < cells_->GetColCount(); ++c)
        if (CleanExcelCaption(cells_->GetCellText(c, headerRow_)) == wanted) return c;
    return -1;
}

void TImportExcelRoleLogic::BuildRoleList() {
    roles_.clear();
    if (!templateMatched_) {
        BuildFromEncoder();
        return;
    }
    static const std::pair<const char*, const char*> kOldCaptions[] = {{"证照类型", "证件类型"},
                                                                       {"证照号码", "证件号码"}};
    for (int c = 0; c < cells_->GetColCount(); ++c) {
        const std::string text = WithoutStars(cells_->GetCellText(c, headerRow_));
        if (text.empty()) continue;
        int index = TemplateIndexOf(text);
        for (const auto& [old, now] : kOldCaptions)
            if (index < 0 && SameText(text, old)) index = TemplateIndexOf(now);
        if (index < 0) continue;
        IPtr<IColumnInfo> column = columns_->GetItem(index);
        roles_.push_back({column->GetPropName(), Trim(cells_->GetCellText(c, headerRow_)), c, column->GetCaption(),
                          column->GetIsMust() ? 1 : 0, SampleOf(c)});
    }
}

bool TImportExcelRoleLogic::BuildFromEncoder() {
    IPtr<IExcelColumnInfoItems> items;
    if (!encoder_ || encoder_->GetImportColumns(items) != 0) return false;
    for (int i = 0; i < columns_->Count(); ++i) {
        IPtr<IColumnInfo> column = columns_->GetItem(i);
        if (!column->GetIsImport()) continue;
        TExcelColumnInfoRec r{column->GetPropName(), "", -1, column->GetCaption(), column->GetIsMust() ? 1 : 0, ""};
        for (int k = 0; k < items->GetCount(); ++k) {
            IPtr<IExcelColumnInfoItem> d = items->GetColumnItem(k);
            if (d->GetZDM() != r.PropName) continue;
            r.ExcelCaption = d->GetCaption();
            r.ExcelColumn = d->GetColumnIndex();
            r.SampleText = Trim(encoder_->GetCellText(r.ExcelColumn, encoder_->GetFirstDataRow()));
            break;
        }
        roles_.push_back(std::move(r));
    }
    return true;
}

bool TImportExcelRoleLogic::RestoreLastMatch() {
    caption_ = kRestoredCaption;
    fields_.clear();
    const std::string hash = ExcelHeaderHashText(cells_.get(), headerRow_);
    const std::string last = ReadSetting(sectionKey_, kLastImportKey);
    if (last.empty() || last != hash) return false;
    TExcelRoleList stored = DecodeRoleList(ReadSetting(kRolesSection, hash));
    if (stored.empty()) return false;
    for (TExcelColumnInfoRec& r : stored) {
        // Only the caller's columns: one it left out (a setting may close it) is not read again.
        const int index = columns_->IndexOfPropName(r.PropName);
        if (index < 0) continue;
        if (r.Caption.empty()) {  // a record that kept only its field name
            r.Caption = columns_->GetItem(index)->GetCaption();
            r.IsMust = columns_->GetItem(index)->GetIsMust() ? 1 : 0;
        }
        r.ExcelColumn = ColumnOfHeader(r.ExcelCaption);
        if (r.ExcelColumn < 0) r.ExcelCaption.clear();
        r.SampleText = SampleOf(r.ExcelColumn);
        roles_.push_back(std::move(r));
    }
    return true;
}

bool TImportExcelRoleLogic::AutoMatch() {
    KV_TRACE("TfrmImportExcelRole.AutoMatch");
    caption_ = kAutoCaption;
    fields_.clear();
    try {
        std::string mapping;
        for (int i = 0; i < columns_->Count(); ++i) {
            IPtr<IColumnInfo> column = columns_->GetItem(i);
            if (column->GetIsImport())
                mapping += Quoted(column->GetCaption() + "=" + column->GetPropName(), ',') + ",";
        }
        if (progress_) progress_->Start("正在处理文件，请稍等", 100, "进度");
        encoder_ = New<TExcelDataEncode>();
        IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
        const std::string dict =
            app ? (std::filesystem::path(app->GetConfigsPath()) / kDictFile).string() : std::string(kDictFile);
        const int rc = encoder_->LoadExcel(fileName_, dict + ";", mapping);
        if (progress_) progress_->Finish();
        if (rc != 0) {
            GetUIService()->ShowWarning(
                "所选文件中缺少 [证件号码]列或无数据行，请确认导入文件是否采用了系统内置模板！");
            return false;
        }
        BuildRoleList();
        return true;
    } catch (const std::exception& e) {
        if (progress_) progress_->Finish();
        LogMethodError("TfrmImportExcelRole.AutoMatch", e);
        return false;
    }
}

bool TImportExcelRoleLogic::Next() {
    std::string missing;
    for (const TExcelColumnInfoRec& r : roles_)
        if (r.IsMust == 1 && r.ExcelCaption.empty())
            missing += Format(missing.empty() ? "【%s】" : "，【%s】", {r.Caption});
    if (!missing.empty()) {
        caption_ = kMissingCaption;
        fields_ = missing;
        return false;
    }
    SaveLastMatch();
    return true;
}

void TImportExcelRoleLogic::SaveLastMatch() {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    if (!app) return;
    const std::string hash = ExcelHeaderHashText(cells_.get(), headerRow_);
    app->WriteUserIniValue(sectionKey_, kLastImportKey, hash);
    app->WriteUserIniValue(kRolesSection, hash, EncodeRoleList(roles_));
}

bool TImportExcelRoleLogic::CellEdit(int row, int column, const std::string& text) {
    if (column != 2 || row < 0 || row >= int(roles_.size())) return false;
    TExcelColumnInfoRec& r = roles_[size_t(row)];
    int found = -1;
    for (int c = 0; c < cells_->GetColCount() && found < 0; ++c)
        if (WithoutStars(cells_->GetCellText(c, headerRow_)) == text) found = c;
    r.ExcelCaption = found < 0 ? std::string() : text;
    r.ExcelColumn = found;
    r.SampleText = SampleOf(found);
    return true;
}

std::string TImportExcelRoleLogic::CellText(int row, int column) const {
    if (row < 0 || row >= int(roles_.size())) return {};
    const TExcelColumnInfoRec& r = roles_[size_t(row)];
    switch (column) {
        case 0: return IntToStr(row + 1);
        case 1: return (r.IsMust == 1 ? "*" : "") + r.Caption;
        case 2: return r.ExcelCaption.empty() ? kEmptyChoice : r.ExcelCaption;
        case 3: return r.SampleText;
        default: return {};
    }
}

std::vector<std::string> TImportExcelRoleLogic::Choices() const {
    std::vector<std::string> choices{kEmptyChoice};
    for (int c = 0; cells_ && c < cells_->GetColCount(); ++c) {
        const std::string text = WithoutStars(cells_->GetCellText(c, headerRow_));
        if (!text.empty()) choices.push_back(text);
    }
    return choices;
}

IPtr<IExcelColumnInfoRecs> TImportExcelRoleLogic::Assignment() const {
    IPtr<IExcelColumnInfoRecs> list = NewExcelColumnInfoRecs();
    for (const TExcelColumnInfoRec& r : roles_)
        list->Add(NewExcelColumnInfoRec(r.PropName, r.Caption, r.ExcelCaption, r.ExcelColumn).get());
    return list;
}

}  // namespace kv
