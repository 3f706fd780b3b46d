// A moment as the date value the program stores: the local calendar day and time of day.
#pragma once

#include <ctime>

namespace quillory {

// The local date and time of t as a date value (days since 30 December 1899, the time as a fraction).
double localDateValue(std::time_t t);

}  // namespace quillory
