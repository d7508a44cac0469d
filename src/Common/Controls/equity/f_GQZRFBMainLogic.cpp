#include "f_GQZRFBMainLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_FileNames.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
}

bool Filled(IGQZR_ItemData& h) {
    IPtr<IGQZR_MXItems> rows = h.GetMXItems();
    return rows && rows->GetCount() > 0;
}

std::string ErrorText(TGQZREquityModule& m) {
    IPtr<IErrorInfo> e = m.LastError();
    return e ? e->GetErrorText() : std::string();
}

}  // namespace

const char* const TGQZRFBMainLogic::kFields[kColumns] = {"GH", "XM", "ZZLX", "ZZHM", "BTZQYMC", "TXZT", "CZ"};
const char* const TGQZRFBMainLogic::kCaptions[kColumns] = {"工号", "姓名", "证件类型", "证件号码", "被投资企业名称",
                                                           "填写状态", "操作"};

TGQZRFBMainLogic::TGQZRFBMainLogic(std::shared_ptr<TGQZREquityModule> module)
    : module_(std::move(module)), shown_(module_->NewItems()) {}

std::string TGQZRFBMainLogic::MonthTitle() const {
    return GetBaseFuncs()->FormatPeriod(module_->IncomeMonth(), "yyyy年MM月");
}

bool TGQZRFBMainLogic::Passes(IGQZR_ItemData& h) const {
    return fillFilter_ == 0 || (fillFilter_ == 2) == Filled(h);
}

void TGQZRFBMainLogic::Refresh(bool sorted) {
    shown_->Clear();
    IPtr<IGQZR_ItemsData> all = module_->Items();
    for (int i = 0; i < all->GetCount(); ++i)
        if (IPtr<IGQZR_ItemData> h = all->GetGQZRItem(i); h && Passes(*h)) shown_->Add(h.get());
    if (sorted && !sortField_.empty())
        if (IPtr<ISortIntf> sorter = Supports<ISortIntf>(shown_)) sorter->Sort(sortField_, !descending_);
}

void TGQZRFBMainLogic::Search(const TGQZRSearch& search) {
    fillFilter_ = std::clamp(search.State, 0, 2);
    // One text is searched: the document number, else the name, else the staff number.
    const std::string text =
        Lower(Trim(!Trim(search.ZZHM).empty() ? search.ZZHM : !Trim(search.XM).empty() ? search.XM : search.GH));
    Refresh(false);
    if (text.empty()) return;
    IPtr<IGQZR_ItemsData> found = module_->NewItems();
    for (int i = 0; i < shown_->GetCount(); ++i) {
        IPtr<IGQZR_ItemData> h = shown_->GetGQZRItem(i);
        for (const std::string& v : {h->GetGH(), h->GetXM(), h->GetZZHM()})
            if (Lower(v).find(text) != std::string::npos) {
                found->Add(h.get());
                break;
            }
    }
    shown_ = found;
}

void TGQZRFBMainLogic::SortBy(int column, bool descending) {
    TLogScope trace("Tfrm_GQZRFBMain.VSTSortEvent");
    if (column < 0 || column >= kOperationColumn) return;
    sortField_ = kFields[column];
    descending_ = descending;
    Refresh(true);
}

IPtr<IGQZR_ItemData> TGQZRFBMainLogic::Header(int row) const {
    return row >= 0 && row < RowCount() ? shown_->GetGQZRItem(row) : nullptr;
}

std::string TGQZRFBMainLogic::Cell(int row, int column) const {
    IPtr<IGQZR_ItemData> h = Header(row);
    if (!h) return "";
    switch (column) {
        case 0: return h->GetGH();
        case 1: return h->GetXM();
        case 2: return GetZZLXCodeDict()->GetNameByCode(h->GetZZLX()).Text();
        case 3: return h->GetZZHM();
        case 4: return h->GetBTZQYMC();
        case 5: return Filled(*h) ? "已填写" : "未填写";
        case 6: return Filled(*h) ? "查看" : "填写";
        default: return "";
    }
}

void TGQZRFBMainLogic::CleanUp() {
    // A filed month keeps the rows it was filed with.
    if (module_->IsDeclared()) return;
    IPtr<IGQZR_ItemsData> noNeed = module_->NoNeedItems();
    if (!noNeed || noNeed->GetCount() == 0) return;
    IPtr<IUIService> ui = GetUIService();
    if (module_->SaveObjects(noNeed.get(), true, ui->GetProgressView().get()) == 0) {
        ui->ShowInfo("个人股东股权转让附表本月存在无效数据，已经自动清除。");
        noNeed->Clear();
    } else {
        ui->ShowInfo(ErrorText(*module_));
    }
}

void TGQZRFBMainLogic::OpenEditor(int row, TWindowHandle caller) {
    IPtr<IGQZR_ItemData> h = Header(row);
    if (!h) return;
    std::string params;
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    funcs->SetParamValue(params, "PreHandle", std::to_string(caller));
    funcs->SetParamValue(params, "GQZRWYID", h->GetGQZRWYID());
    module_->RunFunction(module_->EditorFunction(), params);
}

void TGQZRFBMainLogic::Export() {
    TLogScope trace("Tfrm_GQZRFBMain.btnExportClick");
    try {
        IPtr<IUIService> ui = GetUIService();
        std::string folder;
        if (!ui->ChooseFolder(folder, "个人股东股权转让信息", "")) return;
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        const std::string name = Format("%s_%s_%s", {PlainFileNamePart(agent ? agent->GetKJYWRMC() : ""), MonthTitle(),
                                                     "个人股东股权转让信息表"});
        const std::string target = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + name;
        if (module_->Export(target, ui->GetProgressView().get()) == 0) ui->ShowInfo("保存成功。");
        else ui->ShowInfo(ErrorText(*module_));
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_GQZRFBMain.btnExportClick", e);
    }
}

}  // namespace kv
