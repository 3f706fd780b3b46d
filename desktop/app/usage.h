// What "quillory --help" and "quillory --version" print before ending, as Linux
// programs do. Only the first argument counts, the place of -c.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillory {

// The text to print for arguments (those after the program name), or nothing
// when they start the program.
std::optional<std::string> informationText(const std::vector<std::string>& arguments);

}  // namespace quillory
