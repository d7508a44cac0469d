// The floor of the host's first picture: a bare Qt main window of the host
// window's size shown (offscreen) and its first picture written as PNG to
// the file named, in a process of its own as the host's start is one.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    return window.grab().toImage().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
