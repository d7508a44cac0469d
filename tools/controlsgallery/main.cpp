// Writes the gallery of the kit's controls as a PNG:
//   ControlsGallery <output.png> <folder of the installation's images> [<layout output.png>]
//   ControlsGallery --pickers <output.png>
// Run offscreen (QT_QPA_PLATFORM=offscreen) by make screenshots.
#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <string>

#include "ControlsGallery.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--pickers") {
        QApplication app(argc, argv);
        const bool ok = kvtools::RenderPickerGallery().save(QString::fromLocal8Bit(argv[2]));
        if (!ok) std::fprintf(stderr, "ControlsGallery: cannot write %s\n", argv[2]);
        return ok ? 0 : 1;
    }
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: ControlsGallery <output.png> <image folder> [<layout.png>]\n");
        return 2;
    }
    QApplication app(argc, argv);
    auto write = [](QWidget* form, const char* path) {
        form->resize(form->sizeHint());
        form->show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const bool ok = form->grab().save(QString::fromLocal8Bit(path));
        delete form;
        if (!ok) std::fprintf(stderr, "ControlsGallery: cannot write %s\n", path);
        return ok;
    };
    bool ok = write(kvtools::BuildControlsGallery(argv[2]), argv[1]);
    if (argc == 4) ok = write(kvtools::BuildLayoutGallery(), argv[3]) && ok;
    return ok ? 0 : 1;
}
