// The report, look-ahead and calendar pages from arbitrary records. Every & < > " of a reminder's
// texts must reach the page escaped: the page from the records and the page from the same records
// with those characters replaced hold exactly as many < > and " (all of them the program's own),
// and each page declares its character set.
#include <algorithm>
#include <string>

#include "engine/pages/calendar.h"
#include "engine/pages/lookahead.h"
#include "engine/pages/page.h"
#include "engine/pages/report.h"
#include "engine/record/simplelocale.h"
#include "fuzz/fuzzinput.h"

using namespace quillory;

namespace {

template <std::size_t N>
void neutralise(std::uint8_t (&field)[N]) {
    for (std::size_t k = 1; k < N; ++k) {
        const char ch = static_cast<char>(field[k]);
        if (ch == '&' || ch == '<' || ch == '>' || ch == '"') field[k] = '_';
    }
}

struct Request {
    int kind;  // 0 report, 1 look-ahead, 2 calendar
    double now;
    int from;
    int days;
    WeekStart start;
};

std::string makePage(const ReminderTable& records, const SimpleLocale& locale, const Request& q) {
    static ReminderTable table;
    fuzzing::copyTable(table, records);  // the report's questions change the marks: each page its own
    DueRule rule(table);
    const FixedClock clock(q.now);
    const std::filesystem::path exeFolder = fuzzing::scratchFolder() / "program";
    const PageSources sources{table, rule, locale, clock, exeFolder};
    switch (q.kind) {
        case 0: {
            std::vector<int> order = alphabeticalOrder(table);
            return reportPage(sources, order);
        }
        case 1: {
            const auto entries = gatherLookAhead(sources, q.days, q.from);
            return lookAheadPage(sources, entries, q.days, q.from);
        }
        default:
            return calendarPage(sources, q.from, "", q.start);
    }
}

long long markup(const std::string& page) {
    return std::count(page.begin(), page.end(), '<') * 1000000LL +
           std::count(page.begin(), page.end(), '>') * 1000LL + std::count(page.begin(), page.end(), '"');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    static const char* const localeNames[] = {"en-GB", "en-US", "de-DE", "fr-FR"};
    SimpleLocale locale = *namedLocale(localeNames[in.ConsumeIntegralInRange(0, 3)]);
    static const char* const symbols[] = {"", "$", "\x80", "\xA3", "kr", "Fr."};
    if (in.ConsumeBool()) locale.currency = symbols[in.ConsumeIntegralInRange(0, 5)];
    Request q;
    q.kind = in.ConsumeIntegralInRange(0, 2);
    q.now = in.ConsumeIntegralInRange(firstPageDay, lastPageDay) + in.ConsumeProbability<double>();
    q.from = in.ConsumeBool() ? in.ConsumeIntegralInRange(firstPageDay, lastPageDay)
                              : in.ConsumeIntegralInRange(dayNumber(1990, 1, 1), dayNumber(2040, 1, 1));
    q.days = std::min(in.ConsumeIntegralInRange(0, 40), lastPageDay - q.from);
    q.start = in.ConsumeBool() ? WeekStart::Sunday : WeekStart::Monday;
    static ReminderTable table, neutral;
    fuzzing::fillTable(table, in, 12);
    fuzzing::copyTable(neutral, table);
    for (int i = 1; i <= neutral.numReminders(); ++i) {
        neutralise(neutral[i].name);
        neutralise(neutral[i].url);
        neutralise(neutral[i].fileName);
        neutralise(neutral[i].email);
    }
    const std::string page = makePage(table, locale, q);
    fuzzing::expect(page.find("<HEAD><meta charset=\"windows-1252\">") != std::string::npos,
                    "the page declares its character set");
    fuzzing::expect(markup(page) == markup(makePage(neutral, locale, q)),
                    "the reminders' texts add no markup to the page");
    return 0;
}
