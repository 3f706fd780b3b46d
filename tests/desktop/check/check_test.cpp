#include "desktop/check/check.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "desktop/windows/reminderlistwindow.h"
#include "desktop/windows/reminderwindow.h"
#include "support/popup_fixture.h"
#include "support/reminder_builder.h"

namespace quillory {
namespace {

using testing::ModalScript;
using testing::PopupFixture;

// A reminder the rule finds due today: daily, started long ago.
void adddaily(PopupFixture& f, const std::string& name) {
    f.state.table.append(testing::enabledreminder(name, PopupFixture::today - 50, tperiod::daily));
}

TEST(DisplayReminders, SingleWindowsInSortedOrderStoreEachTick) {
    PopupFixture f;
    f.state.settings.UseList = false;
    f.adddue("In two", 2);
    f.adddue("Overdue", -1);
    f.adddue("Today", 0);
    std::vector<std::string> names;
    ModalScript script([&](QWidget* w) {
        auto* form = qobject_cast<ReminderWindow*>(w);
        ASSERT_NE(form, nullptr);
        names.push_back(form->namelabel->text().toStdString());
        if (names.size() == 2) form->dealtwithcb->click();
        if (names.size() == 3) {
            form->close();  // closing any way reads the box too
        } else {
            form->okbutton->click();
        }
    });
    DisplayReminders(f.context, true);
    EXPECT_EQ(script.titles,
              (std::vector<std::string>{"Reminder (1 of 3)", "Reminder (2 of 3)", "Reminder (3 of 3)"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Overdue", "Today", "In two"}));
    EXPECT_EQ(f.state.table[3].dealtwithdate, PopupFixture::today);  // "Today"
    EXPECT_EQ(f.state.table[3].pendingdealwith, 0);
    EXPECT_EQ(f.state.table[1].dealtwithdate, blankdate);
    EXPECT_EQ(f.state.table[2].dealtwithdate, blankdate);
}

TEST(DisplayReminders, TenDueShowTheListEvenWithoutUseList) {
    PopupFixture f;
    f.state.settings.UseList = false;
    for (int k = 0; k < 10; ++k) f.adddue("R", k);
    bool list = false;
    ModalScript script([&](QWidget* w) {
        auto* form = qobject_cast<ReminderListWindow*>(w);
        list = form != nullptr;
        w->close();
    });
    DisplayReminders(f.context, false);
    EXPECT_TRUE(list);
    EXPECT_EQ(script.titles, std::vector<std::string>{"Reminders"});
}

TEST(DisplayReminders, WidthIsKeptOnlyWhenClosedWithOk) {
    struct Case {
        bool larger;
        bool ok;
        int widthset;
        int expected;
    };
    for (const Case c : {Case{false, true, 700, 700}, Case{false, false, 700, 800},
                         Case{true, true, 720, 720}, Case{true, false, 720, 800}}) {
        PopupFixture f;
        f.state.settings.RemFormWidth = 800;
        f.state.settings.LargerList = c.larger;
        f.adddue("A", 1);
        int shownwidth = 0;
        ModalScript script([&](QWidget* w) {
            auto* form = qobject_cast<ReminderListWindow*>(w);
            ASSERT_NE(form, nullptr);
            shownwidth = form->width();
            form->resize(c.larger ? c.widthset * 5 / 4 : c.widthset, form->height());
            if (c.ok) {
                form->okbuttonwidget()->click();
            } else {
                form->close();
            }
        });
        DisplayReminders(f.context, false);
        EXPECT_EQ(shownwidth, c.larger ? 1000 : 800);
        EXPECT_EQ(f.state.settings.RemFormWidth, c.expected) << c.larger << c.ok;
    }
}

TEST(DoCheck, NothingDueIsSaidOnlyWhenAskedFor) {
    for (const bool m : {false, true}) {
        PopupFixture f;
        f.state.flags.checkmode = true;
        f.state.flags.reportnothingdue = m;
        adddaily(f, "Switched off");
        f.state.table[1].enabled = 0;
        docheck(f.context);
        EXPECT_EQ(f.dialogs.texts(), m ? std::vector<std::string>{"    No reminders to give today.    "}
                                       : std::vector<std::string>{});
    }
}

TEST(DoCheck, ChecksEveryReminderAndShowsTheListThenTheTickIsInTheTable) {
    PopupFixture f;
    f.state.flags.checkmode = true;
    adddaily(f, "Feed the cat");
    adddaily(f, "Water the plants");
    f.state.rule.numdue = 5;  // left over from other callers: emptied by the check
    int rows = 0;
    ModalScript script([&](QWidget* w) {
        auto* form = qobject_cast<ReminderListWindow*>(w);
        ASSERT_NE(form, nullptr);
        rows = form->rowswithcontrols();
        form->dealtwithbox(2)->click();
        form->okbuttonwidget()->click();
    });
    docheck(f.context);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(f.state.rule.numdue, 2);
    EXPECT_EQ(f.state.table[2].dealtwithdate, PopupFixture::today);
    EXPECT_EQ(f.state.table[1].dealtwithdate, blankdate);
    EXPECT_TRUE(f.dialogs.texts().empty());
}

TEST(DoCheck, WaitsWhileAFullScreenApplicationIsInFront) {
    PopupFixture f;
    f.state.flags.checkmode = true;
    f.state.settings.DoNotDisplayOverFullscreen = true;
    adddaily(f, "Feed the cat");
    int looks = 0;
    f.context.fullscreeninfront = [&] { return ++looks < 2; };  // full screen at the first look only
    QElapsedTimer timer;
    timer.start();
    qint64 shownafter = 0;
    ModalScript script([&](QWidget* w) {
        shownafter = timer.elapsed();
        w->close();
    });
    docheck(f.context);
    EXPECT_GE(looks, 2);
    EXPECT_EQ(script.titles, std::vector<std::string>{"Reminders"});
    EXPECT_GE(shownafter, 5000);
}

TEST(InteractiveCheck, AlwaysSaysWhenNothingIsDueAndRefreshesFirst) {
    PopupFixture f;
    std::vector<std::string> order;
    interactivecheck(f.context,
                     [&] { order.push_back("refresh:" + std::to_string(f.dialogs.shown.size())); });
    EXPECT_EQ(order, std::vector<std::string>{"refresh:0"});
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"    No reminders to give today.    "});
}

}  // namespace
}  // namespace quillory
