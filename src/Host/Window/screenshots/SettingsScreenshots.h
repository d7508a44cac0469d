// The settings pages of the main-view module for make screenshots: each
// embedded by its entry into a control of the host's size, as the host's
// system settings embed it.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

namespace kvhost {

// Saves each picture through `save`; false as soon as one save fails. A
// module without the entries gives no pictures.
bool WriteSettingsScreenshots(const std::function<bool(const QImage&, const QString&)>& save);

}  // namespace kvhost
