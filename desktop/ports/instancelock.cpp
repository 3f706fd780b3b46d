#include "desktop/ports/instancelock.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>

#include "platform/lockfile.h"

namespace quillory {

LockFileInstanceLock::LockFileInstanceLock(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    path_ = QDir(folder).filePath(name + QStringLiteral(".lock"));
    lock_ = std::make_unique<LockFile>(path_.toStdString());
}

LockFileInstanceLock::~LockFileInstanceLock() = default;

void LockFileInstanceLock::release() {
    lock_ = std::make_unique<LockFile>(path_.toStdString());
}

bool LockFileInstanceLock::acquire() {
    // The contents a QLockFile writes (process id, program, host), so that a reader of either kind
    // sees who holds it; QLockFile also takes the same kernel lock, so the two exclude each other.
    const QString contents = QString::number(::getpid()) + QLatin1Char('\n') +
                             QCoreApplication::applicationName() + QLatin1Char('\n') +
                             QSysInfo::machineHostName() + QLatin1Char('\n');
    return lock_->tryLock(contents.toStdString());
}

}  // namespace quillory
