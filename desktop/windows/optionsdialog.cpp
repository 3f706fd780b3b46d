#include "desktop/windows/optionsdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "desktop/app/programstate.h"
#include "desktop/ports/icalcommands.h"
#include "desktop/ports/secretstore.h"
#include "desktop/windows/designscale.h"
#include "engine/ports/dialogs.h"
#include "platform/autostart.h"

namespace quillory {

namespace {

// The longest folder the settings store keeps.
constexpr int maxlocationlength = 255;

}  // namespace

OptionsDialog::OptionsDialog(const Settings& settings, bool startwithwindows, Dialogs& dialogs,
                             QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    startupcb =
        new QCheckBox(QStringLiteral("Check reminders on system startup (req. admin privileges)"), this);
    displaylistcb = new QCheckBox(QStringLiteral("Display reminders in a list"), this);
    largerlistcb = new QCheckBox(QStringLiteral("increase size by 25%"), this);
    bottomrightcb = new QCheckBox(QStringLiteral("Display reminders at bottom right of screen"), this);
    donotdisplayoverfullscreencb =
        new QCheckBox(QStringLiteral("Do not display over the top of a fullscreen app"), this);
    sepuserscb = new QCheckBox(QStringLiteral("Store reminders separately for each user"), this);
    specloccb = new QCheckBox(QStringLiteral("Specify location for storing reminders"), this);
    specloced = new QLineEdit(this);
    specloced->setMaxLength(maxlocationlength);
    specloced->setAccessibleName(QStringLiteral("Folder for the reminders"));
    speclocbrowse = new QToolButton(this);
    speclocbrowse->setText(QStringLiteral("..."));
    speclocbrowse->setToolTip(QStringLiteral("Browse for folder"));
    speclocbrowse->setAccessibleName(speclocbrowse->toolTip());
    calendargroup = new QGroupBox(QStringLiteral("Calendar server"), this);
    calendaraddressed = new QLineEdit(calendargroup);
    calendaraddressed->setPlaceholderText(QStringLiteral("https://example.org/calendars/me/reminders/"));
    calendaraddressed->setAccessibleName(QStringLiteral("Address of the calendar"));
    calendarusered = new QLineEdit(calendargroup);
    calendarusered->setAccessibleName(QStringLiteral("User name"));
    calendarpassworded = new QLineEdit(calendargroup);
    calendarpassworded->setEchoMode(QLineEdit::Password);
    calendarpassworded->setPlaceholderText(QStringLiteral("unchanged"));
    calendarpassworded->setAccessibleName(QStringLiteral("Password"));
    publishcb = new QCheckBox(QStringLiteral("Publish reminders to this calendar"), calendargroup);
    auto* calendarform = new QFormLayout(calendargroup);
    calendarform->addRow(QStringLiteral("Address:"), calendaraddressed);
    calendarform->addRow(QStringLiteral("User name:"), calendarusered);
    calendarform->addRow(QStringLiteral("Password:"), calendarpassworded);
    calendarform->addRow(publishcb);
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
    layout->addWidget(donotdisplayoverfullscreencb);
    layout->addSpacing(gap);
    layout->addWidget(sepuserscb);
    layout->addWidget(specloccb);
    auto* folder = new QHBoxLayout;
    folder->addSpacing(designpixels(this, 24));
    folder->addWidget(specloced, 1);
    folder->addWidget(speclocbrowse);
    layout->addLayout(folder);
    layout->addSpacing(gap);
    layout->addWidget(calendargroup);
    layout->addSpacing(gap * 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okbtn);
    buttons->addWidget(cancelbtn);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog
    specloced->setMinimumWidth(designpixels(this, 300));

    connect(specloccb, &QCheckBox::clicked, this, &OptionsDialog::specloccbclick);
    connect(okbtn, &QPushButton::clicked, this, &OptionsDialog::okbtnclick);
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(speclocbrowse, &QToolButton::clicked, this, &OptionsDialog::browseclick);

    // Shown by showoptions once it has checked the log-on entry.
    startupcb->setEnabled(false);

    displaylistcb->setChecked(settings.UseList);
    startupcb->setChecked(startwithwindows);
    sepuserscb->setChecked(settings.SeparateUsers);
    specloccb->setChecked(settings.SpecifyLocation);
    specloced->setText(QString::fromStdString(settings.SpecifiedLocation));
    specloccbclick();
    calendaraddressed->setText(QString::fromStdString(settings.CalendarAddress));
    calendarusered->setText(QString::fromStdString(settings.CalendarUser));
    publishcb->setChecked(settings.PublishToCalendar);
}

void OptionsDialog::specloccbclick() {
    // A chosen folder overrides the per-user or shared choice.
    const bool specified = specloccb->isChecked();
    specloced->setEnabled(specified);
    speclocbrowse->setEnabled(specified);
    sepuserscb->setEnabled(!specified);
}

void OptionsDialog::okbtnclick() {
    if (specloccb->isChecked() && specloced->text().isEmpty()) {
        dialogs_.informationbox("Specified location for reminders cannot be blank");
        return;
    }
    const std::string address = calendaraddressed->text().trimmed().toStdString();
    if (publishcb->isChecked() || !address.empty()) {
        if (const std::string problem = address.empty() ? std::string("the calendar's address is empty")
                                                        : IcalCommands().addressproblem(address);
            !problem.empty()) {
            dialogs_.informationbox("Cannot publish to this calendar server: " + problem + ".");
            calendaraddressed->setFocus();
            return;
        }
    }
    accept();
}

void OptionsDialog::browseclick() {
    const std::string folder = dialogs_.pickfolder(specloced->text().toStdString(), "Browse for folder");
    if (!folder.empty()) specloced->setText(QString::fromStdString(folder));
}

OptionsChoice OptionsDialog::choice() const {
    OptionsChoice c;
    c.startwithwindows = startupcb->isChecked();
    c.UseList = displaylistcb->isChecked();
    c.LargerList = largerlistcb->isChecked();
    c.BottomRight = bottomrightcb->isChecked();
    c.DoNotDisplayOverFullscreen = donotdisplayoverfullscreencb->isChecked();
    c.SeparateUsers = sepuserscb->isChecked();
    c.SpecifyLocation = specloccb->isChecked();
    c.SpecifiedLocation = specloced->text().toStdString();
    c.CalendarAddress = calendaraddressed->text().trimmed().toStdString();
    c.CalendarUser = calendarusered->text().trimmed().toStdString();
    c.PublishToCalendar = publishcb->isChecked();
    return c;
}

void OptionsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen, not over the main window.
    if (const QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

void showoptions(ProgramState& state, const OptionsServices& services, QWidget* owner, SecretStore* secrets) {
    state.flags.startwithwindows = runentryexists(runentryname, AutostartScope::user);
    OptionsDialog form(state.settings, state.flags.startwithwindows, state.dialogs, owner);
    form.startupcb->setEnabled(true);
    form.bottomrightcb->setChecked(state.settings.BottomRight);
    form.donotdisplayoverfullscreencb->setChecked(state.settings.DoNotDisplayOverFullscreen);
    form.largerlistcb->setChecked(state.settings.LargerList);
    if (form.exec() != QDialog::Accepted) return;
    const OptionsApplied applied =
        applyoptions(form.choice(), state.settings, datafileaccess(state), state.locale, services);
    state.flags.startwithwindows = applied.startwithwindows;
    state.flags.locationchanged = applied.locationchanged;
    // The password never goes to the settings file: only to the secret store, when it was typed.
    const QString password = form.calendarpassworded->text();
    if (password.isEmpty()) return;
    const SecretStore::Result stored =
        secrets ? secrets->write(password.toStdString())
                : SecretStore::Result{false,
                                      {},
                                      "No secret store is available for the calendar server's "
                                      "password: nothing is published."};
    if (!stored.ok) state.dialogs.informationbox(stored.error);
}

}  // namespace quillory
