// Draws every window of the program into PNG files, to look at them at several
// pixel densities: quillory-windowshots FOLDER SUFFIX, run on the offscreen platform
// with QT_SCALE_FACTOR or QT_FONT_DPI set. Also lists the labels and buttons whose
// text is wider than the control, which would show clipped.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

#include "desktop/app/look.h"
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

namespace {

using namespace quillory;

using quillory::testing::QuietHost;

// Text that needs more room than the control gives it, one line per control.
void reportClipped(const char* window, const QWidget& top) {
    for (const QWidget* w : top.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&top)) continue;
        QString text;
        int room = 0;
        if (const auto* label = qobject_cast<const QLabel*>(w);
            label && !label->wordWrap() && label->textFormat() != Qt::RichText) {
            text = label->text();
            room = label->contentsRect().width();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            text = button->text();
            room = button->width() - 6;  // the frame's few pixels on each side
            if (!button->icon().isNull()) room -= button->iconSize().width();
        }
        text.remove(QLatin1Char('&'));
        const int needed = w->fontMetrics().horizontalAdvance(text);
        if (!text.isEmpty() && needed > room)
            std::cout << window << ": \"" << text.toStdString() << "\" needs " << needed << " px, has "
                      << room << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "Usage: quillory-windowshots FOLDER SUFFIX\n";
        return 1;
    }
    applyLook();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString suffix = QString::fromLocal8Bit(argv[2]);

    quillory::testing::StatePageFixture pages;
    pages.add("Mum's birthday", 1968, 12, 26, Period::Yearly, 7);
    pages.add("Council tax", 2026, 1, 28, Period::Monthly, 3);
    pages.add("Put the bins out", 2026, 12, 18, Period::Weekly, 1);
    quillory::testing::PopupFixture popups;
    popups.addDue("Mum's birthday", 2, true, "https://example.org/", "/tmp/card.odt", "mum@example.org");
    popups.addDue("Council tax", 0);
    popups.addDue("Put the bins out", -1);
    QuietHost host;
    quillory::testing::RecordingOpen open;
    EditorHooks editor;
    editor.checkToSave = [] { return true; };
    editor.modified = [] { return false; };
    editor.save = [] {};

    const std::vector<std::pair<const char*, std::function<QWidget*()>>> windows = {
        {"main",
         [&] {
             auto* w = new MainWindow(pages.state, host);
             w->setupFormDisplay();
             return w;
         }},
        {"list", [&] { return new ReminderListWindow(popups.context); }},
        {"reminder",
         [&] {
             auto* w = new ReminderWindow(popups.context);
             w->fill(1, popups.state.dueList.count(), popups.state.dueList.entry(1));
             return w;
         }},
        {"notes", [&] { return new NotesWindow(pages.dialogs, pages.folder / "notes.txt"); }},
        {"options",
         [&] { return new OptionsDialog(pages.state.settings, pages.dialogs, host.services().ical); }},
        {"about", [&] { return new AboutDialog(pages.state, {}, host.services().opener, nullptr); }},
        {"calendar", [&] { return new CalendarDialog(pages.state, open, nullptr); }},
        {"lookahead", [&] { return new LookAheadDialog(pages.state, editor, open, nullptr); }},
    };
    for (const auto& [name, make] : windows) {
        const std::unique_ptr<QWidget> window(make());
        window->show();
        QApplication::processEvents();
        reportClipped(name, *window);
        const QString file = folder.filePath(QString::fromLatin1(name) + "-" + suffix + ".png");
        if (!window->grab().save(file)) std::cerr << "cannot write " << file.toStdString() << "\n";
    }
    return 0;
}
