#include "platform/systemclock.h"

#include <ctime>

#include "engine/record/localtime.h"

namespace quillory {

double SystemClock::now() const {
    return localDateValue(std::time(nullptr));
}

}  // namespace quillory
