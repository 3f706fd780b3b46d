#include "cli/cli.h"

namespace quillory::cli {

// Written by the start-up issue: the JSON dump of the table.
int rundump(Context& context, const std::vector<std::string>&) {
    if (!loadtable(context)) return 2;
    context.out << "[]\n";
    return 0;
}

}  // namespace quillory::cli
