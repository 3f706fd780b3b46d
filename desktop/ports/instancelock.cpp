#include "desktop/ports/instancelock.h"

#include <QDir>
#include <QStandardPaths>

namespace quillory {

LockFileInstanceLock::LockFileInstanceLock(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    path_ = QDir(folder).filePath(name + QStringLiteral(".lock"));
    lock_ = std::make_unique<QLockFile>(path_);
    // Only a lock whose process is gone counts as stale, however old it is.
    lock_->setStaleLockTime(0);
}

bool LockFileInstanceLock::acquire() {
    return lock_->isLocked() || lock_->tryLock(0);
}

}  // namespace quillory
