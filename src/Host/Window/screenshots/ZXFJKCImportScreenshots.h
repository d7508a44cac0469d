// The deduction list's batch import for make screenshots: the demo's
// persons written out as workbooks and imported back, its progress window
// and its result window drawn with what the run showed.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace kvhost {

// listView: the list "TfrmZXFJKCMgrView"; nothing for another view. False
// when a picture was not written or a window never showed.
bool WriteZXFJKCImportScreenshots(QWidget* listView, const std::function<bool(const QImage&, const QString&)>& save);

}  // namespace kvhost
