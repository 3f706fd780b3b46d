#include "desktop/check/reminderwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "desktop/check/alarmbeep.h"
#include "desktop/check/checkservices.h"
#include "desktop/check/delay.h"
#include "desktop/check/freshkeys.h"
#include "desktop/ports/widgettext.h"
#include "desktop/widgets/designscale.h"
#include "desktop/widgets/linklabel.h"
#include "engine/check/linkletters.h"
#include "engine/check/links.h"
#include "engine/check/popuptexts.h"
#include "engine/language/translation.h"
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

ReminderWindow::ReminderWindow(CheckServices& context)
    // A top-level window of its own that stays on top, so that it comes up in front of every application.
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      context_(context),
      nameLabel_(new QLabel(this)),
      dueLabel_(new QLabel(this)),
      birthdayLabel_(new QLabel(this)),
      urlLabel_(new LinkLabel(this, context.opener)),
      fileLabel_(new LinkLabel(this, context.opener)),
      emailLabel_(new LinkLabel(this, context.opener)),
      okButton_(new QPushButton(this)),
      dealtWithCheckBox_(new QCheckBox(this)),
      refreshTimer_(new QTimer(this)) {
    new FreshKeysOnly(this);  // keys already down when the window shows do not act on it
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(uiText("pop-up", "Reminder"));
    setFont(namedFont("Segoe UI", px(15)));
    setFixedSize(px(686), px(225));

    nameLabel_->setObjectName(QStringLiteral("namelabel"));
    dueLabel_->setObjectName(QStringLiteral("duelabel"));
    birthdayLabel_->setObjectName(QStringLiteral("birthdaylabel"));
    urlLabel_->setObjectName(QStringLiteral("urllabel"));
    fileLabel_->setObjectName(QStringLiteral("filelabel"));
    emailLabel_->setObjectName(QStringLiteral("emaillabel"));
    okButton_->setObjectName(QStringLiteral("okbutton"));
    dealtWithCheckBox_->setObjectName(QStringLiteral("dealtwithcheckbox"));

    const QColor ink(33, 33, 33);
    nameLabel_->setFont(namedFont("Times New Roman", px(33)));
    nameLabel_->setAlignment(Qt::AlignCenter);
    nameLabel_->setTextFormat(Qt::PlainText);  // an "&" in a name shows as itself
    setColour(nameLabel_, ink);
    dueLabel_->setFont(namedFont("Segoe UI", px(17)));
    dueLabel_->setAlignment(Qt::AlignCenter);
    dueLabel_->setTextFormat(Qt::PlainText);
    setColour(dueLabel_, ink);
    place(dueLabel_, 24, 104, 633, 25);
    birthdayLabel_->setAlignment(Qt::AlignCenter);
    birthdayLabel_->setTextFormat(Qt::PlainText);
    place(birthdayLabel_, 16, 136, 649, 16);

    const QColor windowText = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    struct LinkPlace {
        LinkLabel* label;
        CatalogueText caption;
        int left, width;
    };
    // A caption longer than its place (another language's) widens its label and moves the next ones on.
    int takenUpTo = 0;
    for (const LinkPlace& l : {LinkPlace{urlLabel_, catalogueText("pop-up", "URL"), 16, 49},
                               LinkPlace{fileLabel_, catalogueText("pop-up", "File"), 72, 49},
                               LinkPlace{emailLabel_, catalogueText("pop-up", "Email"), 128, 57}}) {
        l.label->setText(QString::fromUtf8(translate(l.caption)));
        l.label->setFont(namedFont("Segoe UI", px(13)));
        l.label->setAlignment(Qt::AlignCenter);
        l.label->setFontColor(windowText);
        place(l.label, l.left, 200, l.width, 16);
        const int left = std::max(l.label->x(), takenUpTo);
        const int width = std::max(l.label->width(), l.label->sizeHint().width());
        const bool moved = left != l.label->x() || width != l.label->width();
        l.label->setGeometry(left, l.label->y(), width, l.label->height());
        takenUpTo = moved ? left + width + px(7) : 0;
    }
    connect(urlLabel_, &LinkLabel::clicked, this, [this] { executeItem(context_, fieldText(entry_.url)); });
    connect(fileLabel_, &LinkLabel::clicked, this,
            [this] { executeItem(context_, fieldText(entry_.fileName)); });
    connect(emailLabel_, &LinkLabel::clicked, this,
            [this] { executeItem(context_, emailLink(fieldText(entry_.email))); });

    okButton_->setText(uiText("pop-up", "&Ok"));
    okButton_->setDefault(true);
    place(okButton_, 291, 163, 105, 33);
    if (const int wanted = okButton_->sizeHint().width(); wanted > okButton_->width())
        okButton_->setGeometry((width() - wanted) / 2, okButton_->y(), wanted, okButton_->height());
    connect(okButton_, &QPushButton::clicked, this, &ReminderWindow::okButtonClicked);

    dealtWithCheckBox_->setText(uiText("pop-up", "Dealt with"));
    place(dealtWithCheckBox_, 560, 177, 94, 24);
    // This style's box and spacing are wider than the design's: never cut the caption.
    dealtWithCheckBox_->resize(std::max(dealtWithCheckBox_->width(), dealtWithCheckBox_->sizeHint().width()),
                               dealtWithCheckBox_->height());
    // A longer caption grows to the left, keeping the window's margin on the right.
    if (const int over = dealtWithCheckBox_->geometry().right() + 1 - (width() - px(16)); over > 0)
        dealtWithCheckBox_->move(dealtWithCheckBox_->x() - over, dealtWithCheckBox_->y());
    connect(dealtWithCheckBox_, &QCheckBox::clicked, this, &ReminderWindow::dealtWithBoxClicked);

    keepBottomRowApart();

    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(10);
    connect(refreshTimer_, &QTimer::timeout, this, &ReminderWindow::refresh);
    fitNameLabel();
}

ReminderWindow::~ReminderWindow() {
    refreshTimer_->stop();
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
    nameLabel_->setText(shown(fieldText(state.table[i].name)));
    fitNameLabel();
    dueLabel_->setText(shown(fallsDueText(entry, state.locale)));
    place(dueLabel_, 24, 104, 633, 25);
    widenToText(dueLabel_);
    birthdayLabel_->setText(shown(occasionNote(state.table[i], entry.dueDate)));
    place(birthdayLabel_, 16, 136, 649, 16);
    widenToText(birthdayLabel_);
    birthdayLabel_->show();
    dealtWithCheckBox_->setChecked(false);
    dealtWithCheckBox_->show();
    const std::pair<LinkLabel*, std::string> links[] = {{urlLabel_, fieldText(entry.url)},
                                                        {fileLabel_, fieldText(entry.fileName)},
                                                        {emailLabel_, fieldText(entry.email)}};
    for (const auto& [label, link] : links) {
        const bool present = linkPresent(link);
        label->setEnabled(present);
        label->setToolTip(present ? shown(link) : QString());
    }
    doingLastDayWarning_ = entry.forceDealWith != 0 && entry.days <= 0;
}

void ReminderWindow::keepBottomRowApart() {
    // Captions longer than the design's (another language's) push the bottom row apart, and the window
    // widens when the row no longer fits in it.
    const int gap = px(7);
    if (const int linksEnd = emailLabel_->geometry().right() + 1 + gap; okButton_->x() < linksEnd)
        okButton_->move(linksEnd, okButton_->y());
    if (const int okEnd = okButton_->geometry().right() + 1 + gap; dealtWithCheckBox_->x() < okEnd)
        dealtWithCheckBox_->move(okEnd, dealtWithCheckBox_->y());
    if (const int needed = dealtWithCheckBox_->geometry().right() + 1 + px(16); needed > width())
        setFixedSize(needed, height());
}

void ReminderWindow::widenToText(QLabel* label) const {
    // A text longer than the design's place (another language's) takes the window's whole width, as the
    // name does, and so does every text of a window the bottom row widened; English keeps its place.
    const bool widened = width() > px(686);
    if (QFontMetrics(label->font()).horizontalAdvance(label->text()) > label->width() || widened)
        label->setGeometry(px(7), label->y(), widened ? width() - px(13) : px(673), label->height());
}

bool ReminderWindow::dealtWithTicked() const {
    return dealtWithCheckBox_->isChecked();
}

void ReminderWindow::fitNameLabel() {
    // The name is measured as a label would draw it with its "&" doubled.
    nameLabel_->setWordWrap(false);
    place(nameLabel_, 7, 56, 673, 37);
    widenToText(nameLabel_);
    const QString measured = shown(doubleAmpersands(stored(nameLabel_->text())));
    if (nameLabel_->width() < QFontMetrics(nameLabel_->font()).horizontalAdvance(measured)) {
        nameLabel_->setWordWrap(true);
        place(nameLabel_, 7, 24, 673, 93);
        widenToText(nameLabel_);
    }
}

bool ReminderWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        refreshTimer_->start();
    }
    return QDialog::event(event);
}

void ReminderWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Also when the window manager does not make the window active.
    if (!activated_) {
        activated_ = true;
        refreshTimer_->start();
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
    refreshTimer_->stop();
    if (doingLastDayWarning_) beepLoop(context_);
}

void ReminderWindow::okButtonClicked() {
    context_.stopBeeping = true;
    processMessages();
    accept();
}

void ReminderWindow::dealtWithBoxClicked(bool ticked) {
    if (!ticked) return;
    context_.stopBeeping = true;
    processMessages();
}

void ReminderWindow::done(int result) {
    refreshTimer_->stop();
    context_.stopBeeping = true;
    processMessages();
    QDialog::done(result);
}

}  // namespace quillory
