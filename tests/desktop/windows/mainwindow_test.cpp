// The main window driven as a user would: the list, the editor, search and the status bar.
#include "desktop/windows/mainwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "desktop/state/programstate.h"
#include "desktop/widgets/designscale.h"
#include "desktop/windows/remindereditor.h"
#include "desktop/windows/reminderlistbox.h"
#include "engine/editor/reminderlist.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "engine/store/notes.h"
#include "engine/store/notesbatch.h"
#include "support/controls.h"
#include "support/layout_check.h"
#include "support/quiet_host.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using quillory::testing::ScriptedDialogs;

using testing::control;
using testing::QuietHost;

constexpr int today = dayNumber(2026, 12, 24);  // a Thursday

Reminder reminder(const std::string& name, Period period = Period::Yearly, int date = today + 100) {
    Reminder r;
    std::memset(&r, 0, sizeof r);
    setFieldText(r.name, name);
    r.date = date;
    r.period = static_cast<std::uint8_t>(period);
    r.enabled = 1;
    return r;
}

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() : clock(today + 0.5), state(dialogs, clock, locale) {
        state.flags.dataFilePath = folder / "reminders.dat";  // every saved change is written there
    }

    // Puts the reminders into the table and the window on screen.
    void open(const std::vector<Reminder>& reminders) {
        for (const Reminder& r : reminders) state.table.append(r);
        form = std::make_unique<MainWindow>(state, host);
        form->setupFormDisplay();
        form->show();
    }
    // The window's controls, by their object names.
    ReminderEditor& editor() const { return *control<ReminderEditor>(*form, "editor"); }
    ReminderListBox* listBox() const { return control<ReminderListBox>(*form, "listbox"); }
    QLabel* entriesLabel() const { return control<QLabel>(*form, "entrieslabel"); }
    QLineEdit* searchEdit() const { return control<QLineEdit>(*form, "searchedit"); }
    QPushButton* searchButton() const { return control<QPushButton>(*form, "searchbutton"); }
    QCheckBox* alarmBox() const { return control<QCheckBox>(*form, "alarmcheckbox"); }
    QFrame* dueFrame() const { return control<QFrame>(*form, "dueframe"); }
    QLabel* dueLabel() const { return control<QLabel>(*form, "reminderduelabel"); }
    QLabel* statusPanel() const { return control<QLabel>(*form, "statuspanel"); }
    QPushButton* addButton() const { return control<QPushButton>(*form, "addbutton"); }
    QMenu* menu() const { return control<QMenu>(*form, "menu"); }
    QLineEdit* nameEdit() const { return control<QLineEdit>(editor(), "nameedit"); }
    QDateEdit* datePicker() const { return control<QDateEdit>(editor(), "datepicker"); }
    QComboBox* periodBox() const { return control<QComboBox>(editor(), "periodcombobox"); }
    QComboBox* noticeBox() const { return control<QComboBox>(editor(), "noticecombobox"); }
    QLineEdit* urlEdit() const { return control<QLineEdit>(editor(), "urledit"); }
    QLineEdit* fileEdit() const { return control<QLineEdit>(editor(), "fileedit"); }
    QPushButton* browseButton() const { return control<QPushButton>(editor(), "browsebutton"); }
    QCheckBox* enabledBox() const { return control<QCheckBox>(editor(), "enabledcheckbox"); }
    QPushButton* saveButton() const { return control<QPushButton>(editor(), "savebutton"); }
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (int k = 0; k < listBox()->count(); ++k) names.push_back(listBox()->itemText(k));
        return names;
    }
    // The name box gets the focus, as when the user clicks into it.
    void focusName() {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(nameEdit(), &in);
    }
    void choose(int position) { listBox()->setCurrentIndex(listBox()->model()->index(position, 0)); }
    std::string name(int i) const { return fieldText(state.table[i].name); }

    testing::TempFolder folder;
    ScriptedDialogs dialogs;
    FixedClock clock;
    SimpleLocale locale;
    ProgramState state;
    QuietHost host;
    std::unique_ptr<MainWindow> form;
};

TEST_F(MainWindowTest, ListsByNameWithoutCaseAndMapsEntriesToTheTable) {
    open({reminder("beta"), reminder("Alpha"), reminder("gamma")});
    EXPECT_EQ(listed(), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(entriesLabel()->text(), QStringLiteral("3 entries "));
    EXPECT_EQ(editor().editorState().index(), 2);  // the first entry is shown
    choose(1);
    EXPECT_EQ(editor().editorState().index(), 1);
    EXPECT_EQ(nameEdit()->text(), QStringLiteral("beta"));

    // One entry stays selected: neither a click below the entries nor a Ctrl-click clears it.
    QWidget* area = listBox()->viewport();
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(10, area->height() - 5));
    const QPoint second = listBox()->visualRect(listBox()->model()->index(1, 0)).center();
    QTest::mouseClick(area, Qt::LeftButton, Qt::ControlModifier, second);
    EXPECT_EQ(listBox()->itemIndex(), 1);
    QTest::mouseClick(area, Qt::LeftButton, {},
                      listBox()->visualRect(listBox()->model()->index(2, 0)).center());
    EXPECT_EQ(listBox()->itemIndex(), 2);
    EXPECT_EQ(editor().editorState().index(), 3);
}

TEST_F(MainWindowTest, FillingTheListInCheckModeLeavesTheTableAsTheWindowlessCheckSettlesIt) {
    std::vector<Reminder> reminders = {reminder("banana"), reminder("Old", Period::OnceOnly, today - 1),
                                       reminder("Apple"), reminder("apple")};
    reminders[0].expired = 1;
    for (int k : {0, 2, 3}) reminders[k].dealtWithDate = today - 400;
    ReminderTable settled;
    for (const Reminder& r : reminders) {
        settled.append(r);
        state.table.append(r);
    }
    settleListedFields(settled, clock.now());
    // How check mode filled the table when it still built the main window (which it never showed).
    state.flags.checkMode = true;
    form = std::make_unique<MainWindow>(state, host);
    form->setupFormDisplay();
    for (int i = 1; i <= settled.numReminders(); ++i)
        EXPECT_EQ(std::memcmp(&state.table[i], &settled[i], sizeof(Reminder)), 0) << i;
}

TEST_F(MainWindowTest, NewReminderIsAppendedWithAFreshIdAndSelected) {
    open({reminder("beta"), reminder("gamma")});
    addButton()->click();
    EXPECT_TRUE(editor().editorState().isNew());
    focusName();
    QTest::keyClicks(nameEdit(), QStringLiteral("Alpha"));
    EXPECT_TRUE(editor().editorState().modified());
    saveButton()->click();

    ASSERT_EQ(state.table.numReminders(), 3);
    const Reminder& r = state.table[3];
    EXPECT_EQ(name(3), "Alpha");
    EXPECT_EQ(r.period, 0);
    EXPECT_EQ(r.noticeDays, 0);
    EXPECT_EQ(r.enabled, 1);
    EXPECT_EQ(r.date, today);
    EXPECT_GT(r.id, 1000);
    EXPECT_EQ(listBox()->itemIndex(), 0);
    EXPECT_EQ(form->selectedReminder(), 3);
    EXPECT_EQ(editor().editorState().index(), 3);
    EXPECT_FALSE(editor().editorState().modified());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainWindowTest, NewWithATakenNameIsRefusedAndKeepsTheForm) {
    open({reminder("Dentist"), reminder("gym")});
    const Reminder before = state.table[1];
    form->addButtonClicked();
    focusName();
    QTest::keyClicks(nameEdit(), QStringLiteral("DENTIST"));
    urlEdit()->setText(QStringLiteral("www.teeth.example"));
    form->saveButtonClicked();
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_NE(dialogs.texts()[0].find("already exists"), std::string::npos);
    EXPECT_EQ(state.table.numReminders(), 2);
    EXPECT_EQ(std::memcmp(&state.table[1], &before, sizeof before), 0);
    EXPECT_EQ(nameEdit()->text(), QStringLiteral("DENTIST"));
    EXPECT_TRUE(editor().editorState().isNew());
    EXPECT_TRUE(editor().editorState().modified());
}

TEST_F(MainWindowTest, NewDisabledReminderWarnsAfterSaving) {
    open({reminder("beta")});
    form->addButtonClicked();
    focusName();
    QTest::keyClicks(nameEdit(), QStringLiteral("off"));
    enabledBox()->click();
    form->saveButtonClicked();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Warning: the reminder is not enabled."});
    EXPECT_EQ(state.table.numReminders(), 2);
    EXPECT_EQ(state.table[2].enabled, 0);
}

TEST_F(MainWindowTest, RenameMovesTheEntryAndKeepsItSelected) {
    open({reminder("apple"), reminder("banana"), reminder("cherry")});
    EXPECT_EQ(editor().editorState().index(), 1);
    focusName();
    nameEdit()->selectAll();
    QTest::keyClicks(nameEdit(), QStringLiteral("date"));
    form->saveButtonClicked();
    EXPECT_EQ(listed(), (std::vector<std::string>{"banana", "cherry", "date"}));
    EXPECT_EQ(listBox()->itemIndex(), 2);
    EXPECT_EQ(form->selectedReminder(), 1);
    EXPECT_EQ(state.table.numReminders(), 3);
    EXPECT_EQ(name(1), "date");
    // A second save under the new name updates the same record.
    urlEdit()->setText(QStringLiteral("x"));
    form->saveButtonClicked();
    EXPECT_EQ(state.table.numReminders(), 3);
    EXPECT_EQ(fieldText(state.table[1].url), "x");
}

TEST_F(MainWindowTest, RenameWithoutTheNameBoxTakingTheFocusRenamesAndAddsNoCopy) {
    // Text dropped onto the name box, or typed into a box that kept the focus while the form was
    // refilled, changes the name without the box being entered.
    open({reminder("apple"), reminder("banana")});
    nameEdit()->setText(QStringLiteral("apricot"));
    ASSERT_TRUE(editor().editorState().enteredName().empty());
    form->saveButtonClicked();
    EXPECT_EQ(state.table.numReminders(), 2);
    EXPECT_EQ(name(1), "apricot");
    EXPECT_EQ(listed(), (std::vector<std::string>{"apricot", "banana"}));
    EXPECT_EQ(form->selectedReminder(), 1);

    // New, a name, Save by its Alt+S key (the name box keeps the focus), more letters, Save again: the
    // box was entered while empty, and the second save must rename the reminder just added.
    form->addButtonClicked();
    focusName();
    QTest::keyClicks(nameEdit(), QStringLiteral("cherry"));
    form->saveButtonClicked();
    QTest::keyClicks(nameEdit(), QStringLiteral(" pie"));
    form->saveButtonClicked();
    EXPECT_EQ(state.table.numReminders(), 3);
    EXPECT_EQ(listed(), (std::vector<std::string>{"apricot", "banana", "cherry pie"}));
}

TEST_F(MainWindowTest, InvalidNoticeKeepsTheOldValueAndTheNoticeBoxTakesDigitsOnly) {
    Reminder r = reminder("rent", Period::Weekly);
    r.noticeDays = 4;
    open({r});
    QLineEdit* notice = noticeBox()->lineEdit();
    notice->clear();
    QTest::keyClicks(notice, QStringLiteral("1x2-"));
    EXPECT_EQ(notice->text(), QStringLiteral("12"));
    QTest::keyClick(notice, Qt::Key_Backspace);
    EXPECT_EQ(notice->text(), QStringLiteral("1"));
    // Keys that type no printable character keep their editing work, as the window system sends them.
    const auto send = [notice](Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(notice, &press);
    };
    notice->setText(QStringLiteral("34"));
    notice->setCursorPosition(0);
    send(Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    EXPECT_EQ(notice->text(), QStringLiteral("4"));
    send(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    QTest::keyClicks(notice, QStringLiteral("9"));
    EXPECT_EQ(notice->text(), QStringLiteral("9"));

    notice->setText(QStringLiteral("abc"));  // pasted: the filter only stops typing
    urlEdit()->setText(QStringLiteral("www.rent.example"));
    form->saveButtonClicked();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Invalid No. days notice"});
    EXPECT_EQ(state.table[1].noticeDays, 4);
    EXPECT_EQ(fieldText(state.table[1].url), "www.rent.example");
}

TEST_F(MainWindowTest, SavingWarnsAboutDaysAfterThe28th) {
    open({reminder("rent", Period::Monthly, dayNumber(2027, 1, 30)),
          reminder("leap", Period::Yearly, dayNumber(2028, 2, 29))});
    // "leap" is listed first.
    form->saveButtonClicked();
    choose(1);
    form->saveButtonClicked();
    EXPECT_EQ(
        dialogs.texts(),
        (std::vector<std::string>{
            "Warning: this date will not trigger a\rreminder every year. Consider using 28th.",
            "Warning: this date may not trigger a\rreminder for every desired month\r(as it is greater than "
            "the 28th)."}));
}

TEST_F(MainWindowTest, EmptyNameIsRefused) {
    open({reminder("rent")});
    nameEdit()->clear();
    form->saveButtonClicked();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Reminder must be given a name"});
    EXPECT_EQ(name(1), "rent");
}

TEST_F(MainWindowTest, ChangesAreOfferedForSavingWhenAnotherEntryIsChosen) {
    open({reminder("apple"), reminder("banana")});
    urlEdit()->setText(QStringLiteral("lost"));
    dialogs.yesNo = {false};
    choose(1);
    EXPECT_EQ(dialogs.texts("yesno"), std::vector<std::string>{"Current reminder has been modified.  Save?"});
    EXPECT_EQ(fieldText(state.table[1].url), "");
    EXPECT_EQ(editor().editorState().index(), 2);

    urlEdit()->setText(QStringLiteral("kept"));
    dialogs.yesNo = {true};
    choose(0);
    EXPECT_EQ(fieldText(state.table[2].url), "kept");
    EXPECT_EQ(editor().editorState().index(), 1);

    // checkToSave: Cancel answers false and keeps the changes; No leaves them unsaved.
    urlEdit()->setText(QStringLiteral("pending"));
    dialogs.yesNoCancel = {Answer::Cancel, Answer::No};
    EXPECT_FALSE(form->checkToSave());
    EXPECT_TRUE(form->checkToSave());
    EXPECT_EQ(fieldText(state.table[1].url), "");
    EXPECT_EQ(urlEdit()->text(), QStringLiteral("pending"));
}

TEST_F(MainWindowTest, ClickingTheSelectedEntryAfterNewGoesBackToItAfterAsking) {
    open({reminder("apple"), reminder("banana")});
    form->addButtonClicked();
    focusName();
    QTest::keyClicks(nameEdit(), QStringLiteral("cherry"));
    QWidget* area = listBox()->viewport();
    const QPoint first = listBox()->visualRect(listBox()->model()->index(0, 0)).center();
    dialogs.yesNo = {false};
    QTest::mouseClick(area, Qt::LeftButton, {}, first);
    EXPECT_EQ(dialogs.texts("yesno"), std::vector<std::string>{"Current reminder has been modified.  Save?"});
    EXPECT_FALSE(editor().editorState().isNew());
    EXPECT_EQ(nameEdit()->text(), QStringLiteral("apple"));
    EXPECT_EQ(state.table.numReminders(), 2);
    // Without New, clicking the selected entry leaves the form alone.
    urlEdit()->setText(QStringLiteral("typed"));
    QTest::mouseClick(area, Qt::LeftButton, {}, first);
    EXPECT_EQ(urlEdit()->text(), QStringLiteral("typed"));
    EXPECT_EQ(dialogs.texts("yesno").size(), 1u);
}

TEST_F(MainWindowTest, NewIsRefusedWhenTheTableIsFull) {
    std::vector<Reminder> all(maxReminders, reminder("r"));
    open(all);
    urlEdit()->setText(QStringLiteral("typed"));
    form->addButtonClicked();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Cannot add any more reminders. Max =2000"});
    EXPECT_FALSE(editor().editorState().isNew());
    EXPECT_EQ(urlEdit()->text(), QStringLiteral("typed"));
}

// What the user saves is on the disk at once, without waiting for the exit; a deleted reminder's
// notes go only with a data file that no longer holds it.
TEST_F(MainWindowTest, EverySavedChangeIsInTheDataFileAtOnceAndNotesGoOnlyAfterTheirReminder) {
    open({reminder("beta"), reminder("gamma")});
    for (int i = 1; i <= 2; ++i) state.table[i].id = static_cast<std::uint16_t>(1000 + i);
    const auto onDisk = [this] {
        ReminderTable t;
        readReminders(t, state.flags.dataFilePath);
        std::vector<std::string> names;
        for (const Reminder& r : t) names.push_back(fieldText(r.name));
        return names;
    };
    addButton()->click();
    focusName();
    QTest::keyClicks(nameEdit(), QStringLiteral("Alpha"));
    saveButton()->click();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"beta", "gamma", "Alpha"}));

    const std::filesystem::path notes = notesPath(state.flags.dataFilePath, 1001);
    std::filesystem::create_directories(notes.parent_path());
    testing::writeBytes(notes, "call first");
    // A data file that cannot be written keeps the reminder there, and so its notes.
    std::filesystem::permissions(state.flags.dataFilePath, std::filesystem::perms::owner_read);
    choose(1);  // "beta"
    dialogs.yesNo = {true};
    form->deleteButtonClicked();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"beta", "gamma", "Alpha"}));
    // Set aside until a data file without the reminder is written; a start before that puts them back.
    std::filesystem::path setAside = notes;
    setAside += ".deleted";
    EXPECT_EQ(testing::readFile(setAside), "call first");
    {
        ReminderTable onDiskTable;
        ASSERT_TRUE(readReminders(onDiskTable, state.flags.dataFilePath).accepted);
        finishPendingNotes(onDiskTable, state.flags.dataFilePath, state.files);
        EXPECT_EQ(testing::readFile(notes), "call first");
        setNotesAside(state.flags.dataFilePath, 1001, state.files);
    }
    EXPECT_EQ(dialogs.texts().back(),
              "Cannot save " + state.flags.dataFilePath.string() + ": the file is read-only.");
    std::filesystem::permissions(state.flags.dataFilePath, std::filesystem::perms::owner_all);
    choose(1);  // "gamma"
    dialogs.yesNo = {true};
    form->deleteButtonClicked();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"Alpha"}));
    EXPECT_FALSE(std::filesystem::exists(notes));
    EXPECT_FALSE(std::filesystem::exists(setAside));
}

TEST_F(MainWindowTest, DeletingTheThirdOfFiveShiftsRecordsAndEntries) {
    std::vector<Reminder> five;
    for (const char* n : {"e", "d", "c", "b", "a"}) five.push_back(reminder(n));
    open(five);  // listed a..e, carrying 5..1
    for (int i = 1; i <= 5; ++i) state.table[i].id = static_cast<std::uint16_t>(1000 + i);
    int deleted = 0;
    QObject::connect(&editor(), &ReminderEditor::reminderDeleted, [&](std::uint16_t id) { deleted = id; });
    choose(2);  // "c", record 3
    dialogs.yesNo = {true};
    form->deleteButtonClicked();
    EXPECT_EQ(deleted, 1003);
    ASSERT_EQ(state.table.numReminders(), 4);
    EXPECT_EQ(name(3), "b");
    EXPECT_EQ(name(4), "a");
    EXPECT_EQ(state.table[3].id, 1004);
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b", "d", "e"}));
    const int carried[] = {4, 3, 2, 1};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(listBox()->itemIndex(k), carried[k]);
    // The entry now at the removed one's place is shown.
    EXPECT_EQ(listBox()->itemIndex(), 2);
    EXPECT_EQ(nameEdit()->text(), QStringLiteral("d"));
    EXPECT_EQ(entriesLabel()->text(), QStringLiteral("4 entries "));
}

TEST_F(MainWindowTest, DeletingTheLastReminderEmptiesTheFormAndTheNextSaveAppendsRecordOne) {
    open({reminder("only")});
    dialogs.yesNo = {false, true};
    QTest::keyClick(listBox(), Qt::Key_Delete);  // Delete in the list asks too; No keeps it
    EXPECT_EQ(dialogs.texts("yesno"),
              std::vector<std::string>{"Are you sure you want to delete the selected reminder?"});
    EXPECT_EQ(state.table.numReminders(), 1);
    form->deleteButtonClicked();
    EXPECT_EQ(state.table.numReminders(), 0);
    EXPECT_EQ(editor().editorState().index(), -1);
    EXPECT_TRUE(nameEdit()->text().isEmpty());
    EXPECT_EQ(entriesLabel()->text(), QStringLiteral("0 entries "));
    form->deleteButtonClicked();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"No reminders to delete"});

    focusName();
    QTest::keyClicks(nameEdit(), QStringLiteral("again"));
    form->saveButtonClicked();
    ASSERT_EQ(state.table.numReminders(), 1);
    EXPECT_EQ(name(1), "again");
    EXPECT_GT(state.table[1].id, 1000);
    EXPECT_EQ(listed(), std::vector<std::string>{"again"});
}

TEST_F(MainWindowTest, SearchMovesThroughMatchesAsTheUserTypes) {
    Reminder mail = reminder("dentist");
    setFieldText(mail.email, "jo@surgery.net");
    open({reminder("apple"), reminder("apricot"), reminder("banana"), mail});
    choose(2);  // banana
    QTest::keyClicks(searchEdit(), QStringLiteral("a"));
    EXPECT_EQ(listBox()->itemIndex(), 0);
    QTest::keyClicks(searchEdit(), QStringLiteral("p"));
    EXPECT_EQ(listBox()->itemIndex(), 1);
    QTest::keyClicks(searchEdit(), QStringLiteral("p"));
    EXPECT_EQ(listBox()->itemIndex(), 0);
    EXPECT_EQ(nameEdit()->text(), QStringLiteral("apple"));

    // Found only in the selected entry: nothing moves, nothing is said, not even for the button.
    searchButton()->click();
    EXPECT_EQ(listBox()->itemIndex(), 0);

    // Missed while typing: silent; after Enter or the button: reported.
    searchEdit()->setText(QStringLiteral("kiwi"));
    QTest::keyClick(searchEdit(), Qt::Key_Return);
    searchButton()->click();
    EXPECT_EQ(dialogs.texts(),
              (std::vector<std::string>{"      Text not found      ", "      Text not found      "}));

    searchEdit()->setText(QStringLiteral("SURGERY"));
    EXPECT_EQ(form->selectedReminder(), 4);
    searchEdit()->setText(QStringLiteral("   "));
    EXPECT_EQ(form->selectedReminder(), 4);
}

TEST_F(MainWindowTest, AlarmBellIsRecordOnesByte) {
    Reminder first = reminder("first");
    first.alarm = 1;
    open({first, reminder("second")});
    EXPECT_TRUE(alarmBox()->isChecked());
    alarmBox()->click();
    EXPECT_EQ(state.table[1].alarm, 0);
    alarmBox()->click();
    EXPECT_EQ(state.table[1].alarm, 1);
    EXPECT_EQ(state.table[2].alarm, 0);
}

TEST_F(MainWindowTest, MenuHasEveryCommandInOrder) {
    open({reminder("a")});
    QStringList captions;
    for (QAction* action : menu()->actions())
        if (action->isVisible()) captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions.join(QLatin1Char('|')).toStdString(),
              "&New|&Delete|-|&Save|-|&Report|Loo&k ahead|Ca&lendar|&Check reminders|-|No&tes|-|"
              "E&xport Reminders.dat|&Export Reminders as CSV file|Export Reminders as iCalendar &file...|"
              "I&mport Reminders.dat|"
              "Import from an auto-&backup|Im&port iCalendar file...|S&ync with the calendar server "
              "now|-|&Options|-|&Help|&About|-|&Quit");
}

TEST_F(MainWindowTest, MenuOpensUnderItsButtonFromTheKeyboardAndAtThePointerWhenClickedInsideTheWindow) {
    open({reminder("a")});
    auto* button = control<QPushButton>(*form, "menubutton");
    // The button is at the window's right edge, too near it for the menu: their right edges line up.
    const QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    const QPoint underButton(buttonRect.right() + 1 - menu()->sizeHint().width(), buttonRect.bottom() + 1);
    // Far from the button, low in the window: the menu opens above the pointer, as far up as the window lets
    // it.
    const QPoint pointer = form->mapToGlobal(QPoint(60, 400));
    const QPoint abovePointer(pointer.x(),
                              std::max(form->geometry().top(), pointer.y() - menu()->sizeHint().height()));
    QCursor::setPos(pointer);
    ASSERT_EQ(QCursor::pos(), pointer);
    struct Case {
        const char* how;
        std::function<void()> open;
        QPoint at;
    };
    const Case cases[] = {
        {"Space on the button", [&] { QTest::keyClick(button, Qt::Key_Space); }, underButton},
        {"the Menu key in the list", [&] { QTest::keyClick(listBox(), Qt::Key_Menu); }, underButton},
        {"Shift+F10 on the button", [&] { QTest::keyClick(button, Qt::Key_F10, Qt::ShiftModifier); },
         underButton},
        {"a click", [&] { QTest::mouseClick(button, Qt::LeftButton); }, abovePointer},
        {"Space after a click", [&] { QTest::keyClick(button, Qt::Key_Space); }, underButton},
    };
    for (const Case& c : cases) {
        c.open();
        EXPECT_TRUE(menu()->isVisible()) << c.how;
        EXPECT_EQ(menu()->pos(), c.at) << c.how << ": " << menu()->pos().x() << "," << menu()->pos().y();
        EXPECT_TRUE(form->geometry().contains(menu()->geometry())) << c.how;
        menu()->hide();
    }
}

TEST_F(MainWindowTest, TheListShowsClearlyWhenItHasTheFocus) {
    open({reminder("a"), reminder("b")});
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const QRect row = listBox()->visualRect(listBox()->currentIndex());
    ASSERT_FALSE(row.isEmpty());
    const auto rowImage = [&] { return listBox()->viewport()->grab(row).toImage(); };
    listBox()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(listBox()->hasFocus());
    const QImage focused = rowImage();
    nameEdit()->setFocus(Qt::MouseFocusReason);
    const QImage unfocused = rowImage();
    ASSERT_EQ(focused.size(), unfocused.size());
    // Pixels that differ plainly, not by a shade: at least a line along the row.
    int plain = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x) {
            const QColor a = focused.pixelColor(x, y), b = unfocused.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                    std::abs(a.blue() - b.blue()) >
                150)
                ++plain;
        }
    EXPECT_GE(plain, row.width());
}

TEST_F(MainWindowTest, EveryControlStaysWholeAndApartFromTheMinimumSizeUp) {
    open({reminder("a")});
    const QSize minimum = form->minimumSize();
    for (const QSize size : {minimum, QSize(minimum.width() + 57, minimum.height() + 31),
                             QSize(designPixels(form.get(), MainWindow::designWidth),
                                   designPixels(form.get(), MainWindow::designHeight)),
                             QSize(1900, 1000)}) {
        form->resize(size);
        ASSERT_EQ(form->size(), size);
        EXPECT_EQ(testing::layoutFaults(form->centralWidget(), testing::mainWindowTouching), "")
            << size.width() << "x" << size.height();
    }
}

TEST_F(MainWindowTest, StatusBarTellsOfADisabledOrPastReminder) {
    Reminder off = reminder("off");
    off.enabled = 0;
    open({off, reminder("yesterday", Period::OnceOnly, today - 1)});
    form->refresh();
    const std::string date = "   Thursday  24/12/2026";
    EXPECT_EQ(statusPanel()->text().toStdString(),
              date + std::string(28, ' ') + "Selected reminder is not enabled");
    choose(1);
    EXPECT_EQ(statusPanel()->text().toStdString(),
              date + std::string(28, ' ') + "Date for selected reminder has past");
    EXPECT_EQ(state.table[2].expired, 1);

    // A narrow bar gives up the blanks, down to none, but never the message.
    form->setMinimumSize(0, 0);
    form->resize(200, form->height());
    form->refresh();
    EXPECT_EQ(statusPanel()->text().toStdString(), date + "Date for selected reminder has past");
}

TEST_F(MainWindowTest, StatusBarTellsTheNextDateWithItsSpan) {
    open({reminder("a once", Period::OnceOnly, today), reminder("b weekly", Period::Weekly, today + 1),
          reminder("c monthly", Period::Monthly, dayNumber(2027, 1, 2))});
    const std::string front = "   Thursday  24/12/2026" + std::string(28, ' ');
    form->refresh();
    EXPECT_EQ(statusPanel()->text().toStdString(),
              front + "Date for selected reminder is: Today 24/12/2026 (in 0 days)");
    choose(1);
    EXPECT_EQ(statusPanel()->text().toStdString(),
              front + "Next date for selected reminder is: Friday 25/12/2026 (in 1 day)");
    choose(2);
    EXPECT_EQ(statusPanel()->text().toStdString(),
              front + "Next date for selected reminder is: Saturday 02/01/2027 (in 9 days = 1.3 wks)");
}

TEST_F(MainWindowTest, RefillingTheListRenewsTheStatusBarAndTheDueLabel) {
    open({reminder("a once", Period::OnceOnly, today), reminder("b weekly", Period::Weekly, today + 1)});
    choose(1);
    ASSERT_NE(statusPanel()->text().indexOf("Friday 25/12/2026"), -1);
    ASSERT_NE(dueLabel()->text().indexOf("1 reminder is"), -1);

    // An import replaces the table and refills the list, with no further event to refresh the bar.
    state.table = ReminderTable();
    state.table.append(reminder("c monthly", Period::Monthly, dayNumber(2027, 1, 2)));
    form->setupFormDisplay();
    EXPECT_EQ(statusPanel()->text().toStdString(),
              "   Thursday  24/12/2026" + std::string(28, ' ') +
                  "Next date for selected reminder is: Saturday 02/01/2027 (in 9 days = 1.3 wks)");
    EXPECT_EQ(dueLabel()->text().indexOf("1 reminder is"), -1);
}

TEST_F(MainWindowTest, DueLabelCountsCurrentRemindersThatAreNotHidden) {
    Reminder hidden = reminder("hidden", Period::OnceOnly, today);
    hidden.hide = 1;
    Reminder later = reminder("later", Period::OnceOnly, today + 30);
    open({reminder("today", Period::OnceOnly, today), reminder("tomorrow", Period::OnceOnly, today + 1),
          hidden, later});
    state.table[2].noticeDays = 1;
    form->refresh();
    EXPECT_EQ(dueLabel()->text(), QStringLiteral("- 2 reminders are current -"));
    EXPECT_NE(dueLabel()->styleSheet().indexOf(QLatin1String("#008000")), -1);
    state.table[2].noticeDays = 0;
    form->refresh();
    EXPECT_EQ(dueLabel()->text(), QStringLiteral("- 1 reminder is current -"));
    state.table[1].enabled = 0;
    form->refresh();
    EXPECT_EQ(dueLabel()->text(), QStringLiteral("- No reminders are current -"));
    EXPECT_NE(dueLabel()->styleSheet().indexOf(QLatin1String("#808080")), -1);

    // A hidden window (check mode) leaves the label alone.
    state.table[1].enabled = 1;
    form->hide();
    form->doReminderDueLabel();
    EXPECT_EQ(dueLabel()->text(), QStringLiteral("- No reminders are current -"));
}

TEST_F(MainWindowTest, ChangingTheDateRewritesThePeriodListAndKeepsTheChoice) {
    open({reminder("club", Period::SecondWeekdayInMonth, dayNumber(2027, 6, 7))});  // a Monday in June
    QComboBox* periods = periodBox();
    EXPECT_EQ(periods->currentIndex(), 18);
    EXPECT_EQ(periods->itemText(18), QStringLiteral("2nd Monday each June"));
    EXPECT_EQ(periods->itemText(27), QStringLiteral("Last Monday every June"));
    EXPECT_EQ(periods->count(), static_cast<int>(periodKinds.size()));
    EXPECT_FALSE(editor().editorState().modified());
    editor().setPickerDate(dayNumber(2027, 3, 10));  // a Wednesday in March
    EXPECT_EQ(periods->itemText(13), QStringLiteral("1st Wednesday each month"));
    EXPECT_EQ(periods->itemText(18), QStringLiteral("2nd Wednesday each March"));
    EXPECT_EQ(periods->currentIndex(), 18);
    EXPECT_TRUE(editor().editorState().modified());
    EXPECT_EQ(datePicker()->toolTip(), QStringLiteral("Wednesday, 10 March 2027"));
}

TEST_F(MainWindowTest, BrowsePutsTheChosenFileIntoTheFileBox) {
    open({reminder("tax")});
    dialogs.files = {"", "/home/jo/tax return.pdf"};
    browseButton()->click();
    EXPECT_TRUE(fileEdit()->text().isEmpty());
    EXPECT_FALSE(editor().editorState().modified());
    browseButton()->click();
    EXPECT_EQ(fileEdit()->text(), QStringLiteral("/home/jo/tax return.pdf"));
    EXPECT_TRUE(editor().editorState().modified());
    EXPECT_EQ(dialogs.texts("file"), (std::vector<std::string>{"Select file", "Select file"}));
}

TEST_F(MainWindowTest, LettersOutsideWindows1252AreNamedAndKeptOnlyOnYes) {
    open({reminder("x")});
    focusName();
    nameEdit()->setText(QString::fromUtf8("\u0141ukasz Caf\u00e9 \u20ac5"));
    // No: back to the form as typed, nothing stored.
    dialogs.yesNo = {false};
    form->saveButtonClicked();
    ASSERT_EQ(dialogs.texts("yesno").size(), 1u);
    EXPECT_NE(dialogs.texts("yesno")[0].find("cannot be kept: \u0141"), std::string::npos);
    EXPECT_EQ(name(1), "x");
    EXPECT_EQ(nameEdit()->text().toStdString(), "\u0141ukasz Caf\u00e9 \u20ac5");
    EXPECT_TRUE(editor().editorState().modified());
    // Yes: stored with "?" for the letter, in the list as in the box.
    dialogs.yesNo = {true};
    form->saveButtonClicked();
    EXPECT_EQ(name(1),
              "?ukasz Caf\xE9 \x80"
              "5");
    EXPECT_EQ(listBox()->itemText(0),
              "?ukasz Caf\xE9 \x80"
              "5");
    // The box shows what was stored, and saving again asks nothing and adds no copy.
    EXPECT_EQ(nameEdit()->text().toStdString(), "?ukasz Caf\u00e9 \u20ac5");
    EXPECT_FALSE(editor().editorState().modified());
    form->saveButtonClicked();
    EXPECT_EQ(dialogs.texts("yesno").size(), 2u);
    EXPECT_EQ(state.table.numReminders(), 1);
    EXPECT_EQ(listed().size(), 1u);
    // The box takes 200 characters, one byte each in the record.
    nameEdit()->setText(QString(250, QLatin1Char('n')));
    EXPECT_EQ(nameEdit()->text().size(), 200);
}

TEST_F(MainWindowTest, ALinkThatWouldBreakIsRefusedAndALongOneCutWithAWord) {
    open({reminder("photos")});
    // Picked from a folder whose name Windows-1252 cannot hold: refused, the box stays empty.
    dialogs.files = {"/home/jo/Zdj\u0119cia/a.jpg"};
    browseButton()->click();
    EXPECT_TRUE(fileEdit()->text().isEmpty());
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_NE(dialogs.texts()[0].find("the file name cannot be kept: \u0119"), std::string::npos);
    // Typed or pasted into the box, it is refused at Save.
    fileEdit()->setText(QString::fromUtf8("/home/jo/Zdj\u0119cia/a.jpg"));
    form->saveButtonClicked();
    EXPECT_EQ(dialogs.texts().size(), 2u);
    EXPECT_EQ(fieldText(state.table[1].fileName), "");
    EXPECT_EQ(fileEdit()->text(), QString::fromUtf8("/home/jo/Zdj\u0119cia/a.jpg"));

    // A paste beyond 254 characters keeps the first ones and says how many were left out.
    fileEdit()->clear();
    urlEdit()->clear();
    urlEdit()->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("www.a.example/") + QString(300, QLatin1Char('p')));
    urlEdit()->paste();
    EXPECT_EQ(urlEdit()->text().size(), linkLimit);
    EXPECT_TRUE(urlEdit()->text().startsWith(QStringLiteral("www.a.example/")));
    EXPECT_EQ(dialogs.texts().back(), "A link holds at most 254 characters: 60 characters were left out.");
}

TEST_F(MainWindowTest, NoticeBoxTakesOnlyDigitsTypedWithTheFocusOnIt) {
    Reminder r = reminder("rent", Period::Weekly);
    r.noticeDays = 4;
    open({r});
    QComboBox* notice = noticeBox();
    notice->setFocus();
    notice->clearEditText();
    // The keyboard delivers the keys to the focused combo box, not to its line edit.
    QTest::keyClicks(notice, QStringLiteral("14x"));
    EXPECT_EQ(notice->currentText(), QStringLiteral("14"));
    QTest::keyClick(notice, Qt::Key_Backspace);
    QTest::keyClicks(notice, QStringLiteral("a2"));
    EXPECT_EQ(notice->currentText(), QStringLiteral("12"));
    form->saveButtonClicked();
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_EQ(state.table[1].noticeDays, 12);
}

TEST_F(MainWindowTest, EnterPressesTheFocusedButton) {
    open({reminder("rent")});
    QPushButton* add = addButton();
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_TRUE(editor().editorState().isNew());

    QTest::keyClicks(nameEdit(), QStringLiteral("gas"));
    QPushButton* save = saveButton();
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(state.table.numReminders(), 2);
    EXPECT_EQ(name(2), "gas");
}

TEST_F(MainWindowTest, DueLabelsFrameShowsAllFourEdges) {
    open({reminder("rent")});
    QFrame* frame = dueFrame();
    const QImage image = frame->grab().toImage();
    const int background = frame->palette().color(QPalette::Window).lightness();
    // An edge shows when a line of it, within three pixels of the side, is clearly darker than the window.
    const auto shows = [&](bool vertical, int from, int step) {
        for (int k = 0, at = from; k < 3; ++k, at += step) {
            int dark = 0;
            const int length = vertical ? image.height() : image.width();
            for (int t = 4; t < length - 4; ++t) {
                const QColor c = vertical ? image.pixelColor(at, t) : image.pixelColor(t, at);
                if (background - c.lightness() >= 40) ++dark;
            }
            if (dark >= (length - 8) * 9 / 10) return true;
        }
        return false;
    };
    EXPECT_TRUE(shows(false, 0, 1)) << "top";
    EXPECT_TRUE(shows(true, 0, 1)) << "left";
    EXPECT_TRUE(shows(false, image.height() - 1, -1)) << "bottom";
    EXPECT_TRUE(shows(true, image.width() - 1, -1)) << "right";
}

TEST_F(MainWindowTest, TypingAWholeDateInTheShortDateFormatSetsIt) {
    struct Case {
        QLocale locale;
        QString typed;
    };
    const Case cases[] = {
        {QLocale::c(), QStringLiteral("15 Mar 2027")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QStringLiteral("15/03/2027")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("3/15/2027")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("15.03.2027")},
    };
    const QLocale before;
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        form.reset();
        state.table = ReminderTable();
        open({reminder("rent")});
        QDateEdit* picker = datePicker();
        // A click into the box, as the user puts the cursor there, then the date typed whole.
        QLineEdit* edit = picker->findChild<QLineEdit*>();
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(6, edit->height() / 2));
        QTest::keyClicks(picker, c.typed);
        EXPECT_EQ(picker->date(), QDate(2027, 3, 15))
            << c.typed.toStdString() << " gave " << picker->text().toStdString();
    }
    QLocale::setDefault(before);
}

}  // namespace
}  // namespace quillory
