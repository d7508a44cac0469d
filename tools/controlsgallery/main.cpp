// Writes the gallery of the kit's controls as a PNG:
//   ControlsGallery <output.png> <folder of the installation's images>
// Run offscreen (QT_QPA_PLATFORM=offscreen) by make screenshots.
#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

#include "ControlsGallery.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ControlsGallery <output.png> <image folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    QWidget* form = kvtools::BuildControlsGallery(argv[2]);
    form->resize(form->sizeHint());
    form->show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const bool ok = form->grab().save(QString::fromLocal8Bit(argv[1]));
    delete form;
    if (!ok) std::fprintf(stderr, "ControlsGallery: cannot write %s\n", argv[1]);
    return ok ? 0 : 1;
}
