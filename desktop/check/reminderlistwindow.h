// The list window: every due reminder of one check in a grid, with its
// falls-due text, link letters and a "Dealt with" box per row.
#pragma once

#include <QDialog>
#include <vector>

#include "engine/check/duelist.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace quillory {

struct CheckServices;

class ReminderListWindow : public QDialog {
    Q_OBJECT

public:
    // Created for the due list as it stands; its height follows the number of entries.
    explicit ReminderListWindow(CheckServices& context);
    ~ReminderListWindow() override;

    // Open at the bottom right of the screen, not centred.
    void setBottomRight(bool bottomRight) { bottomRight_ = bottomRight; }
    // Ring the bell and beep for forced reminders due today.
    void setPlayingSound(bool playingSound) { playingSound_ = playingSound; }
    // A shown row is forced and due today or overdue: the window beeps until acknowledged.
    bool lastDayReminder() const { return lastDayReminder_; }

    // Scales the window, its controls and their fonts by m / d (12500 / 10000 is 125%).
    void scaleBy(int m, int d);

    QTableWidget* grid() const { return grid_; }
    QPushButton* okButton() const { return okButton_; }
    // The controls of row r (1-based); null for rows without them.
    QCheckBox* dealtWithBox(int r) const;
    QLabel* linkLabel(int r) const;
    int rowsWithControls() const { return static_cast<int>(rows_.size()); }
    // Whether the window stays on top of other applications' windows.
    bool staysOnTop() const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    struct Row {
        QCheckBox* box;
        QLabel* label;
        DueEntry entry;  // as it was when the row was made
    };

    int px(int designSize) const;
    // Size and position bounded by the available area, the window manager's frame included once
    // it is known; the grid scrolls what does not fit.
    void keepOnScreen();
    void applyFonts();
    void formActivate();
    void arrangeBottomRow();
    // Each row as high as its wrapped "Falls due" text, and no lower than the design's row.
    void fitRows();
    void refresh();
    void clearGrid();
    void releaseRows();
    void okButtonClicked();
    // Marks the reminders of the ticked rows dealt with today.
    void recordTicks();
    void dealtWithBoxClicked(bool ticked);
    void labelPressed(QLabel* label, int x);
    void overLabel(QLabel* label, int x);
    const Row* rowOfLabel(const QLabel* label) const;
    // The list's current row, or null.
    const Row* currentRow() const;
    // A key for the list's current row (Space, Enter, a link letter); false when it is not one.
    bool listKeyPressed(const QKeyEvent* key);

    CheckServices& context_;
    QTableWidget* grid_;
    QPushButton* okButton_;
    QTimer* refreshTimer_;
    std::vector<Row> rows_;
    double zoom_ = 1.0;
    bool filled_ = false;  // rows made since the window was shown or last lost to another of ours
    bool placed_ = false;
    bool bottomRight_ = false;
    bool playingSound_ = true;
    bool notOverFullScreen_ = true;  // never force the window over a full-screen application
    bool lastDayReminder_ = false;
    bool framePending_ = false;  // shown, and the window manager's frame not yet seen
};

}  // namespace quillory
