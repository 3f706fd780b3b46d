// One running instance per user: a lock that the first instance holds for its
// whole run and that a second start finds taken.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace quillory {

class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // Takes the lock; false when another running instance holds it.
    virtual bool acquire() = 0;
};

// A lock file named after the instance name in the user's runtime folder
// ($XDG_RUNTIME_DIR, else the temporary folder). A lock left by a process that
// no longer runs is taken over.
class LockFileInstanceLock final : public InstanceLock {
public:
    explicit LockFileInstanceLock(const QString& name = QStringLiteral("abbkefhe459sf12"));
    bool acquire() override;
    QString path() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace quillory
