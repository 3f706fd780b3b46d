#include "desktop/check/reminderwindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <initializer_list>
#include <optional>

#include "desktop/widgets/designscale.h"
#include "desktop/widgets/linklabel.h"
#include "support/controls.h"
#include "support/language.h"
#include "support/layout_check.h"
#include "support/popup_fixture.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::PopupFixture;

// The controls, by their object names.
QLabel* nameLabel(const QWidget& window) {
    return testing::control<QLabel>(window, "namelabel");
}
QLabel* dueLabel(const QWidget& window) {
    return testing::control<QLabel>(window, "duelabel");
}
QLabel* birthdayLabel(const QWidget& window) {
    return testing::control<QLabel>(window, "birthdaylabel");
}
LinkLabel* urlLabel(const QWidget& window) {
    return testing::control<LinkLabel>(window, "urllabel");
}
LinkLabel* fileLabel(const QWidget& window) {
    return testing::control<LinkLabel>(window, "filelabel");
}
LinkLabel* emailLabel(const QWidget& window) {
    return testing::control<LinkLabel>(window, "emaillabel");
}
QPushButton* okButton(const QWidget& window) {
    return testing::control<QPushButton>(window, "okbutton");
}
QCheckBox* dealtWithBox(const QWidget& window) {
    return testing::control<QCheckBox>(window, "dealtwithcheckbox");
}

TEST(ReminderWindow, FilledFromTheEntry) {
    PopupFixture f;
    f.addDue("Tom & Jerry", 1, false, "www.a.example", "", "");
    f.addDue("No links", 0);
    ReminderWindow form(f.context);
    form.fill(1, 2, f.state.dueList.entry(1));
    EXPECT_EQ(form.windowTitle().toStdString(), "Reminder (1 of 2)");
    // The "&" shows as itself: plain text, no mnemonic.
    EXPECT_EQ(nameLabel(form)->text().toStdString(), "Tom & Jerry");
    EXPECT_EQ(nameLabel(form)->textFormat(), Qt::PlainText);
    EXPECT_EQ(dueLabel(form)->text().toStdString(), "(Tomorrow: 25/12/2026)");
    EXPECT_TRUE(urlLabel(form)->isEnabled());
    EXPECT_EQ(urlLabel(form)->toolTip().toStdString(), "www.a.example");
    EXPECT_FALSE(fileLabel(form)->isEnabled());
    EXPECT_FALSE(emailLabel(form)->isEnabled());
    EXPECT_FALSE(form.doingLastDayWarning());
    EXPECT_EQ(birthdayLabel(form)->text().toStdString(), "");

    dealtWithBox(form)->setChecked(true);
    f.state.table[2].date = dayNumber(2014, 3, 1);
    setFieldText(f.state.table[2].name, "Wedding anniversary");
    form.fill(2, 2, f.state.dueList.entry(2));
    EXPECT_EQ(form.windowTitle().toStdString(), "Reminder (2 of 2)");
    EXPECT_FALSE(form.dealtWithTicked());
    EXPECT_EQ(nameLabel(form)->text().toStdString(), "Wedding anniversary");
    EXPECT_EQ(birthdayLabel(form)->text().toStdString(), "(12th anniversary)");
    for (const LinkLabel* label : {urlLabel(form), fileLabel(form), emailLabel(form)}) {
        EXPECT_FALSE(label->isEnabled());
        EXPECT_TRUE(label->toolTip().isEmpty());
    }
}

TEST(ReminderWindow, AnAnniversaryDueNextYearCountsThatYear) {
    PopupFixture f;
    // Today is 24 December 2026; due on 3 January 2027.
    const int wedding = f.addDue("Wedding anniversary", 10);
    f.state.table[wedding].date = dayNumber(2002, 1, 3);
    ReminderWindow form(f.context);
    form.fill(1, 1, f.state.dueList.entry(1));
    EXPECT_EQ(birthdayLabel(form)->text().toStdString(), "(25th anniversary)");
}

TEST(ReminderWindow, ALongNameWrapsAndMovesUp) {
    PopupFixture f;
    f.addDue("Short", 1);
    f.addDue(std::string(60, 'W') + " and more words after it", 1);
    ReminderWindow form(f.context);
    form.fill(1, 2, f.state.dueList.entry(1));
    EXPECT_FALSE(nameLabel(form)->wordWrap());
    EXPECT_EQ(nameLabel(form)->y(), designPixels(&form, 56));
    EXPECT_EQ(nameLabel(form)->height(), designPixels(&form, 37));
    form.fill(2, 2, f.state.dueList.entry(2));
    EXPECT_TRUE(nameLabel(form)->wordWrap());
    EXPECT_EQ(nameLabel(form)->y(), designPixels(&form, 24));
    EXPECT_EQ(nameLabel(form)->height(), designPixels(&form, 93));
    form.fill(1, 2, f.state.dueList.entry(1));  // back to one line for a short name
    EXPECT_FALSE(nameLabel(form)->wordWrap());
    EXPECT_EQ(nameLabel(form)->y(), designPixels(&form, 56));
}

// The pop-up in the user's language: its own captions, each whole and apart from the others; English
// keeps the design's places.
TEST(ReminderWindow, SpeaksTheUsersLanguageWithNothingCut) {
    const struct {
        const char* language;  // null: English
        const char *caption, *ok, *dealtWith, *url, *file, *email;
    } cases[] = {
        {nullptr, "Reminder", "&Ok", "Dealt with", "URL", "File", "Email"},
        {"de", "Erinnerung", "&OK", "Erledigt", "URL", "Datei", "E-Mail"},
        {"fr", "Rappel", "&OK", "Traité", "URL", "Fichier", "E-mail"},
    };
    for (const auto& c : cases) {
        if (c.language != nullptr && !test::haveCatalogue(c.language)) continue;
        std::optional<test::ScopedLanguage> language;
        if (c.language != nullptr) language.emplace(c.language);
        const std::string what = c.language != nullptr ? c.language : "en";
        PopupFixture f;
        f.addDue("Rent", 1, false, "www.a.example", "notes.txt", "root@localhost");
        ReminderWindow form(f.context);
        EXPECT_EQ(form.windowTitle().toStdString(), c.caption) << what;
        form.fill(1, 1, f.state.dueList.entry(1));
        EXPECT_EQ(okButton(form)->text().toStdString(), c.ok) << what;
        EXPECT_EQ(dealtWithBox(form)->text().toStdString(), c.dealtWith) << what;
        EXPECT_EQ(urlLabel(form)->text().toStdString(), c.url) << what;
        EXPECT_EQ(fileLabel(form)->text().toStdString(), c.file) << what;
        EXPECT_EQ(emailLabel(form)->text().toStdString(), c.email) << what;
        for (const QWidget* control : std::initializer_list<const QWidget*>{
                 okButton(form), dealtWithBox(form), urlLabel(form), fileLabel(form), emailLabel(form)})
            EXPECT_GE(control->width(), control->sizeHint().width())
                << what << " " << control->objectName().toStdString();
        EXPECT_EQ(testing::layoutFaults(&form), "") << what;
        if (c.language == nullptr) {
            EXPECT_EQ(urlLabel(form)->geometry().left(), designPixels(&form, 16));
            EXPECT_EQ(fileLabel(form)->geometry().left(), designPixels(&form, 72));
            EXPECT_EQ(emailLabel(form)->geometry().left(), designPixels(&form, 128));
            EXPECT_EQ(okButton(form)->geometry(), QRect(designPixels(&form, 291), designPixels(&form, 163),
                                                        designPixels(&form, 105), designPixels(&form, 33)));
            EXPECT_EQ(dealtWithBox(form)->x(), designPixels(&form, 560));
        }
    }
}

// A language far longer than English: the bottom row's captions push each other apart, the window
// widens to hold them, and the texts above still span it, centred.
TEST(ReminderWindow, FarLongerCaptionsWidenTheWindowAndNothingOverlaps) {
    testing::TempFolder folder;
    const auto messages = folder / "locale/xx/LC_MESSAGES";
    std::filesystem::create_directories(messages);
    std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const char* caption : {"URL", "File", "Email", "&Ok", "Dealt with"})
        po += std::string("msgctxt \"pop-up\"\nmsgid \"") + caption + "\"\nmsgstr \"[" + caption +
              " Ŕéḿíńđéŕ ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~]\"\n";
    testing::writeBytes(folder / "xx.po", po);
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("msgfmt"),
                          {QStringLiteral("-o"), QString::fromStdString((messages / "quillory.mo").string()),
                           QString::fromStdString((folder / "xx.po").string())}),
        0);
    const test::ScopedLanguage language("xx", folder.path());
    PopupFixture f;
    f.addDue("Rent", 1, false, "www.a.example", "notes.txt", "root@localhost");
    ReminderWindow form(f.context);
    form.fill(1, 1, f.state.dueList.entry(1));
    ASSERT_EQ(dealtWithBox(form)->text().toStdString().rfind("[Dealt with ", 0), 0u);
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             okButton(form), dealtWithBox(form), urlLabel(form), fileLabel(form), emailLabel(form)})
        EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
    EXPECT_EQ(testing::layoutFaults(&form), "");
    EXPECT_GT(form.width(), designPixels(&form, 686));
    for (const QLabel* label : {nameLabel(form), dueLabel(form), birthdayLabel(form)})
        EXPECT_NEAR(label->geometry().center().x(), form.width() / 2, 2) << label->objectName().toStdString();
}

TEST(ReminderWindow, LinkLabelsOpenTheEntrysLinks) {
    PopupFixture f;
    f.addDue("A", 1, false, "www.a.example", "notes.txt", "root@localhost");
    ReminderWindow form(f.context);
    form.fill(1, 1, f.state.dueList.entry(1));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(urlLabel(form), Qt::LeftButton);
    QTest::mouseClick(fileLabel(form), Qt::LeftButton);
    QTest::mouseClick(emailLabel(form), Qt::LeftButton);
    ASSERT_EQ(f.opener.opened.size(), 3u);
    EXPECT_EQ(f.opener.opened[0].target, "http://www.a.example");
    EXPECT_EQ(f.opener.opened[1].target, "/opt/quillory/notes.txt");
    EXPECT_EQ(f.opener.opened[2].target, "mailto:root@localhost");  // an address, even without a dot
    form.close();
}

TEST(ReminderWindow, BellOnlyWhenRecordOnesAlarmByteIsOne) {
    for (const int alarm : {1, 0}) {
        PopupFixture f;
        f.addDue("A", 0, true);
        f.state.table[1].alarm = static_cast<std::uint8_t>(alarm);
        ReminderWindow form(f.context);
        form.fill(1, 1, f.state.dueList.entry(1));
        QTimer::singleShot(300, &form, [&] { okButton(form)->click(); });
        form.exec();
        EXPECT_EQ(f.sound.waves.size(), alarm == 1 ? 1u : 0u);
        EXPECT_GE(f.sound.tones, 1) << "the last-day beeping sounds with or without the bell";
    }
}

TEST(ReminderWindow, BeepingEndsOnEveryAcknowledgement) {
    enum class Ack { Ok, CloseBox, Tick, Escape };
    for (const Ack ack : {Ack::Ok, Ack::CloseBox, Ack::Tick, Ack::Escape}) {
        PopupFixture f;
        f.addDue("Overdue and forced", -3, true);
        ReminderWindow form(f.context);
        form.fill(1, 1, f.state.dueList.entry(1));
        EXPECT_TRUE(form.doingLastDayWarning());
        int tonesBefore = 0;
        // The sound timer starts when the window shows, so it fires before the acknowledgement.
        ASSERT_TRUE(testing::acknowledgeWhileBeeping(form, f.sound, tonesBefore, [&] {
            switch (ack) {
                case Ack::Ok:
                    okButton(form)->click();
                    break;
                case Ack::CloseBox:
                    form.close();
                    break;
                case Ack::Tick:
                    dealtWithBox(form)->click();
                    break;
                case Ack::Escape:
                    QTest::keyClick(&form, Qt::Key_Escape);
                    break;
            }
        })) << static_cast<int>(ack);
        EXPECT_GE(tonesBefore, 1);
        const int tonesAfter = f.sound.tones;
        QTest::qWait(300);
        EXPECT_EQ(f.sound.tones, tonesAfter) << static_cast<int>(ack);
        // A tick ends the beeping but leaves the window open.
        EXPECT_EQ(form.isVisible(), ack == Ack::Tick) << static_cast<int>(ack);
        form.close();
    }
}

TEST(ReminderWindow, ForcedButDueTomorrowDoesNotBeep) {
    PopupFixture f;
    f.addDue("A", 1, true);
    ReminderWindow form(f.context);
    form.fill(1, 1, f.state.dueList.entry(1));
    EXPECT_FALSE(form.doingLastDayWarning());
    QTimer::singleShot(300, &form, [&] { okButton(form)->click(); });
    form.exec();
    EXPECT_EQ(f.sound.tones, 0);
}

}  // namespace
}  // namespace quillory
