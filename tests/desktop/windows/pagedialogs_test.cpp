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

#include "desktop/app/pagecommands.h"
#include "desktop/windows/calendardialog.h"
#include "desktop/windows/lookaheaddialog.h"
#include "desktop/windows/mainwindow.h"
#include "support/quiet_host.h"
#include "support/state_fixture.h"

namespace quillory {
namespace {

using testing::readfile;
using testing::splitlines;
using testing::StatePageFixture;

// Records the pages handed to the desktop.
struct RecordingOpen final : OpenAction {
    void open(const OpenRequest& request) override {
        EXPECT_EQ(request.kind, OpenKind::document);
        opened.push_back(request.target);
    }
    std::vector<std::filesystem::path>& opened;
    explicit RecordingOpen(std::vector<std::filesystem::path>& o) : opened(o) {}
};

// The page fixture with the open action and the editor faked.
struct DialogFixture : StatePageFixture {
    DialogFixture() {
        editor.checktosave = [this] {
            ++checktosavecalls;
            return true;
        };
        editor.modified = [this] { return modified; };
        editor.save = [this] { ++savecalls; };
    }
    std::string pageline(const char* name, std::size_t k) {
        const auto lines = splitlines(readfile(folder / name));
        return k < lines.size() ? lines[k] : std::string("(no line)");
    }

    std::vector<std::filesystem::path> opened;
    RecordingOpen open{opened};
    EditorHooks editor;
    bool modified = false;
    int checktosavecalls = 0;
    int savecalls = 0;
};

TEST(LookaheadDialog, RefusesATillDateBeforeTheFromDateAndAnUnreadableDaysBox) {
    DialogFixture f;
    f.add("Bins", 2026, 12, 3, tperiod::weekly);
    LookaheadDialog form(f.state, f.editor, f.open, nullptr);
    form.show();
    EXPECT_TRUE(form.daysbox->isEnabled());
    EXPECT_FALSE(form.tillpicker->isEnabled());
    EXPECT_EQ(form.daysbox->currentText(), "7");
    EXPECT_EQ(form.tillpicker->date(), QDate(2026, 12, 31));
    EXPECT_EQ(form.frompicker->toolTip(), "Thursday, 24 December 2026");

    form.tillradio->click();
    EXPECT_FALSE(form.daysbox->isEnabled());
    EXPECT_TRUE(form.tillpicker->isEnabled());
    form.tillpicker->setDate(QDate(2026, 12, 23));
    form.okbutton->click();
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"Till date must not be before the from date"});
    EXPECT_TRUE(form.isVisible());

    form.daysradio->click();
    form.daysbox->setEditText("");
    form.okbutton->click();
    form.daysbox->setEditText("12x");  // pasted: the keyboard filter does not see it
    form.okbutton->click();
    EXPECT_EQ(f.dialogs.texts().size(), 3u);
    EXPECT_EQ(f.dialogs.texts()[1],
              "Please enter the number of days to look ahead: a whole number, 0 or more");
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(f.opened.empty());
    EXPECT_FALSE(std::filesystem::exists(f.folder / "lookahead.html"));
}

// A run from 20 December till 7 January reopens with 7 January, not today + 18 days; a
// till date that the from date shown has passed gives way to today + days again.
TEST(LookaheadDialog, ReopenedInTillModeKeepsTheTillDateChosen) {
    DialogFixture f;  // today: 24 December 2026
    f.add("Bins", 2026, 12, 3, tperiod::weekly);
    {
        LookaheadDialog form(f.state, f.editor, f.open, nullptr);
        form.show();
        form.tillradio->click();
        form.frompicker->setDate(QDate(2026, 12, 20));
        form.tillpicker->setDate(QDate(2027, 1, 7));
        form.okbutton->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(f.pageline("lookahead.html", 2), "Look Ahead 18 days from  20/12/2026");
    {
        LookaheadDialog form(f.state, f.editor, f.open, nullptr);
        form.show();
        EXPECT_TRUE(form.tillradio->isChecked());
        EXPECT_EQ(form.frompicker->date(), QDate(2026, 12, 20));
        EXPECT_EQ(form.tillpicker->date(), QDate(2027, 1, 7));
        form.okbutton->click();  // unchanged: the same 18 days
    }
    EXPECT_EQ(f.pageline("lookahead.html", 2), "Look Ahead 18 days from  20/12/2026");
    EXPECT_EQ(f.opened.size(), 2u);

    f.state.pages.lookahead.fromdate = daynumber(2027, 2, 1);  // a later from date, remembered
    LookaheadDialog form(f.state, f.editor, f.open, nullptr);
    EXPECT_EQ(form.tillpicker->date(), QDate(2027, 1, 11));  // today + the 18 days
}

TEST(LookaheadDialog, DatesAndDayCountsStayWithinWhatThePagesAreMadeFor) {
    DialogFixture f;
    f.add("Bins", 2026, 12, 3, tperiod::weekly);
    LookaheadDialog form(f.state, f.editor, f.open, nullptr);
    form.show();
    for (QDateEdit* picker : {form.frompicker, form.tillpicker}) {
        EXPECT_EQ(picker->minimumDate(), QDate(1900, 1, 1));
        EXPECT_EQ(picker->maximumDate(), QDate(9999, 12, 31));
    }
    form.frompicker->setDate(QDate(1752, 9, 14));
    EXPECT_EQ(form.frompicker->date(), QDate(1900, 1, 1));

    const std::string limit = "Please look ahead at most 3660 days, and not past 31 December 9999";
    form.frompicker->setDate(QDate(2026, 12, 24));
    form.daysbox->setEditText("3661");
    form.okbutton->click();
    form.daysbox->setEditText("99999999999999999999");  // beyond every integer type
    form.okbutton->click();
    form.frompicker->setDate(QDate(9999, 12, 30));
    form.daysbox->setEditText("2");
    form.okbutton->click();
    form.tillradio->click();
    form.frompicker->setDate(QDate(2026, 12, 24));
    form.tillpicker->setDate(QDate(2037, 1, 1));
    form.okbutton->click();
    EXPECT_EQ(f.dialogs.texts(),
              (std::vector<std::string>{
                  limit, "Please enter the number of days to look ahead: a whole number, 0 or more", limit,
                  limit}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(std::filesystem::exists(f.folder / "lookahead.html"));

    form.tillpicker->setDate(QDate(2036, 12, 24));  // ten years: 3653 days
    form.okbutton->click();
    EXPECT_EQ(f.dialogs.texts().size(), 4u);
    EXPECT_EQ(f.pageline("lookahead.html", 2), "Look Ahead 3653 days from  24/12/2026");
}

TEST(LookaheadDialog, DaysBoxTakesOnlyDigitsFromTheKeyboard) {
    DialogFixture f;
    LookaheadDialog form(f.state, f.editor, f.open, nullptr);
    form.show();
    form.daysbox->lineEdit()->clear();
    QTest::keyClicks(form.daysbox->lineEdit(), "1a2-,3 ");
    EXPECT_EQ(form.daysbox->currentText(), "123");
    QTest::keyClick(form.daysbox->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(form.daysbox->currentText(), "12");
}

TEST(LookaheadDialog, OkAsksToSaveWritesOpensAndRemembers) {
    DialogFixture f;
    f.add("Bins", 2026, 12, 3, tperiod::weekly);
    f.modified = true;
    f.dialogs.yesno.push_back(true);
    {
        LookaheadDialog form(f.state, f.editor, f.open, nullptr);
        form.show();
        form.frompicker->setDate(QDate(2026, 12, 30));
        form.daysbox->setEditText("3");
        form.sundaycb->setChecked(true);
        form.okbutton->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(f.dialogs.texts("yesno"),
              std::vector<std::string>{"Current reminder has been modified.  Save?"});
    EXPECT_EQ(f.savecalls, 1);
    ASSERT_EQ(f.opened, std::vector<std::filesystem::path>{f.folder / "lookahead.html"});
    EXPECT_EQ(f.pageline("lookahead.html", 2), "Look Ahead 3 days from  30/12/2026");
    EXPECT_EQ(f.pageline("lookahead.html", 8), "- <b>1</b> REMINDER FALL DUE -<p>");
    EXPECT_FALSE(f.state.rule.querymode);
    EXPECT_TRUE(f.state.settings.StartWeekWithSunday);

    // The next opening starts from the choices of this one.
    LookaheadDialog again(f.state, f.editor, f.open, nullptr);
    EXPECT_EQ(again.frompicker->date(), QDate(2026, 12, 30));
    EXPECT_EQ(again.daysbox->currentText(), "3");
    EXPECT_TRUE(again.daysradio->isChecked());
    EXPECT_TRUE(again.sundaycb->isChecked());
    EXPECT_EQ(again.tillpicker->date(), QDate(2026, 12, 27));  // today plus the days box
}

TEST(LookaheadDialog, PresetsCountFromTodayByTheWeekStart) {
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
        f.add("Bins", 2026, 12, 3, tperiod::weekly);
        LookaheadDialog form(f.state, f.editor, f.open, nullptr);
        form.show();
        form.sundaycb->setChecked(c.sunday);
        const std::string button = c.button;
        (button == "week"   ? form.restofweekbutton
         : button == "next" ? form.nextweekbutton
                            : form.restofmonthbutton)
            ->click();
        EXPECT_EQ(f.pageline("lookahead.html", 2), c.title) << c.button << " " << c.sunday;
        EXPECT_EQ(f.state.settings.StartWeekWithSunday, c.sunday);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(f.opened.size(), 1u);
    }
}

TEST(LookaheadDialog, APageThatCannotBeCreatedIsReportedAndTheDialogCloses) {
    DialogFixture f;
    f.add("Bins", 2026, 12, 3, tperiod::weekly);
    f.state.flags.datafilepath = f.folder / "gone" / "reminders.dat";
    LookaheadDialog form(f.state, f.editor, f.open, nullptr);
    form.show();
    form.tillradio->click();
    form.okbutton->click();
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"Cannot create output file"});
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(f.opened.empty());
    EXPECT_TRUE(f.state.pages.lookahead.tillmode);
    EXPECT_FALSE(f.state.rule.querymode);
}

TEST(CalendarDialog, MonthsFrom1900To9999) {
    DialogFixture f;
    f.state.pages.calendar.month = daynumber(1752, 9, 14);
    CalendarDialog form(f.state, f.open, nullptr);
    EXPECT_EQ(form.monthpicker->date(), QDate(1900, 1, 1));
    EXPECT_EQ(form.monthpicker->maximumDate(), QDate(9999, 12, 31));
}

TEST(CalendarDialog, OkRemembersTheChoicesAndWritesTheMonth) {
    DialogFixture f;
    std::ofstream(f.state.flags.exefolder / "bluesky.jpg") << "jpeg";
    {
        CalendarDialog form(f.state, f.open, nullptr);
        form.show();
        EXPECT_EQ(form.monthpicker->displayFormat(), "MM/yyyy");
        EXPECT_EQ(form.monthpicker->toolTip(), "December, 2026");
        EXPECT_TRUE(form.marbleradio->isChecked());
        form.monthpicker->setDate(QDate(2026, 2, 10));
        EXPECT_EQ(form.monthpicker->toolTip(), "February, 2026");
        form.skyradio->click();
        form.sundaycb->setChecked(true);
        form.okbutton->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    ASSERT_EQ(f.opened, std::vector<std::filesystem::path>{f.folder / "calendar.html"});
    EXPECT_EQ(f.pageline("calendar.html", 1),
              "<HEAD><meta charset=\"windows-1252\"><TITLE>Calendar for February, 2026</TITLE></HEAD>");
    EXPECT_EQ(f.pageline("calendar.html", 14),
              "<th class=\"dayscell\" height=\"40\" width=\"14%\">Sunday</th>");
    EXPECT_NE(f.pageline("calendar.html", 13).find("bluesky.jpg"), std::string::npos);
    EXPECT_EQ(f.state.pages.calendar.picture, 2);
    EXPECT_EQ(f.state.pages.calendar.picturefile, "bluesky.jpg");
    EXPECT_TRUE(f.state.settings.StartWeekWithSunday);

    CalendarDialog again(f.state, f.open, nullptr);
    EXPECT_EQ(again.monthpicker->date().month(), 2);
    EXPECT_TRUE(again.skyradio->isChecked());
    EXPECT_TRUE(again.sundaycb->isChecked());
}

// Answers the modal dialog that the command opens by clicking its Cancel button.
void cancelnextdialog(bool& seen) {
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
    reportcommand(f.state, nullptr, {}, f.editor, f.open);
    lookaheadcommand(f.state, nullptr, f.editor, f.open);
    EXPECT_EQ(f.dialogs.texts(),
              (std::vector<std::string>{"No reminders to report on", "No reminders to report on"}));
    EXPECT_EQ(f.checktosavecalls, 0);
    bool seen = false;
    cancelnextdialog(seen);
    calendarcommand(f.state, nullptr, f.editor, f.open);
    EXPECT_TRUE(seen);
    EXPECT_EQ(f.checktosavecalls, 1);
    EXPECT_TRUE(f.opened.empty());
}

TEST(PageCommands, ReportIsWrittenBesideTheDataFileAndOpened) {
    DialogFixture f;
    f.add("One", 2026, 12, 31, tperiod::onceonly);
    reportcommand(f.state, nullptr, {1}, f.editor, f.open);
    EXPECT_EQ(f.checktosavecalls, 1);
    ASSERT_EQ(f.opened, std::vector<std::filesystem::path>{f.folder / "report.html"});
    EXPECT_EQ(f.pageline("report.html", 4), "- 1 reminder -<p>");

    // A folder that is gone ends the command silently.
    f.state.flags.datafilepath = f.folder / "gone" / "reminders.dat";
    reportcommand(f.state, nullptr, {1}, f.editor, f.open);
    EXPECT_EQ(f.opened.size(), 1u);
    EXPECT_TRUE(f.dialogs.shown.empty());
}

TEST(PageCommands, APageCutShortByAFullDiskIsSaidAndNeverOpened) {
    DialogFixture f;
    f.add("One", 2026, 12, 31, tperiod::onceonly);
    // Every write to /dev/full fails as on a full disk, after the page was created.
    for (const char* page : {"report.html", "lookahead.html", "calendar.html"})
        std::filesystem::create_symlink("/dev/full", f.folder / page);
    reportcommand(f.state, nullptr, {1}, f.editor, f.open);
    {
        LookaheadDialog form(f.state, f.editor, f.open, nullptr);
        EXPECT_FALSE(form.run(7, daynumber(2026, 12, 24)));
    }
    showcalendar(f.state, daynumber(2026, 12, 24), f.open);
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
    f.add("beta", 2026, 12, 31, tperiod::onceonly);
    f.add("Alpha", 2026, 12, 30, tperiod::onceonly);
    QuietHost host;
    MainWindow form(f.state, host);
    form.setupformdisplay();
    form.show();
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("file", &catcher, "handle");
    form.reportbutton->click();
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0],
              QUrl::fromLocalFile(QString::fromStdString((f.folder / "report.html").string())));
    const auto lines = splitlines(readfile(f.folder / "report.html"));
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[8], "<tr><tc><td>1. Alpha");
    EXPECT_EQ(lines[10], "<tr><tc><td>2. beta");
}

}  // namespace
}  // namespace quillory

#include "pagedialogs_test.moc"
