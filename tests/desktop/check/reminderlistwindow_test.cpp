#include "desktop/check/reminderlistwindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <vector>

#include "desktop/widgets/designscale.h"
#include "support/language.h"
#include "support/popup_fixture.h"

namespace quillory {
namespace {

using testing::PopupFixture;

std::string cell(const ReminderListWindow& form, int r, int c) {
    const QTableWidgetItem* item = form.grid()->item(r - 1, c);
    return item != nullptr ? item->text().toStdString() : std::string();
}

void showAndWait(ReminderListWindow& form) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

TEST(ListWindow, StaysInsideTheScreensAvailableAreaAndScrollsWhatDoesNotFit) {
    struct Case {
        const char* what;
        int due;
        int width;  // the width kept from the last time, before "larger list" scales it
        bool larger;
    };
    const Case cases[] = {
        {"many due", 80, 700, false},
        {"a wide window made larger", 3, 1900, true},
        {"many due, larger", 60, 1600, true},
    };
    for (const Case& c : cases) {
        PopupFixture f;
        for (int k = 0; k < c.due; ++k) f.addDue("Reminder " + std::to_string(k), k % 5);
        ReminderListWindow form(f.context);
        form.resize(c.width, form.height());
        if (c.larger) form.scaleBy(12500, 10000);
        showAndWait(form);
        const QRect area = form.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(form.frameGeometry())) << c.what;
        EXPECT_TRUE(form.rect().contains(form.okButton()->geometry())) << c.what;
        const QTableWidget* grid = form.grid();
        EXPECT_TRUE(form.rect().contains(grid->geometry())) << c.what;
        int columns = 0;
        for (int col = 0; col < grid->columnCount(); ++col) columns += grid->columnWidth(col);
        // Every column whole beside the scroll bar, when there is one.
        EXPECT_LE(columns, grid->viewport()->width()) << c.what;
        if (c.due > 30) {
            EXPECT_GT(grid->verticalScrollBar()->maximum(), 0) << c.what;
        }
    }
}

TEST(ListWindow, RowsShowNameFallsDueLettersAndABoxEach) {
    PopupFixture f;
    f.addDue("Pay rent", -2, false, "www.bank.example");
    f.addDue("Tom & Jerry", 0, false, "", "/home/u/a.doc", "tom@example.org");
    f.addDue("Dentist", 3, false, "www.a.example", "b.doc", "c@d.example");
    f.addDue("Plain", 1);
    const int birthday = f.addDue("Sam's birthday", 1);
    f.state.table[birthday].date = dayNumber(1996, 12, 25);
    ReminderListWindow form(f.context);
    showAndWait(form);

    const QTableWidget* sg = form.grid();
    ASSERT_EQ(sg->rowCount(), 5);
    ASSERT_EQ(sg->columnCount(), 4);
    const char* headers[] = {"Reminder", "Falls due", "Links", "Dealt with"};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(sg->horizontalHeaderItem(c)->text().toStdString(), headers[c]);

    EXPECT_EQ(cell(form, 1, 0), "1.  Pay rent");
    EXPECT_EQ(cell(form, 2, 0), "2.  Tom & Jerry");
    EXPECT_EQ(cell(form, 5, 0), "5.  Sam's birthday  (Age 30)");
    EXPECT_EQ(cell(form, 1, 1), "(OVERDUE by 2 days: Tuesday 22/12/2026)");
    EXPECT_EQ(cell(form, 2, 1), "(Today: 24/12/2026)");
    EXPECT_EQ(cell(form, 3, 1), "(in 3 days: Sunday 27/12/2026)");
    EXPECT_EQ(cell(form, 4, 1), "(Tomorrow: 25/12/2026)");
    // Due today or overdue is red, later black.
    EXPECT_EQ(sg->item(0, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(sg->item(1, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(sg->item(2, 1)->foreground().color(), QColor(Qt::black));

    ASSERT_EQ(form.rowsWithControls(), 5);
    EXPECT_EQ(form.linkLabel(1)->text().toStdString(), " u ");
    EXPECT_EQ(form.linkLabel(2)->text().toStdString(), " f  e ");
    EXPECT_EQ(form.linkLabel(3)->text().toStdString(), " u  f  e ");
    EXPECT_TRUE(form.linkLabel(1)->isVisible());
    EXPECT_FALSE(form.linkLabel(4)->isVisible());  // no link, no label
    for (int r = 1; r <= 4; ++r) {
        EXPECT_TRUE(form.dealtWithBox(r)->isVisible());
        EXPECT_FALSE(form.dealtWithBox(r)->isChecked());
    }
    EXPECT_TRUE(form.okButton()->hasFocus());
    EXPECT_EQ(form.windowTitle().toStdString(), "Reminders");
    EXPECT_TRUE(form.staysOnTop());
}

// The window in the user's language: caption, column headers, button and what a screen reader hears,
// each header whole in its column at the window's usual and its least width.
TEST(ListWindow, SpeaksTheUsersLanguageWithEveryHeaderWhole) {
    const struct {
        const char* language;
        const char* caption;
        std::vector<std::string> headers;
        const char *ok, *box, *ticked, *grid;
    } cases[] = {
        {"de",
         "Erinnerungen",
         {"Erinnerung", "Fällig", "Links", "Erledigt"},
         "&OK",
         "Erledigt: Pay rent",
         "angekreuzt",
         "Fällige Erinnerungen"},
        {"fr",
         "Rappels",
         {"Rappel", "Échéance", "Liens", "Traité"},
         "&OK",
         "Traité\u00a0: Pay rent",
         "coché",
         "Rappels arrivés à échéance"},
    };
    for (const auto& c : cases) {
        if (!test::haveCatalogue(c.language)) continue;
        const test::ScopedLanguage language(c.language);
        PopupFixture f;
        f.addDue("Pay rent", 2, false, "www.bank.example");
        ReminderListWindow form(f.context);
        showAndWait(form);
        EXPECT_EQ(form.windowTitle().toStdString(), c.caption) << c.language;
        const QTableWidget* grid = form.grid();
        const QHeaderView* header = grid->horizontalHeader();
        EXPECT_EQ(form.okButton()->text().toStdString(), c.ok) << c.language;
        EXPECT_EQ(grid->accessibleName().toStdString(), c.grid) << c.language;
        EXPECT_EQ(form.dealtWithBox(1)->accessibleName().toStdString(), c.box) << c.language;
        form.dealtWithBox(1)->setChecked(true);
        EXPECT_EQ(grid->item(0, 3)->data(Qt::AccessibleDescriptionRole).toString().toStdString(), c.ticked)
            << c.language;
        for (const int width : {form.width(), form.minimumWidth()}) {
            form.resize(width, form.height());
            for (int col = 0; col < 4; ++col) {
                EXPECT_EQ(grid->horizontalHeaderItem(col)->text().toStdString(), c.headers[col])
                    << c.language;
                const QString text = grid->horizontalHeaderItem(col)->text();
                EXPECT_GE(header->sectionSize(col), header->fontMetrics().horizontalAdvance(text))
                    << c.language << " " << c.headers[col] << " at " << width;
            }
        }
        form.close();
    }
}

TEST(ListWindow, LongFallsDueTextsWrapAndTheirRowsGrow) {
    PopupFixture f;
    f.addDue("Insurance", -18);  // "(OVERDUE by 18 days: Sunday 06/12/2026)"
    f.addDue("Plain", 1);
    ReminderListWindow form(f.context);
    QFont big = form.font();
    big.setPixelSize(big.pixelSize() * 3 / 2);  // a larger font, as a user with weaker eyes chooses
    form.grid()->setFont(big);
    showAndWait(form);
    QTableWidget* sg = form.grid();
    const auto fits = [sg](int row) {
        // What the cell needs to show its whole text, wrapped in its column.
        const QModelIndex index = sg->model()->index(row, 1);
        QStyleOptionViewItem option;
        option.initFrom(sg->viewport());
        option.font = sg->font();
        option.rect = sg->visualRect(index);
        option.features |= QStyleOptionViewItem::WrapText;
        option.textElideMode = Qt::ElideNone;
        return sg->itemDelegate()->sizeHint(option, index).height() <= sg->rowHeight(row);
    };
    EXPECT_GT(sg->rowHeight(0), sg->rowHeight(1));
    EXPECT_TRUE(fits(0)) << sg->rowHeight(0);
    EXPECT_TRUE(fits(1));
    // Narrower, and the row grows again.
    const int before = sg->rowHeight(0);
    form.resize(form.minimumWidth(), form.height());
    EXPECT_GT(sg->rowHeight(0), before);
    EXPECT_TRUE(fits(0));
}

TEST(ListWindow, EveryRowGetsItsControlsAndALongListScrolls) {
    PopupFixture f;
    std::vector<int> items;
    for (int k = 1; k <= 150; ++k) items.push_back(f.addDue("R" + std::to_string(k), k));
    ReminderListWindow form(f.context);
    showAndWait(form);
    EXPECT_EQ(form.grid()->rowCount(), 150);
    ASSERT_EQ(form.rowsWithControls(), 150);
    EXPECT_EQ(cell(form, 150, 0), "150.  R150");
    EXPECT_NE(form.grid()->cellWidget(149, 3), nullptr);
    EXPECT_LE(form.height(), form.screen()->availableGeometry().height());
    EXPECT_TRUE(form.grid()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(form.grid()->horizontalScrollBar()->isVisible());  // the columns leave it room
    // The last row, scrolled to, is ticked like any other.
    form.grid()->scrollToBottom();
    QCheckBox* last = form.dealtWithBox(150);
    ASSERT_TRUE(last->isVisible());
    QTest::mouseClick(last, Qt::LeftButton);
    QTest::mouseClick(form.okButton(), Qt::LeftButton);
    EXPECT_EQ(f.state.table[items[149]].dealtWithDate, PopupFixture::today);
    EXPECT_EQ(f.state.table[items[69]].dealtWithDate, blankDate);
}

TEST(ListWindow, NoLengthOfListShowsAHorizontalScrollBar) {
    // Around the length where the list starts to scroll, long falls-due texts included.
    for (int n = 20; n <= 45; ++n) {
        PopupFixture f;
        for (int k = 1; k <= n; ++k) f.addDue("Reminder " + std::to_string(k), k % 3 == 0 ? -400 : k);
        ReminderListWindow form(f.context);
        showAndWait(form);
        EXPECT_FALSE(form.grid()->horizontalScrollBar()->isVisible()) << n << " due";
        EXPECT_EQ(form.grid()->horizontalScrollBar()->maximum(), 0) << n << " due";
    }
}

TEST(ListWindow, OkAndTheCloseBoxBothStoreTheTicks) {
    for (const bool viaok : {true, false}) {
        PopupFixture f;
        const int a = f.addDue("A", 0);
        const int b = f.addDue("B", 1);
        ReminderListWindow form(f.context);
        showAndWait(form);
        form.dealtWithBox(2)->click();
        // An entry appended while the window is open has no row and is not touched.
        const int late = f.addDue("Late", 2);
        if (viaok) {
            QTest::mouseClick(form.okButton(), Qt::LeftButton);
        } else {
            form.close();
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), viaok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(f.state.table[a].dealtWithDate, blankDate);
        EXPECT_EQ(f.state.table[a].pendingDealWith, 1);
        EXPECT_EQ(f.state.table[b].dealtWithDate, PopupFixture::today) << viaok;
        EXPECT_EQ(f.state.table[b].pendingDealWith, 0) << viaok;
        EXPECT_EQ(f.state.table[late].dealtWithDate, blankDate);
    }
}

TEST(ListWindow, EnterPressesOkAndEscapeKeepsTheWindowOpen) {
    PopupFixture f;
    const int a = f.addDue("A", 0);
    ReminderListWindow form(f.context);
    showAndWait(form);
    form.dealtWithBox(1)->setChecked(true);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(f.context.stopBeeping);
    QTest::keyClick(form.dealtWithBox(1), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(f.state.table[a].dealtWithDate, PopupFixture::today);
}

TEST(ListWindow, HeightFollowsTheEntriesAndPlacementTheSetting) {
    PopupFixture f;
    for (int k = 0; k < 3; ++k) f.addDue("R", k);
    {
        ReminderListWindow form(f.context);
        EXPECT_EQ(form.height(), designPixels(&form, 260));  // 222 raised to the minimum
        form.resize(600, form.height());
        showAndWait(form);
        // Placed by its frame, title bar included.
        const QRect screen = form.screen()->geometry();
        const QRect frame = form.frameGeometry();
        EXPECT_EQ(frame.x(), (screen.width() - frame.width()) / 2);
        EXPECT_EQ(frame.y(), (screen.height() - frame.height()) / 2);
    }
    for (int k = 3; k < 10; ++k) f.addDue("R", k);
    ReminderListWindow form(f.context);
    EXPECT_EQ(form.height(), designPixels(&form, 383));
    form.setBottomRight(true);
    form.resize(500, 300);
    showAndWait(form);
    const QRect screen = form.screen()->geometry();
    const QRect frame = form.frameGeometry();
    EXPECT_EQ(frame.x(), screen.width() - frame.width() - 40);
    EXPECT_EQ(frame.y(), screen.height() - frame.height() - 40);
    EXPECT_EQ(frame.right() + 1, screen.width() - 40);
}

TEST(ListWindow, ColumnsFollowTheWidthAndScalingGoesThereAndBack) {
    PopupFixture f;
    f.addDue("R", 1);
    ReminderListWindow form(f.context);
    form.resize(700, 400);
    showAndWait(form);
    const int gw = 700 - designPixels(&form, 40);
    EXPECT_EQ(form.grid()->width(), gw);
    EXPECT_EQ(form.grid()->columnWidth(1), std::lround(gw * 0.37));
    EXPECT_EQ(form.grid()->columnWidth(3), std::lround(gw * 0.12));
    form.scaleBy(12500, 10000);
    EXPECT_EQ(form.width(), 875);
    EXPECT_EQ(form.font().pixelSize(), std::lround(designPixels(&form, 15) * 1.25));
    form.scaleBy(8000, 10000);
    EXPECT_EQ(form.width(), 700);
    EXPECT_EQ(form.font().pixelSize(), designPixels(&form, 15));
}

TEST(ListWindow, TheLetterUnderThePointerOpensItsLink) {
    PopupFixture f;
    f.addDue("A", 1, false, "www.bank.example", "", "ann@example.org");
    ReminderListWindow form(f.context);
    showAndWait(form);
    QLabel* label = form.linkLabel(1);
    ASSERT_TRUE(label->isVisible());
    const int lw = label->width();
    QTest::mouseMove(label, QPoint(lw - 2, label->height() / 2));
    EXPECT_EQ(label->toolTip().toStdString(), "Email");
    QTest::mouseMove(label, QPoint(1, label->height() / 2));
    EXPECT_EQ(label->toolTip().toStdString(), "URL");
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(lw - 2, label->height() / 2));
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(1, label->height() / 2));
    ASSERT_EQ(f.opener.opened.size(), 2u);
    EXPECT_EQ(f.opener.opened[0].target, "mailto:ann@example.org");
    EXPECT_EQ(f.opener.opened[1].target, "http://www.bank.example");
}

// The bell rings 10 ms after the window comes up when record 1's alarm byte is 1; the list is silent
// for an interactive check.
TEST(ListWindow, BellOnlyWithTheAlarmOptionAndSound) {
    struct Case {
        int alarm;
        bool playingSound;
        std::size_t bells;
    };
    for (const Case c : {Case{1, true, 1}, Case{0, true, 0}, Case{2, true, 0}, Case{1, false, 0}}) {
        PopupFixture f;
        f.addDue("A", 1);
        f.state.table[1].alarm = static_cast<std::uint8_t>(c.alarm);
        ReminderListWindow form(f.context);
        form.setPlayingSound(c.playingSound);
        showAndWait(form);
        QTest::qWait(60);
        ASSERT_EQ(f.sound.waves.size(), c.bells) << c.alarm << c.playingSound;
        if (c.bells > 0) {
            EXPECT_EQ(f.sound.waves[0], std::filesystem::path("/opt/quillory/bell.wav"));
        }
        EXPECT_EQ(f.sound.tones, 0);
    }
}

// A forced reminder due today beeps until Esc, "&Ok", the close box or a ticked box.
TEST(ListWindow, BeepingEndsOnEveryAcknowledgement) {
    enum class Ack { Escape, Ok, CloseBox, Tick };
    for (const Ack ack : {Ack::Escape, Ack::Ok, Ack::CloseBox, Ack::Tick}) {
        PopupFixture f;
        f.addDue("Later", 2);
        f.addDue("Forced", 0, true);
        ReminderListWindow form(f.context);
        int tonesBefore = 0;
        // The sound timer starts when the window shows, so it fires before the acknowledgement.
        ASSERT_TRUE(testing::acknowledgeWhileBeeping(form, f.sound, tonesBefore, [&] {
            switch (ack) {
                case Ack::Escape:
                    QTest::keyClick(&form, Qt::Key_Escape);
                    break;
                case Ack::Ok:
                    form.okButton()->click();
                    break;
                case Ack::CloseBox:
                    form.close();
                    break;
                case Ack::Tick:
                    form.dealtWithBox(2)->click();
                    break;
            }
        })) << static_cast<int>(ack);
        EXPECT_GE(tonesBefore, 1);
        EXPECT_EQ(f.sound.lastFrequency, 4700);
        EXPECT_EQ(f.sound.lastLength, 230);
        const int tonesAfter = f.sound.tones;
        QTest::qWait(300);
        EXPECT_EQ(f.sound.tones, tonesAfter) << static_cast<int>(ack);
        EXPECT_EQ(form.isVisible(), ack == Ack::Escape || ack == Ack::Tick) << static_cast<int>(ack);
    }
}

TEST(ListWindow, NoBeepingWithoutAForcedEntryDueByToday) {
    PopupFixture f;
    f.addDue("Forced tomorrow", 1, true);
    f.addDue("Not forced", -3);
    ReminderListWindow form(f.context);
    showAndWait(form);
    QTest::qWait(400);
    EXPECT_FALSE(form.lastDayReminder());
    EXPECT_EQ(f.sound.tones, 0);
}

TEST(ListWindow, OverAFullScreenApplicationItNeitherStaysOnTopNorStandsAlone) {
    PopupFixture f;
    f.addDue("A", 1);
    QWidget mainWindow;
    f.context.owner = &mainWindow;
    f.fullScreen = true;
    ReminderListWindow over(f.context);
    EXPECT_FALSE(over.staysOnTop());
    EXPECT_EQ(over.parentWidget(), &mainWindow);
    f.fullScreen = false;
    ReminderListWindow alone(f.context);
    EXPECT_TRUE(alone.staysOnTop());
    EXPECT_EQ(alone.parentWidget(), nullptr);
}

}  // namespace
}  // namespace quillory
