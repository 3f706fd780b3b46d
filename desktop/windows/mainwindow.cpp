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
#include "platform/autostart.h"
#include "platform/datafolders.h"

namespace quillory {

namespace {

// The design places the bottom row 53 pixels above the client's bottom edge, the status bar included.
constexpr int bottomrowtop = 685;
constexpr int statusbarheight = 24;
constexpr int bottomrowheight = 47;

}  // namespace

int MainWindow::px(int design) const {
    return designpixels(this, design);
}

MainWindow::MainWindow(ProgramState& state, MainWindowHost& host, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      host_(host),
      ownsound_(std::make_unique<LazySoundPlayer>()),
      ownopener_(std::make_unique<DesktopOpenAction>()),
      ical_(std::make_unique<IcalCommands>()),
      sound_(ownsound_.get()),
      opener_(ownopener_.get()) {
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

    reminderslabel = new QLabel(QStringLiteral("Reminders:"), client_);
    place(reminderslabel, 23, 30, 200, 22);
    listbox = new ReminderListBox(state_.table, px(23), client_);
    listbox->setObjectName(QStringLiteral("listbox"));
    place(listbox, 23, 54, 378, 549);
    entrieslabel = new QLabel(client_);
    entrieslabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    editor = new ReminderEditor(state_, *listbox, client_);
    editor->setObjectName(QStringLiteral("GroupBox1"));
    editor->move(px(430), px(30));

    searchlabel = new QLabel(QStringLiteral("Search for:"), client_);
    searchlabel->resize(px(150), px(22));
    searchedit = new QLineEdit(client_);
    searchedit->setMaxLength(100);
    searchedit->resize(px(150), px(30));
    searchedit->installEventFilter(this);
    searchbutton = new QPushButton(QStringLiteral("Search"), client_);
    searchbutton->setToolTip(QStringLiteral("Search the list of entries for text"));
    searchbutton->resize(px(80), px(28));

    alarmcheckbox = new QCheckBox(QStringLiteral("Alarm bell"), client_);
    alarmcheckbox->setToolTip(QStringLiteral("Play a sound with a reminder"));
    alarmcheckbox->resize(px(130), px(26));

    dueframe = new QFrame(client_);
    // A sunken box: a sunken panel's light lower and right edges vanish against the window's background.
    dueframe->setFrameShape(QFrame::Box);
    dueframe->setFrameShadow(QFrame::Sunken);
    dueframe->resize(px(420), px(64));
    reminderduelabel = new QLabel(QStringLiteral("- No reminders are current -"), client_);
    QFont duefont(QStringLiteral("Tahoma"));
    duefont.setPixelSize(px(19));
    duefont.setBold(true);
    reminderduelabel->setFont(duefont);
    reminderduelabel->setAlignment(Qt::AlignCenter);
    reminderduelabel->setStyleSheet(QStringLiteral("color: #808080"));

    picture = new QLabel(client_);
    picture->resize(px(72), px(64));
    picture->setPixmap(
        svgpicture(QStringLiteral(":/images/fingerstring.svg"), picture->size(), devicePixelRatioF()));

    menubutton = new QPushButton(QStringLiteral("Menu"), client_);
    menubutton->resize(px(64), px(31));

    deletebutton = bottombutton("&Delete", "Delete currently displayed reminder", 49, 91);
    addbutton = bottombutton("&New", "Create a new reminder", 156, 74);
    buttonseparator = new QFrame(client_);
    buttonseparator->setFrameShape(QFrame::VLine);
    buttonseparator->setFrameShadow(QFrame::Sunken);
    buttonseparator->resize(px(4), px(bottomrowheight));
    bottomrow_.push_back({buttonseparator, 256});
    reportbutton = bottombutton("&Report", "Create a report for printing", 286, 97);
    lookaheadbutton = bottombutton("&Look ahead", "List reminders for a specified period", 398, 140);
    calendarbutton = bottombutton("Calendar", "Display reminders in a monthly \"wall\" calendar", 553, 106);
    checkbutton = bottombutton("&Check reminders", "See if you need to be reminded", 673, 193);
    helpbutton = bottombutton("&Help", "Help on this program", 880, 66);
    aboutbutton = bottombutton("&?", "About this program", 959, 34);
    quitbutton = bottombutton("&Quit", "Bye", 1004, 71);
    aboutbutton->setAccessibleName(aboutbutton->toolTip());  // "?" says nothing to a screen reader
    reminderslabel->setBuddy(listbox);
    searchlabel->setBuddy(searchedit);

    sb = new QLabel(this);
    statusBar()->addWidget(sb, 1);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(px(statusbarheight));

    buildmenu();

    refreshtimer = new QTimer(this);
    refreshtimer->setInterval(30000);
    connect(refreshtimer, &QTimer::timeout, this, &MainWindow::refresh);
    refreshtimer->start();

    connect(listbox, &ReminderListBox::itemchosen, this, &MainWindow::lbclick);
    connect(listbox, &ReminderListBox::currentclicked, this, [this] {
        // Going back from a new, unsaved form to the reminder still selected.
        if (editor->editornew) lbclick();
    });
    connect(listbox, &ReminderListBox::deletepressed, this, &MainWindow::deletebuttonclick);
    connect(editor, &ReminderEditor::refreshrequested, this, &MainWindow::refresh);
    connect(editor, &ReminderEditor::notesrequested, this, &MainWindow::notesbuttonclick);
    editor->notesbutton->installEventFilter(this);  // its hint shows the notes
    connect(editor, &ReminderEditor::deletingreminder, this, &MainWindow::deletenotesfile);
    connect(editor, &ReminderEditor::openitem, this, &MainWindow::openitem);
    connect(editor, &ReminderEditor::tablechanged, this, [this] { host_.tablechanged(); });
    connect(searchbutton, &QPushButton::clicked, this, [this] { searchreminders(true); });
    connect(searchedit, &QLineEdit::textChanged, this, [this] {
        if (isVisible()) searchreminders(false);
    });
    connect(alarmcheckbox, &QCheckBox::clicked, this, &MainWindow::alarmcheckboxclick);
    connect(menubutton, &QPushButton::clicked, this, &MainWindow::menubuttonclick);
    connect(deletebutton, &QPushButton::clicked, this, &MainWindow::deletebuttonclick);
    connect(addbutton, &QPushButton::clicked, this, &MainWindow::addbuttonclick);
    connect(reportbutton, &QPushButton::clicked, this, &MainWindow::reportbuttonclick);
    connect(lookaheadbutton, &QPushButton::clicked, this, &MainWindow::lookaheadbuttonclick);
    connect(calendarbutton, &QPushButton::clicked, this, &MainWindow::calendarbuttonclick);
    connect(checkbutton, &QPushButton::clicked, this, &MainWindow::checkbuttonclick);
    connect(helpbutton, &QPushButton::clicked, this, &MainWindow::helpbuttonclick);
    connect(aboutbutton, &QPushButton::clicked, this, &MainWindow::aboutbuttonclick);
    connect(quitbutton, &QPushButton::clicked, this, &MainWindow::quitbuttonclick);

    // F1 anywhere in the window opens the help, before any control sees the key.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &MainWindow::helpbuttonclick);

    // Enter presses the focused button, as it does in the dialogs.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(true);

    setMinimumSize(designminimum());
    resize(px(designwidth), px(designheight));
    arrangebottomrow();
}

QPushButton* MainWindow::bottombutton(const char* caption, const char* hint, int left, int width) {
    auto* button = new QPushButton(QString::fromUtf8(caption), client_);
    button->setToolTip(QString::fromUtf8(hint));
    button->resize(px(width), px(bottomrowheight));
    bottomrow_.push_back({button, left});
    return button;
}

void MainWindow::buildmenu() {
    menu = new QMenu(this);
    const auto item = [this](const char* caption, void (MainWindow::*slot)()) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    item("&New", &MainWindow::addbuttonclick);
    item("&Delete", &MainWindow::deletebuttonclick);
    menu->addSeparator();
    item("&Save", &MainWindow::savebuttonclick);
    menu->addSeparator();
    item("&Report", &MainWindow::reportbuttonclick);
    item("&Look ahead", &MainWindow::lookaheadbuttonclick);
    item("Ca&lendar", &MainWindow::calendarbuttonclick);
    item("&Check reminders", &MainWindow::checkbuttonclick);
    menu->addSeparator();
    item("No&tes", &MainWindow::notesbuttonclick);
    menu->addSeparator();
    item("E&xport Reminders.dat", &MainWindow::exportdatafileclick);
    item("&Export Reminders as CSV file", &MainWindow::exportcsvclick);
    item("Export Reminders as &iCalendar file...", &MainWindow::exporticalendarclick);
    item("I&mport Reminders.dat", &MainWindow::importdatafileclick);
    item("Import from an auto-&backup", &MainWindow::importbackupitemclick);
    item("Import &iCalendar file...", &MainWindow::importicalendarclick);
    menu->addSeparator();
    item("&Options", &MainWindow::optionsclick);
    menu->addSeparator();
    item("&Help", &MainWindow::helpbuttonclick);
    item("&About", &MainWindow::aboutbuttonclick);
    menu->addSeparator();
    item("&Quit", &MainWindow::quitbuttonclick);
    forcereminderstofront = menu->addAction(QStringLiteral("Force reminders to front"));
    forcereminderstofront->setCheckable(true);
    forcereminderstofront->setChecked(true);
    forcereminderstofront->setVisible(false);
}

QSize MainWindow::designminimum() const {
    return {px(892 - 16), px(740 - 39)};  // the designed minimum is of the framed window
}

void MainWindow::applyplacement(const WindowPlacement& placement) {
    if (placement.MAX) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    resize(placement.hasWidth ? placement.Width : width(), placement.hasHeight ? placement.Height : height());
    move(placement.hasLeft ? placement.Left : x(), placement.hasTop ? placement.Top : y());
    fitonscreen();
}

void MainWindow::fitonscreen() {
    // Check mode parks the window off the screen on purpose; a maximised window is the screen's.
    if (state_.flags.checkmode || isMaximized() || isFullScreen()) return;
    const QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (s == nullptr) return;
    const QRect area = s->availableGeometry();
    // The window manager's frame, once it is known; the placement is of the framed window.
    const QRect framed = frameGeometry(), inner = geometry();
    const QSize frame = framed.size() - inner.size();
    const QSize room = (area.size() - frame).expandedTo(QSize(1, 1));
    setMinimumSize(designminimum().boundedTo(room));
    if (width() > room.width() || height() > room.height()) resize(size().boundedTo(room));
    const QSize outer = size() + frame;
    const int left =
        std::clamp(framed.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int top =
        std::clamp(framed.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (left != framed.x() || top != framed.y()) move(left, top);
}

WindowPlacement MainWindow::currentplacement() const {
    WindowPlacement p;
    p.MAX = isMaximized();
    // A maximised window keeps the size it returns to.
    const QRect normal = p.MAX ? normalGeometry() : QRect(pos(), size());
    p.Left = normal.x();
    p.Top = normal.y();
    p.Width = normal.width();
    p.Height = normal.height();
    p.hasLeft = p.hasTop = p.hasWidth = p.hasHeight = true;
    return p;
}

void MainWindow::setupformdisplay() {
    ReminderTable& table = state_.table;
    markexpired(table, state_.clock.now());
    std::vector<ListEntry> entries;
    entries.reserve(static_cast<std::size_t>(table.numreminders));
    for (int i = 1; i <= table.numreminders; ++i) entries.push_back({fieldtext(table[i].name), i});
    // One sort and one reset of the list, not one insertion in the middle per reminder.
    listbox->assign(std::move(entries));
    fillnumentries();
    if (table.numreminders > 0) {
        alarmcheckbox->setChecked(table[1].alarm == 1);
        listbox->setitemindex(0);
        editor->filleditform(listbox->itemindex(0));
    } else {
        editor->clearform();
        editor->editormodified = false;
        editor->editorindex = 0;
    }
    // An import or a move of the data location refills the list: the status bar and the due label
    // must speak of the new table, not of the reminder selected before.
    refresh();
}

void MainWindow::fillnumentries() {
    const int n = state_.table.numreminders;
    entrieslabel->setText(n == 1 ? QStringLiteral("1 entry ") : QStringLiteral("%1 entries ").arg(n));
    entrieslabel->adjustSize();
    entrieslabel->move(listbox->x() + listbox->width() - entrieslabel->width(),
                       listbox->y() + listbox->height());
}

void MainWindow::showpublishmessage(const QString& text) {
    constexpr int shownms = 20000;
    statusBar()->showMessage(text, shownms);
}

bool MainWindow::checktosave() {
    return editor->checktosave();
}
void MainWindow::filleditform(int i) {
    editor->filleditform(i);
}
bool MainWindow::editormodified() const {
    return editor->editormodified;
}
int MainWindow::selectedreminder() const {
    return listbox->selectedreminder();
}

void MainWindow::addbuttonclick() {
    editor->addbuttonclick();
}
void MainWindow::deletebuttonclick() {
    editor->deletebuttonclick();
}
void MainWindow::savebuttonclick() {
    editor->savebuttonclick();
}
void MainWindow::lbclick() {
    editor->lbclick();
}

void MainWindow::searchreminders(bool showmessage) {
    const std::string text = searchtext(stored(searchedit->text()));
    if (text.empty() || listbox->count() < 2) return;
    const SearchOutcome outcome = searchlist(listbox->count(), listbox->itemindex(), [&](int k) {
        return quillory::searchmatches(text, listbox->itemtext(k), state_.table[listbox->itemindex(k)]);
    });
    if (outcome.found >= 0) {
        // Unsaved changes of the form are replaced, not offered for saving.
        listbox->setitemindex(outcome.found);
        editor->filleditform(listbox->itemindex(outcome.found));
        refresh();
    } else if (!outcome.selectedmatches && showmessage) {
        state_.dialogs.informationbox("      Text not found      ");
    }
}

MainWindow::~MainWindow() = default;

bool MainWindow::singlereminderonscreen() const {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<const ReminderWindow*>(w) != nullptr && w->isVisible()) return true;
    return false;
}

NotifyContext MainWindow::notifycontext() {
    return NotifyContext(state_, *sound_, *opener_, fullscreeninfront, this);
}

void MainWindow::setpopupservices(SoundPlayer& sound, OpenAction& opener) {
    sound_ = &sound;
    opener_ = &opener;
}

void MainWindow::refresh() {
    if (state_.flags.checkmode) return;
    const double now = state_.clock.now();
    std::string msg;
    if (isVisible() && !singlereminderonscreen() && listbox->count() > 0) {
        const int i = listbox->selectedreminder();
        if (i >= 1 && i <= state_.table.numreminders)
            msg = selectedremindermessage(state_.rule, i, now, state_.locale);
    }
    const QFontMetrics metrics(sb->font());
    const auto width = [&](std::string_view s) { return metrics.horizontalAdvance(shown(s)); };
    const int w0 = width(statusprefix(now, state_.locale)) + 10;
    sb->setText(
        shown(fitstatustext(statustext(now, msg, state_.locale), sb->contentsRect().width() - w0, width)));
    doreminderduelabel();
    fillnumentries();
}

void MainWindow::doreminderduelabel() {
    if (!isVisible() || singlereminderonscreen() || listbox->count() == 0) return;
    const DueLabel label = quillory::reminderduelabel(state_.rule, listbox->listorder(), state_.clock.now());
    reminderduelabel->setText(shown(label.caption));
    reminderduelabel->setStyleSheet(label.colour == DueLabelColour::green ? QStringLiteral("color: #008000")
                                                                          : QStringLiteral("color: #808080"));
    centrereminderduelabel();
}

void MainWindow::centrereminderduelabel() {
    reminderduelabel->adjustSize();
    reminderduelabel->move(dueframe->x() + (dueframe->width() - reminderduelabel->width()) / 2,
                           dueframe->y() + (dueframe->height() - reminderduelabel->height()) / 2);
}

void MainWindow::arrangebottomrow() {
    const int cw = client_->width();
    const int ch = client_->height();
    // The bottom row keeps its designed distance to the right and bottom edges.
    const int designclientheight = designheight - statusbarheight;
    for (const Anchored& a : bottomrow_)
        a.widget->move(cw - px(designwidth - a.left), ch - px(designclientheight - bottomrowtop));

    editor->move(cw - editor->width() - 24, editor->y());
    listbox->resize(editor->x() - 50, deletebutton->y() - px(30) - listbox->y());
    entrieslabel->move(listbox->x() + listbox->width() - entrieslabel->width(),
                       listbox->y() + listbox->height());
    menubutton->move(cw - menubutton->width() - 22, 0);
    alarmcheckbox->move(editor->x() + px(240), editor->y() + editor->height() + 26);
    searchedit->move(editor->x(), alarmcheckbox->y() - 4);
    searchlabel->move(editor->x(), searchedit->y() - searchlabel->height());
    searchbutton->move(searchedit->x() + searchedit->width() + 4, searchedit->y() + 1);
    dueframe->setGeometry(editor->x(), listbox->y() + listbox->height() - dueframe->height(), editor->width(),
                          dueframe->height());
    centrereminderduelabel();
    picture->move(editor->x() + editor->width() - picture->width(), editor->y() + editor->height() + 6);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    arrangebottomrow();
    fitonceframed();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    fitonceframed();
}

void MainWindow::fitonceframed() {
    // The window manager adds its frame after the window is shown: fitted again once it is there.
    if (!fitpending_ || frameGeometry() == geometry()) return;
    fitpending_ = false;
    // Once the window system has placed the window in its frame.
    QTimer::singleShot(0, this, &MainWindow::fitonscreen);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous() || state_.flags.checkmode) return;
    fitpending_ = true;
    QTimer::singleShot(0, this, &MainWindow::fitonscreen);
    arrangebottomrow();
    if (state_.table.numreminders == 0) editor->nameedit->setFocus();
    editor->editormodified = false;
    editor->setdatehint();
    refresh();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool overnotes = event->type() == QEvent::Enter || event->type() == QEvent::ToolTip;
    if (watched == editor->notesbutton && overnotes) {
        notesbuttonhovered();
        if (event->type() == QEvent::ToolTip) {
            // Long notes would make one line across the screen: the hint is shown as wrapped text.
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(),
                               Qt::convertFromPlainText(editor->notesbutton->toolTip(), Qt::WhiteSpaceNormal),
                               editor->notesbutton);
            return true;
        }
    }
    if (watched == searchedit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            searchreminders(true);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::menubuttonclick() {
    menu->popup(QCursor::pos());
}

void MainWindow::alarmcheckboxclick() {
    // The option lives in record 1; with no reminders there is nowhere to keep it.
    if (state_.table.numreminders > 0) state_.table[1].alarm = alarmcheckbox->isChecked() ? 1 : 0;
}

void MainWindow::checkbuttonclick() {
    // Cancel stops the check: it ends by refilling the editor from the table, which would throw away the
    // changes the user has just chosen to keep. No lets it go on, as the changes were declined.
    if (!checktosave()) return;
    NotifyContext context = notifycontext();
    interactivecheck(context, [this] { refresh(); });
    // So that a "Dealt with" tick made in a pop-up shows in the editor.
    if (const int i = selectedreminder(); i >= 1) filleditform(i);
}

EditorHooks MainWindow::pagehooks() {
    return {[this] { return checktosave(); }, [this] { return editormodified(); },
            [this] { savebuttonclick(); }};
}

void MainWindow::reportbuttonclick() {
    // The report numbers its rows by list position.
    reportcommand(state_, this, listbox->listorder(), pagehooks(), *opener_);
}
void MainWindow::lookaheadbuttonclick() {
    lookaheadcommand(state_, this, pagehooks(), *opener_);
}
void MainWindow::calendarbuttonclick() {
    calendarcommand(state_, this, pagehooks(), *opener_);
}
void MainWindow::notesbuttonclick() {
    opennotes(state_, selectedreminder(), editor->editornew, this);
}
void MainWindow::notesbuttonhovered() {
    editor->notesbutton->setToolTip(notesbuttonhint(state_, selectedreminder()));
}
void MainWindow::exportdatafileclick() {
    exportremindersdat(state_.table, state_.files, state_.dialogs);
}
void MainWindow::exportcsvclick() {
    exportremindersascsv(state_.table, state_.locale, state_.flags.datafilepath, state_.dialogs);
}
void MainWindow::exporticalendarclick() {
    ical_->exportreminders(state_.table, state_.flags.datafilepath, state_.clock.now(),
                           std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()),
                           state_.dialogs);
}
void MainWindow::importdatafileclick() {
    importremindersdat(datafileaccess(state_), ImportSource::datafile, [this] { setupformdisplay(); });
}
void MainWindow::importbackupitemclick() {
    importremindersdat(datafileaccess(state_), ImportSource::autobackup, [this] { setupformdisplay(); });
}
void MainWindow::importicalendarclick() {
    // The new reminders are written with the table at once: changes still in the editor go first.
    if (!checktosave()) return;
    ical_->importfile(datafileaccess(state_), state_.locale, [this] { setupformdisplay(); });
}
void MainWindow::optionsclick() {
    // A change of the data location saves the table and refills the editor from the new file: changes
    // still in the editor are offered for saving first, or they would be lost without a word.
    if (!checktosave()) return;
    FreedesktopAutostart autostart;
    quillory::showoptions(
        state_,
        {host_.datafolders(), autostart, programlocation(state_.flags),
         QCoreApplication::applicationFilePath().toStdString(), [this] { setupformdisplay(); }},
        this, host_.secretstore());
}

void MainWindow::helpbuttonclick() {
    openhelppage(state_.flags.exefolder, *opener_);
}

void MainWindow::aboutbuttonclick() {
    showaboutdialog(
        state_, [this] { setupformdisplay(); }, this, opener_);
}

const SpecialFolders& MainWindowHost::datafolders() const {
    static const EnvironmentFolders folders;
    return folders;
}

void MainWindow::deletenotesfile(int j) {
    deletenotes(state_.flags.datafilepath, state_.table[j].id);
}
void MainWindow::openitem(const QString& text) {
    NotifyContext context = notifycontext();
    ExecuteItem(context, stored(text));
}

void MainWindow::quitbuttonclick() {
    close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!host_.oktoquit()) {
        event->ignore();
        return;
    }
    event->accept();
    host_.endprogram();
}

}  // namespace quillory
