// Every window and pop-up of the program, made with a few reminders to show: for the tests that look
// at all of them and for the screenshots tool.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "desktop/check/reminderlistwindow.h"
#include "desktop/check/reminderwindow.h"
#include "desktop/windows/aboutdialog.h"
#include "desktop/windows/calendardialog.h"
#include "desktop/windows/lookaheaddialog.h"
#include "desktop/windows/mainwindow.h"
#include "desktop/windows/noteswindow.h"
#include "desktop/windows/optionsdialog.h"
#include "desktop/windows/pagecommands.h"
#include "support/layout_check.h"
#include "support/popup_fixture.h"
#include "support/quiet_host.h"
#include "support/recording_open.h"
#include "support/state_fixture.h"

namespace quillory::testing {

// The program's windows, each made anew in the language in force, with a few reminders to show.
struct ProgramWindows {
    ProgramWindows() {
        pages.add("Mum's birthday", 1968, 12, 26, Period::Yearly, 7);
        pages.add("Council tax", 2026, 1, 28, Period::Monthly, 3);
        pages.add("Put the bins out", 2026, 12, 18, Period::Weekly, 1);
        popups.addDue("Mum's birthday", 2, true, "https://example.org/", "/tmp/card.odt", "mum@example.org");
        popups.addDue("Council tax", 0);
        popups.addDue("Put the bins out", -1);
        editor.checkToSave = [] { return true; };
        editor.modified = [] { return false; };
        editor.save = [] {};
    }

    struct Window {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        // The part laid out in design pixels and what it lets touch, where not the whole window.
        std::function<const QWidget*(const QWidget&)> area;
        Touching touching;
    };

    std::vector<Window> all() {
        const auto whole = [](const QWidget& w) { return &w; };
        return {
            {"main",
             [this] {
                 auto w = std::make_unique<MainWindow>(pages.state, host);
                 w->setupFormDisplay();
                 return std::unique_ptr<QWidget>(std::move(w));
             },
             [](const QWidget& w) { return static_cast<const MainWindow&>(w).centralWidget(); },
             mainWindowTouching},
            {"notes",
             [this] { return std::make_unique<NotesWindow>(pages.dialogs, pages.folder / "notes.txt"); },
             whole,
             {}},
            {"options",
             [this] {
                 return std::make_unique<OptionsDialog>(pages.state.settings, pages.dialogs,
                                                        host.services().ical);
             },
             whole,
             {}},
            {"about",
             [this] {
                 return std::make_unique<AboutDialog>(pages.state, std::function<void()>(),
                                                      host.services().opener, nullptr);
             },
             whole,
             {}},
            {"lookahead",
             [this] { return std::make_unique<LookAheadDialog>(pages.state, editor, open, nullptr); },
             whole,
             {}},
            {"calendar",
             [this] { return std::make_unique<CalendarDialog>(pages.state, open, nullptr); },
             whole,
             {}},
            {"reminder",
             [this] {
                 auto w = std::make_unique<ReminderWindow>(popups.context);
                 w->fill(1, popups.state.dueList.count(), popups.state.dueList.entry(1));
                 return std::unique_ptr<QWidget>(std::move(w));
             },
             whole,
             {}},
            {"list", [this] { return std::make_unique<ReminderListWindow>(popups.context); }, whole, {}},
        };
    }

    StatePageFixture pages;
    PopupFixture popups;
    QuietHost host;
    RecordingOpen open;
    EditorHooks editor;
};

}  // namespace quillory::testing
