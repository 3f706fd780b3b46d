#include "engine/ical/icalsync.h"

#include <algorithm>
#include <cstring>

#include "engine/editor/editorform.h"
#include "engine/ical/icalexport.h"
#include "engine/ical/icalsupport.h"
#include "engine/language/translation.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

ical::Component parsed(std::string_view text) {
    const std::string terminated(text);
    return ical::Component(icalparser_parse_string(terminated.c_str()));
}

// The calendar's event that is not an occurrence moved or cancelled (RECURRENCE-ID).
icalcomponent* mainEvent(icalcomponent* calendar) {
    if (calendar == nullptr) return nullptr;
    if (icalcomponent_isa(calendar) == ICAL_VEVENT_COMPONENT) return calendar;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        if (!icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)) return e;
    return nullptr;
}

bool isOwn(icalproperty* p) {
    if (icalproperty_isa(p) != ICAL_X_PROPERTY) return false;
    const char* name = icalproperty_get_x_name(p);
    return name != nullptr && std::strncmp(name, "X-QUILLORY-", 11) == 0;
}

// The properties of an event that the export writes (our own X- ones aside).
bool exported(icalproperty_kind kind) {
    switch (kind) {
        case ICAL_UID_PROPERTY:
        case ICAL_DTSTAMP_PROPERTY:
        case ICAL_DTSTART_PROPERTY:
        case ICAL_SUMMARY_PROPERTY:
        case ICAL_RRULE_PROPERTY:
        case ICAL_RDATE_PROPERTY:
        case ICAL_DESCRIPTION_PROPERTY:
        case ICAL_URL_PROPERTY:
        case ICAL_TRANSP_PROPERTY:
            return true;
        default:
            return false;
    }
}

// A property as one line: unfolded, without its line break.
std::string propertyLine(icalproperty* p) {
    std::string text = ical::takeString(icalproperty_as_ical_string_r(p));
    std::string line;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\r') continue;
        if (text[k] == '\n') {
            if (k + 1 < text.size() && (text[k + 1] == ' ' || text[k + 1] == '\t')) ++k;
            continue;
        }
        line += text[k];
    }
    return line;
}

std::vector<icalproperty*> properties(icalcomponent* c) {
    std::vector<icalproperty*> all;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY))
        all.push_back(p);
    return all;
}

std::vector<icalcomponent*> components(icalcomponent* c, icalcomponent_kind kind) {
    std::vector<icalcomponent*> all;
    for (icalcomponent* s = icalcomponent_get_first_component(c, kind); s;
         s = icalcomponent_get_next_component(c, kind))
        all.push_back(s);
    return all;
}

std::string group(std::string_view fields, char letter) {
    std::string lines;
    for (std::size_t k = 0; k < fields.size();) {
        std::size_t end = fields.find('\n', k);
        if (end == std::string_view::npos) end = fields.size();
        if (fields[k] == letter) lines.append(fields.substr(k, end - k)).push_back('\n');
        k = end + 1;
    }
    return lines;
}

}  // namespace

ServerEvent readServerEvent(std::string_view calendar) {
    ServerEvent out;
    ical::Component root = parsed(calendar);
    icalcomponent* event = mainEvent(root.get());
    if (event == nullptr) return out;
    out.ok = true;
    if (const char* uid = icalcomponent_get_uid(event)) out.uid = uid;
    std::vector<std::string> lines;
    for (icalproperty* p : properties(event)) {
        const icalproperty_kind kind = icalproperty_isa(p);
        if (isOwn(p)) {
            lines.push_back("O " + propertyLine(p));
        } else if (kind == ICAL_DTSTART_PROPERTY) {
            // The day alone: a time of day is no day of a reminder.
            lines.push_back("S DTSTART:" + dateStamp(ical::dayOfValue(icalproperty_get_dtstart(p))));
        } else if (kind == ICAL_RRULE_PROPERTY || kind == ICAL_RDATE_PROPERTY) {
            lines.push_back("S " + propertyLine(p));
        } else if (kind == ICAL_SUMMARY_PROPERTY || kind == ICAL_DESCRIPTION_PROPERTY ||
                   kind == ICAL_URL_PROPERTY) {
            lines.push_back("T " + propertyLine(p));
        } else if (!exported(kind)) {
            out.foreign = true;
        }
    }
    for (icalcomponent* alarm : components(event, ICAL_ANY_COMPONENT)) {
        icalproperty* trigger = icalcomponent_isa(alarm) == ICAL_VALARM_COMPONENT
                                    ? icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY)
                                    : nullptr;
        if (trigger) lines.push_back("S " + propertyLine(trigger));
        if (!trigger) out.foreign = true;
    }
    // Moved or cancelled occurrences, time zones: more than the export writes.
    if (root.get() != event && components(root.get(), ICAL_ANY_COMPONENT).size() > 1) out.foreign = true;
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines) out.fields += line + "\n";
    return out;
}

bool daysDiffer(std::string_view a, std::string_view b) {
    return group(a, 'S') != group(b, 'S');
}

bool ownDiffer(std::string_view a, std::string_view b) {
    return group(a, 'O') != group(b, 'O');
}

std::string withoutOwnProperties(std::string_view calendar) {
    ical::Component root = parsed(calendar);
    icalcomponent* event = mainEvent(root.get());
    if (event == nullptr) return std::string(calendar);
    for (icalproperty* p : properties(event))
        if (isOwn(p)) {
            icalcomponent_remove_property(event, p);
            icalproperty_free(p);
        }
    return ical::takeString(icalcomponent_as_ical_string_r(root.get()));
}

std::string mergedEvent(std::string_view server, std::string_view ours, const std::string& uid) {
    ical::Component mine = parsed(ours);
    icalcomponent* source = mainEvent(mine.get());
    ical::Component theirs = parsed(server);
    // Only a calendar (or an event) of the server's is written onto: anything else libical made of the
    // text would not read back as the same event.
    const bool calendar = theirs && (icalcomponent_isa(theirs.get()) == ICAL_VCALENDAR_COMPONENT ||
                                     icalcomponent_isa(theirs.get()) == ICAL_VEVENT_COMPONENT);
    icalcomponent* target = calendar ? mainEvent(theirs.get()) : nullptr;
    if (source == nullptr) return std::string(ours);
    const auto oursAlone = [&] {
        icalcomponent_set_uid(source, uid.c_str());
        return ical::takeString(icalcomponent_as_ical_string_r(mine.get()));
    };
    if (target == nullptr) return oursAlone();
    // A time of day the server's copy gives the reminder's day stays.
    icalproperty* theirStart = icalcomponent_get_first_property(target, ICAL_DTSTART_PROPERTY);
    icalproperty* ourStart = icalcomponent_get_first_property(source, ICAL_DTSTART_PROPERTY);
    const bool keepStart = theirStart && ourStart && !icalproperty_get_dtstart(theirStart).is_date &&
                           ical::dayOfValue(icalproperty_get_dtstart(theirStart)) ==
                               ical::dayOfValue(icalproperty_get_dtstart(ourStart));
    for (icalproperty* p : properties(target)) {
        const icalproperty_kind kind = icalproperty_isa(p);
        if ((exported(kind) || isOwn(p)) && !(keepStart && p == theirStart)) {
            icalcomponent_remove_property(target, p);
            icalproperty_free(p);
        }
    }
    for (icalcomponent* alarm : components(target, ICAL_VALARM_COMPONENT)) {
        icalcomponent_remove_component(target, alarm);
        icalcomponent_free(alarm);
    }
    for (icalproperty* p : properties(source)) {
        if (keepStart && icalproperty_isa(p) == ICAL_DTSTART_PROPERTY) continue;
        icalcomponent_add_property(target, icalproperty_new_clone(p));
    }
    for (icalcomponent* alarm : components(source, ICAL_VALARM_COMPONENT))
        icalcomponent_add_component(target, icalcomponent_new_clone(alarm));
    icalcomponent_set_uid(target, uid.c_str());
    std::string merged = ical::takeString(icalcomponent_as_ical_string_r(theirs.get()));
    // What the server's copy holds besides must not cost the event itself.
    const ServerEvent back = readServerEvent(merged);
    if (!back.ok || back.uid != uid) return oursAlone();
    return merged;
}

std::string joinedCalendars(std::string_view old, const std::vector<std::string>& calendars) {
    ical::Component joined(icalcomponent_new_vcalendar());
    icalcomponent_add_property(joined.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(joined.get(), icalproperty_new_prodid("-//Brenvolt//Quillory 3.36//EN"));
    const auto take = [&](std::string_view text) {
        ical::Component c = parsed(text);
        if (!c) return;
        if (icalcomponent_isa(c.get()) == ICAL_VEVENT_COMPONENT) {
            icalcomponent_add_component(joined.get(), icalcomponent_new_clone(c.get()));
            return;
        }
        for (icalcomponent* e : components(c.get(), ICAL_VEVENT_COMPONENT))
            icalcomponent_add_component(joined.get(), icalcomponent_new_clone(e));
    };
    if (!old.empty()) take(old);
    for (const std::string& c : calendars) take(c);
    return ical::takeString(icalcomponent_as_ical_string_r(joined.get()));
}

std::string conflictSuffix() {
    return translate("name", " (changed on the calendar)");
}

std::string conflictName(std::string_view name) {
    const std::string tail = utf8ToCp1252(conflictSuffix());
    const std::size_t room = static_cast<std::size_t>(nameLimit) - tail.size();
    return std::string(name.substr(0, std::min(name.size(), room))) + tail;
}

}  // namespace quillory
