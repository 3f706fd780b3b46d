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

void showcalendar(ProgramState& state, double dt, OpenAction& open) {
    const CalendarChoices& remembered = state.pages.calendar;
    const WeekStart start = state.settings.StartWeekWithSunday ? WeekStart::sunday : WeekStart::monday;
    const std::filesystem::path page = pagepath(state.flags.datafilepath, "calendar.html");
    // A page that cannot be created is not reported; one cut short by a full disk is.
    const PageWrite written = createcalendar(pagesources(state), dt, remembered.picturefile, start, page);
    if (written.status == PageStatus::writeerror) state.dialogs.informationbox("Error writing the file.");
    if (written) openpage(open, page);
}

CalendarDialog::CalendarDialog(ProgramState& state, OpenAction& open, QWidget* owner)
    : PageDialog(owner), state_(state), open_(open) {
    setWindowTitle(QStringLiteral("Monthly Calendar"));
    // Only a close box in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* monthlabel = new QLabel(QStringLiteral("Choose a month: "), this);
    monthpicker = new QDateEdit(this);
    monthpicker->setDisplayFormat(QStringLiteral("MM/yyyy"));
    monthpicker->setCalendarPopup(true);
    monthpicker->setDateRange(dateofday(firstpageday), dateofday(lastpageday));
    monthlabel->setBuddy(monthpicker);

    auto* graphic = new QGroupBox(QStringLiteral("Graphic"), this);
    noneradio = new QRadioButton(QStringLiteral("None"), graphic);
    skyradio = new QRadioButton(QStringLiteral("Sky"), graphic);
    marbleradio = new QRadioButton(QStringLiteral("Marble"), graphic);
    auto* graphiclayout = new QVBoxLayout(graphic);
    graphiclayout->addWidget(noneradio);
    graphiclayout->addWidget(skyradio);
    graphiclayout->addWidget(marbleradio);

    sundaycb = new QCheckBox(QStringLiteral("Start week with Sunday"), this);
    okbutton = new QPushButton(QStringLiteral("&Ok"), this);
    okbutton->setDefault(true);
    cancelbutton = new QPushButton(QStringLiteral("&Cancel"), this);

    auto* hint = new QFrame(this);
    hint->setFrameShape(QFrame::Box);
    auto* hintlayout = new QVBoxLayout(hint);
    hintlayout->addWidget(
        new QLabel(QStringLiteral("Hint: Set browser \"text size\" to \"smallest\""), hint));
    hintlayout->addWidget(new QLabel(QStringLiteral("(View - text size - smallest)"), hint));

    auto* monthrow = new QHBoxLayout;
    monthrow->addWidget(monthlabel);
    monthrow->addWidget(monthpicker);
    monthrow->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(graphic);
    auto* right = new QVBoxLayout;
    right->addWidget(sundaycb);
    right->addStretch();
    right->addWidget(okbutton);
    right->addWidget(cancelbutton);
    middle->addLayout(right);
    auto* main = new QVBoxLayout(this);
    main->addLayout(monthrow);
    main->addLayout(middle);
    main->addWidget(hint);

    const CalendarChoices& remembered = state.pages.calendar;
    const double month = remembered.month != blankdate ? remembered.month : state.clock.now();
    monthpicker->setDate(dateofday(wholeday(month)));
    setmonthhint();
    connect(monthpicker, &QDateEdit::dateChanged, this, &CalendarDialog::setmonthhint);
    const auto picture = static_cast<CalendarPicture>(remembered.picture);
    (picture == CalendarPicture::none  ? noneradio
     : picture == CalendarPicture::sky ? skyradio
                                       : marbleradio)
        ->setChecked(true);
    sundaycb->setChecked(state.settings.StartWeekWithSunday);

    connect(okbutton, &QPushButton::clicked, this, &CalendarDialog::okbuttonclick);
    connect(cancelbutton, &QPushButton::clicked, this, &QDialog::reject);
}

void CalendarDialog::setmonthhint() {
    // "mmmm, yyyy": the long month name, a comma and the four-digit year.
    const QDate date = monthpicker->date();
    const std::string hint = state_.locale.monthname(date.month()) + ", " + std::to_string(date.year());
    monthpicker->setToolTip(shown(hint));
}

void CalendarDialog::okbuttonclick() {
    CalendarChoices& remembered = state_.pages.calendar;
    const CalendarPicture choice = noneradio->isChecked()  ? CalendarPicture::none
                                   : skyradio->isChecked() ? CalendarPicture::sky
                                                           : CalendarPicture::marble;
    remembered.picture = static_cast<int>(choice);
    remembered.picturefile = picturefile(choice);
    state_.settings.StartWeekWithSunday = sundaycb->isChecked();
    remembered.month = dayofdate(monthpicker->date());
    showcalendar(state_, remembered.month, open_);
    accept();
}

}  // namespace quillory
