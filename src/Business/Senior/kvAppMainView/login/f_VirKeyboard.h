// The on-screen keyboard for passwords: 68 keys in three separately
// shuffled groups (symbols, lower-case letters, digits) on a board of 15 by
// 5 cells, with backspace, space, the case toggle and close. It never takes
// the focus, so the password edit keeps it while keys are clicked.
#pragma once

#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

namespace kv::appmain {

inline constexpr char kKeyBackspace = 8, kKeySpace = 32, kKeyCase = 10, kKeyClose = 13;
inline constexpr int kKeyCell = 33, kKeyboardWidth = 594, kKeyboardHeader = 40;

class TVirKeyboardLogic {
public:
    TVirKeyboardLogic() { Shuffle(); }
    // A new order: each group shuffled apart, then symbols, letters, digits.
    void Shuffle();
    const std::vector<char>& Keys() const { return keys_; }
    // The key of a board cell (column 0-14, row 0-4); 0 outside.
    char KeyAt(int column, int row) const;
    // The cell under a point of the board; false outside.
    static bool CellAt(int x, int y, int& column, int& row);
    bool UpperCase() const { return upper_; }
    void ToggleCase() { upper_ = !upper_; }
    // A typed character as it goes into the edit (upper case while the toggle is on).
    char Typed(char key) const;

private:
    std::vector<char> keys_;
    bool upper_ = false;
};

// What a key does to an edit's text: backspace removes the selection or the
// character before the caret (nothing at the very start), others replace
// the selection or go in at the caret.
struct TEditState {
    std::string Text;
    int Cursor = 0, SelStart = 0, SelLength = 0;
};
TEditState ApplyKey(const TEditState& s, char key);

// Where a keyboard of that size goes, in screen coordinates: centred under
// the edit as the design places it, unless it would cover one of the
// dialog's buttons (keep); then beside the dialog, at the edit's height, on
// its right, else its left, else below it. A place that covers no button
// and fits the screen comes first, else the one of them most on the screen.
QPoint KeyboardPlace(const QRect& edit, const QRect& dialog, const std::vector<QRect>& keep, const QSize& board,
                     const QRect& screen);

class TvirKeyboardForm : public QWidget {
    Q_OBJECT
public:
    TvirKeyboardForm();
    // Shows the keyboard for the edit, owned by the edit's dialog (so a modal
    // dialog lets its clicks through), where it covers none of the dialog's
    // buttons; reshuffled when asked (and at the first showing).
    void ShowFor(QLineEdit* edit, bool reshuffle);
    void HideKeyboard();
    bool IsKeyboardShown() const { return isVisible() && width() > 100; }
    QLineEdit* Target() const { return target_; }
    TVirKeyboardLogic& Logic() { return logic_; }
    // Clicks the board cell, as the mouse does.
    void ClickCell(int column, int row);
    // Keeps the keyboard under its edit when the dialog moved.
    void FollowTarget();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void Place();

    TVirKeyboardLogic logic_;
    QPointer<QLineEdit> target_;
    int hoverColumn_ = -1, hoverRow_ = -1;
    bool dragging_ = false;
    QPoint dragOffset_;
};

// The module's one keyboard, made on first use; FreeVirKeyboard frees it.
TvirKeyboardForm* GetVirKeyboard();
void FreeVirKeyboard();

// The text as a QR symbol (UTF-8, version 1 up, level L, 8-bit) written as a
// 24-bit BMP file: a margin of 2 modules, each module modulePixels square,
// dark modules black on white. Raises when the text cannot be encoded or
// the file cannot be written.
void RenderQRCodeToBmp(const std::string& text, const std::string& fileName, int modulePixels);
// The taxpayer app's download address as "ewm.bmp" in the temporary folder
// (5-pixel modules); false when there is no address or it failed.
bool GenerateQRCode(std::string& fileName);
// The download dialog with the address's code; "加载APP二维码失败，请联系主管税务机关。" without one.
void ShowDownloadAppView(QWidget* owner);

}  // namespace kv::appmain
