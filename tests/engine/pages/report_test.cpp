#include "engine/pages/report.h"

#include "engine/pages/page.h"
#include "support/pagefixture.h"

namespace quillory {
namespace {

using testing::PageFixture;
using testing::pagelines;

const std::string header[] = {
    "<html><center>",
    "<HEAD><meta charset=\"windows-1252\"><TITLE>Reminders Report</TITLE></HEAD>",
    "<BODY BGCOLOR=\"#FFFFFF\">",
    "<font size=\"+2\">Reminders</font><p>",
};
const char* tablehead =
    "<tr><th align=left>Reminder name</th><th align=left>Period<th>Start date</th></th><th align=right>Date "
    "of "
    "next reminder</th></tr>";

TEST(ReportPage, WholePageInListOrderWithLinksAndNextDates) {
    PageFixture f;  // Thursday 24 December 2026
    treminder& zoo = f.add("Zoo trip", 2026, 12, 24, tperiod::onceonly, 2);
    setfieldtext(zoo.email, "kids@example.com");
    treminder& alpha = f.add("alpha <&>", 2026, 12, 1, tperiod::weekly);  // Tuesdays
    setfieldtext(alpha.url, "www.example.com");
    setfieldtext(alpha.filename, "C:\\Letters\\old.doc");
    f.add("Daily pills", 2026, 1, 1, tperiod::daily).enabled = 0;
    f.add("Old", 2026, 1, 5, tperiod::onceonly);
    f.add("Off", 2026, 1, 7, tperiod::monthly).enabled = 0;

    const std::vector<int> order = alphabeticalorder(f.table);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 5, 4, 1}));
    EXPECT_EQ(reportpage(f.sources(), order),
              pagelines({header[0],
                         header[1],
                         header[2],
                         header[3],
                         "- 5 reminders -<p>",
                         "<p><font size=\"-2\">(Report produced on 24/12/2026 by Quillory v3.36)</font></P>",
                         "<table cellpadding=\"10\">",
                         tablehead,
                         "<tr><tc><td>1. alpha &lt;&amp;&gt;",
                         "<font size=\"-1\">(",
                         "<a href=\"http://www.example.com\" title=\"URL\">u</a>",
                         "<a href=\"file:///C:\\Letters\\old.doc\" title=\"filename\">f</a>",
                         ")</font>",
                         "</td></tc><tc><td>Weekly </td></tc><tc><td align=right>01/12/2026</td></tc>"
                         "<tc><td align=right>29/12/2026</td></tc></tr>",
                         "<tr><tc><td>2. Daily pills",
                         "</td></tc><tc><td>Daily </td></tc><tc><td align=right>01/01/2026</td></tc>"
                         "<tc><td align=right>Daily</td></tc></tr>",
                         "<tr><tc><td>3. Off",
                         "</td></tc><tc><td>Monthly </td></tc><tc><td align=right>07/01/2026</td></tc>"
                         "<tc><td align=right>Disabled</td></tc></tr>",
                         "<tr><tc><td>4. Old",
                         "</td></tc><tc><td>Once only </td></tc><tc><td align=right>05/01/2026</td></tc>"
                         "<tc><td align=right>Past</td></tc></tr>",
                         "<tr><tc><td>5. Zoo trip",
                         "<font size=\"-1\">(",
                         "<a href=\"mailto:kids@example.com\" title=\"email\">e</a>",
                         ")</font>",
                         "</td></tc><tc><td>Once only </td></tc><tc><td align=right>24/12/2026</td></tc>"
                         "<tc><td align=right>24/12/2026</td></tc></tr>",
                         "</table>",
                         "</center></html>"}));
    // The rule was asked in its ordinary mode: the reminder due today went into the due list.
    ASSERT_EQ(f.rule.numdue, 1);
    EXPECT_EQ(f.rule.due(1).item, 1);
}

TEST(ReportPage, LinksWithASchemeAreUsedAsTheyStand) {
    PageFixture f;
    treminder& r = f.add("Blog", 2026, 12, 24, tperiod::yearly);
    setfieldtext(r.url, "https://medium.com/@someone/post");
    setfieldtext(r.filename, "https://www.example.com/a.pdf");
    setfieldtext(r.email, "mailto:x@y.z");
    const std::string page = reportpage(f.sources(), {1});
    EXPECT_NE(page.find("<a href=\"https://medium.com/@someone/post\" title=\"URL\">"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"https://www.example.com/a.pdf\" title=\"filename\">"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"mailto:x@y.z\" title=\"email\">"), std::string::npos);
}

TEST(ReportPage, ReminderTextsAreEscapedInTextAndLinks) {
    PageFixture f;
    treminder& r = f.add("<script>alert(\"hi\")</script>", 2026, 12, 31, tperiod::onceonly);
    setfieldtext(r.url, "x\" onmouseover=\"alert(1)");
    setfieldtext(r.filename, "a&b.txt");
    setfieldtext(r.email, "<me>@example.com");
    const auto lines = testing::splitlines(reportpage(f.sources(), {1}));
    ASSERT_GT(lines.size(), 13u);
    EXPECT_EQ(lines[8], "<tr><tc><td>1. &lt;script&gt;alert(&quot;hi&quot;)&lt;/script&gt;");
    EXPECT_EQ(lines[10], "<a href=\"x&quot; onmouseover=&quot;alert(1)\" title=\"URL\">u</a>");
    EXPECT_EQ(lines[11], "<a href=\"file:///a&amp;b.txt\" title=\"filename\">f</a>");
    EXPECT_EQ(lines[12], "<a href=\"mailto:&lt;me&gt;@example.com\" title=\"email\">e</a>");
}

TEST(ReportPage, OneReminderIsSingularAndTheVersionUsesTheDecimalSeparator) {
    PageFixture f("de-DE");
    f.add("Eins", 2026, 12, 31, tperiod::onceonly);
    const auto lines = testing::splitlines(reportpage(f.sources(), {1}));
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[4], "- 1 reminder -<p>");
    EXPECT_EQ(lines[5], "<p><font size=\"-2\">(Report produced on 24.12.2026 by Quillory v3,36)</font></P>");
}

TEST(ReportPage, WrittenBesideTheDataFileOrNotAtAll) {
    PageFixture f;
    f.add("One", 2026, 12, 31, tperiod::onceonly);
    const auto path = pagepath(f.datafilepath, "report.html");
    EXPECT_EQ(path, f.folder / "report.html");
    ASSERT_TRUE(writereport(f.sources(), {1}, path));
    EXPECT_EQ(testing::readfile(path), reportpage(f.sources(), {1}));
    EXPECT_FALSE(writereport(f.sources(), {1}, f.folder / "missing" / "report.html"));
}

}  // namespace
}  // namespace quillory
