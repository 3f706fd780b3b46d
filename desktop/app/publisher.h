// Keeping the calendar server in step with the table, both ways, in the background: after each save
// in the main window, every few minutes and when it is activated, from the menu, at the end of a
// check and at shut-down. The table is copied for the worker thread, so a save never waits for the
// network; what the server brings is applied to the program's table on its own thread, and a
// failure never touches the table.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "desktop/ports/icalcommands.h"
#include "engine/publish/sync.h"
#include "engine/record/reminder.h"
#include "engine/settings/settings.h"

namespace quillory {

class SecretStore;

class Publisher : public QObject {
    Q_OBJECT

public:
    // The password from secrets; the events and the HTTP client from ical's two modules, loaded with
    // the first sync.
    Publisher(SecretStore& secrets, IcalCommands& ical, QObject* parent = nullptr);
    ~Publisher() override;

    // The program's side of a sync, called on this object's thread: apply takes what came from the
    // server into the program's table and writes the data file (false when it was not written);
    // askRemovals answers whether so many reminders gone from the server are removed from the list
    // too (none: they are kept and the sync asks again next time).
    struct ListSide {
        std::function<bool(const SyncChanges&)> apply;
        std::function<bool(int removals)> askRemovals;
    };
    void setListSide(ListSide side) { side_ = std::move(side); }

    // Syncs table as it is now when the options say so; while a sync runs, the newest table waits
    // and follows it. told: the summary is said even when nothing moved (the menu's command).
    void publish(const ReminderTable& table, const std::filesystem::path& dataFile, const Settings& settings,
                 int today, bool told = false);
    // The shut-down (and the end of a check): waits for what is running and waiting, asking it to
    // stop after limitMs.
    void finish(int limitMs);
    bool busy() const { return watcher_.isRunning(); }

signals:
    // A line for the status bar: what came in and went out, a failure, that syncing works again.
    void message(const QString& text);

private:
    struct Job {
        ReminderTable table;
        std::filesystem::path dataFile;
        std::string address, user, password;
        int today = 0;
        // Both loaded on this thread before the job starts.
        const IcalModule* ical = nullptr;
        const CalDavModule* calDav = nullptr;
        bool told = false;
        bool repair = false;  // removals the user declines: their events are put again
    };
    void start(std::unique_ptr<Job> job);
    void finished();
    // Runs work on this object's thread and waits for its answer (from the worker thread).
    bool onOwnThread(const std::function<bool()>& work);
    void serveCall();

    SecretStore& secrets_;
    IcalCommands& ical_;
    ListSide side_;
    QFutureWatcher<SyncOutcome> watcher_;
    std::unique_ptr<Job> waiting_;
    std::atomic<bool> stop_{false};
    bool finishing_ = false;  // no questions while the program ends
    bool told_ = false;       // the running sync's summary is said whatever it did
    bool failedBefore_ = false;
    bool progressShown_ = false;  // the count is in the status bar: the summary replaces it
    // The fewest requests of a sync that shows its count.
    static constexpr int progressFrom = 50;
    QString lastSecretFailure_;

    struct Call;
    std::mutex callMutex_;
    std::shared_ptr<Call> call_;  // the worker's call waiting for this thread
};

}  // namespace quillory
