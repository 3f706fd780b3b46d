// The room a control's own text takes in its font. The windows are placed in design pixels, sized
// for the English texts; a longer language makes a control grow where its text does not fit the
// designed size, and the designed size stays wherever it does, so English keeps its look.
#pragma once

#include <QAbstractButton>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>

#include "engine/language/translation.h"

namespace quillory {

// The width the control needs to show its whole text: a push button's text with the style's
// margins (without the style's least button width, which a designed size keeps anyway); a label's,
// a check box's or any other control's size hint.
inline int textRoom(const QWidget* control) {
    const auto* button = qobject_cast<const QPushButton*>(control);
    if (button == nullptr) return control->sizeHint().width();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.features |= QStyleOptionButton::AutoDefaultButton;  // room for the default's frame, always
    const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    // The margins, measured on a content wider than any least width a style gives a button.
    constexpr int wide = 1000;
    return button->style()
               ->sizeFromContents(QStyle::CT_PushButton, &option, QSize(text.width() + wide, text.height()),
                                  button)
               .width() -
           wide;
}

// The designed width (in pixels), or more where the control's translated text needs it. The English
// texts keep the designed sizes at every scale, also where a window is drawn smaller than designed.
inline int grownWidth(const QWidget* control, int designed) {
    return translating() ? std::max(designed, textRoom(control)) : designed;
}

}  // namespace quillory
