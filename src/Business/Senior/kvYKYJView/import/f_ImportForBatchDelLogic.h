// The batch delete by an imported list, without widgets: the workbook of
// persons read and kept to the current month, return and income item,
// each row resolved to a person of the staff register, and the ticked
// persons' income rows deleted through the income-kind manager.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

class TImportForBatchDelLogic {
public:
    static constexpr const char* kTemplate = "人员批量删除清册.xlsx";
    static constexpr const char* kReturnKind = "综合所得预扣预缴申报";

    TImportForBatchDelLogic(const std::string& sdyf, IARU_YKYJ_TaxItemManager* manager);

    // "yyyy年MM月" two spaces and the manager's caption.
    std::string TitleText() const;
    INsrItems* Imported() const { return imported_.get(); }
    // The persons rows are resolved to (unset: the staff register's).
    void UseRegister(INsrItems* persons) { register_ = persons; }
    bool Deleted() const { return deleted_; }

    // Reads the first sheet into the imported list (cleared first); the
    // messages are shown. False when the workbook or its headers failed.
    bool ReadExcelFile(const std::string& fileName);
    // The error lines of the last read.
    const std::vector<std::string>& ErrorLines() const { return errors_; }

    // Deletes every loaded income row of the ticked persons; false when
    // nothing was deleted.
    bool DeleteTicked(const std::vector<INsrItem*>& ticked);
    // The report text after a delete ("以下人员的数据不存在" with the persons
    // that had no rows).
    static std::string ReportText(int ticked, int deletedPersons, const std::string& caption,
                                  const std::vector<INsrItem*>& withoutRows);

    // The template from the help folder to a name the user chooses.
    void DownloadTemplate();
    static std::string TemplateSource();

    // "yyyyMM" of a month text ("2024-03", "2024年3月", "2024/03/01", …);
    // empty when it is none.
    static std::string MonthOf(const std::string& text);

private:
    // The person of a row, or the reason it has none.
    IPtr<INsrItem> PersonOf(const std::string& dzdah, const std::string& zzlx, const std::string& zzhm,
                            std::string& reason) const;
    void Report(int ticked, int deletedPersons, const std::vector<INsrItem*>& withoutRows) const;

    std::string sdyf_, sdxm_;
    IPtr<IARU_YKYJ_TaxItemManager> manager_;
    IPtr<INsrItems> imported_, register_;
    std::vector<std::string> errors_;
    bool deleted_ = false;
};

}  // namespace kv
