// The program's run: start-up, the main window, and the shut-down with its
// writes. Owns the program state and hands references to the windows.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/app/publisher.h"
#include "desktop/ports/desktopservices.h"
#include "desktop/state/programstate.h"
#include "desktop/windows/mainwindow.h"

namespace quillory {

class InstanceChannel;
class InstanceLock;
class SettingsStore;

// What the run takes from outside, made by main(); tests pass fakes.
struct Services {
    Dialogs& dialogs;
    const Clock& clock;
    const LocaleFormats& locale;
    SettingsStore& settings;
    InstanceLock& instanceLock;
    DesktopServices desktop;          // also the windows'
    std::filesystem::path exeFolder;  // the folder of the program file
    bool removableDrive = false;      // the program file lies on a removable drive
    // How a second start reaches this one and this one the first; none: every second start is refused.
    InstanceChannel* instances = nullptr;
};

class Application : public QObject, public MainWindowHost {
    Q_OBJECT

public:
    explicit Application(Services services, QObject* parent = nullptr);
    ~Application() override;

    // The start-up, given the arguments after the program name. False when the
    // program is to end at once (another instance is running); nothing is then
    // written at exit. In check mode the check runs once the event loop does.
    bool start(const std::vector<std::string>& arguments);

    ProgramState& state() { return state_; }
    // The main window; null before start(), after a refused start and in check mode.
    MainWindow* mainWindow() { return form_.get(); }
    bool okToQuit() override;
    void endProgram() override;
    const DesktopServices& services() const override { return services_.desktop; }
    void tableChanged() override;
    // The menu's "Sync with the calendar server now" (told: its summary is always said).
    void syncNow(bool told) override;
    void windowActivated() override;
    Publisher& publisher() { return publisher_; }
    // How often the open window syncs, the least time between two syncs on activation, and how long
    // the end of a check waits for its sync.
    static constexpr int syncEveryMs = 5 * 60 * 1000;
    static constexpr int activationSyncGapMs = 60 * 1000;
    static constexpr int checkSyncLimitMs = 20 * 1000;

public slots:
    // A request from outside (SIGTERM, SIGHUP, SIGINT) to end: the normal
    // shut-down without questions; unsaved editor changes are left.
    void endWithoutQuestions();

signals:
    // The shut-down has written what it writes; the event loop may end now.
    void ended(int exitCode);

private:
    // The steps of the start-up, in their order.
    // False when another instance holds the lock (the check is handed to it, or the user is told).
    bool claimInstance();
    // The settings, and the window's placement: centred, then as stored (check mode parks it).
    void readSettingsAndPlacement();
    // Where the data file is; settings that cannot be read leave it unknown, and nothing is written.
    void locateDataFile();
    // What the calendar sync tells the window and asks of the list.
    void connectCalendar();
    // The reminders from the data file (the sample list when its place is unknown).
    void loadTable();
    // With the table loaded: the window shows the list, or check mode runs its check.
    void beginRunning();
    void runCheck();
    // After the check's pop-ups, in the same run: a sync bounded in time.
    void syncAfterCheck();
    // What a sync brought, into the table and the data file; false when the data file was not written.
    bool takeFromCalendar(const SyncChanges& changes);
    bool askCalendarRemovals(int removals);
    // The editor holds unsaved changes and the program is not ending.
    bool editingNow() const;

    Services services_;
    ProgramState state_;
    Publisher publisher_{services_.desktop.secrets, services_.desktop.ical};
    std::unique_ptr<MainWindow> form_;
    QTimer syncTimer_;
    QElapsedTimer lastSync_;
    enum class Phase { Created, Running, Ended };
    Phase phase_ = Phase::Created;
    bool endRequested_ = false;  // a request to end came before the start-up was complete
    // The table was loaded before any request to end: only then is it written at the end.
    // A request during a start-up question (a damaged file's recovery, say) writes nothing.
    bool loaded_ = false;
    bool noQuestions_ = false;
};

}  // namespace quillory
