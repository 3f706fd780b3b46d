#include "desktop/windows/optionsdialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "desktop/ports/icalcommands.h"
#include "desktop/ports/secretstore.h"
#include "desktop/state/programstate.h"
#include "desktop/widgets/designscale.h"
#include "desktop/widgets/dialogbuttons.h"
#include "engine/ports/autostart.h"
#include "engine/ports/dialogs.h"

namespace quillory {

namespace {

// The longest folder the settings store keeps.
constexpr int maxLocationLength = 255;

}  // namespace

OptionsDialog::OptionsDialog(const Settings& settings, Dialogs& dialogs, IcalCommands& ical, QWidget* parent)
    : QDialog(parent), settings_(settings), dialogs_(dialogs), ical_(ical) {
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    startupCb_ = new QCheckBox(QStringLiteral("Check reminders on system startup"), this);
    dailyCheckCb_ = new QCheckBox(QStringLiteral("Check again every day at"), this);
    dailyCheckTime_ = new QTimeEdit(this);
    dailyCheckTime_->setDisplayFormat(QStringLiteral("HH:mm"));
    dailyCheckTime_->setAccessibleName(QStringLiteral("Time of the daily check"));
    // The timer catches up a time it missed, so a time already past today checks at once.
    const QString catchUp = QStringLiteral(
        "A time that has already passed today may run a check at once, then every day at that time.");
    dailyCheckCb_->setToolTip(catchUp);
    dailyCheckTime_->setToolTip(catchUp);
    notificationsCb_ =
        new QCheckBox(QStringLiteral("Also show due reminders as a desktop notification"), this);
    displayListCb_ = new QCheckBox(QStringLiteral("Display reminders in a list"), this);
    largerListCb_ = new QCheckBox(QStringLiteral("increase size by 25%"), this);
    bottomRightCb_ = new QCheckBox(QStringLiteral("Display reminders at bottom right of screen"), this);
    doNotDisplayOverFullScreenCb_ =
        new QCheckBox(QStringLiteral("Do not display over the top of a fullscreen app"), this);
    sepUsersCb_ = new QCheckBox(QStringLiteral("Store reminders separately for each user"), this);
    specLocCb_ = new QCheckBox(QStringLiteral("Specify location for storing reminders"), this);
    specLocEd_ = new QLineEdit(this);
    specLocEd_->setMaxLength(maxLocationLength);
    specLocEd_->setAccessibleName(QStringLiteral("Folder for the reminders"));
    specLocBrowse_ = new QToolButton(this);
    specLocBrowse_->setText(QStringLiteral("..."));
    specLocBrowse_->setToolTip(QStringLiteral("Browse for folder"));
    specLocBrowse_->setAccessibleName(specLocBrowse_->toolTip());
    calendarGroup_ = new QGroupBox(QStringLiteral("Calendar server"), this);
    calendarAddressEdit_ = new QLineEdit(calendarGroup_);
    calendarAddressEdit_->setPlaceholderText(QStringLiteral("https://example.org/calendars/me/reminders/"));
    calendarAddressEdit_->setAccessibleName(QStringLiteral("Address of the calendar"));
    calendarUserEdit_ = new QLineEdit(calendarGroup_);
    calendarUserEdit_->setAccessibleName(QStringLiteral("User name"));
    calendarPasswordEdit_ = new QLineEdit(calendarGroup_);
    calendarPasswordEdit_->setEchoMode(QLineEdit::Password);
    calendarPasswordEdit_->setPlaceholderText(QStringLiteral("unchanged"));
    calendarPasswordEdit_->setAccessibleName(QStringLiteral("Password"));
    publishCb_ = new QCheckBox(QStringLiteral("Publish reminders to this calendar"), calendarGroup_);
    auto* calendarForm = new QFormLayout(calendarGroup_);
    calendarForm->addRow(QStringLiteral("Address:"), calendarAddressEdit_);
    calendarForm->addRow(QStringLiteral("User name:"), calendarUserEdit_);
    calendarForm->addRow(QStringLiteral("Password:"), calendarPasswordEdit_);
    calendarForm->addRow(publishCb_);
    const OkCancelButtons okCancel =
        addOkCancelButtons(this, QStringLiteral("okbtn"), QStringLiteral("cancelbtn"));

    const std::pair<QObject*, const char*> names[] = {
        {startupCb_, "startupcb"},
        {dailyCheckCb_, "dailycheckcb"},
        {dailyCheckTime_, "dailychecktime"},
        {notificationsCb_, "notificationscb"},
        {displayListCb_, "displaylistcb"},
        {largerListCb_, "largerlistcb"},
        {bottomRightCb_, "bottomrightcb"},
        {doNotDisplayOverFullScreenCb_, "donotdisplayoverfullscreencb"},
        {sepUsersCb_, "sepuserscb"},
        {specLocCb_, "specloccb"},
        {specLocEd_, "specloced"},
        {specLocBrowse_, "speclocbrowse"},
        {calendarGroup_, "calendarGroup"},
        {calendarAddressEdit_, "calendarAddressEdit"},
        {calendarUserEdit_, "calendarUserEdit"},
        {calendarPasswordEdit_, "calendarPasswordEdit"},
        {publishCb_, "publishcb"},
    };
    for (const auto& [control, name] : names) control->setObjectName(QLatin1String(name));

    auto* layout = new QVBoxLayout(this);
    const int gap = designPixels(this, 6);
    layout->setSpacing(gap);
    layout->setContentsMargins(designPixels(this, 16), designPixels(this, 14), designPixels(this, 16),
                               designPixels(this, 12));
    layout->addWidget(startupCb_);
    auto* dailyRow = new QHBoxLayout;
    dailyRow->addWidget(dailyCheckCb_);
    dailyRow->addWidget(dailyCheckTime_);
    dailyRow->addStretch(1);
    layout->addLayout(dailyRow);
    layout->addWidget(notificationsCb_);
    layout->addSpacing(gap);
    layout->addWidget(displayListCb_);
    auto* indented = new QHBoxLayout;
    indented->addSpacing(designPixels(this, 24));
    indented->addWidget(largerListCb_);
    layout->addLayout(indented);
    layout->addWidget(bottomRightCb_);
    layout->addWidget(doNotDisplayOverFullScreenCb_);
    layout->addSpacing(gap);
    layout->addWidget(sepUsersCb_);
    layout->addWidget(specLocCb_);
    auto* folder = new QHBoxLayout;
    folder->addSpacing(designPixels(this, 24));
    folder->addWidget(specLocEd_, 1);
    folder->addWidget(specLocBrowse_);
    layout->addLayout(folder);
    layout->addSpacing(gap);
    layout->addWidget(calendarGroup_);
    layout->addSpacing(gap * 2);
    layout->addLayout(okCancelRow(okCancel));
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog
    specLocEd_->setMinimumWidth(designPixels(this, 300));

    connect(specLocCb_, &QCheckBox::clicked, this, &OptionsDialog::specLocCbClicked);
    connect(dailyCheckCb_, &QCheckBox::toggled, dailyCheckTime_, &QWidget::setEnabled);
    connect(okCancel.ok, &QPushButton::clicked, this, &OptionsDialog::okBtnClicked);
    connect(specLocBrowse_, &QToolButton::clicked, this, &OptionsDialog::browseClicked);

    // The log-on entry may only be changed once it has been looked up.
    startupCb_->setEnabled(false);

    for (const auto& [box, member] : boxes()) box->setChecked(settings.*member);
    for (const TextOption& text : edits()) text.edit->setText(QString::fromStdString(settings.*text.member));
    // Off by default; the time box offers a morning time until one was chosen.
    const QTime daily =
        QTime::fromString(QString::fromStdString(settings.dailyCheck), QStringLiteral("HH:mm"));
    dailyCheckCb_->setChecked(daily.isValid());
    dailyCheckTime_->setTime(daily.isValid() ? daily : QTime(9, 0));
    dailyCheckTime_->setEnabled(daily.isValid());
    specLocCbClicked();
}

std::vector<std::pair<QCheckBox*, bool Settings::*>> OptionsDialog::boxes() const {
    return {
        {startupCb_, &Settings::startWithWindows},
        {notificationsCb_, &Settings::desktopNotifications},
        {displayListCb_, &Settings::useList},
        {largerListCb_, &Settings::largerList},
        {bottomRightCb_, &Settings::bottomRight},
        {doNotDisplayOverFullScreenCb_, &Settings::doNotDisplayOverFullScreen},
        {sepUsersCb_, &Settings::separateUsers},
        {specLocCb_, &Settings::specifyLocation},
        {publishCb_, &Settings::publishToCalendar},
    };
}

std::vector<OptionsDialog::TextOption> OptionsDialog::edits() const {
    // A folder is taken as typed; the calendar's address and user name without blanks around them.
    return {
        {specLocEd_, &Settings::specifiedLocation, false},
        {calendarAddressEdit_, &Settings::calendarAddress, true},
        {calendarUserEdit_, &Settings::calendarUser, true},
    };
}

void OptionsDialog::enableStartupBox() {
    startupCb_->setEnabled(true);
}

void OptionsDialog::specLocCbClicked() {
    // A chosen folder overrides the per-user or shared choice.
    const bool specified = specLocCb_->isChecked();
    specLocEd_->setEnabled(specified);
    specLocBrowse_->setEnabled(specified);
    sepUsersCb_->setEnabled(!specified);
}

void OptionsDialog::okBtnClicked() {
    if (specLocCb_->isChecked() && specLocEd_->text().isEmpty()) {
        dialogs_.informationBox("Specified location for reminders cannot be blank");
        return;
    }
    const std::string address = calendarAddressEdit_->text().trimmed().toStdString();
    if (publishCb_->isChecked() || !address.empty()) {
        if (const std::string problem = address.empty() ? std::string("the calendar's address is empty")
                                                        : ical_.addressProblem(address);
            !problem.empty()) {
            dialogs_.informationBox("Cannot publish to this calendar server: " + problem + ".");
            calendarAddressEdit_->setFocus();
            return;
        }
    }
    accept();
}

void OptionsDialog::browseClicked() {
    const std::string folder = dialogs_.pickFolder(specLocEd_->text().toStdString(), "Browse for folder");
    if (!folder.empty()) specLocEd_->setText(QString::fromStdString(folder));
}

Settings OptionsDialog::choice() const {
    Settings chosen = settings_;
    for (const auto& [box, member] : boxes()) chosen.*member = box->isChecked();
    for (const TextOption& text : edits())
        chosen.*text.member = (text.trimmed ? text.edit->text().trimmed() : text.edit->text()).toStdString();
    chosen.dailyCheck = dailyCheckCb_->isChecked()
                            ? dailyCheckTime_->time().toString(QStringLiteral("HH:mm")).toStdString()
                            : "";
    return chosen;
}

QString OptionsDialog::typedPassword() const {
    return calendarPasswordEdit_->text();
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

void showOptions(ProgramState& state, const OptionsServices& services, IcalCommands& ical,
                 SecretStore& secrets, QWidget* owner) {
    state.settings.startWithWindows = services.autostart.exists(runEntryName, AutostartScope::User);
    OptionsDialog form(state.settings, state.dialogs, ical, owner);
    form.enableStartupBox();
    if (form.exec() != QDialog::Accepted) return;
    state.flags.locationChanged =
        applyOptions(form.choice(), state.settings, dataFileAccess(state), state.locale, services)
            .locationChanged;
    // The password never goes to the settings file: only to the secret store, when it was typed.
    const QString password = form.typedPassword();
    if (password.isEmpty()) return;
    const SecretStore::Result stored = secrets.write(password.toStdString());
    if (!stored.ok) state.dialogs.informationBox(stored.error);
}

}  // namespace quillory
