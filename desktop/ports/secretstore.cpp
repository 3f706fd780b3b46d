#include "desktop/ports/secretstore.h"

#include "engine/language/translation.h"
#include "platform/modules.h"

namespace quillory {

LazySecretStore::LazySecretStore(std::filesystem::path module) : module_(std::move(module)) {}

// The store goes first; the module stays mapped (modules are never unloaded).
LazySecretStore::~LazySecretStore() {
    store_.reset();
}

std::filesystem::path LazySecretStore::keychainModulePath() {
    return modulePath("quillory-keychain.so");
}

SecretStore* LazySecretStore::store() {
    if (store_ || tried_) return store_.get();
    tried_ = true;
    const auto factory =
        reinterpret_cast<KeychainModuleFactory>(moduleSymbol(module_, keychainModuleFactory));
    if (factory != nullptr) store_.reset(factory(QUILLORY_VERSION));
    return store_.get();
}

SecretStore::Result LazySecretStore::missing() const {
    return {false,
            {},
            // Translators: %1 is the module's file.
            fillText(translate("status bar",
                               "No secret store is available for the calendar server's password "
                               "(Quillory cannot load %1): nothing is published."),
                     {module_.string()})};
}

SecretStore::Result LazySecretStore::read() {
    SecretStore* s = store();
    return s != nullptr ? s->read() : missing();
}

SecretStore::Result LazySecretStore::write(const std::string& secret) {
    SecretStore* s = store();
    return s != nullptr ? s->write(secret) : missing();
}

}  // namespace quillory
