// The basic-deduction confirmation list without its widgets: the stored
// list (what the manager keeps) and the working list (what the grid shows
// and edits), loading by the phase of the year, the shown rows with filter
// and sort, "更新", adding with MergeItem, "确认" with the result file of the
// refused persons, the close rules, and the Excel import, export and
// template. Tfrm_Jcfy6wkcqr binds it.
#pragma once

#include <functional>
#include <unordered_map>
#include <string>
#include <vector>

#include "f_Jcfy6wCommon.h"

namespace kv {

struct TJcfyColumn {
    const char* Caption;
    const char* Field;
    int Width;
};

// An empty box matches any value; SFKC -1 is no filter.
struct TJcfyFilter {
    std::string XM, ZZHM;
    int SFKC = -1;
};

class TJcfy6wListLogic {
public:
    static constexpr const char* kTitleSuffix = "年 减除费用扣除确认";
    static constexpr const char* kExportFilter = "(*.xlsx)|*.xlsx";
    static constexpr const char* kTemplateFilter = "导出EXCEL文件（*.xlsx）|*.xlsx";
    static constexpr const char* kImportFilter = "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx";
    static constexpr const char* kExtension = ".xlsx";
    static constexpr const char* kTip =
        "温馨提示：\r\n"
        "1.对上一完整纳税年度内每月均在同一单位预扣预缴工资、薪金所得个人所得税且全年工资、薪金收入不超过6万元的居民个人，"
        "扣缴义务人在预扣预缴本年度工资、薪金所得个人所得税时，累计减除费用自1月份起直接按照全年6万元计算扣除。\r\n"
        "2.对按照累计预扣法预扣预缴劳务报酬所得个人所得税的居民个人（上一完整纳税年度内每月均在同一单位取得劳务报酬所得，"
        "且全年劳务报酬收入不超过6万元），扣缴义务人比照上述规定执行。\r\n"
        "3.如纳税人不符合政策规定，或者纳税人预计本年度收入将超过6万元，需要按照原办法扣除，请将“是否直接按照6万元扣除”选择为“否”。";

    // (manager, today, skip local load: the notice of the remote phase
    // fetched the list already)
    TJcfy6wListLogic(IARU_YKYJ_Jcfy6wManager* manager, TJcfyClock clock, bool skipLocalLoad);

    // The year of the income month and "年 减除费用扣除确认".
    static std::string Title();
    // The import menu only in the editions "ZAZA" and "VOVI".
    static bool ImportMenuVisible(const std::string& edition);
    // The host's edition (the shared value "XTBB").
    static std::string Edition();
    static const std::vector<TJcfyColumn>& Columns();
    static std::string SFKCText(int sfkc) { return sfkc == 1 ? "是" : "否"; }

    // The stored list, else the list the phase of the year gives.
    void LoadData();

    // The rows again: the working list's items with a person that pass the
    // filter, sorted by the field (empty: by name ascending).
    void Refresh();
    void SetFilter(const TJcfyFilter& filter) { filter_ = filter; }
    void SetSort(const std::string& field, bool ascending);
    int RowCount() const { return int(rows_.size()); }
    const std::vector<IARU_YKYJ_Jcfy6wItem*>& Rows() const { return rows_; }
    IARU_YKYJ_Jcfy6wItem* Row(int row) const;
    // The row of a shown item, -1 for none (the grid's items are the rows).
    int RowOf(const IBusinessObject* item) const;
    // The cell's text; the row number is 1-based.
    std::string CellText(int row, const std::string& field) const;
    // The grid's editor chose "是" (1) or "否" (0).
    void SetSFKC(int row, int sfkc);

    // "更新": the authority's list replaces both lists; true when it did.
    bool Update();
    // An added or imported person replaces its twin in both lists or joins them.
    void MergeItem(IARU_YKYJ_Jcfy6wItem* item);
    // Every working item that is new or differs from its stored twin.
    std::vector<IPtr<IARU_YKYJ_Jcfy6wItem>> ChangedItems() const;
    // "确认": true when the dialog closes (nothing changed).
    bool Confirm();
    // The close button: true when the dialog may close.
    bool CanClose();
    bool Changed() const { return changed_; }

    // The name proposed for the export: agent "_" year "_减除费用扣除确认名单".
    static std::string ExportFileName();
    static std::string WithExtension(const std::string& fileName);
    void Export(const std::vector<IARU_YKYJ_Jcfy6wItem*>& selected);
    // True when items were merged (the grid refreshes).
    bool Import();
    void DownloadTemplate();

    IARU_YKYJ_Jcfy6wItems* Stored() const { return stored_.get(); }
    IARU_YKYJ_Jcfy6wItems* Working() const { return working_.get(); }
    const TJcfyClock& Clock() const { return clock_; }
    IARU_YKYJ_Jcfy6wManager* Manager() const { return manager_.get(); }

    // Told once the dialog closes after a change (the main view refreshes).
    std::function<void()> OnRefreshMainView;
    // The last text shown in a result file (tests).
    const std::string& LastResultText() const { return resultText_; }

private:
    void LocalStatistics();
    void AuthorityList();
    bool ReloadStored();
    void ShowLastError();
    std::string ErrorText() const;
    bool HasErrorMessage() const;
    bool Passes(IARU_YKYJ_Jcfy6wItem& item) const;
    void IndexRows();
    bool Closing();

    IPtr<IARU_YKYJ_Jcfy6wManager> manager_;
    TJcfyClock clock_;
    bool skipLocalLoad_;
    bool changed_ = false;
    IPtr<IARU_YKYJ_Jcfy6wItems> stored_, working_;
    std::vector<IARU_YKYJ_Jcfy6wItem*> rows_;
    std::unordered_map<const IBusinessObject*, int> rowOf_;
    TJcfyFilter filter_;
    std::string sortField_;
    bool sortAscending_ = true;
    std::string resultText_;
};

}  // namespace kv
