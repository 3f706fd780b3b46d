// The due list as due prints it, which check prints too: lines, a count, a JSON array or a format.
#pragma once

#include <memory>
#include <string>

#include "cli/cli.h"

namespace quillory {
class DueList;
}

namespace quillory::cli {

struct DueOptions {
    bool json = false;
    bool count = false;
    std::string format;
};

// Adds --json, --count and --format to command.
std::shared_ptr<DueOptions> addDueOptions(CLI::App& command);

// Prints the entries of a collected list in the order the pop-ups show them (sorting it first).
void printDueList(Context& context, DueList& dueList, const DueOptions& options);

}  // namespace quillory::cli
