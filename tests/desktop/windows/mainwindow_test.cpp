// The main window driven as a user would: the list, the editor, search and the status bar.
#include "desktop/windows/mainwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "desktop/app/programstate.h"
#include "desktop/windows/remindereditor.h"
#include "desktop/windows/reminderlistbox.h"
#include "engine/editor/reminderlist.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/record/text.h"
#include "support/quiet_host.h"
#include "support/scripted_dialogs.h"

namespace quillory {
namespace {

using quillory::testing::ScriptedDialogs;

using testing::QuietHost;

constexpr int today = daynumber(2026, 12, 24);  // a Thursday

treminder reminder(const std::string& name, tperiod period = tperiod::yearly, int date = today + 100) {
    treminder r;
    std::memset(&r, 0, sizeof r);
    setfieldtext(r.name, name);
    r.date = date;
    r.period = static_cast<std::uint8_t>(period);
    r.enabled = 1;
    return r;
}

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() : clock(today + 0.5), state(dialogs, clock, locale) {}

    // Puts the reminders into the table and the window on screen.
    void open(const std::vector<treminder>& reminders) {
        for (const treminder& r : reminders) state.table.append(r);
        form = std::make_unique<MainWindow>(state, host);
        form->setupformdisplay();
        form->show();
    }
    ReminderEditor& editor() { return *form->editor; }
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (int k = 0; k < form->listbox->count(); ++k) names.push_back(form->listbox->itemtext(k));
        return names;
    }
    // The name box gets the focus, as when the user clicks into it.
    void focusname() {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(editor().nameedit, &in);
    }
    void choose(int position) { form->listbox->setCurrentIndex(form->listbox->model()->index(position, 0)); }
    std::string name(int i) const { return fieldtext(state.table[i].name); }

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
    EXPECT_EQ(form->entrieslabel->text(), QStringLiteral("3 entries "));
    EXPECT_EQ(editor().editorindex, 2);  // the first entry is shown
    choose(1);
    EXPECT_EQ(editor().editorindex, 1);
    EXPECT_EQ(editor().nameedit->text(), QStringLiteral("beta"));

    // One entry stays selected: neither a click below the entries nor a Ctrl-click clears it.
    QWidget* area = form->listbox->viewport();
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(10, area->height() - 5));
    const QPoint second = form->listbox->visualRect(form->listbox->model()->index(1, 0)).center();
    QTest::mouseClick(area, Qt::LeftButton, Qt::ControlModifier, second);
    EXPECT_EQ(form->listbox->itemindex(), 1);
    QTest::mouseClick(area, Qt::LeftButton, {},
                      form->listbox->visualRect(form->listbox->model()->index(2, 0)).center());
    EXPECT_EQ(form->listbox->itemindex(), 2);
    EXPECT_EQ(editor().editorindex, 3);
}

TEST_F(MainWindowTest, FillingTheListInCheckModeLeavesTheTableAsTheWindowlessCheckSettlesIt) {
    std::vector<treminder> reminders = {reminder("banana"), reminder("Old", tperiod::onceonly, today - 1),
                                        reminder("Apple"), reminder("apple")};
    reminders[0].expired = 1;
    for (int k : {0, 2, 3}) reminders[k].dealtwithdate = today - 400;
    ReminderTable settled;
    for (const treminder& r : reminders) {
        settled.append(r);
        state.table.append(r);
    }
    settlelistedfields(settled, clock.now());
    // How check mode filled the table when it still built the main window (which it never showed).
    state.flags.checkmode = true;
    form = std::make_unique<MainWindow>(state, host);
    form->setupformdisplay();
    for (int i = 1; i <= settled.numreminders; ++i)
        EXPECT_EQ(std::memcmp(&state.table[i], &settled[i], sizeof(treminder)), 0) << i;
}

TEST_F(MainWindowTest, NewReminderIsAppendedWithAFreshIdAndSelected) {
    open({reminder("beta"), reminder("gamma")});
    form->addbutton->click();
    EXPECT_TRUE(editor().editornew);
    focusname();
    QTest::keyClicks(editor().nameedit, QStringLiteral("Alpha"));
    EXPECT_TRUE(editor().editormodified);
    editor().savebutton->click();

    ASSERT_EQ(state.table.numreminders, 3);
    const treminder& r = state.table[3];
    EXPECT_EQ(name(3), "Alpha");
    EXPECT_EQ(r.period, 0);
    EXPECT_EQ(r.noticedays, 0);
    EXPECT_EQ(r.enabled, 1);
    EXPECT_EQ(r.date, today);
    EXPECT_GT(r.id, 1000);
    EXPECT_EQ(form->listbox->itemindex(), 0);
    EXPECT_EQ(form->selectedreminder(), 3);
    EXPECT_EQ(editor().editorindex, 3);
    EXPECT_FALSE(editor().editormodified);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainWindowTest, NewWithATakenNameIsRefusedAndKeepsTheForm) {
    open({reminder("Dentist"), reminder("gym")});
    const treminder before = state.table[1];
    form->addbuttonclick();
    focusname();
    QTest::keyClicks(editor().nameedit, QStringLiteral("DENTIST"));
    editor().urledit->setText(QStringLiteral("www.teeth.example"));
    form->savebuttonclick();
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_NE(dialogs.texts()[0].find("already exists"), std::string::npos);
    EXPECT_EQ(state.table.numreminders, 2);
    EXPECT_EQ(std::memcmp(&state.table[1], &before, sizeof before), 0);
    EXPECT_EQ(editor().nameedit->text(), QStringLiteral("DENTIST"));
    EXPECT_TRUE(editor().editornew);
    EXPECT_TRUE(editor().editormodified);
}

TEST_F(MainWindowTest, NewDisabledReminderWarnsAfterSaving) {
    open({reminder("beta")});
    form->addbuttonclick();
    focusname();
    QTest::keyClicks(editor().nameedit, QStringLiteral("off"));
    editor().enabledcb->click();
    form->savebuttonclick();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Warning: the reminder is not enabled."});
    EXPECT_EQ(state.table.numreminders, 2);
    EXPECT_EQ(state.table[2].enabled, 0);
}

TEST_F(MainWindowTest, RenameMovesTheEntryAndKeepsItSelected) {
    open({reminder("apple"), reminder("banana"), reminder("cherry")});
    EXPECT_EQ(editor().editorindex, 1);
    focusname();
    editor().nameedit->selectAll();
    QTest::keyClicks(editor().nameedit, QStringLiteral("date"));
    form->savebuttonclick();
    EXPECT_EQ(listed(), (std::vector<std::string>{"banana", "cherry", "date"}));
    EXPECT_EQ(form->listbox->itemindex(), 2);
    EXPECT_EQ(form->selectedreminder(), 1);
    EXPECT_EQ(state.table.numreminders, 3);
    EXPECT_EQ(name(1), "date");
    // A second save under the new name updates the same record.
    editor().urledit->setText(QStringLiteral("x"));
    form->savebuttonclick();
    EXPECT_EQ(state.table.numreminders, 3);
    EXPECT_EQ(fieldtext(state.table[1].url), "x");
}

TEST_F(MainWindowTest, RenameWithoutTheNameBoxTakingTheFocusRenamesAndAddsNoCopy) {
    // Text dropped onto the name box, or typed into a box that kept the focus while the form was
    // refilled, changes the name without the box being entered.
    open({reminder("apple"), reminder("banana")});
    editor().nameedit->setText(QStringLiteral("apricot"));
    ASSERT_TRUE(editor().enteredname.empty());
    form->savebuttonclick();
    EXPECT_EQ(state.table.numreminders, 2);
    EXPECT_EQ(name(1), "apricot");
    EXPECT_EQ(listed(), (std::vector<std::string>{"apricot", "banana"}));
    EXPECT_EQ(form->selectedreminder(), 1);

    // New, a name, Save by its Alt+S key (the name box keeps the focus), more letters, Save again: the
    // box was entered while empty, and the second save must rename the reminder just added.
    form->addbuttonclick();
    focusname();
    QTest::keyClicks(editor().nameedit, QStringLiteral("cherry"));
    form->savebuttonclick();
    QTest::keyClicks(editor().nameedit, QStringLiteral(" pie"));
    form->savebuttonclick();
    EXPECT_EQ(state.table.numreminders, 3);
    EXPECT_EQ(listed(), (std::vector<std::string>{"apricot", "banana", "cherry pie"}));
}

TEST_F(MainWindowTest, InvalidNoticeKeepsTheOldValueAndTheNoticeBoxTakesDigitsOnly) {
    treminder r = reminder("rent", tperiod::weekly);
    r.noticedays = 4;
    open({r});
    QLineEdit* notice = editor().noticecb->lineEdit();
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
    editor().urledit->setText(QStringLiteral("www.rent.example"));
    form->savebuttonclick();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Invalid No. days notice"});
    EXPECT_EQ(state.table[1].noticedays, 4);
    EXPECT_EQ(fieldtext(state.table[1].url), "www.rent.example");
}

TEST_F(MainWindowTest, SavingWarnsAboutDaysAfterThe28th) {
    open({reminder("rent", tperiod::monthly, daynumber(2027, 1, 30)),
          reminder("leap", tperiod::yearly, daynumber(2028, 2, 29))});
    // "leap" is listed first.
    form->savebuttonclick();
    choose(1);
    form->savebuttonclick();
    EXPECT_EQ(
        dialogs.texts(),
        (std::vector<std::string>{
            "Warning: this date will not trigger a\rreminder every year. Consider using 28th.",
            "Warning: this date may not trigger a\rreminder for every desired month\r(as it is greater than "
            "the 28th)."}));
}

TEST_F(MainWindowTest, EmptyNameIsRefused) {
    open({reminder("rent")});
    editor().nameedit->clear();
    form->savebuttonclick();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Reminder must be given a name"});
    EXPECT_EQ(name(1), "rent");
}

TEST_F(MainWindowTest, ChangesAreOfferedForSavingWhenAnotherEntryIsChosen) {
    open({reminder("apple"), reminder("banana")});
    editor().urledit->setText(QStringLiteral("lost"));
    dialogs.yesno = {false};
    choose(1);
    EXPECT_EQ(dialogs.texts("yesno"), std::vector<std::string>{"Current reminder has been modified.  Save?"});
    EXPECT_EQ(fieldtext(state.table[1].url), "");
    EXPECT_EQ(editor().editorindex, 2);

    editor().urledit->setText(QStringLiteral("kept"));
    dialogs.yesno = {true};
    choose(0);
    EXPECT_EQ(fieldtext(state.table[2].url), "kept");
    EXPECT_EQ(editor().editorindex, 1);

    // checktosave: Cancel answers false and keeps the changes; No leaves them unsaved.
    editor().urledit->setText(QStringLiteral("pending"));
    dialogs.yesnocancel = {Answer::cancel, Answer::no};
    EXPECT_FALSE(form->checktosave());
    EXPECT_TRUE(form->checktosave());
    EXPECT_EQ(fieldtext(state.table[1].url), "");
    EXPECT_EQ(editor().urledit->text(), QStringLiteral("pending"));
}

TEST_F(MainWindowTest, ClickingTheSelectedEntryAfterNewGoesBackToItAfterAsking) {
    open({reminder("apple"), reminder("banana")});
    form->addbuttonclick();
    focusname();
    QTest::keyClicks(editor().nameedit, QStringLiteral("cherry"));
    QWidget* area = form->listbox->viewport();
    const QPoint first = form->listbox->visualRect(form->listbox->model()->index(0, 0)).center();
    dialogs.yesno = {false};
    QTest::mouseClick(area, Qt::LeftButton, {}, first);
    EXPECT_EQ(dialogs.texts("yesno"), std::vector<std::string>{"Current reminder has been modified.  Save?"});
    EXPECT_FALSE(editor().editornew);
    EXPECT_EQ(editor().nameedit->text(), QStringLiteral("apple"));
    EXPECT_EQ(state.table.numreminders, 2);
    // Without New, clicking the selected entry leaves the form alone.
    editor().urledit->setText(QStringLiteral("typed"));
    QTest::mouseClick(area, Qt::LeftButton, {}, first);
    EXPECT_EQ(editor().urledit->text(), QStringLiteral("typed"));
    EXPECT_EQ(dialogs.texts("yesno").size(), 1u);
}

TEST_F(MainWindowTest, NewIsRefusedWhenTheTableIsFull) {
    std::vector<treminder> all(maxreminders, reminder("r"));
    open(all);
    editor().urledit->setText(QStringLiteral("typed"));
    form->addbuttonclick();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Cannot add any more reminders. Max =2000"});
    EXPECT_FALSE(editor().editornew);
    EXPECT_EQ(editor().urledit->text(), QStringLiteral("typed"));
}

TEST_F(MainWindowTest, DeletingTheThirdOfFiveShiftsRecordsAndEntries) {
    std::vector<treminder> five;
    for (const char* n : {"e", "d", "c", "b", "a"}) five.push_back(reminder(n));
    open(five);  // listed a..e, carrying 5..1
    for (int i = 1; i <= 5; ++i) state.table[i].id = static_cast<std::uint16_t>(1000 + i);
    int deleted = 0;
    QObject::connect(form->editor, &ReminderEditor::deletingreminder, [&](int j) { deleted = j; });
    choose(2);  // "c", record 3
    dialogs.yesno = {true};
    form->deletebuttonclick();
    EXPECT_EQ(deleted, 3);
    ASSERT_EQ(state.table.numreminders, 4);
    EXPECT_EQ(name(3), "b");
    EXPECT_EQ(name(4), "a");
    EXPECT_EQ(state.table[3].id, 1004);
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b", "d", "e"}));
    const int carried[] = {4, 3, 2, 1};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(form->listbox->itemindex(k), carried[k]);
    // The entry now at the removed one's place is shown.
    EXPECT_EQ(form->listbox->itemindex(), 2);
    EXPECT_EQ(editor().nameedit->text(), QStringLiteral("d"));
    EXPECT_EQ(form->entrieslabel->text(), QStringLiteral("4 entries "));
}

TEST_F(MainWindowTest, DeletingTheLastReminderEmptiesTheFormAndTheNextSaveAppendsRecordOne) {
    open({reminder("only")});
    dialogs.yesno = {false, true};
    QTest::keyClick(form->listbox, Qt::Key_Delete);  // Delete in the list asks too; No keeps it
    EXPECT_EQ(dialogs.texts("yesno"),
              std::vector<std::string>{"Are you sure you want to delete the selected reminder?"});
    EXPECT_EQ(state.table.numreminders, 1);
    form->deletebuttonclick();
    EXPECT_EQ(state.table.numreminders, 0);
    EXPECT_EQ(editor().editorindex, -1);
    EXPECT_TRUE(editor().nameedit->text().isEmpty());
    EXPECT_EQ(form->entrieslabel->text(), QStringLiteral("0 entries "));
    form->deletebuttonclick();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"No reminders to delete"});

    focusname();
    QTest::keyClicks(editor().nameedit, QStringLiteral("again"));
    form->savebuttonclick();
    ASSERT_EQ(state.table.numreminders, 1);
    EXPECT_EQ(name(1), "again");
    EXPECT_GT(state.table[1].id, 1000);
    EXPECT_EQ(listed(), std::vector<std::string>{"again"});
}

TEST_F(MainWindowTest, SearchMovesThroughMatchesAsTheUserTypes) {
    treminder mail = reminder("dentist");
    setfieldtext(mail.email, "jo@surgery.net");
    open({reminder("apple"), reminder("apricot"), reminder("banana"), mail});
    choose(2);  // banana
    QTest::keyClicks(form->searchedit, QStringLiteral("a"));
    EXPECT_EQ(form->listbox->itemindex(), 0);
    QTest::keyClicks(form->searchedit, QStringLiteral("p"));
    EXPECT_EQ(form->listbox->itemindex(), 1);
    QTest::keyClicks(form->searchedit, QStringLiteral("p"));
    EXPECT_EQ(form->listbox->itemindex(), 0);
    EXPECT_EQ(editor().nameedit->text(), QStringLiteral("apple"));

    // Found only in the selected entry: nothing moves, nothing is said, not even for the button.
    form->searchbutton->click();
    EXPECT_EQ(form->listbox->itemindex(), 0);

    // Missed while typing: silent; after Enter or the button: reported.
    form->searchedit->setText(QStringLiteral("kiwi"));
    QTest::keyClick(form->searchedit, Qt::Key_Return);
    form->searchbutton->click();
    EXPECT_EQ(dialogs.texts(),
              (std::vector<std::string>{"      Text not found      ", "      Text not found      "}));

    form->searchedit->setText(QStringLiteral("SURGERY"));
    EXPECT_EQ(form->selectedreminder(), 4);
    form->searchedit->setText(QStringLiteral("   "));
    EXPECT_EQ(form->selectedreminder(), 4);
}

TEST_F(MainWindowTest, AlarmBellIsRecordOnesByte) {
    treminder first = reminder("first");
    first.alarm = 1;
    open({first, reminder("second")});
    EXPECT_TRUE(form->alarmcheckbox->isChecked());
    form->alarmcheckbox->click();
    EXPECT_EQ(state.table[1].alarm, 0);
    form->alarmcheckbox->click();
    EXPECT_EQ(state.table[1].alarm, 1);
    EXPECT_EQ(state.table[2].alarm, 0);
}

TEST_F(MainWindowTest, MenuHasEveryCommandInOrder) {
    open({reminder("a")});
    QStringList captions;
    for (QAction* action : form->menu->actions())
        if (action->isVisible()) captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions.join(QLatin1Char('|')).toStdString(),
              "&New|&Delete|-|&Save|-|&Report|&Look ahead|Ca&lendar|&Check reminders|-|No&tes|-|"
              "E&xport Reminders.dat|&Export Reminders as CSV file|Export Reminders as &iCalendar file...|"
              "I&mport Reminders.dat|"
              "Import from an auto-&backup|Import &iCalendar file...|-|&Options|-|&Help|&About|-|&Quit");
}

TEST_F(MainWindowTest, StatusBarTellsOfADisabledOrPastReminder) {
    treminder off = reminder("off");
    off.enabled = 0;
    open({off, reminder("yesterday", tperiod::onceonly, today - 1)});
    form->refresh();
    const std::string date = "   Thursday  24/12/2026";
    EXPECT_EQ(form->sb->text().toStdString(),
              date + std::string(28, ' ') + "Selected reminder is not enabled");
    choose(1);
    EXPECT_EQ(form->sb->text().toStdString(),
              date + std::string(28, ' ') + "Date for selected reminder has past");
    EXPECT_EQ(state.table[2].expired, 1);

    // A narrow bar gives up the blanks, down to none, but never the message.
    form->setMinimumSize(0, 0);
    form->resize(200, form->height());
    form->refresh();
    EXPECT_EQ(form->sb->text().toStdString(), date + "Date for selected reminder has past");
}

TEST_F(MainWindowTest, StatusBarTellsTheNextDateWithItsSpan) {
    open({reminder("a once", tperiod::onceonly, today), reminder("b weekly", tperiod::weekly, today + 1),
          reminder("c monthly", tperiod::monthly, daynumber(2027, 1, 2))});
    const std::string front = "   Thursday  24/12/2026" + std::string(28, ' ');
    form->refresh();
    EXPECT_EQ(form->sb->text().toStdString(),
              front + "Date for selected reminder is: Today 24/12/2026 (in 0 days)");
    choose(1);
    EXPECT_EQ(form->sb->text().toStdString(),
              front + "Next date for selected reminder is: Friday 25/12/2026 (in 1 day)");
    choose(2);
    EXPECT_EQ(form->sb->text().toStdString(),
              front + "Next date for selected reminder is: Saturday 02/01/2027 (in 9 days = 1.3 wks)");
}

TEST_F(MainWindowTest, RefillingTheListRenewsTheStatusBarAndTheDueLabel) {
    open({reminder("a once", tperiod::onceonly, today), reminder("b weekly", tperiod::weekly, today + 1)});
    choose(1);
    ASSERT_NE(form->sb->text().indexOf("Friday 25/12/2026"), -1);
    ASSERT_NE(form->reminderduelabel->text().indexOf("1 reminder is"), -1);

    // An import replaces the table and refills the list, with no further event to refresh the bar.
    state.table = ReminderTable();
    state.table.append(reminder("c monthly", tperiod::monthly, daynumber(2027, 1, 2)));
    form->setupformdisplay();
    EXPECT_EQ(form->sb->text().toStdString(),
              "   Thursday  24/12/2026" + std::string(28, ' ') +
                  "Next date for selected reminder is: Saturday 02/01/2027 (in 9 days = 1.3 wks)");
    EXPECT_EQ(form->reminderduelabel->text().indexOf("1 reminder is"), -1);
}

TEST_F(MainWindowTest, DueLabelCountsCurrentRemindersThatAreNotHidden) {
    treminder hidden = reminder("hidden", tperiod::onceonly, today);
    hidden.hide = 1;
    treminder later = reminder("later", tperiod::onceonly, today + 30);
    open({reminder("today", tperiod::onceonly, today), reminder("tomorrow", tperiod::onceonly, today + 1),
          hidden, later});
    state.table[2].noticedays = 1;
    form->refresh();
    EXPECT_EQ(form->reminderduelabel->text(), QStringLiteral("- 2 reminders are current -"));
    EXPECT_NE(form->reminderduelabel->styleSheet().indexOf(QLatin1String("#008000")), -1);
    state.table[2].noticedays = 0;
    form->refresh();
    EXPECT_EQ(form->reminderduelabel->text(), QStringLiteral("- 1 reminder is current -"));
    state.table[1].enabled = 0;
    form->refresh();
    EXPECT_EQ(form->reminderduelabel->text(), QStringLiteral("- No reminders are current -"));
    EXPECT_NE(form->reminderduelabel->styleSheet().indexOf(QLatin1String("#808080")), -1);

    // A hidden window (check mode) leaves the label alone.
    state.table[1].enabled = 1;
    form->hide();
    form->doreminderduelabel();
    EXPECT_EQ(form->reminderduelabel->text(), QStringLiteral("- No reminders are current -"));
}

TEST_F(MainWindowTest, ChangingTheDateRewritesThePeriodListAndKeepsTheChoice) {
    open({reminder("club", tperiod::secondweekdayinmonth, daynumber(2027, 6, 7))});  // a Monday in June
    QComboBox* periods = editor().periodcb;
    EXPECT_EQ(periods->currentIndex(), 18);
    EXPECT_EQ(periods->itemText(18), QStringLiteral("2nd Monday each June"));
    EXPECT_EQ(periods->itemText(27), QStringLiteral("Last Monday every June"));
    EXPECT_EQ(periods->count(), 29);
    EXPECT_FALSE(editor().editormodified);
    editor().setpickerdate(daynumber(2027, 3, 10));  // a Wednesday in March
    EXPECT_EQ(periods->itemText(13), QStringLiteral("1st Wednesday each month"));
    EXPECT_EQ(periods->itemText(18), QStringLiteral("2nd Wednesday each March"));
    EXPECT_EQ(periods->currentIndex(), 18);
    EXPECT_TRUE(editor().editormodified);
    EXPECT_EQ(editor().datepicker->toolTip(), QStringLiteral("Wednesday, 10 March 2027"));
}

TEST_F(MainWindowTest, BrowsePutsTheChosenFileIntoTheFileBox) {
    open({reminder("tax")});
    dialogs.files = {"", "/home/jo/tax return.pdf"};
    editor().browsebutton->click();
    EXPECT_TRUE(editor().fileedit->text().isEmpty());
    EXPECT_FALSE(editor().editormodified);
    editor().browsebutton->click();
    EXPECT_EQ(editor().fileedit->text(), QStringLiteral("/home/jo/tax return.pdf"));
    EXPECT_TRUE(editor().editormodified);
    EXPECT_EQ(dialogs.texts("file"), (std::vector<std::string>{"Select file", "Select file"}));
}

TEST_F(MainWindowTest, TypedTextIsStoredInWindows1252) {
    open({reminder("x")});
    focusname();
    editor().nameedit->setText(QString::fromUtf8("Caf\u00e9 \u20ac5 \u4e2d"));
    form->savebuttonclick();
    EXPECT_EQ(name(1),
              "Caf\xE9 \x80"
              "5 ?");
    EXPECT_EQ(form->listbox->itemtext(0),
              "Caf\xE9 \x80"
              "5 ?");
    // The box shows what was stored, and saving again changes nothing and adds no copy.
    EXPECT_EQ(editor().nameedit->text().toStdString(), "Caf\u00e9 \u20ac5 ?");
    EXPECT_FALSE(editor().editormodified);
    form->savebuttonclick();
    EXPECT_EQ(state.table.numreminders, 1);
    EXPECT_EQ(listed().size(), 1u);
    // The box takes 200 characters, one byte each in the record.
    editor().nameedit->setText(QString(250, QLatin1Char('n')));
    EXPECT_EQ(editor().nameedit->text().size(), 200);
}

TEST_F(MainWindowTest, NoticeBoxTakesOnlyDigitsTypedWithTheFocusOnIt) {
    treminder r = reminder("rent", tperiod::weekly);
    r.noticedays = 4;
    open({r});
    QComboBox* notice = editor().noticecb;
    notice->setFocus();
    notice->clearEditText();
    // The keyboard delivers the keys to the focused combo box, not to its line edit.
    QTest::keyClicks(notice, QStringLiteral("14x"));
    EXPECT_EQ(notice->currentText(), QStringLiteral("14"));
    QTest::keyClick(notice, Qt::Key_Backspace);
    QTest::keyClicks(notice, QStringLiteral("a2"));
    EXPECT_EQ(notice->currentText(), QStringLiteral("12"));
    form->savebuttonclick();
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_EQ(state.table[1].noticedays, 12);
}

TEST_F(MainWindowTest, EnterPressesTheFocusedButton) {
    open({reminder("rent")});
    QPushButton* add = form->addbutton;
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_TRUE(editor().editornew);

    QTest::keyClicks(editor().nameedit, QStringLiteral("gas"));
    QPushButton* save = editor().savebutton;
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(state.table.numreminders, 2);
    EXPECT_EQ(name(2), "gas");
}

TEST_F(MainWindowTest, DueLabelsFrameShowsAllFourEdges) {
    open({reminder("rent")});
    QFrame* frame = form->dueframe;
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
        QDateEdit* picker = editor().datepicker;
        // A click into the box, as the user puts the cursor there, then the date typed whole.
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(6, picker->height() / 2));
        QTest::keyClicks(picker, c.typed);
        EXPECT_EQ(picker->date(), QDate(2027, 3, 15))
            << c.typed.toStdString() << " gave " << picker->text().toStdString();
    }
    QLocale::setDefault(before);
}

}  // namespace
}  // namespace quillory
