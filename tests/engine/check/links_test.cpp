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

TEST(PageLinks, MakeFullUrlAndModFileName) {
    struct Case {
        std::string s, fullUrl, fileName;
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
        EXPECT_EQ(makeFullUrl(c.s, existing), c.fullUrl) << c.s;
        EXPECT_EQ(modFileName(c.s, existing), c.fileName) << c.s;
    }
}

TEST(executeItem, WhatOpeningALinkDoes) {
#ifdef _WIN32
    const std::filesystem::path exeFolder = "C:\\Quillory";
    const IsProgram isProgram = [](const std::filesystem::path& p) {
        return p == "C:\\Quillory\\tool.exe" || p == "C:\\Windows\\notepad.exe";
    };
#else
    const std::filesystem::path exeFolder = "/opt/quillory";
    const IsProgram isProgram = [](const std::filesystem::path& p) {
        return p == "/opt/quillory/tool.sh" || p == "/usr/bin/gimp";
    };
#endif
    struct Case {
        std::string s;
        OpenKind kind;
        std::string target;
    };
    const Case cases[] = {
        {"", OpenKind::Nothing, ""},
        {"     ", OpenKind::Nothing, ""},
        {"  ann@example.org  ", OpenKind::Address, "mailto:ann@example.org"},
#ifdef _WIN32
        {"  ann@example  ", OpenKind::Document, "C:\\Quillory\\ann@example"},  // no period: not mail
        {"@example.org", OpenKind::Document, "C:\\Quillory\\@example.org"},    // "@" first: not mail
#else
        {"  ann@example  ", OpenKind::Document, "/opt/quillory/ann@example"},  // no period: not mail
        {"@example.org", OpenKind::Document, "/opt/quillory/@example.org"},    // "@" first: not mail
#endif
        {"me@host.", OpenKind::Address, "mailto:me@host."},
        {"http://example.com/x?y=1", OpenKind::Address, "http://example.com/x?y=1"},
        {"https://example.com", OpenKind::Address, "https://example.com"},
        {"www.example.com", OpenKind::Address, "http://www.example.com"},
        {"ftp://example.com/pub", OpenKind::Address, "ftp://example.com/pub"},
        // A scheme wins over the e-mail guess.
        {"https://medium.com/@someone/post", OpenKind::Address, "https://medium.com/@someone/post"},
        {"  mailto:x@y.z ", OpenKind::Address, "mailto:x@y.z"},
        {"ftp://anna@files.example.com", OpenKind::Address, "ftp://anna@files.example.com"},
#ifdef _WIN32
        {"C:\\Letters\\rent.doc", OpenKind::Document, "C:\\Letters\\rent.doc"},
        {"\\\\server\\share\\rent.doc", OpenKind::Document, "\\\\server\\share\\rent.doc"},
        {"letters\\rent.doc", OpenKind::Document, "C:\\Quillory\\letters\\rent.doc"},
        {"tool.exe", OpenKind::Program, "C:\\Quillory\\tool.exe"},
        {"C:\\Windows\\notepad.exe", OpenKind::Program, "C:\\Windows\\notepad.exe"},
        {"J\xC3\xBCrgen\xE2\x82\xAC.doc", OpenKind::Document, "C:\\Quillory\\J\xC3\xBCrgen\xE2\x82\xAC.doc"},
#else
        {"/home/u/rent.doc", OpenKind::Document, "/home/u/rent.doc"},
        {"letters/rent.doc", OpenKind::Document, "/opt/quillory/letters/rent.doc"},
        {"tool.sh", OpenKind::Program, "/opt/quillory/tool.sh"},
        {"/usr/bin/gimp", OpenKind::Program, "/usr/bin/gimp"},
        {"C:\\Letters\\rent.doc", OpenKind::Document, "/opt/quillory/C:\\Letters\\rent.doc"},
#endif
    };
    for (const auto& c : cases) {
        const OpenRequest r = executeItemRequest(c.s, exeFolder, isProgram);
        EXPECT_EQ(r.kind, c.kind) << c.s;
        EXPECT_EQ(r.target, c.target) << c.s;
        if (r.kind == OpenKind::Program) {
            EXPECT_EQ(r.workingFolder, exeFolder) << c.s;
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
        {"", "", "", OpenKind::Nothing, ""},
        {"", "ann@example.org", "", OpenKind::Address, "mailto:ann@example.org"},
        {"", "ann@example.org", "Hello there", OpenKind::Address,
         "mailto:ann@example.org?subject=Hello there"},
        {"http://example.com", "ann@example.org", "", OpenKind::Address, "mailto:ann@example.org"},
        // An address whose first "." stands first does not qualify; the URL opens instead.
        {"http://example.com", ".ann@example", "", OpenKind::Address, "http://example.com"},
        {"http://example.com", "", "S", OpenKind::Address, "http://example.com"},
        {"bob@example.org", "", "S", OpenKind::Address, "mailto:bob@example.org?subject=S"},
        {"", "@example.org", "", OpenKind::Nothing, ""},
        {"https://medium.com/@someone/post", "", "S", OpenKind::Address, "https://medium.com/@someone/post"},
        {"", "mailto:ann@example.org", "", OpenKind::Address, "mailto:ann@example.org"},
    };
    for (const auto& c : cases) {
        const OpenRequest r = urlLabelRequest(c.url, c.email, c.subject);
        EXPECT_EQ(r.kind, c.kind) << c.url << "|" << c.email;
        EXPECT_EQ(r.target, c.target) << c.url << "|" << c.email;
    }
}

TEST(MailLink, SchemeIsKept) {
    EXPECT_EQ(mailtoLink("ann@example.org"), "mailto:ann@example.org");
    EXPECT_EQ(mailtoLink("mailto:ann@example.org"), "mailto:ann@example.org");
}

TEST(MailLink, TheEmailBoxAlwaysHoldsAnAddress) {
    const std::pair<const char*, const char*> cases[] = {
        {"root@localhost", "mailto:root@localhost"},  // no dot: still not a file beside the program
        {"  user@host ", "mailto:user@host"},
        {"mailto:ann@example.org", "mailto:ann@example.org"},
        {"   ", ""},
    };
    for (const auto& [typed, link] : cases) EXPECT_EQ(emailLink(typed), link) << typed;
}

}  // namespace
}  // namespace quillory
