#include "f_KitDialog.h"

#include <QPushButton>

#include "f_KitFont.h"

namespace kv {
namespace {

TKitModalRunner& Runner() {
    static TKitModalRunner runner;
    return runner;
}

}  // namespace

QPushButton* NewKitButton(const QString& caption, QWidget* parent, bool primary, int width) {
    auto* b = new QPushButton(caption, parent);
    b->setFont(KitFont());
    b->setFixedSize(width, 32);
    // A refused command must look refused: the disabled state is greyed.
    const QString disabled = " QPushButton:disabled { background: #F5F6F8; color: #B4B8BF; border: 1px solid #E3E4E8; }";
    b->setStyleSheet((primary ? "QPushButton { background: #4185F2; color: white; border: none; border-radius: 3px; }"
                              : "QPushButton { background: white; color: #333333; border: 1px solid #E3E4E8;"
                                " border-radius: 3px; }") +
                     disabled);
    return b;
}

void SetKitModalRunner(TKitModalRunner runner) { Runner() = std::move(runner); }

int TKitDialog::RunModalLoop() {
    if (Runner()) return Runner()(*this);
    return exec();
}

}  // namespace kv
