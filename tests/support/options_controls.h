// The Options dialog's controls by their object names, for the tests of the dialog and of the
// command that shows it.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "desktop/windows/optionsdialog.h"
#include "support/controls.h"

namespace quillory::testing {

inline QCheckBox* box(const OptionsDialog& form, const char* name) {
    return control<QCheckBox>(form, name);
}
inline QLineEdit* folderEdit(const OptionsDialog& form) {
    return control<QLineEdit>(form, "specialLocationEdit");
}
inline QPushButton* button(const OptionsDialog& form, const char* name) {
    return control<QPushButton>(form, name);
}
inline QToolButton* browseButton(const OptionsDialog& form) {
    return control<QToolButton>(form, "specialLocationBrowseButton");
}

}  // namespace quillory::testing
