#include "store/settings_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/lifecycle.h"
#include "app/programstate.h"
#include "notify/dialogs.h"
#include "platform/autostart.h"
#include "store/datafile.h"
#include "store/datalocation.h"
#include "store/environment.h"
#include "ui/designscale.h"

namespace quillory {

namespace {

// The longest folder the settings store keeps.
constexpr int maxlocationlength = 255;

// The name of the log-on entry.
constexpr std::string_view runentryname = "Quillory";

}  // namespace

TSettingsform::TSettingsform(const Settings& settings, bool startwithwindows, Dialogs& dialogs,
                             QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    startupcb =
        new QCheckBox(QStringLiteral("Check reminders on system startup (req. admin privileges)"), this);
    displaylistcb = new QCheckBox(QStringLiteral("Display reminders in a list"), this);
    largerlistcb = new QCheckBox(QStringLiteral("increase size by 25%"), this);
    bottomrightcb = new QCheckBox(QStringLiteral("Display reminders at bottom right of screen"), this);
    donotDisplayoverfullscreencb =
        new QCheckBox(QStringLiteral("Do not display over the top of a fullscreen app"), this);
    sepuserscb = new QCheckBox(QStringLiteral("Store reminders separately for each user"), this);
    specloccb = new QCheckBox(QStringLiteral("Specify location for storing reminders"), this);
    specloced = new QLineEdit(this);
    specloced->setMaxLength(maxlocationlength);
    specloced->setAccessibleName(QStringLiteral("Folder for the reminders"));
    speclocbrowse = new QToolButton(this);
    speclocbrowse->setText(QStringLiteral("..."));
    speclocbrowse->setToolTip(QStringLiteral("Browse for folder"));
    okbtn = new QPushButton(QStringLiteral("&Ok"), this);
    cancelbtn = new QPushButton(QStringLiteral("&Cancel"), this);
    okbtn->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    const int gap = designpixels(this, 6);
    layout->setSpacing(gap);
    layout->setContentsMargins(designpixels(this, 16), designpixels(this, 14), designpixels(this, 16),
                               designpixels(this, 12));
    layout->addWidget(startupcb);
    layout->addSpacing(gap);
    layout->addWidget(displaylistcb);
    auto* indented = new QHBoxLayout;
    indented->addSpacing(designpixels(this, 24));
    indented->addWidget(largerlistcb);
    layout->addLayout(indented);
    layout->addWidget(bottomrightcb);
    layout->addWidget(donotDisplayoverfullscreencb);
    layout->addSpacing(gap);
    layout->addWidget(sepuserscb);
    layout->addWidget(specloccb);
    auto* folder = new QHBoxLayout;
    folder->addSpacing(designpixels(this, 24));
    folder->addWidget(specloced, 1);
    folder->addWidget(speclocbrowse);
    layout->addLayout(folder);
    layout->addSpacing(gap * 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okbtn);
    buttons->addWidget(cancelbtn);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog
    specloced->setMinimumWidth(designpixels(this, 300));

    connect(specloccb, &QCheckBox::clicked, this, &TSettingsform::specloccbClick);
    connect(okbtn, &QPushButton::clicked, this, &TSettingsform::okbtnClick);
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(speclocbrowse, &QToolButton::clicked, this, &TSettingsform::browseClick);

    // Shown by O1Click once it has checked the log-on entry.
    startupcb->setEnabled(false);

    displaylistcb->setChecked(settings.UseList);
    startupcb->setChecked(startwithwindows);
    sepuserscb->setChecked(settings.SeparateUsers);
    specloccb->setChecked(settings.SpecifyLocation);
    specloced->setText(QString::fromStdString(settings.SpecifiedLocation));
    specloccbClick();
}

void TSettingsform::specloccbClick() {
    // A chosen folder overrides the per-user or shared choice.
    const bool specified = specloccb->isChecked();
    specloced->setEnabled(specified);
    speclocbrowse->setEnabled(specified);
    sepuserscb->setEnabled(!specified);
}

void TSettingsform::okbtnClick() {
    if (specloccb->isChecked() && specloced->text().isEmpty()) {
        dialogs_.informationbox("Specified location for reminders cannot be blank");
        return;
    }
    accept();
}

void TSettingsform::browseClick() {
    const std::string folder = dialogs_.pickfolder(specloced->text().toStdString(), "Browse for folder");
    if (!folder.empty()) specloced->setText(QString::fromStdString(folder));
}

OptionsChoice TSettingsform::choice() const {
    OptionsChoice c;
    c.startwithwindows = startupcb->isChecked();
    c.UseList = displaylistcb->isChecked();
    c.LargerList = largerlistcb->isChecked();
    c.BottomRight = bottomrightcb->isChecked();
    c.DoNotDisplayOverFullscreen = donotDisplayoverfullscreencb->isChecked();
    c.SeparateUsers = sepuserscb->isChecked();
    c.SpecifyLocation = specloccb->isChecked();
    c.SpecifiedLocation = specloced->text().toStdString();
    return c;
}

void TSettingsform::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen, not over the main window.
    if (const QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

void O1Click(ProgramState& state, const OptionsServices& services) {
    state.flags.startwithwindows = runentryexists(runentryname, AutostartScope::user);
    TSettingsform form(state.settings, state.flags.startwithwindows, state.dialogs, services.owner);
    form.startupcb->setEnabled(true);
    form.bottomrightcb->setChecked(state.settings.BottomRight);
    form.donotDisplayoverfullscreencb->setChecked(state.settings.DoNotDisplayOverFullscreen);
    form.largerlistcb->setChecked(state.settings.LargerList);
    if (form.exec() != QDialog::Accepted) return;
    applyoptions(state, form.choice(), services);
}

void applyoptions(ProgramState& state, const OptionsChoice& choice, const OptionsServices& services) {
    Settings& s = state.settings;
    RunFlags& flags = state.flags;

    s.UseList = choice.UseList;
    flags.startwithwindows = choice.startwithwindows;

    // The log-on entry: a machine-wide one is removed where it exists (which needs
    // rights the user may lack, so its result does not matter); the user's own is
    // written or removed as ticked.
    const std::string command = autostartcommand(services.programfile);
    setrunentry(RunEntryAction::remove, runentryname, command, AutostartScope::machine);
    const RunEntryAction action = flags.startwithwindows ? RunEntryAction::add : RunEntryAction::remove;
    if (!setrunentry(action, runentryname, command, AutostartScope::user))
        state.dialogs.informationbox("Could not create startup setting in registry");

    // Worked out anew at each confirmation: the exit asks before saving to the other folder.
    flags.locationchanged = choice.SeparateUsers != s.SeparateUsers;
    s.SeparateUsers = choice.SeparateUsers;

    const bool wasspecified = s.SpecifyLocation;
    const bool locationswitch = choice.SpecifyLocation != s.SpecifyLocation ||
                                (choice.SpecifyLocation && choice.SpecifiedLocation != s.SpecifiedLocation);
    s.SpecifyLocation = choice.SpecifyLocation;
    s.SpecifiedLocation = choice.SpecifiedLocation;

    s.BottomRight = choice.BottomRight;
    s.DoNotDisplayOverFullscreen = choice.DoNotDisplayOverFullscreen;
    s.LargerList = choice.LargerList;

    // The reminders in memory go to the file in use until now before anything
    // else is loaded; also when leaving a specified folder, whose file would
    // otherwise miss this run's changes once the default file is loaded.
    if (s.SpecifyLocation || (locationswitch && wasspecified))
        writereminders(state.table, flags.datafilepath, state.clock.now(), state.dialogs);

    choosedatafile(state, services.folders);

    if (s.SpecifyLocation && !isfolder(s.SpecifiedLocation)) {
        state.dialogs.informationbox("Specified location does not exist.", s.SpecifiedLocation);
    } else if (locationswitch) {
        if (isfile(flags.datafilepath)) {
            loadreminders(state);
            if (services.setupformdisplay) services.setupformdisplay();
        } else if (s.SpecifyLocation) {
            writereminders(state.table, flags.datafilepath, state.clock.now(), state.dialogs);
        }
    }
}

}  // namespace quillory
