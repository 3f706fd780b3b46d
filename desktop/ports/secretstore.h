// The desktop's secret store (the Secret Service, KWallet, ...): where the calendar server's password
// is kept, never in the settings file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace quillory {

class SecretStore {
public:
    virtual ~SecretStore() = default;
    struct Result {
        bool ok = false;
        std::string secret;  // when reading
        std::string error;   // why not, for the user
    };
    virtual Result read() = 0;
    virtual Result write(const std::string& secret) = 0;
};

// The store reached through QtKeychain, which lives in a module of its own (quillory-keychain.so), so
// that a run that needs no password (a check, most of all, when no calendar is set) does not load it.
// The module is loaded, and its store made, on the first read or write; without it neither succeeds
// and the error names the module.
class LazySecretStore final : public SecretStore {
public:
    explicit LazySecretStore(std::filesystem::path module = keychainModulePath());
    ~LazySecretStore() override;

    Result read() override;
    Result write(const std::string& secret) override;

    // Whether the module has been loaded and its store made.
    bool loaded() const { return store_ != nullptr; }

    // The module beside the program file, else the one installed for it (lib/<multiarch>/quillory).
    static std::filesystem::path keychainModulePath();

private:
    SecretStore* store();
    Result missing() const;

    std::filesystem::path module_;
    std::unique_ptr<SecretStore> store_;
    bool tried_ = false;  // a module that failed to load is not tried again
};

// The module's one entry point: a new store for LazySecretStore to own, or null when the module was
// built for another version of the program (the Result handed over must have the same layout).
inline constexpr const char* keychainModuleFactory = "quillory_newsecretstore";
using KeychainModuleFactory = SecretStore* (*)(const char* version);

}  // namespace quillory
