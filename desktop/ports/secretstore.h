// The desktop's secret store (the Secret Service, KWallet, ...) through QtKeychain: where the
// calendar server's password is kept, never in the settings file.
#pragma once

#include <optional>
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

// The calendar password in the desktop's keychain. Each call waits for the keychain's answer; what
// was read or written is kept in memory for the next publish.
class KeychainSecretStore final : public SecretStore {
public:
    Result read() override;
    Result write(const std::string& secret) override;

private:
    std::optional<std::string> cached_;
};

}  // namespace quillory
