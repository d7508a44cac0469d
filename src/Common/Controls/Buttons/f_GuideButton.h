// The guide button: a flat step button with a main text and an optional
// second, smaller text, coloured from one of three built-in guide styles
// (or its own colours with style -1). The owner sets Down on the current
// step.
#pragma once

#include <QString>
#include <QWidget>

#include "morvCommon.h"

namespace kv {

struct TGuideStyleData {
    TColor ColorNormal, ColorDown;
    bool HasBorder;
    TColor BorderColor, BorderDownColor, FontColor, FontDownColor, FontColorEx, FontDownColorEx;
    int FontSize, FontSizeEx;
    const char* FontName;
};

// The styles 0 to 2.
const TGuideStyleData& GuideStyle(int index);

class TGuideButton : public QWidget {
    Q_OBJECT
public:
    explicit TGuideButton(QWidget* parent = nullptr);

    int GuideStyleIndex() const { return styleIndex_; }
    // 0 to 2 copies that style; -1 keeps the button's own colours.
    void SetGuideStyleIndex(int index);
    QString Text() const { return text_; }
    void SetText(const QString& v);
    QString TextEx() const { return textEx_; }
    void SetTextEx(const QString& v);
    bool Down() const { return down_; }
    void SetDown(bool v);
    bool Transparent = false;
    // The look in use; writing a field through SetLook repaints.
    const TGuideStyleData& Look() const { return look_; }
    void SetLook(const TGuideStyleData& look);

    // Where the texts go in a button of this size.
    void TextRects(QRect& text, QRect& textEx) const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QFont FontOf(int size) const;

    TGuideStyleData look_;
    int styleIndex_ = -1;
    QString text_, textEx_;
    bool down_ = false;
};

}  // namespace kv
