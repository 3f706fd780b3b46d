#include "desktop/windows/lookaheaddialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "desktop/ports/widgetdates.h"
#include "desktop/ports/widgettext.h"
#include "desktop/windows/datebox.h"
#include "desktop/windows/digitkeys.h"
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

QDateEdit* makePicker(QWidget* parent, const LocaleFormats& locale) {
    auto* picker = new DateBox(parent);
    picker->setDateRange(dateOfDay(firstPageDay), dateOfDay(lastPageDay));
    QObject::connect(picker, &QDateEdit::dateChanged, picker, [picker, &locale] { setHint(picker, locale); });
    return picker;
}

}  // namespace

LookAheadDialog::LookAheadDialog(ProgramState& state, const EditorHooks& editor, OpenAction& open,
                                 QWidget* owner)
    : PageDialog(owner), state_(state), editor_(editor), open_(open) {
    setWindowTitle(QStringLiteral("Look Ahead"));

    auto* presets = new QGroupBox(QStringLiteral("Presets"), this);
    restOfWeekButton = new QPushButton(QStringLiteral("&Rest of this week"), presets);
    restOfWeekButton->setToolTip(QStringLiteral("Look ahead the rest of this week"));
    nextWeekButton = new QPushButton(QStringLiteral("&Next week"), presets);
    nextWeekButton->setToolTip(QStringLiteral("Look ahead next week"));
    restOfMonthButton = new QPushButton(QStringLiteral("Rest of this &month"), presets);
    restOfMonthButton->setToolTip(QStringLiteral("Look ahead for the rest of this month"));
    sundaycb = new QCheckBox(QStringLiteral("Start week with Sunday"), presets);
    auto* presetLayout = new QVBoxLayout(presets);
    presetLayout->addWidget(restOfWeekButton);
    presetLayout->addWidget(nextWeekButton);
    presetLayout->addWidget(restOfMonthButton);
    presetLayout->addWidget(sundaycb);

    auto* custom = new QGroupBox(QStringLiteral("Custom dates"), this);
    auto* fromLabel = new QLabel(QStringLiteral("Look ahead from date:"), custom);
    fromPicker = makePicker(custom, state.locale);
    auto* period = new QGroupBox(QStringLiteral("Period"), custom);
    daysRadio = new QRadioButton(QStringLiteral("# days to look ahead:"), period);
    daysBox = new QComboBox(period);
    daysBox->setEditable(true);
    daysBox->setInsertPolicy(QComboBox::NoInsert);
    daysBox->setMaxVisibleItems(20);
    for (const int n : {0, 1, 2, 3, 4, 5, 6, 7, 10, 14, 21, 30, 40, 50, 60, 70, 80, 90, 100})
        daysBox->addItem(QString::number(n));
    daysBox->lineEdit()->installEventFilter(this);
    tillRadio = new QRadioButton(QStringLiteral("Look ahead till date"), period);
    tillPicker = makePicker(period, state.locale);
    // The radio buttons name the boxes beside them.
    fromLabel->setBuddy(fromPicker);
    daysBox->setAccessibleName(daysRadio->text());
    tillPicker->setAccessibleName(tillRadio->text());
    auto* periodLayout = new QGridLayout(period);
    periodLayout->addWidget(daysRadio, 0, 0);
    periodLayout->addWidget(daysBox, 0, 1);
    periodLayout->addWidget(tillRadio, 1, 0);
    periodLayout->addWidget(tillPicker, 1, 1);
    auto* customLayout = new QGridLayout(custom);
    customLayout->addWidget(fromLabel, 0, 0);
    customLayout->addWidget(fromPicker, 0, 1);
    customLayout->addWidget(period, 1, 0, 1, 2);

    okButton = new QPushButton(QStringLiteral("&Ok"), this);
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* groups = new QHBoxLayout;
    groups->addWidget(presets);
    groups->addWidget(custom);
    auto* main = new QVBoxLayout(this);
    main->addLayout(groups);
    main->addLayout(buttons);

    // The remembered choices of the last "&Ok", or the start values.
    const LookAheadChoices& remembered = state.pages.lookAhead;
    const double now = state.clock.now();
    const int today = wholeDay(now);
    fromPicker->setDate(dateOfDay(wholeDay(remembered.fromDate != blankDate ? remembered.fromDate : now)));
    (remembered.tillMode ? tillRadio : daysRadio)->setChecked(true);
    sundaycb->setChecked(state.settings.startWeekWithSunday);
    daysBox->setEditText(remembered.days >= 0 ? QString::number(remembered.days) : QStringLiteral("7"));
    // The till date chosen last is kept while it is not before the from date shown; the number
    // of days it gave would move it with today.
    const int fromday = dayOfDate(fromPicker->date());
    const bool keepTill = remembered.tillDate != blankDate && wholeDay(remembered.tillDate) >= fromday;
    tillPicker->setDate(
        dateOfDay(keepTill ? wholeDay(remembered.tillDate) : today + daysBox->currentText().toInt()));
    setHint(fromPicker, state.locale);
    setHint(tillPicker, state.locale);

    connect(daysRadio, &QRadioButton::clicked, this, &LookAheadDialog::switchMode);
    connect(tillRadio, &QRadioButton::clicked, this, &LookAheadDialog::switchMode);
    connect(restOfWeekButton, &QPushButton::clicked, this, &LookAheadDialog::restOfWeekClicked);
    connect(nextWeekButton, &QPushButton::clicked, this, &LookAheadDialog::nextWeekClicked);
    connect(restOfMonthButton, &QPushButton::clicked, this, &LookAheadDialog::restOfMonthClicked);
    connect(okButton, &QPushButton::clicked, this, &LookAheadDialog::okButtonClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void LookAheadDialog::showEvent(QShowEvent* event) {
    switchMode();
    PageDialog::showEvent(event);
}

bool LookAheadDialog::eventFilter(QObject* watched, QEvent* event) {
    // The days box takes only the digits from the keyboard.
    if (watched == daysBox->lineEdit() && event->type() == QEvent::KeyPress &&
        typesNonDigit(*static_cast<QKeyEvent*>(event)))
        return true;
    return PageDialog::eventFilter(watched, event);
}

void LookAheadDialog::switchMode() {
    daysBox->setEnabled(daysRadio->isChecked());
    tillPicker->setEnabled(!daysRadio->isChecked());
}

void LookAheadDialog::storeWeekStart() {
    state_.settings.startWeekWithSunday = sundaycb->isChecked();
}

WeekStart LookAheadDialog::weekStart() const {
    return sundaycb->isChecked() ? WeekStart::Sunday : WeekStart::Monday;
}

void LookAheadDialog::runPreset(const LookAheadSpan& span) {
    storeWeekStart();
    run(span.days, span.from);
    accept();
}

bool LookAheadDialog::run(int days, double from) {
    try {
        if (editor_.modified && editor_.modified() &&
            state_.dialogs.askYesNo("Current reminder has been modified.  Save?") && editor_.save)
            editor_.save();
        const std::filesystem::path page = pagePath(state_.flags.dataFilePath, "lookahead.html");
        const PageWrite written = writeLookAhead(pageSources(state_), days, from, page);
        if (!written) {
            const bool cutShort = written.status == PageStatus::WriteError;
            state_.dialogs.informationBox(cutShort ? "Error writing the file." : "Cannot create output file");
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
    state_.dialogs.informationBox("Please look ahead at most " + std::to_string(maxLookAheadDays) +
                                  " days, and not past 31 December 9999");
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
    const int from = dayOfDate(fromPicker->date());
    remembered.fromDate = from;
    int days = 0;
    if (daysRadio->isChecked()) {
        // The keyboard filter does not stop a pasted text or a cleared box.
        bool ok = false;
        const long long n = daysBox->currentText().trimmed().toLongLong(&ok);
        if (!ok || n < 0) {
            state_.dialogs.informationBox(
                "Please enter the number of days to look ahead: a whole number, 0 or more");
            daysBox->setFocus();
            return;
        }
        if (!fitsLookAhead(from, n)) {
            daysBox->setFocus();
            return;
        }
        days = static_cast<int>(n);
    } else {
        days = dayOfDate(tillPicker->date()) - from;
        if (days < 0) {
            state_.dialogs.informationBox("Till date must not be before the from date");
            return;
        }
        if (!fitsLookAhead(from, days)) return;
        remembered.tillDate = dayOfDate(tillPicker->date());
    }
    remembered.days = days;
    storeWeekStart();
    run(days, from);
    remembered.tillMode = tillRadio->isChecked();
    accept();
}

}  // namespace quillory
