// What every page is made from: the table and the rule that judges it, the
// user's formats, the clock for today, and the program's folder (the pictures
// and the targets of relative links).
#pragma once

#include <filesystem>

#include "engine/ports/clock.h"
#include "engine/record/reminder.h"
#include "engine/schedule/duerule.h"

namespace quillory {

struct PageSources {
    const ReminderTable& table;
    DueRule& rule;  // over table
    const LocaleFormats& locale;
    const Clock& clock;
    const std::filesystem::path& exeFolder;
};

}  // namespace quillory
