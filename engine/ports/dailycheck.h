// The check that runs again every day at a chosen time while the session lasts, kept by the
// system's timer service, so that it also catches up a time missed while the machine slept.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/language/translation.h"

namespace quillory {

enum class DailyCheckOutcome {
    Done,           // the timer runs at the time given, or is gone
    NoUserManager,  // this session has no service manager to keep the timer: nothing was changed
    Failed,         // the timer's files could not be written or the service manager refused them
};

inline constexpr CatalogueText noUserManagerText =
    catalogueText("message", "Quillory cannot check every day here: no systemd user session was found.");
inline constexpr CatalogueText dailyCheckFailedText =
    catalogueText("message", "Quillory could not change the daily check.");

class DailyCheckTimer {
public:
    virtual ~DailyCheckTimer() = default;
    // time "HH:MM" starts program in check mode every day at that time (replacing an earlier time);
    // an empty time switches the daily check off.
    virtual DailyCheckOutcome set(std::string_view time, const std::filesystem::path& program) = 0;
};

}  // namespace quillory
