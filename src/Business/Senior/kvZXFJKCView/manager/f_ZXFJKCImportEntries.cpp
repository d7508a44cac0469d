// The batch import behind the list's "导入" button.
#include <QWidget>

#include "f_ZXFJKCImportHook.h"
#include "f_ZXFJKC_ImportLogic.h"

namespace kv {

void RegisterZXFJKCBatchImportEntries() {
    RegisterZXFJKCImportEntries({{"导入文件", "N_ImportFile", [](intptr_t view) {
                                      // HandleOf gives -1 for no window.
                                      QWidget* window = view > 0 ? reinterpret_cast<QWidget*>(view) : nullptr;
                                      TZXFJKCImportLogic().ChooseAndImport(window);
                                  }},
                                 {"模板下载", "N_DownLoadMB", [](intptr_t) { TZXFJKCImportLogic().DownloadTemplate(); }}});
}

}  // namespace kv
