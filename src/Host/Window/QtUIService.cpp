#include "QtUIService.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

#include "FileDialogs.h"
#include "HostApi.h"
#include "ShareData/ShareData.h"
#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QWidget* Owner() {
    if (QWidget* w = QApplication::activeWindow()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QMainWindow")) return w;
    return nullptr;
}

// A message with the buttons of the list (";"-separated, empty places kept
// for the numbering); the 1-based place of the button chosen, closed (0
// unless told otherwise) when the box was closed. checked, when given, is a
// check box under the text: it starts as checked says and the user's choice
// is written back.
int Ask(QMessageBox::Icon icon, const std::string& caption, const std::string& text, const std::string& buttons,
        int closed = 0, const std::string& checkCaption = {}, bool* checked = nullptr) {
    std::vector<QAbstractButton*> placed;
    const std::unique_ptr<QMessageBox> box = NewServiceBox(icon, caption, text, buttons, placed, Owner());
    QCheckBox* check = nullptr;
    if (checked) {
        check = new QCheckBox(Q(checkCaption));  // the box owns it
        check->setChecked(*checked);
        box->setCheckBox(check);
    }
    box->exec();
    if (checked) *checked = check->isChecked();
    for (size_t i = 0; i < placed.size(); ++i)
        if (placed[i] && box->clickedButton() == placed[i]) return int(i) + 1;
    return closed;
}

void Tell(QMessageBox::Icon icon, const char* caption, const std::string& text) { Ask(icon, caption, text, "确定"); }

}  // namespace

std::unique_ptr<QMessageBox> NewServiceBox(QMessageBox::Icon icon, const std::string& caption, const std::string& text,
                                           const std::string& buttons, std::vector<QAbstractButton*>& placed,
                                           QWidget* owner) {
    auto box = std::make_unique<QMessageBox>(icon, Q(caption.empty() ? "提示" : caption), Q(text), QMessageBox::NoButton,
                                             owner);
    // The texts carry the peers' answers and the clerk's files: never markup.
    box->setTextFormat(Qt::PlainText);
    placed.clear();
    for (const std::string& c : kv::SplitString(buttons, ';'))
        placed.push_back(kv::Trim(c).empty() ? nullptr : box->addButton(Q(kv::Trim(c)), QMessageBox::AcceptRole));
    if (std::none_of(placed.begin(), placed.end(), [](QAbstractButton* b) { return b; }))
        box->addButton(Q("确定"), QMessageBox::AcceptRole);  // a box the user can close
    return box;
}

QProgressDialog* NewServiceProgressDialog(QWidget* owner) {
    auto* dialog = new QProgressDialog(owner);
    // Its steps name the clerk's files: never markup.
    if (auto* label = dialog->findChild<QLabel*>()) label->setTextFormat(Qt::PlainText);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setRange(0, 100);
    dialog->setCancelButton(nullptr);
    return dialog;
}

std::string QtFileFilter(const std::string& filter) {
    const std::vector<std::string> parts = kv::SplitString(filter, '|');
    std::string out;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns = parts[i + 1];
        std::replace(patterns.begin(), patterns.end(), ';', ' ');
        out += (out.empty() ? "" : ";;") + parts[i] + " (" + patterns + ")";
    }
    return out.empty() ? filter : out;
}

// ---- TQtUIService ---------------------------------------------------------------------

void TQtUIService::ShowInfo(const std::string& text, int) { Tell(QMessageBox::Information, "提示", text); }
void TQtUIService::ShowWarning(const std::string& text, int) { Tell(QMessageBox::Warning, "警告", text); }
void TQtUIService::ShowError(const std::string& text, int) { Tell(QMessageBox::Critical, "错误", text); }

// A question whose text tells the clerk to press 【确定】 offers that button.
bool TQtUIService::AskYesNo(const std::string& text, int) {
    const char* buttons = text.find("【确定】") != std::string::npos ? "确定;取消" : "是;否";
    return Ask(QMessageBox::Question, "提示", text, buttons) == 1;
}
int TQtUIService::AskQuestion(const std::string& text, int) { return AskYesNo(text, 0) ? 1 : 0; }

int TQtUIService::AskThreeButtons(const std::string& caption, const std::string& text, const std::string& buttons) {
    return Ask(QMessageBox::Question, caption, text, buttons);
}

int TQtUIService::ShowChoice(const std::string& caption, const std::string& text, const std::string& buttons) {
    return Ask(QMessageBox::Question, caption, text, buttons);
}

bool TQtUIService::ReadAndConfirm(const std::string& text, const std::string& buttonCaption) {
    return Ask(QMessageBox::Information, "提示", text, buttonCaption + ";取消") == 1;
}

int TQtUIService::ShowResultText(const std::string& text, const std::string& buttons, const std::string& caption) {
    return Ask(QMessageBox::Information, caption, text, buttons.empty() ? "确定" : buttons);
}

int TQtUIService::ShowResultDialog(const std::string& text, const std::string& buttons, const std::string& caption) {
    return Ask(QMessageBox::Information, caption, text, buttons.empty() ? "确定" : buttons, -1);
}

int TQtUIService::ShowResultDialogAs(const std::string& text, const std::string& buttons, const std::string& caption,
                                     const std::string& proposedName) {
    const int chosen = ShowResultDialog(text, buttons, caption);
    const std::vector<std::string> captions = kv::SplitString(buttons, ';');
    if (chosen < 1 || size_t(chosen) > captions.size() || kv::Trim(captions[chosen - 1]) != "保存") return chosen;
    std::string name = proposedName + ".txt";
    if (!SaveFileDialog(name, "保存", "txt", "文本文件|*.txt")) return chosen;
    const QString file = Q(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text.data(), qint64(text.size())) != qint64(text.size()))
        Tell(QMessageBox::Warning, "警告", "文件保存失败：" + file.toStdString());
    return chosen;
}

void TQtUIService::ShowNotice(const std::string& title, const std::string& text, const std::string& button) {
    Ask(QMessageBox::Information, title, text, button.empty() ? "确定" : button);
}

bool TQtUIService::OpenFolder(const std::string& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(folder)));
}

namespace {

class TQtBusyIndicator : public kv::TInterfacedObject, public virtual kv::IBusyIndicator {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IBusyIndicator)
    ~TQtBusyIndicator() override { Close(); }
    void Show(const std::string& text) override {
        if (!label_) {
            label_ = new QLabel(Owner(), Qt::Tool | Qt::FramelessWindowHint);
            label_->setAttribute(Qt::WA_DeleteOnClose);
            label_->setStyleSheet("QLabel { background: #FFFFFF; border: 1px solid #B0B0B0; padding: 16px 28px; }");
            label_->setAlignment(Qt::AlignCenter);
            label_->setTextFormat(Qt::PlainText);
        }
        label_->setText(Q(text));
        label_->adjustSize();
        if (QWidget* owner = label_->parentWidget())
            label_->move(owner->mapToGlobal(owner->rect().center()) - label_->rect().center());
        label_->show();
        QApplication::processEvents();
    }
    void Close() override {
        if (label_) label_->close();
    }

private:
    QPointer<QLabel> label_;
};

}  // namespace

kv::IPtr<kv::IBusyIndicator> TQtUIService::GetBusyIndicator() { return kv::New<TQtBusyIndicator>(); }

int TQtUIService::AskWithCheckBox(const std::string& text, const std::string& checkCaption, bool& checked) {
    return Ask(QMessageBox::Question, "提示", text, "是;否", 0, checkCaption, &checked) == 1 ? 1 : 0;
}

void TQtUIService::ShowWithCheck(const std::string& text, const std::string& checkCaption, bool& checked) {
    Ask(QMessageBox::Information, "提示", text, "确定", 0, checkCaption, &checked);
}

namespace {

// A file dialog run while the host's record of the dialog open now names it
// ("frmOpenFile", "frmSaveFile"; a folder choice has none), as the host's
// guide finds a module's dialogs; the chosen file or folder, empty when
// none was chosen, its folder remembered for the kind.
std::string RunFileDialog(QFileDialog& dialog, const char* moduleCode, const std::string& title,
                          const std::string& kind) {
    MakeChineseFileDialog(dialog);
    if (kv::IPtr<kv::IShareDataInf> share = ShareData(); share && moduleCode)
        share->RegisterDialogWindow(&dialog, moduleCode, title, 0);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const std::string chosen = dialog.selectedFiles().first().toStdString();
    TFileDialogFolders::ForInstallation().Remember(kind, chosen, dialog.fileMode() == QFileDialog::Directory);
    return chosen;
}

// A dialog for a file of the filter's kind, starting where that kind was
// last chosen.
std::string RunFileDialogFor(QFileDialog::AcceptMode mode, const char* moduleCode, const std::string& title,
                             const std::string& fileName, const std::string& filter, const std::string& defaultExt) {
    const std::string kind = FileKindOf(filter);
    const std::string start = TFileDialogFolders::ForInstallation().StartPath(kind, fileName);
    QFileDialog dialog(Owner(), Q(title), Q(start), Q(QtFileFilter(filter)));
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::ExistingFile);
    if (!defaultExt.empty()) dialog.setDefaultSuffix(Q(defaultExt));
    return RunFileDialog(dialog, moduleCode, title, kind);
}

}  // namespace

bool TQtUIService::OpenFileDialog(std::string& fileName, const std::string& title, const std::string& filter) {
    const std::string chosen = RunFileDialogFor(QFileDialog::AcceptOpen, "frmOpenFile", title, fileName, filter, "");
    if (chosen.empty()) return false;
    fileName = chosen;
    return true;
}

bool TQtUIService::SaveFileDialog(std::string& fileName, const std::string& title, const std::string& defaultExt,
                                  const std::string& filter) {
    const std::string chosen =
        RunFileDialogFor(QFileDialog::AcceptSave, "frmSaveFile", title, fileName, filter, defaultExt);
    if (chosen.empty()) return false;
    fileName = chosen;
    return true;
}

bool TQtUIService::ChooseFolder(std::string& folder, const std::string& caption, const std::string& startFolder) {
    QFileDialog dialog(Owner(), Q(caption), Q(TFileDialogFolders::ForInstallation().StartFolder(startFolder)));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const std::string chosen = RunFileDialog(dialog, nullptr, caption, kFolderKind);
    if (chosen.empty()) return false;
    folder = chosen;
    return true;
}

kv::IPtr<kv::IProgressView> TQtUIService::GetProgressView() {
    if (!progress_) progress_ = kv::New<TQtProgressView>();
    return progress_;
}

void UseQtUIService() {
    RegisterHostClass(kv::IUIService::IID.ToString(), TQtUIService::ClassRef());
    RegisterHostClass(kv::IProgressView::IID.ToString(), TQtProgressView::ClassRef());
}

// ---- TQtProgressView ---------------------------------------------------------------------

TQtProgressView::~TQtProgressView() { delete dialog_; }

QProgressDialog* TQtProgressView::Dialog() {
    if (!dialog_) {
        dialog_ = NewServiceProgressDialog(Owner());
        QObject::connect(dialog_, &QProgressDialog::canceled, [this] { Cancel(); });
    }
    return dialog_;
}

// The dialog shows what the state holds; long work keeps it painted.
void TQtProgressView::Sync() {
    if (!showing_) {
        if (dialog_) dialog_->hide();
        return;
    }
    QProgressDialog* d = Dialog();
    d->setWindowTitle(Q(caption_.empty() ? "进度" : caption_));
    d->setLabelText(Q(detail_.empty() ? text_ : text_ + "\n" + detail_));
    d->setValue(GetPercent());
    if (!d->isVisible()) d->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TQtProgressView::ProcessMessages() { QCoreApplication::processEvents(); }

int TQtProgressView::ShowModal() {
    showing_ = true;
    return TProgressViewBase::ShowModal();
}

void TQtProgressView::SetCancelEnabled(bool enabled) {
    TProgressViewBase::SetCancelEnabled(enabled);
    Dialog()->setCancelButtonText(enabled ? Q("取消") : QString());
}

}  // namespace kvhost
