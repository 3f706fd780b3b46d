// The calendar password in the desktop's keychain through QtKeychain: the store of the keychain module
// (quillory-keychain.so), which the program loads through LazySecretStore.
#pragma once

#include <optional>
#include <string>

#include "desktop/ports/secretstore.h"

namespace quillory {

// Each call waits for the keychain's answer; what was read or written is kept in memory for the next
// publish.
class KeychainSecretStore final : public SecretStore {
public:
    Result read() override;
    Result write(const std::string& secret) override;

private:
    std::optional<std::string> cached_;
};

}  // namespace quillory
