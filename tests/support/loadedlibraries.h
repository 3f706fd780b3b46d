// What the dynamic loader maps for one of our programs, for the tests that keep libraries out of a
// program's start.
#pragma once

#include <cstdio>
#include <string>

namespace quillory::testing {

// The loader's list of the shared objects program needs at its start: with LD_TRACE_LOADED_OBJECTS
// it prints them and ends without running the program.
inline std::string startupLibraries(const std::string& program) {
    const std::string command = "LD_TRACE_LOADED_OBJECTS=1 '" + program + "'";
    std::string listed;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return listed;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) listed.append(buffer, n);
    pclose(pipe);
    return listed;
}

}  // namespace quillory::testing
