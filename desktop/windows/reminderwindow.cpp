#include "desktop/windows/reminderwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "desktop/check/alarmbeep.h"
#include "desktop/check/delay.h"
#include "desktop/check/notifycontext.h"
#include "desktop/ports/widgettext.h"
#include "desktop/windows/designscale.h"
#include "desktop/windows/linklabel.h"
#include "engine/check/checkcycle.h"
#include "engine/ports/clock.h"
#include "engine/record/text.h"
#include "engine/schedule/anniversary.h"

namespace quillory {

namespace {

void setcolour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Active, QPalette::WindowText, colour);
    p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    w->setPalette(p);
}

QFont namedfont(const char* family, int pixels) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixels);
    return f;
}

}  // namespace

ReminderWindow::ReminderWindow(NotifyContext& context)
    // A top-level window of its own that stays on top, so that it comes up in front of every application.
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      namelabel(new QLabel(this)),
      duelabel(new QLabel(this)),
      birthdaylabel(new QLabel(this)),
      URLLabel(new LinkLabel(this, &context.opener)),
      filelabel(new LinkLabel(this, &context.opener)),
      emaillabel(new LinkLabel(this, &context.opener)),
      okbutton(new QPushButton(this)),
      dealtwithcb(new QCheckBox(this)),
      context_(context),
      refreshtimer(new QTimer(this)) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Reminder"));
    setFont(namedfont("Segoe UI", px(15)));
    setFixedSize(px(686), px(225));

    const QColor ink(33, 33, 33);
    namelabel->setFont(namedfont("Times New Roman", px(33)));
    namelabel->setAlignment(Qt::AlignCenter);
    namelabel->setTextFormat(Qt::PlainText);  // an "&" in a name shows as itself
    setcolour(namelabel, ink);
    duelabel->setFont(namedfont("Segoe UI", px(17)));
    duelabel->setAlignment(Qt::AlignCenter);
    duelabel->setTextFormat(Qt::PlainText);
    setcolour(duelabel, ink);
    place(duelabel, 24, 104, 633, 25);
    birthdaylabel->setAlignment(Qt::AlignCenter);
    birthdaylabel->setTextFormat(Qt::PlainText);
    place(birthdaylabel, 16, 136, 649, 16);

    const QColor windowtext = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    struct LinkPlace {
        LinkLabel* label;
        const char* caption;
        int left, width;
    };
    for (const LinkPlace& l : {LinkPlace{URLLabel, "URL", 16, 49}, LinkPlace{filelabel, "File", 72, 49},
                               LinkPlace{emaillabel, "Email", 128, 57}}) {
        l.label->setText(QString::fromLatin1(l.caption));
        l.label->setFont(namedfont("Segoe UI", px(13)));
        l.label->setAlignment(Qt::AlignCenter);
        l.label->setfontcolor(windowtext);
        place(l.label, l.left, 200, l.width, 16);
    }
    connect(URLLabel, &LinkLabel::clicked, this, [this] { ExecuteItem(context_, fieldtext(entry_.url)); });
    connect(filelabel, &LinkLabel::clicked, this,
            [this] { ExecuteItem(context_, fieldtext(entry_.filename)); });
    connect(emaillabel, &LinkLabel::clicked, this,
            [this] { ExecuteItem(context_, fieldtext(entry_.email)); });

    okbutton->setText(QStringLiteral("&Ok"));
    okbutton->setDefault(true);
    place(okbutton, 291, 163, 105, 33);
    connect(okbutton, &QPushButton::clicked, this, &ReminderWindow::okbuttonclick);

    dealtwithcb->setText(QStringLiteral("Dealt with"));
    place(dealtwithcb, 560, 177, 94, 24);
    // This style's box and spacing are wider than the design's: never cut the caption.
    dealtwithcb->resize(std::max(dealtwithcb->width(), dealtwithcb->sizeHint().width()),
                        dealtwithcb->height());
    connect(dealtwithcb, &QCheckBox::clicked, this, &ReminderWindow::dealtwithcbclick);

    refreshtimer->setSingleShot(true);
    refreshtimer->setInterval(10);
    connect(refreshtimer, &QTimer::timeout, this, &ReminderWindow::refresh);
    fitnamelabel();
}

ReminderWindow::~ReminderWindow() {
    refreshtimer->stop();
}

int ReminderWindow::px(int designsize) const {
    return designpixels(this, designsize);
}

void ReminderWindow::place(QWidget* w, int left, int top, int width, int height) const {
    // At least one line of the control's font high, so that descenders are not cut.
    w->setGeometry(px(left), px(top), px(width), std::max(px(height), w->fontMetrics().height()));
}

void ReminderWindow::fill(int n, int m, const tdueentry& entry) {
    entry_ = entry;
    activated_ = false;
    const ProgramState& state = context_.state;
    const int i = entry.item;
    setWindowTitle(QString::fromStdString(remindercaption(n, m)));
    namelabel->setText(shown(fieldtext(state.table[i].name)));
    fitnamelabel();
    duelabel->setText(shown(fallsduetext(entry, state.locale)));
    birthdaylabel->setText(shown(occasionnote(state.table[i], entry.duedate, state.clock.now())));
    birthdaylabel->show();
    dealtwithcb->setChecked(false);
    dealtwithcb->show();
    const std::pair<LinkLabel*, std::string> links[] = {{URLLabel, fieldtext(entry.url)},
                                                        {filelabel, fieldtext(entry.filename)},
                                                        {emaillabel, fieldtext(entry.email)}};
    for (const auto& [label, link] : links) {
        const bool present = linkpresent(link);
        label->setEnabled(present);
        label->setToolTip(present ? shown(link) : QString());
    }
    DoingLastDayWarning = entry.forcedealwith != 0 && entry.days <= 0;
}

bool ReminderWindow::dealtwithticked() const {
    return dealtwithcb->isChecked();
}

void ReminderWindow::fitnamelabel() {
    // The name is measured as a label would draw it with its "&" doubled.
    namelabel->setWordWrap(false);
    place(namelabel, 7, 56, 673, 37);
    const QString measured = shown(doubleampersands(stored(namelabel->text())));
    if (namelabel->width() < QFontMetrics(namelabel->font()).horizontalAdvance(measured)) {
        namelabel->setWordWrap(true);
        place(namelabel, 7, 24, 673, 93);
    }
}

bool ReminderWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        refreshtimer->start();
    }
    return QDialog::event(event);
}

void ReminderWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Also when the window manager does not make the window active.
    if (!activated_) {
        activated_ = true;
        refreshtimer->start();
    }
    if (const QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->geometry();
        const QSize framed = frameGeometry().size();
        move(area.x() + (area.width() - framed.width()) / 2,
             area.y() + (area.height() - framed.height()) / 2);
    }
}

void ReminderWindow::refresh() {
    ringbellifwanted(context_);
    refreshtimer->stop();
    if (DoingLastDayWarning) beeploop(context_);
}

void ReminderWindow::okbuttonclick() {
    context_.stopbeeping = true;
    processmessages();
    accept();
}

void ReminderWindow::dealtwithcbclick(bool ticked) {
    if (!ticked) return;
    context_.stopbeeping = true;
    processmessages();
}

void ReminderWindow::done(int result) {
    refreshtimer->stop();
    context_.stopbeeping = true;
    processmessages();
    QDialog::done(result);
}

}  // namespace quillory
