#include "f_PayTaxViewPublic.h"

#include <algorithm>
#include <cctype>

#include "f_BaseFuncsIntf.h"
#include "f_NetCommunication.h"
#include "f_PlatformManagerIntf.h"
#include "f_VarConstIntf.h"
#include "f_TaxPayPageUrl.h"
#include "f_UIIntf.h"

namespace kv {

namespace {
constexpr const char* kExcelFilter = "导出EXCEL文件（*.xlsx）|*.xlsx";
constexpr const char* kXlsx = ".xlsx";
}  // namespace

std::string MonthCaption(const std::string& sdyf) { return GetBaseFuncs()->FormatPeriod(sdyf, "yyyy年MM月"); }

std::string MonthOfCaption(const std::string& caption) {
    const size_t year = caption.find("年");
    if (year != 4) return {};
    const std::string month = caption.substr(0, 4) + caption.substr(year + std::string("年").size(), 2);
    return IsPeriod(month) ? month : std::string();
}

std::string DeclareTypeText(int sblx, bool withSupplement) {
    switch (sblx) {
        case 0: return "正常申报";
        case 1: return "更正申报";
        case 3: return withSupplement ? "补录申报" : "";
        default: return {};
    }
}

TBatchDue BatchDue(ITaxPayG3PCItem& batch, const std::string& taxKind, const std::string& lateFeeKind) {
    TBatchDue due;
    IPtr<ITaxPayG3ZSPMItems> items = batch.GetZSPMItems();
    for (int i = 0; items && i < items->GetCount(); ++i) {
        IPtr<ITaxPayG3ZSPMItem> item;
        items->GetItem(i, item);
        if (!item) continue;
        const std::string kind = item->GetSKZLDM();
        if (kind == taxKind) due.Tax += item->GetYBTSE();
        due.LateFee += kind == lateFeeKind ? item->GetYBTSE() : item->GetZNJ();
    }
    return due;
}

std::string AmountText(Currency value) { return value.Round(2).ToString(2); }

std::string FileNameOnly(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithXlsxExtension(const std::string& fileName) {
    const std::string ext = kXlsx;
    if (fileName.size() >= ext.size()) {
        std::string tail = fileName.substr(fileName.size() - ext.size());
        std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
        if (tail == ext) return fileName;
    }
    return fileName + ext;
}

bool ChooseExportFile(const std::string& title, const std::string& suggested, std::string& fileName) {
    IPtr<IUIService> ui = GetUIService();
    fileName = suggested;
    if (!ui->SaveFileDialog(fileName, title, "xlsx", kExcelFilter) || fileName.empty()) return false;
    fileName = WithXlsxExtension(fileName);
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    if (funcs->IsFileInUse(fileName)) {
        ui->ShowInfo("\"" + FileNameOnly(fileName) + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
        return false;
    }
    return funcs->CheckSaveFile(fileName);
}

namespace {
constexpr const char* kUnionPayPagePath = "/dkdj/api/scjy/yljkPage?content=";
}  // namespace

TUnionPayServer ReadUnionPayServer(const std::string& communicationFile) {
    std::string host, action;
    int port = 0, timeout = 120;
    GetHttpServerInfo(communicationFile, host, action, port, timeout);
    return {Trim(host), std::to_string(port)};
}

std::string UnionPayPageAddress(const TUnionPayServer& server, const std::string& content) {
    // Only a web address opens, never a command or a file of the host text.
    return BuildUnionPayPageUrl(server.Host + ":" + server.Port + kUnionPayPagePath, content);
}

bool OpenPageInBrowser(const std::string& url) {
    IPtr<IPlatformManager> platform = GetGlobalPlatformManager();
    return platform && platform->ShowWebPage(nullptr, url, 0, 1);
}

}  // namespace kv
