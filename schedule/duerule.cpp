#include "schedule/duerule.h"

namespace quillory {

// Placeholder until the rule lands: nothing is ever due.
bool DueRule::needtoremind(int, double) {
    nextduedate = blankdate;
    return false;
}

}  // namespace quillory
