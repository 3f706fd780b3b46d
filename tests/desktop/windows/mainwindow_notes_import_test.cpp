// The main window's notes, export and import commands, reached as the user reaches them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include "desktop/windows/mainwindow.h"
#include "desktop/windows/noteswindow.h"
#include "desktop/windows/remindereditor.h"
#include "desktop/windows/reminderlistbox.h"
#include "engine/store/datafile.h"
#include "engine/store/notes.h"
#include "support/controls.h"
#include "support/quiet_host.h"
#include "support/state_fixture.h"
#include "support/whenmodal.h"

namespace quillory {
namespace {

using testing::readFile;
using testing::tableOf;
using testing::writeBytes;

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

using testing::QuietHost;

class MainFormCommands : public ::testing::Test, public testing::StateStoreFixture {
protected:
    void SetUp() override {
        state.table = tableOf({"gamma", "alpha", "beta"});  // ids 1001, 1002, 1003
        fs::create_directory(folder / "notes");
        form = std::make_unique<MainWindow>(state, host);
        form->setupFormDisplay();
        form->show();
    }
    ReminderListBox* listBox() const { return testing::control<ReminderListBox>(*form, "listbox"); }
    Names listed() const {
        Names names;
        for (int k = 0; k < listBox()->count(); ++k) names.push_back(listBox()->itemText(k));
        return names;
    }
    void trigger(const QString& caption) {
        for (QAction* action : testing::control<QMenu>(*form, "menu")->actions())
            if (action->text() == caption) return action->trigger();
        ADD_FAILURE() << "no menu item " << caption.toStdString();
    }
    QuietHost host;
    std::unique_ptr<MainWindow> form;
};

TEST_F(MainFormCommands, ImportingFromTheMenuListsTheImportedReminders) {
    ReminderTable other = tableOf({"zulu", "yankee"});
    ASSERT_TRUE(writeFile(other, folder / "other.dat", state.files, dialogs));
    dialogs.files = {(folder / "other.dat").string()};
    dialogs.yesNo = {true};
    trigger("I&mport Reminders.dat");
    EXPECT_EQ(listed(), (Names{"yankee", "zulu"}));
    EXPECT_EQ(form->selectedReminder(), 2);  // the first entry of the list, "yankee", is record 2

    dialogs.files = {""};
    trigger("Import from an auto-&backup");
    ASSERT_EQ(dialogs.prompts.size(), 2u);
    EXPECT_EQ(dialogs.prompts[1].initialFolder, folder.path().string());
    EXPECT_EQ(dialogs.prompts[1].initialFilter, 1);
}

TEST_F(MainFormCommands, ExportingAsICalendarWritesTheFileTheUserNames) {
    dialogs.files = {(folder / "my calendar").string()};
    trigger("Export Reminders as iCalendar &file...");
    ASSERT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_EQ(dialogs.prompts[0].mode, FileDialogMode::Save);
    EXPECT_NE(dialogs.prompts[0].filters.find("*.ics"), std::string::npos);
    const fs::path written = folder / "my calendar.ics";
    EXPECT_EQ(dialogs.texts(), Names{"Reminders have been exported as: \r\r" + written.string()});
    const std::string text = readFile(written);
    for (const char* name : {"SUMMARY:alpha\r\n", "SUMMARY:beta\r\n", "SUMMARY:gamma\r\n"})
        EXPECT_NE(text.find(name), std::string::npos) << name;

    dialogs.files = {""};
    trigger("Export Reminders as iCalendar &file...");
    EXPECT_EQ(dialogs.texts().size(), 1u) << "a cancelled dialog writes and says nothing";
}

TEST_F(MainFormCommands, ImportingAnICalendarFileAddsOnlyWhenTheUserSaysYes) {
    const fs::path ics = folder / "birthdays.ics";
    writeBytes(ics,
               "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
               "BEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:20250101T000000Z\r\nDTSTART;VALUE=DATE:19800415\r\n"
               "RRULE:FREQ=YEARLY\r\nSUMMARY:Anna's birthday\r\nDESCRIPTION:Likes tulips\r\nEND:VEVENT\r\n"
               "BEGIN:VEVENT\r\nUID:2\r\nDTSTAMP:20250101T000000Z\r\nDTSTART;VALUE=DATE:20000303\r\n"
               "RRULE:FREQ=WEEKLY;COUNT=4\r\nSUMMARY:Course\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    const std::string listing =
        "To be added:\r  Anna's birthday (Yearly, from 15/04/1980)\r"
        "Left out:\r  Course: its series ended after 4 times (COUNT)";
    dialogs.files = {ics.string()};
    dialogs.yesNo = {false};
    trigger("Im&port iCalendar file...");
    ASSERT_EQ(dialogs.texts("yesno"), Names{"Add 1 reminder from this iCalendar file?"});
    EXPECT_EQ(dialogs.shown.back().detail, listing);
    EXPECT_EQ(listed(), (Names{"alpha", "beta", "gamma"}));
    EXPECT_FALSE(fs::exists(dataFile()));

    dialogs.files = {ics.string()};
    dialogs.yesNo = {true};
    trigger("Im&port iCalendar file...");
    EXPECT_EQ(listed(), (Names{"alpha", "Anna's birthday", "beta", "gamma"}));
    ReminderTable written;
    ASSERT_TRUE(readReminders(written, dataFile()).accepted);
    ASSERT_EQ(written.numReminders(), 4);
    EXPECT_EQ(readFile(notesPath(dataFile(), written[4].id)), "Likes tulips");

    writeBytes(folder / "not.ics", "hello");
    dialogs.files = {(folder / "not.ics").string()};
    trigger("Im&port iCalendar file...");
    EXPECT_EQ(dialogs.texts().back(), "This is not an iCalendar file.");
    EXPECT_EQ(listed().size(), 4u);
}

// The menu's import gives no reminder the id of notes left in the folder by another, and says
// which reminders' notes it could not write.
TEST_F(MainFormCommands, AnICalendarImportSkipsStrayNotesAndSaysWhenNotesCannotBeWritten) {
    const auto calendar = [](const std::string& name, const std::string& notes) {
        return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
               "BEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:20250101T000000Z\r\nDTSTART;VALUE=DATE:19800415\r\n"
               "RRULE:FREQ=YEARLY\r\nSUMMARY:" +
               name + "\r\nDESCRIPTION:" + notes + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    };
    writeBytes(folder / "notes" / "0001004", "someone else's");
    writeBytes(folder / "anna.ics", calendar("Anna's birthday", "Likes tulips"));
    dialogs.files = {(folder / "anna.ics").string()};
    dialogs.yesNo = {true};
    trigger("Im&port iCalendar file...");
    ReminderTable written;
    ASSERT_TRUE(readReminders(written, dataFile()).accepted);
    ASSERT_EQ(written.numReminders(), 4);
    EXPECT_EQ(written[4].id, 1005);
    EXPECT_EQ(readFile(notesPath(dataFile(), 1005)), "Likes tulips");
    EXPECT_EQ(readFile(notesPath(dataFile(), 1004)), "someone else's");

    fs::remove_all(folder / "notes");
    writeBytes(folder / "notes", "a file in the way");
    writeBytes(folder / "ben.ics", calendar("Ben's birthday", "Plays chess"));
    dialogs.shown.clear();
    dialogs.files = {(folder / "ben.ics").string()};
    dialogs.yesNo = {true};
    trigger("Im&port iCalendar file...");
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "Cannot write the notes of \"Ben's birthday\".");
    EXPECT_EQ(dialogs.shown.back().detail, (folder / "notes").string());
    EXPECT_EQ(listed(), (Names{"alpha", "Anna's birthday", "Ben's birthday", "beta", "gamma"}));
    ASSERT_TRUE(readReminders(written, dataFile()).accepted);
    EXPECT_EQ(written.numReminders(), 5);
}

TEST_F(MainFormCommands, DeletingAReminderDeletesItsNotesFileOnly) {
    writeBytes(folder / "notes" / "0001002", "alpha's notes");
    writeBytes(folder / "notes" / "0001003", "beta's notes");
    ASSERT_EQ(form->selectedReminder(), 2);  // alpha
    dialogs.yesNo = {true};
    form->deleteButtonClicked();
    EXPECT_EQ(listed(), (Names{"beta", "gamma"}));
    EXPECT_FALSE(fs::exists(folder / "notes" / "0001002"));
    EXPECT_EQ(readFile(folder / "notes" / "0001003"), "beta's notes");
}

TEST_F(MainFormCommands, TheNotesButtonsHintShowsTheSelectedRemindersNotes) {
    writeBytes(folder / "notes" / "0001002", "\r\n  call first\r\nthen write \r\n");
    QPushButton* button = testing::control<QPushButton>(*form, "notesbutton");
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &tip);
    EXPECT_EQ(button->toolTip(), "Notes for this reminder.\n\ncall first\nthen write");

    listBox()->setCurrentIndex(listBox()->model()->index(1, 0));  // beta: no notes
    QApplication::sendEvent(button, &tip);
    EXPECT_EQ(button->toolTip(), "Notes for this reminder.");
}

TEST_F(MainFormCommands, LongNotesShowAsAWrappedHintOfReadableWidth) {
    // One line of about 220 characters: narrower than the screen, far wider than reads well.
    std::string notes;
    for (int k = 1; notes.size() < 210; ++k) notes += "word" + std::to_string(k) + " ";
    notes += "last";
    writeBytes(folder / "notes" / "0001002", notes);
    QPushButton* button = testing::control<QPushButton>(*form, "notesbutton");
    QTest::mouseMove(button, QPoint(5, 5));
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &tip);
    ASSERT_TRUE(QToolTip::isVisible());
    QWidget* label = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) label = w;
    ASSERT_NE(label, nullptr);
    // About 80 characters a line at most, several lines, and the whole text.
    EXPECT_LE(label->width(), 90 * label->fontMetrics().averageCharWidth());
    EXPECT_GT(label->height(), 4 * label->fontMetrics().height());
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    EXPECT_EQ(shown.toPlainText().simplified(), QString::fromStdString("Notes for this reminder. " + notes));
    QToolTip::hideText();
}

TEST_F(MainFormCommands, TheNotesButtonOpensTheSelectedRemindersNotes) {
    QString title;
    testing::whenModal<NotesWindow>([&](NotesWindow* notes) {
        title = notes->windowTitle();
        notes->reject();
    });
    QTest::mouseClick(testing::control<QPushButton>(*form, "notesbutton"), Qt::LeftButton);
    EXPECT_EQ(title, "Notes for reminder: \"alpha\"");

    // A new reminder: the list shows no old row while it is typed; Notes saves it, then opens its notes.
    form->addButtonClicked();
    EXPECT_FALSE(listBox()->selectionModel()->hasSelection());
    EXPECT_EQ(listBox()->selectedReminder(), 0);  // none
    trigger("No&tes");                            // no name yet: said, and nothing saved or opened
    EXPECT_EQ(dialogs.texts(), Names{"Reminder must be given a name"});
    EXPECT_EQ(state.table.numReminders(), 3);
    testing::control<QLineEdit>(*form, "nameedit")->setText(QStringLiteral("delta"));
    title.clear();
    testing::whenModal<NotesWindow>([&](NotesWindow* notes) {
        title = notes->windowTitle();
        notes->reject();
    });
    trigger("No&tes");
    EXPECT_EQ(title, "Notes for reminder: \"delta\"");
    ASSERT_EQ(state.table.numReminders(), 4);
    EXPECT_EQ(fieldText(state.table[4].name), "delta");
    EXPECT_EQ(listBox()->selectedReminder(), 4);
}

// A torn or oversized file is said as such before it replaces anything, No preselected;
// the restore from a backup asks the same.
TEST_F(MainFormCommands, ImportingATornOrOversizedFileAsksBeforeItReplacesTheTable) {
    ReminderTable other = tableOf({"zulu", "yankee"});
    ASSERT_TRUE(writeFile(other, folder / "other.dat", state.files, dialogs));
    writeBytes(folder / "torn.dat", readFile(folder / "other.dat") + std::string(400, '\x05'));
    std::string many;
    const std::string record = readFile(folder / "other.dat").substr(0, sizeof(Reminder));
    for (int k = 0; k < maxReminders + 1; ++k) many += record;
    writeBytes(folder / "many.dat", many);
    writeBytes(folder / "reminders.dat_bakup_3-2024", readFile(folder / "torn.dat"));
    const std::string lossQuestion =
        "Warning: By importing reminders you will lose all currently listed reminders.   Continue?";
    const std::string torn = "The file ends inside a record: 2 whole reminders can be read.";

    dialogs.files = {(folder / "torn.dat").string()};
    dialogs.yesNo = {true, false};
    trigger("I&mport Reminders.dat");
    EXPECT_EQ(dialogs.texts("yesno"), (Names{lossQuestion, torn}));
    EXPECT_EQ(dialogs.shown.back().detail, "Do you want to import the reminders that can be read?");
    EXPECT_EQ(dialogs.preselected, std::vector<Answer>{Answer::No});
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_EQ(listed(), (Names{"alpha", "beta", "gamma"}));

    dialogs.shown.clear();
    dialogs.files = {(folder / "many.dat").string()};
    dialogs.yesNo = {true, true};
    trigger("I&mport Reminders.dat");
    EXPECT_EQ(dialogs.texts("yesno").at(1),
              "The file holds 2001 reminders; only the first 2000 can be kept.");
    EXPECT_EQ(dialogs.texts(), Names{"Reminders have been successfully imported"});
    EXPECT_EQ(state.table.numReminders(), maxReminders);

    dialogs.shown.clear();
    dialogs.files = {(folder / "reminders.dat_bakup_3-2024").string()};
    dialogs.yesNo = {true, true};
    trigger("Import from an auto-&backup");
    EXPECT_EQ(dialogs.texts("yesno"), (Names{lossQuestion, torn}));
    EXPECT_EQ(listed(), (Names{"yankee", "zulu"}));
    EXPECT_EQ(dialogs.texts(), Names{"Reminders have been successfully imported"});
}

}  // namespace
}  // namespace quillory
