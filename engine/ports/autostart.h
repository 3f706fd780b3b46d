// The log-on entries that start the program in check mode: one for the user and
// one for every user of the machine.
#pragma once

#include <filesystem>
#include <string_view>

namespace quillory {

enum class AutostartScope { User, Machine };
enum class RunEntryAction { Add, Remove };

class AutostartEntries {
public:
    virtual ~AutostartEntries() = default;
    // add: writes the entry called name that starts program in check mode, unless an
    // entry of that name exists (which is left as it is). remove: deletes it when it
    // exists. False when the entry cannot be written or removed.
    virtual bool set(RunEntryAction action, std::string_view name, const std::filesystem::path& program,
                     AutostartScope scope) = 0;
    // Whether an entry called name exists.
    virtual bool exists(std::string_view name, AutostartScope scope) const = 0;
};

}  // namespace quillory
