// The documents the program hands the desktop to open (a printed PDF): the
// walk takes them instead of a viewer, so that a road can read what was
// printed.
#pragma once

#include <QObject>
#include <QUrl>
#include <string>
#include <vector>

namespace kvwalk {

class TWalkDocuments : public QObject {
    Q_OBJECT
public:
    // Takes the desktop's opening of local files for the program's life.
    static TWalkDocuments& Instance();
    const std::vector<std::string>& Opened() const { return opened_; }

public slots:
    void Open(const QUrl& url);

private:
    std::vector<std::string> opened_;
};

// The text of a PDF as pdftotext reads it, empty when it cannot.
std::string PdfText(const std::string& file);

}  // namespace kvwalk
