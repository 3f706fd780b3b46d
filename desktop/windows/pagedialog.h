// The base of the page dialogs: a fixed-size modal dialog centred on the screen.
#pragma once

#include <QDialog>

namespace quillory {

class PageDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageDialog(QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace quillory
