// The secret store that loads QtKeychain with the first password read or written.
#include "desktop/ports/secretstore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/loadedlibraries.h"

namespace quillory {
namespace {

// The process's session bus address for one test, put back after it.
class BusAddress {
public:
    explicit BusAddress(const char* address) {
        if (const char* was = std::getenv("DBUS_SESSION_BUS_ADDRESS")) before_ = was;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
    }
    ~BusAddress() {
        if (before_)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", before_->c_str(), 1);
        else
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    BusAddress(const BusAddress&) = delete;
    BusAddress& operator=(const BusAddress&) = delete;

private:
    std::optional<std::string> before_;
};

TEST(LazySecretStore, LoadsTheModuleOnFirstUseAndSaysWhenItIsMissing) {
    LazySecretStore without("/nonexistent/quillory-keychain.so");
    const std::string missing =
        "No secret store is available for the calendar server's password (Quillory cannot load "
        "/nonexistent/quillory-keychain.so): nothing is published.";
    for (const SecretStore::Result& r : {without.read(), without.write("s3cret"), without.read()}) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, missing);
        EXPECT_EQ(r.secret, "");
    }
    EXPECT_FALSE(without.loaded());

    // The module's store asks the desktop's keychain; with no bus to reach it, it says there is none.
    const BusAddress unreachable("unix:path=/nonexistent/bus");
    LazySecretStore store;
    EXPECT_FALSE(store.loaded());
    const SecretStore::Result read = store.read();
    EXPECT_TRUE(store.loaded());
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find("): nothing is published."), std::string::npos) << read.error;
    EXPECT_EQ(read.error.find("cannot load"), std::string::npos) << read.error;
}

// What Options stores, a later run reads back, from the desktop's keychain (GNOME Keyring on a
// private bus: tests/desktop/ports/with_keyring.sh).
TEST(LazySecretStore, ThePasswordStoredIsTheOneALaterRunReads) {
    if (!qEnvironmentVariableIsSet("QUILLORY_KEYRING")) GTEST_SKIP() << "needs a Secret Service of its own";
    const std::string password = "s3cret \xc3\xbc \"quoted\"";
    LazySecretStore options;
    const SecretStore::Result written = options.write(password);
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_TRUE(options.loaded());
    LazySecretStore laterRun;  // nothing of the first kept in memory
    const SecretStore::Result read = laterRun.read();
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.secret, password);
}

// The reason for the module: the program starts without QtKeychain, which only a publish needs.
TEST(LazySecretStore, TheProgramStartsWithoutQtKeychain) {
    const std::string loaded = testing::startupLibraries(
        QDir(QCoreApplication::applicationDirPath()).filePath("quillory").toStdString());
    ASSERT_NE(loaded.find("libQt6Widgets.so"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("keychain"), std::string::npos) << loaded;
}

}  // namespace
}  // namespace quillory
