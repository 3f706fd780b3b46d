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
void sethint(QDateEdit* picker, const LocaleFormats& locale) {
    picker->setToolTip(shown(locale.longdate(dayofdate(picker->date()))));
}

QDateEdit* makepicker(QWidget* parent, const LocaleFormats& locale) {
    auto* picker = new DateBox(parent);
    picker->setDateRange(dateofday(firstpageday), dateofday(lastpageday));
    QObject::connect(picker, &QDateEdit::dateChanged, picker, [picker, &locale] { sethint(picker, locale); });
    return picker;
}

}  // namespace

LookaheadDialog::LookaheadDialog(ProgramState& state, const EditorHooks& editor, OpenAction& open,
                                 QWidget* owner)
    : PageDialog(owner), state_(state), editor_(editor), open_(open) {
    setWindowTitle(QStringLiteral("Look Ahead"));

    auto* presets = new QGroupBox(QStringLiteral("Presets"), this);
    restofweekbutton = new QPushButton(QStringLiteral("&Rest of this week"), presets);
    restofweekbutton->setToolTip(QStringLiteral("Look ahead the rest of this week"));
    nextweekbutton = new QPushButton(QStringLiteral("&Next week"), presets);
    nextweekbutton->setToolTip(QStringLiteral("Look ahead next week"));
    restofmonthbutton = new QPushButton(QStringLiteral("Rest of this &month"), presets);
    restofmonthbutton->setToolTip(QStringLiteral("Look ahead for the rest of this month"));
    sundaycb = new QCheckBox(QStringLiteral("Start week with Sunday"), presets);
    auto* presetlayout = new QVBoxLayout(presets);
    presetlayout->addWidget(restofweekbutton);
    presetlayout->addWidget(nextweekbutton);
    presetlayout->addWidget(restofmonthbutton);
    presetlayout->addWidget(sundaycb);

    auto* custom = new QGroupBox(QStringLiteral("Custom dates"), this);
    auto* fromlabel = new QLabel(QStringLiteral("Look ahead from date:"), custom);
    frompicker = makepicker(custom, state.locale);
    auto* period = new QGroupBox(QStringLiteral("Period"), custom);
    daysradio = new QRadioButton(QStringLiteral("# days to look ahead:"), period);
    daysbox = new QComboBox(period);
    daysbox->setEditable(true);
    daysbox->setInsertPolicy(QComboBox::NoInsert);
    daysbox->setMaxVisibleItems(20);
    for (const int n : {0, 1, 2, 3, 4, 5, 6, 7, 10, 14, 21, 30, 40, 50, 60, 70, 80, 90, 100})
        daysbox->addItem(QString::number(n));
    daysbox->lineEdit()->installEventFilter(this);
    tillradio = new QRadioButton(QStringLiteral("Look ahead till date"), period);
    tillpicker = makepicker(period, state.locale);
    // The radio buttons name the boxes beside them.
    fromlabel->setBuddy(frompicker);
    daysbox->setAccessibleName(daysradio->text());
    tillpicker->setAccessibleName(tillradio->text());
    auto* periodlayout = new QGridLayout(period);
    periodlayout->addWidget(daysradio, 0, 0);
    periodlayout->addWidget(daysbox, 0, 1);
    periodlayout->addWidget(tillradio, 1, 0);
    periodlayout->addWidget(tillpicker, 1, 1);
    auto* customlayout = new QGridLayout(custom);
    customlayout->addWidget(fromlabel, 0, 0);
    customlayout->addWidget(frompicker, 0, 1);
    customlayout->addWidget(period, 1, 0, 1, 2);

    okbutton = new QPushButton(QStringLiteral("&Ok"), this);
    okbutton->setDefault(true);
    cancelbutton = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okbutton);
    buttons->addWidget(cancelbutton);

    auto* groups = new QHBoxLayout;
    groups->addWidget(presets);
    groups->addWidget(custom);
    auto* main = new QVBoxLayout(this);
    main->addLayout(groups);
    main->addLayout(buttons);

    // The remembered choices of the last "&Ok", or the start values.
    const LookaheadChoices& remembered = state.pages.lookahead;
    const double now = state.clock.now();
    const int today = wholeday(now);
    frompicker->setDate(dateofday(wholeday(remembered.fromdate != blankdate ? remembered.fromdate : now)));
    (remembered.tillmode ? tillradio : daysradio)->setChecked(true);
    sundaycb->setChecked(state.settings.StartWeekWithSunday);
    daysbox->setEditText(remembered.days >= 0 ? QString::number(remembered.days) : QStringLiteral("7"));
    // The till date chosen last is kept while it is not before the from date shown; the number
    // of days it gave would move it with today.
    const int fromday = dayofdate(frompicker->date());
    const bool keeptill = remembered.tilldate != blankdate && wholeday(remembered.tilldate) >= fromday;
    tillpicker->setDate(
        dateofday(keeptill ? wholeday(remembered.tilldate) : today + daysbox->currentText().toInt()));
    sethint(frompicker, state.locale);
    sethint(tillpicker, state.locale);

    connect(daysradio, &QRadioButton::clicked, this, &LookaheadDialog::switchmode);
    connect(tillradio, &QRadioButton::clicked, this, &LookaheadDialog::switchmode);
    connect(restofweekbutton, &QPushButton::clicked, this, &LookaheadDialog::restofweekclick);
    connect(nextweekbutton, &QPushButton::clicked, this, &LookaheadDialog::nextweekclick);
    connect(restofmonthbutton, &QPushButton::clicked, this, &LookaheadDialog::restofmonthclick);
    connect(okbutton, &QPushButton::clicked, this, &LookaheadDialog::okbuttonclick);
    connect(cancelbutton, &QPushButton::clicked, this, &QDialog::reject);
}

void LookaheadDialog::showEvent(QShowEvent* event) {
    switchmode();
    PageDialog::showEvent(event);
}

bool LookaheadDialog::eventFilter(QObject* watched, QEvent* event) {
    // The days box takes only the digits from the keyboard.
    if (watched == daysbox->lineEdit() && event->type() == QEvent::KeyPress &&
        typesnondigit(*static_cast<QKeyEvent*>(event)))
        return true;
    return PageDialog::eventFilter(watched, event);
}

void LookaheadDialog::switchmode() {
    daysbox->setEnabled(daysradio->isChecked());
    tillpicker->setEnabled(!daysradio->isChecked());
}

void LookaheadDialog::storeweekstart() {
    state_.settings.StartWeekWithSunday = sundaycb->isChecked();
}

WeekStart LookaheadDialog::weekstart() const {
    return sundaycb->isChecked() ? WeekStart::sunday : WeekStart::monday;
}

void LookaheadDialog::runpreset(const LookaheadSpan& span) {
    storeweekstart();
    run(span.days, span.from);
    accept();
}

bool LookaheadDialog::run(int days, double from) {
    QueryModeScope query(state_.rule);
    try {
        if (editor_.modified && editor_.modified() &&
            state_.dialogs.askyesno("Current reminder has been modified.  Save?") && editor_.save)
            editor_.save();
        const std::filesystem::path page = pagepath(state_.flags.datafilepath, "lookahead.html");
        const PageWrite written = writelookahead(pagesources(state_), days, from, page);
        if (!written) {
            const bool cutshort = written.status == PageStatus::writeerror;
            state_.dialogs.informationbox(cutshort ? "Error writing the file." : "Cannot create output file");
            return false;
        }
        openpage(open_, page);
        return true;
    } catch (const std::exception&) {
        // The run ends quietly; the scope clears the query mode.
        return false;
    }
}

bool LookaheadDialog::fitslookahead(int from, long long days) {
    if (lookaheadfits(from, days)) return true;
    state_.dialogs.informationbox("Please look ahead at most " + std::to_string(maxlookaheaddays) +
                                  " days, and not past 31 December 9999");
    return false;
}

void LookaheadDialog::restofweekclick() {
    runpreset(restofweek(state_.clock.now(), weekstart()));
}

void LookaheadDialog::nextweekclick() {
    runpreset(nextweek(state_.clock.now(), weekstart()));
}

void LookaheadDialog::restofmonthclick() {
    runpreset(restofmonth(state_.clock.now()));
}

void LookaheadDialog::okbuttonclick() {
    LookaheadChoices& remembered = state_.pages.lookahead;
    const int from = dayofdate(frompicker->date());
    remembered.fromdate = from;
    int days = 0;
    if (daysradio->isChecked()) {
        // The keyboard filter does not stop a pasted text or a cleared box.
        bool ok = false;
        const long long n = daysbox->currentText().trimmed().toLongLong(&ok);
        if (!ok || n < 0) {
            state_.dialogs.informationbox(
                "Please enter the number of days to look ahead: a whole number, 0 or more");
            daysbox->setFocus();
            return;
        }
        if (!fitslookahead(from, n)) {
            daysbox->setFocus();
            return;
        }
        days = static_cast<int>(n);
    } else {
        days = dayofdate(tillpicker->date()) - from;
        if (days < 0) {
            state_.dialogs.informationbox("Till date must not be before the from date");
            return;
        }
        if (!fitslookahead(from, days)) return;
        remembered.tilldate = dayofdate(tillpicker->date());
    }
    remembered.days = days;
    storeweekstart();
    run(days, from);
    remembered.tillmode = tillradio->isChecked();
    accept();
}

}  // namespace quillory
