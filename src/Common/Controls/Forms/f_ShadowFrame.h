// The soft drop shadow of a borderless dialog: a translucent, click-through
// window that never takes the focus, 16 pixels larger than the dialog on
// every side, lying under it. Its picture is stretched from a blurred
// 135x135 master made once, so resizing never blurs a full-size image; the
// dialog covers the middle. It follows the dialog through an event filter:
// moves reposition it, resizes rebuild it, maximising, minimising and hiding
// hide it. A display that does not composite translucent windows (an X
// display without a compositing manager) gets no shadow.
#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "../Drawing/morvCommon.h"

namespace kv {

// The shadow's picture, without a window.
class TShadowImage {
public:
    static constexpr int kMargin = 16;
    static constexpr int kTemplateSize = 135;

    void SetColor(TColor color);
    TColor Color() const { return color_; }
    void SetBlurPasses(int passes) { blurPasses_ = passes; }
    int BlurPasses() const { return blurPasses_; }
    // Sizes the picture for a dialog of width x height; false when it fits
    // already and nothing was rebuilt.
    bool Build(int width, int height);
    void Invalidate() { needRebuild_ = true; }
    const QImage& Image() const { return image_; }
    // Made on the first build.
    const QImage& Template() const { return template_; }
    int LastWidth() const { return lastWidth_; }
    int LastHeight() const { return lastHeight_; }

    // Each colour channel, in place and row by row, becomes the quarter of
    // the sum of its four diagonal neighbours at distance 1, then 2, ... up
    // to passes; alpha is left.
    static void Blur(QImage& image, int passes);

private:
    void MakeTemplate();

    TColor color_ = clBlack;
    int blurPasses_ = 2;
    bool needRebuild_ = true;
    int lastWidth_ = 0, lastHeight_ = 0;
    QImage template_, image_;
};

class TFormShadow : public QWidget {
    Q_OBJECT
public:
    // The one timer runs these in turn: activation (20 ms after switching
    // on), refresh (200 ms after a placement), watchdog (every 5000 ms).
    enum TTimerStep { tsNone, tsActivate, tsRefresh, tsWatchdog };

    TFormShadow();
    ~TFormShadow() override;

    // Attaches the shadow to a dialog (nil detaches it).
    void SetForm(QWidget* dialog);
    QWidget* Form() const { return form_; }
    void SetShadowVisible(bool visible);
    bool ShadowVisible() const { return shadowVisible_; }
    // Working: the activation timer copied ShadowVisible in.
    bool Active() const { return active_; }
    bool ShadowShown() const { return shadowShown_; }
    void SetOffset(int offset);
    int Offset() const { return offset_; }
    void SetColor(TColor color);
    void SetBlurPasses(int passes) { picture_.SetBlurPasses(passes); }
    // The window both the shadow and the dialog belong to.
    void SetOwnerWindow(QWidget* owner);
    // Shows the shadow under the dialog (where the dialog lets it), or hides it.
    void ShowShadow(bool show);
    const TShadowImage& Picture() const { return picture_; }

    TTimerStep PendingStep() const { return step_; }
    int TimerInterval() const { return timer_.interval(); }
    // Runs the pending step now (tests; the timer runs it otherwise).
    void FireTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void StartTimer(TTimerStep step, int interval);
    void OnActivateTimer();
    void StartRefreshTimer() { StartTimer(tsRefresh, 200); }
    void OnRefreshTimer() { StartTimer(tsWatchdog, 5000); }
    void OnWatchdog();
    // The dialog lets a shadow show: a visible window in the normal state.
    bool FormShowsShadow() const;
    // Builds the picture for the dialog's size and places it; false when the
    // dialog gets no shadow.
    bool BuildAndPlace();

    QPointer<QWidget> form_;
    QTimer timer_;
    TTimerStep step_ = tsNone;
    TShadowImage picture_;
    bool active_ = false, shadowVisible_ = false, shadowShown_ = false;
    int offset_ = 0;
};

}  // namespace kv
