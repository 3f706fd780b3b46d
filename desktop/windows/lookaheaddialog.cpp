#include "desktop/windows/lookaheaddialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>
#include <limits>

#include "desktop/ports/widgetdates.h"
#include "desktop/ports/widgettext.h"
#include "desktop/widgets/datebox.h"
#include "desktop/widgets/dialogbuttons.h"
#include "desktop/widgets/digitvalidator.h"
#include "engine/pages/lookahead.h"
#include "engine/pages/page.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

// The hint is the date written out in the long date format.
void setHint(QDateEdit* picker, const LocaleFormats& locale) {
    picker->setToolTip(shown(locale.longDate(dayOfDate(picker->date()))));
}

QDateEdit* makePicker(QWidget* parent, const LocaleFormats& locale, const Clock& clock) {
    auto* picker = new DateBox(clock, parent);
    picker->setDateRange(dateOfDay(firstPageDay), dateOfDay(lastPageDay));
    QObject::connect(picker, &QDateEdit::dateChanged, picker, [picker, &locale] { setHint(picker, locale); });
    return picker;
}

}  // namespace

LookAheadDialog::LookAheadDialog(ProgramState& state, const EditorHooks& editor, OpenAction& open,
                                 QWidget* owner)
    : PageDialog(owner), state_(state), editor_(editor), open_(open) {
    setWindowTitle(uiText("look-ahead dialog", "Look Ahead"));

    auto* presets = new QGroupBox(uiText("look-ahead dialog", "Presets"), this);
    restOfWeekButton_ = new QPushButton(uiText("look-ahead dialog", "&Rest of this week"), presets);
    restOfWeekButton_->setObjectName(QStringLiteral("restofweekbutton"));
    restOfWeekButton_->setToolTip(uiText("look-ahead dialog", "Look ahead the rest of this week"));
    nextWeekButton_ = new QPushButton(uiText("look-ahead dialog", "&Next week"), presets);
    nextWeekButton_->setObjectName(QStringLiteral("nextweekbutton"));
    nextWeekButton_->setToolTip(uiText("look-ahead dialog", "Look ahead next week"));
    restOfMonthButton_ = new QPushButton(uiText("look-ahead dialog", "Rest of this &month"), presets);
    restOfMonthButton_->setObjectName(QStringLiteral("restofmonthbutton"));
    restOfMonthButton_->setToolTip(uiText("look-ahead dialog", "Look ahead for the rest of this month"));
    sundayCheckBox_ = new WeekStartBox(state.settings.startWeekWithSunday, presets);
    auto* presetLayout = new QVBoxLayout(presets);
    presetLayout->addWidget(restOfWeekButton_);
    presetLayout->addWidget(nextWeekButton_);
    presetLayout->addWidget(restOfMonthButton_);
    presetLayout->addWidget(sundayCheckBox_);

    auto* custom = new QGroupBox(uiText("look-ahead dialog", "Custom dates"), this);
    auto* fromLabel = new QLabel(uiText("look-ahead dialog", "Look ahead &from date:"), custom);
    fromPicker_ = makePicker(custom, state.locale, state.clock);
    fromPicker_->setObjectName(QStringLiteral("frompicker"));
    auto* period = new QGroupBox(uiText("look-ahead dialog", "Period"), custom);
    daysRadio_ = new QRadioButton(uiText("look-ahead dialog", "# days to look ahead:"), period);
    daysRadio_->setObjectName(QStringLiteral("daysradio"));
    daysComboBox_ = new QComboBox(period);
    daysComboBox_->setObjectName(QStringLiteral("daysbox"));
    daysComboBox_->setEditable(true);
    daysComboBox_->setInsertPolicy(QComboBox::NoInsert);
    daysComboBox_->setMaxVisibleItems(20);
    for (const int n : {0, 1, 2, 3, 4, 5, 6, 7, 10, 14, 21, 30, 40, 50, 60, 70, 80, 90, 100})
        daysComboBox_->addItem(QString::number(n));
    // A longer look-ahead is refused with a message when the page is asked for.
    new DigitValidator(daysComboBox_->lineEdit(), std::numeric_limits<int>::max());
    tillRadio_ = new QRadioButton(uiText("look-ahead dialog", "Look ahead till date"), period);
    tillRadio_->setObjectName(QStringLiteral("tillradio"));
    tillPicker_ = makePicker(period, state.locale, state.clock);
    tillPicker_->setObjectName(QStringLiteral("tillpicker"));
    // The radio buttons name the boxes beside them.
    fromLabel->setBuddy(fromPicker_);
    daysComboBox_->setAccessibleName(daysRadio_->text());
    daysComboBox_->lineEdit()->setAccessibleName(daysRadio_->text());
    tillPicker_->setAccessibleName(tillRadio_->text());
    auto* periodLayout = new QGridLayout(period);
    periodLayout->addWidget(daysRadio_, 0, 0);
    periodLayout->addWidget(daysComboBox_, 0, 1);
    periodLayout->addWidget(tillRadio_, 1, 0);
    periodLayout->addWidget(tillPicker_, 1, 1);
    auto* customLayout = new QGridLayout(custom);
    customLayout->addWidget(fromLabel, 0, 0);
    customLayout->addWidget(fromPicker_, 0, 1);
    customLayout->addWidget(period, 1, 0, 1, 2);

    const OkCancelButtons okCancel = addOkCancelButtons(this);

    auto* groups = new QHBoxLayout;
    groups->addWidget(presets);
    groups->addWidget(custom);
    auto* main = new QVBoxLayout(this);
    main->addLayout(groups);
    main->addLayout(okCancelRow(okCancel));

    // The remembered choices of the last "&Ok", or the start values.
    const LookAheadChoices& remembered = state.pages.lookAhead;
    const double now = state.clock.now();
    const int today = wholeDay(now);
    fromPicker_->setDate(dateOfDay(wholeDay(remembered.fromDate != blankDate ? remembered.fromDate : now)));
    (remembered.tillMode ? tillRadio_ : daysRadio_)->setChecked(true);
    daysComboBox_->setEditText(remembered.days >= 0 ? QString::number(remembered.days) : QStringLiteral("7"));
    // The till date chosen last is kept while it is not before the from date shown; the number
    // of days it gave would move it with today.
    const int fromday = dayOfDate(fromPicker_->date());
    const bool keepTill = remembered.tillDate != blankDate && wholeDay(remembered.tillDate) >= fromday;
    tillPicker_->setDate(
        dateOfDay(keepTill ? wholeDay(remembered.tillDate) : today + daysComboBox_->currentText().toInt()));
    setHint(fromPicker_, state.locale);
    setHint(tillPicker_, state.locale);

    connect(daysRadio_, &QRadioButton::clicked, this, &LookAheadDialog::switchMode);
    connect(tillRadio_, &QRadioButton::clicked, this, &LookAheadDialog::switchMode);
    connect(restOfWeekButton_, &QPushButton::clicked, this, &LookAheadDialog::restOfWeekClicked);
    connect(nextWeekButton_, &QPushButton::clicked, this, &LookAheadDialog::nextWeekClicked);
    connect(restOfMonthButton_, &QPushButton::clicked, this, &LookAheadDialog::restOfMonthClicked);
    connect(okCancel.ok, &QPushButton::clicked, this, &LookAheadDialog::okButtonClicked);
}

void LookAheadDialog::showEvent(QShowEvent* event) {
    switchMode();
    PageDialog::showEvent(event);
}

void LookAheadDialog::switchMode() {
    daysComboBox_->setEnabled(daysRadio_->isChecked());
    tillPicker_->setEnabled(!daysRadio_->isChecked());
}

void LookAheadDialog::storeWeekStart() {
    state_.settings.startWeekWithSunday = sundayCheckBox_->isChecked();
}

WeekStart LookAheadDialog::weekStart() const {
    return sundayCheckBox_->weekStart();
}

void LookAheadDialog::runPreset(const LookAheadSpan& span) {
    storeWeekStart();
    run(span.days, span.from);
    accept();
}

bool LookAheadDialog::run(int days, double from) {
    try {
        if (editor_.modified && editor_.modified() &&
            state_.dialogs.askYesNo(translate("message", "Current reminder has been modified.  Save?")) &&
            editor_.save)
            editor_.save();
        const std::filesystem::path page = pagePath(state_.flags.dataFilePath, "lookahead.html");
        const PageWrite written = writeLookAhead(pageSources(state_), days, from, page);
        if (!written) {
            const bool cutShort = written.status == PageStatus::WriteError;
            state_.dialogs.informationBox(cutShort ? translate("message", "Error writing the file.")
                                                   : translate("message", "Cannot create output file"));
            return false;
        }
        openPage(open_, page);
        return true;
    } catch (const std::exception&) {
        // The run ends quietly.
        return false;
    }
}

bool LookAheadDialog::fitsLookAhead(int from, long long days) {
    if (lookAheadFits(from, days)) return true;
    state_.dialogs.informationBox(
        countText("message", "Please look ahead at most %1 day, and not past 31 December 9999",
                  "Please look ahead at most %1 days, and not past 31 December 9999", maxLookAheadDays));
    return false;
}

void LookAheadDialog::restOfWeekClicked() {
    runPreset(restOfWeek(state_.clock.now(), weekStart()));
}

void LookAheadDialog::nextWeekClicked() {
    runPreset(nextWeek(state_.clock.now(), weekStart()));
}

void LookAheadDialog::restOfMonthClicked() {
    runPreset(restOfMonth(state_.clock.now()));
}

void LookAheadDialog::okButtonClicked() {
    LookAheadChoices& remembered = state_.pages.lookAhead;
    const int from = dayOfDate(fromPicker_->date());
    remembered.fromDate = from;
    int days = 0;
    if (daysRadio_->isChecked()) {
        // The keyboard filter does not stop a pasted text or a cleared box.
        bool ok = false;
        const long long n = daysComboBox_->currentText().trimmed().toLongLong(&ok);
        if (!ok || n < 0) {
            state_.dialogs.informationBox(translate(
                "message", "Please enter the number of days to look ahead: a whole number, 0 or more"));
            daysComboBox_->setFocus();
            return;
        }
        if (!fitsLookAhead(from, n)) {
            daysComboBox_->setFocus();
            return;
        }
        days = static_cast<int>(n);
    } else {
        days = dayOfDate(tillPicker_->date()) - from;
        if (days < 0) {
            state_.dialogs.informationBox(translate("message", "Till date must not be before the from date"));
            return;
        }
        if (!fitsLookAhead(from, days)) return;
        remembered.tillDate = dayOfDate(tillPicker_->date());
    }
    remembered.days = days;
    storeWeekStart();
    run(days, from);
    remembered.tillMode = tillRadio_->isChecked();
    accept();
}

}  // namespace quillory
