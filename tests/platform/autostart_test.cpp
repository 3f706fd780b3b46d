#include "platform/autostart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/tempfolder.h"

namespace quillory {
namespace {

namespace fs = std::filesystem;

using testing::readFile;

void setVariable(const char* name, const std::string& value) {
    ::setenv(name, value.c_str(), 1);
}

// Both autostart folders inside a temporary folder.
class AutostartTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = temp.path();
        if (const char* h = std::getenv("HOME")) home = h;
        setVariable("XDG_CONFIG_HOME", (root / "config").string());
        setVariable("QUILLORY_SYSTEM_AUTOSTART_DIR", (root / "xdg" / "autostart").string());
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("QUILLORY_SYSTEM_AUTOSTART_DIR");
        if (home)
            setVariable("HOME", *home);
        else
            ::unsetenv("HOME");
    }

    testing::TempFolder temp;
    fs::path root;
    std::optional<std::string> home;
    fs::path userEntry() const { return root / "config" / "autostart" / "Quillory.desktop"; }
};

TEST_F(AutostartTest, FoldersFollowTheEnvironment) {
    EXPECT_EQ(autostartFolder(AutostartScope::User), root / "config" / "autostart");
    EXPECT_EQ(autostartFolder(AutostartScope::Machine), root / "xdg" / "autostart");
    // Relative values do not count: the defaults apply.
    setVariable("XDG_CONFIG_HOME", "relative/config");
    setVariable("QUILLORY_SYSTEM_AUTOSTART_DIR", "relative");
    setVariable("HOME", root.string());
    EXPECT_EQ(autostartFolder(AutostartScope::User), root / ".config" / "autostart");
    EXPECT_EQ(autostartFolder(AutostartScope::Machine), fs::path("/etc/xdg/autostart"));
}

TEST_F(AutostartTest, AddCreatesTheFolderAndRemoveDeletesTheEntry) {
    const std::string command = autostartCommand("/opt/quillory/quillory");
    EXPECT_FALSE(runEntryExists("Quillory", AutostartScope::User));
    ASSERT_TRUE(setRunEntry(RunEntryAction::Add, "Quillory", command, AutostartScope::User));
    EXPECT_TRUE(runEntryExists("Quillory", AutostartScope::User));
    const std::string text = readFile(userEntry());
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(text.find("\nName=Quillory\n"), std::string::npos);
    EXPECT_NE(text.find("\nExec=\"/opt/quillory/quillory\" -c\n"), std::string::npos);
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(text.find("\nIcon=io.github.brenvolt.Quillory\n"), std::string::npos);

    EXPECT_TRUE(setRunEntry(RunEntryAction::Remove, "Quillory", command, AutostartScope::User));
    EXPECT_FALSE(runEntryExists("Quillory", AutostartScope::User));
    EXPECT_FALSE(fs::exists(userEntry()));
    // Removing what is not there succeeds, also with no folder at all.
    EXPECT_TRUE(setRunEntry(RunEntryAction::Remove, "Quillory", command, AutostartScope::User));
    EXPECT_TRUE(setRunEntry(RunEntryAction::Remove, "Quillory", command, AutostartScope::Machine));
}

TEST_F(AutostartTest, AnExistingEntryIsLeftAsItIs) {
    fs::create_directories(userEntry().parent_path());
    const std::string old =
        "[Desktop Entry]\nType=Application\nName=Quillory\nExec=\"/old/place/quillory\" -c\n";
    std::ofstream(userEntry(), std::ios::binary) << old;
    EXPECT_TRUE(setRunEntry(RunEntryAction::Add, "Quillory", autostartCommand("/new/quillory"),
                            AutostartScope::User));
    EXPECT_EQ(readFile(userEntry()), old);
    // Nothing else was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(userEntry().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(AutostartTest, AnUnusableFolderFails) {
    // The config folder is a plain file, so no autostart folder can be made in it.
    std::ofstream(root / "config") << "not a folder";
    EXPECT_FALSE(setRunEntry(RunEntryAction::Add, "Quillory", autostartCommand("/q"), AutostartScope::User));
    EXPECT_FALSE(runEntryExists("Quillory", AutostartScope::User));
    // The machine-wide folder is never created.
    EXPECT_FALSE(
        setRunEntry(RunEntryAction::Add, "Quillory", autostartCommand("/q"), AutostartScope::Machine));
    EXPECT_FALSE(fs::exists(root / "xdg"));
}

TEST(AutostartCommand, QuotesThePathForTheExecKey) {
    const struct {
        const char* program;
        const char* command;
    } cases[] = {
        {"/usr/bin/quillory", "\"/usr/bin/quillory\" -c"},
        {"/home/ann/my apps/quillory", "\"/home/ann/my apps/quillory\" -c"},
        {"/opt/a$b/`q`/quillory", "\"/opt/a\\$b/\\`q\\`/quillory\" -c"},
        {"/opt/100%/say \"hi\"/back\\slash", "\"/opt/100%%/say \\\"hi\\\"/back\\\\slash\" -c"},
    };
    for (const auto& c : cases) EXPECT_EQ(autostartCommand(c.program), c.command) << c.program;
}

}  // namespace
}  // namespace quillory
