// A daily check that only records what it was asked and answers as the test says.
#pragma once

#include <string>
#include <vector>

#include "engine/ports/dailycheck.h"

namespace quillory::testing {

class FakeDailyCheck final : public DailyCheckTimer {
public:
    DailyCheckOutcome set(std::string_view time, const std::filesystem::path& program) override {
        asked.emplace_back(time);
        this->program = program;
        return answer;
    }
    DailyCheckOutcome answer = DailyCheckOutcome::Done;
    std::vector<std::string> asked;  // the times, "" for off
    std::filesystem::path program;
};

}  // namespace quillory::testing
