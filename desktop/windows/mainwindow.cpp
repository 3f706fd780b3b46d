#include "desktop/windows/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTimer>

#include "desktop/check/check.h"
#include "engine/ports/dialogs.h"
#include "desktop/windows/reminderwindow.h"
#include "platform/datafolders.h"
#include "desktop/ports/foreground.h"
#include "desktop/ports/openaction.h"
#include "desktop/ports/sound.h"
#include "desktop/ports/widgettext.h"
#include "engine/schedule/nextdate.h"
#include "engine/store/csvexport.h"
#include "engine/record/dates.h"
#include "engine/ports/clock.h"
#include "engine/store/exportimport.h"
#include "engine/store/notes.h"
#include "desktop/windows/optionsdialog.h"
#include "engine/record/text.h"
#include "desktop/windows/aboutdialog.h"
#include "desktop/windows/designscale.h"
#include "desktop/app/help.h"
#include "desktop/windows/noteswindow.h"
#include "desktop/windows/remindereditor.h"
#include "desktop/windows/reminderlistbox.h"
#include "engine/editor/search.h"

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
      ownsound_(std::make_unique<QtSoundPlayer>()),
      ownopener_(std::make_unique<DesktopOpenAction>()),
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

    Label2 = new QLabel(QStringLiteral("Reminders:"), client_);
    place(Label2, 23, 30, 200, 22);
    lb = new ReminderListBox(state_.table, px(23), client_);
    lb->setObjectName(QStringLiteral("lb"));
    place(lb, 23, 54, 378, 549);
    entrieslabel = new QLabel(client_);
    entrieslabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    editor = new ReminderEditor(state_, *lb, client_);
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

    Bevel1 = new QFrame(client_);
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->resize(px(420), px(64));
    reminderduelabel = new QLabel(QStringLiteral("- No reminders are current -"), client_);
    QFont duefont(QStringLiteral("Tahoma"));
    duefont.setPixelSize(px(19));
    duefont.setBold(true);
    reminderduelabel->setFont(duefont);
    reminderduelabel->setAlignment(Qt::AlignCenter);
    reminderduelabel->setStyleSheet(QStringLiteral("color: #808080"));

    Image1 = new QLabel(client_);
    Image1->resize(px(72), px(64));
    {
        QSvgRenderer picture(QStringLiteral(":/images/fingerstring.svg"));
        const qreal ratio = devicePixelRatioF();
        QPixmap pixmap((QSizeF(Image1->size()) * ratio).toSize());
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        picture.render(&painter);  // stretched to the picture's box
        painter.end();
        pixmap.setDevicePixelRatio(ratio);
        Image1->setPixmap(pixmap);
    }

    menubutton = new QPushButton(QStringLiteral("Menu"), client_);
    menubutton->resize(px(64), px(31));

    deletebutton = bottombutton("&Delete", "Delete currently displayed reminder", 49, 91);
    Addbutton = bottombutton("&New", "Create a new reminder", 156, 74);
    Bev2 = new QFrame(client_);
    Bev2->setFrameShape(QFrame::VLine);
    Bev2->setFrameShadow(QFrame::Sunken);
    Bev2->resize(px(4), px(bottomrowheight));
    bottomrow_.push_back({Bev2, 256});
    reportbutton = bottombutton("&Report", "Create a report for printing", 286, 97);
    lookaheadbutton = bottombutton("&Look ahead", "List reminders for a specified period", 398, 140);
    calendarbutton = bottombutton("Calendar", "Display reminders in a monthly \"wall\" calendar", 553, 106);
    checkbutton = bottombutton("&Check reminders", "See if you need to be reminded", 673, 193);
    helpbutton = bottombutton("&Help", "Help on this program", 880, 66);
    aboutbutton = bottombutton("&?", "About this program", 959, 34);
    quitbutton = bottombutton("&Quit", "Bye", 1004, 71);

    sb = new QLabel(this);
    statusBar()->addWidget(sb, 1);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(px(statusbarheight));

    buildmenu();

    Timer1 = new QTimer(this);
    Timer1->setInterval(30000);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    Timer1->start();

    connect(lb, &ReminderListBox::itemchosen, this, &MainWindow::lbClick);
    connect(lb, &ReminderListBox::currentclicked, this, [this] {
        // Going back from a new, unsaved form to the reminder still selected.
        if (editor->editornew) lbClick();
    });
    connect(lb, &ReminderListBox::deletepressed, this, &MainWindow::deletebuttonClick);
    connect(editor, &ReminderEditor::refreshrequested, this, &MainWindow::Timer1Timer);
    connect(editor, &ReminderEditor::notesrequested, this, &MainWindow::notesbuttonClick);
    editor->notesbutton->installEventFilter(this);  // its hint shows the notes
    connect(editor, &ReminderEditor::deletingreminder, this, &MainWindow::deletenotesfile);
    connect(editor, &ReminderEditor::openitem, this, &MainWindow::openitem);
    connect(searchbutton, &QPushButton::clicked, this, [this] { searchreminders(true); });
    connect(searchedit, &QLineEdit::textChanged, this, [this] {
        if (isVisible()) searchreminders(false);
    });
    connect(alarmcheckbox, &QCheckBox::clicked, this, &MainWindow::alarmcheckboxClick);
    connect(menubutton, &QPushButton::clicked, this, &MainWindow::menubuttonClick);
    connect(deletebutton, &QPushButton::clicked, this, &MainWindow::deletebuttonClick);
    connect(Addbutton, &QPushButton::clicked, this, &MainWindow::AddbuttonClick);
    connect(reportbutton, &QPushButton::clicked, this, &MainWindow::reportbuttonClick);
    connect(lookaheadbutton, &QPushButton::clicked, this, &MainWindow::lookaheadbuttonClick);
    connect(calendarbutton, &QPushButton::clicked, this, &MainWindow::calendarbuttonClick);
    connect(checkbutton, &QPushButton::clicked, this, &MainWindow::checkbuttonClick);
    connect(helpbutton, &QPushButton::clicked, this, &MainWindow::helpbuttonClick);
    connect(aboutbutton, &QPushButton::clicked, this, &MainWindow::aboutbuttonClick);
    connect(quitbutton, &QPushButton::clicked, this, &MainWindow::quitbuttonClick);

    // F1 anywhere in the window opens the help, before any control sees the key.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &MainWindow::helpbuttonClick);

    setMinimumSize(px(892 - 16), px(740 - 39));  // the designed minimum is of the framed window
    resize(px(designwidth), px(designheight));
    FormResize();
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
    item("&New", &MainWindow::AddbuttonClick);
    item("&Delete", &MainWindow::deletebuttonClick);
    menu->addSeparator();
    item("&Save", &MainWindow::savebuttonClick);
    menu->addSeparator();
    item("&Report", &MainWindow::reportbuttonClick);
    item("&Look ahead", &MainWindow::lookaheadbuttonClick);
    item("Ca&lendar", &MainWindow::calendarbuttonClick);
    item("&Check reminders", &MainWindow::checkbuttonClick);
    menu->addSeparator();
    item("No&tes", &MainWindow::notesbuttonClick);
    menu->addSeparator();
    item("E&xport Reminders.dat", &MainWindow::ExportRemindersdat1Click);
    item("&Export Reminders as CSV file", &MainWindow::Export1Click);
    item("I&mport Reminders.dat", &MainWindow::ImportRemindersdat1Click);
    item("Import from an auto-&backup", &MainWindow::importbackupitemClick);
    menu->addSeparator();
    item("&Options", &MainWindow::O1Click);
    menu->addSeparator();
    item("&Help", &MainWindow::helpbuttonClick);
    item("&About", &MainWindow::aboutbuttonClick);
    menu->addSeparator();
    item("&Quit", &MainWindow::quitbuttonClick);
    forcereminderstofront = menu->addAction(QStringLiteral("Force reminders to front"));
    forcereminderstofront->setCheckable(true);
    forcereminderstofront->setChecked(true);
    forcereminderstofront->setVisible(false);
}

void MainWindow::applyplacement(const WindowPlacement& placement) {
    if (placement.MAX) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    resize(placement.hasWidth ? placement.Width : width(), placement.hasHeight ? placement.Height : height());
    move(placement.hasLeft ? placement.Left : x(), placement.hasTop ? placement.Top : y());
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
    const int today = wholeday(state_.clock.now());
    lb->setUpdatesEnabled(false);
    lb->clear();
    for (int i = 1; i <= table.numreminders; ++i) {
        treminder& r = table[i];
        r.expired = isexpired(r, today);
        lb->add(fieldtext(r.name), i);
    }
    lb->setUpdatesEnabled(true);
    fillnumentries();
    if (table.numreminders > 0) {
        alarmcheckbox->setChecked(table[1].alarm == 1);
        lb->setItemIndex(0);
        editor->filleditform(lb->itemindex(0));
    } else {
        editor->clearform();
        editor->editormodified = false;
        editor->editorindex = 0;
    }
    // An import or a move of the data location refills the list: the status bar and the due label
    // must speak of the new table, not of the reminder selected before.
    Timer1Timer();
}

void MainWindow::fillnumentries() {
    const int n = state_.table.numreminders;
    entrieslabel->setText(n == 1 ? QStringLiteral("1 entry ") : QStringLiteral("%1 entries ").arg(n));
    entrieslabel->adjustSize();
    entrieslabel->move(lb->x() + lb->width() - entrieslabel->width(), lb->y() + lb->height());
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
    return lb->selectedreminder();
}

void MainWindow::AddbuttonClick() {
    editor->AddbuttonClick();
}
void MainWindow::deletebuttonClick() {
    editor->deletebuttonClick();
}
void MainWindow::savebuttonClick() {
    editor->savebuttonClick();
}
void MainWindow::lbClick() {
    editor->lbClick();
}

void MainWindow::searchreminders(bool showmessage) {
    const std::string text = searchtext(stored(searchedit->text()));
    if (text.empty() || lb->count() < 2) return;
    const SearchOutcome outcome = searchlist(lb->count(), lb->itemIndex(), [&](int k) {
        return quillory::searchmatches(text, lb->itemtext(k), state_.table[lb->itemindex(k)]);
    });
    if (outcome.found >= 0) {
        // Unsaved changes of the form are replaced, not offered for saving.
        lb->setItemIndex(outcome.found);
        editor->filleditform(lb->itemindex(outcome.found));
        Timer1Timer();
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

NotifyContext MainWindow::notifycontext() { return NotifyContext(state_, *sound_, *opener_, fullscreeninfront, this); }

void MainWindow::setpopupservices(SoundPlayer& sound, OpenAction& opener) {
    sound_ = &sound;
    opener_ = &opener;
}

void MainWindow::Timer1Timer() {
    if (state_.flags.checkmode) return;
    const double now = state_.clock.now();
    std::string msg;
    if (isVisible() && !singlereminderonscreen() && lb->count() > 0) {
        const int i = lb->selectedreminder();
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
    if (!isVisible() || singlereminderonscreen() || lb->count() == 0) return;
    const DueLabel label = quillory::reminderduelabel(state_.rule, lb->listorder(), state_.clock.now());
    reminderduelabel->setText(shown(label.caption));
    reminderduelabel->setStyleSheet(label.colour == DueLabelColour::green ? QStringLiteral("color: #008000")
                                                                          : QStringLiteral("color: #808080"));
    centrereminderduelabel();
}

void MainWindow::centrereminderduelabel() {
    reminderduelabel->adjustSize();
    reminderduelabel->move(Bevel1->x() + (Bevel1->width() - reminderduelabel->width()) / 2,
                           Bevel1->y() + (Bevel1->height() - reminderduelabel->height()) / 2);
}

void MainWindow::FormResize() {
    const int cw = client_->width();
    const int ch = client_->height();
    // The bottom row keeps its designed distance to the right and bottom edges.
    const int designclientheight = designheight - statusbarheight;
    for (const Anchored& a : bottomrow_)
        a.widget->move(cw - px(designwidth - a.left), ch - px(designclientheight - bottomrowtop));

    editor->move(cw - editor->width() - 24, editor->y());
    lb->resize(editor->x() - 50, deletebutton->y() - px(30) - lb->y());
    entrieslabel->move(lb->x() + lb->width() - entrieslabel->width(), lb->y() + lb->height());
    menubutton->move(cw - menubutton->width() - 22, 0);
    alarmcheckbox->move(editor->x() + px(240), editor->y() + editor->height() + 26);
    searchedit->move(editor->x(), alarmcheckbox->y() - 4);
    searchlabel->move(editor->x(), searchedit->y() - searchlabel->height());
    searchbutton->move(searchedit->x() + searchedit->width() + 4, searchedit->y() + 1);
    Bevel1->setGeometry(editor->x(), lb->y() + lb->height() - Bevel1->height(), editor->width(),
                        Bevel1->height());
    centrereminderduelabel();
    Image1->move(editor->x() + editor->width() - Image1->width(), editor->y() + editor->height() + 6);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous() || state_.flags.checkmode) return;
    FormResize();
    if (state_.table.numreminders == 0) editor->nameedit->setFocus();
    editor->editormodified = false;
    editor->setdatehint();
    Timer1Timer();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool overnotes = event->type() == QEvent::Enter || event->type() == QEvent::ToolTip;
    if (watched == editor->notesbutton && overnotes) notesbuttonMouseMove();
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

void MainWindow::menubuttonClick() {
    menu->popup(QCursor::pos());
}

void MainWindow::alarmcheckboxClick() {
    // The option lives in record 1; with no reminders there is nowhere to keep it.
    if (state_.table.numreminders > 0) state_.table[1].alarm = alarmcheckbox->isChecked() ? 1 : 0;
}

void MainWindow::checkbuttonClick() {
    // Cancel stops the check: it ends by refilling the editor from the table, which would throw away the
    // changes the user has just chosen to keep. No lets it go on, as the changes were declined.
    if (!checktosave()) return;
    NotifyContext context = notifycontext();
    interactivecheck(context, [this] { Timer1Timer(); });
    // So that a "Dealt with" tick made in a pop-up shows in the editor.
    if (const int i = selectedreminder(); i >= 1) filleditform(i);
}

EditorHooks MainWindow::pagehooks() {
    return {[this] { return checktosave(); }, [this] { return editormodified(); }, [this] { savebuttonClick(); }};
}

void MainWindow::reportbuttonClick() {
    // The report numbers its rows by list position.
    reportcommand(state_, this, lb->listorder(), pagehooks(), *opener_);
}
void MainWindow::lookaheadbuttonClick() { lookaheadcommand(state_, this, pagehooks(), *opener_); }
void MainWindow::calendarbuttonClick() { calendarcommand(state_, this, pagehooks(), *opener_); }
void MainWindow::notesbuttonClick() { opennotes(state_, selectedreminder(), editor->editornew, this); }
void MainWindow::notesbuttonMouseMove() {
    editor->notesbutton->setToolTip(notesbuttonhint(state_, selectedreminder()));
}
void MainWindow::ExportRemindersdat1Click() { exportremindersdat(state_); }
void MainWindow::Export1Click() { exportremindersascsv(state_); }
void MainWindow::ImportRemindersdat1Click() {
    importremindersdat(state_, ImportSource::datafile, [this] { setupformdisplay(); });
}
void MainWindow::importbackupitemClick() {
    importremindersdat(state_, ImportSource::autobackup, [this] { setupformdisplay(); });
}
void MainWindow::O1Click() {
    // A change of the data location saves the table and refills the editor from the new file: changes
    // still in the editor are offered for saving first, or they would be lost without a word.
    if (!checktosave()) return;
    quillory::O1Click(state_,
                      {host_.datafolders(), QCoreApplication::applicationFilePath().toStdString(),
                       [this] { setupformdisplay(); }},
                      this);
}

void MainWindow::helpbuttonClick() { openhelppage(state_.flags.exefolder, *opener_); }

void MainWindow::aboutbuttonClick() { showaboutdialog(state_, [this] { setupformdisplay(); }, this, opener_); }

const SpecialFolders& MainWindowHost::datafolders() const {
    static const EnvironmentFolders folders;
    return folders;
}

void MainWindow::deletenotesfile(int j) { deletenotes(state_.flags.datafilepath, state_.table[j].id); }
void MainWindow::openitem(const QString& text) {
    NotifyContext context = notifycontext();
    ExecuteItem(context, stored(text));
}

void MainWindow::quitbuttonClick() {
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
