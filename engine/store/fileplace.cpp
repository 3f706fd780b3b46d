#include "engine/store/fileplace.h"

#include <cctype>
#include <system_error>

#include "engine/language/translation.h"
#include "engine/record/text.h"

namespace quillory {

namespace fs = std::filesystem;

namespace {

std::string kindText(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return translate("message", "it is a folder, not a file");
        case fs::file_type::fifo:
            return translate("message", "it is a named pipe (FIFO), not a file");
        case fs::file_type::socket:
            return translate("message", "it is a socket, not a file");
        case fs::file_type::block:
        case fs::file_type::character:
            return translate("message", "it is a device, not a file");
        default:
            return translate("message", "it is not a regular file");
    }
}

// Empty for a regular file or nothing at all; else what is there, a broken link included.
std::string placeText(const fs::path& path) {
    std::error_code error;
    const fs::file_status own = fs::symlink_status(path, error);
    if (error && own.type() != fs::file_type::not_found) return causeText(error);
    if (own.type() == fs::file_type::not_found) return {};
    if (own.type() == fs::file_type::symlink) {
        const fs::path target = fs::read_symlink(path, error);
        if (const fs::path end = fs::canonical(path, error); error || end.empty())
            // Translators: %1 is where the link leads, %2 why that cannot be reached.
            return fillText(translate("message", "it is a link to %1, which cannot be reached: %2"),
                            {pathText(target), causeText(error)});
    }
    const fs::file_status followed = fs::status(path, error);
    if (error) return causeText(error);
    if (followed.type() == fs::file_type::regular) return {};
    return kindText(followed.type());
}

}  // namespace

std::string causeText(const std::error_code& error) {
    std::string text = error.message();
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string unreadablePlace(const fs::path& path) {
    return placeText(path);
}

std::string unwritablePlace(const fs::path& path) {
    std::string problem = placeText(path);
    if (!problem.empty()) return problem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // No write bit at all is the user's own choice, which even an administrator's program keeps.
    constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (!error && status.type() == fs::file_type::regular &&
        (status.permissions() & anyWrite) == fs::perms::none)
        return translate("message", "the file is read-only");
    return {};
}

fs::path writeTarget(const fs::path& path) {
    std::error_code error;
    if (fs::symlink_status(path, error).type() != fs::file_type::symlink) return path;
    const fs::path target = fs::canonical(path, error);
    return error ? path : target;
}

}  // namespace quillory
