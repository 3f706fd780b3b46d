// The main window of the interactive mode: the sorted list of reminders beside
// the editor, the search box, the "Alarm bell" option, the due label, the row
// of command buttons, the pop-up menu and the status bar.
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/check/checkservices.h"
#include "desktop/state/programstate.h"
#include "desktop/windows/pagecommands.h"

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
struct DesktopServices;

// What the main window asks of the program that owns it.
class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    // Whether the program may end now (asks the user where needed).
    virtual bool okToQuit() = 0;
    // The shut-down: the writes at exit, then the end of the event loop.
    virtual void endProgram() = 0;
    // The platform services of the window and of the windows it opens; they outlive the window.
    virtual const DesktopServices& services() const = 0;
    // A reminder was saved or deleted: the calendar server gets the change.
    virtual void tableChanged() {}
    // The menu's "Sync with the calendar server now".
    virtual void syncNow(bool /*told*/) {}
    // The window became the active one: the calendar's changes are fetched.
    virtual void windowActivated() {}
};

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The design size of the client area, before scaling.
    static constexpr int designWidth = 1100;
    static constexpr int designHeight = 762;

    MainWindow(ProgramState& state, MainWindowHost& host, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Writes the table at once; once the data file holds it, the notes of deleted reminders go.
    void saveTable();

    // A check that another start of the program handed over: the window comes to the front and runs
    // "&Check reminders". A check already up is raised instead; any other window of its own that is up
    // (a question, a dialog) is raised and the check runs once it is closed. The reminders are shown
    // whatever the answer to "Save?": Cancel keeps the edit in the form.
    void checkHandedOver();
    // The placement read at start-up: a maximised window, or the stored edges and size.
    void applyPlacement(const WindowPlacement& placement);
    // The placement as it stands, for the settings written at exit.
    WindowPlacement currentPlacement() const;

    // Rebuilds the list from the table and shows its first reminder (after a load or an import).
    void setupFormDisplay();
    // The entries label: "1 entry " or n + " entries ".
    void fillNumEntries();
    // The editor's entry points, for the commands of the other windows.
    bool checkToSave();
    void fillEditForm(int i);
    bool editorModified() const;
    // The table index of the reminder selected in the list, 0 when none is.
    int selectedReminder() const;

    // Search: the next entry after the selection whose name or links contain the search text.
    void searchReminders(bool showMessage);

    // The due label: how many reminders are current.
    void doReminderDueLabel();

    // What a check and the link buttons work with: this window as the pop-ups' owner, the
    // host's sound player and open action, the full-screen probe.
    CheckServices checkServices();

public slots:
    // The 30-second refresh of the status bar, the due label and the entries label.
    void refresh();
    void arrangeBottomRow();
    // The menu at the pointer when the Menu button was clicked, under the button when it was
    // pressed from the keyboard.
    void menuButtonClicked();
    void alarmCheckBoxClicked();
    // A word from publishing to the calendar server, shown once in the status bar for a while.
    void showPublishMessage(const QString& text);
    // Whether the editor holds changes the user has not saved.
    bool editing() const;

    // Commands of the editor.
    void addButtonClicked();
    void deleteButtonClicked();
    void saveButtonClicked();
    void listBoxClicked();

    // Commands of the other windows, one place each.
    void checkButtonClicked();
    void reportButtonClicked();
    void lookAheadButtonClicked();
    void calendarButtonClicked();
    void notesButtonClicked();
    // Renews the Notes button's hint with the selected reminder's notes.
    void notesButtonHovered();
    void exportDataFileClicked();
    void exportCsvClicked();
    void exportICalendarClicked();
    void importDataFileClicked();
    void importBackupItemClicked();
    void importICalendarClicked();
    void optionsClicked();
    void helpButtonClicked();
    void aboutButtonClicked();
    // "&Quit": ends the program when okToQuit allows it.
    void quitButtonClicked();
    // Record j is about to be deleted: its notes file goes with it.
    void reminderDeleted(std::uint16_t id);
    // A link button of the editor: open a web address, a file or an e-mail address.
    void openItem(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The Menu key and Shift+F10 that no control took open the menu under the Menu button.
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showMenuUnderButton();
    // The focused text box that has an edit menu of its own (the line edit of an editable combo
    // box), or null.
    static QWidget* focusedTextBox();
    int px(int design) const;
    QSize designMinimum() const;
    // How much wider (in pixels) than designed the window's controls have grown for longer texts:
    // the bottom row's buttons together, or the editor, whichever grew more. 0 in English.
    int growth() const;
    int bottomRowGrowth() const;
    // Keeps the placement but inside the screen's available area: size, minimum size and edges.
    void fitOnScreen();
    void fitOnceFramed();
    // A bottom button that shows and runs a command's action.
    QPushButton* bottomButton(QAction* command, int left, int width);
    // The window's commands, one action each, that the menu and the bottom buttons share.
    void buildCommands();
    bool singleReminderOnScreen() const;
    // The due label sits in the middle of its frame, whatever its text.
    void centreReminderDueLabel();
    // The editor's entry points as the page commands take them.
    EditorHooks pageHooks();
    // The check of "&Check reminders" once the editor's question is answered; refillEditor false
    // leaves the form's unsaved edit in place.
    void runCheck(bool refillEditor);
    // A handed-over check that waited for the window's own windows to close.
    void runHeldCheck();

    ProgramState& state_;
    MainWindowHost& host_;
    SoundPlayer& sound_;
    OpenAction& opener_;
    IcalCommands& ical_;
    QWidget* client_;
    struct Anchored {
        QWidget* widget;
        int left;   // design left edge; the distance to the right edge is kept
        int width;  // design width; the widget is wider where its caption needs it
    };
    std::vector<Anchored> bottomRow_;
    bool fitPending_ = false;  // shown, and the window manager's frame not yet seen

    ReminderListBox* listBox_;
    ReminderEditor* editor_;
    QLabel* remindersLabel_;
    QLabel* entriesLabel_;
    QLabel* searchLabel_;
    QLineEdit* searchEdit_;
    QPushButton* searchButton_;
    QCheckBox* alarmCheckBox_;
    QFrame* dueFrame_;
    QLabel* reminderDueLabel_;
    QLabel* picture_;
    QPushButton* menuButton_;
    QPushButton* deleteButton_;
    QPushButton* addButton_;
    QFrame* buttonSeparator_;
    QPushButton* reportButton_;
    QPushButton* lookAheadButton_;
    QPushButton* calendarButton_;
    QPushButton* checkButton_;
    QPushButton* helpButton_;
    QPushButton* aboutButton_;
    QPushButton* quitButton_;
    QLabel* statusPanel_;  // the status bar's one text panel
    QMenu* menu_;
    QAction* addCommand_;
    QAction* deleteCommand_;
    QAction* reportCommand_;
    QAction* lookAheadCommand_;
    QAction* calendarCommand_;
    QAction* checkCommand_;
    QAction* helpCommand_;
    QAction* aboutCommand_;
    QAction* quitCommand_;
    bool menuClickedByMouse_ = false;  // the Menu button's last release was a click on it
    bool openingEditMenu_ = false;     // a text box is being asked to open its edit menu
    QAction* forceRemindersToFront_;   // hidden, always ticked
    QTimer* refreshTimer_;
    bool checking_ = false;  // a check of this window is showing its pop-ups
    QTimer* heldCheck_;      // looks again for a handed-over check that a window of its own holds up
    // Deleted reminders whose notes wait for a data file without them (a save that failed).
    std::vector<std::uint16_t> notesOfDeleted_;
};

}  // namespace quillory
