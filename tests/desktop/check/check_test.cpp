#include "desktop/check/check.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "desktop/check/reminderlistwindow.h"
#include "desktop/check/reminderwindow.h"
#include "engine/store/datafile.h"
#include "support/controls.h"
#include "support/popup_fixture.h"
#include "support/reminder_builder.h"

namespace quillory {
namespace {

using testing::ModalScript;
using testing::PopupFixture;

// The controls, by their object names.
QLabel* nameLabel(const QWidget& window) {
    return testing::control<QLabel>(window, "namelabel");
}
QPushButton* okButton(const QWidget& window) {
    return testing::control<QPushButton>(window, "okbutton");
}
QCheckBox* dealtWithBox(const QWidget& window) {
    return testing::control<QCheckBox>(window, "dealtwithcheckbox");
}

// A reminder the rule finds due today: daily, started long ago.
void addDaily(PopupFixture& f, const std::string& name) {
    f.state.table.append(testing::enabledReminder(name, PopupFixture::today - 50, Period::Daily));
}

TEST(displayReminders, SingleWindowsInSortedOrderStoreEachTick) {
    PopupFixture f;
    f.state.settings.useList = false;
    f.addDue("In two", 2);
    f.addDue("Overdue", -1);
    f.addDue("Today", 0);
    std::vector<std::string> names;
    ModalScript script([&](QWidget* w) {
        auto* form = qobject_cast<ReminderWindow*>(w);
        ASSERT_NE(form, nullptr);
        names.push_back(nameLabel(*form)->text().toStdString());
        if (names.size() == 2) dealtWithBox(*form)->click();
        if (names.size() == 3) {
            form->close();  // closing any way reads the box too
        } else {
            okButton(*form)->click();
        }
    });
    displayReminders(f.context, true);
    EXPECT_EQ(script.titles,
              (std::vector<std::string>{"Reminder (1 of 3)", "Reminder (2 of 3)", "Reminder (3 of 3)"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Overdue", "Today", "In two"}));
    EXPECT_EQ(f.state.table[3].dealtWithDate, PopupFixture::today);  // "Today"
    EXPECT_EQ(f.state.table[3].pendingDealWith, 0);
    EXPECT_EQ(f.state.table[1].dealtWithDate, blankDate);
    EXPECT_EQ(f.state.table[2].dealtWithDate, blankDate);
}

TEST(displayReminders, TenDueShowTheListEvenWithoutUseList) {
    PopupFixture f;
    f.state.settings.useList = false;
    for (int k = 0; k < 10; ++k) f.addDue("R", k);
    bool list = false;
    ModalScript script([&](QWidget* w) {
        auto* form = qobject_cast<ReminderListWindow*>(w);
        list = form != nullptr;
        w->close();
    });
    displayReminders(f.context, false);
    EXPECT_TRUE(list);
    EXPECT_EQ(script.titles, std::vector<std::string>{"Reminders"});
}

TEST(displayReminders, WidthIsKeptOnlyWhenClosedWithOk) {
    struct Case {
        bool larger;
        bool ok;
        int widthSet;
        int expected;
    };
    for (const Case c : {Case{false, true, 700, 700}, Case{false, false, 700, 800},
                         Case{true, true, 720, 720}, Case{true, false, 720, 800}}) {
        PopupFixture f;
        f.state.settings.remFormWidth = 800;
        f.state.settings.largerList = c.larger;
        f.addDue("A", 1);
        int shownWidth = 0;
        ModalScript script([&](QWidget* w) {
            auto* form = qobject_cast<ReminderListWindow*>(w);
            ASSERT_NE(form, nullptr);
            shownWidth = form->width();
            form->resize(c.larger ? c.widthSet * 5 / 4 : c.widthSet, form->height());
            if (c.ok) {
                form->okButton()->click();
            } else {
                form->close();
            }
        });
        displayReminders(f.context, false);
        EXPECT_EQ(shownWidth, c.larger ? 1000 : 800);
        EXPECT_EQ(f.state.settings.remFormWidth, c.expected) << c.larger << c.ok;
    }
}

TEST(DoCheck, NothingDueIsSaidOnlyWhenAskedFor) {
    for (const bool m : {false, true}) {
        PopupFixture f;
        f.state.flags.checkMode = true;
        f.state.flags.reportNothingDue = m;
        addDaily(f, "Switched off");
        f.state.table[1].enabled = 0;
        doCheck(f.context);
        EXPECT_EQ(f.dialogs.texts(), m ? std::vector<std::string>{"    No reminders to give today.    "}
                                       : std::vector<std::string>{});
    }
}

TEST(DoCheck, ChecksEveryReminderAndShowsTheListThenTheTickIsInTheTable) {
    PopupFixture f;
    f.state.flags.checkMode = true;
    addDaily(f, "Feed the cat");
    addDaily(f, "Water the plants");
    for (int k = 0; k < 5; ++k) f.state.dueList.add(DueEntry{});  // left over from an earlier check: emptied
    int rows = 0;
    ModalScript script([&](QWidget* w) {
        auto* form = qobject_cast<ReminderListWindow*>(w);
        ASSERT_NE(form, nullptr);
        rows = form->rowsWithControls();
        form->dealtWithBox(2)->click();
        form->okButton()->click();
    });
    doCheck(f.context);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(f.state.dueList.count(), 2);
    EXPECT_EQ(f.state.table[2].dealtWithDate, PopupFixture::today);
    EXPECT_EQ(f.state.table[1].dealtWithDate, blankDate);
    EXPECT_TRUE(f.dialogs.texts().empty());
    // The tick is in the data file as soon as the window closes, not only at the exit.
    ReminderTable saved;
    ASSERT_TRUE(readReminders(saved, f.state.flags.dataFilePath).accepted);
    EXPECT_EQ(saved[2].dealtWithDate, PopupFixture::today);
}

// The computer was off over a forced reminder's whole notice period: the first check after shows it
// as overdue, and records its day for the next one.
TEST(DoCheck, ShowsAForcedOccurrenceThatPassedUnseenAndRecordsTheDay) {
    PopupFixture f;
    f.state.flags.checkMode = true;
    Reminder r = testing::enabledReminder("Pay the rent", PopupFixture::today - 9, Period::Monthly, 2);
    r.forceDealWith = 1;
    f.state.table.append(r);
    f.state.settings.lastCheckDay = PopupFixture::today - 12;
    f.state.rule.setLastCheckDay(f.state.settings.lastCheckDay);
    f.state.settings.useList = false;
    std::vector<std::string> shown;
    ModalScript script([&](QWidget* w) {
        auto* form = qobject_cast<ReminderWindow*>(w);
        ASSERT_NE(form, nullptr);
        shown.push_back(nameLabel(*form)->text().toStdString());
        okButton(*form)->click();
    });
    doCheck(f.context);
    ASSERT_EQ(f.state.dueList.count(), 1);
    EXPECT_EQ(f.state.dueList.entry(1).days, -9);
    EXPECT_EQ(shown, std::vector<std::string>{"Pay the rent"});
    EXPECT_EQ(f.state.settings.lastCheckDay, PopupFixture::today);
    EXPECT_EQ(f.state.rule.lastCheckDay(), PopupFixture::today);
}

TEST(DoCheck, WaitsWhileAFullScreenApplicationIsInFront) {
    PopupFixture f;
    f.state.flags.checkMode = true;
    f.state.settings.doNotDisplayOverFullScreen = true;
    addDaily(f, "Feed the cat");
    int looks = 0;
    f.context.fullScreenInFront = [&] { return ++looks < 2; };  // full screen at the first look only
    // A second start is told of the wait from its beginning to its end, before anything shows.
    std::vector<bool> told;
    f.context.waitingForFullScreen = [&](bool waiting) { told.push_back(waiting); };
    QElapsedTimer timer;
    timer.start();
    qint64 shownAfter = 0;
    ModalScript script([&](QWidget* w) {
        shownAfter = timer.elapsed();
        w->close();
    });
    doCheck(f.context);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_GE(looks, 2);
    EXPECT_EQ(script.titles, std::vector<std::string>{"Reminders"});
    EXPECT_GE(shownAfter, 5000);
}

TEST(InteractiveCheck, AlwaysSaysWhenNothingIsDueAndRefreshesFirst) {
    PopupFixture f;
    std::vector<std::string> order;
    interactiveCheck(f.context,
                     [&] { order.push_back("refresh:" + std::to_string(f.dialogs.shown.size())); });
    EXPECT_EQ(order, std::vector<std::string>{"refresh:0"});
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"    No reminders to give today.    "});
}

}  // namespace
}  // namespace quillory
