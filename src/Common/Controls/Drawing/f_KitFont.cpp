#include "f_KitFont.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>
#include <QWidget>

namespace kv {
namespace {

// The CJK families the installation may carry, the preferred first.
constexpr const char* kCjkFamilies[] = {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Source Han Sans SC",
                                        "WenQuanYi Zen Hei", "Noto Sans SC"};

QString FindCjkFamily() {
    const QStringList installed = QFontDatabase::families();
    for (const char* family : kCjkFamilies)
        if (installed.contains(QString::fromUtf8(family))) return QString::fromUtf8(family);
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    return chinese.isEmpty() ? QString() : chinese.first();
}

}  // namespace

// Looked up once the application's font database is there.
QString KitFontFamily() {
    if (!QGuiApplication::instance()) return {};
    static const QString family = [] {
        const QString f = FindCjkFamily();
        if (!f.isEmpty()) {
            QFont::insertSubstitution(QString::fromUtf8(kDesignFont), f);
            QFont::insertSubstitution(QString::fromUtf8(kDesignSongFont), f);
        }
        return f;
    }();
    return family;
}

QFont KitFont(int pixelSize, bool bold) {
    const QString family = KitFontFamily();
    QFont font(family.isEmpty() ? QString::fromUtf8(kDesignFont) : family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void ApplyFormLook(QWidget* form, TColor background) {
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, ToQColor(background));
    palette.setColor(QPalette::WindowText, ToQColor(kDesignFontColor));
    palette.setColor(QPalette::Text, ToQColor(kDesignFontColor));
    palette.setColor(QPalette::ButtonText, ToQColor(kDesignFontColor));
    form->setPalette(palette);
    form->setFont(KitFont());
    form->setAutoFillBackground(true);
}

bool FontCovers(const QFont& font, const QString& text) {
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    if (!raw.isValid()) return false;
    for (const uint ch : text.toUcs4())
        if (!QChar::isSpace(ch) && !raw.supportsCharacter(ch)) return false;
    return true;
}

}  // namespace kv
