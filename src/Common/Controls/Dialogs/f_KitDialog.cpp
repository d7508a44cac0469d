#include "f_KitDialog.h"

namespace kv {
namespace {

TKitModalRunner& Runner() {
    static TKitModalRunner runner;
    return runner;
}

}  // namespace

void SetKitModalRunner(TKitModalRunner runner) { Runner() = std::move(runner); }

int TKitDialog::RunModalLoop() {
    if (Runner()) return Runner()(*this);
    return exec();
}

}  // namespace kv
