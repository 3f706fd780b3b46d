// What stands where a file of the user's should be: a file the program may read and
// replace, nothing yet, or something it must name and leave alone (a folder, a pipe,
// a link that leads nowhere, a file made read-only).
#pragma once

#include <filesystem>
#include <string>

namespace quillory {

// Why path cannot be written as a file, in words that follow "Cannot save PATH: " ("it is a
// folder", "it is a link to /mnt/usb/reminders.dat, which cannot be reached: no such file or
// directory", "the file is read-only"); empty when it is a regular file that may be replaced or
// nothing is there. A link is followed: its target is what is judged.
std::string unwritablePlace(const std::filesystem::path& path);

// The same for reading: empty for a regular file or nothing there (the first start), a read-only
// file included.
std::string unreadablePlace(const std::filesystem::path& path);

// The file a write of path goes to: the target of a link (links followed to the end), else
// path itself. A link that leads nowhere gives path.
std::filesystem::path writeTarget(const std::filesystem::path& path);

// The system's words for an error, beginning in lower case ("no space left on device").
std::string causeText(const std::error_code& error);

}  // namespace quillory
