#include "cli/cli.h"
#include "cli/json.h"

namespace quillory::cli {

namespace {

// One record with its place in the table, its texts in UTF-8 and its flags as booleans.
Json recordObject(int index, const Reminder& r) {
    auto flag = [](std::uint8_t b) { return b != 0; };
    Json object;
    object["index"] = index;
    object["id"] = static_cast<int>(r.id);
    object["name"] = jsonText(fieldText(r.name));
    object["date"] = jsonDate(r.date);
    object["period"] = static_cast<int>(r.period);
    object["noticedays"] = static_cast<int>(r.noticeDays);
    object["enabled"] = flag(r.enabled);
    object["alarm"] = flag(r.alarm);
    object["expired"] = flag(r.expired);
    object["nearestweekday"] = flag(r.nearestWeekday);
    object["dealtwithdate"] = r.dealtWithDate == blankDate ? Json() : jsonDate(r.dealtWithDate);
    object["fileversion"] = jsonNumber(r.fileVersion);
    object["url"] = jsonText(fieldText(r.url));
    object["filename"] = jsonText(fieldText(r.fileName));
    object["email"] = jsonText(fieldText(r.email));
    object["forcedealwith"] = flag(r.forceDealWith);
    object["pendingdealwith"] = flag(r.pendingDealWith);
    object["hide"] = flag(r.hide);
    return object;
}

// The table as a JSON array, one object per record in table order.
int runDump(Context& context) {
    if (!loadTable(context)) return 2;
    Json records = Json::array();
    for (int i = 1; i <= context.table.numReminders(); ++i)
        records.push_back(recordObject(i, context.table[i]));
    writeJsonArray(context.out, records);
    return 0;
}

}  // namespace

Run addDump(CLI::App&) {
    return runDump;
}

}  // namespace quillory::cli
