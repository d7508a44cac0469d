#include "f_AppMainFuncs.h"

#include <dlfcn.h>

#include <QApplication>
#include <QMetaObject>
#include <QThread>
#include <QWidget>
#include <filesystem>
#include <mutex>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_ViewMessages.h"

namespace kv::appmain {
namespace {

IPtr<IMessageService> Messages() {
    try {
        return GetMessageService();
    } catch (const std::exception& e) {
        LogMethodError("SendMainFrameMessage", e);
        return nullptr;
    }
}

// The main frame's answer, on the calling thread.
intptr_t SendHere(uint32_t msg, intptr_t wparam, intptr_t lparam, const std::string& data) {
    QWidget* frame = MainFrame();
    IPtr<IMessageService> messages = frame ? Messages() : nullptr;
    if (!messages || !messages->IsWindow(frame)) return -1;
    return messages->SendMessage(frame, msg, wparam, lparam, data);
}

}  // namespace

std::string GetModuleFilePath() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&GetModuleFilePath), &info) || !info.dli_fname) return {};
    std::error_code ec;
    const auto path = std::filesystem::weakly_canonical(info.dli_fname, ec);
    return ec ? std::string(info.dli_fname) : path.string();
}

namespace {
std::mutex g_folderMu;
std::string g_folder;
}  // namespace

void SetModuleFolder(const std::string& folder) {
    std::lock_guard<std::mutex> g(g_folderMu);
    g_folder = folder.empty() ? folder : IncludeTrailingPathDelimiter(folder);
}

std::string GetModuleFolder() {
    {
        std::lock_guard<std::mutex> g(g_folderMu);
        if (!g_folder.empty()) return g_folder;
    }
    const std::string file = GetModuleFilePath();
    return file.empty() ? std::string() : std::filesystem::path(file).parent_path().string() + "/";
}

std::string ModuleSubAppCode() {
    kestrune::TSubAppRecord record;
    if (kestrune::GetSubAppMoudleByPath(GetModuleFilePath(), record)) return record.Code;
    return kestrune::GetCurSubAppCode();
}

std::string ModuleSubAppPath() {
    const std::string code = ModuleSubAppCode();
    return code.empty() ? std::string() : kestrune::GetSubAppPath(code);
}

bool ModuleSubAppInfo(kestrune::TSubAppRecord& record) {
    const std::string code = ModuleSubAppCode();
    return !code.empty() && kestrune::GetpSubAppInfo(code, record);
}

int32_t ModuleSubAppValue() {
    kestrune::TSubAppRecord record;
    return ModuleSubAppInfo(record) ? record.Value : 0;
}

QWidget* MainFrame() {
    if (QWidget* frame = kestrune::GetMainFrameHandle()) return frame;
    if (!QApplication::instance() || QThread::currentThread() != QApplication::instance()->thread()) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Tfrm_MainFrame") return w;
    return nullptr;
}

void SendMainFrameMessage(uint32_t msg) { SendMainFrameMessageEx(msg, 0, 0); }

intptr_t SendMainFrameMessageEx(uint32_t msg, intptr_t wparam, intptr_t lparam) {
    return SendHere(msg, wparam, lparam, {});
}

void SendMainFrameCopyData(intptr_t code, const std::string& text) {
    // The block carries the terminating zero, as its size says.
    SendHere(kMsgCopyData, HandleOf(kestrune::GetAppHandle()), code, std::string(text.c_str(), text.size() + 1));
}

intptr_t CallInMainFrame(TMainFrameProc proc, intptr_t data) {
    if (!proc) return -1;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return SendMainFrameMessageEx(kMsgRunInMainFrame, reinterpret_cast<intptr_t>(proc), data);
    intptr_t result = -1;
    QMetaObject::invokeMethod(
        app, [&] { result = SendMainFrameMessageEx(kMsgRunInMainFrame, reinterpret_cast<intptr_t>(proc), data); },
        Qt::BlockingQueuedConnection);
    return result;
}

IPtr<IPlatformManager> ShellPlatformManager() { return GetPlatformManager(); }

IPtr<INoticeManager> ShellNoticeManager() { return GetNoticeManager(); }

IPtr<IIdentityManager> ShellIdentityManager() {
    try {
        return GetIdentityManager();
    } catch (const std::exception& e) {
        LogError(std::string("[IdentityManager]") + e.what());
        return nullptr;
    }
}

IPtr<ISBMMManager> ShellSBMMManager() {
    try {
        return GetSBMMManager();
    } catch (const std::exception& e) {
        LogError(std::string("[SBMMManager]") + e.what());
        return nullptr;
    }
}

IPtr<IARU_YKYJ_CategoryManager> ShellYKYJCategoryManager() { return GetYKYJCategoryManager(); }

void SetCurrentState(int state) {
    try {
        IPtr<IRunState> run = GetBaseFuncs()->RunState();
        if (!run || run->IsDisabled()) return;
        run->SetValue("app.state", IntToStr(state));
        if (!run->SaveToShareMem()) LogError("RunState.SaveToShareMem 失败.");
    } catch (const std::exception& e) {
        LogError(std::string("[SetCurrentState]") + e.what());
    }
}

}  // namespace kv::appmain
