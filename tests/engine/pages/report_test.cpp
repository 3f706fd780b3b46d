#include "engine/pages/report.h"

#include "engine/pages/page.h"
#include "support/pagefixture.h"

namespace quillory {
namespace {

using testing::PageFixture;
using testing::pageLines;

const std::string header[] = {
    "<html><center>",
    "<HEAD><meta charset=\"windows-1252\"><TITLE>Reminders Report</TITLE></HEAD>",
    "<BODY BGCOLOR=\"#FFFFFF\">",
    "<font size=\"+2\">Reminders</font><p>",
};
const char* tableHead =
    "<tr><th align=left>Reminder name</th><th align=left>Period<th>Start date</th></th><th align=right>Date "
    "of "
    "next reminder</th></tr>";

TEST(ReportPage, WholePageInListOrderWithLinksAndNextDates) {
    PageFixture f;  // Thursday 24 December 2026
    Reminder& zoo = f.add("Zoo trip", 2026, 12, 24, Period::OnceOnly, 2);
    setFieldText(zoo.email, "kids@example.com");
    Reminder& alpha = f.add("alpha <&>", 2026, 12, 1, Period::Weekly);  // Tuesdays
    setFieldText(alpha.url, "www.example.com");
    setFieldText(alpha.fileName, "C:\\Letters\\old.doc");
    f.add("Daily pills", 2026, 1, 1, Period::Daily).enabled = 0;
    f.add("Old", 2026, 1, 5, Period::OnceOnly);
    f.add("Off", 2026, 1, 7, Period::Monthly).enabled = 0;

    const std::vector<int> order = alphabeticalOrder(f.table);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 5, 4, 1}));
    EXPECT_EQ(reportPage(f.sources(), order),
              pageLines({header[0],
                         header[1],
                         header[2],
                         header[3],
                         "- 5 reminders -<p>",
                         "<p><font size=\"-2\">(Report produced on 24/12/2026 by Quillory v3.36)</font></P>",
                         "<table cellpadding=\"10\">",
                         tableHead,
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
    // The rule settled each reminder as a check made today: the one due today, and only it, is shown
    // and so pending now.
    for (int i = 1; i <= f.table.numReminders(); ++i)
        EXPECT_EQ(f.table[i].pendingDealWith, i == 1 ? 1 : 0) << i;
}

TEST(ReportPage, LinksWithASchemeAreUsedAsTheyStand) {
    PageFixture f;
    Reminder& r = f.add("Blog", 2026, 12, 24, Period::Yearly);
    setFieldText(r.url, "https://medium.com/@someone/post");
    setFieldText(r.fileName, "https://www.example.com/a.pdf");
    setFieldText(r.email, "mailto:x@y.z");
    const std::string page = reportPage(f.sources(), {1});
    EXPECT_NE(page.find("<a href=\"https://medium.com/@someone/post\" title=\"URL\">"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"https://www.example.com/a.pdf\" title=\"filename\">"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"mailto:x@y.z\" title=\"email\">"), std::string::npos);
}

TEST(ReportPage, ReminderTextsAreEscapedInTextAndLinks) {
    PageFixture f;
    Reminder& r = f.add("<script>alert(\"hi\")</script>", 2026, 12, 31, Period::OnceOnly);
    setFieldText(r.url, "x\" onmouseover=\"alert(1)");
    setFieldText(r.fileName, "a&b.txt");
    setFieldText(r.email, "<me>@example.com");
    const auto lines = testing::splitLines(reportPage(f.sources(), {1}));
    ASSERT_GT(lines.size(), 13u);
    EXPECT_EQ(lines[8], "<tr><tc><td>1. &lt;script&gt;alert(&quot;hi&quot;)&lt;/script&gt;");
    EXPECT_EQ(lines[10], "<a href=\"x&quot; onmouseover=&quot;alert(1)\" title=\"URL\">u</a>");
    EXPECT_EQ(lines[11], "<a href=\"file:///a&amp;b.txt\" title=\"filename\">f</a>");
    EXPECT_EQ(lines[12], "<a href=\"mailto:&lt;me&gt;@example.com\" title=\"email\">e</a>");
}

TEST(ReportPage, OneReminderIsSingularAndTheVersionUsesTheDecimalSeparator) {
    PageFixture f("de-DE");
    f.add("Eins", 2026, 12, 31, Period::OnceOnly);
    const auto lines = testing::splitLines(reportPage(f.sources(), {1}));
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[4], "- 1 reminder -<p>");
    EXPECT_EQ(lines[5], "<p><font size=\"-2\">(Report produced on 24.12.2026 by Quillory v3,36)</font></P>");
}

TEST(ReportPage, WrittenBesideTheDataFileOrNotAtAll) {
    PageFixture f;
    f.add("One", 2026, 12, 31, Period::OnceOnly);
    const auto path = pagePath(f.dataFilePath, "report.html");
    EXPECT_EQ(path, f.folder / "report.html");
    ASSERT_TRUE(writeReport(f.sources(), {1}, path));
    EXPECT_EQ(testing::readFile(path), reportPage(f.sources(), {1}));
    EXPECT_FALSE(writeReport(f.sources(), {1}, f.folder / "missing" / "report.html"));
}

}  // namespace
}  // namespace quillory
