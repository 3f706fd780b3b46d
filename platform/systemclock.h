// The computer's clock as a date value.
#pragma once

#include "engine/ports/clock.h"

namespace quillory {

class SystemClock final : public Clock {
public:
    // The local date and time: days since 30 December 1899, the fraction the time of day.
    double now() const override;
};

}  // namespace quillory
