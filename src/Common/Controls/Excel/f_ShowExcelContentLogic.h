// What the import's result viewer shows and does, without widgets: the
// summary, the two tabs (wrong and correct rows), paging, and the clerk's
// submit, export, reload and finish, which call back into the view.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ExcelColumnIntf.h"
#include "f_ImportExcelResultVST.h"

namespace kv {

// The view's callbacks; each answers 0 when done.
struct TImportResultCallbacks {
    std::function<int(IItems* okItems)> OnSave;
    std::function<int(IItems* errItems, IColumnInfos* columns)> OnExport;
    std::function<int(const std::string& fileName, IItems* okItems, std::string& msg, IExcelColumnInfoRecs* roles,
                      IItems* errItems)>
        OnReload;
};

class TShowExcelContentLogic {
public:
    static constexpr int kMaxPageSize = 10000;

    void Init(const std::string& fileName, IBaseVSTMgr* okMgr, IBaseVSTMgr* errMgr, IExcelColumnInfoRecs* roles,
              const std::string& msg, TImportResultCallbacks callbacks);

    bool ShowErrors() const { return showErrors_; }
    bool Submitted() const { return submitted_; }
    IBaseVSTMgr* Shown() const { return showErrors_ ? errMgr_.get() : okMgr_.get(); }
    IBaseVSTMgr* OkMgr() const { return okMgr_.get(); }
    IBaseVSTMgr* ErrMgr() const { return errMgr_.get(); }
    int OkCount() const;
    int ErrCount() const;

    std::string TitleText() const;
    std::string PageInfoText() const;
    std::string PageRecCountText() const;
    std::string PageSizeText() const;
    static std::string CountText(int count) { return "(" + IntToStr(count) + ")"; }
    // 104 pixels and 8 a digit of the count.
    static int TabWidth(int count);

    bool FailTabVisible() const { return showErrors_ || ErrCount() > 0; }
    bool SuccTabVisible() const { return !showErrors_ || OkCount() > 0 || submitted_; }
    // The correct-rows tab stands where the wrong-rows tab would.
    bool SuccTabInFailPlace() const { return !FailTabVisible(); }
    // The closing panel with "完成" instead of the result.
    bool OverPanelVisible() const { return submitted_ && !showErrors_; }
    // What the closing panel says was saved: rows and persons, and the
    // wrong rows still waiting.
    std::string OverText() const;

    // The first page of the shown list.
    void RefreshData();
    void ChooseErrors(bool errors);
    void PriorPage();
    void NextPage();
    // What the page-size edit holds after the clerk typed text.
    std::string PageSizeTyped(const std::string& text);
    // Leaving the edit: the size for both lists.
    void ApplyPageSize(const std::string& text);
    void Export();
    // False when the callback failed (nothing changes).
    bool Submit();
    bool Reload();
    // "完成": true when the viewer closes.
    bool Finish();
    // The names and texts the viewer gives the host's guide.
    std::vector<std::pair<std::string, std::string>> GuideEntries() const;

private:
    std::string fileName_, msg_;
    IPtr<IBaseVSTMgr> okMgr_, errMgr_;
    IPtr<IExcelColumnInfoRecs> roles_;
    TImportResultCallbacks callbacks_;
    bool showErrors_ = false, submitted_ = false;
    int savedRows_ = 0, savedPersons_ = 0;
};

}  // namespace kv
