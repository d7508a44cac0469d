#include "f_ExcelDataEncodeImpl_dkdj.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "f_KjywrInfoIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr int kHeaderSearchRows = 10;
constexpr int kEmptyKeyCellsEnd = 3;
const char* const kNameKey = "姓名";
const char* const kIdKey = "证件号码";

bool Contains(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::string& l : SplitString(StringReplace(text, "\r\n", "\n"), '\n'))
        if (!l.empty()) lines.push_back(std::move(l));
    return lines;
}

std::string WithoutStars(const std::string& text) { return Trim(StringReplace(text, "*", "")); }

}  // namespace

std::string CleanExcelCaption(const std::string& text) {
    std::string s = StringReplace(StringReplace(StringReplace(text, " ", ""), "\xE3\x80\x80", ""), "*", "");
    return Trim(s);
}

std::vector<std::string> SplitDelimited(const std::string& text, char sep, bool strict) {
    std::vector<std::string> items;
    const size_t n = text.size();
    auto blank = [&](size_t i) { return !strict && i < n && text[i] == ' ' && sep != ' '; };
    size_t i = 0;
    while (blank(i)) ++i;
    if (i >= n) return items;
    while (true) {
        std::string item;
        if (i < n && text[i] == '"') {
            for (++i; i < n; ++i) {
                if (text[i] != '"') {
                    item += text[i];
                } else if (i + 1 < n && text[i + 1] == '"') {
                    item += text[++i];
                } else {
                    ++i;
                    break;
                }
            }
        }
        while (i < n && text[i] != sep && !blank(i)) item += text[i++];
        items.push_back(std::move(item));
        while (blank(i)) ++i;
        if (i >= n) break;
        if (text[i] == sep) {
            ++i;
            while (blank(i)) ++i;
        }
    }
    return items;
}

std::string ExcelColumnLetters(int column) {
    if (column < 0 || column >= kMatchedColumns) return {};
    std::string s;
    if (column / 26 > 0) s += char('A' + column / 26 - 1);
    s += char('A' + column % 26);
    return s;
}

TExcelDataEncode::TExcelDataEncode() {
    IPtr<IServiceFactory> factory = GetServiceFactory();
    if (!factory || !factory->CreateService(IExcelService::IID.ToString(), IExcelService::IID, ExcelService.out()) ||
        !ExcelService)
        throw Exception("创建Excel访问接口失败！");
    if (IPtr<ICodeDictService> dicts = GetCodeDictService()) MatchDict = dicts->GetInterLigentMatchDict();
    ColumnInfoItems = New<TExcelColumnInfoItems>();
}

std::string TExcelDataEncode::GetCellText(int col, int row) { return Sheet ? Sheet->GetCellText(col, row) : ""; }

int TExcelDataEncode::GetImportColumns(IPtr<IExcelColumnInfoItems>& items) {
    if (ColumnInfoItems->GetCount() == 0) {
        items.reset();
        return 1;
    }
    items = ColumnInfoItems;
    return 0;
}

void TExcelDataEncode::Reset() {
    ColumnInfoItems->Clear();
    MatchedFields.clear();
    if (MatchDict) MatchDict->Clear();
    Sheet.reset();
    FirstColumn = FirstDataRow = LastDataRow = LastColumn = HeaderRow = KeyColumn = -1;
    LastError.clear();
    TextSeparator = 0;
}

int TExcelDataEncode::LoadExcel(const std::string& fileName, const std::string& dictSpec,
                                const std::string& mapping) {
    KV_TRACE("TExcelDataEncode.LoadExcel");
    try {
        Reset();
        if (!LoadMatchDict(dictSpec)) return -1;
        SetMapping(mapping);
        TeachMatchDict();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(fileName, ec)) {
            LastError = "文件不存在：" + fileName;
            return -1;
        }
        if (!ExcelService->Open(fileName)) {
            LastError = ExcelService->GetLastErrorText();
            return -1;
        }
        const int sheetIndex = FindHeader();
        if (sheetIndex < 0) return -1;
        Sheet = ExcelService->GetWorkbook()->GetSheet(sheetIndex);
        if (!Sheet) return -1;
        FindDataStart();
        FindDataRange();
        if (FirstColumn < 0 || LastDataRow < 0) {
            LastError = "所选文件没有数据行";
            return -1;
        }
        MatchColumns();
        return 0;
    } catch (const std::exception& e) {
        LastError = e.what();
        LogDebug(std::string("[TExcelDataEncode.LoadExcel]") + e.what());
        return -1;
    }
}

bool TExcelDataEncode::LoadMatchDict(const std::string& dictSpec) {
    KV_TRACE("TExcelDataEncode.LoadMatchDict");
    try {
        if (!MatchDict) throw Exception("没有匹配字典");
        const size_t semi = dictSpec.find(';');
        const std::string file = dictSpec.substr(0, semi);
        const std::string prefix = semi == std::string::npos ? std::string() : dictSpec.substr(semi + 1);
        MatchDict->LoadFromFile(file);
        DictNames = Lines(MatchDict->GetAllCaptions());
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        if (!agent) throw Exception("没有当前扣缴义务人");
        MatchDict->SetUserKey(prefix + IntToStr(agent->GetKJYWRID()));
        return true;
    } catch (const std::exception& e) {
        LastError = e.what();
        LogDebug(std::string("[TExcelDataEncode.LoadMatchDict]") + e.what());
        return false;
    }
}

void TExcelDataEncode::SetMapping(const std::string& mapping) {
    ColumnMapping.clear();
    for (const std::string& item : SplitDelimited(mapping, ',', false)) {
        if (item.empty()) continue;
        const size_t eq = item.find('=');
        ColumnMapping.push_back(eq == std::string::npos ? TMapping{item, ""}
                                                        : TMapping{item.substr(0, eq), item.substr(eq + 1)});
    }
}

void TExcelDataEncode::TeachMatchDict() {
    for (const TMapping& m : ColumnMapping) {
        IPtr<IMatchDictItem> entry = MatchDict->FindByFieldName(m.PropName);
        if (!entry || !entry->GetBaseCaption().empty()) continue;
        entry->SetMatchCaption(m.Caption);
        entry->SetFieldName(m.PropName);
        entry->SetBaseCaption(m.Caption);
    }
    MatchDict->Save();
}

int TExcelDataEncode::FindHeader() {
    HeaderRow = FirstColumn = KeyColumn = -1;
    std::vector<std::string> keys;
    if (!HeaderKeys.empty()) {
        keys = Lines(HeaderKeys);
    } else {
        if (IPtr<IMatchDictItem> id = MatchDict->Match(kIdKey)) keys = Lines(id->GetExCaptions());
        keys.push_back(kIdKey);
        keys.push_back(kNameKey);
    }
    KeysInForce = keys;
    IPtr<IExcelWorkbook> book = ExcelService->GetWorkbook();
    for (const std::vector<std::string>* search : {&keys, &DictNames})
        for (int s = 0; s < book->GetSheetCount(); ++s)
            if (HeaderIn(book->GetSheet(s).get(), *search)) return s;
    LogError("[FindHeader]没有找到所在行");
    LastError = "所选文件中没有找到表头";
    return -1;
}

bool TExcelDataEncode::HeaderIn(IExcelCells* cells, const std::vector<std::string>& keys) {
    if (!cells) return false;
    const int rows = std::min(kHeaderSearchRows, cells->GetRowCount()), cols = cells->GetColCount();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::string text = CleanExcelCaption(cells->GetCellText(c, r));
            if (text.empty()) continue;
            for (const std::string& key : keys)
                if (Contains(text, key)) {
                    HeaderRow = r;
                    KeyColumn = c;
                    return true;
                }
        }
    return false;
}

// The first key-column cell below the row where the key word was found that
// is no header word starts the data; the header is the row above it (a
// header of two rows ends there). A cell that holds a key word ("员工姓名")
// is a header too.
void TExcelDataEncode::FindDataStart() {
    const std::string keys = JoinStrings(KeysInForce, "\r\n");
    const int keyRow = HeaderRow;
    HeaderRow = -1;
    for (int r = std::max(1, keyRow + 1); r < Sheet->GetRowCount(); ++r) {
        const std::string text = CleanExcelCaption(Sheet->GetCellText(KeyColumn, r));
        if (text.empty() || Contains(keys, text) || text == kNameKey) continue;
        if (std::any_of(KeysInForce.begin(), KeysInForce.end(), [&](const std::string& k) { return Contains(text, k); }))
            continue;
        FirstDataRow = r;
        HeaderRow = r - 1;
        break;
    }
    FirstColumn = -1;
    for (int c = 0; c < Sheet->GetColCount() && FirstColumn < 0 && FirstDataRow > 0; ++c)
        for (int r = FirstDataRow - 1; r >= 0; --r)
            if (!Trim(Sheet->GetCellText(c, r)).empty()) {
                FirstColumn = c;
                break;
            }
}

void TExcelDataEncode::FindDataRange() {
    LastDataRow = LastColumn = -1;
    if (HeaderRow < 0) return;
    int empty = 0;
    for (int r = HeaderRow + 1; r < Sheet->GetRowCount() && empty < kEmptyKeyCellsEnd; ++r) {
        if (Trim(Sheet->GetCellText(KeyColumn, r)).empty())
            ++empty;
        else
            LastDataRow = r;
    }
    for (int c = Sheet->GetColCount() - 1; c >= KeyColumn && LastColumn < 0; --c)
        for (int r = 0; r < FirstDataRow; ++r)
            if (!Trim(Sheet->GetCellText(c, r)).empty()) {
                LastColumn = c;
                break;
            }
}

void TExcelDataEncode::MatchColumns() {
    const int last = std::min(LastColumn, kMatchedColumns - 1);
    for (int c = FirstColumn; c <= last; ++c) {
        const std::string text = CleanExcelCaption(Sheet->GetCellText(c, HeaderRow));
        if (const TMapping* m = text.empty() ? nullptr : MappingByCaption(text)) AddColumn(text, m->PropName, c, 1);
    }
    for (int c = FirstColumn; c <= last; ++c)
        for (int r = HeaderRow; r >= 0; --r) {
            const std::string text = CleanExcelCaption(Sheet->GetCellText(c, r));
            if (text.empty() || MappingByCaption(text)) continue;
            MatchHeaderText(text, c);
            break;
        }
}

void TExcelDataEncode::MatchHeaderText(const std::string& text, int column) {
    IPtr<IMatchDictItem> entry = MatchDict->Match(text);
    if (!entry) return AddUnmatchedColumn(text, column);
    const std::string field = entry->GetFieldName();
    if (IsFieldLinked(field))
        ResolveDuplicateField(text, field, column, entry->GetMatchLevel());
    else
        AddColumn(text, field, column, entry->GetMatchLevel());
}

bool TExcelDataEncode::IsFieldLinked(const std::string& fieldName) {
    for (int i = 0; i < ColumnInfoItems->GetCount(); ++i)
        if (ColumnInfoItems->GetColumnItem(i)->GetZDM() == fieldName) return true;
    return false;
}

const TExcelDataEncode::TMapping* TExcelDataEncode::MappingByCaption(const std::string& caption) const {
    for (const TMapping& m : ColumnMapping)
        if (SameText(m.Caption, caption)) return &m;
    return nullptr;
}

void TExcelDataEncode::AddColumn(const std::string& name, const std::string& fieldName, int column, int level) {
    for (int i = 0; i < ColumnInfoItems->GetCount(); ++i) {
        IPtr<IExcelColumnInfoItem> item = ColumnInfoItems->GetColumnItem(i);
        if (item->GetCaption() == name) return item->SetZDM(fieldName);
    }
    const std::string letters = ExcelColumnLetters(column);
    if (letters.empty()) throw Exception(Format("第%d列超出可匹配的范围", {column + 1}));
    IPtr<IExcelColumnInfoItem> item = ColumnInfoItems->NewItem();
    item->SetZDM(fieldName);
    item->SetCaption(name);
    item->SetColumnIndex(column);
    item->SetExcelCaption(letters);
    std::string templateCaption;
    for (const TMapping& m : ColumnMapping)
        if (SameText(m.PropName, fieldName)) {
            templateCaption = m.Caption.empty() ? name : m.Caption;
            break;
        }
    item->SetXTSBX(fieldName.empty() ? std::string() : templateCaption);
    const bool linked = level >= 0 && !templateCaption.empty();
    item->SetColumnState(linked ? csMatch : csNotImport);
    item->SetImageState(linked ? isMatch : isNone);
    item->SetColumnStyle(csCombobox);
    MatchedFields.push_back({fieldName, level});
    ColumnInfoItems->Add(item.get());
}

void TExcelDataEncode::ResolveDuplicateField(const std::string& name, const std::string& fieldName, int column,
                                             int level) {
    const TMatchedField* recorded = nullptr;
    for (const TMatchedField& f : MatchedFields)
        if (SameText(f.FieldName, fieldName)) {
            recorded = &f;
            break;
        }
    if (!recorded) return;
    if (level >= recorded->Level) return AddUnmatchedColumn(name, column);
    for (int i = 0; i < ColumnInfoItems->GetCount(); ++i) {
        IPtr<IExcelColumnInfoItem> item = ColumnInfoItems->GetColumnItem(i);
        if (item->GetZDM() != fieldName) continue;
        item->SetZDM("");
        item->SetColumnState(csNotImport);
        item->SetImageState(isNone);
    }
    AddColumn(name, fieldName, column, level);
}

// A header the dictionary does not know links by the template's own
// caption, and the dictionary learns it for the rest of this matching.
void TExcelDataEncode::AddUnmatchedColumn(const std::string& name, int column) {
    const TMapping* m = MappingByCaption(name);
    if (!m || m->PropName.empty()) return AddColumn(name, "", column, -1);
    AddColumn(name, m->PropName, column, 2);
    if (IPtr<IMatchDictItem> entry = MatchDict->FindByFieldName(m->PropName)) entry->SetMatchCaption(name);
}

int TExcelDataEncode::LoadText(const std::string& fileName, const std::string& dictSpec,
                               const std::string& mapping) {
    KV_TRACE("TExcelDataEncode.LoadText");
    try {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(fileName, ec)) return -1;
        Reset();
        if (!LoadMatchDict(dictSpec)) return -1;
        SetMapping(mapping);
        TeachMatchDict();
        std::ifstream in(fileName, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        std::string text = content.str();
        if (!IsUtf8(text)) text = GbkToUtf8(text);
        const std::vector<std::string> lines = Lines(text);
        if (lines.empty()) return -1;
        const std::string header = StringReplace(lines.front(), "~~", "\t");
        const char sep = header.find('\t') != std::string::npos ? '\t'
                         : header.find(',') != std::string::npos ? ','
                                                                 : ' ';
        const std::vector<std::string> fields = SplitDelimited(header, sep, true);
        if (fields.size() <= 1) return -1;
        for (size_t i = 0; i < fields.size(); ++i) MatchHeaderText(WithoutStars(Trim(fields[i])), int(i));
        TextSeparator = sep;
        return 0;
    } catch (const std::exception& e) {
        LastError = e.what();
        LogError(std::string("[TExcelDataEncode.LoadText]") + e.what());
        return -1;
    }
}

}  // namespace kv
