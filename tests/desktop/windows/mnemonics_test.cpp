// Every window's Alt letters, walked over its buttons, labels and groups: a letter used twice only
// moves the focus between the two controls instead of pressing one.
#include "support/mnemonics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>

#include "desktop/check/reminderlistwindow.h"
#include "desktop/check/reminderwindow.h"
#include "desktop/ports/icalcommands.h"
#include "desktop/ports/openaction.h"
#include "desktop/state/programstate.h"
#include "desktop/windows/aboutdialog.h"
#include "desktop/windows/calendardialog.h"
#include "desktop/windows/lookaheaddialog.h"
#include "desktop/windows/mainwindow.h"
#include "desktop/windows/noteswindow.h"
#include "desktop/windows/optionsdialog.h"
#include "support/popup_fixture.h"
#include "support/quiet_host.h"
#include "support/recording_open.h"
#include "support/state_fixture.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::sharedMnemonics;

using testing::QuietHost;

TEST(Mnemonics, NoWindowUsesALetterTwice) {
    testing::StatePageFixture f;
    f.add("Bins", 2026, 12, 3, Period::Weekly);
    QuietHost host;
    MainWindow main(f.state, host);
    main.setupFormDisplay();
    EXPECT_EQ(sharedMnemonics(&main), "") << "main window";
    EXPECT_EQ(sharedMnemonics(main.findChild<QMenu*>(QStringLiteral("menu"))), "") << "menu";

    testing::RecordingOpen open;
    EditorHooks hooks{[] { return true; }, [] { return false; }, [] {}};
    LookAheadDialog lookAhead(f.state, hooks, open, nullptr);
    EXPECT_EQ(sharedMnemonics(&lookAhead), "") << "look-ahead";
    CalendarDialog calendar(f.state, open, nullptr);
    EXPECT_EQ(sharedMnemonics(&calendar), "") << "calendar";
    AboutDialog about(f.state, {}, open, nullptr);
    EXPECT_EQ(sharedMnemonics(&about), "") << "about";
    Settings settings;
    settings.startWithWindows = true;
    IcalCommands ical;
    OptionsDialog options(settings, f.state.dialogs, ical);
    EXPECT_EQ(sharedMnemonics(&options), "") << "options";
    testing::TempFolder folder;
    NotesWindow notes(f.state.dialogs, folder / "0001001");
    EXPECT_EQ(sharedMnemonics(&notes), "") << "notes";

    testing::PopupFixture p;
    p.addDue("Rent", 0, false, "www.a.example", "b.doc", "c@d.example");
    ReminderListWindow list(p.context);
    EXPECT_EQ(sharedMnemonics(&list), "") << "list window";
    ReminderWindow single(p.context);
    single.fill(1, 1, p.state.dueList.entry(1));
    EXPECT_EQ(sharedMnemonics(&single), "") << "single window";
}

}  // namespace
}  // namespace quillory
