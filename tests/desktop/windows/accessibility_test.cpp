// Every window, walked widget by widget: each box can be reached by keyboard and is
// named by its label (the label's buddy) or an accessible name, and a button that
// shows only a letter or a sign says what it does to a screen reader.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <string>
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
#include "support/popup_fixture.h"
#include "support/quiet_host.h"
#include "support/state_fixture.h"

namespace quillory {
namespace {

using testing::QuietHost;

std::string describe(const QWidget* w) {
    const QString name = w->objectName().isEmpty() ? QString() : " " + w->objectName();
    return std::string(w->metaObject()->className()) + name.toStdString();
}

// The text a button shows, without its mnemonic marks.
QString shown(const QAbstractButton* b) {
    return b->text().remove(QLatin1Char('&')).trimmed();
}

// Only a letter or a sign ("x", "..", "?", "<"), or nothing but an icon.
bool terse(const QString& text) {
    int letters = 0;
    for (const QChar c : text) letters += c.isLetterOrNumber() ? 1 : 0;
    return text.size() <= 1 || letters == 0;
}

bool isBox(const QWidget* w) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return !edit->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return !combo->isEditable() || combo->lineEdit();
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// One line per fault found in the window and its children.
std::vector<std::string> faults(QWidget& window) {
    std::vector<std::string> found;
    const QList<QWidget*> all = window.findChildren<QWidget*>();
    const auto labelled = [&all](const QWidget* box) {
        for (const QWidget* w : all)
            if (const auto* label = qobject_cast<const QLabel*>(w); label && label->buddy() == box)
                return true;
        return false;
    };
    for (QWidget* w : all) {
        // A combo box's line edit and list, a view's headers: parts of the control around them.
        // Widgets in a view's cells (the list window's Dealt with boxes) are controls of their own,
        // which the keys of a view that takes Tab reach through its rows.
        bool part = false;
        bool inKeyboardView = false;
        const QWidget* below = w;
        for (const QWidget* p = w->parentWidget(); p != nullptr && p != &window; p = p->parentWidget()) {
            const auto* view = qobject_cast<const QAbstractItemView*>(p);
            part = part || qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
                   (view && below != view->viewport());
            inKeyboardView = inKeyboardView || (view && (view->focusPolicy() & Qt::TabFocus));
            below = p;
        }
        if (part) continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().contains(QLatin1Char('&')) && label->textFormat() != Qt::RichText &&
                label->buddy() == nullptr)
                found.push_back(describe(w) + " \"" + label->text().toStdString() +
                                "\": a mnemonic without a buddy");
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (terse(shown(button)) && w->accessibleName().isEmpty())
                found.push_back(describe(w) + " \"" + shown(button).toStdString() + "\": no accessible name");
            if (!(w->focusPolicy() & Qt::TabFocus) && button->isEnabled() && !inKeyboardView)
                found.push_back(describe(w) + " \"" + shown(button).toStdString() +
                                "\": not reachable by Tab");
        } else if (isBox(w)) {
            if (!labelled(w) && w->accessibleName().isEmpty())
                found.push_back(describe(w) + ": neither a label's buddy nor an accessible name");
            // A view may be a display only (the list window's grid); what is typed into takes Tab.
            if (!qobject_cast<QAbstractItemView*>(w) && !(w->focusPolicy() & Qt::TabFocus))
                found.push_back(describe(w) + ": not reachable by Tab");
        }
    }
    return found;
}

TEST(Accessibility, EveryWindowNamesItsBoxesAndItsTerseButtons) {
    testing::StatePageFixture pages;
    pages.add("Gas bill", 2026, 1, 28, Period::Monthly, 3);
    testing::PopupFixture popups;
    popups.addDue("Mum's birthday", 2, true, "https://example.org/", "/tmp/card.odt", "mum@example.org");
    QuietHost host;
    testing::RecordingOpen open;
    EditorHooks editor;
    editor.checkToSave = [] { return true; };
    editor.modified = [] { return false; };
    editor.save = [] {};

    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> windows = {
        {"main window",
         [&] {
             auto w = std::make_unique<MainWindow>(pages.state, host);
             w->setupFormDisplay();
             return std::unique_ptr<QWidget>(std::move(w));
         }},
        {"list window", [&] { return std::unique_ptr<QWidget>(new ReminderListWindow(popups.context)); }},
        {"reminder window", [&] { return std::unique_ptr<QWidget>(new ReminderWindow(popups.context)); }},
        {"notes window",
         [&] {
             return std::unique_ptr<QWidget>(new NotesWindow(pages.dialogs, pages.folder / "notes.txt"));
         }},
        {"options",
         [&] {
             return std::unique_ptr<QWidget>(
                 new OptionsDialog(pages.state.settings, pages.dialogs, host.services().ical));
         }},
        {"about", [&] { return std::unique_ptr<QWidget>(new AboutDialog(pages.state, {}, open, nullptr)); }},
        {"calendar",
         [&] { return std::unique_ptr<QWidget>(new CalendarDialog(pages.state, open, nullptr)); }},
        {"look-ahead",
         [&] { return std::unique_ptr<QWidget>(new LookAheadDialog(pages.state, editor, open, nullptr)); }},
    };
    for (const auto& [name, make] : windows) {
        const std::unique_ptr<QWidget> window = make();
        window->show();  // some fill their controls when shown
        for (const std::string& fault : faults(*window)) ADD_FAILURE() << name << ": " << fault;
    }
}

}  // namespace
}  // namespace quillory
