// One running instance per user: a lock that the first instance holds for its
// whole run and that a second start finds taken.
#pragma once

#include <QString>
#include <memory>

#include "engine/ports/instancelock.h"

namespace quillory {

class LockFile;

// A lock file named after the instance name in the user's runtime folder
// ($XDG_RUNTIME_DIR, else the temporary folder). A lock left by a process that
// no longer runs is taken over.
class LockFileInstanceLock final : public InstanceLock {
public:
    explicit LockFileInstanceLock(const QString& name = QStringLiteral("abbkefhe459sf12"));
    ~LockFileInstanceLock() override;
    bool acquire() override;
    // Gives the lock back and removes its file, as the destructor does.
    void release();
    QString path() const { return path_; }

private:
    QString path_;
    std::unique_ptr<LockFile> lock_;
};

}  // namespace quillory
