#include "desktop/app/publisher.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <future>
#include <iostream>

#include "desktop/ports/secretstore.h"
#include "desktop/ports/widgettext.h"
#include "engine/ports/caldavmodule.h"
#include "engine/ports/icalmodule.h"

namespace quillory {

struct Publisher::Call {
    std::function<bool()> work;
    std::promise<bool> answer;
};

Publisher::Publisher(SecretStore& secrets, IcalCommands& ical, QObject* parent)
    : QObject(parent), secrets_(secrets), ical_(ical) {
    connect(&watcher_, &QFutureWatcher<SyncOutcome>::finished, this, &Publisher::finished);
}

Publisher::~Publisher() {
    finish(0);
}

void Publisher::publish(const ReminderTable& table, const std::filesystem::path& dataFile,
                        const Settings& settings, int today, bool told) {
    // Without a calendar nothing of the module is loaded.
    if (!settings.publishToCalendar || settings.calendarAddress.empty()) return;
    // The address is checked by the calendar server's module: without it the problem says that it
    // cannot be loaded. The events are the iCalendar module's.
    std::string problem = ical_.addressProblem(settings.calendarAddress);
    const IcalModule* ical = ical_.module();
    if (problem.empty() && ical == nullptr)
        problem = fillText(translate("status bar", "Quillory cannot load %1"), {ical_.moduleFile().string()});
    if (!problem.empty()) {
        // Translators: %1 says what went wrong; the text ends with its own full stop.
        emit message(uiText("status bar", "Syncing with the calendar server failed: %1.")
                         .arg(QString::fromStdString(problem)));
        return;
    }
    const SecretStore::Result secret = secrets_.read();
    if (!secret.ok) {
        // Said once: a missing secret store stays missing.
        const QString text = QString::fromStdString(secret.error);
        if (text != lastSecretFailure_ || told) emit message(text);
        lastSecretFailure_ = text;
        return;
    }
    lastSecretFailure_.clear();
    auto job = std::make_unique<Job>(Job{table, dataFile, settings.calendarAddress, settings.calendarUser,
                                         secret.secret, today, ical, ical_.calDavModule(), told,
                                         side_.askRemovals != nullptr});
    if (watcher_.isRunning()) {
        if (waiting_) job->told = job->told || waiting_->told;
        waiting_ = std::move(job);
        return;
    }
    start(std::move(job));
}

bool Publisher::onOwnThread(const std::function<bool()>& work) {
    if (QThread::currentThread() == thread()) return work();
    auto call = std::make_shared<Call>();
    call->work = work;
    std::future<bool> answer = call->answer.get_future();
    {
        const std::lock_guard lock(callMutex_);
        call_ = call;
    }
    // Served by the event loop, or by finish while the program waits for the sync.
    QMetaObject::invokeMethod(
        this, [this] { serveCall(); }, Qt::QueuedConnection);
    return answer.get();
}

void Publisher::serveCall() {
    std::shared_ptr<Call> call;
    {
        const std::lock_guard lock(callMutex_);
        call = std::move(call_);
    }
    if (call) call->answer.set_value(call->work());
}

void Publisher::start(std::unique_ptr<Job> job) {
    std::shared_ptr<Job> shared(std::move(job));
    progressShown_ = false;
    told_ = shared->told;
    watcher_.setFuture(QtConcurrent::run([this, shared] {
        SyncOptions options;
        options.stop = [this] { return stop_.load(); };
        options.progress = [this](int done, int total) {
            // A long sync (a first one of many events takes minutes) counts in the status bar.
            if (total < progressFrom) return;
            QMetaObject::invokeMethod(
                this,
                [this, done, total] {
                    progressShown_ = true;
                    // Translators: %2 events of %1 are done.
                    emit message(uiPlural("status bar", "Syncing with the calendar: %2 of %1",
                                          "Syncing with the calendar: %2 of %1",
                                          static_cast<unsigned long>(total))
                                     .arg(done));
                },
                Qt::QueuedConnection);
        };
        options.apply = [this](const SyncChanges& changes) {
            return onOwnThread([this, &changes] { return side_.apply && side_.apply(changes); });
        };
        options.allowRemovals = [this](int removals) {
            return onOwnThread(
                [this, removals] { return !finishing_ && side_.askRemovals && side_.askRemovals(removals); });
        };
        options.repairRefused = shared->repair;
        const std::unique_ptr<CalendarServer> server =
            shared->calDav->newServer(shared->address, shared->user, shared->password);
        return shared->ical->sync(*server, shared->table, shared->dataFile, shared->address, shared->today,
                                  options);
    }));
}

void Publisher::finished() {
    const SyncOutcome outcome = watcher_.result();
    const bool failed = !outcome.failure.empty();
    const bool moved = outcome.changedIn + outcome.newIn + outcome.deletedIn + outcome.changedOut +
                           outcome.newOut + outcome.deletedOut + outcome.conflicts + outcome.refusedRemovals >
                       0;
    if (failed || moved || !outcome.notKept.empty() || failedBefore_ || progressShown_ || told_) {
        std::string text = syncSummary(outcome);
        for (const std::string& line : outcome.notKept) text += ". " + line;
        text += ".";
        // The terminal the program was started from hears it too.
        if (moved || failed || !outcome.notKept.empty())
            std::cerr << fillText(translate("terminal", "quillory: %1"), {text}) << "\n";
        emit message(QString::fromStdString(text));
    }
    progressShown_ = false;
    told_ = false;
    failedBefore_ = failed;
    if (waiting_) start(std::move(waiting_));
}

void Publisher::finish(int limitMs) {
    finishing_ = true;
    const QDeadlineTimer deadline(limitMs);
    while (watcher_.isRunning() || waiting_) {
        if (!watcher_.isRunning()) start(std::move(waiting_));
        while (watcher_.isRunning() && !deadline.hasExpired()) {
            serveCall();
            QThread::msleep(20);
        }
        if (deadline.hasExpired()) stop_ = true;
        while (watcher_.isRunning()) {
            serveCall();
            QThread::msleep(5);
        }
        watcher_.waitForFinished();
        if (stop_) waiting_.reset();
    }
    finishing_ = false;
    stop_ = false;
}

}  // namespace quillory
