// The main window, its menu, the editor and the notes window in each of the program's languages:
// their texts, their counts, their messages, and room for every text with its own Alt letters.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <memory>

#include "desktop/state/programstate.h"
#include "desktop/widgets/designscale.h"
#include "desktop/windows/mainwindow.h"
#include "desktop/windows/noteswindow.h"
#include "desktop/windows/pagecommands.h"
#include "desktop/windows/remindereditor.h"
#include "desktop/windows/textroom.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/record/text.h"
#include "support/controls.h"
#include "support/language.h"
#include "support/layout_check.h"
#include "support/mnemonics.h"
#include "support/quiet_host.h"
#include "support/recording_open.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::control;

constexpr int today = dayNumber(2026, 12, 24);

Reminder reminder(const std::string& name) {
    Reminder r;
    std::memset(&r, 0, sizeof r);
    setFieldText(r.name, name);
    r.date = today + 100;
    r.period = static_cast<std::uint8_t>(Period::Yearly);
    r.enabled = 1;
    return r;
}

// The language of a case for as long as the case runs; English needs no catalogue.
std::unique_ptr<test::ScopedLanguage> speak(const char* language) {
    if (std::strcmp(language, "en") == 0) return nullptr;
    return std::make_unique<test::ScopedLanguage>(language);
}

class MainWindowLanguageTest : public ::testing::Test {
protected:
    MainWindowLanguageTest() : clock(today + 0.5), state(dialogs, clock, locale) {
        state.flags.dataFilePath = folder / "reminders.dat";
    }
    void open(int reminders) {
        for (int k = 0; k < reminders; ++k) state.table.append(reminder("Reminder " + std::to_string(k + 1)));
        form = std::make_unique<MainWindow>(state, host);
        form->setupFormDisplay();
        form->show();
    }
    QString menuText(int position) const {
        return control<QMenu>(*form, "menu")->actions().at(position)->text();
    }

    testing::TempFolder folder;
    testing::ScriptedDialogs dialogs;
    FixedClock clock;
    SimpleLocale locale;
    ProgramState state;
    testing::QuietHost host;
    std::unique_ptr<MainWindow> form;
};

// "name: needs N, has M" for each shown label or button of the window whose text needs more room
// than it has.
std::string cutTexts(const QWidget& window) {
    std::string cut;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window)) continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        const QString text = label != nullptr    ? label->text()
                             : button != nullptr ? button->text()
                                                 : QString();
        if (text.isEmpty() || (label != nullptr && label->wordWrap())) continue;
        if (const int needed = textRoom(w); needed > w->width())
            cut += text.toStdString() + ": needs " + std::to_string(needed) + ", has " +
                   std::to_string(w->width()) + "\n";
    }
    return cut;
}

TEST_F(MainWindowLanguageTest, CaptionsCountsAndMessagesAreInTheUsersLanguage) {
    struct Case {
        const char* language;
        const char* firstMenuItem;
        const char* checkButton;
        const char* editorTitle;
        const char* oneEntry;
        const char* twoEntries;
        const char* notFound;
        const char* notesTitle;
    };
    const Case cases[] = {
        {"en", "&New", "&Check reminders", "Edit reminder", "1 entry ", "2 entries ",
         "      Text not found      ", "Notes for reminder: \"Reminder 1\""},
        {"de", "&Neu", "Erinnerungen &prüfen", "Erinnerung bearbeiten", "1 Eintrag ", "2 Einträge ",
         "      Text nicht gefunden      ", "Notizen zur Erinnerung „Reminder 1“"},
        {"fr", "&Nouveau", "&Vérifier les rappels", "Modifier le rappel", "1 entrée ", "2 entrées ",
         "      Texte introuvable      ", "Notes du rappel «\u00a0Reminder 1\u00a0»"},
    };
    for (const Case& c : cases) {
        if (std::strcmp(c.language, "en") != 0 && !test::haveCatalogue(c.language)) continue;
        SCOPED_TRACE(c.language);
        const auto language = speak(c.language);
        state.table.clear();
        dialogs.shown.clear();
        open(1);
        EXPECT_EQ(menuText(0).toStdString(), c.firstMenuItem);
        EXPECT_EQ(control<QPushButton>(*form, "checkbutton")->text().toStdString(), c.checkButton);
        EXPECT_EQ(control<ReminderEditor>(*form, "editor")->title().toStdString(), c.editorTitle);
        EXPECT_EQ(control<QLabel>(*form, "entrieslabel")->text().toStdString(), c.oneEntry);

        state.table.append(reminder("Reminder 2"));
        form->setupFormDisplay();
        EXPECT_EQ(control<QLabel>(*form, "entrieslabel")->text().toStdString(), c.twoEntries);
        control<QLineEdit>(*form, "searchedit")->setText(QStringLiteral("nowhere"));
        control<QPushButton>(*form, "searchbutton")->click();
        EXPECT_EQ(dialogs.texts(), std::vector<std::string>{c.notFound});

        // The notes window's title names the reminder in the language's quotes.
        QString title;
        QTimer::singleShot(0, [&] {
            if (auto* notes = qobject_cast<NotesWindow*>(QApplication::activeModalWidget())) {
                title = notes->windowTitle();
                notes->reject();
            }
        });
        openNotes(state, 1, false, form.get());
        EXPECT_EQ(title.toStdString(), c.notesTitle);
        form.reset();
    }
}

TEST_F(MainWindowLanguageTest, FrenchTakesTheSingularForNoEntries) {
    if (!test::haveCatalogue("fr") || !test::haveCatalogue("de"))
        GTEST_SKIP() << "no catalogues in this build";
    const struct {
        const char* language;
        const char* none;
    } cases[] = {{"en", "0 entries "}, {"de", "0 Einträge "}, {"fr", "0 entrée "}};
    for (const auto& c : cases) {
        const auto language = speak(c.language);
        open(0);
        EXPECT_EQ(control<QLabel>(*form, "entrieslabel")->text().toStdString(), c.none) << c.language;
        form.reset();
    }
}

TEST_F(MainWindowLanguageTest, EveryTextHasRoomAndEveryAltLetterOneControlInEachLanguage) {
    for (const char* name : {"en", "de", "fr"}) {
        if (std::strcmp(name, "en") != 0 && !test::haveCatalogue(name)) continue;
        SCOPED_TRACE(name);
        const auto language = speak(name);
        state.table.clear();
        open(1);
        const auto& editor = *control<ReminderEditor>(*form, "editor");
        // English keeps the designed size.
        if (std::strcmp(name, "en") == 0) {
            EXPECT_EQ(editor.width(), designPixels(&editor, ReminderEditor::designWidth));
        }
        const QSize minimum = form->minimumSize();
        for (const QSize size : {minimum, QSize(designPixels(form.get(), MainWindow::designWidth),
                                                designPixels(form.get(), MainWindow::designHeight))}) {
            form->resize(size.expandedTo(minimum));
            EXPECT_EQ(testing::layoutFaults(form->centralWidget(), testing::mainWindowTouching), "")
                << size.width();
            EXPECT_EQ(testing::layoutFaults(&editor), "") << size.width();
            EXPECT_EQ(cutTexts(*form), "") << size.width();
        }
        EXPECT_EQ(testing::sharedMnemonics(form.get()), "");
        EXPECT_EQ(testing::sharedMnemonics(control<QMenu>(*form, "menu")), "");

        testing::TempFolder notesFolder;
        NotesWindow notes(dialogs, notesFolder / "0001001");
        notes.show();
        EXPECT_EQ(cutTexts(notes), "");
        EXPECT_EQ(testing::sharedMnemonics(&notes), "");
        form.reset();
    }
}

TEST_F(MainWindowLanguageTest, MessagesOfTheEditorAndThePageCommandsAreInTheUsersLanguage) {
    if (!test::haveCatalogue("de")) GTEST_SKIP() << "no catalogues in this build";
    const test::ScopedLanguage german("de");
    open(0);
    form->findChild<QMenu*>(QStringLiteral("menu"))->actions().at(1)->trigger();  // Delete
    testing::RecordingOpen open;
    reportCommand(state, form.get(), {}, {}, open);
    openNotes(state, 1, true, form.get());
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Keine Erinnerungen zum Löschen",
                                                         "Keine Erinnerungen für einen Bericht",
                                                         "Speichern Sie die Erinnerung, bevor\rSie Notizen "
                                                         "zu ihr anlegen."}));
}

}  // namespace
}  // namespace quillory
