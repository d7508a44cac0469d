// The non-residents' income-record dialogs for make screenshots, as the
// FJM main window pictures them: the wage dialog with its split, and a
// stored labour row in its dialog.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace kvhost {

// view: the FJM main window ("TFrmFJMMgr"); nothing for any other view.
bool WriteFJMEditScreenshots(QWidget* view, const std::function<bool(const QImage&, const QString&)>& save);

}  // namespace kvhost
