// The entries of the deduction list's "导入" button. The list shows the
// button by the host's edition; what its entries do belongs to the batch
// import, which registers them when its unit is linked in. With none
// registered the button shows no entry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv {

struct TZXFJKCImportEntry {
    std::string Caption, Key;  // "导入文件" "N_ImportFile", "模板下载" "N_DownLoadMB"
    // view: the list's window handle, the one the import tells when done.
    std::function<void(intptr_t view)> Run;
};

// Replaces the registered entries.
void RegisterZXFJKCImportEntries(std::vector<TZXFJKCImportEntry> entries);
const std::vector<TZXFJKCImportEntry>& ZXFJKCImportEntries();

// The batch import's own entries ("导入文件": the folder chosen, its
// workbooks imported, the view told at the end; "模板下载": the import
// template saved where the clerk chooses), registered when none is.
void RegisterZXFJKCBatchImportEntries();

}  // namespace kv
