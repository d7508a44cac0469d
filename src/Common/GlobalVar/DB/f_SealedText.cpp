#include "f_SealedText.h"

#include "f_MemoryFile.h"

namespace kv {

bool UnsealToText(IBaseFuncs* funcs, const std::string& source, const std::string& keyText, std::string& text) {
    text.clear();
    TMemoryFile target;
    if (!funcs || !target.Valid()) return false;
    if (!funcs->UnsealFile(source, target.Path(), keyText)) return false;
    return target.Read(text);
}

}  // namespace kv
