#include "desktop/windows/reminderwindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "desktop/windows/designscale.h"
#include "desktop/windows/linklabel.h"
#include "support/popup_fixture.h"

namespace quillory {
namespace {

using testing::PopupFixture;

TEST(ReminderWindow, FilledFromTheEntry) {
    PopupFixture f;
    f.adddue("Tom & Jerry", 1, false, "www.a.example", "", "");
    f.adddue("No links", 0);
    ReminderWindow form(f.context);
    form.fill(1, 2, f.state.rule.due(1));
    EXPECT_EQ(form.windowTitle().toStdString(), "Reminder (1 of 2)");
    // The "&" shows as itself: plain text, no mnemonic.
    EXPECT_EQ(form.namelabel->text().toStdString(), "Tom & Jerry");
    EXPECT_EQ(form.namelabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(form.duelabel->text().toStdString(), "(Tomorrow: 25/12/2026)");
    EXPECT_TRUE(form.URLLabel->isEnabled());
    EXPECT_EQ(form.URLLabel->toolTip().toStdString(), "www.a.example");
    EXPECT_FALSE(form.filelabel->isEnabled());
    EXPECT_FALSE(form.emaillabel->isEnabled());
    EXPECT_FALSE(form.DoingLastDayWarning);
    EXPECT_EQ(form.birthdaylabel->text().toStdString(), "");

    form.dealtwithcb->setChecked(true);
    f.state.table[2].date = daynumber(2014, 3, 1);
    setfieldtext(f.state.table[2].name, "Wedding anniversary");
    form.fill(2, 2, f.state.rule.due(2));
    EXPECT_EQ(form.windowTitle().toStdString(), "Reminder (2 of 2)");
    EXPECT_FALSE(form.dealtwithticked());
    EXPECT_EQ(form.namelabel->text().toStdString(), "Wedding anniversary");
    EXPECT_EQ(form.birthdaylabel->text().toStdString(), "(12th anniversary)");
    for (const LinkLabel* label : {form.URLLabel, form.filelabel, form.emaillabel}) {
        EXPECT_FALSE(label->isEnabled());
        EXPECT_TRUE(label->toolTip().isEmpty());
    }
}

TEST(ReminderWindow, ALongNameWrapsAndMovesUp) {
    PopupFixture f;
    f.adddue("Short", 1);
    f.adddue(std::string(60, 'W') + " and more words after it", 1);
    ReminderWindow form(f.context);
    form.fill(1, 2, f.state.rule.due(1));
    EXPECT_FALSE(form.namelabel->wordWrap());
    EXPECT_EQ(form.namelabel->y(), designpixels(&form, 56));
    EXPECT_EQ(form.namelabel->height(), designpixels(&form, 37));
    form.fill(2, 2, f.state.rule.due(2));
    EXPECT_TRUE(form.namelabel->wordWrap());
    EXPECT_EQ(form.namelabel->y(), designpixels(&form, 24));
    EXPECT_EQ(form.namelabel->height(), designpixels(&form, 93));
    form.fill(1, 2, f.state.rule.due(1));  // back to one line for a short name
    EXPECT_FALSE(form.namelabel->wordWrap());
    EXPECT_EQ(form.namelabel->y(), designpixels(&form, 56));
}

TEST(ReminderWindow, LinkLabelsOpenTheEntrysLinks) {
    PopupFixture f;
    f.adddue("A", 1, false, "www.a.example", "notes.txt", "ann@example.org");
    ReminderWindow form(f.context);
    form.fill(1, 1, f.state.rule.due(1));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.URLLabel, Qt::LeftButton);
    QTest::mouseClick(form.filelabel, Qt::LeftButton);
    QTest::mouseClick(form.emaillabel, Qt::LeftButton);
    ASSERT_EQ(f.opener.opened.size(), 3u);
    EXPECT_EQ(f.opener.opened[0].target, "http://www.a.example");
    EXPECT_EQ(f.opener.opened[1].target, "/opt/quillory/notes.txt");
    EXPECT_EQ(f.opener.opened[2].target, "mailto:ann@example.org");
    form.close();
}

TEST(ReminderWindow, BellOnlyWhenRecordOnesAlarmByteIsOne) {
    for (const int alarm : {1, 0}) {
        PopupFixture f;
        f.adddue("A", 0, true);
        f.state.table[1].alarm = static_cast<std::uint8_t>(alarm);
        ReminderWindow form(f.context);
        form.fill(1, 1, f.state.rule.due(1));
        QTimer::singleShot(300, &form, [&] { form.okbutton->click(); });
        form.exec();
        EXPECT_EQ(f.sound.waves.size(), alarm == 1 ? 1u : 0u);
        EXPECT_GE(f.sound.tones, 1) << "the last-day beeping sounds with or without the bell";
    }
}

TEST(ReminderWindow, BeepingEndsOnEveryAcknowledgement) {
    enum class Ack { ok, closebox, tick, escape };
    for (const Ack ack : {Ack::ok, Ack::closebox, Ack::tick, Ack::escape}) {
        PopupFixture f;
        f.adddue("Overdue and forced", -3, true);
        ReminderWindow form(f.context);
        form.fill(1, 1, f.state.rule.due(1));
        EXPECT_TRUE(form.DoingLastDayWarning);
        int tonesbefore = 0;
        // The sound timer starts when the window shows, so it fires before the acknowledgement.
        ASSERT_TRUE(testing::acknowledgewhilebeeping(form, f.sound, tonesbefore, [&] {
            switch (ack) {
                case Ack::ok:
                    form.okbutton->click();
                    break;
                case Ack::closebox:
                    form.close();
                    break;
                case Ack::tick:
                    form.dealtwithcb->click();
                    break;
                case Ack::escape:
                    QTest::keyClick(&form, Qt::Key_Escape);
                    break;
            }
        })) << static_cast<int>(ack);
        EXPECT_GE(tonesbefore, 1);
        const int tonesafter = f.sound.tones;
        QTest::qWait(300);
        EXPECT_EQ(f.sound.tones, tonesafter) << static_cast<int>(ack);
        // A tick ends the beeping but leaves the window open.
        EXPECT_EQ(form.isVisible(), ack == Ack::tick) << static_cast<int>(ack);
        form.close();
    }
}

TEST(ReminderWindow, ForcedButDueTomorrowDoesNotBeep) {
    PopupFixture f;
    f.adddue("A", 1, true);
    ReminderWindow form(f.context);
    form.fill(1, 1, f.state.rule.due(1));
    EXPECT_FALSE(form.DoingLastDayWarning);
    QTimer::singleShot(300, &form, [&] { form.okbutton->click(); });
    form.exec();
    EXPECT_EQ(f.sound.tones, 0);
}

}  // namespace
}  // namespace quillory
