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
#include "engine/check/linkletters.h"
#include "engine/check/popuptexts.h"
#include "engine/ports/clock.h"
#include "engine/record/text.h"
#include "engine/schedule/anniversary.h"

namespace quillory {

namespace {

void setColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Active, QPalette::WindowText, colour);
    p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    w->setPalette(p);
}

QFont namedFont(const char* family, int pixels) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixels);
    return f;
}

}  // namespace

ReminderWindow::ReminderWindow(NotifyContext& context)
    // A top-level window of its own that stays on top, so that it comes up in front of every application.
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      nameLabel(new QLabel(this)),
      dueLabel(new QLabel(this)),
      birthdayLabel(new QLabel(this)),
      urlLabel(new LinkLabel(this, &context.opener)),
      fileLabel(new LinkLabel(this, &context.opener)),
      emailLabel(new LinkLabel(this, &context.opener)),
      okButton(new QPushButton(this)),
      dealtwithcb(new QCheckBox(this)),
      context_(context),
      refreshTimer(new QTimer(this)) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Reminder"));
    setFont(namedFont("Segoe UI", px(15)));
    setFixedSize(px(686), px(225));

    const QColor ink(33, 33, 33);
    nameLabel->setFont(namedFont("Times New Roman", px(33)));
    nameLabel->setAlignment(Qt::AlignCenter);
    nameLabel->setTextFormat(Qt::PlainText);  // an "&" in a name shows as itself
    setColour(nameLabel, ink);
    dueLabel->setFont(namedFont("Segoe UI", px(17)));
    dueLabel->setAlignment(Qt::AlignCenter);
    dueLabel->setTextFormat(Qt::PlainText);
    setColour(dueLabel, ink);
    place(dueLabel, 24, 104, 633, 25);
    birthdayLabel->setAlignment(Qt::AlignCenter);
    birthdayLabel->setTextFormat(Qt::PlainText);
    place(birthdayLabel, 16, 136, 649, 16);

    const QColor windowText = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    struct LinkPlace {
        LinkLabel* label;
        const char* caption;
        int left, width;
    };
    for (const LinkPlace& l : {LinkPlace{urlLabel, "URL", 16, 49}, LinkPlace{fileLabel, "File", 72, 49},
                               LinkPlace{emailLabel, "Email", 128, 57}}) {
        l.label->setText(QString::fromLatin1(l.caption));
        l.label->setFont(namedFont("Segoe UI", px(13)));
        l.label->setAlignment(Qt::AlignCenter);
        l.label->setFontColor(windowText);
        place(l.label, l.left, 200, l.width, 16);
    }
    connect(urlLabel, &LinkLabel::clicked, this, [this] { executeItem(context_, fieldText(entry_.url)); });
    connect(fileLabel, &LinkLabel::clicked, this,
            [this] { executeItem(context_, fieldText(entry_.fileName)); });
    connect(emailLabel, &LinkLabel::clicked, this,
            [this] { executeItem(context_, fieldText(entry_.email)); });

    okButton->setText(QStringLiteral("&Ok"));
    okButton->setDefault(true);
    place(okButton, 291, 163, 105, 33);
    connect(okButton, &QPushButton::clicked, this, &ReminderWindow::okButtonClicked);

    dealtwithcb->setText(QStringLiteral("Dealt with"));
    place(dealtwithcb, 560, 177, 94, 24);
    // This style's box and spacing are wider than the design's: never cut the caption.
    dealtwithcb->resize(std::max(dealtwithcb->width(), dealtwithcb->sizeHint().width()),
                        dealtwithcb->height());
    connect(dealtwithcb, &QCheckBox::clicked, this, &ReminderWindow::dealtwithcbclick);

    refreshTimer->setSingleShot(true);
    refreshTimer->setInterval(10);
    connect(refreshTimer, &QTimer::timeout, this, &ReminderWindow::refresh);
    fitNameLabel();
}

ReminderWindow::~ReminderWindow() {
    refreshTimer->stop();
}

int ReminderWindow::px(int designSize) const {
    return designPixels(this, designSize);
}

void ReminderWindow::place(QWidget* w, int left, int top, int width, int height) const {
    // At least one line of the control's font high, so that descenders are not cut.
    w->setGeometry(px(left), px(top), px(width), std::max(px(height), w->fontMetrics().height()));
}

void ReminderWindow::fill(int n, int m, const DueEntry& entry) {
    entry_ = entry;
    activated_ = false;
    const ProgramState& state = context_.state;
    const int i = entry.item;
    setWindowTitle(QString::fromStdString(reminderCaption(n, m)));
    nameLabel->setText(shown(fieldText(state.table[i].name)));
    fitNameLabel();
    dueLabel->setText(shown(fallsDueText(entry, state.locale)));
    birthdayLabel->setText(shown(occasionNote(state.table[i], entry.dueDate, state.clock.now())));
    birthdayLabel->show();
    dealtwithcb->setChecked(false);
    dealtwithcb->show();
    const std::pair<LinkLabel*, std::string> links[] = {{urlLabel, fieldText(entry.url)},
                                                        {fileLabel, fieldText(entry.fileName)},
                                                        {emailLabel, fieldText(entry.email)}};
    for (const auto& [label, link] : links) {
        const bool present = linkPresent(link);
        label->setEnabled(present);
        label->setToolTip(present ? shown(link) : QString());
    }
    doingLastDayWarning = entry.forceDealWith != 0 && entry.days <= 0;
}

bool ReminderWindow::dealtWithTicked() const {
    return dealtwithcb->isChecked();
}

void ReminderWindow::fitNameLabel() {
    // The name is measured as a label would draw it with its "&" doubled.
    nameLabel->setWordWrap(false);
    place(nameLabel, 7, 56, 673, 37);
    const QString measured = shown(doubleAmpersands(stored(nameLabel->text())));
    if (nameLabel->width() < QFontMetrics(nameLabel->font()).horizontalAdvance(measured)) {
        nameLabel->setWordWrap(true);
        place(nameLabel, 7, 24, 673, 93);
    }
}

bool ReminderWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        refreshTimer->start();
    }
    return QDialog::event(event);
}

void ReminderWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Also when the window manager does not make the window active.
    if (!activated_) {
        activated_ = true;
        refreshTimer->start();
    }
    if (const QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = s->geometry();
        const QSize framed = frameGeometry().size();
        move(area.x() + (area.width() - framed.width()) / 2,
             area.y() + (area.height() - framed.height()) / 2);
    }
}

void ReminderWindow::refresh() {
    ringBellIfWanted(context_);
    refreshTimer->stop();
    if (doingLastDayWarning) beepLoop(context_);
}

void ReminderWindow::okButtonClicked() {
    context_.stopBeeping = true;
    processMessages();
    accept();
}

void ReminderWindow::dealtwithcbclick(bool ticked) {
    if (!ticked) return;
    context_.stopBeeping = true;
    processMessages();
}

void ReminderWindow::done(int result) {
    refreshTimer->stop();
    context_.stopBeeping = true;
    processMessages();
    QDialog::done(result);
}

}  // namespace quillory
