// The base of the page dialogs: a fixed-size modal dialog centred on the screen.
#pragma once

#include <QDialog>

class QDate;

namespace quillory {

class TPointerform : public QDialog {
    Q_OBJECT
public:
    explicit TPointerform(QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;
};

// Day numbers (0 = 30 December 1899) and the dates of Qt's pickers.
QDate dateofday(int daynum);
int dayofdate(const QDate& date);

}  // namespace quillory
