#include "desktop/windows/aboutdialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

#include "desktop/app/programstate.h"
#include "desktop/windows/designscale.h"
#include "desktop/windows/linklabel.h"
#include "engine/ports/clock.h"
#include "engine/record/reminder.h"
#include "engine/record/text.h"
#include "engine/store/exportimport.h"

namespace quillory {

namespace {

const QColor plaincolour(33, 33, 33);

QLabel* plainlabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, plaincolour);
    label->setPalette(p);
    return label;
}

QFont arial(const QWidget* w, int designsize, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(designpixels(w, designsize));
    f.setBold(bold);
    return f;
}

}  // namespace

std::string versiontext(char decimalseparator) {
    char number[16];
    std::snprintf(number, sizeof number, "%.2f", currentfileversion);
    std::string text = std::string("v") + number;
    for (char& c : text)
        if (c == '.') c = decimalseparator;
    return cp1252_to_utf8(text);
}

AboutDialog::AboutDialog(ProgramState& state, std::function<void()> setupformdisplay, QWidget* owner,
                         const AboutLinks& links, OpenAction* opener)
    : QDialog(owner), state_(state), setupformdisplay_(std::move(setupformdisplay)) {
    setWindowTitle(QStringLiteral("About this program"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(designpixels(this, 362), designpixels(this, 356));

    titlelabel = plainlabel(QStringLiteral("- QUILLORY -"), this);
    titlelabel->setFont(arial(this, 25, false));
    versionlabel = plainlabel(QString(), this);
    QFont bold = font();
    bold.setPixelSize(designpixels(this, 14));
    bold.setBold(true);
    versionlabel->setFont(bold);
    auto* freeware = plainlabel(QStringLiteral("Quillory is freeware, written by Brenvolt."), this);
    auto* years = plainlabel(QStringLiteral("Made with care from 2011 to 2026."), this);
    for (QLabel* l : {freeware, years}) {
        QFont small = l->font();
        small.setPixelSize(designpixels(this, 13));
        l->setFont(small);
    }

    auto* softwarecaption = plainlabel(QStringLiteral("Software page:"), this);
    auto* philosophycaption = plainlabel(QStringLiteral("Philosophy page:"), this);
    auto* emailcaption = plainlabel(QStringLiteral("Email:"), this);
    for (QLabel* l : {softwarecaption, philosophycaption, emailcaption}) l->setFont(arial(this, 12, true));
    softwarelink = new LinkLabel(this, opener);
    softwarelink->seturl(QString::fromStdString(links.softwarepage));
    philosophylink = new LinkLabel(this, opener);
    philosophylink->seturl(QString::fromStdString(links.philosophypage));
    emaillink = new LinkLabel(this, opener);
    emaillink->setText(QString::fromStdString(links.supportemail));
    emaillink->setemailaddress(QString::fromStdString(links.supportemail));
    emaillink->setemailsubject(QStringLiteral("Quillory"));
    for (LinkLabel* l : {softwarelink, philosophylink, emaillink}) {
        l->setAlignment(Qt::AlignHCenter);
        l->setToolTip(l->text());
    }

    auto* pathcaption = plainlabel(QStringLiteral("Reminders file location: "), this);
    pathedit = new QLineEdit(this);
    pathedit->setReadOnly(true);
    leftarrow = new QToolButton(this);
    leftarrow->setArrowType(Qt::LeftArrow);
    leftarrow->setToolTip(QStringLiteral("Start of the path"));
    rightarrow = new QToolButton(this);
    rightarrow->setArrowType(Qt::RightArrow);
    rightarrow->setToolTip(QStringLiteral("End of the path"));
    for (QToolButton* b : {leftarrow, rightarrow}) {
        b->setFixedSize(designpixels(this, 17), designpixels(this, 21));
        b->setAutoRaise(false);
        b->setAccessibleName(b->toolTip());
        b->setFocusPolicy(Qt::TabFocus);
    }

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    exportbutton = new QPushButton(QStringLiteral("&Export"), this);
    exportbutton->setToolTip(QStringLiteral("Export reminders records for transfer"));
    okbutton = new QPushButton(QStringLiteral("OK"), this);
    okbutton->setDefault(true);
    importbutton = new QPushButton(QStringLiteral("&Import"), this);
    importbutton->setToolTip(QStringLiteral("Import reminders records"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(designpixels(this, 14), designpixels(this, 8), designpixels(this, 14),
                               designpixels(this, 10));
    layout->setSpacing(0);
    const auto centred = [layout](QWidget* w) { layout->addWidget(w, 0, Qt::AlignHCenter); };
    centred(titlelabel);
    centred(versionlabel);
    layout->addSpacing(designpixels(this, 4));
    centred(freeware);
    centred(years);
    const int groupgap = designpixels(this, 8);
    for (auto [caption, link] :
         {std::pair{softwarecaption, softwarelink}, std::pair{philosophycaption, philosophylink},
          std::pair{emailcaption, emaillink}}) {
        layout->addSpacing(groupgap);
        centred(caption);
        centred(link);
    }
    layout->addSpacing(groupgap * 2);
    layout->addWidget(pathcaption);
    layout->addSpacing(designpixels(this, 2));
    auto* pathrow = new QHBoxLayout;
    pathrow->setSpacing(designpixels(this, 4));
    pathrow->addWidget(pathedit, 1);
    auto* arrows = new QHBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(leftarrow);
    arrows->addWidget(rightarrow);
    pathrow->addLayout(arrows);
    layout->addLayout(pathrow);
    layout->addStretch(1);
    layout->addWidget(rule);
    layout->addSpacing(designpixels(this, 8));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportbutton);
    buttons->addStretch(1);
    buttons->addWidget(okbutton);
    buttons->addStretch(1);
    buttons->addWidget(importbutton);
    layout->addLayout(buttons);

    versionlabel->setText(QString::fromStdString(versiontext(state.locale.decimalseparator())));
    pathedit->setText(QString::fromStdString(state.flags.datafilepath.string()));
    pathedit->setCursorPosition(0);  // the start of the path first, as a text box shows it

    // The arrows bring either end of a path longer than the box into view.
    connect(leftarrow, &QToolButton::clicked, this, [this] { pathedit->setCursorPosition(0); });
    connect(rightarrow, &QToolButton::clicked, this,
            [this] { pathedit->setCursorPosition(static_cast<int>(pathedit->text().size())); });
    connect(okbutton, &QPushButton::clicked, this, &QDialog::accept);
    // The file dialogs of both commands open over this dialog, the active window.
    connect(exportbutton, &QPushButton::clicked, this,
            [this] { exportremindersdat(state_.table, state_.files, state_.dialogs); });
    connect(importbutton, &QPushButton::clicked, this, [this] {
        importremindersdat(datafileaccess(state_), ImportSource::datafile, setupformdisplay_);
    });
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    okbutton->setFocus();
}

void showaboutdialog(ProgramState& state, const std::function<void()>& setupformdisplay, QWidget* owner,
                     OpenAction* opener) {
    AboutDialog form(state, setupformdisplay, owner, {}, opener);
    form.exec();
}

}  // namespace quillory
