#include "desktop/windows/calendardialog.h"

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
#include "desktop/widgets/datebox.h"
#include "desktop/widgets/dialogbuttons.h"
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
    if (written.status == PageStatus::WriteError)
        state.dialogs.informationBox(translate("message", "Error writing the file."));
    if (written) openPage(open, page);
}

CalendarDialog::CalendarDialog(ProgramState& state, OpenAction& open, QWidget* owner)
    : PageDialog(owner), state_(state), open_(open) {
    setWindowTitle(uiText("calendar dialog", "Monthly Calendar"));
    // Only a close box in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* monthLabel = new QLabel(uiText("calendar dialog", "Choose a &month: "), this);
    monthPicker_ = new DateBox(state_.clock, this);
    monthPicker_->setObjectName(QStringLiteral("monthpicker"));
    monthPicker_->setDisplayFormat(QStringLiteral("MM/yyyy"));
    monthPicker_->setCalendarPopup(true);
    monthPicker_->setDateRange(dateOfDay(firstPageDay), dateOfDay(lastPageDay));
    monthLabel->setBuddy(monthPicker_);

    auto* graphic = new QGroupBox(uiText("calendar dialog", "Graphic"), this);
    noneRadio_ = new QRadioButton(uiText("calendar dialog", "None"), graphic);
    noneRadio_->setObjectName(QStringLiteral("noneradio"));
    skyRadio_ = new QRadioButton(uiText("calendar dialog", "Sky"), graphic);
    skyRadio_->setObjectName(QStringLiteral("skyradio"));
    marbleRadio_ = new QRadioButton(uiText("calendar dialog", "Marble"), graphic);
    marbleRadio_->setObjectName(QStringLiteral("marbleradio"));
    auto* graphicLayout = new QVBoxLayout(graphic);
    graphicLayout->addWidget(noneRadio_);
    graphicLayout->addWidget(skyRadio_);
    graphicLayout->addWidget(marbleRadio_);

    sundayCheckBox_ = new WeekStartBox(state.settings.startWeekWithSunday, this);
    const OkCancelButtons okCancel = addOkCancelButtons(this);

    auto* hint = new QFrame(this);
    hint->setFrameShape(QFrame::Box);
    auto* hintLayout = new QVBoxLayout(hint);
    hintLayout->addWidget(
        new QLabel(uiText("calendar dialog", "Hint: Set browser \"text size\" to \"smallest\""), hint));
    hintLayout->addWidget(new QLabel(uiText("calendar dialog", "(View - text size - smallest)"), hint));

    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(monthLabel);
    monthRow->addWidget(monthPicker_);
    monthRow->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(graphic);
    auto* right = new QVBoxLayout;
    right->addWidget(sundayCheckBox_);
    right->addStretch();
    right->addWidget(okCancel.ok);
    right->addWidget(okCancel.cancel);
    middle->addLayout(right);
    auto* main = new QVBoxLayout(this);
    main->addLayout(monthRow);
    main->addLayout(middle);
    main->addWidget(hint);

    const CalendarChoices& remembered = state.pages.calendar;
    const double month = remembered.month != blankDate ? remembered.month : state.clock.now();
    monthPicker_->setDate(dateOfDay(wholeDay(month)));
    setMonthHint();
    connect(monthPicker_, &QDateEdit::dateChanged, this, &CalendarDialog::setMonthHint);
    const auto picture = static_cast<CalendarPicture>(remembered.picture);
    (picture == CalendarPicture::None  ? noneRadio_
     : picture == CalendarPicture::Sky ? skyRadio_
                                       : marbleRadio_)
        ->setChecked(true);

    connect(okCancel.ok, &QPushButton::clicked, this, &CalendarDialog::okButtonClicked);
}

void CalendarDialog::setMonthHint() {
    // "mmmm, yyyy": the long month name, a comma and the four-digit year.
    const QDate date = monthPicker_->date();
    const std::string hint = state_.locale.monthName(date.month()) + ", " + std::to_string(date.year());
    monthPicker_->setToolTip(shown(hint));
}

void CalendarDialog::okButtonClicked() {
    CalendarChoices& remembered = state_.pages.calendar;
    const CalendarPicture choice = noneRadio_->isChecked()  ? CalendarPicture::None
                                   : skyRadio_->isChecked() ? CalendarPicture::Sky
                                                            : CalendarPicture::Marble;
    remembered.picture = static_cast<int>(choice);
    remembered.pictureFile = pictureFile(choice);
    state_.settings.startWeekWithSunday = sundayCheckBox_->isChecked();
    remembered.month = dayOfDate(monthPicker_->date());
    showCalendar(state_, remembered.month, open_);
    accept();
}

}  // namespace quillory
