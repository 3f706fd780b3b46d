// The settings store in the Windows registry: the values of HKEY_CURRENT_USER\SOFTWARE\Brenvolt\Quillory,
// texts as REG_SZ and lastNumReminders as REG_DWORD.
#pragma once

#include <windows.h>

#include <string>

#include "engine/ports/settingsstore.h"

namespace quillory {

class RegistrySettingsStore final : public SettingsStore {
public:
    // Another root or key path only for tests, which keep clear of the real settings.
    explicit RegistrySettingsStore(HKEY root = HKEY_CURRENT_USER, std::string_view keyPath = settingsKeyPath);
    ~RegistrySettingsStore() override;
    RegistrySettingsStore(const RegistrySettingsStore&) = delete;
    RegistrySettingsStore& operator=(const RegistrySettingsStore&) = delete;

    bool keyExists() const override;
    std::optional<std::string> readText(std::string_view name) const override;
    bool createKey() override;
    void writeText(std::string_view name, std::string_view value) override;
    void writeInteger(std::string_view name, std::int32_t value) override;

private:
    HKEY root_;
    std::wstring keyPath_;
    HKEY written_ = nullptr;  // the key opened for writing by createKey
};

}  // namespace quillory
