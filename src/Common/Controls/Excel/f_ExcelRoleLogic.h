// Which workbook column feeds which template column of an import: the
// template's own header passes at once, a header confirmed before is
// restored for confirmation, any other is matched by the data encoder and
// shown for confirmation. What the column-role dialog shows and checks
// lives here, without widgets; the confirmed list goes to the managers'
// imports as their column assignment.
#pragma once

#include <string>
#include <vector>

#include "f_ExcelColumnIntf.h"
#include "f_ExcelDataEncodeImpl_dkdj.h"
#include "f_UIIntf.h"

namespace kv {

// One template column and the workbook column linked to it.
struct TExcelColumnInfoRec {
    std::string PropName;
    std::string ExcelCaption;  // empty when none
    int ExcelColumn = -1;
    std::string Caption;
    int IsMust = 0;
    std::string SampleText;
};
using TExcelRoleList = std::vector<TExcelColumnInfoRec>;

// The header row's key in the user settings: the trimmed cell texts joined,
// "*" removed, hashed over their GBK bytes (a character GBK lacks adds its
// UTF-8 bytes); signed decimal.
std::string ExcelHeaderHashText(IExcelCells* cells, int row);
uint32_t ExcelHeaderHash(const std::string& joined);

// The stored form of a confirmed list and back (section "DRXXGZ").
std::string EncodeRoleList(const TExcelRoleList& roles);
// Records of four fields; one of another length keeps only its field name.
TExcelRoleList DecodeRoleList(const std::string& text);

class TImportExcelRoleLogic {
public:
    static constexpr const char* kEmptyChoice = "<空>";
    static constexpr const char* kRestoredCaption = "系统已为您自动匹配，请确认";
    static constexpr const char* kAutoCaption =
        "系统检测到您导入的文件非系统导入模板，请先设置excel数据列与标准模板数据列之间的导入匹配关系";
    static constexpr const char* kMissingCaption = "如下系统必导项尚未关联Excel数据列，请先进行匹配";

    TImportExcelRoleLogic();

    // False with the reason in errorMsg (empty when the clerk was warned).
    bool InitConfigForm(const std::string& fileName, const std::string& sectionKey, IColumnInfos* columns,
                        std::string& errorMsg, IProgressView* progress, const std::string& templateName);
    // "重新设置".
    bool AutoMatch();
    // "下一步": true when every required column is linked (the matching is
    // then remembered); else the caption and the missing fields show.
    bool Next();
    // The grid's edit of the "Excel数据列" cell; column 2 only.
    bool CellEdit(int row, int column, const std::string& text);

    bool TemplateMatched() const { return templateMatched_; }
    bool HasNameColumn() const { return hasName_; }
    bool HasIdColumn() const { return hasId_; }
    int HeaderRow() const { return headerRow_; }
    int SampleRow() const { return sampleRow_; }
    const TExcelRoleList& Roles() const { return roles_; }
    const std::string& CaptionText() const { return caption_; }
    const std::string& FieldsText() const { return fields_; }
    bool FieldsVisible() const { return !fields_.empty(); }
    // The texts of the four grid columns of a row.
    std::string CellText(int row, int column) const;
    // "<空>" and the header texts, one a line.
    std::vector<std::string> Choices() const;
    // The confirmed list as the imports take it.
    IPtr<IExcelColumnInfoRecs> Assignment() const;
    void SetRoles(const TExcelRoleList& roles) { roles_ = roles; }

private:
    int FindHeaderRow(std::string& errorMsg);
    bool FindSampleRow();
    bool HeaderMatchesTemplate();
    void BuildRoleList();
    bool BuildFromEncoder();
    bool RestoreLastMatch();
    void SaveLastMatch();
    int ColumnOfHeader(const std::string& caption) const;
    std::string SampleOf(int column) const;
    int TemplateIndexOf(const std::string& caption) const;

    std::string fileName_, sectionKey_, templateName_;
    IPtr<IColumnInfos> columns_;
    IPtr<IProgressView> progress_;
    IPtr<IExcelService> excel_;
    IPtr<IExcelCells> cells_;
    IPtr<TExcelDataEncode> encoder_;
    TExcelRoleList roles_;
    bool templateMatched_ = false, hasName_ = false, hasId_ = false;
    int headerRow_ = -1, sampleRow_ = -1;
    std::string caption_, fields_;
};

}  // namespace kv
