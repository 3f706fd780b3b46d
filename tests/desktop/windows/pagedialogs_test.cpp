#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "desktop/windows/calendardialog.h"
#include "desktop/windows/lookaheaddialog.h"
#include "desktop/windows/mainwindow.h"
#include "support/controls.h"
#include "support/quiet_host.h"
#include "support/state_fixture.h"

namespace quillory {
namespace {

using testing::readFile;
using testing::splitLines;
using testing::StatePageFixture;

// The controls, by their object names.
QDateEdit* monthPicker(const QWidget& window) {
    return testing::control<QDateEdit>(window, "monthpicker");
}
QRadioButton* skyRadio(const QWidget& window) {
    return testing::control<QRadioButton>(window, "skyradio");
}
QRadioButton* marbleRadio(const QWidget& window) {
    return testing::control<QRadioButton>(window, "marbleradio");
}
QCheckBox* sundayBox(const QWidget& window) {
    return testing::control<QCheckBox>(window, "sundaycheckbox");
}
QPushButton* okButton(const QWidget& window) {
    return testing::control<QPushButton>(window, "okbutton");
}
QPushButton* restOfWeekButton(const QWidget& window) {
    return testing::control<QPushButton>(window, "restofweekbutton");
}
QPushButton* nextWeekButton(const QWidget& window) {
    return testing::control<QPushButton>(window, "nextweekbutton");
}
QPushButton* restOfMonthButton(const QWidget& window) {
    return testing::control<QPushButton>(window, "restofmonthbutton");
}
QDateEdit* fromPicker(const QWidget& window) {
    return testing::control<QDateEdit>(window, "frompicker");
}
QRadioButton* daysRadio(const QWidget& window) {
    return testing::control<QRadioButton>(window, "daysradio");
}
QComboBox* daysBox(const QWidget& window) {
    return testing::control<QComboBox>(window, "daysbox");
}
QRadioButton* tillRadio(const QWidget& window) {
    return testing::control<QRadioButton>(window, "tillradio");
}
QDateEdit* tillPicker(const QWidget& window) {
    return testing::control<QDateEdit>(window, "tillpicker");
}

// Records the pages handed to the desktop.
struct RecordingOpen final : OpenAction {
    void open(const OpenRequest& request) override {
        EXPECT_EQ(request.kind, OpenKind::Document);
        opened.push_back(request.target);
    }
    std::vector<std::filesystem::path>& opened;
    explicit RecordingOpen(std::vector<std::filesystem::path>& o) : opened(o) {}
};

// The page fixture with the open action and the editor faked.
struct DialogFixture : StatePageFixture {
    DialogFixture() {
        editor.checkToSave = [this] {
            ++checkToSaveCalls;
            return true;
        };
        editor.modified = [this] { return modified; };
        editor.save = [this] { ++saveCalls; };
    }
    std::string pageLine(const char* name, std::size_t k) {
        const auto lines = splitLines(readFile(folder / name));
        return k < lines.size() ? lines[k] : std::string("(no line)");
    }

    std::vector<std::filesystem::path> opened;
    RecordingOpen open{opened};
    EditorHooks editor;
    bool modified = false;
    int checkToSaveCalls = 0;
    int saveCalls = 0;
};

TEST(LookAheadDialog, RefusesATillDateBeforeTheFromDateAndAnUnreadableDaysBox) {
    DialogFixture f;
    f.add("Bins", 2026, 12, 3, Period::Weekly);
    LookAheadDialog form(f.state, f.editor, f.open, nullptr);
    form.show();
    EXPECT_TRUE(daysBox(form)->isEnabled());
    EXPECT_FALSE(tillPicker(form)->isEnabled());
    EXPECT_EQ(daysBox(form)->currentText(), "7");
    EXPECT_EQ(tillPicker(form)->date(), QDate(2026, 12, 31));
    EXPECT_EQ(fromPicker(form)->toolTip(), "Thursday, 24 December 2026");

    tillRadio(form)->click();
    EXPECT_FALSE(daysBox(form)->isEnabled());
    EXPECT_TRUE(tillPicker(form)->isEnabled());
    tillPicker(form)->setDate(QDate(2026, 12, 23));
    okButton(form)->click();
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"Till date must not be before the from date"});
    EXPECT_TRUE(form.isVisible());

    daysRadio(form)->click();
    daysBox(form)->setEditText("");
    okButton(form)->click();
    EXPECT_EQ(f.dialogs.texts().size(), 2u);
    daysBox(form)->setEditText("12x");  // however text arrives, only its digits stay
    EXPECT_EQ(daysBox(form)->currentText(), "12");
    EXPECT_EQ(f.dialogs.texts()[1],
              "Please enter the number of days to look ahead: a whole number, 0 or more");
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(f.opened.empty());
    EXPECT_FALSE(std::filesystem::exists(f.folder / "lookahead.html"));
}

// A run from 20 December till 7 January reopens with 7 January, not today + 18 days; a
// till date that the from date shown has passed gives way to today + days again.
TEST(LookAheadDialog, ReopenedInTillModeKeepsTheTillDateChosen) {
    DialogFixture f;  // today: 24 December 2026
    f.add("Bins", 2026, 12, 3, Period::Weekly);
    {
        LookAheadDialog form(f.state, f.editor, f.open, nullptr);
        form.show();
        tillRadio(form)->click();
        fromPicker(form)->setDate(QDate(2026, 12, 20));
        tillPicker(form)->setDate(QDate(2027, 1, 7));
        okButton(form)->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(f.pageLine("lookahead.html", 2), "Look Ahead 18 days from  20/12/2026");
    {
        LookAheadDialog form(f.state, f.editor, f.open, nullptr);
        form.show();
        EXPECT_TRUE(tillRadio(form)->isChecked());
        EXPECT_EQ(fromPicker(form)->date(), QDate(2026, 12, 20));
        EXPECT_EQ(tillPicker(form)->date(), QDate(2027, 1, 7));
        okButton(form)->click();  // unchanged: the same 18 days
    }
    EXPECT_EQ(f.pageLine("lookahead.html", 2), "Look Ahead 18 days from  20/12/2026");
    EXPECT_EQ(f.opened.size(), 2u);

    f.state.pages.lookAhead.fromDate = dayNumber(2027, 2, 1);  // a later from date, remembered
    LookAheadDialog form(f.state, f.editor, f.open, nullptr);
    EXPECT_EQ(tillPicker(form)->date(), QDate(2027, 1, 11));  // today + the 18 days
}

TEST(LookAheadDialog, DatesAndDayCountsStayWithinWhatThePagesAreMadeFor) {
    DialogFixture f;
    f.add("Bins", 2026, 12, 3, Period::Weekly);
    LookAheadDialog form(f.state, f.editor, f.open, nullptr);
    form.show();
    for (QDateEdit* picker : {fromPicker(form), tillPicker(form)}) {
        EXPECT_EQ(picker->minimumDate(), QDate(1900, 1, 1));
        EXPECT_EQ(picker->maximumDate(), QDate(9999, 12, 31));
    }
    fromPicker(form)->setDate(QDate(1752, 9, 14));
    EXPECT_EQ(fromPicker(form)->date(), QDate(1900, 1, 1));

    const std::string limit = "Please look ahead at most 3660 days, and not past 31 December 9999";
    fromPicker(form)->setDate(QDate(2026, 12, 24));
    daysBox(form)->setEditText("3661");
    okButton(form)->click();
    daysBox(form)->setEditText("99999999999999999999");  // beyond every integer type
    okButton(form)->click();
    fromPicker(form)->setDate(QDate(9999, 12, 30));
    daysBox(form)->setEditText("2");
    okButton(form)->click();
    tillRadio(form)->click();
    fromPicker(form)->setDate(QDate(2026, 12, 24));
    tillPicker(form)->setDate(QDate(2037, 1, 1));
    okButton(form)->click();
    EXPECT_EQ(f.dialogs.texts(),
              (std::vector<std::string>{
                  limit, "Please enter the number of days to look ahead: a whole number, 0 or more", limit,
                  limit}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(std::filesystem::exists(f.folder / "lookahead.html"));

    tillPicker(form)->setDate(QDate(2036, 12, 24));  // ten years: 3653 days
    okButton(form)->click();
    EXPECT_EQ(f.dialogs.texts().size(), 4u);
    EXPECT_EQ(f.pageLine("lookahead.html", 2), "Look Ahead 3653 days from  24/12/2026");
}

TEST(LookAheadDialog, DaysBoxTakesOnlyDigitsFromTheKeyboard) {
    DialogFixture f;
    LookAheadDialog form(f.state, f.editor, f.open, nullptr);
    form.show();
    daysBox(form)->lineEdit()->clear();
    QTest::keyClicks(daysBox(form)->lineEdit(), "1a2-,3 ");
    EXPECT_EQ(daysBox(form)->currentText(), "123");
    QTest::keyClick(daysBox(form)->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(daysBox(form)->currentText(), "12");
}

TEST(LookAheadDialog, OkAsksToSaveWritesOpensAndRemembers) {
    DialogFixture f;
    f.add("Bins", 2026, 12, 3, Period::Weekly);
    f.modified = true;
    f.dialogs.yesNo.push_back(true);
    {
        LookAheadDialog form(f.state, f.editor, f.open, nullptr);
        form.show();
        fromPicker(form)->setDate(QDate(2026, 12, 30));
        daysBox(form)->setEditText("3");
        sundayBox(form)->setChecked(true);
        okButton(form)->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(f.dialogs.texts("yesno"),
              std::vector<std::string>{"Current reminder has been modified.  Save?"});
    EXPECT_EQ(f.saveCalls, 1);
    ASSERT_EQ(f.opened, std::vector<std::filesystem::path>{f.folder / "lookahead.html"});
    EXPECT_EQ(f.pageLine("lookahead.html", 2), "Look Ahead 3 days from  30/12/2026");
    EXPECT_EQ(f.pageLine("lookahead.html", 8), "- <b>1</b> REMINDER FALL DUE -<p>");
    EXPECT_TRUE(f.state.settings.startWeekWithSunday);

    // The next opening starts from the choices of this one.
    LookAheadDialog again(f.state, f.editor, f.open, nullptr);
    EXPECT_EQ(fromPicker(again)->date(), QDate(2026, 12, 30));
    EXPECT_EQ(daysBox(again)->currentText(), "3");
    EXPECT_TRUE(daysRadio(again)->isChecked());
    EXPECT_TRUE(sundayBox(again)->isChecked());
    EXPECT_EQ(tillPicker(again)->date(), QDate(2026, 12, 27));  // today plus the days box
}

TEST(LookAheadDialog, PresetsCountFromTodayByTheWeekStart) {
    struct Case {
        const char* button;
        bool sunday;
        const char* title;
    };
    // Today is Thursday 24 December 2026.
    const Case cases[] = {
        {"week", false, "Look Ahead 3 days from  24/12/2026"},
        {"week", true, "Look Ahead 2 days from  24/12/2026"},
        {"next", false, "Look Ahead 6 days from  28/12/2026"},
        {"next", true, "Look Ahead 6 days from  27/12/2026"},
        {"month", false, "Look Ahead 7 days from  24/12/2026"},
    };
    for (const Case& c : cases) {
        DialogFixture f;
        f.add("Bins", 2026, 12, 3, Period::Weekly);
        LookAheadDialog form(f.state, f.editor, f.open, nullptr);
        form.show();
        sundayBox(form)->setChecked(c.sunday);
        const std::string button = c.button;
        (button == "week"   ? restOfWeekButton(form)
         : button == "next" ? nextWeekButton(form)
                            : restOfMonthButton(form))
            ->click();
        EXPECT_EQ(f.pageLine("lookahead.html", 2), c.title) << c.button << " " << c.sunday;
        EXPECT_EQ(f.state.settings.startWeekWithSunday, c.sunday);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(f.opened.size(), 1u);
    }
}

TEST(LookAheadDialog, APageThatCannotBeCreatedIsReportedAndTheDialogCloses) {
    DialogFixture f;
    f.add("Bins", 2026, 12, 3, Period::Weekly);
    f.state.flags.dataFilePath = f.folder / "gone" / "reminders.dat";
    LookAheadDialog form(f.state, f.editor, f.open, nullptr);
    form.show();
    tillRadio(form)->click();
    okButton(form)->click();
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"Cannot create output file"});
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(f.opened.empty());
    EXPECT_TRUE(f.state.pages.lookAhead.tillMode);
}

TEST(CalendarDialog, MonthsFrom1900To9999) {
    DialogFixture f;
    f.state.pages.calendar.month = dayNumber(1752, 9, 14);
    CalendarDialog form(f.state, f.open, nullptr);
    EXPECT_EQ(monthPicker(form)->date(), QDate(1900, 1, 1));
    EXPECT_EQ(monthPicker(form)->maximumDate(), QDate(9999, 12, 31));
}

TEST(CalendarDialog, OkRemembersTheChoicesAndWritesTheMonth) {
    DialogFixture f;
    std::ofstream(f.state.flags.exeFolder / "bluesky.jpg") << "jpeg";
    {
        CalendarDialog form(f.state, f.open, nullptr);
        form.show();
        EXPECT_EQ(monthPicker(form)->displayFormat(), "MM/yyyy");
        EXPECT_EQ(monthPicker(form)->toolTip(), "December, 2026");
        EXPECT_TRUE(marbleRadio(form)->isChecked());
        monthPicker(form)->setDate(QDate(2026, 2, 10));
        EXPECT_EQ(monthPicker(form)->toolTip(), "February, 2026");
        skyRadio(form)->click();
        sundayBox(form)->setChecked(true);
        okButton(form)->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    ASSERT_EQ(f.opened, std::vector<std::filesystem::path>{f.folder / "calendar.html"});
    EXPECT_EQ(f.pageLine("calendar.html", 1),
              "<HEAD><meta charset=\"windows-1252\"><TITLE>Calendar for February, 2026</TITLE></HEAD>");
    EXPECT_EQ(f.pageLine("calendar.html", 14),
              "<th class=\"dayscell\" height=\"40\" width=\"14%\">Sunday</th>");
    EXPECT_NE(f.pageLine("calendar.html", 13).find("bluesky.jpg"), std::string::npos);
    EXPECT_EQ(f.state.pages.calendar.picture, 2);
    EXPECT_EQ(f.state.pages.calendar.pictureFile, "bluesky.jpg");
    EXPECT_TRUE(f.state.settings.startWeekWithSunday);

    CalendarDialog again(f.state, f.open, nullptr);
    EXPECT_EQ(monthPicker(again)->date().month(), 2);
    EXPECT_TRUE(skyRadio(again)->isChecked());
    EXPECT_TRUE(sundayBox(again)->isChecked());
}

// Answers the modal dialog that the command opens by clicking its Cancel button.
void cancelNextDialog(bool& seen) {
    QTimer::singleShot(0, [&seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        seen = true;
        for (auto* b : modal->findChildren<QPushButton*>())
            if (b->text() == "&Cancel") b->click();
    });
}

TEST(PageCommands, EmptyTableStopsReportAndLookAheadButNotTheCalendar) {
    DialogFixture f;
    reportCommand(f.state, nullptr, {}, f.editor, f.open);
    lookAheadCommand(f.state, nullptr, f.editor, f.open);
    EXPECT_EQ(f.dialogs.texts(),
              (std::vector<std::string>{"No reminders to report on", "No reminders to report on"}));
    EXPECT_EQ(f.checkToSaveCalls, 0);
    bool seen = false;
    cancelNextDialog(seen);
    calendarCommand(f.state, nullptr, f.editor, f.open);
    EXPECT_TRUE(seen);
    EXPECT_EQ(f.checkToSaveCalls, 1);
    EXPECT_TRUE(f.opened.empty());
}

TEST(PageCommands, ReportIsWrittenBesideTheDataFileAndOpened) {
    DialogFixture f;
    f.add("One", 2026, 12, 31, Period::OnceOnly);
    reportCommand(f.state, nullptr, {1}, f.editor, f.open);
    EXPECT_EQ(f.checkToSaveCalls, 1);
    ASSERT_EQ(f.opened, std::vector<std::filesystem::path>{f.folder / "report.html"});
    EXPECT_EQ(f.pageLine("report.html", 4), "- 1 reminder -<p>");

    // A folder that is gone ends the command silently.
    f.state.flags.dataFilePath = f.folder / "gone" / "reminders.dat";
    reportCommand(f.state, nullptr, {1}, f.editor, f.open);
    EXPECT_EQ(f.opened.size(), 1u);
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(PageCommands, APageCutShortByAFullDiskIsSaidAndNeverOpened) {
    DialogFixture f;
    f.add("One", 2026, 12, 31, Period::OnceOnly);
    // Every write to /dev/full fails as on a full disk, after the page was created.
    for (const char* page : {"report.html", "lookahead.html", "calendar.html"})
        std::filesystem::create_symlink("/dev/full", f.folder / page);
    reportCommand(f.state, nullptr, {1}, f.editor, f.open);
    {
        LookAheadDialog form(f.state, f.editor, f.open, nullptr);
        EXPECT_FALSE(form.run(7, dayNumber(2026, 12, 24)));
    }
    showCalendar(f.state, dayNumber(2026, 12, 24), f.open);
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>(3, "Error writing the file."));
    EXPECT_TRUE(f.opened.empty());
}

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void handle(const QUrl& url) { urls.append(url); }
};

using testing::QuietHost;

TEST(PageCommands, MainWindowReportButtonNumbersByListPositionAndOpensTheFile) {
    StatePageFixture f;
    f.add("beta", 2026, 12, 31, Period::OnceOnly);
    f.add("Alpha", 2026, 12, 30, Period::OnceOnly);
    QuietHost host;
    MainWindow form(f.state, host);
    form.setupFormDisplay();
    form.show();
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "handle");
    testing::control<QPushButton>(form, "reportbutton")->click();
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0],
              QUrl::fromLocalFile(QString::fromStdString((f.folder / "report.html").string())));
    const auto lines = splitLines(readFile(f.folder / "report.html"));
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[8], "<tr><tc><td>1. Alpha");
    EXPECT_EQ(lines[10], "<tr><tc><td>2. beta");
}

}  // namespace
}  // namespace quillory

#include "pagedialogs_test.moc"
