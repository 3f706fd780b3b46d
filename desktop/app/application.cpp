#include "desktop/app/application.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "desktop/app/checkmode.h"
#include "desktop/ports/instancelock.h"
#include "engine/editor/reminderlist.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/dates.h"
#include "engine/settings/datalocation.h"
#include "engine/settings/registry.h"
#include "engine/store/lifecycle.h"

namespace quillory {

Application::Application(Services services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      state_(services_.dialogs, services_.clock, services_.locale) {}

Application::~Application() = default;

bool Application::start(const std::vector<std::string>& arguments) {
    RunFlags& flags = state_.flags;
    const CommandLine line = parsecommandline(arguments);
    flags.checkmode = line.checkmode;
    flags.reportnothingdue = line.reportnothingdue;

    if (!services_.instancelock.acquire()) {
        flags.secondinstance = true;
        state_.dialogs.informationbox(secondinstancetext);
        phase_ = Phase::ended;
        return false;
    }

    flags.exefolder = services_.exefolder;
    flags.removabledrive = services_.removabledrive;
    // Check mode shows no main window, so it builds none (nor the editor inside it).
    if (!flags.checkmode) {
        form_ = std::make_unique<MainWindow>(state_, *this);
        form_->setpopupservices(sound_, opener_);
    }

    // Centred first; the stored placement may replace it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screensize = screen ? screen->geometry().size() : QSize(1920, 1080);
    WindowPlacement& p = state_.placement;
    if (form_) {
        p.Width = form_->width();
        p.Height = form_->height();
        p.Left = (screensize.width() - p.Width) / 2;
        p.Top = (screensize.height() - p.Height) / 2;
        p.hasLeft = p.hasTop = p.hasWidth = p.hasHeight = true;
    }
    readregistry(services_.settings, state_.settings, state_.placement, screensize.width(),
                 screensize.height());
    readcalendarsettings(services_.settings, state_.settings);
    // -3000 is where check mode parks the window; never open an interactive window there.
    if (p.Left == -3000) p.Left = 0;
    if (flags.checkmode) {
        p.MAX = false;
        p.Left = -3000;
    }
    if (form_) form_->applyplacement(p);

    flags.datafilepath =
        choosedatafile(state_.settings, programlocation(flags), services_.folders, state_.dialogs);
    // Check mode has no window to show the publisher's messages (and publishes nothing).
    if (form_) connect(&publisher_, &Publisher::message, form_.get(), &MainWindow::showpublishmessage);
    loadreminders(datafileaccess(state_), state_.locale, state_.settings.LastNumReminders);
    phase_ = Phase::running;
    if (endrequested_) {
        // Asked to end during a start-up question: end without showing anything, once the event
        // loop runs (only its end can be asked for).
        QTimer::singleShot(0, this, &Application::endwithoutquestions);
        return true;
    }
    loaded_ = true;
    if (form_) {
        form_->setupformdisplay();
    } else {
        settlelistedfields(state_.table, state_.clock.now());
    }

    if (flags.checkmode) {
        QTimer::singleShot(0, this, &Application::runcheck);
    } else {
        form_->show();
    }
    return true;
}

void Application::runcheck() {
    if (phase_ != Phase::running) return;
    runcheckmode(state_, sound_, opener_);
    endprogram();
}

bool Application::oktoquit() {
    if (noquestions_) return true;
    if (form_ && !form_->checktosave()) return false;
    state_.flags.saveonexit = decidesaveonexit(state_.flags.locationchanged, state_.settings, state_.dialogs);
    return true;
}

void Application::endprogram() {
    if (phase_ != Phase::running) return;
    phase_ = Phase::ended;
    state_.flags.ending = true;
    if (loaded_) {
        writeatexit(datafileaccess(state_), state_.settings, exitflags(state_.flags), services_.settings,
                    form_ ? form_->currentplacement() : state_.placement);
        writecalendarsettings(services_.settings, state_.settings, exitflags(state_.flags));
        // After the local save: the calendar gets the table as written, for a few seconds at most
        // (what is left goes with the next publish). A table never loaded is never published.
        if (!state_.flags.checkmode) {
            tablechanged();
            publisher_.finish(10000);
        }
    }
    if (form_) form_->hide();
    emit ended(0);
}

void Application::tablechanged() {
    publisher_.publish(state_.table, state_.flags.datafilepath, state_.settings,
                       wholeday(state_.clock.now()));
}

void Application::endwithoutquestions() {
    if (phase_ == Phase::created) {
        // The table is not loaded yet: end once the start-up is complete.
        endrequested_ = true;
        return;
    }
    noquestions_ = true;
    endprogram();
}

}  // namespace quillory
