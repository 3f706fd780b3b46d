// Publishing the table to the calendar server in the background: after each save in the main
// window and at shut-down. The table is copied for the worker thread, so a save never waits
// for the network and a failure never touches the table.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <atomic>
#include <filesystem>
#include <memory>

#include "desktop/ports/icalcommands.h"
#include "engine/publish/publish.h"
#include "engine/record/reminder.h"
#include "engine/settings/settings.h"

namespace quillory {

class SecretStore;

class Publisher : public QObject {
    Q_OBJECT

public:
    // The password from secrets; the events and the HTTP client from ical's module, loaded with the
    // first publish.
    Publisher(SecretStore& secrets, IcalCommands& ical, QObject* parent = nullptr);
    ~Publisher() override;

    // Publishes table as it is now when the options say so; while a publish runs, the newest
    // table waits and follows it.
    void publish(const ReminderTable& table, const std::filesystem::path& dataFile, const Settings& settings,
                 int today);
    // The shut-down: waits for what is running and waiting, asking it to stop after limitMs.
    void finish(int limitMs);
    bool busy() const { return watcher_.isRunning(); }

signals:
    // A line for the status bar: a failure, a replaced copy, or that publishing works again.
    void message(const QString& text);

private:
    struct Job {
        ReminderTable table;
        std::filesystem::path dataFile;
        std::string address, user, password;
        int today = 0;
        const IcalModule* ical = nullptr;  // loaded on this thread before the job starts
    };
    void start(std::unique_ptr<Job> job);
    void finished();

    SecretStore& secrets_;
    IcalCommands& ical_;
    QFutureWatcher<PublishOutcome> watcher_;
    std::unique_ptr<Job> waiting_;
    std::atomic<bool> stop_{false};
    bool failedBefore_ = false;
    bool progressShown_ = false;  // the count is in the status bar: the summary replaces it
    // The fewest requests of a publish that shows its count.
    static constexpr int progressFrom = 50;
    QString lastSecretFailure_;
};

}  // namespace quillory
