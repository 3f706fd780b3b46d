// One running instance per user: a lock that the first instance holds for its
// whole run and that a second start finds taken.
#pragma once

namespace quillory {

class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // Takes the lock; false when another running instance holds it.
    virtual bool acquire() = 0;
};

}  // namespace quillory
