// The Win32 API speaks UTF-16; the engine's texts handed to it are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quillory {

// Invalid UTF-8 becomes U+FFFD, as the system converts it.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view wide);

}  // namespace quillory
