#include "engine/check/links.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quillory {
namespace {

const FileExists existing = [](const std::string& name) {
    static const std::set<std::string> files{"C:\\Letters\\rent.doc", "/home/u/rent.doc"};
    return files.count(name) > 0;
};

TEST(PageLinks, MakefullurlAndModfilename) {
    struct Case {
        std::string s, fullurl, filename;
    };
    const Case cases[] = {
        {"http://example.com/a", "http://example.com/a", "http://example.com/a"},
        {"HTTP://WWW.EXAMPLE.COM", "HTTP://WWW.EXAMPLE.COM", "HTTP://WWW.EXAMPLE.COM"},
        {"www.example.com", "http://www.example.com", "http://www.example.com"},
        {"Www.Example.com", "http://Www.Example.com", "http://Www.Example.com"},
        {"C:\\Letters\\rent.doc", "file:///C:\\Letters\\rent.doc", "file:///C:\\Letters\\rent.doc"},
        {"/home/u/rent.doc", "file:////home/u/rent.doc", "file:////home/u/rent.doc"},
        {"C:\\Letters\\old.doc", "C:\\Letters\\old.doc", "file:///C:\\Letters\\old.doc"},
        {"report.pdf", "report.pdf", "file:///report.pdf"},
        // "http:" typed into the file box is an address all the same.
        {"http://example.com", "http://example.com", "http://example.com"},
        {"", "", "file:///"},
        // A text with a scheme is an address as it stands, "@" or "www." in it or not.
        {"https://www.example.com/a", "https://www.example.com/a", "https://www.example.com/a"},
        {"https://medium.com/@someone/post", "https://medium.com/@someone/post",
         "https://medium.com/@someone/post"},
        {"mailto:x@y.z", "mailto:x@y.z", "mailto:x@y.z"},
        {"www.example.com:8080", "http://www.example.com:8080", "http://www.example.com:8080"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makefullurl(c.s, existing), c.fullurl) << c.s;
        EXPECT_EQ(modfilename(c.s, existing), c.filename) << c.s;
    }
}

TEST(ExecuteItem, WhatOpeningALinkDoes) {
#ifdef _WIN32
    const std::filesystem::path exefolder = "C:\\Quillory";
    const IsProgram isprogram = [](const std::filesystem::path& p) {
        return p == "C:\\Quillory\\tool.exe" || p == "C:\\Windows\\notepad.exe";
    };
#else
    const std::filesystem::path exefolder = "/opt/quillory";
    const IsProgram isprogram = [](const std::filesystem::path& p) {
        return p == "/opt/quillory/tool.sh" || p == "/usr/bin/gimp";
    };
#endif
    struct Case {
        std::string s;
        OpenKind kind;
        std::string target;
    };
    const Case cases[] = {
        {"", OpenKind::nothing, ""},
        {"     ", OpenKind::nothing, ""},
        {"  ann@example.org  ", OpenKind::address, "mailto:ann@example.org"},
#ifdef _WIN32
        {"  ann@example  ", OpenKind::document, "C:\\Quillory\\ann@example"},  // no period: not mail
        {"@example.org", OpenKind::document, "C:\\Quillory\\@example.org"},    // "@" first: not mail
#else
        {"  ann@example  ", OpenKind::document, "/opt/quillory/ann@example"},  // no period: not mail
        {"@example.org", OpenKind::document, "/opt/quillory/@example.org"},    // "@" first: not mail
#endif
        {"me@host.", OpenKind::address, "mailto:me@host."},
        {"http://example.com/x?y=1", OpenKind::address, "http://example.com/x?y=1"},
        {"https://example.com", OpenKind::address, "https://example.com"},
        {"www.example.com", OpenKind::address, "http://www.example.com"},
        {"ftp://example.com/pub", OpenKind::address, "ftp://example.com/pub"},
        // A scheme wins over the e-mail guess.
        {"https://medium.com/@someone/post", OpenKind::address, "https://medium.com/@someone/post"},
        {"  mailto:x@y.z ", OpenKind::address, "mailto:x@y.z"},
        {"ftp://anna@files.example.com", OpenKind::address, "ftp://anna@files.example.com"},
#ifdef _WIN32
        {"C:\\Letters\\rent.doc", OpenKind::document, "C:\\Letters\\rent.doc"},
        {"\\\\server\\share\\rent.doc", OpenKind::document, "\\\\server\\share\\rent.doc"},
        {"letters\\rent.doc", OpenKind::document, "C:\\Quillory\\letters\\rent.doc"},
        {"tool.exe", OpenKind::program, "C:\\Quillory\\tool.exe"},
        {"C:\\Windows\\notepad.exe", OpenKind::program, "C:\\Windows\\notepad.exe"},
        {"J\xC3\xBCrgen\xE2\x82\xAC.doc", OpenKind::document, "C:\\Quillory\\J\xC3\xBCrgen\xE2\x82\xAC.doc"},
#else
        {"/home/u/rent.doc", OpenKind::document, "/home/u/rent.doc"},
        {"letters/rent.doc", OpenKind::document, "/opt/quillory/letters/rent.doc"},
        {"tool.sh", OpenKind::program, "/opt/quillory/tool.sh"},
        {"/usr/bin/gimp", OpenKind::program, "/usr/bin/gimp"},
        {"C:\\Letters\\rent.doc", OpenKind::document, "/opt/quillory/C:\\Letters\\rent.doc"},
#endif
    };
    for (const auto& c : cases) {
        const OpenRequest r = executeitemrequest(c.s, exefolder, isprogram);
        EXPECT_EQ(r.kind, c.kind) << c.s;
        EXPECT_EQ(r.target, c.target) << c.s;
        if (r.kind == OpenKind::program) {
            EXPECT_EQ(r.workingfolder, exefolder) << c.s;
        }
    }
}

TEST(UrlLabel, WhatAClickOpens) {
    struct Case {
        std::string url, email, subject;
        OpenKind kind;
        std::string target;
    };
    const Case cases[] = {
        {"", "", "", OpenKind::nothing, ""},
        {"", "ann@example.org", "", OpenKind::address, "mailto:ann@example.org"},
        {"", "ann@example.org", "Hello there", OpenKind::address,
         "mailto:ann@example.org?subject=Hello there"},
        {"http://example.com", "ann@example.org", "", OpenKind::address, "mailto:ann@example.org"},
        // An address whose first "." stands first does not qualify; the URL opens instead.
        {"http://example.com", ".ann@example", "", OpenKind::address, "http://example.com"},
        {"http://example.com", "", "S", OpenKind::address, "http://example.com"},
        {"bob@example.org", "", "S", OpenKind::address, "mailto:bob@example.org?subject=S"},
        {"", "@example.org", "", OpenKind::nothing, ""},
        {"https://medium.com/@someone/post", "", "S", OpenKind::address, "https://medium.com/@someone/post"},
        {"", "mailto:ann@example.org", "", OpenKind::address, "mailto:ann@example.org"},
    };
    for (const auto& c : cases) {
        const OpenRequest r = urllabelrequest(c.url, c.email, c.subject);
        EXPECT_EQ(r.kind, c.kind) << c.url << "|" << c.email;
        EXPECT_EQ(r.target, c.target) << c.url << "|" << c.email;
    }
}

TEST(MailLink, SchemeIsKept) {
    EXPECT_EQ(mailtolink("ann@example.org"), "mailto:ann@example.org");
    EXPECT_EQ(mailtolink("mailto:ann@example.org"), "mailto:ann@example.org");
}

}  // namespace
}  // namespace quillory
