#include "engine/check/links.h"

#include "engine/record/text.h"

namespace quillory {

namespace {

bool contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

// The first "@" and the first "." both stand at the second character or later.
bool looksMailable(std::string_view s) {
    const auto at = s.find('@');
    const auto dot = s.find('.');
    return at != std::string_view::npos && at >= 1 && dot != std::string_view::npos && dot >= 1;
}

// "http:", "mailto:", "file:" ...: letters, then letters, digits, "+", "-" or ".", then ":".
// Two letters at least, so that a drive letter ("C:") is not taken for a scheme, and never a text
// beginning "www.", which is a host ("www.example.com:8080").
bool hasScheme(std::string_view s) {
    if (upperCaseAscii(s.substr(0, 4)) == "WWW.") return false;
    const auto colon = s.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;
    auto isLetter = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
    if (!isLetter(s[0])) return false;
    for (std::size_t k = 1; k < colon; ++k) {
        const char ch = s[k];
        if (!isLetter(ch) && !(ch >= '0' && ch <= '9') && ch != '+' && ch != '-' && ch != '.') return false;
    }
    return true;
}

}  // namespace

std::string makeFullUrl(std::string_view s, const FileExists& fileExists) {
    if (hasScheme(s)) return std::string(s);
    const std::string u = upperCaseAscii(s);
    const bool http = contains(u, "HTTP:");
    const bool www = contains(u, "WWW.");
    if (!http && !www && fileExists && fileExists(std::string(s))) return modFileName(s, fileExists);
    if (!http && www) return "http://" + std::string(s);
    return std::string(s);
}

std::string modFileName(std::string_view s, const FileExists& fileExists) {
    // An address with a scheme is one already, whatever box it was typed into.
    if (hasScheme(s)) return std::string(s);
    const std::string u = upperCaseAscii(s);
    if (contains(u, "WWW.") || contains(u, "HTTP:")) return makeFullUrl(s, fileExists);
    return "file:///" + std::string(s);
}

OpenRequest executeItemRequest(std::string_view s, const std::filesystem::path& exeFolder,
                               const IsProgram& isProgram) {
    const std::string text = trimSpaces(s);
    if (text.empty()) return {};
    // "https://host/@someone" and "mailto:x@y.z" are addresses as they stand; only a text without a
    // scheme is taken for an e-mail address when it looks like one.
    if (hasScheme(text)) return {OpenKind::Address, text, {}};
    const auto at = text.find('@');
    if (at != std::string::npos && at >= 1 && contains(text, "."))
        return {OpenKind::Address, "mailto:" + text, {}};
    // The desktop's default action takes a text beginning "www." for a web address.
    if (upperCaseAscii(text.substr(0, 4)) == "WWW.") return {OpenKind::Address, "http://" + text, {}};
    std::filesystem::path path = utf8Path(text);
    // A path with a root folder but no drive (\\server\share, \folder on Windows) is not looked up in
    // exeFolder: joining would put exeFolder's drive before it.
    if (path.is_relative() && !path.has_root_directory()) path = exeFolder / path;
    if (isProgram && isProgram(path)) return {OpenKind::Program, pathText(path), exeFolder};
    return {OpenKind::Document, pathText(path), exeFolder};
}

OpenRequest urlLabelRequest(std::string_view url, std::string_view emailAddress,
                            std::string_view emailSubject) {
    const std::string subject =
        emailSubject.empty() ? std::string() : "?subject=" + std::string(emailSubject);
    if (!emailAddress.empty() && looksMailable(emailAddress))
        return {OpenKind::Address, mailtoLink(emailAddress) + subject, {}};
    if (url.empty()) return {};
    if (!hasScheme(url) && looksMailable(url)) return {OpenKind::Address, mailtoLink(url) + subject, {}};
    return {OpenKind::Address, std::string(url), {}};
}

std::string mailtoLink(std::string_view email) {
    if (hasScheme(email)) return std::string(email);
    return "mailto:" + std::string(email);
}

std::string emailLink(std::string_view email) {
    const std::string address = trimSpaces(email);
    return address.empty() ? std::string() : mailtoLink(address);
}

}  // namespace quillory
