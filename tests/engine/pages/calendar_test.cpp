#include "engine/pages/calendar.h"

#include "engine/pages/page.h"
#include "support/pagefixture.h"

namespace quillory {
namespace {

using testing::PageFixture;
using testing::splitLines;

// The day cells, row by row: n normcell, r remcell, g graycell, G graycell with
// entries, each followed by its day of the month; rows separated by " | ".
std::string grid(const std::string& page) {
    const auto lines = splitLines(page);
    std::string out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k] == "</tr>") out += " |";
        if (lines[k] != "<tc>") continue;
        const std::string& cls = lines[k + 1];
        const std::string& day = lines[k + 2];
        const bool entries = lines[k + 3] != "</td></tc>";
        char code = cls.find("graycell") != std::string::npos  ? (entries ? 'G' : 'g')
                    : cls.find("remcell") != std::string::npos ? 'r'
                                                               : 'n';
        const std::size_t digits = day.find_first_of("0123456789", day.find('>'));
        out += std::string(" ") + code +
               day.substr(digits, day.find_first_not_of("0123456789", digits) - digits);
    }
    return out;
}

std::vector<std::string> cell(const std::string& page, const std::string& dayLine) {
    const auto lines = splitLines(page);
    for (std::size_t k = 2; k < lines.size(); ++k) {
        if (lines[k] != dayLine) continue;
        std::vector<std::string> out(lines.begin() + static_cast<std::ptrdiff_t>(k - 2), lines.end());
        out.resize(static_cast<std::size_t>(std::find(out.begin(), out.end(), "</td></tc>") - out.begin()) +
                   1);
        return out;
    }
    return {};
}

TEST(CalendarPage, FebruaryStartingOnTheFirstDayOfTheWeekGetsFiveRows) {
    PageFixture f("de-DE");  // the page keeps its English names
    f.add("Rent", 2026, 1, 3, Period::Monthly);
    const std::string page = calendarPage(f.sources(), dayNumber(2026, 2, 14) + 0.7, "", WeekStart::Sunday);
    const auto lines = splitLines(page);
    ASSERT_GT(lines.size(), 22u);
    const std::vector<std::string> head(lines.begin(), lines.begin() + 22);
    EXPECT_EQ(
        head,
        (std::vector<std::string>{
            "<html>",
            "<HEAD><meta charset=\"windows-1252\"><TITLE>Calendar for February, 2026</TITLE></HEAD>",
            "<STYLE TYPE=\"text/css\"><!-- .main BODY, .mainbody { background-color:#eef8ed;} --> </STYLE>",
            "<BODY class=\"mainbody\">",
            "<center>",
            "<STYLE TYPE=\"text/css\"><!--.rem TH, .remcell { background-color:#f2ffff;} --> </STYLE>",
            "<STYLE TYPE=\"text/css\"><!--.norm TH, .normcell { background-color:#eef8ed;} --> </STYLE>",
            "<STYLE TYPE=\"text/css\"><!--.gray TH, .graycell { background-color:#d6e4d8;} --> </STYLE>",
            "<STYLE TYPE=\"text/css\"><!--.title TH, .titlecell { background-color:#dce2c7;} --> </STYLE>",
            "<STYLE TYPE=\"text/css\"><!--.days TH, .dayscell { background-color:#c4eac4;} --> </STYLE>",
            "<table width=\"96%\" border=1 cellpadding=5>",
            "<td class=\"titlecell\" align=center valign=center><font size=\"6\"><b>February,  2026</b>"
            "</font></td>",
            "</table>",
            "<table width=\"96%\" height=\"94%\" border=1 cellpadding=1>",
            "<th class=\"dayscell\" height=\"40\" width=\"14%\">Sunday</th>",
            "<th class=\"dayscell\" height=\"40\" width=\"14%\">Monday</th>",
            "<th class=\"dayscell\" height=\"40\" width=\"14%\">Tuesday</th>",
            "<th class=\"dayscell\" height=\"40\" width=\"14%\">Wednesday</th>",
            "<th class=\"dayscell\" height=\"40\" width=\"14%\">Thursday</th>",
            "<th class=\"dayscell\" height=\"40\" width=\"14%\">Friday</th>",
            "<th class=\"dayscell\" height=\"40\" width=\"14%\">Saturday</th>",
            "<tr>",
        }));
    EXPECT_EQ(grid(page),
              " n1 n2 r3 n4 n5 n6 n7 | n8 n9 n10 n11 n12 n13 n14 | n15 n16 n17 n18 n19 n20 n21 |"
              " n22 n23 n24 n25 n26 n27 n28 | g1 g2 G3 g4 g5 g6 g7 |");
    EXPECT_EQ(lines[lines.size() - 2], "</table>");
    EXPECT_EQ(lines.back(), "</center></body></html>");
    // A day of the next month shows its reminder in the lighter colours.
    EXPECT_EQ(cell(page, "<font color=#688072>3</font><br>"),
              (std::vector<std::string>{"<tc>", "<td class=\"graycell\" valign=\"top\">",
                                        "<font color=#688072>3</font><br>",
                                        "<font size=\"-2\" color=#8a9f88 face=\"Arial,Times New Roman\">",
                                        "<b>&bull;</b>", "Rent", "<br>", "</font>", "</td></tc>"}));
}

TEST(CalendarPage, FirstCellAndRowCountForBothWeekStarts) {
    struct Case {
        int year, month;
        WeekStart start;
        const char* firstHeader;
        const char* grid;
    };
    const Case cases[] = {
        // Monday weeks: a month beginning on a Sunday starts six days before the 1st.
        {2026, 2, WeekStart::Monday, "Monday",
         " g26 g27 g28 g29 g30 g31 n1 | n2 n3 n4 n5 n6 n7 n8 | n9 n10 n11 n12 n13 n14 n15 |"
         " n16 n17 n18 n19 n20 n21 n22 | n23 n24 n25 n26 n27 n28 g1 |"},
        // A 31-day month beginning on the week's last day needs six rows.
        {2026, 8, WeekStart::Sunday, "Sunday",
         " g26 g27 g28 g29 g30 g31 n1 | n2 n3 n4 n5 n6 n7 n8 | n9 n10 n11 n12 n13 n14 n15 |"
         " n16 n17 n18 n19 n20 n21 n22 | n23 n24 n25 n26 n27 n28 n29 | n30 n31 g1 g2 g3 g4 g5 |"},
        {2026, 3, WeekStart::Monday, "Monday",
         " g23 g24 g25 g26 g27 g28 n1 | n2 n3 n4 n5 n6 n7 n8 | n9 n10 n11 n12 n13 n14 n15 |"
         " n16 n17 n18 n19 n20 n21 n22 | n23 n24 n25 n26 n27 n28 n29 | n30 n31 g1 g2 g3 g4 g5 |"},
    };
    for (const Case& c : cases) {
        PageFixture f;
        const std::string page = calendarPage(f.sources(), dayNumber(c.year, c.month, 1), "", c.start);
        EXPECT_EQ(grid(page), c.grid) << c.year << "-" << c.month;
        EXPECT_EQ(splitLines(page)[14], std::string("<th class=\"dayscell\" height=\"40\" width=\"14%\">") +
                                            c.firstHeader + "</th>");
    }
}

TEST(CalendarPage, DayEntriesInTableOrderWithAgesAndAnniversaries) {
    PageFixture f;
    f.add("zeta", 2026, 3, 10, Period::OnceOnly);
    f.add("Alpha", 2026, 3, 10, Period::OnceOnly);
    f.add("Hidden", 2026, 3, 10, Period::OnceOnly).hide = 1;
    f.add("Pills", 2026, 1, 1, Period::Daily);
    f.add("Off", 2026, 3, 10, Period::OnceOnly).enabled = 0;
    f.add("Tom's Birthday", 2000, 3, 10, Period::Yearly);
    f.add("Baby birthday", 2026, 3, 10, Period::Yearly);
    f.add("Our anniversary", 2003, 3, 10, Period::Yearly);
    f.add("Old anniversary", 1876, 3, 10, Period::Yearly);
    f.add("Older anniversary", 1875, 3, 10, Period::Yearly);
    const std::string page = calendarPage(f.sources(), dayNumber(2026, 3, 1), "", WeekStart::Monday);
    std::vector<std::string> expected{"<tc>", "<td class=\"remcell\" valign=\"top\">", "<b>10<br></b>",
                                      "<font size=\"-2\" face=\"Arial,Times New Roman\">"};
    for (const char* text :
         {"zeta", "Alpha", "Tom's Birthday (Age 26)", "Baby birthday", "Our anniversary (23rd anniversary)",
          "Old anniversary (150th anniversary)", "Older anniversary"}) {
        expected.insert(expected.end(), {"<b>&bull;</b>", text, "<br>"});
    }
    expected.insert(expected.end(), {"</font>", "</td></tc>"});
    EXPECT_EQ(cell(page, "<b>10<br></b>"), expected);
    // The daily reminder is due every day but never listed.
    EXPECT_EQ(cell(page, "<b>11<br></b>"),
              (std::vector<std::string>{"<tc>", "<td class=\"normcell\" valign=\"top\">", "<b>11<br></b>",
                                        "</td></tc>"}));
}

TEST(CalendarPage, NamesAreEscapedWithTheirAdditions) {
    PageFixture f;
    f.add("<script>alert(1)</script>", 2026, 3, 10, Period::OnceOnly);
    f.add("\"Us\" & <anniversary>", 2003, 3, 10, Period::Yearly);
    const std::string page = calendarPage(f.sources(), dayNumber(2026, 3, 1), "", WeekStart::Monday);
    EXPECT_EQ(cell(page, "<b>10<br></b>"),
              (std::vector<std::string>{"<tc>", "<td class=\"remcell\" valign=\"top\">", "<b>10<br></b>",
                                        "<font size=\"-2\" face=\"Arial,Times New Roman\">", "<b>&bull;</b>",
                                        "&lt;script&gt;alert(1)&lt;/script&gt;", "<br>", "<b>&bull;</b>",
                                        "&quot;Us&quot; &amp; &lt;anniversary&gt; (23rd anniversary)", "<br>",
                                        "</font>", "</td></tc>"}));
}

TEST(CalendarPage, BackgroundOnlyWhenThePictureExists) {
    PageFixture f;
    std::ofstream(f.exeFolder / "gmarble.jpg") << "jpeg";
    const auto marble =
        splitLines(calendarPage(f.sources(), dayNumber(2026, 12, 1), "gmarble.jpg", WeekStart::Monday));
    const std::string attribute = " background=\"" + (f.exeFolder / "gmarble.jpg").string() + "\"";
    EXPECT_EQ(marble[11], "<td class=\"titlecell\" align=center valign=center" + attribute +
                              "><font size=\"6\"><b>December,  2026</b></font></td>");
    EXPECT_EQ(marble[13], "<table width=\"96%\" height=\"94%\" border=1 cellpadding=1" + attribute + ">");
    const auto sky =
        splitLines(calendarPage(f.sources(), dayNumber(2026, 12, 1), "bluesky.jpg", WeekStart::Monday));
    EXPECT_EQ(sky[13], "<table width=\"96%\" height=\"94%\" border=1 cellpadding=1>");
}

TEST(CalendarPage, WrittenOrNotAtAll) {
    PageFixture f;
    const auto path = pagePath(f.dataFilePath, "calendar.html");
    ASSERT_TRUE(createCalendar(f.sources(), dayNumber(2026, 12, 1), "", WeekStart::Monday, path));
    EXPECT_EQ(testing::readFile(path),
              calendarPage(f.sources(), dayNumber(2026, 12, 1), "", WeekStart::Monday));
    EXPECT_FALSE(createCalendar(f.sources(), dayNumber(2026, 12, 1), "", WeekStart::Monday,
                                f.folder / "no" / "c.html"));
}

}  // namespace
}  // namespace quillory
