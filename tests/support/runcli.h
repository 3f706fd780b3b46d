// Runs quillory-cli (or another program of ours) as a process, for the tests of its commands.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/tempfolder.h"

namespace quillory::testing {

struct CliResult {
    int status = -1;
    std::string out, err;
};

// Runs program (a path) with the arguments and an environment prefix, e.g. "HOME=/x ".
inline CliResult runprogram(const TempFolder& temp, const std::string& program, const std::string& arguments,
                            const std::string& environment = {}) {
    const std::string errfile = (temp / "stderr.txt").string();
    const std::string command = environment + "'" + program + "' " + arguments + " 2>'" + errfile + "'";
    CliResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.out.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = readfile(errfile);
    return result;
}

// Runs the built quillory-cli.
inline CliResult runcli(const TempFolder& temp, const std::string& arguments,
                        const std::string& environment = {}) {
    return runprogram(temp, QUILLORY_CLI_PATH, arguments, environment);
}

}  // namespace quillory::testing
