#include "f_DKDJPublics.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "f_BaseFuncsIntf.h"
#include "f_CommonIntf.h"
#include "f_JsonLimit.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "kvXPDateEdit.h"
#include "f_VarConstIntf.h"

namespace kv {

std::string PrependPleaseChoose(const std::string& items) {
    return Trim(items).empty() ? std::string(kPleaseChoose) : std::string(kPleaseChoose) + "\r\n" + items;
}

namespace {

bool IsInside(const std::string& folderName, const std::string& fileName) {
    namespace fs = std::filesystem;
    if (folderName.empty() || fileName.empty()) return false;
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::path(folderName), ec);
    const fs::path file = fs::weakly_canonical(fs::path(fileName), ec);
    if (ec) return false;
    const auto rel = file.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

// Where the host's services write their result files: the folder of a
// probe it makes there.
std::string HostTempFolder() {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    const std::string probe = funcs ? funcs->NewTempFileName(".probe") : std::string();
    if (probe.empty()) return {};
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return std::filesystem::path(probe).parent_path().string();
}

}  // namespace

bool IsInModuleTempFolder(const std::string& fileName) {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    if (app && IsInside(app->GetTempPath(), fileName)) return true;
    try {
        return IsInside(HostTempFolder(), fileName);
    } catch (const std::exception&) {
        return false;
    }
}

std::string LoadResultFileText(const std::string& fileName) {
    const std::string bytes = LoadStringFromFile(fileName);
    return IsUtf8(bytes) ? bytes : GbkToUtf8(bytes);
}

void ShowErrorInfo(const std::string& caption, IErrorInfo* error, const std::string& buttonText,
                   const std::string& proposedName) {
    if (!error) return;
    const std::string msg = error->GetErrorMsg();
    if (msg.empty()) return;
    IPtr<IUIService> ui = GetUIService();
    if (error->GetErrorCode() == 2) {
        IPtr<IResultDialog> dialog = ui->GetResultDialog();
        if (proposedName.empty()) dialog->ShowFile(msg, buttonText, caption);
        else dialog->ShowFileAs(msg, buttonText, proposedName, caption);
        // Only our own result files are removed, never a path a message names elsewhere.
        std::error_code ec;
        if (IsInModuleTempFolder(msg)) std::filesystem::remove(msg, ec);
        return;
    }
    ui->ShowInfo(msg);
}

QString GetDialogInputText(const QWidget* dialog) {
    QString out;
    if (!dialog) return out;
    for (const QWidget* w : dialog->findChildren<const QWidget*>()) {
        if (!w->isVisibleTo(dialog)) continue;
        if (const auto* date = qobject_cast<const QDateEdit*>(w)) {
            out += date->date().toString("yyyyMMdd");
        } else if (const auto* kitDate = qobject_cast<const TkvXPTrellisDateEdit*>(w)) {
            out += QString::fromStdString(FormatDateTime("yyyymmdd", const_cast<TkvXPTrellisDateEdit*>(kitDate)->Date()));
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            const QWidget* owner = w->parentWidget();
            if (!qobject_cast<const QAbstractSpinBox*>(owner) && !qobject_cast<const QComboBox*>(owner) &&
                !qobject_cast<const TkvXPTrellisDateEdit*>(owner))
                out += edit->text();
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            out += combo->currentText();
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->objectName().startsWith("lb", Qt::CaseInsensitive)) out += label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (button->isCheckable()) out += button->isChecked() ? QStringLiteral("是") : QStringLiteral("否");
        }
    }
    return out;
}

int ShowJSONResultMessage(const std::string& title, const std::string& json, const std::string&) {
    int result = -1;
    try {
        if (Trim(json).empty()) return -1;
        std::string why;
        const nlohmann::json list = ParseJsonLimited(json, &why);
        if (!list.is_array()) throw Exception(why.empty() ? "不是JSON数组" : why);
        std::string lines;
        bool onlyHints = true;
        for (const auto& e : list) {
            if (!e.is_object()) continue;
            if (JsonText(e, "Type") == "Hint") continue;
            onlyHints = false;
            const std::string msg = JsonText(e, "ErrorMsg");
            if (!lines.empty()) lines += "\r\n";
            lines += "【" + title + "】编辑错误:" + msg;
        }
        result = onlyHints ? 0 : -1;
        GetUIService()->ShowInfo(lines);
    } catch (const std::exception& e) {
        LogError(std::string("[ShowJSONResultMessage]") + e.what());
    }
    return result;
}

bool VSTHasFirstNode(QTreeView* tree) {
    try {
        QAbstractItemModel* model = tree ? tree->model() : nullptr;
        if (!model || model->rowCount() == 0) return false;
        tree->selectionModel()->setCurrentIndex(model->index(0, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        tree->setFocus();
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[VSTHasFirstNode]") + e.what());
        return false;
    }
}

namespace {

bool SelectSibling(QTreeView* tree, int delta) {
    if (!tree || !tree->model()) return false;
    const QModelIndex current = tree->currentIndex();
    if (!current.isValid()) return VSTHasFirstNode(tree);
    const QModelIndex next = current.sibling(current.row() + delta, 0);
    if (!next.isValid()) return false;
    tree->selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree->setFocus();
    return next.sibling(next.row() + delta, 0).isValid();
}

}  // namespace

bool SelectNextNode(QTreeView* tree) { return SelectSibling(tree, 1); }
bool SelectPrevNode(QTreeView* tree) { return SelectSibling(tree, -1); }

}  // namespace kv
