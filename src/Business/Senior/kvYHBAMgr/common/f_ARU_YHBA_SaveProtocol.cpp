#include "f_ARU_YHBA_SaveProtocol.h"

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"

namespace kv {

TYHBASaveType ParseSaveType(const std::string& marker) {
    if (marker == kSaveTypeInsert) return TYHBASaveType::Insert;
    if (marker == kSaveTypeUpdate) return TYHBASaveType::Update;
    if (marker == kSaveTypeDelete) return TYHBASaveType::Delete;
    return TYHBASaveType::Other;
}

const char* SaveTypeWord(TYHBASaveType type) {
    switch (type) {
        case TYHBASaveType::Insert: return "新增";
        case TYHBASaveType::Update: return "更新";
        case TYHBASaveType::Delete: return "删除";
        case TYHBASaveType::Other: break;
    }
    return "";
}

std::string SaveReportText(TYHBASaveType type, int saved, int failed) {
    const std::string word = SaveTypeWord(type);
    std::string text = Format("共处理%d条记录，其中：", {saved + failed});
    if (saved > 0) text += word + Format("成功%d条。", {saved}) + "\r\n";
    if (failed > 0) text += word + Format("失败%d条。", {failed}) + "\r\n";
    return text;
}

std::string SaveSummary(const std::string& word, int count, int saved, int failed) {
    std::string text = Format("共处理%d条记录，其中：", {count});
    if (saved > 0) text += word + Format("成功%d条，", {saved});
    if (failed > 0) text += word + Format("失败%d条，", {failed});
    // Both marks are three bytes in UTF-8.
    return text.substr(0, text.size() - 3) + "。";
}

int SaveEachRecord(IItems* records, const std::string& marker, IProgressView* progress, IErrorInfo& error,
                   const TYHBASaveOne& saveOne, const char* method) {
    try {
        if (!records) return -1;
        const int count = records->GetCount();
        if (count == 0) {
            error.SetError(1, kNothingToSave);
            return -1;
        }
        const TYHBASaveType type = ParseSaveType(marker);
        const std::string word = SaveTypeWord(type);
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在保存数据，请稍候...", count, "进度");
        int saved = 0;
        for (int i = 0; i < count; ++i) {
            view->SetText(Format("正在%s[%d/%d]", {word, i + 1, count}));
            view->SetPosition(i + 1);
            view->ProcessMessages();
            if (saveOne(records->GetItem(i).get()) == -1) continue;
            ++saved;
        }
        SetMessageFileError(error, SaveReportText(type, saved, count - saved));
        return saved == count ? 0 : saved > 0 ? 1 : -1;
    } catch (const std::exception& e) {
        error.SetError(1000001, std::string("[") + method + "]" + e.what());
        return -1;
    }
}

}  // namespace kv
