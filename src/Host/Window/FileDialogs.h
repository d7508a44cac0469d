// The host's file dialogs as the clerk meets them: Qt's own dialog (never
// the desktop's, whose language is not the program's), wholly Chinese, and
// opened in the folder last used for that kind of file, else the clerk's
// home, never the program's working folder.
//
// The folders are remembered per kind of file (the extensions of the
// filter's first type; a folder choice is a kind of its own) in the
// installation's UserData/FileDialogs.ini, or for the process alone
// without an installation.
#pragma once

#include <string>

class QFileDialog;
class QObject;
class QTranslator;

namespace kvhost {

// The kind of file a filter chooses ("描述|*.xls;*.xlsx|…" gives
// "xls,xlsx"); "*" for one that names none.
std::string FileKindOf(const std::string& filter);
inline constexpr const char* kFolderKind = "folder";

class TFileDialogFolders {
public:
    // file: where the folders are kept; empty keeps them in memory.
    explicit TFileDialogFolders(std::string file);
    // The installation's, or the process's without one.
    static TFileDialogFolders ForInstallation();

    // Where a dialog for the kind starts with the proposed name: the name
    // as it is when it stands in a folder that exists, else the name in the
    // kind's last folder, else in the home folder.
    std::string StartPath(const std::string& kind, const std::string& proposed) const;
    // The folder a folder choice starts in: the given one when it exists.
    std::string StartFolder(const std::string& given) const;
    // The folder of the chosen file (or the chosen folder) for the kind.
    void Remember(const std::string& kind, const std::string& chosen, bool isFolder = false);
    std::string LastFolder(const std::string& kind) const;

private:
    std::string file_;
};

// The clerk's home folder.
std::string HomeFolder();

// Qt's dialog with its type, size and date columns in the default locale
// (Chinese): set before it is shown.
void MakeChineseFileDialog(QFileDialog& dialog);

// Qt 6 asks the type of a folder or drive in a context of its own, which
// the Chinese catalogue translates only under QFileDialog's: a translator
// that asks the catalogue there. Installed after the catalogue; it keeps
// no ownership of it.
QTranslator* NewFileTypeTranslator(QTranslator* catalogue, QObject* parent);

}  // namespace kvhost
