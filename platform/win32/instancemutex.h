// One running instance per user log-on: a named mutex that the first instance keeps open
// for its whole run and that a second start finds.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "engine/ports/instancelock.h"

namespace quillory {

class NamedMutexInstanceLock final : public InstanceLock {
public:
    explicit NamedMutexInstanceLock(std::string_view name = "abbkefhe459sf12");
    ~NamedMutexInstanceLock() override;
    NamedMutexInstanceLock(const NamedMutexInstanceLock&) = delete;
    NamedMutexInstanceLock& operator=(const NamedMutexInstanceLock&) = delete;

    // False when a mutex of that name exists, held by another instance.
    bool acquire() override;

private:
    std::wstring name_;
    HANDLE handle_ = nullptr;
};

}  // namespace quillory
