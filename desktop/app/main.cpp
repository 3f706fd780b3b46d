// Quillory: the reminder program. "-c" runs one check and ends; no switch opens the main window.
#include <QApplication>
#include <QTranslator>
#include <cstdio>
#include <optional>
#include <string>

#include "desktop/app/application.h"
#include "desktop/app/firstpaint.h"
#include "desktop/app/fontwarmup.h"
#include "desktop/app/look.h"
#include "desktop/app/nodisplay.h"
#include "desktop/app/qttexts.h"
#include "desktop/app/quickexit.h"
#include "desktop/app/terminationsignals.h"
#include "desktop/app/usage.h"
#include "desktop/ports/dbusinstance.h"
#include "desktop/ports/dbusnotifier.h"
#include "desktop/ports/icalcommands.h"
#include "desktop/ports/inisettingsstore.h"
#include "desktop/ports/instancelock.h"
#include "desktop/ports/messagebox_dialogs.h"
#include "desktop/ports/openaction.h"
#include "desktop/ports/qtlocaleformats.h"
#include "desktop/ports/secretstore.h"
#include "desktop/ports/sessionbus.h"
#include "desktop/ports/sound.h"
#include "engine/settings/storedsettings.h"
#include "engine/store/lifecycle.h"
#include "platform/autostart.h"
#include "platform/dailytimer.h"
#include "platform/datafolders.h"
#include "platform/durablefile.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "platform/removabledrive.h"
#include "platform/systemclock.h"
#include "platform/translations.h"

int main(int argc, char** argv) {
    using namespace quillory;
    // The language chosen in Options holds from the first text on, for the windows and a check alike.
    const std::string language = storedLanguage(IniFileReader(settingsFilePath(EnvironmentFolders())));
    startTranslations(programFolder(argv[0]), language);
    // Answered before Qt starts, so that they need no display.
    const std::vector<std::string> given(argv + 1, argv + argc);
    if (const auto text = informationText(given)) {
        std::fputs(text->c_str(), stdout);
        return 0;
    }
    // The main window's text needs the font configuration; a check that shows nothing never does.
    std::optional<FontConfigWarmup> fonts;
    if (!parseCommandLine(given).checkMode) fonts.emplace();
    useOnlyAnExistingSessionBus();
    std::optional<NoDisplayExit> noDisplay(std::in_place);
    QApplication app(argc, argv);
    noDisplay.reset();
    holdChosenLanguage(language);  // the toolkit has set every category from the environment again
    // Qt's own texts follow the program's language.
    QTranslator qtTexts;
    if (loadQtTexts(qtTexts, language)) QCoreApplication::installTranslator(&qtTexts);
    if (fonts) fonts->join();
    QApplication::setOrganizationName(QStringLiteral("Brenvolt"));
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    // No display name: the window system would add it to every caption ("Reminders — Quillory"),
    // and the captions are the program's own ("Reminders", "Reminder (1 of 3)").
    // The desktop entry's id ties the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(applicationId.data(), applicationId.size()));
    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype k = 1; k < all.size(); ++k) arguments.push_back(all[k].toStdString());
    // A check that finds nothing due shows no window; the main window shows its contents first.
    applyWindowIconBeforeFirstWindow();
    applyLook();
    // The program ends through its shut-down, which writes the data first.
    app.setQuitOnLastWindowClosed(false);

    TerminationSignals terminationSignals;
    exitAfterFirstPaintIfAsked();

    MessageBoxDialogs dialogs;
    SystemClock clock;
    QtLocaleFormats locale;
    EnvironmentFolders folders;
    IniSettingsStore settings(QString::fromStdString(settingsFilePath(folders).string()));
    LockFileInstanceLock instanceLock;
    FreedesktopAutostart autostart;
    DurableFileReplacer unitFiles;
    SystemdDailyCheck dailyCheck(unitFiles);
    DesktopOpenAction opener;
    LazySoundPlayer sound;    // loads the sound module when the first sound plays
    LazySecretStore secrets;  // loads the keychain module when the password is first needed
    DBusInstanceChannel instances;
    DBusNotifier notifier;
    IcalCommands ical;  // loads the iCalendar module when a command or a publish first needs it
    const std::filesystem::path exeFolder = programFolder(argv[0]);

    Application application(Services{dialogs,
                                     clock,
                                     locale,
                                     settings,
                                     instanceLock,
                                     {folders, autostart, dailyCheck, opener, sound, secrets, notifier, ical},
                                     exeFolder,
                                     isRemovableDrive(exeFolder),
                                     &instances});
    // The questions up (the start-up's, the exit's warning) give way first, then the shut-down
    // runs; its own event loops end with the program's.
    QObject::connect(&terminationSignals, &TerminationSignals::received, &application,
                     [&dialogs] { dialogs.dismissAll(); });
    QObject::connect(&terminationSignals, &TerminationSignals::received, &application,
                     &Application::endWithoutQuestions);
    QObject::connect(&application, &Application::ended, &app, [](int code) { QCoreApplication::exit(code); });

    if (!application.start(arguments)) {
        // Another instance runs: nothing was written, and a check that handed itself over is done.
        if (application.state().flags.checkMode) finishCheckAndExit(settings, instanceLock, 0);
        return 0;
    }
    const int status = QApplication::exec();
    // A check has written its data file at its end; the settings are flushed and the process ends
    // there, without the tear-down of the windows it may never have shown.
    if (application.state().flags.checkMode) finishCheckAndExit(settings, instanceLock, status);
    return status;
}
