#include "desktop/check/check.h"

#include "desktop/check/delay.h"
#include "desktop/check/notifycontext.h"
#include "desktop/windows/reminderlistwindow.h"
#include "desktop/windows/reminderwindow.h"
#include "engine/check/checkcycle.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"

namespace quillory {

namespace {

constexpr int fullscreenwait = 5000;  // ms between looks at the window in front

void showsingly(NotifyContext& context) {
    ProgramState& state = context.state;
    ReminderWindow form(context);
    const int m = state.rule.numdue;
    for (int n = 1; n <= m; ++n) {
        const tdueentry entry = state.rule.due(n);
        form.fill(n, m, entry);
        form.exec();
        if (form.dealtwithticked()) markdealtwith(state.table, entry.item, state.clock.now());
    }
}

void showlist(NotifyContext& context, bool playsound) {
    Settings& settings = context.state.settings;
    ReminderListWindow form(context);
    form.bottomright = settings.BottomRight;
    form.playingsound = playsound;
    form.resize(settings.RemFormWidth, form.height());
    if (settings.LargerList) form.ScaleBy(12500, 10000);
    if (form.exec() != QDialog::Accepted) return;
    if (settings.LargerList) form.ScaleBy(8000, 10000);
    settings.RemFormWidth = form.width();
}

}  // namespace

void DisplayReminders(NotifyContext& context, bool playsound) {
    sortduelist(context.state.rule);
    switch (choosepresentation(context.state.settings.UseList, context.state.rule.numdue)) {
        case Presentation::singlewindows:
            showsingly(context);
            break;
        case Presentation::listwindow:
            showlist(context, playsound);
            break;
        case Presentation::nothing:
            break;
    }
}

void docheck(NotifyContext& context) {
    ProgramState& state = context.state;
    if (state.flags.checkmode && state.settings.DoNotDisplayOverFullscreen && context.fullscreeninfront)
        while (!state.flags.ending && context.fullscreeninfront()) delay(fullscreenwait);
    collectdue(state.rule, state.table, state.clock);
    delay(100);
    DisplayReminders(context, true);
    if (state.rule.numdue == 0 && state.flags.reportnothingdue) state.dialogs.informationbox(nothingduetext);
}

void interactivecheck(NotifyContext& context, const std::function<void()>& refresh) {
    ProgramState& state = context.state;
    collectdue(state.rule, state.table, state.clock);
    DisplayReminders(context, false);
    if (refresh) refresh();
    if (state.rule.numdue == 0) state.dialogs.informationbox(nothingduetext);
}

}  // namespace quillory
