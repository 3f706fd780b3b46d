#include "desktop/ports/secretstore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include "engine/language/translation.h"

namespace quillory {

namespace {

const QString service = QStringLiteral("Quillory");
const QString key = QStringLiteral("calendar server");

// Runs a keychain job to its end; its answer comes through the event loop.
void runJob(QKeychain::Job& job) {
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

std::string failureText(const QKeychain::Job& job) {
    if (job.error() == QKeychain::NoBackendAvailable || job.error() == QKeychain::AccessDeniedByUser ||
        job.error() == QKeychain::AccessDenied || job.error() == QKeychain::OtherError)
        // Translators: %1 is the secret store's own words for what went wrong.
        return fillText(translate("status bar",
                                  "No secret store is available for the calendar server's "
                                  "password (%1): nothing is published."),
                        {job.errorString().toStdString()});
    return fillText(translate("status bar",
                              "The calendar server's password could not be read from the secret "
                              "store (%1): nothing is published."),
                    {job.errorString().toStdString()});
}

}  // namespace

SecretStore::Result KeychainSecretStore::read() {
    if (cached_) return {true, *cached_, {}};
    QKeychain::ReadPasswordJob job(service);
    job.setKey(key);
    runJob(job);
    if (job.error() == QKeychain::EntryNotFound)
        return {true, {}, {}};  // no password: the server may need none
    if (job.error() != QKeychain::NoError) return {false, {}, failureText(job)};
    cached_ = job.textData().toStdString();
    return {true, *cached_, {}};
}

SecretStore::Result KeychainSecretStore::write(const std::string& secret) {
    QKeychain::WritePasswordJob job(service);
    job.setKey(key);
    job.setTextData(QString::fromStdString(secret));
    runJob(job);
    if (job.error() != QKeychain::NoError) return {false, {}, failureText(job)};
    cached_ = secret;
    return {true, {}, {}};
}

}  // namespace quillory
