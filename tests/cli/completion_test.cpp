// The shell completions as installed: bash offers exactly the commands and options that
// quillory-cli's own --help lists, and the values of options that have a fixed set; the zsh
// script is valid zsh and names the same commands and options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "support/runcli.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::readFile;
using testing::TempFolder;

namespace fs = std::filesystem;

using Words = std::set<std::string>;

Words words(const std::string& text) {
    Words found;
    std::istringstream in(text);
    for (std::string word; in >> word;) found.insert(word);
    return found;
}

// The option names of a --help text ("  --days N REQUIRED ..." gives --days), and the
// names under "Subcommands:".
Words helpOptions(const std::string& help) {
    Words found;
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        std::string name = line.substr(2, line.find(' ', 2) - 2);
        found.insert(name.substr(name.find("--")));
    }
    return found;
}

Words helpCommands(const std::string& help) {
    Words found;
    std::istringstream in(help.substr(help.find("Subcommands:")));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("  ", 0) == 0) found.insert(line.substr(2, line.find(' ', 2) - 2));
    return found;
}

class Completion : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string install = "'" QUILLORY_CMAKE "' --install '" QUILLORY_BUILD_DIR "' --prefix '" +
                                    (temp / "prefix").string() + "' >'" + (temp / "install.log").string() +
                                    "' 2>&1";
        ASSERT_EQ(std::system(install.c_str()), 0) << readFile(temp / "install.log");
    }

    // What bash completes for the words after "quillory-cli" (the last one is being typed).
    Words bash(const std::string& typed) {
        testing::writeBytes(temp / "complete.sh",
                            "source '" + bashScript.string() + "'\nCOMP_WORDS=(quillory-cli " + typed +
                                ")\nCOMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n_quillory_cli\n"
                                "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
        const testing::CliResult r =
            testing::runProgram(temp, "bash", "'" + (temp / "complete.sh").string() + "'");
        EXPECT_EQ(r.status, 0) << typed << ": " << r.err;
        Words offered;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) offered.insert(line);
        return offered;
    }

    TempFolder temp;
    const fs::path bashScript = temp / "prefix/share/bash-completion/completions/quillory-cli";
    const fs::path zshscript = temp / "prefix/share/zsh/vendor-completions/_quillory-cli";
};

TEST_F(Completion, BashOffersWhatTheHelpLists) {
    const Words commands = helpCommands(testing::runCli(temp, "--help").out);
    ASSERT_GE(commands.size(), 7u);
    EXPECT_EQ(bash("''"), commands);
    EXPECT_EQ(bash("--data x ''"), commands);
    Words globals = helpOptions(testing::runCli(temp, "--help").out);
    EXPECT_EQ(bash("--"), globals);
    globals.erase("--version");  // these may also follow the command; --help is the command's
    globals.erase("--help");
    for (const std::string& command : commands) {
        Words expected = helpOptions(testing::runCli(temp, command + " --help").out);
        expected.insert(globals.begin(), globals.end());
        EXPECT_EQ(bash(command + " --"), expected) << command;
    }
    const struct {
        const char* typed;
        const char* offered;
    } values[] = {
        {"calendar --month 2026-12 --picture ''", "none sky marble"},
        {"calendar --picture s", "sky"},
        {"--locale ''", "en-GB en-US de-DE fr-FR"},
        {"due --locale de", "de-DE"},
        {"lookahead --days ''", ""},
        {"due --format ''", ""},
        {"lo", "lookahead"},
        {"i", "ics import-ics"},
    };
    for (const auto& v : values) EXPECT_EQ(bash(v.typed), words(v.offered)) << v.typed;
    testing::writeBytes(temp / "page one.html", "");
    const Words file{(temp / "page one.html").string()};
    EXPECT_EQ(bash("report --out '" + (temp / "page").string() + "'"), file);
    EXPECT_EQ(bash("import-ics --dry-run '" + (temp / "page").string() + "'"), file);
}

TEST_F(Completion, ZshScriptIsValidAndNamesEveryCommandAndOption) {
    const testing::CliResult syntax = testing::runProgram(temp, "zsh", "-n '" + zshscript.string() + "'");
    EXPECT_EQ(syntax.status, 0) << syntax.err;
    const std::string script = readFile(zshscript);
    EXPECT_EQ(script.rfind("#compdef quillory-cli\n", 0), 0u);
    for (const std::string& command : helpCommands(testing::runCli(temp, "--help").out)) {
        EXPECT_NE(script.find("'" + command + ":"), std::string::npos) << command;
        // The command's arm of the case, up to its ";;", names each of its options.
        const std::size_t arm = script.find("            " + command + ") options=");
        ASSERT_NE(arm, std::string::npos) << command;
        const std::string options = script.substr(arm, script.find(";;", arm) - arm);
        for (const std::string& option : helpOptions(testing::runCli(temp, command + " --help").out)) {
            if (option == "--help") continue;  // offered once for every command
            EXPECT_NE(options.find(option + "["), std::string::npos) << command << " " << option;
        }
    }
}

}  // namespace
}  // namespace quillory
