#include "f_ShowExcelContentLogic.h"

#include <unordered_set>

#include "f_UIIntf.h"

namespace kv {
namespace {

int RecordCount(IBaseVSTMgr* mgr) {
    IPtr<IPageInfo> page = mgr ? mgr->GetPageInfo() : nullptr;
    return page ? page->GetRecordCount() : 0;
}

// The persons of the rows: by identity document, else by their register
// id; a row that names neither counts as a person of its own.
int PersonCount(IItems* rows) {
    std::unordered_set<std::string> persons;
    int unnamed = 0;
    for (int i = 0; rows && i < rows->GetCount(); ++i) {
        IPtr<IBusinessObject> row = Supports<IBusinessObject>(rows->GetItem(i));
        std::string key;
        if (row && row->HasProp("ZZHM")) key = row->GetPropAsTextByName("ZZHM");
        if (!key.empty() && row->HasProp("ZZLX")) key = row->GetPropAsTextByName("ZZLX") + "_" + key;
        if (key.empty() && row && row->HasProp("NSRID")) key = row->GetPropAsTextByName("NSRID");
        if (key.empty()) ++unnamed;
        else persons.insert(key);
    }
    return int(persons.size()) + unnamed;
}

}  // namespace

void TShowExcelContentLogic::Init(const std::string& fileName, IBaseVSTMgr* okMgr, IBaseVSTMgr* errMgr,
                                  IExcelColumnInfoRecs* roles, const std::string& msg,
                                  TImportResultCallbacks callbacks) {
    fileName_ = fileName;
    okMgr_ = IPtr<IBaseVSTMgr>(okMgr);
    errMgr_ = IPtr<IBaseVSTMgr>(errMgr);
    roles_ = IPtr<IExcelColumnInfoRecs>(roles);
    msg_ = msg;
    callbacks_ = std::move(callbacks);
    submitted_ = false;
    showErrors_ = ErrCount() > 0;
}

int TShowExcelContentLogic::OkCount() const { return RecordCount(okMgr_.get()); }
int TShowExcelContentLogic::ErrCount() const { return RecordCount(errMgr_.get()); }

std::string TShowExcelContentLogic::TitleText() const {
    return Format("共读取【%d】条信息,其中【%d】信息正确,【%d】条信息有误",
                  {OkCount() + ErrCount(), OkCount(), ErrCount()});
}

std::string TShowExcelContentLogic::PageInfoText() const {
    IPtr<IPageInfo> page = Shown() ? Shown()->GetPageInfo() : nullptr;
    return page ? Format("%d/%d", {page->GetPageIndex(), page->GetPageCount()}) : "0/0";
}

std::string TShowExcelContentLogic::PageRecCountText() const {
    return Format("共%d条记录", {RecordCount(Shown())});
}

std::string TShowExcelContentLogic::PageSizeText() const {
    IPtr<IPageInfo> page = Shown() ? Shown()->GetPageInfo() : nullptr;
    return IntToStr(page ? page->GetPageSize() : kResultPageSize);
}

int TShowExcelContentLogic::TabWidth(int count) { return 104 + 8 * int(IntToStr(count).size()); }

void TShowExcelContentLogic::RefreshData() {
    KV_TRACE("TfrmYKYJShowExcelContent.RefreshData");
    if (!Shown()) return;
    if (IPtr<IPageInfo> page = Shown()->GetPageInfo()) page->SetPageIndex(1);
    Shown()->Refresh();
}

void TShowExcelContentLogic::ChooseErrors(bool errors) {
    showErrors_ = errors;
    RefreshData();
}

void TShowExcelContentLogic::PriorPage() {
    if (IPtr<IPageInfo> page = Shown() ? Shown()->GetPageInfo() : nullptr) page->PriorPage();
    if (Shown()) Shown()->Refresh();
}

void TShowExcelContentLogic::NextPage() {
    if (IPtr<IPageInfo> page = Shown() ? Shown()->GetPageInfo() : nullptr) page->NextPage();
    if (Shown()) Shown()->Refresh();
}

std::string TShowExcelContentLogic::PageSizeTyped(const std::string& text) {
    if (StrToInt64Def(text, 0) <= kMaxPageSize) return text;
    GetUIService()->ShowInfo("每页最多显示10000条！");
    return IntToStr(kResultPageSize);
}

void TShowExcelContentLogic::ApplyPageSize(const std::string& text) {
    int64_t size = StrToInt64Def(text, 0);
    if (size <= 0 || size > kMaxPageSize) size = kResultPageSize;
    for (IBaseVSTMgr* mgr : {okMgr_.get(), errMgr_.get()})
        if (IPtr<IPageInfo> page = mgr ? mgr->GetPageInfo() : nullptr) page->SetPageSize(int(size));
    if (Shown()) Shown()->Refresh();
}

void TShowExcelContentLogic::Export() {
    if (ErrCount() == 0 || !callbacks_.OnExport) return;
    callbacks_.OnExport(errMgr_->GetItems().get(), errMgr_->GetColumns().get());
}

bool TShowExcelContentLogic::Submit() {
    if (OkCount() == 0 || !callbacks_.OnSave) return false;
    const int rows = OkCount(), persons = PersonCount(okMgr_->GetItems().get());
    if (callbacks_.OnSave(okMgr_->GetItems().get()) != 0) return false;
    savedRows_ = rows;
    savedPersons_ = persons;
    submitted_ = true;
    RefreshData();
    return true;
}

std::string TShowExcelContentLogic::OverText() const {
    std::string text = Format("数据提交成功：共保存【%d】条信息，涉及【%d】名人员。", {savedRows_, savedPersons_});
    if (ErrCount() > 0) text += Format("\n另有【%d】条信息有误，未导入，点击【完成】查看。", {ErrCount()});
    return text;
}

bool TShowExcelContentLogic::Reload() {
    if (ErrCount() == 0 || !callbacks_.OnReload) return false;
    if (callbacks_.OnReload(fileName_, okMgr_->GetItems().get(), msg_, roles_.get(), errMgr_->GetItems().get()) != 0)
        return false;
    showErrors_ = ErrCount() > 0;
    submitted_ = submitted_ && OkCount() == 0;
    RefreshData();
    return true;
}

bool TShowExcelContentLogic::Finish() {
    if (ErrCount() == 0) return true;
    submitted_ = false;
    ChooseErrors(true);
    return false;
}

std::vector<std::pair<std::string, std::string>> TShowExcelContentLogic::GuideEntries() const {
    std::vector<std::pair<std::string, std::string>> entries = {
        {"page", "提交数据"}, {"TJSJ", "提交数据"}, {"QXCZ", "取消"},
        {"QWSL", IntToStr(ErrCount())}, {"ZQSL", IntToStr(OkCount())}};
    if (FailTabVisible()) entries.push_back({"XXYW", "信息有误" + CountText(ErrCount())});
    if (SuccTabVisible()) entries.push_back({"XXZQ", "信息正确" + CountText(OkCount())});
    if (OverPanelVisible()) entries.push_back({"CJWC", "完成"});
    return entries;
}

}  // namespace kv
