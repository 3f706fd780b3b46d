#include "desktop/windows/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <chrono>

#include "desktop/app/help.h"
#include "desktop/check/check.h"
#include "desktop/ports/desktopservices.h"
#include "desktop/ports/foreground.h"
#include "desktop/ports/icalcommands.h"
#include "desktop/ports/openaction.h"
#include "desktop/ports/sound.h"
#include "desktop/ports/widgettext.h"
#include "desktop/windows/aboutdialog.h"
#include "desktop/windows/designscale.h"
#include "desktop/windows/noteswindow.h"
#include "desktop/windows/optionsdialog.h"
#include "desktop/windows/remindereditor.h"
#include "desktop/windows/reminderlistbox.h"
#include "desktop/windows/reminderwindow.h"
#include "desktop/windows/svgpicture.h"
#include "engine/editor/reminderlist.h"
#include "engine/editor/search.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/schedule/nextdate.h"
#include "engine/store/csvexport.h"
#include "engine/store/exportimport.h"
#include "engine/store/notes.h"

namespace quillory {

namespace {

// The design places the bottom row 53 pixels above the client's bottom edge, the status bar included.
constexpr int bottomRowTop = 685;
constexpr int statusBarHeight = 24;
constexpr int bottomRowHeight = 47;

}  // namespace

int MainWindow::px(int design) const {
    return designPixels(this, design);
}

MainWindow::MainWindow(ProgramState& state, MainWindowHost& host, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      host_(host),
      sound_(host.services().sound),
      opener_(host.services().opener),
      ical_(host.services().ical) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillory"));
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(px(15));
    setFont(font);

    client_ = new QWidget(this);
    setCentralWidget(client_);
    const auto place = [this](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(px(x), px(y), px(width), px(height));
    };

    remindersLabel = new QLabel(QStringLiteral("Reminders:"), client_);
    place(remindersLabel, 23, 30, 200, 22);
    listBox = new ReminderListBox(state_.table, px(23), client_);
    listBox->setObjectName(QStringLiteral("listbox"));
    place(listBox, 23, 54, 378, 549);
    entriesLabel = new QLabel(client_);
    entriesLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    editor = new ReminderEditor(state_, *listBox, client_);
    editor->setObjectName(QStringLiteral("GroupBox1"));
    editor->move(px(430), px(30));

    searchLabel = new QLabel(QStringLiteral("Search for:"), client_);
    searchLabel->resize(px(150), px(22));
    searchEdit = new QLineEdit(client_);
    searchEdit->setMaxLength(100);
    searchEdit->resize(px(150), px(30));
    searchEdit->installEventFilter(this);
    searchButton = new QPushButton(QStringLiteral("Search"), client_);
    searchButton->setToolTip(QStringLiteral("Search the list of entries for text"));
    searchButton->resize(px(80), px(28));

    alarmCheckBox = new QCheckBox(QStringLiteral("Alarm bell"), client_);
    alarmCheckBox->setToolTip(QStringLiteral("Play a sound with a reminder"));
    alarmCheckBox->resize(px(130), px(26));

    dueFrame = new QFrame(client_);
    // A sunken box: a sunken panel's light lower and right edges vanish against the window's background.
    dueFrame->setFrameShape(QFrame::Box);
    dueFrame->setFrameShadow(QFrame::Sunken);
    dueFrame->resize(px(420), px(64));
    reminderDueLabel = new QLabel(QStringLiteral("- No reminders are current -"), client_);
    QFont dueFont(QStringLiteral("Tahoma"));
    dueFont.setPixelSize(px(19));
    dueFont.setBold(true);
    reminderDueLabel->setFont(dueFont);
    reminderDueLabel->setAlignment(Qt::AlignCenter);
    reminderDueLabel->setStyleSheet(QStringLiteral("color: #808080"));

    picture = new QLabel(client_);
    picture->resize(px(72), px(64));
    picture->setPixmap(
        svgPicture(QStringLiteral(":/images/fingerstring.svg"), picture->size(), devicePixelRatioF()));

    menuButton = new QPushButton(QStringLiteral("Menu"), client_);
    menuButton->resize(px(64), px(31));

    deleteButton = bottomButton("&Delete", "Delete currently displayed reminder", 49, 91);
    addButton = bottomButton("&New", "Create a new reminder", 156, 74);
    buttonSeparator = new QFrame(client_);
    buttonSeparator->setFrameShape(QFrame::VLine);
    buttonSeparator->setFrameShadow(QFrame::Sunken);
    buttonSeparator->resize(px(4), px(bottomRowHeight));
    bottomRow_.push_back({buttonSeparator, 256});
    reportButton = bottomButton("&Report", "Create a report for printing", 286, 97);
    lookAheadButton = bottomButton("&Look ahead", "List reminders for a specified period", 398, 140);
    calendarButton = bottomButton("Calendar", "Display reminders in a monthly \"wall\" calendar", 553, 106);
    checkButton = bottomButton("&Check reminders", "See if you need to be reminded", 673, 193);
    helpButton = bottomButton("&Help", "Help on this program", 880, 66);
    aboutButton = bottomButton("&?", "About this program", 959, 34);
    quitButton = bottomButton("&Quit", "Bye", 1004, 71);
    aboutButton->setAccessibleName(aboutButton->toolTip());  // "?" says nothing to a screen reader
    remindersLabel->setBuddy(listBox);
    searchLabel->setBuddy(searchEdit);

    sb = new QLabel(this);
    statusBar()->addWidget(sb, 1);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(px(statusBarHeight));

    buildMenu();

    refreshTimer = new QTimer(this);
    refreshTimer->setInterval(30000);
    connect(refreshTimer, &QTimer::timeout, this, &MainWindow::refresh);
    refreshTimer->start();

    connect(listBox, &ReminderListBox::itemChosen, this, &MainWindow::lbclick);
    connect(listBox, &ReminderListBox::currentClicked, this, [this] {
        // Going back from a new, unsaved form to the reminder still selected.
        if (editor->editorNew) lbclick();
    });
    connect(listBox, &ReminderListBox::deletePressed, this, &MainWindow::deleteButtonClicked);
    connect(editor, &ReminderEditor::refreshRequested, this, &MainWindow::refresh);
    connect(editor, &ReminderEditor::notesRequested, this, &MainWindow::notesButtonClicked);
    editor->notesButton->installEventFilter(this);  // its hint shows the notes
    connect(editor, &ReminderEditor::deletingReminder, this, &MainWindow::deleteNotesFile);
    connect(editor, &ReminderEditor::openItem, this, &MainWindow::openItem);
    connect(editor, &ReminderEditor::tableChanged, this, [this] { host_.tableChanged(); });
    connect(searchButton, &QPushButton::clicked, this, [this] { searchReminders(true); });
    connect(searchEdit, &QLineEdit::textChanged, this, [this] {
        if (isVisible()) searchReminders(false);
    });
    connect(alarmCheckBox, &QCheckBox::clicked, this, &MainWindow::alarmCheckBoxClicked);
    connect(menuButton, &QPushButton::clicked, this, &MainWindow::menuButtonClicked);
    connect(deleteButton, &QPushButton::clicked, this, &MainWindow::deleteButtonClicked);
    connect(addButton, &QPushButton::clicked, this, &MainWindow::addButtonClicked);
    connect(reportButton, &QPushButton::clicked, this, &MainWindow::reportButtonClicked);
    connect(lookAheadButton, &QPushButton::clicked, this, &MainWindow::lookAheadButtonClicked);
    connect(calendarButton, &QPushButton::clicked, this, &MainWindow::calendarButtonClicked);
    connect(checkButton, &QPushButton::clicked, this, &MainWindow::checkButtonClicked);
    connect(helpButton, &QPushButton::clicked, this, &MainWindow::helpButtonClicked);
    connect(aboutButton, &QPushButton::clicked, this, &MainWindow::aboutButtonClicked);
    connect(quitButton, &QPushButton::clicked, this, &MainWindow::quitButtonClicked);

    // F1 anywhere in the window opens the help, before any control sees the key.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &MainWindow::helpButtonClicked);

    // Enter presses the focused button, as it does in the dialogs.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(true);

    setMinimumSize(designMinimum());
    resize(px(designWidth), px(designHeight));
    arrangeBottomRow();
}

QPushButton* MainWindow::bottomButton(const char* caption, const char* hint, int left, int width) {
    auto* button = new QPushButton(QString::fromUtf8(caption), client_);
    button->setToolTip(QString::fromUtf8(hint));
    button->resize(px(width), px(bottomRowHeight));
    bottomRow_.push_back({button, left});
    return button;
}

void MainWindow::buildMenu() {
    menu = new QMenu(this);
    const auto item = [this](const char* caption, void (MainWindow::*slot)()) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    item("&New", &MainWindow::addButtonClicked);
    item("&Delete", &MainWindow::deleteButtonClicked);
    menu->addSeparator();
    item("&Save", &MainWindow::saveButtonClicked);
    menu->addSeparator();
    item("&Report", &MainWindow::reportButtonClicked);
    item("&Look ahead", &MainWindow::lookAheadButtonClicked);
    item("Ca&lendar", &MainWindow::calendarButtonClicked);
    item("&Check reminders", &MainWindow::checkButtonClicked);
    menu->addSeparator();
    item("No&tes", &MainWindow::notesButtonClicked);
    menu->addSeparator();
    item("E&xport Reminders.dat", &MainWindow::exportDataFileClicked);
    item("&Export Reminders as CSV file", &MainWindow::exportCsvClicked);
    item("Export Reminders as &iCalendar file...", &MainWindow::exportICalendarClicked);
    item("I&mport Reminders.dat", &MainWindow::importDataFileClicked);
    item("Import from an auto-&backup", &MainWindow::importBackupItemClicked);
    item("Import &iCalendar file...", &MainWindow::importICalendarClicked);
    menu->addSeparator();
    item("&Options", &MainWindow::optionsClicked);
    menu->addSeparator();
    item("&Help", &MainWindow::helpButtonClicked);
    item("&About", &MainWindow::aboutButtonClicked);
    menu->addSeparator();
    item("&Quit", &MainWindow::quitButtonClicked);
    forceRemindersToFront = menu->addAction(QStringLiteral("Force reminders to front"));
    forceRemindersToFront->setCheckable(true);
    forceRemindersToFront->setChecked(true);
    forceRemindersToFront->setVisible(false);
}

QSize MainWindow::designMinimum() const {
    return {px(892 - 16), px(740 - 39)};  // the designed minimum is of the framed window
}

void MainWindow::applyPlacement(const WindowPlacement& placement) {
    if (placement.max) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    resize(placement.hasWidth ? placement.width : width(), placement.hasHeight ? placement.height : height());
    move(placement.hasLeft ? placement.left : x(), placement.hasTop ? placement.top : y());
    fitOnScreen();
}

void MainWindow::fitOnScreen() {
    // Check mode parks the window off the screen on purpose; a maximised window is the screen's.
    if (state_.flags.checkMode || isMaximized() || isFullScreen()) return;
    const QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (s == nullptr) return;
    const QRect area = s->availableGeometry();
    // The window manager's frame, once it is known; the placement is of the framed window.
    const QRect framed = frameGeometry(), inner = geometry();
    const QSize frame = framed.size() - inner.size();
    const QSize room = (area.size() - frame).expandedTo(QSize(1, 1));
    setMinimumSize(designMinimum().boundedTo(room));
    if (width() > room.width() || height() > room.height()) resize(size().boundedTo(room));
    const QSize outer = size() + frame;
    const int left =
        std::clamp(framed.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int top =
        std::clamp(framed.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (left != framed.x() || top != framed.y()) move(left, top);
}

WindowPlacement MainWindow::currentPlacement() const {
    WindowPlacement p;
    p.max = isMaximized();
    // A maximised window keeps the size it returns to.
    const QRect normal = p.max ? normalGeometry() : QRect(pos(), size());
    p.left = normal.x();
    p.top = normal.y();
    p.width = normal.width();
    p.height = normal.height();
    p.hasLeft = p.hasTop = p.hasWidth = p.hasHeight = true;
    return p;
}

void MainWindow::setupFormDisplay() {
    ReminderTable& table = state_.table;
    markExpired(table, state_.clock.now());
    std::vector<ListEntry> entries;
    entries.reserve(static_cast<std::size_t>(table.numReminders));
    for (int i = 1; i <= table.numReminders; ++i) entries.push_back({fieldText(table[i].name), i});
    // One sort and one reset of the list, not one insertion in the middle per reminder.
    listBox->assign(std::move(entries));
    fillNumEntries();
    if (table.numReminders > 0) {
        alarmCheckBox->setChecked(table[1].alarm == 1);
        listBox->setItemIndex(0);
        editor->fillEditForm(listBox->itemIndex(0));
    } else {
        editor->clearForm();
        editor->editorModified = false;
        editor->editorIndex = 0;
    }
    // An import or a move of the data location refills the list: the status bar and the due label
    // must speak of the new table, not of the reminder selected before.
    refresh();
}

void MainWindow::fillNumEntries() {
    const int n = state_.table.numReminders;
    entriesLabel->setText(n == 1 ? QStringLiteral("1 entry ") : QStringLiteral("%1 entries ").arg(n));
    entriesLabel->adjustSize();
    entriesLabel->move(listBox->x() + listBox->width() - entriesLabel->width(),
                       listBox->y() + listBox->height());
}

void MainWindow::showPublishMessage(const QString& text) {
    constexpr int shownMs = 20000;
    statusBar()->showMessage(text, shownMs);
}

bool MainWindow::checkToSave() {
    return editor->checkToSave();
}
void MainWindow::fillEditForm(int i) {
    editor->fillEditForm(i);
}
bool MainWindow::editorModified() const {
    return editor->editorModified;
}
int MainWindow::selectedReminder() const {
    return listBox->selectedReminder();
}

void MainWindow::addButtonClicked() {
    editor->addButtonClicked();
}
void MainWindow::deleteButtonClicked() {
    editor->deleteButtonClicked();
}
void MainWindow::saveButtonClicked() {
    editor->saveButtonClicked();
}
void MainWindow::lbclick() {
    editor->lbclick();
}

void MainWindow::searchReminders(bool showMessage) {
    const std::string text = searchText(stored(searchEdit->text()));
    if (text.empty() || listBox->count() < 2) return;
    const SearchOutcome outcome = searchList(listBox->count(), listBox->itemIndex(), [&](int k) {
        return quillory::searchMatches(text, listBox->itemText(k), state_.table[listBox->itemIndex(k)]);
    });
    if (outcome.found >= 0) {
        // Unsaved changes of the form are replaced, not offered for saving.
        listBox->setItemIndex(outcome.found);
        editor->fillEditForm(listBox->itemIndex(outcome.found));
        refresh();
    } else if (!outcome.selectedMatches && showMessage) {
        state_.dialogs.informationBox("      Text not found      ");
    }
}

MainWindow::~MainWindow() = default;

bool MainWindow::singleReminderOnScreen() const {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<const ReminderWindow*>(w) != nullptr && w->isVisible()) return true;
    return false;
}

NotifyContext MainWindow::notifyContext() {
    return NotifyContext(state_, sound_, opener_, fullScreenInFront, this);
}

void MainWindow::refresh() {
    if (state_.flags.checkMode) return;
    const double now = state_.clock.now();
    std::string msg;
    if (isVisible() && !singleReminderOnScreen() && listBox->count() > 0) {
        const int i = listBox->selectedReminder();
        if (i >= 1 && i <= state_.table.numReminders)
            msg = selectedReminderMessage(state_.rule, i, now, state_.locale);
    }
    const QFontMetrics metrics(sb->font());
    const auto width = [&](std::string_view s) { return metrics.horizontalAdvance(shown(s)); };
    const int w0 = width(statusPrefix(now, state_.locale)) + 10;
    sb->setText(
        shown(fitStatusText(statusText(now, msg, state_.locale), sb->contentsRect().width() - w0, width)));
    doReminderDueLabel();
    fillNumEntries();
}

void MainWindow::doReminderDueLabel() {
    if (!isVisible() || singleReminderOnScreen() || listBox->count() == 0) return;
    const DueLabel label = quillory::reminderDueLabel(state_.rule, listBox->listOrder(), state_.clock.now());
    reminderDueLabel->setText(shown(label.caption));
    reminderDueLabel->setStyleSheet(label.colour == DueLabelColour::Green ? QStringLiteral("color: #008000")
                                                                          : QStringLiteral("color: #808080"));
    centreReminderDueLabel();
}

void MainWindow::centreReminderDueLabel() {
    reminderDueLabel->adjustSize();
    reminderDueLabel->move(dueFrame->x() + (dueFrame->width() - reminderDueLabel->width()) / 2,
                           dueFrame->y() + (dueFrame->height() - reminderDueLabel->height()) / 2);
}

void MainWindow::arrangeBottomRow() {
    const int cw = client_->width();
    const int ch = client_->height();
    // The bottom row keeps its designed distance to the right and bottom edges.
    const int designClientHeight = designHeight - statusBarHeight;
    for (const Anchored& a : bottomRow_)
        a.widget->move(cw - px(designWidth - a.left), ch - px(designClientHeight - bottomRowTop));

    editor->move(cw - editor->width() - 24, editor->y());
    listBox->resize(editor->x() - 50, deleteButton->y() - px(30) - listBox->y());
    entriesLabel->move(listBox->x() + listBox->width() - entriesLabel->width(),
                       listBox->y() + listBox->height());
    menuButton->move(cw - menuButton->width() - 22, 0);
    alarmCheckBox->move(editor->x() + px(240), editor->y() + editor->height() + 26);
    searchEdit->move(editor->x(), alarmCheckBox->y() - 4);
    searchLabel->move(editor->x(), searchEdit->y() - searchLabel->height());
    searchButton->move(searchEdit->x() + searchEdit->width() + 4, searchEdit->y() + 1);
    dueFrame->setGeometry(editor->x(), listBox->y() + listBox->height() - dueFrame->height(), editor->width(),
                          dueFrame->height());
    centreReminderDueLabel();
    picture->move(editor->x() + editor->width() - picture->width(), editor->y() + editor->height() + 6);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    arrangeBottomRow();
    fitOnceFramed();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    fitOnceFramed();
}

void MainWindow::fitOnceFramed() {
    // The window manager adds its frame after the window is shown: fitted again once it is there.
    if (!fitPending_ || frameGeometry() == geometry()) return;
    fitPending_ = false;
    // Once the window system has placed the window in its frame.
    QTimer::singleShot(0, this, &MainWindow::fitOnScreen);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous() || state_.flags.checkMode) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, &MainWindow::fitOnScreen);
    arrangeBottomRow();
    if (state_.table.numReminders == 0) editor->nameEdit->setFocus();
    editor->editorModified = false;
    editor->setDateHint();
    refresh();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool overNotes = event->type() == QEvent::Enter || event->type() == QEvent::ToolTip;
    if (watched == editor->notesButton && overNotes) {
        notesButtonHovered();
        if (event->type() == QEvent::ToolTip) {
            // Long notes would make one line across the screen: the hint is shown as wrapped text.
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(),
                               Qt::convertFromPlainText(editor->notesButton->toolTip(), Qt::WhiteSpaceNormal),
                               editor->notesButton);
            return true;
        }
    }
    if (watched == searchEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            searchReminders(true);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::menuButtonClicked() {
    menu->popup(QCursor::pos());
}

void MainWindow::alarmCheckBoxClicked() {
    // The option lives in record 1; with no reminders there is nowhere to keep it.
    if (state_.table.numReminders > 0) state_.table[1].alarm = alarmCheckBox->isChecked() ? 1 : 0;
}

void MainWindow::checkButtonClicked() {
    // Cancel stops the check: it ends by refilling the editor from the table, which would throw away the
    // changes the user has just chosen to keep. No lets it go on, as the changes were declined.
    if (!checkToSave()) return;
    NotifyContext context = notifyContext();
    interactiveCheck(context, [this] { refresh(); });
    // So that a "Dealt with" tick made in a pop-up shows in the editor.
    if (const int i = selectedReminder(); i >= 1) fillEditForm(i);
}

EditorHooks MainWindow::pageHooks() {
    return {[this] { return checkToSave(); }, [this] { return editorModified(); },
            [this] { saveButtonClicked(); }};
}

void MainWindow::reportButtonClicked() {
    // The report numbers its rows by list position.
    reportCommand(state_, this, listBox->listOrder(), pageHooks(), opener_);
}
void MainWindow::lookAheadButtonClicked() {
    lookAheadCommand(state_, this, pageHooks(), opener_);
}
void MainWindow::calendarButtonClicked() {
    calendarCommand(state_, this, pageHooks(), opener_);
}
void MainWindow::notesButtonClicked() {
    openNotes(state_, selectedReminder(), editor->editorNew, this);
}
void MainWindow::notesButtonHovered() {
    editor->notesButton->setToolTip(notesButtonHint(state_, selectedReminder()));
}
void MainWindow::exportDataFileClicked() {
    exportRemindersDat(state_.table, state_.files, state_.dialogs);
}
void MainWindow::exportCsvClicked() {
    exportRemindersAsCsv(state_.table, state_.locale, state_.flags.dataFilePath, state_.dialogs);
}
void MainWindow::exportICalendarClicked() {
    ical_.exportReminders(state_.table, state_.flags.dataFilePath, state_.clock.now(),
                          std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()),
                          state_.dialogs);
}
void MainWindow::importDataFileClicked() {
    importRemindersDat(dataFileAccess(state_), ImportSource::DataFile, [this] { setupFormDisplay(); });
}
void MainWindow::importBackupItemClicked() {
    importRemindersDat(dataFileAccess(state_), ImportSource::AutoBackup, [this] { setupFormDisplay(); });
}
void MainWindow::importICalendarClicked() {
    // The new reminders are written with the table at once: changes still in the editor go first.
    if (!checkToSave()) return;
    ical_.importFile(dataFileAccess(state_), state_.locale, [this] { setupFormDisplay(); });
}
void MainWindow::optionsClicked() {
    // A change of the data location saves the table and refills the editor from the new file: changes
    // still in the editor are offered for saving first, or they would be lost without a word.
    if (!checkToSave()) return;
    const DesktopServices& services = host_.services();
    quillory::showOptions(
        state_,
        {services.folders, services.autostart, programLocation(state_.flags),
         QCoreApplication::applicationFilePath().toStdString(), [this] { setupFormDisplay(); }},
        services.ical, services.secrets, this);
}

void MainWindow::helpButtonClicked() {
    openHelpPage(state_.flags.exeFolder, opener_);
}

void MainWindow::aboutButtonClicked() {
    showAboutDialog(
        state_, [this] { setupFormDisplay(); }, opener_, this);
}

void MainWindow::deleteNotesFile(int j) {
    deleteNotes(state_.flags.dataFilePath, state_.table[j].id);
}
void MainWindow::openItem(const QString& text) {
    NotifyContext context = notifyContext();
    executeItem(context, stored(text));
}

void MainWindow::quitButtonClicked() {
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!host_.okToQuit()) {
        event->ignore();
        return;
    }
    event->accept();
    host_.endProgram();
}

}  // namespace quillory
