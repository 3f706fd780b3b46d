// Quillory: the reminder program. "-c" runs one check and ends; no switch opens the main window.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <optional>

#include "desktop/app/application.h"
#include "desktop/app/firstpaint.h"
#include "desktop/app/fontwarmup.h"
#include "desktop/app/look.h"
#include "desktop/app/terminationsignals.h"
#include "desktop/app/usage.h"
#include "desktop/ports/inisettingsstore.h"
#include "desktop/ports/instancelock.h"
#include "desktop/ports/messagebox_dialogs.h"
#include "desktop/ports/qtlocaleformats.h"
#include "engine/store/lifecycle.h"
#include "platform/autostart.h"
#include "platform/datafolders.h"
#include "platform/removabledrive.h"
#include "platform/systemclock.h"

int main(int argc, char** argv) {
    using namespace quillory;
    // Answered before Qt starts, so that they need no display.
    const std::vector<std::string> given(argv + 1, argv + argc);
    if (const auto text = informationtext(given)) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    // The main window's text needs the font configuration; a check that shows nothing never does.
    std::optional<FontConfigWarmup> fonts;
    if (!parsecommandline(given).checkmode) fonts.emplace();
    QApplication app(argc, argv);
    if (fonts) fonts->join();
    QApplication::setOrganizationName(QStringLiteral("Brenvolt"));
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    // No display name: the window system would add it to every caption ("Reminders — Quillory"),
    // and the captions are the program's own ("Reminders", "Reminder (1 of 3)").
    // The desktop entry's id ties the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(applicationid.data(), applicationid.size()));
    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype k = 1; k < all.size(); ++k) arguments.push_back(all[k].toStdString());
    // A check that finds nothing due shows no window; the main window shows its contents first.
    applywindowiconbeforefirstwindow();
    applylook();
    // The program ends through its shut-down, which writes the data first.
    app.setQuitOnLastWindowClosed(false);

    TerminationSignals terminationsignals;
    exitafterfirstpaintifasked();

    MessageBoxDialogs dialogs;
    SystemClock clock;
    QtLocaleFormats locale;
    EnvironmentFolders folders;
    IniSettingsStore settings(QString::fromStdString(settingsfilepath(folders).string()));
    LockFileInstanceLock instancelock;
    const std::filesystem::path exefolder =
        QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString();

    Application application(Services{dialogs, clock, locale, settings, folders, instancelock, exefolder,
                                     isremovabledrive(exefolder)});
    // The questions up (the start-up's, the exit's warning) give way first, then the shut-down
    // runs; its own event loops end with the program's.
    QObject::connect(&terminationsignals, &TerminationSignals::received, &application,
                     [&dialogs] { dialogs.dismissall(); });
    QObject::connect(&terminationsignals, &TerminationSignals::received, &application,
                     &Application::endwithoutquestions);
    QObject::connect(&application, &Application::ended, &app, [](int code) { QCoreApplication::exit(code); });

    if (!application.start(arguments)) return 0;
    return QApplication::exec();
}
