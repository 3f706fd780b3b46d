// A calendar server's copy of an event, as a sync reads it and writes onto it, over any text: it never
// crashes, the fields it compares are one a line, and our event written onto the copy is read back
// with our UID and our fields.
#include <string>
#include <string_view>

#include "engine/ical/icalsync.h"
#include "fuzz/fuzzinput.h"

using namespace quillory;

namespace {

const std::string ours =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Brenvolt//Quillory 3.36//EN\r\nBEGIN:VEVENT\r\n"
    "UID:1001-0123456789abcdef@quillory\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20260310\r\n"
    "SUMMARY:Dentist\r\nRRULE:FREQ=YEARLY\r\nTRANSP:TRANSPARENT\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
    "TRIGGER:-P2DT15H\r\nDESCRIPTION:Dentist\r\nEND:VALARM\r\nX-QUILLORY-KIND:3\r\n"
    "X-QUILLORY-START:20260310\r\nX-QUILLORY-NOTICE:3\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ServerEvent event = readServerEvent(text);
    for (std::size_t k = 0; k < event.fields.size();) {
        const std::size_t end = event.fields.find('\n', k);
        fuzzing::expect(end != std::string::npos, "a field without its line end");
        if (end == std::string::npos) break;
        fuzzing::expect(end > k + 2 && event.fields[k + 1] == ' ', "a field without its group");
        k = end + 1;
    }
    (void)withoutOwnProperties(text);
    const ServerEvent merged = readServerEvent(mergedEvent(text, ours, "phone-uid"));
    fuzzing::expect(merged.ok && merged.uid == "phone-uid", "our event written onto a copy lost its UID");
    fuzzing::expect(merged.fields.find("T SUMMARY:Dentist\n") != std::string::npos,
                    "our event written onto a copy lost its name");
    return 0;
}
