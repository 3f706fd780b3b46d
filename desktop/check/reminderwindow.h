// The single reminder window: one due reminder at a time, its name in large
// type, when it falls due, its links, "Dealt with" and "&Ok".
#pragma once

#include <QDialog>

#include "engine/check/duelist.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace quillory {

struct CheckServices;
class LinkLabel;

class ReminderWindow : public QDialog {
    Q_OBJECT

public:
    explicit ReminderWindow(CheckServices& context);
    ~ReminderWindow() override;

    // Fills the window for entry n of m, before it is shown for that entry.
    void fill(int n, int m, const DueEntry& entry);
    bool dealtWithTicked() const;

    // Beeps until acknowledged while this entry is shown.
    bool doingLastDayWarning() const { return doingLastDayWarning_; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    int px(int designSize) const;
    void place(QWidget* w, int left, int top, int width, int height) const;
    void fitNameLabel();
    void keepBottomRowApart();
    void widenToText(QLabel* label) const;
    void refresh();
    void okButtonClicked();
    void dealtWithBoxClicked(bool ticked);

    CheckServices& context_;
    bool doingLastDayWarning_ = false;

    QLabel* nameLabel_;      // the name
    QLabel* dueLabel_;       // the falls-due text
    QLabel* birthdayLabel_;  // the birthday or anniversary note
    LinkLabel* urlLabel_;
    LinkLabel* fileLabel_;
    LinkLabel* emailLabel_;
    QPushButton* okButton_;
    QCheckBox* dealtWithCheckBox_;
    QTimer* refreshTimer_;
    DueEntry entry_{};
    bool activated_ = false;  // the bell and the beeping come once per showing
};

}  // namespace quillory
