#include "desktop/app/application.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "desktop/app/checkmode.h"
#include "desktop/ports/instancelock.h"
#include "desktop/ports/widgettext.h"
#include "engine/editor/reminderlist.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/ports/icalmodule.h"
#include "engine/ports/instancechannel.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/settings/datalocation.h"
#include "engine/settings/storedsettings.h"
#include "engine/store/datafileaccess.h"
#include "engine/store/lifecycle.h"

namespace quillory {

Application::Application(Services services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      state_(services_.dialogs, services_.clock, services_.locale) {}

Application::~Application() {
    // A sync still running at the end takes nothing into a list that is going away.
    publisher_.setListSide({});
}

bool Application::start(const std::vector<std::string>& arguments) {
    const CommandLine line = parseCommandLine(arguments);
    state_.flags.checkMode = line.checkMode;
    state_.flags.reportNothingDue = line.reportNothingDue;
    if (!claimInstance()) return false;

    state_.flags.exeFolder = services_.exeFolder;
    state_.flags.removableDrive = services_.removableDrive;
    // Check mode shows no main window, so it builds none (nor the editor inside it).
    if (!state_.flags.checkMode) form_ = std::make_unique<MainWindow>(state_, *this);
    readSettingsAndPlacement();
    locateDataFile();
    connectCalendar();
    loadTable();
    phase_ = Phase::Running;
    if (endRequested_) {
        // Asked to end during a start-up question: end without showing anything, once the event
        // loop runs (only its end can be asked for).
        QTimer::singleShot(0, this, &Application::endWithoutQuestions);
        return true;
    }
    loaded_ = true;
    beginRunning();
    return true;
}

bool Application::claimInstance() {
    RunFlags& flags = state_.flags;
    if (services_.instanceLock.acquire()) return true;
    flags.secondInstance = true;
    phase_ = Phase::Ended;
    // A check finds the main window (or a check waiting for a full-screen program) to show
    // the reminders for it; anything else is the other instance's to close.
    if (flags.checkMode && services_.instances && services_.instances->handCheckOver()) return false;
    const bool waiting = !flags.checkMode && services_.instances &&
                         services_.instances->runningRole() == InstanceRole::WaitingForFullScreen;
    state_.dialogs.informationBox(waiting ? waitingForFullScreenText : secondInstanceText);
    return false;
}

void Application::readSettingsAndPlacement() {
    // Centred first; the stored placement may replace it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1920, 1080);
    WindowPlacement& p = state_.placement;
    if (form_) {
        p.width = form_->width();
        p.height = form_->height();
        p.left = (screenSize.width() - p.width) / 2;
        p.top = (screenSize.height() - p.height) / 2;
        p.hasLeft = p.hasTop = p.hasWidth = p.hasHeight = true;
    }
    readStoredSettings(services_.settings, state_.settings, state_.placement, screenSize.width(),
                       screenSize.height());
    readCalendarSettings(services_.settings, state_.settings);
    state_.rule.setLastCheckDay(state_.settings.lastCheckDay);
    // -3000 is where check mode parks the window; never open an interactive window there.
    if (p.left == -3000) p.left = 0;
    if (state_.flags.checkMode) {
        p.max = false;
        p.left = -3000;
    }
    if (form_) form_->applyPlacement(p);
}

void Application::locateDataFile() {
    RunFlags& flags = state_.flags;
    flags.dataFilePath =
        chooseDataFile(state_.settings, programLocation(flags), services_.desktop.folders, state_.dialogs);
    // Without its settings the program does not know which data folder was chosen: a list written to
    // the default one would be a second list, and the settings written would replace the user's.
    if (const std::string problem = services_.settings.unreadable(); !problem.empty()) {
        // Translators: %1 is the settings file and what is wrong with it.
        state_.dialogs.informationBox(
            fillText(translate("message", "Quillory cannot read its settings file %1."), {problem}),
            translate("message",
                      "Your options and the place of your reminders are not known, so "
                      "nothing is written in this run."));
        flags.settingsUnreadable = flags.dataFileUnreachable = true;
    }
}

void Application::connectCalendar() {
    // Check mode has no window to show the sync's messages; it asks nothing either.
    if (form_) connect(&publisher_, &Publisher::message, form_.get(), &MainWindow::showPublishMessage);
    publisher_.setListSide(
        {[this](const SyncChanges& changes) { return takeFromCalendar(changes); },
         form_ ? std::function<bool(int)>([this](int removals) { return askCalendarRemovals(removals); })
               : std::function<bool(int)>()});
}

void Application::loadTable() {
    RunFlags& flags = state_.flags;
    if (flags.settingsUnreadable) {
        state_.table.append(sampleReminder());
    } else if (!loadReminders(dataFileAccess(state_), state_.locale, state_.settings.lastNumReminders))
        flags.dataFileUnreachable = true;  // the user was told: nothing goes where the data file should be
}

void Application::beginRunning() {
    if (state_.flags.checkMode) {
        settleListedFields(state_.table, state_.clock.now());
        QTimer::singleShot(0, this, &Application::runCheck);
        return;
    }
    form_->setupFormDisplay();
    form_->show();
    // The phone's changes come in while the window is open, not only after a save.
    connect(&syncTimer_, &QTimer::timeout, this, [this] { syncNow(false); });
    syncTimer_.start(syncEveryMs);
    if (services_.instances)
        services_.instances->offer(InstanceRole::MainWindow, [this] { form_->checkHandedOver(); });
}

void Application::runCheck() {
    if (phase_ != Phase::Running) return;
    // A data file that cannot be reached has no reminders to check (the list is the sample's) and none
    // to bring in step with a calendar.
    if (!state_.flags.dataFileUnreachable) {
        runCheckMode(state_, services_.desktop.sound, services_.desktop.opener, services_.instances,
                     &services_.desktop.notifier);
        syncAfterCheck();
    }
    endProgram();
}

bool Application::okToQuit() {
    if (noQuestions_) return true;
    if (form_ && !form_->checkToSave()) return false;
    state_.flags.saveOnExit = decideSaveOnExit(state_.flags.locationChanged, state_.settings, state_.dialogs);
    return true;
}

void Application::endProgram() {
    if (phase_ != Phase::Running) return;
    phase_ = Phase::Ended;
    state_.flags.ending = true;
    if (loaded_ && !state_.flags.settingsUnreadable) {
        // The notes of reminders deleted while a save failed go with the data file that lacks them.
        if (form_ && state_.flags.saveOnExit) form_->saveTable();
        writeAtExit(dataFileAccess(state_), state_.settings, exitFlags(state_.flags), services_.settings,
                    form_ ? form_->currentPlacement() : state_.placement);
        writeCalendarSettings(services_.settings, state_.settings, exitFlags(state_.flags));
        // After the local save: the calendar gets the table as written, for a few seconds at most
        // (what is left goes with the next publish). A table never loaded is never published.
        if (!state_.flags.checkMode) {
            tableChanged();
            publisher_.finish(10000);
        }
    }
    if (services_.instances) services_.instances->withdraw();
    if (form_) form_->hide();
    emit ended(0);
}

void Application::tableChanged() {
    syncNow(false);
}

void Application::syncNow(bool told) {
    if (told && form_ && (!state_.settings.publishToCalendar || state_.settings.calendarAddress.empty())) {
        form_->showPublishMessage(uiText("status bar", "No calendar server is set in Options."));
        return;
    }
    // What comes in refills the editor: not over changes the user is still making (the save syncs).
    if (editingNow()) {
        if (told) form_->showPublishMessage(uiText("status bar", "Save the reminder you are editing first."));
        return;
    }
    lastSync_.start();
    publisher_.publish(state_.table, state_.flags.dataFilePath, state_.settings, wholeDay(state_.clock.now()),
                       told);
}

void Application::windowActivated() {
    // Coming back to the window is when the phone's changes are wanted; not more than once a minute.
    if (lastSync_.isValid() && lastSync_.elapsed() < activationSyncGapMs) return;
    syncNow(false);
}

void Application::syncAfterCheck() {
    // The check has shown what the list held; what the calendar brings is shown at the next check.
    // A check without a calendar loads nothing of the module.
    if (!state_.settings.publishToCalendar || state_.settings.calendarAddress.empty()) return;
    syncNow(false);
    publisher_.finish(checkSyncLimitMs);
}

bool Application::editingNow() const {
    return form_ && !state_.flags.ending && form_->editing();
}

bool Application::takeFromCalendar(const SyncChanges& changes) {
    const IcalModule* ical = services_.desktop.ical.module();
    // The user began editing while the sync ran: it is taken at the next sync.
    if (ical == nullptr || editingNow()) return false;
    const DataFileAccess data = dataFileAccess(state_);
    const bool written =
        ical->applySyncChanges(state_.table, data.dataFilePath, data.files, data.dialogs, changes);
    if (form_) form_->setupFormDisplay();
    return written;
}

bool Application::askCalendarRemovals(int removals) {
    const auto count = static_cast<unsigned long>(removals);
    return state_.dialogs.askYesNo(
        countText("message", "%1 reminder is no longer on the calendar server. Remove it from the list too?",
                  "%1 reminders are no longer on the calendar server. Remove them from the list too?", count),
        // Translators: %1 is the file of the removed reminders; "Import iCalendar file..." is the command
        // of the main window's File menu, as the menu names it.
        fillText(
            translate("message",
                      "So many at once may mean that the server lost the calendar. No keeps them and puts "
                      "them on the server again. Removed reminders are kept in \"%1\", which \"Import "
                      "iCalendar file...\" reads back."),
            {pathText(removedRemindersPath(state_.flags.dataFilePath))}));
}

void Application::endWithoutQuestions() {
    if (phase_ == Phase::Created) {
        // The table is not loaded yet: end once the start-up is complete.
        endRequested_ = true;
        return;
    }
    noQuestions_ = true;
    endProgram();
}

}  // namespace quillory
