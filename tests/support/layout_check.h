// Whether a window's controls are all whole and apart: what a window laid out for one size shows at
// another (a large scale, a small screen, its minimum size).
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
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

namespace detail {

inline std::string controlName(const QWidget* w) {
    return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
        .toStdString();
}

// The room a button's style gives its text, and the text as it is drawn (without the accelerator's "&").
inline QRect buttonTextRoom(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button) != nullptr) {
        element = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(button) != nullptr) {
        element = QStyle::SE_RadioButtonContents;
    } else if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->autoDefault() || push->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    QRect room = button->style()->subElementRect(element, &option, button);
    if (!option.icon.isNull()) room.setWidth(room.width() - option.iconSize.width() - 4);
    return room;
}

inline QString drawnText(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

// Whether w is a part of one of Qt's composite controls below area.
inline bool insideQtControl(const QWidget* w, const QWidget* area) {
    for (const QWidget* up = w; up != nullptr && up != area; up = up->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(up) != nullptr ||
            qobject_cast<const QComboBox*>(up) != nullptr)
            return true;
    return false;
}

}  // namespace detail

// "name: "text" is cut" for each shown label, button, check box, radio button and group box title
// of window whose text needs more room, across or down, than its control gives it.
inline std::string textFaults(const QWidget* window) {
    std::string faults;
    const auto cut = [&](const QWidget* w, const QString& text, const QSize& needed, const QSize& room) {
        if (needed.width() > room.width() || needed.height() > room.height())
            faults += detail::controlName(w) + ": \"" + text.toStdString() + "\" is cut (needs " +
                      std::to_string(needed.width()) + "x" + std::to_string(needed.height()) + ", has " +
                      std::to_string(room.width()) + "x" + std::to_string(room.height()) + ")\n";
    };
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->window() != window) continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty()) continue;
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                              -label->margin(), -label->margin());
            const bool rich = label->textFormat() == Qt::RichText ||
                              (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
            QSize needed;
            if (rich) {
                QTextDocument document;
                document.setDefaultFont(label->font());
                document.setDocumentMargin(0);
                document.setHtml(text);
                if (label->wordWrap()) document.setTextWidth(room.width());
                needed = QSize(static_cast<int>(std::ceil(document.idealWidth())),
                               static_cast<int>(std::ceil(document.size().height())));
                if (label->wordWrap()) needed.setWidth(std::min(needed.width(), room.width()));
            } else {
                const QString shown = label->buddy() != nullptr ? detail::drawnText(text) : text;
                const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
                needed = label->fontMetrics()
                             .boundingRect(QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000),
                                           flags, shown)
                             .size();
            }
            cut(label, text, needed, room.size());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            const QString text = detail::drawnText(button->text());
            if (text.isEmpty()) continue;
            if (const auto* tool = qobject_cast<const QToolButton*>(button);
                tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly &&
                !tool->icon().isNull())
                continue;
            const QRect room = qobject_cast<const QToolButton*>(button) != nullptr
                                   ? button->rect().adjusted(2, 2, -2, -2)
                                   : detail::buttonTextRoom(button);
            cut(button, text, button->fontMetrics().size(Qt::TextShowMnemonic, button->text()), room.size());
        } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
            if (box->title().isEmpty()) continue;
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.lineWidth = 1;
            option.textAlignment = box->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            if (box->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
            const QRect title =
                box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
            const QSize needed = box->fontMetrics().size(Qt::TextShowMnemonic, box->title());
            const QRect room = title.intersected(box->rect());
            cut(box, box->title(), needed, room.size());
        }
    }
    return faults;
}

// layoutFaults for the window's area and every panel and group box in it, then textFaults: all that a
// window shows cut or on top of another, one a line.
inline std::string windowFaults(const QWidget* window, const QWidget* area, const Touching& allowed = {}) {
    std::string faults = layoutFaults(area, allowed);
    for (const QWidget* w : area->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(area) || w->window() != window) continue;
        // Panels, group boxes and the program's own composite widgets; not the parts of Qt's own
        // controls (a scroll area's viewport, a spin box's line edit).
        const QString kind = QString::fromLatin1(w->metaObject()->className());
        if (w->objectName().startsWith(QLatin1String("qt_")) || detail::insideQtControl(w, area)) continue;
        if (qobject_cast<const QGroupBox*>(w) != nullptr || kind == QLatin1String("QWidget") ||
            kind == QLatin1String("QFrame") || kind.startsWith(QLatin1String("quillory::")))
            faults += layoutFaults(w, allowed);
    }
    return faults + textFaults(window);
}

// The main window's: the due label in its frame, and the Menu button's lower edge on the editor's
// frame, above its title.
inline const Touching mainWindowTouching = {{"reminderduelabel", "dueframe"}, {"menubutton", "editor"}};

}  // namespace quillory::testing
