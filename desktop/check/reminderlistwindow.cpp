#include "desktop/check/reminderlistwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "desktop/check/alarmbeep.h"
#include "desktop/check/checkservices.h"
#include "desktop/check/delay.h"
#include "desktop/check/freshkeys.h"
#include "desktop/ports/widgettext.h"
#include "desktop/widgets/designscale.h"
#include "desktop/widgets/screenfit.h"
#include "engine/check/duelist.h"
#include "engine/check/linkletters.h"
#include "engine/check/listwindowsizes.h"
#include "engine/check/popuptexts.h"
#include "engine/ports/clock.h"
#include "engine/record/text.h"
#include "engine/schedule/anniversary.h"

namespace quillory {

namespace {

// A new links label in a cell widget of view that keeps it centred in the cell at its own size. Both
// are made inside the view: a widget made without a parent is a window until it gets one, and each of
// a long list's would keep a window's data for the rest of the run.
QLabel* centredLabel(QWidget* view) {
    auto* holder = new QWidget(view);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(holder);
    layout->addWidget(label, 0, Qt::AlignCenter);
    return label;
}

// A "Dealt with" box drawn at the centre of its cell at its own size, and ticked only there. It is the
// cell widget itself: a plain box would need a centring widget and a layout around it in each row of
// a long list.
class CentredCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.rect = boxRect();
        painter.drawControl(QStyle::CE_CheckBox, option);
    }
    bool hitButton(const QPoint& pos) const override { return boxRect().contains(pos); }

private:
    QRect boxRect() const {
        const QSize own = sizeHint().boundedTo(size());
        return {QPoint((width() - own.width()) / 2, (height() - own.height()) / 2), own};
    }
};

// What a screen reader says for a row's links: each target, by its letter's hint.
QString linkTargets(const DueEntry& e) {
    QStringList targets;
    for (const char letter : {'u', 'f', 'e'}) {
        const std::string link = linkOfLetter(e, letter);
        if (!link.empty()) targets << shown(linkHint(letter) + ": " + link);
    }
    return targets.join(QStringLiteral(", "));
}

}  // namespace

ReminderListWindow::ReminderListWindow(CheckServices& context)
    : QDialog(nullptr),
      context_(context),
      grid_(new QTableWidget(this)),
      okButton_(new QPushButton(this)),
      refreshTimer_(new QTimer(this)) {
    new FreshKeysOnly(this);  // keys already down when the window shows do not act on it
    // Over a full-screen application the window neither stays on top nor stands alone.
    const bool overFullScreen = context_.fullScreenInFront && context_.fullScreenInFront();
    if (notOverFullScreen_ && overFullScreen && context_.owner != nullptr) setParent(context_.owner);
    Qt::WindowFlags flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (!overFullScreen) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(uiText("list window", "Reminders"));
    setSizeGripEnabled(false);

    grid_->setColumnCount(4);
    grid_->setHorizontalHeaderLabels({uiText("list window", "Reminder"), uiText("list window", "Falls due"),
                                      uiText("list window", "Links"), uiText("list window", "Dealt with")});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A list the keyboard walks: the arrows, PageUp, PageDown, Home and End move the current row,
    // Space ticks its box, its link letter or Enter opens its link; Tab goes on to "&Ok".
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setTabKeyNavigation(false);
    grid_->setFocusPolicy(Qt::StrongFocus);
    grid_->setAccessibleName(uiText("list window", "Due reminders"));
    grid_->setShowGrid(true);
    // "Falls due" wraps at word boundaries and its rows grow to show it whole: the date must not be cut.
    grid_->setWordWrap(true);
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->installEventFilter(this);

    okButton_->setText(uiText("list window", "&Ok"));
    okButton_->setDefault(true);
    okButton_->installEventFilter(this);
    connect(okButton_, &QPushButton::clicked, this, &ReminderListWindow::okButtonClicked);

    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(10);
    connect(refreshTimer_, &QTimer::timeout, this, &ReminderListWindow::refresh);

    applyFonts();
    setMinimumSize(px(listWindow::minimumWidth), px(listWindow::minimumHeight));
    // A long list keeps the window within the screen and scrolls in the grid.
    int h = px(listWindow::height(context_.state.dueList.count()));
    if (const QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen())
        h = std::min(h, std::max(px(listWindow::minimumHeight), s->availableGeometry().height() - px(80)));
    resize(px(listWindow::designWidth), h);
}

ReminderListWindow::~ReminderListWindow() {
    refreshTimer_->stop();
}

int ReminderListWindow::px(int designSize) const {
    return static_cast<int>(std::lround(designPixels(this, designSize) * zoom_));
}

void ReminderListWindow::applyFonts() {
    QFont f(QStringLiteral("Segoe UI"));
    f.setPixelSize(px(15));
    setFont(f);
    grid_->verticalHeader()->setMinimumSectionSize(1);
    grid_->verticalHeader()->setDefaultSectionSize(px(listWindow::rowHeight));
    grid_->horizontalHeader()->setFixedHeight(px(listWindow::rowHeight));
    for (auto& row : rows_)
        if (row.label != nullptr) {
            QFont lf = f;
            lf.setUnderline(true);
            row.label->setFont(lf);
        }
}

void ReminderListWindow::scaleBy(int m, int d) {
    zoom_ = zoom_ * m / d;
    applyFonts();
    setMinimumSize(px(listWindow::minimumWidth), px(listWindow::minimumHeight));
    resize(static_cast<int>(std::lround(static_cast<double>(width()) * m / d)),
           static_cast<int>(std::lround(static_cast<double>(height()) * m / d)));
    arrangeBottomRow();
}

QCheckBox* ReminderListWindow::dealtWithBox(int r) const {
    return r >= 1 && r <= rowsWithControls() ? rows_[static_cast<std::size_t>(r - 1)].box : nullptr;
}

QLabel* ReminderListWindow::linkLabel(int r) const {
    return r >= 1 && r <= rowsWithControls() ? rows_[static_cast<std::size_t>(r - 1)].label : nullptr;
}

bool ReminderListWindow::staysOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool ReminderListWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !filled_) {
        filled_ = true;
        formActivate();
    } else if (event->type() == QEvent::WindowDeactivate) {
        // Lost to another window of this program (not to another application): the cells are
        // emptied now and the rows made anew when the window comes back.
        QTimer::singleShot(0, this, [this] {
            QWidget* active = QApplication::activeWindow();
            if (active != nullptr && active != this && isVisible()) {
                clearGrid();
                filled_ = false;
            }
        });
    }
    return QDialog::event(event);
}

void ReminderListWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window manager may keep a new window from becoming active (focus-stealing
    // prevention): the rows are made when the window first shows all the same.
    if (!filled_) {
        filled_ = true;
        formActivate();
    }
    if (placed_) return;
    placed_ = true;
    const QRect area = availableArea(*this);
    if (area.isEmpty()) return;
    // The size as it is now, after any scaling, is bounded first and then placed.
    keepOnScreen();
    const QSize framed = frameGeometry().size();
    const auto at =
        listWindow::placement({area.width(), area.height()}, {framed.width(), framed.height()},
                              bottomRight_ ? listWindow::Corner::BottomRight : listWindow::Corner::Centre);
    move(area.x() + at.left, area.y() + at.top);
    keepOnScreen();
    framePending_ = true;
}

void ReminderListWindow::keepOnScreen() {
    keepInside(*this, availableArea(*this), minimumSize());
}

void ReminderListWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    arrangeBottomRow();
}

void ReminderListWindow::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // The window manager adds its frame after the window is shown: bounded again once it is there.
    if (!framePending_ || frameGeometry() == geometry()) return;
    framePending_ = false;
    QTimer::singleShot(0, this, &ReminderListWindow::keepOnScreen);
}

void ReminderListWindow::arrangeBottomRow() {
    const int cw = width(), ch = height();
    const int left = px(16), top = px(16);
    const int gw = cw - px(40);
    const int buttonWidth = px(75), buttonHeight = px(37);
    const int gh = ch - buttonHeight - px(40);
    grid_->setGeometry(left, top, gw, gh);
    okButton_->setGeometry(left + gw - buttonWidth, top + gh + px(10), buttonWidth, buttonHeight);
    // A list longer than the grid scrolls: its columns leave room for the real scroll bar, or a
    // horizontal one would appear. Whether it scrolls is known once the rows have their heights, which
    // follow the columns' widths: measured with the room left and again without it if need be.
    const int scrollBarRoom =
        std::max(px(14), grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_) +
                             2 * grid_->frameWidth());
    const auto fit = [this, gw](int allowance) {
        const auto widths = listWindow::columnWidths(gw, allowance);
        for (int c = 0; c < 4; ++c)
            grid_->setColumnWidth(c, std::max(widths[static_cast<std::size_t>(c)], 1));
        fitRows();
    };
    fit(scrollBarRoom);
    const int rowsHeight = grid_->verticalHeader()->length();
    const bool scrolls = rowsHeight > gh - grid_->horizontalHeader()->height() - 2 * grid_->frameWidth();
    if (!scrolls) fit(px(14));
    // Narrower columns make rows taller: a list that scrolls only then keeps the room.
    if (!scrolls && grid_->verticalHeader()->length() >
                        gh - grid_->horizontalHeader()->height() - 2 * grid_->frameWidth())
        fit(scrollBarRoom);
}

void ReminderListWindow::fitRows() {
    // The view measures each row's wrapped texts in their columns' widths.
    grid_->resizeRowsToContents();
    const int least = px(listWindow::rowHeight);
    for (int r = 0; r < grid_->rowCount(); ++r)
        if (grid_->rowHeight(r) < least) grid_->setRowHeight(r, least);
}

void ReminderListWindow::formActivate() {
    clearGrid();
    releaseRows();
    refreshTimer_->start();
    lastDayReminder_ = false;

    const DueList& dueList = context_.state.dueList;
    const int numDue = dueList.count();
    grid_->setRowCount(numDue);
    QFont labelFont = font();
    labelFont.setUnderline(true);
    for (int r = 1; r <= numDue; ++r) {
        const DueEntry& e = dueList.entry(r);
        const int i = e.item;

        auto* box = new CentredCheckBox(grid_->viewport());
        // Translators: what a screen reader says for a row's box; %1 is the reminder's name.
        box->setAccessibleName(
            uiText("list window", "Dealt with: %1").arg(shown(fieldText(context_.state.table[i].name))));
        box->setFocusPolicy(Qt::NoFocus);  // Space on its row ticks it
        box->installEventFilter(this);
        connect(box, &QCheckBox::clicked, this, &ReminderListWindow::dealtWithBoxClicked);
        // Screen readers read the view's cells, not the widgets in them: each cell under a box or a
        // links label says what it holds, the box's cell also whether it is ticked.
        auto* boxCell = new QTableWidgetItem;
        boxCell->setData(Qt::AccessibleTextRole, box->accessibleName());
        boxCell->setData(Qt::AccessibleDescriptionRole, uiText("list window", "not ticked"));
        grid_->setItem(r - 1, 3, boxCell);
        connect(box, &QCheckBox::toggled, this, [boxCell](bool ticked) {
            boxCell->setData(Qt::AccessibleDescriptionRole,
                             ticked ? uiText("list window", "ticked") : uiText("list window", "not ticked"));
        });
        grid_->setCellWidget(r - 1, 3, box);

        auto* label = centredLabel(grid_->viewport());
        label->setText(QString::fromStdString(linkLetters(e)));
        label->setFont(labelFont);
        label->setCursor(Qt::PointingHandCursor);
        label->setMouseTracking(true);
        label->setTextFormat(Qt::PlainText);
        label->installEventFilter(this);
        label->setAccessibleName(linkTargets(e));
        auto* linkCell = new QTableWidgetItem;
        linkCell->setData(Qt::AccessibleTextRole, label->accessibleName());
        grid_->setItem(r - 1, 2, linkCell);
        grid_->setCellWidget(r - 1, 2, label->parentWidget());
        label->setVisible(!label->text().isEmpty());  // once it has a parent, or it would be a window
        rows_.push_back({box, label, e});

        std::string text = std::to_string(r) + ".  " + fieldText(context_.state.table[i].name);
        const std::string note = occasionNote(context_.state.table[i], e.dueDate);
        if (!note.empty()) text += "  " + note;
        const QString fallsDueShown = shown(fallsDueText(e, context_.state.locale));
        auto* reminder = new QTableWidgetItem(shown(text));
        reminder->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A screen reader says the row as one: the reminder and when it falls due.
        reminder->setData(Qt::AccessibleTextRole, shown(fieldText(context_.state.table[i].name)) +
                                                      QStringLiteral(" ") + fallsDueShown);
        grid_->setItem(r - 1, 0, reminder);

        auto* fallsDue = new QTableWidgetItem(fallsDueShown);
        fallsDue->setTextAlignment(Qt::AlignCenter);
        fallsDue->setForeground(e.days <= 0 ? QColor(Qt::red) : QColor(Qt::black));
        grid_->setItem(r - 1, 1, fallsDue);

        if (!lastDayReminder_) lastDayReminder_ = e.forceDealWith != 0 && e.days <= 0;
    }
    arrangeBottomRow();  // the column widths depend on whether the rows scroll
    okButton_->setFocus();
}

void ReminderListWindow::clearGrid() {
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int c = 0; c < 2; ++c)
            if (QTableWidgetItem* item = grid_->item(r, c)) item->setText(QString());
}

void ReminderListWindow::releaseRows() {
    rows_.clear();
    grid_->setRowCount(0);  // also deletes the cell widgets
}

void ReminderListWindow::refresh() {
    grid_->viewport()->update();
    refreshTimer_->stop();
    if (!playingSound_) return;
    ringBellIfWanted(context_);
    if (lastDayReminder_) beepLoop(context_);
}

void ReminderListWindow::dealtWithBoxClicked(bool ticked) {
    if (lastDayReminder_ && ticked) {
        context_.stopBeeping = true;
        processMessages();
    }
}

void ReminderListWindow::okButtonClicked() {
    context_.stopBeeping = true;
    processMessages();
    recordTicks();
    processMessages();
    accept();
}

void ReminderListWindow::recordTicks() {
    const double today = context_.state.clock.now();
    for (const Row& row : rows_)
        if (row.box->isChecked()) markDealtWith(context_.state.table, row.entry.item, today);
    saveTableNow(context_.state);
}

void ReminderListWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        context_.stopBeeping = true;  // the window stays open
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        okButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

const ReminderListWindow::Row* ReminderListWindow::rowOfLabel(const QLabel* label) const {
    for (const Row& row : rows_)
        if (row.label == label) return &row;
    return nullptr;
}

void ReminderListWindow::labelPressed(QLabel* label, int x) {
    const Row* row = rowOfLabel(label);
    if (row == nullptr) return;
    const char letter = chooseLinkLetter(label->text().toStdString(), x, label->width());
    const std::string link = linkOfLetter(row->entry, letter);
    if (!link.empty()) executeItem(context_, link);
}

void ReminderListWindow::overLabel(QLabel* label, int x) {
    const char letter = chooseLinkLetter(label->text().toStdString(), x, label->width());
    label->setToolTip(shown(linkHint(letter)));
}

const ReminderListWindow::Row* ReminderListWindow::currentRow() const {
    const int r = grid_->currentRow();
    return r >= 0 && r < rowsWithControls() ? &rows_[static_cast<std::size_t>(r)] : nullptr;
}

bool ReminderListWindow::listKeyPressed(const QKeyEvent* key) {
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // Home and End go to the first and the last row (a table's own go along the row).
    if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && grid_->rowCount() > 0) {
        grid_->setCurrentCell(key->key() == Qt::Key_Home ? 0 : grid_->rowCount() - 1, 0);
        return true;
    }
    const Row* row = currentRow();
    if (row == nullptr) return false;
    if (key->key() == Qt::Key_Space) {
        row->box->click();
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const std::string letters = row->label->text().toStdString();
    char letter = 0;
    if (enter) {
        // The row's first link; a row without one leaves Enter to "&Ok".
        const auto first = letters.find_first_not_of(' ');
        if (first == std::string::npos) return false;
        letter = letters[first];
    } else if (key->text().size() == 1) {
        letter = static_cast<char>(key->text()[0].toLower().toLatin1());
        if (letter == 0 || letters.find(letter) == std::string::npos) return false;
    } else {
        return false;
    }
    const std::string link = linkOfLetter(row->entry, letter);
    if (!link.empty()) executeItem(context_, link);
    return true;
}

bool ReminderListWindow::eventFilter(QObject* watched, QEvent* event) {
    // The window sees the keys before its controls do.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == grid_ && listKeyPressed(key)) return true;
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            keyPressEvent(key);
            return true;
        }
    }
    if (auto* label = qobject_cast<QLabel*>(watched); label != nullptr && rowOfLabel(label) != nullptr) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) labelPressed(label, mouse->position().toPoint().x());
            return true;
        }
        if (event->type() == QEvent::MouseMove)
            overLabel(label, static_cast<QMouseEvent*>(event)->position().toPoint().x());
    }
    return QDialog::eventFilter(watched, event);
}

void ReminderListWindow::done(int result) {
    // Closed another way than by "&Ok" (the title bar's close box, the session's end): the ticks the
    // user made are kept all the same.
    if (result != Accepted) recordTicks();
    refreshTimer_->stop();
    context_.stopBeeping = true;
    processMessages();
    QDialog::done(result);
    context_.stopBeeping = true;
}

}  // namespace quillory
