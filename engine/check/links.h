// What a reminder's links become: the address an HTML page links to, and what
// opening a link means (a mail message, an address, a document or a program).
// The desktop carries the decision out; here it is only made.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ports/openaction.h"

namespace quillory {

// Whether a file of that name exists (links followed).
using FileExists = std::function<bool(const std::string& name)>;
// Whether a path names a program the system would start rather than open.
using IsProgram = std::function<bool(const std::filesystem::path& path)>;

// The address a page links to for a reminder's URL: a text with a scheme unchanged, "http://" added to "www."
// texts, "file:///" added to names of existing files, anything else unchanged.
std::string makeFullUrl(std::string_view s, const FileExists& fileExists);
// The address a page links to for a reminder's file: "file:///" + the name as written,
// unless it is a web address (a scheme, or "www.").
std::string modFileName(std::string_view s, const FileExists& fileExists);

// What opening one link of a reminder does: blanks trimmed; a text with a scheme ("https:",
// "mailto:", letters then ":") opens as it is; else a text with "@" after its first character and a
// "." anywhere composes a mail; a text beginning "www." opens as a web address; anything else is a file name,
// relative names looked up in exeFolder.
OpenRequest executeItemRequest(std::string_view s, const std::filesystem::path& exeFolder,
                               const IsProgram& isProgram);

// The link that writes a mail to a reminder's e-mail address: "mailto:" + the address, unless the
// text carries a scheme of its own.
std::string mailtoLink(std::string_view email);

// What an e-mail address box opens: a mail to the address (blanks trimmed), whatever it looks like
// ("root@localhost" has no dot and is an address all the same); nothing for a blank box.
std::string emailLink(std::string_view email);

// What a hyperlink label opens when clicked: a mail to its e-mail address (or to its URL when
// that looks like an address), with "?subject=" + the subject when there is one, else its URL.
OpenRequest urlLabelRequest(std::string_view url, std::string_view emailAddress,
                            std::string_view emailSubject);

}  // namespace quillory
