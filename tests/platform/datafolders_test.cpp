#include "platform/datafolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "support/tempfolder.h"

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Sets the variables for one test and puts the old values back afterwards.
class Environment {
public:
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    void set(const std::string& name, const char* value) {
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name.c_str(), value, 1);
        else
            ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataFolders, TheUsersFolderIsMadeOnANewAccount) {
    TempFolder temp;
    fs::create_directory(temp / "home");
    Environment env;
    env.set("HOME", (temp / "home").c_str());
    env.set("XDG_DATA_HOME", nullptr);
    env.set("QUILLORY_USER_DATA_DIR", nullptr);
    const EnvironmentFolders folders;
    EXPECT_EQ(folders.userAppData(), temp / "home/.local/share");
    EXPECT_TRUE(fs::is_directory(temp / "home/.local/share"));
    EXPECT_EQ(fs::status(temp / "home/.local/share").permissions() & fs::perms::all, fs::perms::owner_all);

    env.set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(folders.userAppData(), temp / "home/.local/share");
    env.set("XDG_DATA_HOME", (temp / "xdg").c_str());
    EXPECT_EQ(folders.userAppData(), temp / "xdg");
    env.set("QUILLORY_USER_DATA_DIR", (temp / "tests").c_str());
    EXPECT_EQ(folders.userAppData(), temp / "tests");
    EXPECT_TRUE(fs::is_directory(temp / "tests"));
}

TEST(DataFolders, NoFolderWhenItCannotBeHad) {
    TempFolder temp;
    testing::writeBytes(temp / "afile", "x");
    Environment env;
    env.set("XDG_DATA_HOME", nullptr);
    env.set("QUILLORY_USER_DATA_DIR", nullptr);
    env.set("HOME", nullptr);
    const EnvironmentFolders folders;
    EXPECT_EQ(folders.userAppData(), fs::path());
    env.set("HOME", (temp / "afile").c_str());
    EXPECT_EQ(folders.userAppData(), fs::path());
    env.set("QUILLORY_COMMON_DATA_DIR", nullptr);
    EXPECT_EQ(folders.commonAppData(), fs::path("/var/lib"));
}

}  // namespace
}  // namespace quillory
