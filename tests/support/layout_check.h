// Whether a window's controls are all whole and apart: what a window laid out for one size shows at
// another (a large scale, a small screen, its minimum size).
#pragma once

#include <QWidget>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace quillory::testing {

// Two controls, by their object names, that the design lets touch (a label drawn inside its frame).
using Touching = std::vector<std::pair<std::string, std::string>>;

// "a overlaps b" and "a is cut" for the shown children of area, one a line.
inline std::string layoutFaults(const QWidget* area, const Touching& allowed = {}) {
    std::string faults;
    const auto name = [](const QWidget* w) {
        return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                          : w->objectName())
            .toStdString();
    };
    const QList<QWidget*> children = area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype k = 0; k < children.size(); ++k) {
        const QWidget* a = children[k];
        if (!a->isVisibleTo(area)) continue;
        if (!area->rect().contains(a->geometry())) faults += name(a) + " is cut\n";
        for (qsizetype j = k + 1; j < children.size(); ++j) {
            const QWidget* b = children[j];
            if (!b->isVisibleTo(area) || !a->geometry().intersects(b->geometry())) continue;
            const auto pair = [&](const auto& p) {
                return (p.first == name(a) && p.second == name(b)) ||
                       (p.first == name(b) && p.second == name(a));
            };
            if (std::none_of(allowed.begin(), allowed.end(), pair))
                faults += name(a) + " overlaps " + name(b) + "\n";
        }
    }
    return faults;
}

// The main window's: the due label in its frame, and the Menu button's lower edge on the editor's
// frame, above its title.
inline const Touching mainWindowTouching = {{"reminderduelabel", "dueframe"}, {"menubutton", "editor"}};

}  // namespace quillory::testing
