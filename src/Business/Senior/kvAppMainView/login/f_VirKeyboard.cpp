#include "f_VirKeyboard.h"

#include <qrencode.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_CustomDlgNew.h"
#include "f_KitFont.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

constexpr QRgb kHeaderColour = 0xFF8BC3E3;  // $00E3C38B
constexpr QRgb kGridColour = 0xFFE3E3E3;
constexpr QRgb kHoverColour = 0xFFDBECFD;  // $00FDECDB
constexpr int kColumns = 15, kRows = 5;

// Each character taken at a random place of what is left of its group.
void ShuffleInto(std::string group, std::vector<char>& keys) {
    QRandomGenerator* random = QRandomGenerator::global();
    while (!group.empty()) {
        const size_t i = size_t(random->bounded(int(group.size())));
        keys.push_back(group[i]);
        group.erase(i, 1);
    }
}

const char* SpecialName(char key) {
    switch (key) {
        case kKeyBackspace: return "退格";
        case kKeySpace: return "空格";
        case kKeyCase: return "切换大小写";
        case kKeyClose: return "关闭";
        default: return nullptr;
    }
}

// The rectangle of a cell's key on the board (the special keys are wider).
QRect KeyRect(int column, int row) {
    if (row >= 3 && column >= 13) return QRect(430, 100, kKeyboardWidth - 430, 165 - 100);
    if (column == 14) return QRect(463, row * kKeyCell + 1, kKeyboardWidth - 463, kKeyCell);
    return QRect(column * kKeyCell + 1, row * kKeyCell + 1, kKeyCell, kKeyCell);
}

QPointer<TvirKeyboardForm> g_keyboard;

}  // namespace

void TVirKeyboardLogic::Shuffle() {
    std::string symbols, letters, digits;
    for (char c = 33; c < 127; ++c) {
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
        else if (std::islower(static_cast<unsigned char>(c))) letters += c;
        else if (!std::isupper(static_cast<unsigned char>(c))) symbols += c;
    }
    keys_.clear();
    ShuffleInto(symbols, keys_);
    ShuffleInto(letters, keys_);
    ShuffleInto(digits, keys_);
}

char TVirKeyboardLogic::KeyAt(int column, int row) const {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return 0;
    if (column == 14 && row < 3) return row == 0 ? kKeyBackspace : row == 1 ? kKeySpace : kKeyCase;
    if (row >= 3 && column >= 13) return kKeyClose;
    const int index = row < 3 ? column + 14 * row : column + 13 * row + 3;
    return index >= 0 && index < int(keys_.size()) ? keys_[size_t(index)] : 0;
}

bool TVirKeyboardLogic::CellAt(int x, int y, int& column, int& row) {
    if (x < 0 || y < 0 || x >= kKeyboardWidth || y >= 165) return false;
    row = std::min(y / kKeyCell, kRows - 1);
    column = x >= 463 && row < 3 ? 14 : x >= 430 && row >= 3 ? 13 : std::min(x / kKeyCell, kColumns - 1);
    return true;
}

char TVirKeyboardLogic::Typed(char key) const {
    return upper_ ? char(std::toupper(static_cast<unsigned char>(key))) : key;
}

TEditState ApplyKey(const TEditState& s, char key) {
    TEditState out = s;
    const int start = s.SelLength > 0 ? s.SelStart : s.Cursor;
    if (key == kKeyBackspace) {
        if (s.SelLength > 0) {
            out.Text.erase(size_t(s.SelStart), size_t(s.SelLength));
            out.Cursor = s.SelStart;
        } else if (start > 0) {
            out.Text = s.Text.substr(0, size_t(start - 1)) + s.Text.substr(size_t(start), 100);
            out.Cursor = start - 1;
        }
    } else {
        out.Text = s.Text.substr(0, size_t(start)) + key + s.Text.substr(size_t(start + s.SelLength));
        out.Cursor = start + 1;
    }
    out.SelStart = out.Cursor;
    out.SelLength = 0;
    return out;
}

// ----- the keyboard window -----

QPoint KeyboardPlace(const QRect& edit, const QRect& dialog, const std::vector<QRect>& keep, const QSize& board,
                     const QRect& screen) {
    constexpr int kGap = 8;
    const QRect under(QPoint(edit.left() + edit.width() / 2 - board.width() / 2, edit.bottom() + 1), board);
    const int top = edit.top() - kKeyboardHeader;
    const QRect candidates[] = {under, QRect(QPoint(dialog.right() + 1 + kGap, top), board),
                                QRect(QPoint(dialog.left() - kGap - board.width(), top), board),
                                QRect(QPoint(dialog.left() + dialog.width() / 2 - board.width() / 2, dialog.bottom() + 1 + kGap),
                                      board)};
    const auto coversAButton = [&keep](const QRect& r) {
        return std::any_of(keep.begin(), keep.end(), [&r](const QRect& b) { return r.intersects(b); });
    };
    const auto onScreen = [&screen](const QRect& r) {
        const QRect seen = r.intersected(screen);
        return seen.isEmpty() ? 0LL : static_cast<long long>(seen.width()) * seen.height();
    };
    const QRect* best = nullptr;
    for (const QRect& r : candidates) {
        if (coversAButton(r)) continue;
        if (screen.contains(r)) return r.topLeft();
        if (!best || onScreen(r) > onScreen(*best)) best = &r;
    }
    return (best ? *best : under).topLeft();
}

TvirKeyboardForm::TvirKeyboardForm()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TvirKeyboardForm"));
    setWindowTitle(QStringLiteral("虚拟键盘 - 密码输入器"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    resize(kKeyboardWidth, kKeyboardHeader + 165);
}

void TvirKeyboardForm::ShowFor(QLineEdit* edit, bool reshuffle) {
    if (reshuffle || !isVisible()) logic_.Shuffle();
    target_ = edit;
    // The edit's dialog owns the keyboard: the window system keeps it over
    // the modal dialog, and it goes with the dialog.
    if (QWidget* owner = edit ? edit->window() : nullptr; owner && parentWidget() != owner) {
        const Qt::WindowFlags flags = windowFlags();
        setParent(owner, flags);
    }
    if (!isVisible()) show();
    Place();
    update();
}

// Hidden, not shrunk to nothing: a window system keeps a window of no size
// at its last size, and the board would stay over the login button.
void TvirKeyboardForm::HideKeyboard() { hide(); }

void TvirKeyboardForm::Place() {
    resize(kKeyboardWidth, kKeyboardHeader + 165);
    if (!target_) return;
    QWidget* dialog = target_->window();
    std::vector<QRect> keep;
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisible()) keep.push_back(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
    const QRect edit(target_->mapToGlobal(QPoint(0, 0)), target_->size());
    const QRect frame(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
    QScreen* screen = dialog->screen();
    move(KeyboardPlace(edit, frame, keep, size(), screen ? screen->availableGeometry() : frame));
}

void TvirKeyboardForm::FollowTarget() {
    if (IsKeyboardShown()) Place();
}

void TvirKeyboardForm::ClickCell(int column, int row) {
    const char key = logic_.KeyAt(column, row);
    if (key == 0) return;
    if (key == kKeyClose) return HideKeyboard();
    if (key == kKeyCase) {
        logic_.ToggleCase();
        return update();
    }
    if (!target_) return;
    TEditState s{target_->text().toStdString(), target_->cursorPosition(),
                 target_->hasSelectedText() ? target_->selectionStart() : target_->cursorPosition(),
                 target_->hasSelectedText() ? int(target_->selectedText().size()) : 0};
    const TEditState next = ApplyKey(s, key == kKeyBackspace ? key : logic_.Typed(key));
    if (int(next.Text.size()) > target_->maxLength()) return;
    target_->setText(QString::fromStdString(next.Text));
    target_->setCursorPosition(next.Cursor);
}

void TvirKeyboardForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), kKeyboardHeader), QColor(kHeaderColour));
    p.setPen(Qt::white);
    p.setFont(KitFont(16));
    p.drawText(QPoint(15, 26), QStringLiteral("虚拟键盘 - 密码输入器"));
    p.translate(0, kKeyboardHeader);
    p.fillRect(QRect(0, 0, width(), 165), Qt::white);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const char key = logic_.KeyAt(column, row);
            const QRect r = KeyRect(column, row);
            if (column == hoverColumn_ && row == hoverRow_) p.fillRect(r, QColor(kHoverColour));
            p.setPen(QColor(kGridColour));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(QColor(0x33, 0x33, 0x33));
            const char* special = SpecialName(key);
            p.setFont(KitFont(special ? 12 : 16));
            p.drawText(r, Qt::AlignCenter, special ? QString::fromUtf8(special) : QString(QChar(logic_.Typed(key))));
        }
    p.setPen(QColor(kHeaderColour));
    p.drawRect(0, 0, width() - 1, 164);
}

void TvirKeyboardForm::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (dragging_) {
        move(e->globalPosition().toPoint() - dragOffset_);
        return;
    }
    int column = -1, row = -1;
    if (!TVirKeyboardLogic::CellAt(at.x(), at.y() - kKeyboardHeader, column, row)) column = row = -1;
    if (column != hoverColumn_ || row != hoverRow_) {
        hoverColumn_ = column;
        hoverRow_ = row;
        update();
    }
}

void TvirKeyboardForm::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && e->position().y() < kKeyboardHeader) {
        dragging_ = true;
        dragOffset_ = e->position().toPoint();
    }
}

void TvirKeyboardForm::mouseReleaseEvent(QMouseEvent* e) {
    if (dragging_) {
        dragging_ = false;
        if (target_) target_->setFocus();
        return;
    }
    // The key under the pointer, whether or not a move came first.
    const QPoint at = e->position().toPoint();
    int column = -1, row = -1;
    if (e->button() == Qt::LeftButton && TVirKeyboardLogic::CellAt(at.x(), at.y() - kKeyboardHeader, column, row))
        ClickCell(column, row);
}

void TvirKeyboardForm::leaveEvent(QEvent*) {
    hoverColumn_ = hoverRow_ = -1;
    update();
}

TvirKeyboardForm* GetVirKeyboard() {
    if (!g_keyboard) g_keyboard = new TvirKeyboardForm;
    return g_keyboard;
}

void FreeVirKeyboard() { delete g_keyboard; }

// ----- the QR code of the app -----

void RenderQRCodeToBmp(const std::string& text, const std::string& fileName, int modulePixels) {
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1),
                                                    QRcode_free);
    if (!code) throw Exception("二维码编码失败：" + text.substr(0, 40));
    const int modules = code->width + 4, side = modules * std::max(1, modulePixels);
    const int rowBytes = (side * 3 + 3) & ~3;
    const uint32_t imageBytes = uint32_t(rowBytes) * uint32_t(side), fileBytes = 54 + imageBytes;
    std::string bmp(54, '\0');
    const auto put = [&bmp](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bmp[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, fileBytes, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(side), 4);
    put(22, uint32_t(side), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, imageBytes, 4);
    bmp.reserve(fileBytes);
    std::string row(size_t(rowBytes), '\0');
    // Rows go bottom-up.
    for (int y = side - 1; y >= 0; --y) {
        const int my = y / modulePixels - 2;
        for (int x = 0; x < side; ++x) {
            const int mx = x / modulePixels - 2;
            const bool dark = mx >= 0 && my >= 0 && mx < code->width && my < code->width &&
                              (code->data[my * code->width + mx] & 1);
            std::fill_n(row.begin() + x * 3, 3, dark ? '\0' : '\xFF');
        }
        bmp += row;
    }
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out.write(bmp.data(), std::streamsize(bmp.size()))) throw Exception("无法写入二维码图片[" + fileName + "]");
}

bool GenerateQRCode(std::string& fileName) {
    KV_TRACE("GenerateQRCode");
    fileName.clear();
    try {
        IPtr<ICodeDictService> dicts = GetCodeDictService();
        IPtr<IKVAPPDownLoadUrlCodeDict> urls = dicts ? dicts->GetKVAPPDownLoadUrlCodeDict() : IPtr<IKVAPPDownLoadUrlCodeDict>();
        const std::string address = urls ? urls->GetAppUrl("") : std::string();
        if (address.empty()) return false;
        fileName = GetGlobalSubAppInfo()->GetTempPath() + "ewm.bmp";
        RenderQRCodeToBmp(address, fileName, 5);
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[GenerateQRCode]") + e.what() + "生成二维码异常。");
        return false;
    }
}

void ShowDownloadAppView(QWidget* owner) {
    KV_TRACE("ShowDownloadAppView");
    try {
        std::string file;
        if (!GenerateQRCode(file) || !std::filesystem::exists(file)) {
            GetUIService()->ShowInfo("加载APP二维码失败，请联系主管税务机关。");
            return;
        }
        Tfrm_CustomDlgNew dialog(owner);
        dialog.setObjectName(QStringLiteral("Tfrm_DownloadApp"));
        dialog.SetTitle(QStringLiteral("手机端下载"));
        dialog.resize(360, 321 + 44);
        dialog.pnl_bottom->hide();
        auto* title = new QLabel(QStringLiteral("请使用手机扫描二维码下载个人所得税APP"), dialog.pnl_client);
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(0, 20, 360, 30);
        auto* picture = new QLabel(dialog.pnl_client);
        picture->setGeometry(100, 70, 160, 160);
        picture->setScaledContents(true);
        picture->setPixmap(QPixmap(QString::fromStdString(file)));
        if (owner) dialog.move(owner->geometry().center() - QPoint(dialog.width() / 2, dialog.height() / 2));
        dialog.ShowModal();
    } catch (const std::exception& e) {
        LogError(std::string("[ShowDownloadAppView]") + e.what());
    }
}

}  // namespace kv::appmain
