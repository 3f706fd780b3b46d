#include "engine/check/links.h"

#include "engine/record/text.h"

namespace quillory {

namespace {

bool contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

// The first "@" and the first "." both stand at the second character or later.
bool looksmailable(std::string_view s) {
    const auto at = s.find('@');
    const auto dot = s.find('.');
    return at != std::string_view::npos && at >= 1 && dot != std::string_view::npos && dot >= 1;
}

// "http:", "mailto:", "file:" ...: letters, then letters, digits, "+", "-" or ".", then ":".
// Two letters at least, so that a drive letter ("C:") is not taken for a scheme, and never a text
// beginning "www.", which is a host ("www.example.com:8080").
bool hasscheme(std::string_view s) {
    if (uppercaseascii(s.substr(0, 4)) == "WWW.") return false;
    const auto colon = s.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;
    auto isletter = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
    if (!isletter(s[0])) return false;
    for (std::size_t k = 1; k < colon; ++k) {
        const char ch = s[k];
        if (!isletter(ch) && !(ch >= '0' && ch <= '9') && ch != '+' && ch != '-' && ch != '.') return false;
    }
    return true;
}

}  // namespace

std::string makefullurl(std::string_view s, const FileExists& fileexists) {
    if (hasscheme(s)) return std::string(s);
    const std::string u = uppercaseascii(s);
    const bool http = contains(u, "HTTP:");
    const bool www = contains(u, "WWW.");
    if (!http && !www && fileexists && fileexists(std::string(s))) return modfilename(s, fileexists);
    if (!http && www) return "http://" + std::string(s);
    return std::string(s);
}

std::string modfilename(std::string_view s, const FileExists& fileexists) {
    // An address with a scheme is one already, whatever box it was typed into.
    if (hasscheme(s)) return std::string(s);
    const std::string u = uppercaseascii(s);
    if (contains(u, "WWW.") || contains(u, "HTTP:")) return makefullurl(s, fileexists);
    return "file:///" + std::string(s);
}

OpenRequest executeitemrequest(std::string_view s, const std::filesystem::path& exefolder,
                               const IsProgram& isprogram) {
    const std::string text = trimspaces(s);
    if (text.empty()) return {};
    // "https://host/@someone" and "mailto:x@y.z" are addresses as they stand; only a text without a
    // scheme is taken for an e-mail address when it looks like one.
    if (hasscheme(text)) return {OpenKind::address, text, {}};
    const auto at = text.find('@');
    if (at != std::string::npos && at >= 1 && contains(text, "."))
        return {OpenKind::address, "mailto:" + text, {}};
    // The desktop's default action takes a text beginning "www." for a web address.
    if (uppercaseascii(text.substr(0, 4)) == "WWW.") return {OpenKind::address, "http://" + text, {}};
    std::filesystem::path path = utf8path(text);
    // A path with a root folder but no drive (\\server\share, \folder on Windows) is not looked up in
    // exefolder: joining would put exefolder's drive before it.
    if (path.is_relative() && !path.has_root_directory()) path = exefolder / path;
    if (isprogram && isprogram(path)) return {OpenKind::program, pathtext(path), exefolder};
    return {OpenKind::document, pathtext(path), exefolder};
}

OpenRequest urllabelrequest(std::string_view url, std::string_view emailaddress,
                            std::string_view emailsubject) {
    const std::string subject =
        emailsubject.empty() ? std::string() : "?subject=" + std::string(emailsubject);
    if (!emailaddress.empty() && looksmailable(emailaddress))
        return {OpenKind::address, mailtolink(emailaddress) + subject, {}};
    if (url.empty()) return {};
    if (!hasscheme(url) && looksmailable(url)) return {OpenKind::address, mailtolink(url) + subject, {}};
    return {OpenKind::address, std::string(url), {}};
}

std::string mailtolink(std::string_view email) {
    if (hasscheme(email)) return std::string(email);
    return "mailto:" + std::string(email);
}

}  // namespace quillory
