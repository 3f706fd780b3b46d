// The month's backup as the real program makes it, under a fixed clock (faketime): made once, at
// the month's first save, from the list as it was, and never written again that month or after.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/program_process.h"
#include "support/reminder_builder.h"
#include "support/scripted_dialogs.h"
#include "support/store_fixture.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::ProgramProcess;
using testing::readFile;
using testing::TempFolder;

// A list of count reminders none of which is due in 2027, so that a check ends without a word.
std::string listOf(int count) {
    ReminderTable table;
    for (int k = 1; k <= count; ++k) {
        Reminder r =
            testing::enabledReminder("later " + std::to_string(k), dayNumber(2090, 1, 1), Period::OnceOnly);
        r.id = static_cast<std::uint16_t>(1000 + k);
        table.append(r);
    }
    TempFolder temp;
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    EXPECT_TRUE(writeFile(table, temp / "reminders.dat", files, dialogs));
    return readFile(temp / "reminders.dat");
}

// Runs "quillory -c" at the given local time; true when it ended by itself with status 0.
bool checkAt(const TempFolder& temp, const char* when) {
    ProgramProcess program(temp);
    const QString faketime = QStandardPaths::findExecutable(QStringLiteral("faketime"));
    if (faketime.isEmpty()) return false;
    program.setEnvironment(QStringLiteral("NO_FAKE_STAT"), QStringLiteral("1"));
    const QString quillory = program.process().program();
    program.process().setProgram(faketime);
    program.process().setArguments({QString::fromLatin1(when), quillory, QStringLiteral("-c")});
    program.process().start();
    return program.process().waitForFinished(20000) &&
           program.process().exitStatus() == QProcess::NormalExit && program.process().exitCode() == 0;
}

TEST(BackupUnderAFixedClock, TheFirstOfTheMonthMakesItOnceFromTheListAsItWas) {
    if (QStandardPaths::findExecutable(QStringLiteral("faketime")).isEmpty()) GTEST_SKIP() << "no faketime";
    TempFolder temp;
    ProgramProcess paths(temp);
    fs::create_directories(paths.dataFolder());
    const std::string ten = listOf(10), two = listOf(2);
    testing::writeBytes(paths.dataFile(), ten);
    const fs::path march = paths.dataFolder() / "reminders.dat_bakup_3-2027";

    ASSERT_TRUE(checkAt(temp, "2027-03-01 09:00:00"));
    EXPECT_EQ(readFile(march), ten);

    // Eight deleted later that day (as the editor's Delete writes the list at once), then two more
    // checks on the 1st and one on the 3rd: the backup stays the list of the morning.
    testing::writeBytes(paths.dataFile(), two);
    {
        QSettings settings(QString::fromStdString(paths.settingsFile().string()), QSettings::IniFormat);
        settings.setValue(QStringLiteral("SOFTWARE/Brenvolt/Quillory/LastNumReminders"), 2);
    }
    for (const char* when : {"2027-03-01 15:00:00", "2027-03-01 23:30:00", "2027-03-03 08:00:00"}) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(checkAt(temp, when));
        EXPECT_EQ(readFile(march), ten);
        EXPECT_EQ(readFile(paths.dataFile()), two);
    }
    std::vector<std::string> backups;
    for (const auto& e : fs::directory_iterator(paths.dataFolder()))
        if (e.path().filename().string().starts_with("reminders.dat_bakup_"))
            backups.push_back(e.path().filename().string());
    EXPECT_EQ(backups, std::vector<std::string>{"reminders.dat_bakup_3-2027"});

    // April's first check makes April's, of the list as it is then.
    ASSERT_TRUE(checkAt(temp, "2027-04-01 09:00:00"));
    EXPECT_EQ(readFile(paths.dataFolder() / "reminders.dat_bakup_4-2027"), two);
    EXPECT_EQ(readFile(march), ten);
}

}  // namespace
}  // namespace quillory
