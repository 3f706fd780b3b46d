#include "platform/win32/registrystore.h"

#include <cstring>
#include <vector>

#include "platform/win32/widetext.h"

namespace quillory {

RegistrySettingsStore::RegistrySettingsStore(HKEY root, std::string_view keyPath)
    : root_(root), keyPath_(widen(keyPath)) {}

RegistrySettingsStore::~RegistrySettingsStore() {
    if (written_) RegCloseKey(written_);
}

bool RegistrySettingsStore::keyExists() const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root_, keyPath_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

std::optional<std::string> RegistrySettingsStore::readText(std::string_view name) const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root_, keyPath_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    const std::wstring valueName = widen(name);
    DWORD type = 0;
    DWORD size = 0;
    std::optional<std::string> text;
    if (RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::vector<BYTE> data(size + sizeof(wchar_t));
        if (RegQueryValueExW(key, valueName.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS) {
            if (type == REG_DWORD && size == sizeof(DWORD)) {
                DWORD number = 0;
                std::memcpy(&number, data.data(), sizeof number);
                text = std::to_string(static_cast<std::int32_t>(number));
            } else if (type == REG_SZ || type == REG_EXPAND_SZ) {
                // The stored size may or may not count a closing zero.
                std::wstring wide(size / sizeof(wchar_t), L'\0');
                std::memcpy(wide.data(), data.data(), wide.size() * sizeof(wchar_t));
                if (const auto end = wide.find(L'\0'); end != std::wstring::npos) wide.resize(end);
                text = narrow(wide);
            }
        }
    }
    RegCloseKey(key);
    return text;
}

bool RegistrySettingsStore::createKey() {
    if (written_) return true;
    return RegCreateKeyExW(root_, keyPath_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                           nullptr, &written_, nullptr) == ERROR_SUCCESS;
}

void RegistrySettingsStore::writeText(std::string_view name, std::string_view value) {
    if (!written_) return;
    const std::wstring wide = widen(value);
    RegSetValueExW(written_, widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                   static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

void RegistrySettingsStore::writeInteger(std::string_view name, std::int32_t value) {
    if (!written_) return;
    const auto number = static_cast<DWORD>(value);
    RegSetValueExW(written_, widen(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof number);
}

}  // namespace quillory
