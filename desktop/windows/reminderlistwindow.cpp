#include "desktop/windows/reminderlistwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "desktop/check/alarmbeep.h"
#include "desktop/check/delay.h"
#include "desktop/check/notifycontext.h"
#include "desktop/ports/widgettext.h"
#include "desktop/windows/designscale.h"
#include "engine/check/checkcycle.h"
#include "engine/ports/clock.h"
#include "engine/record/text.h"
#include "engine/schedule/anniversary.h"

namespace quillory {

namespace {

// A cell widget that keeps its one child centred in the cell at the child's own size.
QWidget* centred(QWidget* child) {
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return holder;
}

}  // namespace

ReminderListWindow::ReminderListWindow(NotifyContext& context)
    : QDialog(nullptr),
      context_(context),
      sg(new QTableWidget(this)),
      okbutton(new QPushButton(this)),
      refreshtimer(new QTimer(this)) {
    // Over a full-screen application the window neither stays on top nor stands alone.
    const bool overfullscreen = context_.fullscreeninfront && context_.fullscreeninfront();
    if (notoverfullscreen && overfullscreen && context_.owner != nullptr) setParent(context_.owner);
    Qt::WindowFlags flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (!overfullscreen) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Reminders"));
    setSizeGripEnabled(false);

    sg->setColumnCount(4);
    sg->setHorizontalHeaderLabels({QStringLiteral("Reminder"), QStringLiteral("Falls due"),
                                   QStringLiteral("Links"), QStringLiteral("Dealt with")});
    sg->verticalHeader()->hide();
    sg->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sg->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sg->horizontalHeader()->setHighlightSections(false);
    sg->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg->setSelectionMode(QAbstractItemView::NoSelection);
    sg->setFocusPolicy(Qt::NoFocus);  // a display: the Dealt with boxes and "&Ok" take the keys
    sg->setAccessibleName(QStringLiteral("Due reminders"));
    sg->setShowGrid(true);
    // "Falls due" wraps at word boundaries and its rows grow to show it whole: the date must not be cut.
    sg->setWordWrap(true);
    sg->setTextElideMode(Qt::ElideNone);
    sg->installEventFilter(this);

    okbutton->setText(QStringLiteral("&Ok"));
    okbutton->setDefault(true);
    okbutton->installEventFilter(this);
    connect(okbutton, &QPushButton::clicked, this, &ReminderListWindow::okbuttonclick);

    refreshtimer->setSingleShot(true);
    refreshtimer->setInterval(10);
    connect(refreshtimer, &QTimer::timeout, this, &ReminderListWindow::refresh);

    applyfonts();
    setMinimumSize(px(listwindow::minimumwidth), px(listwindow::minimumheight));
    resize(px(listwindow::designwidth), px(listwindow::height(context_.state.rule.numdue)));
}

ReminderListWindow::~ReminderListWindow() {
    refreshtimer->stop();
}

int ReminderListWindow::px(int designsize) const {
    return static_cast<int>(std::lround(designpixels(this, designsize) * zoom_));
}

void ReminderListWindow::applyfonts() {
    QFont f(QStringLiteral("Segoe UI"));
    f.setPixelSize(px(15));
    setFont(f);
    sg->verticalHeader()->setMinimumSectionSize(1);
    sg->verticalHeader()->setDefaultSectionSize(px(listwindow::rowheight));
    sg->horizontalHeader()->setFixedHeight(px(listwindow::rowheight));
    for (auto& row : rows_)
        if (row.label != nullptr) {
            QFont lf = f;
            lf.setUnderline(true);
            row.label->setFont(lf);
        }
}

void ReminderListWindow::ScaleBy(int m, int d) {
    zoom_ = zoom_ * m / d;
    applyfonts();
    setMinimumSize(px(listwindow::minimumwidth), px(listwindow::minimumheight));
    resize(static_cast<int>(std::lround(static_cast<double>(width()) * m / d)),
           static_cast<int>(std::lround(static_cast<double>(height()) * m / d)));
    arrangebottomrow();
}

QCheckBox* ReminderListWindow::dealtwithbox(int r) const {
    return r >= 1 && r <= rowswithcontrols() ? rows_[static_cast<std::size_t>(r - 1)].box : nullptr;
}

QLabel* ReminderListWindow::linklabel(int r) const {
    return r >= 1 && r <= rowswithcontrols() ? rows_[static_cast<std::size_t>(r - 1)].label : nullptr;
}

bool ReminderListWindow::staysontop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool ReminderListWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !filled_) {
        filled_ = true;
        FormActivate();
    } else if (event->type() == QEvent::WindowDeactivate) {
        // Lost to another window of this program (not to another application): the cells are
        // emptied now and the rows made anew when the window comes back.
        QTimer::singleShot(0, this, [this] {
            QWidget* active = QApplication::activeWindow();
            if (active != nullptr && active != this && isVisible()) {
                ClearGrid();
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
        FormActivate();
    }
    if (placed_) return;
    placed_ = true;
    const QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (s == nullptr) return;
    const QRect area = s->geometry();
    const QSize framed = frameGeometry().size();
    const auto at =
        listwindow::placement({area.width(), area.height()}, {framed.width(), framed.height()},
                              bottomright ? listwindow::Corner::bottomright : listwindow::Corner::centre);
    move(area.x() + at.left, area.y() + at.top);
}

void ReminderListWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    arrangebottomrow();
}

void ReminderListWindow::arrangebottomrow() {
    const int cw = width(), ch = height();
    const int left = px(16), top = px(16);
    const int gw = cw - px(40);
    const int buttonwidth = px(75), buttonheight = px(37);
    const int gh = ch - buttonheight - px(40);
    sg->setGeometry(left, top, gw, gh);
    okbutton->setGeometry(left + gw - buttonwidth, top + gh + px(10), buttonwidth, buttonheight);
    const auto widths = listwindow::columnwidths(gw, px(14));
    for (int c = 0; c < 4; ++c) sg->setColumnWidth(c, std::max(widths[static_cast<std::size_t>(c)], 1));
    fitrows();
}

void ReminderListWindow::fitrows() {
    // The view measures each row's wrapped texts in their columns' widths.
    sg->resizeRowsToContents();
    const int least = px(listwindow::rowheight);
    for (int r = 0; r < sg->rowCount(); ++r)
        if (sg->rowHeight(r) < least) sg->setRowHeight(r, least);
}

void ReminderListWindow::FormActivate() {
    ClearGrid();
    releaserows();
    refreshtimer->start();
    LastDayReminder = false;

    const DueRule& rule = context_.state.rule;
    const int numdue = rule.numdue;
    sg->setRowCount(numdue);
    const int filled = std::min(numdue, listwindow::maxrows);
    QFont labelfont = font();
    labelfont.setUnderline(true);
    for (int r = 1; r <= filled; ++r) {
        const tdueentry& e = rule.due(r);
        const int i = e.item;

        auto* box = new QCheckBox;
        box->setAccessibleName(QStringLiteral("Dealt with: ") +
                               shown(fieldtext(context_.state.table[i].name)));
        box->installEventFilter(this);
        connect(box, &QCheckBox::clicked, this, &ReminderListWindow::dealtwithboxclick);
        sg->setCellWidget(r - 1, 3, centred(box));

        auto* label = new QLabel(QString::fromStdString(linkletters(e)));
        label->setFont(labelfont);
        label->setCursor(Qt::PointingHandCursor);
        label->setMouseTracking(true);
        label->setTextFormat(Qt::PlainText);
        label->installEventFilter(this);
        sg->setCellWidget(r - 1, 2, centred(label));
        label->setVisible(!label->text().isEmpty());  // once it has a parent, or it would be a window
        rows_.push_back({box, label, e});

        std::string text = std::to_string(r) + ".  " + fieldtext(context_.state.table[i].name);
        const std::string note = occasionnote(context_.state.table[i], e.duedate, context_.state.clock.now());
        if (!note.empty()) text += "  " + note;
        auto* reminder = new QTableWidgetItem(shown(text));
        reminder->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        sg->setItem(r - 1, 0, reminder);

        auto* fallsdue = new QTableWidgetItem(shown(fallsduetext(e, context_.state.locale)));
        fallsdue->setTextAlignment(Qt::AlignCenter);
        fallsdue->setForeground(e.days <= 0 ? QColor(Qt::red) : QColor(Qt::black));
        sg->setItem(r - 1, 1, fallsdue);

        if (!LastDayReminder) LastDayReminder = e.forcedealwith != 0 && e.days <= 0;
    }
    fitrows();
    okbutton->setFocus();
}

void ReminderListWindow::ClearGrid() {
    for (int r = 0; r < sg->rowCount(); ++r)
        for (int c = 0; c < 2; ++c)
            if (QTableWidgetItem* item = sg->item(r, c)) item->setText(QString());
}

void ReminderListWindow::releaserows() {
    rows_.clear();
    sg->setRowCount(0);  // also deletes the cell widgets
}

void ReminderListWindow::refresh() {
    sg->viewport()->update();
    refreshtimer->stop();
    if (!playingsound) return;
    ringbellifwanted(context_);
    if (LastDayReminder) beeploop(context_);
}

void ReminderListWindow::dealtwithboxclick(bool ticked) {
    if (LastDayReminder && ticked) {
        context_.stopbeeping = true;
        processmessages();
    }
}

void ReminderListWindow::okbuttonclick() {
    context_.stopbeeping = true;
    processmessages();
    const double today = context_.state.clock.now();
    for (const Row& row : rows_)
        if (row.box->isChecked()) markdealtwith(context_.state.table, row.entry.item, today);
    processmessages();
    accept();
}

void ReminderListWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        context_.stopbeeping = true;  // the window stays open
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        okbutton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

const ReminderListWindow::Row* ReminderListWindow::rowoflabel(const QLabel* label) const {
    for (const Row& row : rows_)
        if (row.label == label) return &row;
    return nullptr;
}

void ReminderListWindow::labelpressed(QLabel* label, int x) {
    const Row* row = rowoflabel(label);
    if (row == nullptr) return;
    const char letter = chooselinkletter(label->text().toStdString(), x, label->width());
    const std::string link = linkofletter(row->entry, letter);
    if (!link.empty()) ExecuteItem(context_, link);
}

void ReminderListWindow::overlabel(QLabel* label, int x) {
    const char letter = chooselinkletter(label->text().toStdString(), x, label->width());
    label->setToolTip(QString::fromStdString(linkhint(letter)));
}

bool ReminderListWindow::eventFilter(QObject* watched, QEvent* event) {
    // The window sees the keys before its controls do.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            keyPressEvent(key);
            return true;
        }
    }
    if (auto* label = qobject_cast<QLabel*>(watched); label != nullptr && rowoflabel(label) != nullptr) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) labelpressed(label, mouse->position().toPoint().x());
            return true;
        }
        if (event->type() == QEvent::MouseMove)
            overlabel(label, static_cast<QMouseEvent*>(event)->position().toPoint().x());
    }
    return QDialog::eventFilter(watched, event);
}

void ReminderListWindow::done(int result) {
    refreshtimer->stop();
    context_.stopbeeping = true;
    processmessages();
    QDialog::done(result);
    context_.stopbeeping = true;
}

}  // namespace quillory
