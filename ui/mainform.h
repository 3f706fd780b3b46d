// The main window of the interactive mode.
#pragma once

#include <QMainWindow>

#include "app/programstate.h"

namespace quillory {

// What the main window asks of the program that owns it when the user closes it.
class MainFormHost {
public:
    virtual ~MainFormHost() = default;
    // Whether the program may end now (asks the user where needed).
    virtual bool oktoquit() = 0;
    // The shut-down: the writes at exit, then the end of the event loop.
    virtual void endprogram() = 0;
};

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // The design size of the window, before scaling.
    static constexpr int designwidth = 1100;
    static constexpr int designheight = 762;

    TForm1(ProgramState& state, MainFormHost& host, QWidget* parent = nullptr);

    // The placement read at start-up: a maximised window, or the stored edges and size.
    void applyplacement(const WindowPlacement& placement);
    // The placement as it stands, for the settings written at exit.
    WindowPlacement currentplacement() const;

    // Whether the editor's unsaved changes may be left (asks the user when there are any).
    bool checktosave();
    // Fills the list and the controls from the table after a load.
    void setupformdisplay();

public slots:
    // "&Quit": ends the program when oktoquit allows it.
    void quitbuttonClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ProgramState& state_;
    MainFormHost& host_;
};

}  // namespace quillory
