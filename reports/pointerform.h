// The base of the page dialogs: a fixed-size modal dialog centred on the screen.
#pragma once

#include <QDialog>

namespace quillory {

class TPointerform : public QDialog {
    Q_OBJECT
public:
    explicit TPointerform(QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace quillory
