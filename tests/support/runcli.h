// Runs quillory-cli as a process, for the tests of its commands.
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

// Runs quillory-cli with the arguments and an environment prefix, e.g. "HOME=/x ".
inline CliResult runcli(const TempFolder& temp, const std::string& arguments,
                        const std::string& environment = {}) {
    const std::string errfile = (temp / "stderr.txt").string();
    const std::string command = environment + "'" QUILLORY_CLI_PATH "' " + arguments + " 2>'" + errfile + "'";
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

}  // namespace quillory::testing
