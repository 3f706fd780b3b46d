#include "desktop/windows/optionsdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "desktop/ports/icalcommands.h"
#include "desktop/ports/secretstore.h"
#include "desktop/ports/widgettext.h"
#include "desktop/state/programstate.h"
#include "desktop/widgets/designscale.h"
#include "desktop/widgets/dialogbuttons.h"
#include "engine/ports/autostart.h"
#include "engine/ports/dialogs.h"
#include "engine/settings/storedsettings.h"

namespace quillory {

namespace {

// The longest folder the settings store keeps.
constexpr int maxLocationLength = 255;

}  // namespace

OptionsDialog::OptionsDialog(const Settings& settings, Dialogs& dialogs, IcalCommands& ical, QWidget* parent)
    : QDialog(parent), settings_(settings), dialogs_(dialogs), ical_(ical) {
    setWindowTitle(uiText("options", "Options"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    startupCheckBox_ = new QCheckBox(uiText("options", "Check reminders on system startup"), this);
    dailyCheckBox_ = new QCheckBox(uiText("options", "Check again every day at"), this);
    dailyCheckTime_ = new QTimeEdit(this);
    dailyCheckTime_->setDisplayFormat(QStringLiteral("HH:mm"));
    dailyCheckTime_->setAccessibleName(uiText("options", "Time of the daily check"));
    // The timer catches up a time it missed, so a time already past today checks at once.
    const QString catchUp =
        uiText("options",
               "A time that has already passed today may run a check at once, then every day at that time.");
    dailyCheckBox_->setToolTip(catchUp);
    dailyCheckTime_->setToolTip(catchUp);
    notificationsCheckBox_ =
        new QCheckBox(uiText("options", "Also show due reminders as a desktop notification"), this);
    displayListCheckBox_ = new QCheckBox(uiText("options", "Display reminders in a list"), this);
    largerListCheckBox_ = new QCheckBox(uiText("options", "increase size by 25%"), this);
    bottomRightCheckBox_ =
        new QCheckBox(uiText("options", "Display reminders at bottom right of screen"), this);
    doNotDisplayOverFullScreenCheckBox_ =
        new QCheckBox(uiText("options", "Do not display over the top of a fullscreen app"), this);
    separateUsersCheckBox_ =
        new QCheckBox(uiText("options", "Store reminders separately for each user"), this);
    specialLocationCheckBox_ =
        new QCheckBox(uiText("options", "Specify location for storing reminders"), this);
    specialLocationEdit_ = new QLineEdit(this);
    specialLocationEdit_->setMaxLength(maxLocationLength);
    specialLocationEdit_->setAccessibleName(uiText("options", "Folder for the reminders"));
    specialLocationBrowseButton_ = new QToolButton(this);
    specialLocationBrowseButton_->setText(QStringLiteral("..."));
    specialLocationBrowseButton_->setToolTip(uiText("options", "Browse for folder"));
    specialLocationBrowseButton_->setAccessibleName(specialLocationBrowseButton_->toolTip());
    calendarGroup_ = new QGroupBox(uiText("options", "Calendar server"), this);
    calendarAddressEdit_ = new QLineEdit(calendarGroup_);
    calendarAddressEdit_->setPlaceholderText(QStringLiteral("https://example.org/calendars/me/reminders/"));
    calendarAddressEdit_->setAccessibleName(uiText("options", "Address of the calendar"));
    calendarUserEdit_ = new QLineEdit(calendarGroup_);
    calendarUserEdit_->setAccessibleName(uiText("options", "User name"));
    calendarPasswordEdit_ = new QLineEdit(calendarGroup_);
    calendarPasswordEdit_->setEchoMode(QLineEdit::Password);
    calendarPasswordEdit_->setPlaceholderText(uiText("options", "unchanged"));
    calendarPasswordEdit_->setAccessibleName(uiText("options", "Password"));
    publishCheckBox_ = new QCheckBox(uiText("options", "Publish reminders to this calendar"), calendarGroup_);
    auto* calendarForm = new QFormLayout(calendarGroup_);
    calendarForm->addRow(uiText("options", "Address:"), calendarAddressEdit_);
    calendarForm->addRow(uiText("options", "User name:"), calendarUserEdit_);
    calendarForm->addRow(uiText("options", "Password:"), calendarPasswordEdit_);
    calendarForm->addRow(publishCheckBox_);
    languageComboBox_ = new QComboBox(this);
    // Translators: the choice of language that follows the desktop's.
    languageComboBox_->addItem(uiText("options", "As the desktop"), QString());
    // Each language by its own name, as language lists show them, in every language.
    for (const ProgramLanguage& offered : programLanguages)
        languageComboBox_->addItem(QString::fromUtf8(offered.name.data(), offered.name.size()),
                                   QString::fromLatin1(offered.code.data(), offered.code.size()));
    languageLabel_ = new QLabel(uiText("options", "Language:"), this);
    languageLabel_->setBuddy(languageComboBox_);
    languageComboBox_->setAccessibleName(uiText("options", "Language"));
    // The windows are made in a language once, at the start.
    languageNote_ = new QLabel(uiText("options", "Takes effect the next time Quillory starts."), this);
    const OkCancelButtons okCancel =
        addOkCancelButtons(this, QStringLiteral("okButton"), QStringLiteral("cancelButton"));

    const std::pair<QObject*, const char*> names[] = {
        {startupCheckBox_, "startupCheckBox"},
        {dailyCheckBox_, "dailyCheckBox"},
        {dailyCheckTime_, "dailychecktime"},
        {notificationsCheckBox_, "notificationsCheckBox"},
        {displayListCheckBox_, "displayListCheckBox"},
        {largerListCheckBox_, "largerListCheckBox"},
        {bottomRightCheckBox_, "bottomRightCheckBox"},
        {doNotDisplayOverFullScreenCheckBox_, "doNotDisplayOverFullScreenCheckBox"},
        {separateUsersCheckBox_, "separateUsersCheckBox"},
        {specialLocationCheckBox_, "specialLocationCheckBox"},
        {specialLocationEdit_, "specialLocationEdit"},
        {specialLocationBrowseButton_, "specialLocationBrowseButton"},
        {calendarGroup_, "calendarGroup"},
        {calendarAddressEdit_, "calendarAddressEdit"},
        {calendarUserEdit_, "calendarUserEdit"},
        {calendarPasswordEdit_, "calendarPasswordEdit"},
        {publishCheckBox_, "publishCheckBox"},
        {languageLabel_, "languageLabel"},
        {languageComboBox_, "languageComboBox"},
        {languageNote_, "languageNote"},
    };
    for (const auto& [control, name] : names) control->setObjectName(QLatin1String(name));

    auto* layout = new QVBoxLayout(this);
    const int gap = designPixels(this, 6);
    layout->setSpacing(gap);
    layout->setContentsMargins(designPixels(this, 16), designPixels(this, 14), designPixels(this, 16),
                               designPixels(this, 12));
    layout->addWidget(startupCheckBox_);
    auto* dailyRow = new QHBoxLayout;
    dailyRow->addWidget(dailyCheckBox_);
    dailyRow->addWidget(dailyCheckTime_);
    dailyRow->addStretch(1);
    layout->addLayout(dailyRow);
    layout->addWidget(notificationsCheckBox_);
    layout->addSpacing(gap);
    layout->addWidget(displayListCheckBox_);
    auto* indented = new QHBoxLayout;
    indented->addSpacing(designPixels(this, 24));
    indented->addWidget(largerListCheckBox_);
    layout->addLayout(indented);
    layout->addWidget(bottomRightCheckBox_);
    layout->addWidget(doNotDisplayOverFullScreenCheckBox_);
    layout->addSpacing(gap);
    layout->addWidget(separateUsersCheckBox_);
    layout->addWidget(specialLocationCheckBox_);
    auto* folder = new QHBoxLayout;
    folder->addSpacing(designPixels(this, 24));
    folder->addWidget(specialLocationEdit_, 1);
    folder->addWidget(specialLocationBrowseButton_);
    layout->addLayout(folder);
    layout->addSpacing(gap);
    layout->addWidget(calendarGroup_);
    layout->addSpacing(gap);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(languageLabel_);
    languageRow->addWidget(languageComboBox_);
    languageRow->addStretch(1);
    layout->addLayout(languageRow);
    layout->addWidget(languageNote_);
    layout->addSpacing(gap * 2);
    layout->addLayout(okCancelRow(okCancel));
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog
    specialLocationEdit_->setMinimumWidth(designPixels(this, 300));

    connect(specialLocationCheckBox_, &QCheckBox::clicked, this, &OptionsDialog::specialLocationClicked);
    connect(dailyCheckBox_, &QCheckBox::toggled, dailyCheckTime_, &QWidget::setEnabled);
    connect(okCancel.ok, &QPushButton::clicked, this, &OptionsDialog::okBtnClicked);
    connect(specialLocationBrowseButton_, &QToolButton::clicked, this, &OptionsDialog::browseClicked);

    // The log-on entry may only be changed once it has been looked up.
    startupCheckBox_->setEnabled(false);

    for (const auto& [box, member] : boxes()) box->setChecked(settings.*member);
    for (const TextOption& text : edits()) text.edit->setText(QString::fromStdString(settings.*text.member));
    for (const auto& [list, member] : lists())
        list->setCurrentIndex(std::max(0, list->findData(QString::fromStdString(settings.*member))));
    // Off by default; the time box offers a morning time until one was chosen.
    const QTime daily =
        QTime::fromString(QString::fromStdString(settings.dailyCheck), QStringLiteral("HH:mm"));
    dailyCheckBox_->setChecked(daily.isValid());
    dailyCheckTime_->setTime(daily.isValid() ? daily : QTime(9, 0));
    dailyCheckTime_->setEnabled(daily.isValid());
    specialLocationClicked();
}

std::vector<std::pair<QCheckBox*, bool Settings::*>> OptionsDialog::boxes() const {
    return {
        {startupCheckBox_, &Settings::startWithWindows},
        {notificationsCheckBox_, &Settings::desktopNotifications},
        {displayListCheckBox_, &Settings::useList},
        {largerListCheckBox_, &Settings::largerList},
        {bottomRightCheckBox_, &Settings::bottomRight},
        {doNotDisplayOverFullScreenCheckBox_, &Settings::doNotDisplayOverFullScreen},
        {separateUsersCheckBox_, &Settings::separateUsers},
        {specialLocationCheckBox_, &Settings::specifyLocation},
        {publishCheckBox_, &Settings::publishToCalendar},
    };
}

std::vector<OptionsDialog::TextOption> OptionsDialog::edits() const {
    // A folder is taken as typed; the calendar's address and user name without blanks around them.
    return {
        {specialLocationEdit_, &Settings::specifiedLocation, false},
        {calendarAddressEdit_, &Settings::calendarAddress, true},
        {calendarUserEdit_, &Settings::calendarUser, true},
    };
}

std::vector<std::pair<QComboBox*, std::string Settings::*>> OptionsDialog::lists() const {
    return {{languageComboBox_, &Settings::language}};
}

void OptionsDialog::enableStartupBox() {
    startupCheckBox_->setEnabled(true);
}

void OptionsDialog::specialLocationClicked() {
    // A chosen folder overrides the per-user or shared choice.
    const bool specified = specialLocationCheckBox_->isChecked();
    specialLocationEdit_->setEnabled(specified);
    specialLocationBrowseButton_->setEnabled(specified);
    separateUsersCheckBox_->setEnabled(!specified);
}

void OptionsDialog::okBtnClicked() {
    if (specialLocationCheckBox_->isChecked() && specialLocationEdit_->text().isEmpty()) {
        dialogs_.informationBox(translate("message", "Specified location for reminders cannot be blank"));
        return;
    }
    const std::string address = calendarAddressEdit_->text().trimmed().toStdString();
    if (publishCheckBox_->isChecked() || !address.empty()) {
        if (const std::string problem =
                address.empty() ? std::string(translate("message", "the calendar's address is empty"))
                                : ical_.addressProblem(address);
            !problem.empty()) {
            // Translators: %1 is what is wrong with the address, as a clause ("the calendar's address is
            // empty").
            dialogs_.informationBox(
                fillText(translate("message", "Cannot publish to this calendar server: %1."), {problem}));
            calendarAddressEdit_->setFocus();
            return;
        }
    }
    accept();
}

void OptionsDialog::browseClicked() {
    const std::string folder = dialogs_.pickFolder(specialLocationEdit_->text().toStdString(),
                                                   translate("options", "Browse for folder"));
    if (!folder.empty()) specialLocationEdit_->setText(QString::fromStdString(folder));
}

Settings OptionsDialog::choice() const {
    Settings chosen = settings_;
    for (const auto& [box, member] : boxes()) chosen.*member = box->isChecked();
    for (const TextOption& text : edits())
        chosen.*text.member = (text.trimmed ? text.edit->text().trimmed() : text.edit->text()).toStdString();
    for (const auto& [list, member] : lists()) chosen.*member = list->currentData().toString().toStdString();
    chosen.dailyCheck = dailyCheckBox_->isChecked()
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
