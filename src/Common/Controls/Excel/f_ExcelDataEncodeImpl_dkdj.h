// Finds the table in a clerk's workbook (sheet, header row, data rows and
// columns) by key words, and links each workbook column to a template field
// by the template's captions, the match dictionary and the captions the
// agent's clerks taught it. A delimited text export is matched the same way
// from its first line.
#pragma once

#include <vector>

#include "f_CodeDictIntf.h"
#include "f_ExcelColumnInfoItemImpl_dkdj.h"

namespace kv {

// The cell text as the matching compares it: blanks and "*" gone.
std::string CleanExcelCaption(const std::string& text);
// Items of a comma or other delimited text: double quotes group an item
// (inner quotes doubled); unless strict, unquoted blanks also separate.
std::vector<std::string> SplitDelimited(const std::string& text, char sep, bool strict);
// The letters of a zero-based column ("A", .., "BD"); empty beyond 55.
std::string ExcelColumnLetters(int column);
inline constexpr int kMatchedColumns = 56;

class TExcelDataEncode : public TBusinessObject, public virtual IExcelDataEncode {
public:
    // Raises "创建Excel访问接口失败！" when the host gives no Excel service.
    TExcelDataEncode();
    KV_INTERFACES(TBusinessObject, IExcelDataEncode)

    std::string GetCellText(int col, int row) override;
    int GetFirstDataRow() override { return FirstDataRow; }
    int GetFirstColumn() override { return FirstColumn; }
    int GetLastColumn() override { return LastColumn; }
    int GetLastDataRow() override { return LastDataRow; }
    int GetHeaderRow() override { return HeaderRow; }
    IPtr<IExcelColumnInfoItems> GetColumnInfoItems() override { return ColumnInfoItems; }
    IPtr<IInterLigentMatchDict> GetMatchDict() override { return MatchDict; }
    std::string GetHeaderKeys() override { return HeaderKeys; }
    void SetHeaderKeys(const std::string& keys) override { HeaderKeys = keys; }
    int LoadExcel(const std::string& fileName, const std::string& dictSpec, const std::string& mapping) override;
    int LoadText(const std::string& fileName, const std::string& dictSpec, const std::string& mapping) override;
    int GetImportColumns(IPtr<IExcelColumnInfoItems>& items) override;
    std::string GetLastErrorText() override { return LastError; }
    char GetTextSeparator() override { return TextSeparator; }

    int GetKeyColumn() const { return KeyColumn; }

private:
    struct TMapping {
        std::string Caption, PropName;
    };
    struct TMatchedField {
        std::string FieldName;
        int Level;
    };

    void Reset();
    bool LoadMatchDict(const std::string& dictSpec);
    void SetMapping(const std::string& mapping);
    void TeachMatchDict();
    int FindHeader();
    bool HeaderIn(IExcelCells* cells, const std::vector<std::string>& keys);
    void FindDataStart();
    void FindDataRange();
    void MatchColumns();
    void MatchHeaderText(const std::string& text, int column);
    void AddColumn(const std::string& name, const std::string& fieldName, int column, int level);
    void ResolveDuplicateField(const std::string& name, const std::string& fieldName, int column, int level);
    void AddUnmatchedColumn(const std::string& name, int column);
    const TMapping* MappingByCaption(const std::string& caption) const;
    bool IsFieldLinked(const std::string& fieldName);

    IPtr<IExcelService> ExcelService;
    IPtr<IExcelCells> Sheet;
    IPtr<TExcelColumnInfoItems> ColumnInfoItems;
    int FirstColumn = -1, FirstDataRow = -1, LastDataRow = -1, LastColumn = -1, HeaderRow = -1, KeyColumn = -1;
    std::vector<std::string> DictNames, KeysInForce;
    std::vector<TMapping> ColumnMapping;
    std::vector<TMatchedField> MatchedFields;
    std::string HeaderKeys, LastError;
    IPtr<IInterLigentMatchDict> MatchDict;
    char TextSeparator = 0;
};

}  // namespace kv
