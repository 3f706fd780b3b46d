// Runs quillory-cli (or another program of ours) as a process, for the tests of its commands.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/record/text.h"
#include "support/tempfolder.h"

namespace quillory::testing {

struct CliResult {
    int status = -1;
    std::string out, err;
};

// A text (with no quotes of its own) as one argument of the command line runProgram hands to
// the shell.
inline std::string quotedText(const std::string& text) {
#ifdef _WIN32
    return "\"" + text + "\"";
#else
    return "'" + text + "'";
#endif
}

inline std::string quotedarg(const std::filesystem::path& path) {
    return quotedText(pathText(path));
}

#ifdef _WIN32

// quillory-cli.exe lies beside the test program, and this is the path it finds for itself.
inline std::filesystem::path cliPath() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / "quillory-cli.exe";
}

// Runs program (a UTF-8 path) with the arguments, which reach it through cmd.exe; cmd runs
// the command line as it is given once it has dropped the outer pair of quotes. No
// environment prefix here: the tests that need one are the freedesktop ones.
inline CliResult runProgram(const TempFolder& temp, const std::string& program, const std::string& arguments,
                            const std::string& = {}) {
    const std::filesystem::path errFile = temp / "stderr.txt";
    const std::string command =
        "\"" + quotedarg(utf8Path(program)) + " " + arguments + " 2>" + quotedarg(errFile) + "\"";
    CliResult result;
    FILE* pipe = _wpopen(utf8Path(command).c_str(), L"rb");
    if (!pipe) return result;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.out.append(buffer, n);
    result.status = _pclose(pipe);
    result.err = readFile(errFile);
    return result;
}

#else

inline std::filesystem::path cliPath() {
    return QUILLORY_CLI_PATH;
}

// Runs program (a path) with the arguments and an environment prefix, e.g. "HOME=/x ".
inline CliResult runProgram(const TempFolder& temp, const std::string& program, const std::string& arguments,
                            const std::string& environment = {}) {
    const std::string errFile = (temp / "stderr.txt").string();
    const std::string command = environment + "'" + program + "' " + arguments + " 2>'" + errFile + "'";
    CliResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.out.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = readFile(errFile);
    return result;
}

#endif

// Runs the built quillory-cli.
inline CliResult runCli(const TempFolder& temp, const std::string& arguments,
                        const std::string& environment = {}) {
    return runProgram(temp, pathText(cliPath()), arguments, environment);
}

}  // namespace quillory::testing
