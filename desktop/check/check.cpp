#include "desktop/check/check.h"

#include <QApplication>

#include "desktop/check/checkservices.h"
#include "desktop/check/delay.h"
#include "desktop/check/reminderlistwindow.h"
#include "desktop/check/reminderwindow.h"
#include "desktop/ports/foreground.h"
#include "engine/check/duelist.h"
#include "engine/check/notification.h"
#include "engine/language/translation.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/dates.h"

namespace quillory {

namespace {

constexpr int fullScreenWait = 5000;  // ms between looks at the window in front

// Checks every reminder and records the day of the check, which the next check judges forced
// reminders by (an occurrence that passed after it was never shown).
void collectDue(ProgramState& state) {
    state.dueList.collect(state.rule, state.clock);
    const int today = wholeDay(state.clock.now());
    state.settings.lastCheckDay = today;
    state.rule.setLastCheckDay(today);
}

void showSingly(CheckServices& context) {
    ProgramState& state = context.state;
    ReminderWindow form(context);
    const int m = state.dueList.count();
    for (int n = 1; n <= m; ++n) {
        const DueEntry entry = state.dueList.entry(n);
        form.fill(n, m, entry);
        form.exec();
        if (form.dealtWithTicked()) {
            markDealtWith(state.table, entry.item, state.clock.now());
            saveTableNow(state);
        }
    }
}

void showList(CheckServices& context, bool playSound) {
    Settings& settings = context.state.settings;
    ReminderListWindow form(context);
    form.setBottomRight(settings.bottomRight);
    form.setPlayingSound(playSound);
    form.resize(settings.remFormWidth, form.height());
    if (settings.largerList) form.scaleBy(12500, 10000);
    if (form.exec() != QDialog::Accepted) return;
    if (settings.largerList) form.scaleBy(8000, 10000);
    settings.remFormWidth = form.width();
}

}  // namespace

std::string nothingDueText() {
    return "    " + std::string(translate("message", "No reminders to give today.")) + "    ";
}

void displayReminders(CheckServices& context, bool playSound) {
    context.state.dueList.sortByDays(context.state.table);
    const ProgramState& state = context.state;
    if (context.notifier && state.settings.desktopNotifications && state.dueList.count() > 0) {
        // Picking the notification brings the check's window (the one up at that moment) to the front.
        context.notifier->notify(dueNotification(state.dueList, state.table, state.locale), [] {
            if (QWidget* window = QApplication::activeModalWidget()) bringToFront(window);
        });
    }
    switch (choosePresentation(context.state.settings.useList, context.state.dueList.count())) {
        case Presentation::SingleWindows:
            showSingly(context);
            break;
        case Presentation::ListWindow:
            showList(context, playSound);
            break;
        case Presentation::Nothing:
            break;
    }
}

void doCheck(CheckServices& context) {
    ProgramState& state = context.state;
    if (state.flags.checkMode && state.settings.doNotDisplayOverFullScreen && context.fullScreenInFront) {
        bool waiting = false;
        while (!state.flags.ending && context.fullScreenInFront()) {
            if (!waiting && context.waitingForFullScreen) context.waitingForFullScreen(true);
            waiting = true;
            delay(fullScreenWait);
        }
        if (waiting && context.waitingForFullScreen) context.waitingForFullScreen(false);
    }
    collectDue(state);
    delay(100);
    displayReminders(context, true);
    if (state.dueList.count() == 0 && state.flags.reportNothingDue)
        state.dialogs.informationBox(nothingDueText());
}

void interactiveCheck(CheckServices& context, const std::function<void()>& refresh) {
    ProgramState& state = context.state;
    collectDue(state);
    displayReminders(context, false);
    if (refresh) refresh();
    if (state.dueList.count() == 0) state.dialogs.informationBox(nothingDueText());
}

}  // namespace quillory
