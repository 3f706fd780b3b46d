#include "desktop/app/publisher.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include "desktop/ports/secretstore.h"
#include "engine/ports/icalmodule.h"

namespace quillory {

Publisher::Publisher(SecretStore& secrets, IcalCommands& ical, QObject* parent)
    : QObject(parent), secrets_(secrets), ical_(ical) {
    connect(&watcher_, &QFutureWatcher<PublishOutcome>::finished, this, &Publisher::finished);
}

Publisher::~Publisher() {
    finish(0);
}

void Publisher::publish(const ReminderTable& table, const std::filesystem::path& dataFile,
                        const Settings& settings, int today) {
    if (!settings.publishToCalendar || settings.calendarAddress.empty()) return;
    // The address is checked by the module too: without it the problem says that it cannot be loaded.
    if (const std::string problem = ical_.addressProblem(settings.calendarAddress); !problem.empty()) {
        emit message(QString::fromStdString("Publishing to the calendar server failed: " + problem + "."));
        return;
    }
    const SecretStore::Result secret = secrets_.read();
    if (!secret.ok) {
        // Said once: a missing secret store stays missing.
        const QString text = QString::fromStdString(secret.error);
        if (text != lastSecretFailure_) emit message(text);
        lastSecretFailure_ = text;
        return;
    }
    lastSecretFailure_.clear();
    const IcalModule* ical = ical_.module();  // loaded by the address check
    auto job = std::make_unique<Job>(
        Job{table, dataFile, settings.calendarAddress, settings.calendarUser, secret.secret, today, ical});
    if (watcher_.isRunning()) {
        waiting_ = std::move(job);
        return;
    }
    start(std::move(job));
}

void Publisher::start(std::unique_ptr<Job> job) {
    std::shared_ptr<Job> shared(std::move(job));
    progressShown_ = false;
    watcher_.setFuture(QtConcurrent::run([this, shared] {
        const auto progress = [this](int done, int total) {
            // A long publish (a first one of many events takes minutes) counts in the status bar.
            if (total < progressFrom) return;
            QMetaObject::invokeMethod(
                this,
                [this, done, total] {
                    progressShown_ = true;
                    emit message(QStringLiteral("Publishing to the calendar: %1 of %2").arg(done).arg(total));
                },
                Qt::QueuedConnection);
        };
        return shared->ical->publish(shared->table, shared->dataFile, shared->address, shared->user,
                                     shared->password, shared->today, stop_, progress);
    }));
}

void Publisher::finished() {
    const PublishOutcome outcome = watcher_.result();
    const bool failed = !outcome.failure.empty();
    if (failed || outcome.replaced > 0 || failedBefore_ || progressShown_)
        emit message(QString::fromStdString(publishSummary(outcome)));
    progressShown_ = false;
    failedBefore_ = failed;
    if (waiting_) start(std::move(waiting_));
}

void Publisher::finish(int limitMs) {
    const QDeadlineTimer deadline(limitMs);
    while (watcher_.isRunning() || waiting_) {
        if (!watcher_.isRunning()) start(std::move(waiting_));
        while (watcher_.isRunning() && !deadline.hasExpired()) QThread::msleep(20);
        if (deadline.hasExpired()) stop_ = true;
        watcher_.waitForFinished();
        if (stop_) waiting_.reset();
    }
}

}  // namespace quillory
