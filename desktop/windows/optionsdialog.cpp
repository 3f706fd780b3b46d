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

#include "desktop/ports/icalcommands.h"
#include "desktop/ports/secretstore.h"
#include "desktop/state/programstate.h"
#include "desktop/widgets/designscale.h"
#include "engine/ports/dialogs.h"
#include "platform/autostart.h"

namespace quillory {

namespace {

// The longest folder the settings store keeps.
constexpr int maxLocationLength = 255;

}  // namespace

OptionsDialog::OptionsDialog(const Settings& settings, bool startWithWindows, Dialogs& dialogs,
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
    specloced->setMaxLength(maxLocationLength);
    specloced->setAccessibleName(QStringLiteral("Folder for the reminders"));
    speclocbrowse = new QToolButton(this);
    speclocbrowse->setText(QStringLiteral("..."));
    speclocbrowse->setToolTip(QStringLiteral("Browse for folder"));
    speclocbrowse->setAccessibleName(speclocbrowse->toolTip());
    calendarGroup = new QGroupBox(QStringLiteral("Calendar server"), this);
    calendarAddressed = new QLineEdit(calendarGroup);
    calendarAddressed->setPlaceholderText(QStringLiteral("https://example.org/calendars/me/reminders/"));
    calendarAddressed->setAccessibleName(QStringLiteral("Address of the calendar"));
    calendarUserEd = new QLineEdit(calendarGroup);
    calendarUserEd->setAccessibleName(QStringLiteral("User name"));
    calendarPasswordEd = new QLineEdit(calendarGroup);
    calendarPasswordEd->setEchoMode(QLineEdit::Password);
    calendarPasswordEd->setPlaceholderText(QStringLiteral("unchanged"));
    calendarPasswordEd->setAccessibleName(QStringLiteral("Password"));
    publishcb = new QCheckBox(QStringLiteral("Publish reminders to this calendar"), calendarGroup);
    auto* calendarForm = new QFormLayout(calendarGroup);
    calendarForm->addRow(QStringLiteral("Address:"), calendarAddressed);
    calendarForm->addRow(QStringLiteral("User name:"), calendarUserEd);
    calendarForm->addRow(QStringLiteral("Password:"), calendarPasswordEd);
    calendarForm->addRow(publishcb);
    okbtn = new QPushButton(QStringLiteral("&Ok"), this);
    cancelbtn = new QPushButton(QStringLiteral("&Cancel"), this);
    okbtn->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    const int gap = designPixels(this, 6);
    layout->setSpacing(gap);
    layout->setContentsMargins(designPixels(this, 16), designPixels(this, 14), designPixels(this, 16),
                               designPixels(this, 12));
    layout->addWidget(startupcb);
    layout->addSpacing(gap);
    layout->addWidget(displaylistcb);
    auto* indented = new QHBoxLayout;
    indented->addSpacing(designPixels(this, 24));
    indented->addWidget(largerlistcb);
    layout->addLayout(indented);
    layout->addWidget(bottomrightcb);
    layout->addWidget(donotdisplayoverfullscreencb);
    layout->addSpacing(gap);
    layout->addWidget(sepuserscb);
    layout->addWidget(specloccb);
    auto* folder = new QHBoxLayout;
    folder->addSpacing(designPixels(this, 24));
    folder->addWidget(specloced, 1);
    folder->addWidget(speclocbrowse);
    layout->addLayout(folder);
    layout->addSpacing(gap);
    layout->addWidget(calendarGroup);
    layout->addSpacing(gap * 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okbtn);
    buttons->addWidget(cancelbtn);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog
    specloced->setMinimumWidth(designPixels(this, 300));

    connect(specloccb, &QCheckBox::clicked, this, &OptionsDialog::specloccbclick);
    connect(okbtn, &QPushButton::clicked, this, &OptionsDialog::okbtnclick);
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(speclocbrowse, &QToolButton::clicked, this, &OptionsDialog::browseClicked);

    // Shown by showOptions once it has checked the log-on entry.
    startupcb->setEnabled(false);

    displaylistcb->setChecked(settings.useList);
    startupcb->setChecked(startWithWindows);
    sepuserscb->setChecked(settings.separateUsers);
    specloccb->setChecked(settings.specifyLocation);
    specloced->setText(QString::fromStdString(settings.specifiedLocation));
    specloccbclick();
    calendarAddressed->setText(QString::fromStdString(settings.calendarAddress));
    calendarUserEd->setText(QString::fromStdString(settings.calendarUser));
    publishcb->setChecked(settings.publishToCalendar);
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
        dialogs_.informationBox("Specified location for reminders cannot be blank");
        return;
    }
    const std::string address = calendarAddressed->text().trimmed().toStdString();
    if (publishcb->isChecked() || !address.empty()) {
        if (const std::string problem = address.empty() ? std::string("the calendar's address is empty")
                                                        : IcalCommands().addressProblem(address);
            !problem.empty()) {
            dialogs_.informationBox("Cannot publish to this calendar server: " + problem + ".");
            calendarAddressed->setFocus();
            return;
        }
    }
    accept();
}

void OptionsDialog::browseClicked() {
    const std::string folder = dialogs_.pickFolder(specloced->text().toStdString(), "Browse for folder");
    if (!folder.empty()) specloced->setText(QString::fromStdString(folder));
}

OptionsChoice OptionsDialog::choice() const {
    OptionsChoice c;
    c.startWithWindows = startupcb->isChecked();
    c.useList = displaylistcb->isChecked();
    c.largerList = largerlistcb->isChecked();
    c.bottomRight = bottomrightcb->isChecked();
    c.doNotDisplayOverFullScreen = donotdisplayoverfullscreencb->isChecked();
    c.separateUsers = sepuserscb->isChecked();
    c.specifyLocation = specloccb->isChecked();
    c.specifiedLocation = specloced->text().toStdString();
    c.calendarAddress = calendarAddressed->text().trimmed().toStdString();
    c.calendarUser = calendarUserEd->text().trimmed().toStdString();
    c.publishToCalendar = publishcb->isChecked();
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

void showOptions(ProgramState& state, const OptionsServices& services, QWidget* owner, SecretStore* secrets) {
    state.flags.startWithWindows = runEntryExists(runEntryName, AutostartScope::User);
    OptionsDialog form(state.settings, state.flags.startWithWindows, state.dialogs, owner);
    form.startupcb->setEnabled(true);
    form.bottomrightcb->setChecked(state.settings.bottomRight);
    form.donotdisplayoverfullscreencb->setChecked(state.settings.doNotDisplayOverFullScreen);
    form.largerlistcb->setChecked(state.settings.largerList);
    if (form.exec() != QDialog::Accepted) return;
    const OptionsApplied applied =
        applyOptions(form.choice(), state.settings, dataFileAccess(state), state.locale, services);
    state.flags.startWithWindows = applied.startWithWindows;
    state.flags.locationChanged = applied.locationChanged;
    // The password never goes to the settings file: only to the secret store, when it was typed.
    const QString password = form.calendarPasswordEd->text();
    if (password.isEmpty()) return;
    const SecretStore::Result stored =
        secrets ? secrets->write(password.toStdString())
                : SecretStore::Result{false,
                                      {},
                                      "No secret store is available for the calendar server's "
                                      "password: nothing is published."};
    if (!stored.ok) state.dialogs.informationBox(stored.error);
}

}  // namespace quillory
