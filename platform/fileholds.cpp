#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/durablefile.h"

namespace quillory {

bool fileHolds(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) != bytes.size() || error)
        return false;
    std::ifstream in(path, std::ios::binary);
    std::array<char, 32 * 1024> buffer;
    std::size_t compared = 0;
    while (in && compared < bytes.size()) {
        in.read(buffer.data(),
                static_cast<std::streamsize>(std::min(buffer.size(), bytes.size() - compared)));
        const auto count = static_cast<std::size_t>(in.gcount());
        if (count == 0 || std::memcmp(buffer.data(), bytes.data() + compared, count) != 0) return false;
        compared += count;
    }
    // Nothing after the end either: the file may have grown since its size was taken.
    return compared == bytes.size() && in.peek() == std::ifstream::traits_type::eof();
}

}  // namespace quillory
