// The main window of the interactive mode: the sorted list of reminders beside
// the editor, the search box, the "Alarm bell" option, the due label, the row
// of command buttons, the pop-up menu and the status bar.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "desktop/app/pagecommands.h"
#include "desktop/app/programstate.h"
#include "desktop/check/notifycontext.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTimer;

namespace quillory {

class IcalCommands;
class OpenAction;
class ReminderEditor;
class ReminderListBox;
class SoundPlayer;
class SpecialFolders;

// What the main window asks of the program that owns it when the user closes it.
class SecretStore;

class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    // Whether the program may end now (asks the user where needed).
    virtual bool oktoquit() = 0;
    // The shut-down: the writes at exit, then the end of the event loop.
    virtual void endprogram() = 0;
    // The folders the data file may live in, which the Options command moves between.
    // The freedesktop folders unless the owner has others.
    virtual const SpecialFolders& datafolders() const;
    // A reminder was saved or deleted: the calendar server gets the change.
    virtual void tablechanged() {}
    // Where the calendar server's password is kept; none when the owner keeps none.
    virtual SecretStore* secretstore() { return nullptr; }
};

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The design size of the client area, before scaling.
    static constexpr int designwidth = 1100;
    static constexpr int designheight = 762;

    MainWindow(ProgramState& state, MainWindowHost& host, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The placement read at start-up: a maximised window, or the stored edges and size.
    void applyplacement(const WindowPlacement& placement);
    // The placement as it stands, for the settings written at exit.
    WindowPlacement currentplacement() const;

    // Rebuilds the list from the table and shows its first reminder (after a load or an import).
    void setupformdisplay();
    // The entries label: "1 entry " or n + " entries ".
    void fillnumentries();
    // The editor's entry points, for the commands of the other windows.
    bool checktosave();
    void filleditform(int i);
    bool editormodified() const;
    // The table index of the reminder selected in the list, 0 when none is.
    int selectedreminder() const;

    // Search: the next entry after the selection whose name or links contain the search text.
    void searchreminders(bool showmessage);

    // The due label: how many reminders are current.
    void doreminderduelabel();

    // What a check and the link buttons work with: this window as the pop-ups' owner, the
    // sound player and the open action (the desktop's own unless set), the full-screen probe.
    NotifyContext notifycontext();
    // Tests hand in fakes; the objects must outlive the window's use of them.
    void setpopupservices(SoundPlayer& sound, OpenAction& opener);

    ReminderListBox* listbox;
    ReminderEditor* editor;
    QLabel* reminderslabel;
    QLabel* entrieslabel;
    QLabel* searchlabel;
    QLineEdit* searchedit;
    QPushButton* searchbutton;
    QCheckBox* alarmcheckbox;
    QFrame* dueframe;
    QLabel* reminderduelabel;
    QLabel* picture;
    QPushButton* menubutton;
    QPushButton* deletebutton;
    QPushButton* addbutton;
    QFrame* buttonseparator;
    QPushButton* reportbutton;
    QPushButton* lookaheadbutton;
    QPushButton* calendarbutton;
    QPushButton* checkbutton;
    QPushButton* helpbutton;
    QPushButton* aboutbutton;
    QPushButton* quitbutton;
    QLabel* sb;  // the status bar's one text panel
    QMenu* menu;
    QAction* forcereminderstofront;  // hidden, always ticked
    QTimer* refreshtimer;

public slots:
    // The 30-second refresh of the status bar, the due label and the entries label.
    void refresh();
    void arrangebottomrow();
    void menubuttonclick();
    void alarmcheckboxclick();
    // A word from publishing to the calendar server, shown once in the status bar for a while.
    void showpublishmessage(const QString& text);

    // Commands of the editor.
    void addbuttonclick();
    void deletebuttonclick();
    void savebuttonclick();
    void lbclick();

    // Commands of the other windows, one place each.
    void checkbuttonclick();
    void reportbuttonclick();
    void lookaheadbuttonclick();
    void calendarbuttonclick();
    void notesbuttonclick();
    // Renews the Notes button's hint with the selected reminder's notes.
    void notesbuttonhovered();
    void exportdatafileclick();
    void exportcsvclick();
    void exporticalendarclick();
    void importdatafileclick();
    void importbackupitemclick();
    void importicalendarclick();
    void optionsclick();
    void helpbuttonclick();
    void aboutbuttonclick();
    // "&Quit": ends the program when oktoquit allows it.
    void quitbuttonclick();
    // Record j is about to be deleted: its notes file goes with it.
    void deletenotesfile(int j);
    // A link button of the editor: open a web address, a file or an e-mail address.
    void openitem(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int px(int design) const;
    QSize designminimum() const;
    // Keeps the placement but inside the screen's available area: size, minimum size and edges.
    void fitonscreen();
    void fitonceframed();
    QPushButton* bottombutton(const char* caption, const char* hint, int left, int width);
    void buildmenu();
    bool singlereminderonscreen() const;
    // The due label sits in the middle of its frame, whatever its text.
    void centrereminderduelabel();
    // The editor's entry points as the page commands take them.
    EditorHooks pagehooks();

    ProgramState& state_;
    MainWindowHost& host_;
    std::unique_ptr<SoundPlayer> ownsound_;
    std::unique_ptr<OpenAction> ownopener_;
    std::unique_ptr<IcalCommands> ical_;
    SoundPlayer* sound_;
    OpenAction* opener_;
    QWidget* client_;
    struct Anchored {
        QWidget* widget;
        int left;  // design left edge; the distance to the right edge is kept
    };
    std::vector<Anchored> bottomrow_;
    bool fitpending_ = false;  // shown, and the window manager's frame not yet seen
};

}  // namespace quillory
