#include "engine/store/csvexport.h"

#include <gtest/gtest.h>

#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "support/runcli.h"
#include "support/store_fixture.h"

namespace quillory {
namespace {

using testing::readFile;
using testing::writeBytes;

namespace fs = std::filesystem;

class CsvExport : public ::testing::Test, public testing::StoreFixture {
protected:
    void SetUp() override {
        add("Bob, \"Jr\"", dayNumber(2024, 3, 5), Period::Yearly, 7, "http://example.com/?q=\"a\"", "",
            "bob@example.com");
        add("Alpha", dayNumber(2024, 1, 2), Period::Weekly, 0, "", "C:\\bills\\gas.pdf", "");
        add("Zed", dayNumber(2024, 3, 21), Period::ThirdWeekdayInMonth, 14, "", "", "");
        add("Far", 1e10, Period::OnceOnly, 1, "", "", "");  // a date no format can show
        fs::create_directory(folder / "notes");
        writeBytes(folder / "notes" / "0001001", "a\r\nb");
        writeBytes(folder / "notes" / "0001002", "say \"hi\"\r\n");
        writeBytes(folder / "notes" / "0001004", "");
    }
    void add(const std::string& name, double date, Period period, int notice, const std::string& url,
             const std::string& file, const std::string& email) {
        Reminder r = testing::namedReminder(name, static_cast<std::uint16_t>(1001 + table.numReminders()));
        r.date = date;
        r.period = static_cast<std::uint8_t>(period);
        r.noticeDays = notice;
        setFieldText(r.url, url);
        setFieldText(r.fileName, file);
        setFieldText(r.email, email);
        table.append(r);
    }
};

const std::string expected =
    "\"Name\",\"Date\",\"Period\",\"Days notice\",\"URL\",\"Filename\",\"Email\",\"Notes\"\r\n"
    "\"Bob, \"\"Jr\"\"\",\"05/03/2024\",\"Yearly\",\"7\",\"http://example.com/?q=\"\"a\"\"\",\"\","
    "\"bob@example.com\",\"a b \"\r\n"
    "\"Alpha\",\"02/01/2024\",\"Weekly \",\"0\",\"\",\"C:\\bills\\gas.pdf\",\"\",\"say \"\"hi\"\" \"\r\n"
    "\"Zed\",\"21/03/2024\",\"Third Thursday each March\",\"14\",\"\",\"\",\"\",\"\"\r\n"
    "\"Far\",\"\",\"Once only \",\"1\",\"\",\"\",\"\",\"\"\r\n";

TEST_F(CsvExport, OneQuotedLinePerReminderInTableOrderWithNotesOnOneLine) {
    EXPECT_EQ(reminderCsv(table, locale, dataFile()), expected);
    ReminderTable empty;
    EXPECT_EQ(reminderCsv(empty, locale, dataFile()),
              "\"Name\",\"Date\",\"Period\",\"Days notice\",\"URL\",\"Filename\",\"Email\",\"Notes\"\r\n");
}

TEST_F(CsvExport, TheCommandWritesIntoThePickedFolderAfterItsWarning) {
    dialogs.folders = {folder.path().string()};
    exportRemindersAsCsv(table, locale, dataFilePath, dialogs);
    const fs::path csv = folder / "exported reminders.csv";
    EXPECT_EQ(readFile(csv), expected);
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].text, "Warning:  A CSV file can be exported, but not imported.");
    EXPECT_EQ(dialogs.shown[1].text, "Export reminders (as comma-separated file) to folder:");
    EXPECT_EQ(dialogs.shown[2].text, "Reminders have been exported as: \r\r" + csv.string());

    // Backing out of the warning ends the command before the folder is asked for.
    dialogs.shown.clear();
    dialogs.warnings = {false};
    exportRemindersAsCsv(table, locale, dataFilePath, dialogs);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "warning");
}

TEST_F(CsvExport, AnExistingFileIsReplacedOnlyOnYes) {
    const fs::path csv = folder / "exported reminders.csv";
    writeBytes(csv, std::string(5000, 'o'));
    dialogs.folders = {folder.path().string(), folder.path().string()};
    dialogs.yesNo = {false, true};
    exportRemindersAsCsv(table, locale, dataFilePath, dialogs);
    EXPECT_EQ(readFile(csv), std::string(5000, 'o'));
    EXPECT_EQ(dialogs.texts("yesno"), std::vector<std::string>{"File already exists. Overwrite?"});
    EXPECT_EQ(dialogs.shown.back().detail, csv.string());
    exportRemindersAsCsv(table, locale, dataFilePath, dialogs);
    EXPECT_EQ(readFile(csv), expected);  // truncated, not overlaid
}

TEST_F(CsvExport, CancellingAndFailuresSayWhatHappened) {
    dialogs.folders = {"", (folder / "missing").string()};
    exportRemindersAsCsv(table, locale, dataFilePath, dialogs);
    EXPECT_EQ(dialogs.texts().size(), 0u);  // the warning only
    EXPECT_EQ(dialogs.texts("warning").size(), 1u);
    exportRemindersAsCsv(table, locale, dataFilePath, dialogs);
    EXPECT_EQ(dialogs.texts().back(), "Cannot create file");
    if (fs::exists("/dev/full")) {
        EXPECT_EQ(writeExportFile("/dev/full", expected), ExportWrite::WriteError);
    }
}

TEST_F(CsvExport, TheCommandLineWritesTheSameBytes) {
    ASSERT_TRUE(writeFile(table, dataFile(), files, dialogs));
    const fs::path out = folder / "out.csv";
    const std::string data = "--data " + testing::quotedarg(dataFile()) + " --locale en-GB ";
    ASSERT_EQ(testing::runCli(folder, data + "csv --out " + testing::quotedarg(out)).status, 0);
    EXPECT_EQ(readFile(out), expected);
    EXPECT_NE(testing::runCli(folder, data + "csv").status, 0);  // no --out
}

}  // namespace
}  // namespace quillory
