#include "engine/check/duelist.h"

#include <cassert>
#include <utility>

#include "engine/ports/clock.h"
#include "engine/record/dates.h"

namespace quillory {

void collectDue(DueRule& rule, const ReminderTable& table, const Clock& clock) {
    rule.numDue = 0;
    for (int i = 1; i <= table.numReminders; ++i) rule.needToRemind(i, clock.now());
}

void sortDueList(DueRule& rule) {
    const int n = rule.numDue;
    int gap = n;
    while (gap > 1) {
        gap /= 2;
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (int j = 1; j <= n - gap; ++j) {
                if (rule.due(j + gap).days < rule.due(j).days) {
                    std::swap(rule.due(j), rule.due(j + gap));
                    swapped = true;
                }
            }
        }
    }
}

Presentation choosePresentation(bool useList, int numDue) {
    if (!useList && numDue < 10) return numDue > 0 ? Presentation::SingleWindows : Presentation::Nothing;
    return numDue > 0 ? Presentation::ListWindow : Presentation::Nothing;
}

void markDealtWith(ReminderTable& table, int item, double today) {
    assert(item >= 1 && item <= table.numReminders);
    table[item].dealtWithDate = wholeDay(today);
    table[item].pendingDealWith = 0;
}

}  // namespace quillory
