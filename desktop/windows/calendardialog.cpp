#include "desktop/windows/calendardialog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/ports/widgetdates.h"
#include "desktop/ports/widgettext.h"
#include "engine/pages/calendar.h"
#include "engine/pages/page.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

void showCalendar(ProgramState& state, double dt, OpenAction& open) {
    const CalendarChoices& remembered = state.pages.calendar;
    const WeekStart start = state.settings.startWeekWithSunday ? WeekStart::Sunday : WeekStart::Monday;
    const std::filesystem::path page = pagePath(state.flags.dataFilePath, "calendar.html");
    // A page that cannot be created is not reported; one cut short by a full disk is.
    const PageWrite written = createCalendar(pageSources(state), dt, remembered.pictureFile, start, page);
    if (written.status == PageStatus::WriteError) state.dialogs.informationBox("Error writing the file.");
    if (written) openPage(open, page);
}

CalendarDialog::CalendarDialog(ProgramState& state, OpenAction& open, QWidget* owner)
    : PageDialog(owner), state_(state), open_(open) {
    setWindowTitle(QStringLiteral("Monthly Calendar"));
    // Only a close box in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* monthLabel = new QLabel(QStringLiteral("Choose a month: "), this);
    monthPicker = new QDateEdit(this);
    monthPicker->setDisplayFormat(QStringLiteral("MM/yyyy"));
    monthPicker->setCalendarPopup(true);
    monthPicker->setDateRange(dateOfDay(firstPageDay), dateOfDay(lastPageDay));
    monthLabel->setBuddy(monthPicker);

    auto* graphic = new QGroupBox(QStringLiteral("Graphic"), this);
    noneRadio = new QRadioButton(QStringLiteral("None"), graphic);
    skyRadio = new QRadioButton(QStringLiteral("Sky"), graphic);
    marbleRadio = new QRadioButton(QStringLiteral("Marble"), graphic);
    auto* graphicLayout = new QVBoxLayout(graphic);
    graphicLayout->addWidget(noneRadio);
    graphicLayout->addWidget(skyRadio);
    graphicLayout->addWidget(marbleRadio);

    sundaycb = new QCheckBox(QStringLiteral("Start week with Sunday"), this);
    okButton = new QPushButton(QStringLiteral("&Ok"), this);
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);

    auto* hint = new QFrame(this);
    hint->setFrameShape(QFrame::Box);
    auto* hintLayout = new QVBoxLayout(hint);
    hintLayout->addWidget(
        new QLabel(QStringLiteral("Hint: Set browser \"text size\" to \"smallest\""), hint));
    hintLayout->addWidget(new QLabel(QStringLiteral("(View - text size - smallest)"), hint));

    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(monthLabel);
    monthRow->addWidget(monthPicker);
    monthRow->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(graphic);
    auto* right = new QVBoxLayout;
    right->addWidget(sundaycb);
    right->addStretch();
    right->addWidget(okButton);
    right->addWidget(cancelButton);
    middle->addLayout(right);
    auto* main = new QVBoxLayout(this);
    main->addLayout(monthRow);
    main->addLayout(middle);
    main->addWidget(hint);

    const CalendarChoices& remembered = state.pages.calendar;
    const double month = remembered.month != blankDate ? remembered.month : state.clock.now();
    monthPicker->setDate(dateOfDay(wholeDay(month)));
    setMonthHint();
    connect(monthPicker, &QDateEdit::dateChanged, this, &CalendarDialog::setMonthHint);
    const auto picture = static_cast<CalendarPicture>(remembered.picture);
    (picture == CalendarPicture::None  ? noneRadio
     : picture == CalendarPicture::Sky ? skyRadio
                                       : marbleRadio)
        ->setChecked(true);
    sundaycb->setChecked(state.settings.startWeekWithSunday);

    connect(okButton, &QPushButton::clicked, this, &CalendarDialog::okButtonClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void CalendarDialog::setMonthHint() {
    // "mmmm, yyyy": the long month name, a comma and the four-digit year.
    const QDate date = monthPicker->date();
    const std::string hint = state_.locale.monthName(date.month()) + ", " + std::to_string(date.year());
    monthPicker->setToolTip(shown(hint));
}

void CalendarDialog::okButtonClicked() {
    CalendarChoices& remembered = state_.pages.calendar;
    const CalendarPicture choice = noneRadio->isChecked()  ? CalendarPicture::None
                                   : skyRadio->isChecked() ? CalendarPicture::Sky
                                                           : CalendarPicture::Marble;
    remembered.picture = static_cast<int>(choice);
    remembered.pictureFile = pictureFile(choice);
    state_.settings.startWeekWithSunday = sundaycb->isChecked();
    remembered.month = dayOfDate(monthPicker->date());
    showCalendar(state_, remembered.month, open_);
    accept();
}

}  // namespace quillory
