// What check and dealt-with share: they write the data file as the program's check does, so they
// hold the program's instance lock while they work and refuse while the program runs.
#pragma once

#include <memory>

#include "cli/cli.h"

namespace quillory::cli {

// The exit status while Quillory itself has the data file open.
constexpr int programRunningStatus = 8;

class ProgramDataFile {
public:
    explicit ProgramDataFile(Context& context);
    ~ProgramDataFile();
    ProgramDataFile(const ProgramDataFile&) = delete;
    ProgramDataFile& operator=(const ProgramDataFile&) = delete;

    // Takes the instance lock and loads the table, with the last check of the program when the data
    // file is the program's own. 0, or the exit status after one line on stderr: the program runs,
    // or the file cannot be read whole (it is then left alone).
    int open();
    // Writes the table as the program's save does (the month's backup too); with recordCheck, the
    // day of the check in the settings as well. 0, or 3 after the messages on stderr.
    int save(bool recordCheck);

private:
    struct Lock;
    Context& context_;
    std::unique_ptr<Lock> lock_;
    bool ownDataFile_ = false;
};

}  // namespace quillory::cli
