#include "WalkDocuments.h"

#include <QDesktopServices>
#include <QProcess>

namespace kvwalk {

TWalkDocuments& TWalkDocuments::Instance() {
    static TWalkDocuments* documents = [] {
        auto* d = new TWalkDocuments;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), d, "Open");
        return d;
    }();
    return *documents;
}

void TWalkDocuments::Open(const QUrl& url) { opened_.push_back(url.toLocalFile().toStdString()); }

std::string PdfText(const std::string& file) {
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(file), QStringLiteral("-")});
    if (!run.waitForFinished(20000) || run.exitCode() != 0) return {};
    return run.readAllStandardOutput().toStdString();
}

}  // namespace kvwalk
