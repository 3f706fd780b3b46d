// What the commands on the data file work with: the table it holds, where it
// lives, the clock that dates the monthly backup, how a file is replaced, and
// the user to ask and to tell when something fails.
#pragma once

#include <filesystem>

#include "engine/record/reminder.h"

namespace quillory {

class Clock;
class Dialogs;
class FileReplacer;

struct DataFileAccess {
    ReminderTable& table;
    std::filesystem::path& dataFilePath;  // only the Options command moves it
    const Clock& clock;
    FileReplacer& files;
    Dialogs& dialogs;
};

}  // namespace quillory
