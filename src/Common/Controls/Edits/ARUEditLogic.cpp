#include "ARUEditLogic.h"

#include <algorithm>

namespace kv {
namespace {

const QString kYuan = QString::fromUtf8("￥");
constexpr int kMaxText = 254;

}  // namespace

void TEditValueLogic::SetInputStyle(TInputStyle style) {
    if (style == style_) return;
    style_ = style;
    text_ = style == ISText ? QString() : Formatted(value_);
}

void TEditValueLogic::SetDecimalLength(int n) {
    if (n == decimals_) return;
    decimals_ = std::max(0, n);
    SetValue(value_);
}

void TEditValueLogic::SetValue(double v) {
    if (style_ == ISText) return;
    value_ = v;
    text_ = Formatted(v);
}

QString TEditValueLogic::Plain(double v) const { return QString::number(v, 'f', decimals_); }

QString TEditValueLogic::Formatted(double v) const {
    switch (style_) {
        case ISPercent: return Plain(v) + "%";
        case IsCurrency: return kYuan + Plain(v);
        default: break;
    }
    return Plain(v);
}

double TEditValueLogic::Parse(QString text) const {
    text = text.left(kMaxText).trimmed();
    if (style_ == IsCurrency && text.startsWith(kYuan)) text.remove(0, kYuan.size());
    if (style_ == ISPercent && text.endsWith('%')) text.chop(1);
    if (text.isEmpty()) return 0;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0;
}

void TEditValueLogic::TextChanged(const QString& text) {
    text_ = text;
    if (IsNumeric()) value_ = Parse(text);
}

void TEditValueLogic::Enter() {
    if (IsNumeric()) text_ = Plain(value_);
}

void TEditValueLogic::Leave() {
    if (!IsNumeric()) return;
    value_ = Parse(text_.isEmpty() ? QStringLiteral("0") : text_);
    text_ = Formatted(value_);
}

bool TEditValueLogic::CharAllowed(QChar c) const {
    if (style_ == ISText || c.isDigit()) return true;
    if (c == '.') return !text_.contains('.');
    if (c == '-') return style_ == IsFloat && !text_.contains('-');
    return false;
}

TEditValueLogic::TPaste TEditValueLogic::PasteCheck(const QString& clipboard) const {
    if (style_ != IsFloat) return paAllow;
    if ((text_.contains('-') && clipboard.contains('-')) || (text_.contains('.') && clipboard.contains('.')))
        return paRefuse;
    for (const QChar c : clipboard)
        if (!c.isDigit() && c != '-' && c != '.') return paRefuseAndClear;
    return paAllow;
}

bool TCustomedHint::SetText(const QString& text) {
    if (text.compare(text_, Qt::CaseInsensitive) == 0) return false;
    const bool comesOrGoes = text_.isEmpty() || text.isEmpty();
    text_ = text;
    changed_ = true;
    return comesOrGoes;
}

bool TCustomedHint::SetType(THintType type) {
    if (type == type_) return false;
    type_ = type;
    changed_ = true;
    return true;
}

TFramePair FramePairOf(TFrameState state) {
    switch (state) {
        case fsHotFrame: return {0xF48542, 0xFBD3BB};
        case fsErrorFrame: return {0x4155FC, 0x9CA6FE};
        case fsNormalFrame: break;
    }
    return {0xE8E4E3, 0xF9F8F8};
}

TFrameState EditFrameState(bool enabled, bool readOnly, bool error, bool hot) {
    if (!enabled || readOnly) return fsNormalFrame;
    if (error) return fsErrorFrame;
    return hot ? fsHotFrame : fsNormalFrame;
}

int AutoDropDownWidth(const QStringList& items, const QFontMetrics& fm, int scrollBarWidth, int currentWidth) {
    if (items.isEmpty()) return currentWidth;
    const QString* longest = &items.front();
    for (const QString& s : items)
        if (s.size() > longest->size()) longest = &s;
    return fm.horizontalAdvance(*longest) + scrollBarWidth + 10;
}

QString ComboItemTooltip(const QString& item, const QString* related, bool showRelated, const QString& itemsHeader,
                         const QString& relatedHeader) {
    if (!showRelated || !related) return item;
    return itemsHeader + "[" + item + "]" + "    " + relatedHeader + "[" + *related + "]";
}

bool ItemNeedsTooltip(int index, int topIndex, int dropDownCount, int itemWidth, int room) {
    return index >= topIndex && index <= topIndex + dropDownCount && itemWidth > room;
}

}  // namespace kv
