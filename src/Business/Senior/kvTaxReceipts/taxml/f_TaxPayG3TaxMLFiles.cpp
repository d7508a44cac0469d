#include "f_TaxPayG3TaxMLFiles.h"

#include <filesystem>
#include <limits>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {
constexpr const char* kHeadFile = "SB_HEAD.xml";
}  // namespace

IPtr<INetManager> TaxMLChannel() {
    IPtr<INetManager> channel = GetGlobalVars()->GetNetManager();
    if (!channel) throw Exception("TaxML网络管理接口不可用。");
    return channel;
}

bool FailedAnswer(int posted) { return posted == -1 || posted == 8001 || posted == 9001 || posted == 9002; }

TAnswerFiles AnswerFilesOf(INetInfo& answer) {
    TAnswerFiles out;
    IPtr<INetFileItems> files = answer.GetRespFiles();
    out.Count = files ? files->GetCount() : 0;
    for (int i = 0; i < out.Count; ++i) {
        IPtr<INetFileItem> f = files->GetFileItem(i);
        if (!f) continue;
        const std::string name = std::filesystem::path(f->GetFilePath()).filename().string();
        if (!SameText(name, kHeadFile) && !SameText(f->GetFileName(), kHeadFile)) out.Content = f->GetFilePath();
    }
    return out;
}

bool RequestRefused(INetInfo& request) {
    return SameText(GetGlobalBaseFuncs()->GetParamValue(request.GetParamText(), "NETERROR"), "BUSINESS");
}

bool LoadAnswerDocument(const std::string& path, const std::string& what, pugi::xml_document& doc) {
    const pugi::xml_parse_result r = doc.load_file(path.c_str(), pugi::parse_default, pugi::encoding_auto);
    if (r.status == pugi::status_no_document_element) return false;
    if (!r) throw Exception(Format("%s不是合法的XML文件：%s（位置%d）。", {what, std::string(r.description()), int(r.offset)}));
    return bool(doc.document_element());
}

std::string MemberText(const pugi::xml_node& line, const char* name) { return Trim(line.child(name).text().get()); }

TDate MemberDate(const pugi::xml_node& line, const char* name) {
    return TDate(StrToDateTimeDefEx(MemberText(line, name), TDateTime(kEmptyDate)));
}

int32_t MemberLineNumber(const pugi::xml_node& line, const char* name) {
    if (!line.child(name)) return 0;
    int64_t n = 0;
    const bool integer = TryStrToInt64(MemberText(line, name), n) && n >= std::numeric_limits<int32_t>::min() &&
                         n <= std::numeric_limits<int32_t>::max();
    return integer ? int32_t(n) : -1;
}

TMemberNumber MemberNumber(const pugi::xml_node& line, const char* name) {
    TMemberNumber n;
    const std::string text = MemberText(line, name);
    n.Present = bool(line.child(name));
    if (!text.empty()) n.Valid = Currency::TryParse(text, n.Value);
    return n;
}

std::string AwaitedFeedbackText(ITaxPayG3PCItems& batches) {
    std::string text;
    for (int i = 0; i < batches.GetCount(); ++i) {
        IPtr<ITaxPayG3PCItem> b;
        batches.GetItem(i, b);
        if (b) text += "[" + b->GetSDYF() + "][" + b->GetBBLB() + "]\r\n";
    }
    return text + "如上报表由于局端处理繁忙未获取到扣款成功反馈，下次登陆系统将自动获取！稍后您也可点击【更新状态】进行获取！";
}

}  // namespace kv
