#include "FileDialogs.h"

#include <pwd.h>
#include <unistd.h>

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "HostApi.h"
#include "Platform/Installation.h"
#include "f_BusinessIntf.h"
#include "f_IniFiles.h"

namespace kvhost {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFoldersSection = "LastFolders";

// The folders of a process without an installation.
kv::TMemIniFile& ProcessFolders() {
    static kv::TMemIniFile folders;
    return folders;
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && path.is_absolute() && fs::is_directory(path, ec);
}

// The columns a detail view shows beside the name, in the default locale:
// Qt's model writes sizes and dates in the system's, which is the C
// locale wherever the desktop is not set to Chinese.
class TChineseColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        const QLocale chinese;  // the host's default
        switch (index.column()) {
            case 1:
                if (files->isDir(source)) return QString();
                return chinese.formattedDataSize(files->size(source), 1, QLocale::DataSizeTraditionalFormat);
            case 3: return chinese.toString(files->lastModified(source), QLocale::ShortFormat);
            default: return QIdentityProxyModel::data(index, role);
        }
    }
};

class TFileTypeTranslator : public QTranslator {
public:
    TFileTypeTranslator(QTranslator* catalogue, QObject* parent) : QTranslator(parent), catalogue_(catalogue) {}
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        if (!catalogue_ || qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        return catalogue_->translate("QFileDialog", source, disambiguation, n);
    }
    bool isEmpty() const override { return !catalogue_; }

private:
    QTranslator* catalogue_;
};

}  // namespace

std::string FileKindOf(const std::string& filter) {
    const std::vector<std::string> parts = kv::SplitString(filter, '|');
    const std::string patterns = parts.size() > 1 ? parts[1] : filter;
    std::set<std::string> extensions;
    for (const std::string& raw : kv::SplitString(patterns, ';')) {
        const std::string pattern = kv::LowerCase(kv::Trim(raw));
        const size_t dot = pattern.rfind('.');
        if (dot != std::string::npos && dot + 1 < pattern.size() && pattern.substr(dot + 1) != "*")
            extensions.insert(pattern.substr(dot + 1));
    }
    std::string kind;
    for (const std::string& e : extensions) kind += (kind.empty() ? "" : ",") + e;
    return kind.empty() ? "*" : kind;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && IsFolder(home)) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && IsFolder(pw->pw_dir)) return pw->pw_dir;
    return "/";
}

TFileDialogFolders::TFileDialogFolders(std::string file) : file_(std::move(file)) {}

TFileDialogFolders TFileDialogFolders::ForInstallation() {
    const std::string root = InstallationFolder();
    return TFileDialogFolders(root.empty() ? std::string() : (fs::path(root) / "UserData" / "FileDialogs.ini").string());
}

std::string TFileDialogFolders::LastFolder(const std::string& kind) const {
    std::string folder;
    if (file_.empty()) {
        folder = ProcessFolders().ReadString(kFoldersSection, kind, "");
    } else {
        std::error_code ec;
        kv::TMemIniFile ini;
        if (fs::is_regular_file(file_, ec)) ini.SetText(kv::LoadStringFromFile(file_));
        folder = ini.ReadString(kFoldersSection, kind, "");
    }
    return IsFolder(folder) ? folder : std::string();
}

void TFileDialogFolders::Remember(const std::string& kind, const std::string& chosen, bool isFolder) {
    const fs::path folder = isFolder ? fs::path(chosen) : fs::path(chosen).parent_path();
    if (!IsFolder(folder)) return;
    if (file_.empty()) {
        ProcessFolders().WriteString(kFoldersSection, kind, folder.string());
        return;
    }
    try {
        std::error_code ec;
        kv::TMemIniFile ini;
        if (fs::is_regular_file(file_, ec)) ini.SetText(kv::LoadStringFromFile(file_));
        ini.WriteString(kFoldersSection, kind, folder.string());
        fs::create_directories(fs::path(file_).parent_path(), ec);
        kv::SaveStringToFile(ini.GetText(), file_);
    } catch (const std::exception& e) {
        kv::LogError(std::string("[TFileDialogFolders.Remember]") + e.what());
    }
}

std::string TFileDialogFolders::StartPath(const std::string& kind, const std::string& proposed) const {
    const fs::path given(proposed);
    if (IsFolder(given.parent_path())) return proposed;
    const std::string last = LastFolder(kind);
    const fs::path folder = last.empty() ? fs::path(HomeFolder()) : fs::path(last);
    return given.filename().empty() ? folder.string() + "/" : (folder / given.filename()).string();
}

std::string TFileDialogFolders::StartFolder(const std::string& given) const {
    if (IsFolder(given)) return given;
    const std::string last = LastFolder(kFolderKind);
    return last.empty() ? HomeFolder() : last;
}

void MakeChineseFileDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new TChineseColumns(&dialog));
}

QTranslator* NewFileTypeTranslator(QTranslator* catalogue, QObject* parent) {
    return new TFileTypeTranslator(catalogue, parent);
}

}  // namespace kvhost
