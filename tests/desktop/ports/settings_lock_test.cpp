// The settings file and the single-instance lock on the real file system.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSettings>
#include <QSysInfo>
#include <QThread>

#include "desktop/ports/inisettingsstore.h"
#include "desktop/ports/instancelock.h"
#include "engine/settings/storedsettings.h"
#include "platform/durablefile.h"
#include "platform/inifile.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::TempFolder;

QString qpath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

TEST(IniSettingsStore, ValuesSurviveANewProcessAsTextUnderTheKeyPath) {
    TempFolder temp;
    const QString file = qpath(temp / "Brenvolt" / "Quillory.ini");
    {
        IniSettingsStore store(file);
        EXPECT_FALSE(store.keyExists());
        EXPECT_EQ(store.readText("Left"), std::nullopt);
        ASSERT_TRUE(store.createKey());
        store.writeText("Left", "-40");
        store.writeText("SpecifiedLocation",
                        "/home/anna/Dokumente \xC3\xBC"
                        "ber, \"alles\"; =x");
        store.writeInteger("LastNumReminders", 1200);
    }
    // A fresh reader, as the next run would be.
    const IniSettingsStore again(file);
    EXPECT_TRUE(again.keyExists());
    EXPECT_EQ(again.readText("Left"), "-40");
    EXPECT_EQ(again.readText("SpecifiedLocation"),
              "/home/anna/Dokumente \xC3\xBC"
              "ber, \"alles\"; =x");
    EXPECT_EQ(again.readText("LastNumReminders"), "1200");
    EXPECT_EQ(again.readText("Top"), std::nullopt);
    QSettings raw(file, QSettings::IniFormat);
    EXPECT_EQ(raw.value("SOFTWARE/Brenvolt/Quillory/Left").toString(), "-40");

    // Through the rules: the whole round trip of an exit and a start.
    Settings settings;
    WindowPlacement placement;
    readStoredSettings(again, settings, placement, 1920);
    EXPECT_EQ(placement.left, -40);
    EXPECT_EQ(settings.lastNumReminders, 1200);
}

// A value written in another encoding (a user name in Latin-1) is kept byte for byte when the
// program writes it back unchanged, also when another value makes the file be rewritten; a new
// value the program sets replaces it.
TEST(IniSettingsStore, AValueThatIsNotUtf8IsKeptAsItsBytes) {
    TempFolder temp;
    const std::filesystem::path path = temp / "Quillory.ini";
    testing::writeBytes(path,
                        "[SOFTWARE]\nBrenvolt\\Quillory\\CalendarUser=j\xF6rg\nBrenvolt\\Quillory\\Left=1\n"
                        "Brenvolt\\Quillory\\Note=caf\xE9\n");
    {
        IniSettingsStore store(qpath(path));
        const std::optional<std::string> user = store.readText("CalendarUser");
        ASSERT_TRUE(user);
        store.writeText("CalendarUser", *user);  // as the exit writes every value back
        store.writeText("Left", "-40");          // which makes QSettings rewrite the whole file
        store.writeText("Note", "tea");
    }
    const std::string after = testing::readFile(path);
    EXPECT_NE(after.find("Brenvolt\\Quillory\\CalendarUser=j\xF6rg\n"), std::string::npos) << after;
    EXPECT_NE(after.find("Brenvolt\\Quillory\\Left=-40\n"), std::string::npos) << after;
    EXPECT_NE(after.find("Brenvolt\\Quillory\\Note=tea\n"), std::string::npos) << after;
    EXPECT_EQ(after.find("\xEF\xBF\xBD"), std::string::npos) << after;  // no U+FFFD anywhere
}

// The file an exit writes, byte for byte: a full exit to a fresh file, then a check's exit over it,
// which leaves the window's values and the daily check as they were.
TEST(IniSettingsStore, AnExitWritesTheSettingsFileAsItAlwaysHas) {
    TempFolder temp;
    const std::filesystem::path file = temp / "Quillory.ini";
    Settings settings;
    settings.startWeekWithSunday = true;
    settings.specifiedLocation =
        "/home/anna/Dokumente \xC3\xBC"
        "ber";
    settings.lastCheckDay = 46380;
    settings.dailyCheck = "07:05";
    settings.calendarAddress = "https://example.org/cal/";
    settings.calendarUser = "anna";
    WindowPlacement placement;
    placement.left = -40;
    placement.top = 20;
    placement.width = 800;
    placement.height = 600;
    {
        IniSettingsStore store(qpath(file));
        writeStoredSettings(store, settings, 12, placement, ExitFlags{});
        writeCalendarSettings(store, settings, ExitFlags{});
    }
    {
        IniSettingsStore store(qpath(file));
        Settings changed = settings;
        changed.useList = false;
        changed.dailyCheck = "08:00";
        changed.largerList = true;
        writeStoredSettings(store, changed, 13, {}, ExitFlags{.checkMode = true});
    }
    EXPECT_EQ(testing::readFile(file),
              "[SOFTWARE]\n"
              "Brenvolt\\Quillory\\BottomRight=0\n"
              "Brenvolt\\Quillory\\CalendarAddress=https://example.org/cal/\n"
              "Brenvolt\\Quillory\\CalendarUser=anna\n"
              "Brenvolt\\Quillory\\DailyCheck=07:05\n"
              "Brenvolt\\Quillory\\DesktopNotifications=0\n"
              "Brenvolt\\Quillory\\DoNotDisplayOverFullscreen=1\n"
              "Brenvolt\\Quillory\\Height=600\n"
              "Brenvolt\\Quillory\\LargerList=1\n"
              "Brenvolt\\Quillory\\LastCheckDay=46380\n"
              "Brenvolt\\Quillory\\LastNumReminders=13\n"
              "Brenvolt\\Quillory\\Left=-40\n"
              "Brenvolt\\Quillory\\MAX=0\n"
              "Brenvolt\\Quillory\\PublishToCalendar=0\n"
              "Brenvolt\\Quillory\\RemFormWidth=800\n"
              "Brenvolt\\Quillory\\SeparateUsers=1\n"
              "Brenvolt\\Quillory\\SpecifiedLocation=/home/anna/Dokumente \xC3\xBC"
              "ber\n"
              "Brenvolt\\Quillory\\SpecifyLocation=0\n"
              "Brenvolt\\Quillory\\StartWeekWithSunday=1\n"
              "Brenvolt\\Quillory\\Top=20\n"
              "Brenvolt\\Quillory\\UseList=1\n"
              "Brenvolt\\Quillory\\Width=800\n");
}

// quillory-cli reads the settings file without Qt: it must read what QSettings writes.
TEST(IniSettingsStore, TheReaderWithoutQtReadsWhatQSettingsWrites) {
    TempFolder temp;
    const QString file = qpath(temp / "Quillory.ini");
    const std::vector<std::string> values = {"",
                                             "plain text",
                                             "  blanks around  ",
                                             "a,b;c=d",
                                             "quote \"q\" and \\ back",
                                             "tab\tnew\nline\r",
                                             "@at",
                                             "\xC3\xBC\xE2\x82\xAC \xF0\x9F\x98\x80",
                                             "#hash",
                                             "[brackets]"};
    {
        IniSettingsStore store(file);
        ASSERT_TRUE(store.createKey());
        for (std::size_t k = 0; k < values.size(); ++k) store.writeText("V" + std::to_string(k), values[k]);
        store.writeInteger("LastNumReminders", -5);
        QSettings other(file, QSettings::IniFormat);
        other.setValue("SOFTWARE/Other/V0", "not ours");
    }
    const IniFileReader reader(temp / "Quillory.ini");
    EXPECT_TRUE(reader.keyExists());
    for (std::size_t k = 0; k < values.size(); ++k)
        EXPECT_EQ(reader.readText("V" + std::to_string(k)), values[k]) << k;
    EXPECT_EQ(reader.readText("LastNumReminders"), "-5");
    EXPECT_FALSE(IniFileReader(temp / "missing.ini").keyExists());
}

// Every exit writes every value; a file whose values are all as they were is not rewritten.
TEST(IniSettingsStore, ValuesSetAsTheyWereLeaveTheFileAlone) {
    TempFolder temp;
    const QString file = qpath(temp / "Quillory.ini");
    const auto writeAll = [&](const std::string& location, std::int32_t count) {
        IniSettingsStore store(file);
        ASSERT_TRUE(store.createKey());
        store.writeText("Left", "-40");
        store.writeText("SpecifiedLocation", location);
        store.writeInteger("LastNumReminders", count);
    };
    const auto inode = [&] {
        struct stat s {};
        EXPECT_EQ(::stat((temp / "Quillory.ini").c_str(), &s), 0);
        return s.st_ino;
    };
    writeAll("@at \"q\", x", 1200);
    const auto first = inode();
    writeAll("@at \"q\", x", 1200);
    EXPECT_EQ(inode(), first);

    writeAll("@at \"q\", x", 1201);
    EXPECT_NE(inode(), first);
    {
        // An empty text for a value not yet there is still written.
        IniSettingsStore store(file);
        store.writeText("Top", "");
    }
    const IniSettingsStore again(file);
    EXPECT_EQ(again.readText("Top"), "");
    EXPECT_EQ(again.readText("LastNumReminders"), "1201");
    EXPECT_EQ(again.readText("SpecifiedLocation"), "@at \"q\", x");
}

// A window open while quillory-cli changes a value writes back at its exit only what it changed
// itself: the other program's value stays, and the window's own change is merged beside it.
TEST(IniSettingsStore, AValueThisRunDidNotChangeIsNotWrittenOverAnotherProgramsChange) {
    TempFolder temp;
    const std::filesystem::path path = temp / "Quillory.ini";
    testing::writeBytes(path,
                        "[SOFTWARE]\nBrenvolt\\Quillory\\DailyCheck=09:00\nBrenvolt\\Quillory\\UseList=1\n");
    {
        IniSettingsStore window(qpath(path));
        EXPECT_EQ(window.readText("DailyCheck"), "09:00");
        EXPECT_EQ(window.readText("UseList"), "1");
        // Later than the window's start, as it comes in a session: QSettings tells a changed file by
        // its time (to the millisecond) and size.
        QThread::msleep(20);
        DurableFileReplacer files;
        ASSERT_TRUE(writeIniText(path, "DailyCheck", "10:30", files));  // quillory-cli daily-check --at
        // The Options dialog changes one value; the file is synced (and read again) at once.
        window.writeText("UseList", "0");
        QCoreApplication::sendPostedEvents();
        window.writeText("DailyCheck", "09:00");  // the exit writes every value as the run holds it
        window.writeText("UseList", "0");
    }
    const IniFileReader stored(path);
    EXPECT_EQ(stored.readText("DailyCheck"), "10:30");
    EXPECT_EQ(stored.readText("UseList"), "0");
}

TEST(IniSettingsStore, AFileThatCannotBeCreatedRefusesTheKey) {
    TempFolder temp;
    testing::writeBytes(temp / "Brenvolt", "not a folder");
    IniSettingsStore store(qpath(temp / "Brenvolt" / "Quillory.ini"));
    EXPECT_FALSE(store.createKey());
}

class InstanceLockTest : public ::testing::Test {
protected:
    InstanceLockTest() {
        std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all);
        saved_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", temp.path().c_str());
    }
    ~InstanceLockTest() override { qputenv("XDG_RUNTIME_DIR", saved_); }
    TempFolder temp;

private:
    QByteArray saved_;
};

TEST_F(InstanceLockTest, ASecondHolderIsRefusedUntilTheFirstEnds) {
    auto first = std::make_unique<LockFileInstanceLock>();
    EXPECT_EQ(first->path(), qpath(temp / "abbkefhe459sf12.lock"));
    ASSERT_TRUE(first->acquire());
    EXPECT_TRUE(first->acquire());  // holding it already
    LockFileInstanceLock second;
    EXPECT_FALSE(second.acquire());
    first.reset();
    LockFileInstanceLock third;
    EXPECT_TRUE(third.acquire());
}

TEST_F(InstanceLockTest, ALockLeftByAProcessThatIsGoneIsTakenOver) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);  // its process id now names no running process
    const std::string leftover =
        std::to_string(child) + "\nquillory\n" + QSysInfo::machineHostName().toStdString() + "\n";
    testing::writeBytes(temp / "abbkefhe459sf12.lock", leftover);
    LockFileInstanceLock lock;
    EXPECT_TRUE(lock.acquire());
}

}  // namespace
}  // namespace quillory
