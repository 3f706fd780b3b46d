// Draws every window of the program into PNG files, to look at them at several pixel densities and
// in each language: quillory-windowshots FOLDER SUFFIX, run on the offscreen platform with
// QT_SCALE_FACTOR or QT_FONT_DPI set and the language in LANGUAGE ("de", "fr", "qps" the
// pseudo-language). Also lists the texts cut and the controls on top of another, as the window tests
// find them.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "desktop/app/look.h"
#include "platform/programfolder.h"
#include "platform/translations.h"
#include "support/layout_check.h"
#include "support/program_windows.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "Usage: quillory-windowshots FOLDER SUFFIX\n";
        return 1;
    }
    quillory::startTranslations(quillory::programFolder(argv[0]));
    quillory::applyLook();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString suffix = QString::fromLocal8Bit(argv[2]);

    quillory::testing::ProgramWindows windows;
    for (const quillory::testing::ProgramWindows::Window& window : windows.all()) {
        const std::unique_ptr<QWidget> shown = window.make();
        shown->show();
        QApplication::processEvents();
        std::istringstream faults(
            quillory::testing::windowFaults(shown.get(), window.area(*shown), window.touching));
        for (std::string fault; std::getline(faults, fault);)
            std::cout << suffix.toStdString() << " " << window.name << ": " << fault << "\n";
        const QString file = folder.filePath(QString::fromLatin1(window.name) + "-" + suffix + ".png");
        if (!shown->grab().save(file)) std::cerr << "cannot write " << file.toStdString() << "\n";
    }
    return 0;
}
