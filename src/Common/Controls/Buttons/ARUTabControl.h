// A text tab with an underline: one tab of a group is active, in the active
// colour; activating one deactivates the others of its group (Group > 0) on
// the same parent. A click does not activate by itself; the owner does.
#pragma once

#include <QWidget>

#include "morvCommon.h"

namespace kv {

class TARUTabControl : public QWidget {
    Q_OBJECT
public:
    explicit TARUTabControl(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& v) { caption_ = v, update(); }
    TColor ActiveColor() const { return activeColor_; }
    void SetActiveColor(TColor v);
    bool Active() const { return active_; }
    void SetActive(bool v);
    int Group() const { return group_; }
    void SetGroup(int v) { group_ = v, update(); }
    int LineOffsetVert() const { return lineOffsetVert_; }
    void SetLineOffsetVert(int v) { lineOffsetVert_ = v, update(); }
    int LineOffsetHorz() const { return lineOffsetHorz_; }
    void SetLineOffsetHorz(int v) { lineOffsetHorz_ = v, update(); }
    int LineSize() const { return lineSize_; }
    void SetLineSize(int v) { lineSize_ = v, update(); }
    const QFont& ActiveFont() const { return activeFont_; }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString caption_;
    TColor activeColor_ = 0xF48542;
    bool active_ = false;
    int group_ = 0, lineOffsetVert_ = 6, lineOffsetHorz_ = 6, lineSize_ = 2;
    QFont activeFont_;
};

}  // namespace kv
