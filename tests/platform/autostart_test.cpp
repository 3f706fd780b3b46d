#include "platform/autostart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/tempfolder.h"

namespace quillory {
namespace {

namespace fs = std::filesystem;

using testing::readfile;

void setvariable(const char* name, const std::string& value) {
    ::setenv(name, value.c_str(), 1);
}

// Both autostart folders inside a temporary folder.
class AutostartTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = temp.path();
        if (const char* h = std::getenv("HOME")) home = h;
        setvariable("XDG_CONFIG_HOME", (root / "config").string());
        setvariable("QUILLORY_SYSTEM_AUTOSTART_DIR", (root / "xdg" / "autostart").string());
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("QUILLORY_SYSTEM_AUTOSTART_DIR");
        if (home)
            setvariable("HOME", *home);
        else
            ::unsetenv("HOME");
    }

    testing::TempFolder temp;
    fs::path root;
    std::optional<std::string> home;
    fs::path userentry() const { return root / "config" / "autostart" / "Quillory.desktop"; }
};

TEST_F(AutostartTest, FoldersFollowTheEnvironment) {
    EXPECT_EQ(autostartfolder(AutostartScope::user), root / "config" / "autostart");
    EXPECT_EQ(autostartfolder(AutostartScope::machine), root / "xdg" / "autostart");
    // Relative values do not count: the defaults apply.
    setvariable("XDG_CONFIG_HOME", "relative/config");
    setvariable("QUILLORY_SYSTEM_AUTOSTART_DIR", "relative");
    setvariable("HOME", root.string());
    EXPECT_EQ(autostartfolder(AutostartScope::user), root / ".config" / "autostart");
    EXPECT_EQ(autostartfolder(AutostartScope::machine), fs::path("/etc/xdg/autostart"));
}

TEST_F(AutostartTest, AddCreatesTheFolderAndRemoveDeletesTheEntry) {
    const std::string command = autostartcommand("/opt/quillory/quillory");
    EXPECT_FALSE(runentryexists("Quillory", AutostartScope::user));
    ASSERT_TRUE(setrunentry(RunEntryAction::add, "Quillory", command, AutostartScope::user));
    EXPECT_TRUE(runentryexists("Quillory", AutostartScope::user));
    const std::string text = readfile(userentry());
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(text.find("\nName=Quillory\n"), std::string::npos);
    EXPECT_NE(text.find("\nExec=\"/opt/quillory/quillory\" -c\n"), std::string::npos);
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(text.find("\nIcon=io.github.brenvolt.Quillory\n"), std::string::npos);

    EXPECT_TRUE(setrunentry(RunEntryAction::remove, "Quillory", command, AutostartScope::user));
    EXPECT_FALSE(runentryexists("Quillory", AutostartScope::user));
    EXPECT_FALSE(fs::exists(userentry()));
    // Removing what is not there succeeds, also with no folder at all.
    EXPECT_TRUE(setrunentry(RunEntryAction::remove, "Quillory", command, AutostartScope::user));
    EXPECT_TRUE(setrunentry(RunEntryAction::remove, "Quillory", command, AutostartScope::machine));
}

TEST_F(AutostartTest, AnExistingEntryIsLeftAsItIs) {
    fs::create_directories(userentry().parent_path());
    const std::string old =
        "[Desktop Entry]\nType=Application\nName=Quillory\nExec=\"/old/place/quillory\" -c\n";
    std::ofstream(userentry(), std::ios::binary) << old;
    EXPECT_TRUE(setrunentry(RunEntryAction::add, "Quillory", autostartcommand("/new/quillory"),
                            AutostartScope::user));
    EXPECT_EQ(readfile(userentry()), old);
    // Nothing else was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(userentry().parent_path()), fs::directory_iterator()), 1);
}

TEST_F(AutostartTest, AnUnusableFolderFails) {
    // The config folder is a plain file, so no autostart folder can be made in it.
    std::ofstream(root / "config") << "not a folder";
    EXPECT_FALSE(setrunentry(RunEntryAction::add, "Quillory", autostartcommand("/q"), AutostartScope::user));
    EXPECT_FALSE(runentryexists("Quillory", AutostartScope::user));
    // The machine-wide folder is never created.
    EXPECT_FALSE(
        setrunentry(RunEntryAction::add, "Quillory", autostartcommand("/q"), AutostartScope::machine));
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
    for (const auto& c : cases) EXPECT_EQ(autostartcommand(c.program), c.command) << c.program;
}

}  // namespace
}  // namespace quillory
