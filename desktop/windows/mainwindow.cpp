#include "desktop/windows/mainwindow.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <utility>

#include "desktop/check/check.h"
#include "desktop/check/reminderwindow.h"
#include "desktop/ports/desktopservices.h"
#include "desktop/ports/foreground.h"
#include "desktop/ports/icalcommands.h"
#include "desktop/ports/openaction.h"
#include "desktop/ports/sound.h"
#include "desktop/ports/widgettext.h"
#include "desktop/widgets/designscale.h"
#include "desktop/widgets/screenfit.h"
#include "desktop/widgets/svgpicture.h"
#include "desktop/windows/aboutdialog.h"
#include "desktop/windows/help.h"
#include "desktop/windows/noteswindow.h"
#include "desktop/windows/optionsdialog.h"
#include "desktop/windows/remindereditor.h"
#include "desktop/windows/reminderlistbox.h"
#include "desktop/windows/textroom.h"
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
#include "engine/store/notesbatch.h"

namespace quillory {

namespace {

// The design places the bottom row 53 pixels above the client's bottom edge, the status bar included.
constexpr int bottomRowTop = 685;
constexpr int statusBarHeight = 24;
constexpr int bottomRowHeight = 47;
// The least room between two controls of the bottom row, and at its ends, in a narrow window.
constexpr int bottomRowLeastGap = 6;
// The designed minimum of the framed window, 892 x 740, with the frame's 16 x 39; its width grown so
// that the bottom row (876 of buttons) keeps the least gap around each of its eleven controls.
constexpr int minimumClientWidth = 876 + 11 * bottomRowLeastGap;
constexpr int minimumClientHeight = 740 - 39;
constexpr int frameWidth = 16, frameHeight = 39;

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
    setObjectName(QStringLiteral("mainwindow"));
    setWindowTitle(QStringLiteral("Quillory"));
    // On a screen too small for the designed minimum (a large scale on a small screen) the whole
    // layout is drawn smaller, so that every control stays whole and apart from the others.
    if (const QScreen* s = QGuiApplication::primaryScreen(); s != nullptr) {
        const QSize area = s->availableGeometry().size();
        const double zoom = std::min({1.0, area.width() / double(px(minimumClientWidth + frameWidth)),
                                      area.height() / double(px(minimumClientHeight + frameHeight))});
        if (zoom < 1.0) setDesignZoom(this, zoom);
    }
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(px(15));
    setFont(font);

    client_ = new QWidget(this);
    setCentralWidget(client_);
    const auto place = [this](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(px(x), px(y), px(width), px(height));
    };

    remindersLabel_ = new QLabel(uiText("main window", "Reminders:"), client_);
    place(remindersLabel_, 23, 30, 200, 22);
    remindersLabel_->resize(grownWidth(remindersLabel_, px(200)), px(22));
    listBox_ = new ReminderListBox(state_.table, px(23), client_);
    listBox_->setObjectName(QStringLiteral("listbox"));
    place(listBox_, 23, 54, 378, 549);
    entriesLabel_ = new QLabel(client_);
    entriesLabel_->setObjectName(QStringLiteral("entrieslabel"));
    entriesLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    editor_ = new ReminderEditor(state_, *listBox_, client_);
    editor_->setObjectName(QStringLiteral("editor"));
    editor_->move(px(430), px(30));

    searchLabel_ = new QLabel(uiText("main window", "Search f&or:"), client_);
    searchLabel_->resize(grownWidth(searchLabel_, px(150)), px(22));
    searchEdit_ = new QLineEdit(client_);
    searchEdit_->setObjectName(QStringLiteral("searchedit"));
    searchEdit_->setMaxLength(100);
    searchEdit_->resize(px(150), px(30));
    searchEdit_->installEventFilter(this);
    searchButton_ = new QPushButton(uiText("main window", "Search"), client_);
    searchButton_->setObjectName(QStringLiteral("searchbutton"));
    searchButton_->setToolTip(uiText("main window", "Search the list of entries for text"));
    searchButton_->resize(grownWidth(searchButton_, px(80)), px(28));

    alarmCheckBox_ = new QCheckBox(uiText("main window", "Alarm bell"), client_);
    alarmCheckBox_->setObjectName(QStringLiteral("alarmcheckbox"));
    alarmCheckBox_->setToolTip(uiText("main window", "Play a sound with a reminder"));
    alarmCheckBox_->resize(grownWidth(alarmCheckBox_, px(130)), px(26));

    dueFrame_ = new QFrame(client_);
    dueFrame_->setObjectName(QStringLiteral("dueframe"));
    // A sunken box: a sunken panel's light lower and right edges vanish against the window's background.
    dueFrame_->setFrameShape(QFrame::Box);
    dueFrame_->setFrameShadow(QFrame::Sunken);
    dueFrame_->resize(px(420), px(64));
    reminderDueLabel_ = new QLabel(uiText("main window", "- No reminders are current -"), client_);
    reminderDueLabel_->setObjectName(QStringLiteral("reminderduelabel"));
    QFont dueFont(QStringLiteral("Tahoma"));
    dueFont.setPixelSize(px(19));
    dueFont.setBold(true);
    reminderDueLabel_->setFont(dueFont);
    reminderDueLabel_->setAlignment(Qt::AlignCenter);
    reminderDueLabel_->setStyleSheet(QStringLiteral("color: #808080"));

    picture_ = new QLabel(client_);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->resize(px(72), px(64));
    picture_->setPixmap(
        svgPicture(QStringLiteral(":/images/fingerstring.svg"), picture_->size(), devicePixelRatioF()));

    menuButton_ = new QPushButton(uiText("main window", "Menu"), client_);
    menuButton_->setObjectName(QStringLiteral("menubutton"));
    menuButton_->resize(grownWidth(menuButton_, px(64)), px(31));
    menuButton_->installEventFilter(this);

    buildCommands();
    deleteButton_ = bottomButton(deleteCommand_, 49, 91);
    addButton_ = bottomButton(addCommand_, 156, 74);
    addButton_->setObjectName(QStringLiteral("addbutton"));
    buttonSeparator_ = new QFrame(client_);
    buttonSeparator_->setFrameShape(QFrame::VLine);
    buttonSeparator_->setFrameShadow(QFrame::Sunken);
    buttonSeparator_->resize(px(4), px(bottomRowHeight));
    bottomRow_.push_back({buttonSeparator_, 256, 4});
    reportButton_ = bottomButton(reportCommand_, 286, 97);
    reportButton_->setObjectName(QStringLiteral("reportbutton"));
    lookAheadButton_ = bottomButton(lookAheadCommand_, 398, 140);
    calendarButton_ = bottomButton(calendarCommand_, 553, 106);
    checkButton_ = bottomButton(checkCommand_, 673, 193);
    checkButton_->setObjectName(QStringLiteral("checkbutton"));
    helpButton_ = bottomButton(helpCommand_, 880, 66);
    helpButton_->setObjectName(QStringLiteral("helpbutton"));
    aboutButton_ = bottomButton(aboutCommand_, 959, 34);
    quitButton_ = bottomButton(quitCommand_, 1004, 71);
    quitButton_->setObjectName(QStringLiteral("quitbutton"));
    aboutButton_->setAccessibleName(aboutButton_->toolTip());  // "?" says nothing to a screen reader
    remindersLabel_->setBuddy(listBox_);
    listBox_->setAccessibleName(uiText("main window", "Reminders"));  // a list is not named by its label
    searchLabel_->setBuddy(searchEdit_);

    statusPanel_ = new QLabel(this);
    statusPanel_->setObjectName(QStringLiteral("statuspanel"));
    statusBar()->addWidget(statusPanel_, 1);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(px(statusBarHeight));

    refreshTimer_ = new QTimer(this);
    refreshTimer_->setInterval(30000);
    connect(refreshTimer_, &QTimer::timeout, this, &MainWindow::refresh);
    refreshTimer_->start();
    heldCheck_ = new QTimer(this);
    heldCheck_->setSingleShot(true);
    heldCheck_->setInterval(500);
    connect(heldCheck_, &QTimer::timeout, this, &MainWindow::runHeldCheck);

    connect(listBox_, &ReminderListBox::itemChosen, this, &MainWindow::listBoxClicked);
    connect(listBox_, &ReminderListBox::currentClicked, this, [this] {
        // Going back from a new, unsaved form to the reminder still selected.
        if (editor_->editorState().isNew()) listBoxClicked();
    });
    connect(listBox_, &ReminderListBox::deletePressed, this, &MainWindow::deleteButtonClicked);
    connect(editor_, &ReminderEditor::refreshRequested, this, &MainWindow::refresh);
    connect(editor_, &ReminderEditor::notesRequested, this, &MainWindow::notesButtonClicked);
    connect(editor_, &ReminderEditor::notesHintWanted, this, &MainWindow::notesButtonHovered);
    connect(editor_, &ReminderEditor::reminderDeleted, this, &MainWindow::reminderDeleted);
    connect(editor_, &ReminderEditor::openItem, this, &MainWindow::openItem);
    connect(editor_, &ReminderEditor::tableChanged, this, [this] {
        saveTable();
        host_.tableChanged();
    });
    connect(searchButton_, &QPushButton::clicked, this, [this] { searchReminders(true); });
    connect(searchEdit_, &QLineEdit::textChanged, this, [this] {
        if (isVisible()) searchReminders(false);
    });
    connect(alarmCheckBox_, &QCheckBox::clicked, this, &MainWindow::alarmCheckBoxClicked);
    connect(menuButton_, &QPushButton::clicked, this, &MainWindow::menuButtonClicked);
    // F1 anywhere in the window opens the help, before any control sees the key.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, helpCommand_, &QAction::trigger);

    // Enter presses the focused button, as it does in the dialogs.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(true);

    setMinimumSize(designMinimum());
    resize(px(designWidth) + growth(), px(designHeight));
    arrangeBottomRow();
}

QPushButton* MainWindow::bottomButton(QAction* command, int left, int width) {
    auto* button = new QPushButton(client_);
    // The button shows its command as it stands: caption (the icon text, which keeps its own
    // letter), hint and enabled state are the action's.
    const auto follow = [button, command] {
        button->setText(command->iconText());
        button->setToolTip(command->toolTip());
        button->setEnabled(command->isEnabled());
    };
    follow();
    connect(command, &QAction::changed, button, follow);
    connect(button, &QPushButton::clicked, command, &QAction::trigger);
    // A longer caption than the design's widens its button; the row makes room (arrangeBottomRow).
    button->resize(grownWidth(button, px(width)), px(bottomRowHeight));
    bottomRow_.push_back({button, left, width});
    return button;
}

void MainWindow::buildCommands() {
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("menu"));
    // One action per command, added to the menu in its order. A command with a bottom button
    // also has the button's caption (its letter may differ from the menu's) and hint.
    const auto command = [this](const QString& text, auto slot, const QString& caption = {},
                                const QString& hint = {}) {
        QAction* action = menu_->addAction(text);
        if (!caption.isNull()) action->setIconText(caption);
        if (!hint.isNull()) action->setToolTip(hint);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addCommand_ = command(uiText("menu", "&New"), &MainWindow::addButtonClicked,
                          uiText("main window", "&New"), uiText("main window", "Create a new reminder"));
    deleteCommand_ =
        command(uiText("menu", "&Delete"), &MainWindow::deleteButtonClicked, uiText("main window", "&Delete"),
                uiText("main window", "Delete currently displayed reminder"));
    menu_->addSeparator();
    command(uiText("menu", "&Save"), &MainWindow::saveButtonClicked);
    menu_->addSeparator();
    reportCommand_ =
        command(uiText("menu", "&Report"), &MainWindow::reportButtonClicked, uiText("main window", "&Report"),
                uiText("main window", "Create a report for printing"));
    lookAheadCommand_ = command(uiText("menu", "Loo&k ahead"), &MainWindow::lookAheadButtonClicked,
                                uiText("main window", "&Look ahead"),
                                uiText("main window", "List reminders for a specified period"));
    calendarCommand_ = command(uiText("menu", "Ca&lendar"), &MainWindow::calendarButtonClicked,
                               uiText("main window", "Calendar"),
                               uiText("main window", "Display reminders in a monthly \"wall\" calendar"));
    checkCommand_ = command(uiText("menu", "&Check reminders"), &MainWindow::checkButtonClicked,
                            uiText("main window", "&Check reminders"),
                            uiText("main window", "See if you need to be reminded"));
    menu_->addSeparator();
    command(uiText("menu", "No&tes"), &MainWindow::notesButtonClicked);
    menu_->addSeparator();
    // Translators: Reminders.dat is the name of the data file, which stays as it is.
    command(uiText("menu", "E&xport Reminders.dat"), &MainWindow::exportDataFileClicked);
    command(uiText("menu", "&Export Reminders as CSV file"), &MainWindow::exportCsvClicked);
    command(uiText("menu", "Export Reminders as iCalendar &file..."), &MainWindow::exportICalendarClicked);
    // Translators: Reminders.dat is the name of the data file, which stays as it is.
    command(uiText("menu", "I&mport Reminders.dat"), &MainWindow::importDataFileClicked);
    command(uiText("menu", "Import from an auto-&backup"), &MainWindow::importBackupItemClicked);
    command(uiText("menu", "Im&port iCalendar file..."), &MainWindow::importICalendarClicked);
    command(uiText("menu", "S&ync with the calendar server now"), [this] { host_.syncNow(true); });
    menu_->addSeparator();
    command(uiText("menu", "&Options"), &MainWindow::optionsClicked);
    menu_->addSeparator();
    helpCommand_ = command(uiText("menu", "&Help"), &MainWindow::helpButtonClicked,
                           uiText("main window", "&Help"), uiText("main window", "Help on this program"));
    aboutCommand_ = command(uiText("menu", "&About"), &MainWindow::aboutButtonClicked,
                            uiText("main window", "&?"), uiText("main window", "About this program"));
    menu_->addSeparator();
    quitCommand_ = command(uiText("menu", "&Quit"), &MainWindow::quitButtonClicked,
                           uiText("main window", "&Quit"), uiText("main window", "Bye"));
    forceRemindersToFront_ = menu_->addAction(uiText("menu", "Force reminders to front"));
    forceRemindersToFront_->setCheckable(true);
    forceRemindersToFront_->setChecked(true);
    forceRemindersToFront_->setVisible(false);
}

QSize MainWindow::designMinimum() const {
    return {px(minimumClientWidth) + growth(), px(minimumClientHeight)};
}

int MainWindow::bottomRowGrowth() const {
    int grown = 0;
    for (const Anchored& a : bottomRow_) grown += a.widget->width() - px(a.width);
    return grown;
}

int MainWindow::growth() const {
    return std::max(bottomRowGrowth(), editor_->width() - px(ReminderEditor::designWidth));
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
    keepInside(*this, availableArea(*this), designMinimum());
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
    entries.reserve(static_cast<std::size_t>(table.numReminders()));
    for (int i = 1; i <= table.numReminders(); ++i) entries.push_back({fieldText(table[i].name), i});
    // One sort and one reset of the list, not one insertion in the middle per reminder.
    listBox_->assign(std::move(entries));
    fillNumEntries();
    if (table.numReminders() > 0) {
        alarmCheckBox_->setChecked(table[1].alarm == 1);
        listBox_->setItemIndex(0);
        editor_->fillEditForm(listBox_->itemIndex(0));
    } else {
        editor_->showNoReminder();
    }
    // An import or a move of the data location refills the list: the status bar and the due label
    // must speak of the new table, not of the reminder selected before.
    refresh();
}

void MainWindow::fillNumEntries() {
    const int n = state_.table.numReminders();
    entriesLabel_->setText(
        uiPlural("main window", "%1 entry ", "%1 entries ", static_cast<unsigned long>(n)));
    entriesLabel_->adjustSize();
    entriesLabel_->move(listBox_->x() + listBox_->width() - entriesLabel_->width(),
                        listBox_->y() + listBox_->height());
}

void MainWindow::showPublishMessage(const QString& text) {
    constexpr int shownMs = 20000;
    statusBar()->showMessage(text, shownMs);
}

bool MainWindow::editing() const {
    return editor_->editorState().modified();
}

bool MainWindow::checkToSave() {
    return editor_->checkToSave();
}
void MainWindow::fillEditForm(int i) {
    editor_->fillEditForm(i);
}
bool MainWindow::editorModified() const {
    return editor_->editorState().modified();
}
int MainWindow::selectedReminder() const {
    return listBox_->selectedReminder();
}

void MainWindow::addButtonClicked() {
    editor_->addButtonClicked();
}
void MainWindow::deleteButtonClicked() {
    editor_->deleteButtonClicked();
}
void MainWindow::saveButtonClicked() {
    editor_->saveButtonClicked();
}
void MainWindow::listBoxClicked() {
    editor_->listBoxClicked();
}

void MainWindow::searchReminders(bool showMessage) {
    const std::string text = searchText(stored(searchEdit_->text()));
    if (text.empty() || listBox_->count() < 2) return;
    const SearchOutcome outcome = searchList(listBox_->count(), listBox_->itemIndex(), [&](int k) {
        return quillory::searchMatches(text, listBox_->itemText(k), state_.table[listBox_->itemIndex(k)]);
    });
    if (outcome.found >= 0) {
        // Unsaved changes of the form are replaced, not offered for saving.
        listBox_->setItemIndex(outcome.found);
        editor_->fillEditForm(listBox_->itemIndex(outcome.found));
        refresh();
    } else if (!outcome.selectedMatches && showMessage) {
        state_.dialogs.informationBox(translate("message", "      Text not found      "));
    }
}

MainWindow::~MainWindow() = default;

bool MainWindow::singleReminderOnScreen() const {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<const ReminderWindow*>(w) != nullptr && w->isVisible()) return true;
    return false;
}

CheckServices MainWindow::checkServices() {
    CheckServices context(state_, sound_, opener_, fullScreenInFront, this);
    context.notifier = &host_.services().notifier;
    return context;
}

void MainWindow::refresh() {
    if (state_.flags.checkMode) return;
    const double now = state_.clock.now();
    std::string msg;
    if (isVisible() && !singleReminderOnScreen() && listBox_->count() > 0) {
        const int i = listBox_->selectedReminder();
        if (i >= 1 && i <= state_.table.numReminders())
            msg = selectedReminderMessage(state_.rule, i, now, state_.locale);
    }
    const QFontMetrics metrics(statusPanel_->font());
    const auto width = [&](std::string_view s) { return metrics.horizontalAdvance(shown(s)); };
    const int w0 = width(statusPrefix(now, state_.locale)) + 10;
    statusPanel_->setText(shown(fitStatusText(statusText(now, msg, state_.locale),
                                              statusPanel_->contentsRect().width() - w0, width)));
    doReminderDueLabel();
    fillNumEntries();
}

void MainWindow::doReminderDueLabel() {
    if (!isVisible() || singleReminderOnScreen() || listBox_->count() == 0) return;
    const DueLabel label = quillory::reminderDueLabel(state_.rule, listBox_->listOrder(), state_.clock.now());
    reminderDueLabel_->setText(shown(label.caption));
    reminderDueLabel_->setStyleSheet(label.colour == DueLabelColour::Green
                                         ? QStringLiteral("color: #008000")
                                         : QStringLiteral("color: #808080"));
    centreReminderDueLabel();
}

void MainWindow::centreReminderDueLabel() {
    reminderDueLabel_->adjustSize();
    reminderDueLabel_->move(dueFrame_->x() + (dueFrame_->width() - reminderDueLabel_->width()) / 2,
                            dueFrame_->y() + (dueFrame_->height() - reminderDueLabel_->height()) / 2);
}

void MainWindow::arrangeBottomRow() {
    const int cw = client_->width();
    const int ch = client_->height();
    const int designClientHeight = designHeight - statusBarHeight;
    const int rowTop = ch - px(designClientHeight - bottomRowTop);
    const int grown = bottomRowGrowth();
    if (cw >= px(designWidth) + grown) {
        // The bottom row keeps its designed distance to the right and bottom edges; a control left of
        // one that grew for its caption moves left by as much.
        int grownRight = grown;
        for (const Anchored& a : bottomRow_) {
            a.widget->move(cw - px(designWidth - a.left) - grownRight, rowTop);
            grownRight -= a.widget->width() - px(a.width);
        }
    } else {
        // Narrower than designed: the gaps between the controls (and at the row's ends) shrink
        // alike, down to the least gap at the minimum width.
        std::vector<int> gaps;
        int previousRight = 0, widths = 0;
        for (const Anchored& a : bottomRow_) {
            gaps.push_back(px(a.left) - previousRight);
            previousRight = px(a.left) + px(a.width);
            widths += a.widget->width();
        }
        gaps.push_back(px(designWidth) - previousRight);
        const int least = px(bottomRowLeastGap);
        int spare = 0;
        for (int gap : gaps) spare += std::max(gap - least, 0);
        const double share =
            spare > 0 ? std::clamp(double(cw - widths - least * int(gaps.size())) / spare, 0.0, 1.0) : 0.0;
        int x = 0;
        for (std::size_t k = 0; k < bottomRow_.size(); ++k) {
            x += least + static_cast<int>(std::lround(std::max(gaps[k] - least, 0) * share));
            bottomRow_[k].widget->move(x, rowTop);
            x += bottomRow_[k].widget->width();
        }
    }

    editor_->move(cw - editor_->width() - px(24), editor_->y());
    listBox_->resize(editor_->x() - px(50), deleteButton_->y() - px(30) - listBox_->y());
    entriesLabel_->move(listBox_->x() + listBox_->width() - entriesLabel_->width(),
                        listBox_->y() + listBox_->height());
    menuButton_->move(cw - menuButton_->width() - px(22), 0);
    const int alarmTop = editor_->y() + editor_->height() + px(26);
    searchEdit_->move(editor_->x(), alarmTop - px(4));
    searchLabel_->move(editor_->x(), searchEdit_->y() - searchLabel_->height());
    searchButton_->move(searchEdit_->x() + searchEdit_->width() + px(4), searchEdit_->y() + px(1));
    // Right of the search button, however wide its caption made it.
    const int alarmLeft = editor_->x() + px(240);
    alarmCheckBox_->move(searchButton_->width() > px(80)
                             ? std::max(alarmLeft, searchButton_->x() + searchButton_->width() + px(6))
                             : alarmLeft,
                         alarmTop);
    dueFrame_->setGeometry(editor_->x(), listBox_->y() + listBox_->height() - dueFrame_->height(),
                           editor_->width(), dueFrame_->height());
    centreReminderDueLabel();
    picture_->move(editor_->x() + editor_->width() - picture_->width(),
                   editor_->y() + editor_->height() + px(6));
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

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) host_.windowActivated();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous() || state_.flags.checkMode) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, &MainWindow::fitOnScreen);
    arrangeBottomRow();
    editor_->windowShown();
    refresh();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menuButton_ && event->type() == QEvent::MouseButtonRelease) {
        // Seen before the button turns the release into a click.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        menuClickedByMouse_ =
            mouse->button() == Qt::LeftButton && menuButton_->rect().contains(mouse->position().toPoint());
    }
    if (watched == searchEdit_ && event->type() == QEvent::KeyPress) {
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
    if (std::exchange(menuClickedByMouse_, false))
        menu_->popup(popupPosition(QRect(QCursor::pos(), QSize(0, 0)), menu_->sizeHint(), geometry()));
    else
        showMenuUnderButton();
}

void MainWindow::showMenuUnderButton() {
    menu_->popup(popupPosition(QRect(menuButton_->mapToGlobal(QPoint(0, 0)), menuButton_->size()),
                               menu_->sizeHint(), geometry()));
}

QWidget* MainWindow::focusedTextBox() {
    QWidget* focus = QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    if (qobject_cast<QLineEdit*>(focus) != nullptr || qobject_cast<QAbstractSpinBox*>(focus) != nullptr)
        return focus;
    return nullptr;
}

namespace {

// The box's edit menu, as the keyboard opens it: at the text cursor.
void openEditMenu(QWidget* box) {
    QPoint at = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    if (!box->rect().contains(at)) at = box->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &menu);
}

}  // namespace

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (event->key() == Qt::Key_Menu || shiftF10) {
        // In a text box the keys open the box's own edit menu. The window system turns the Menu key
        // into a menu request of its own, which reaches the box before this key does.
        if (QWidget* box = focusedTextBox()) {
            if (shiftF10) openEditMenu(box);
            return;
        }
        showMenuUnderButton();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() != QContextMenuEvent::Keyboard) return QMainWindow::contextMenuEvent(event);
    // Passed on by an editable combo box, which leaves the menu to its line edit.
    if (QWidget* box = focusedTextBox(); box != nullptr && !openingEditMenu_) {
        openingEditMenu_ = true;  // a box that turns the request down passes it back up here
        openEditMenu(box);
        openingEditMenu_ = false;
        return;
    }
    showMenuUnderButton();
}

void MainWindow::alarmCheckBoxClicked() {
    // The option lives in record 1; with no reminders there is nowhere to keep it.
    if (state_.table.numReminders() > 0) state_.table[1].alarm = alarmCheckBox_->isChecked() ? 1 : 0;
}

void MainWindow::checkHandedOver() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        bringToFront(modal);
        // A check showing its pop-ups is the one asked for; anything else holds the check back only
        // until it is closed: a check from a timer or a log-on is never dropped.
        if (!checking_ && !heldCheck_->isActive()) heldCheck_->start();
        return;
    }
    bringToFront(this);
    // Cancel, or a save that was refused, leaves the edit in the form, unsaved; the reminders are
    // shown all the same.
    const bool saved = checkToSave();
    runCheck(saved);
}

void MainWindow::runHeldCheck() {
    if (QApplication::activeModalWidget() != nullptr) {
        heldCheck_->start();
        return;
    }
    checkHandedOver();
}

void MainWindow::checkButtonClicked() {
    // Cancel stops the check: it ends by refilling the editor from the table, which would throw away the
    // changes the user has just chosen to keep. No lets it go on, as the changes were declined.
    if (!checkToSave()) return;
    runCheck(true);
}

void MainWindow::runCheck(bool refillEditor) {
    const QScopedValueRollback busy(checking_, true);
    const int shown = editor_->editorState().index();
    const bool inTable = shown >= 1 && shown <= state_.table.numReminders();
    const double markBefore = inTable ? state_.table[shown].dealtWithDate : blankDate;
    CheckServices context = checkServices();
    interactiveCheck(context, [this] { refresh(); });
    if (refillEditor) {
        // So that a "Dealt with" tick made in a pop-up shows in the editor.
        if (const int i = selectedReminder(); i >= 1) fillEditForm(i);
    } else if (inTable && state_.table[shown].dealtWithDate != markBefore &&
               state_.table[shown].dealtWithDate != blankDate) {
        editor_->dealtWithMarked(shown);
    }
}

EditorHooks MainWindow::pageHooks() {
    return {[this] { return checkToSave(); }, [this] { return editorModified(); },
            [this] { saveButtonClicked(); }};
}

void MainWindow::reportButtonClicked() {
    // The report numbers its rows by list position.
    reportCommand(state_, this, listBox_->listOrder(), pageHooks(), opener_);
}
void MainWindow::lookAheadButtonClicked() {
    lookAheadCommand(state_, this, pageHooks(), opener_);
}
void MainWindow::calendarButtonClicked() {
    calendarCommand(state_, this, pageHooks(), opener_);
}
void MainWindow::notesButtonClicked() {
    // Notes belong to a saved reminder: a new one is saved first (a save without a name says so).
    if (editor_->editorState().isNew() && !editor_->saveButtonClicked()) return;
    openNotes(state_, selectedReminder(), editor_->editorState().isNew(), this);
}
void MainWindow::notesButtonHovered() {
    editor_->setNotesHint(notesButtonHint(state_, selectedReminder()));
}
void MainWindow::exportDataFileClicked() {
    exportRemindersDat(state_.table, state_.files, state_.dialogs);
}
void MainWindow::exportCsvClicked() {
    exportRemindersAsCsv(state_.table, state_.locale, state_.flags.dataFilePath, state_.dialogs);
}
void MainWindow::exportICalendarClicked() {
    ical_.exportReminders(state_.table, state_.flags.dataFilePath, state_.clock.now(), state_.clock.stamp(),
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
        {services.folders, services.autostart, services.dailyCheck, programLocation(state_.flags),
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

void MainWindow::reminderDeleted(std::uint16_t id) {
    // Only a data file without the reminder lets its notes go: until then they are set aside, and
    // after a crash before that save the next start puts them back beside the reminder that comes back.
    setNotesAside(state_.flags.dataFilePath, id, state_.files);
    notesOfDeleted_.push_back(id);
    saveTable();
}

void MainWindow::saveTable() {
    if (!saveTableNow(state_)) return;
    for (const std::uint16_t id : notesOfDeleted_) dropNotesSetAside(state_.flags.dataFilePath, id);
    notesOfDeleted_.clear();
}
void MainWindow::openItem(const QString& text) {
    CheckServices context = checkServices();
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
