#include "cli/cli.h"
#include "cli/json.h"

namespace quillory::cli {

namespace {

// One record with its place in the table, its texts in UTF-8 and its flags as booleans.
Json recordobject(int index, const treminder& r) {
    auto flag = [](std::uint8_t b) { return b != 0; };
    Json object;
    object["index"] = index;
    object["id"] = static_cast<int>(r.id);
    object["name"] = jsontext(fieldtext(r.name));
    object["date"] = jsondate(r.date);
    object["period"] = static_cast<int>(r.period);
    object["noticedays"] = static_cast<int>(r.noticedays);
    object["enabled"] = flag(r.enabled);
    object["alarm"] = flag(r.alarm);
    object["expired"] = flag(r.expired);
    object["nearestweekday"] = flag(r.nearestweekday);
    object["dealtwithdate"] = r.dealtwithdate == blankdate ? Json() : jsondate(r.dealtwithdate);
    object["fileversion"] = jsonnumber(r.fileversion);
    object["url"] = jsontext(fieldtext(r.url));
    object["filename"] = jsontext(fieldtext(r.filename));
    object["email"] = jsontext(fieldtext(r.email));
    object["forcedealwith"] = flag(r.forcedealwith);
    object["pendingdealwith"] = flag(r.pendingdealwith);
    object["hide"] = flag(r.hide);
    return object;
}

// The table as a JSON array, one object per record in table order.
int rundump(Context& context) {
    if (!loadtable(context)) return 2;
    Json records = Json::array();
    for (int i = 1; i <= context.table.numreminders; ++i)
        records.push_back(recordobject(i, context.table[i]));
    writejsonarray(context.out, records);
    return 0;
}

}  // namespace

Run adddump(CLI::App&) {
    return rundump;
}

}  // namespace quillory::cli
