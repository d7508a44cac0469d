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
    b->setStyleSheet(KitButtonStyle(primary));
    return b;
}

QString KitButtonStyle(bool primary, int radius) {
    const QString corners = QStringLiteral(" border-radius: %1px; }").arg(radius);
    // A refused command must look refused: the disabled state is greyed.
    return (primary ? QStringLiteral("QPushButton { background: #4185F2; color: white; border: none;")
                    : QStringLiteral("QPushButton { background: white; color: #333333; border: 1px solid #E3E4E8;")) +
           corners + QStringLiteral(" QPushButton:disabled { background: #F5F6F8; color: #B4B8BF; border: 1px solid #E3E4E8; }");
}

void SetKitModalRunner(TKitModalRunner runner) { Runner() = std::move(runner); }

int TKitDialog::RunModalLoop() {
    if (Runner()) return Runner()(*this);
    return exec();
}

}  // namespace kv
