// The help page "reminder help.html" in the program's folder, opened by the
// "&Help" button, its menu item and F1 in the main window.
#pragma once

#include <QObject>
#include <filesystem>

class QWidget;

namespace quillory {

std::filesystem::path helppagepath(const std::filesystem::path& exefolder);

// Hands the help page to the desktop's open action. Whether it exists is not
// checked: whatever the desktop does with a missing file is all the user sees.
void helpbuttonClick(const std::filesystem::path& exefolder);

// Opens the help page when F1 is pressed without Shift, Ctrl, Alt or Meta, whichever
// control of the watched window has the focus. Install it on the application;
// its parent is the watched window.
class HelpKeyFilter final : public QObject {
    Q_OBJECT

public:
    HelpKeyFilter(QWidget* window, std::filesystem::path exefolder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::filesystem::path exefolder_;
};

// Watches window for F1 from now on.
void installhelpkey(QWidget* window, const std::filesystem::path& exefolder);

}  // namespace quillory
