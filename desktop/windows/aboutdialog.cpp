#include "desktop/windows/aboutdialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

#include "desktop/ports/widgettext.h"
#include "desktop/state/programstate.h"
#include "desktop/widgets/designscale.h"
#include "desktop/widgets/linklabel.h"
#include "engine/ports/clock.h"
#include "engine/record/reminder.h"
#include "engine/record/text.h"
#include "engine/store/exportimport.h"

namespace quillory {

namespace {

const QColor plainColour(33, 33, 33);

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, plainColour);
    label->setPalette(p);
    return label;
}

QFont arial(const QWidget* w, int designSize, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(designPixels(w, designSize));
    f.setBold(bold);
    return f;
}

}  // namespace

std::string versionText(char decimalSeparator) {
    char number[16];
    std::snprintf(number, sizeof number, "%.2f", currentFileVersion);
    std::string text = std::string("v") + number;
    for (char& c : text)
        if (c == '.') c = decimalSeparator;
    return cp1252ToUtf8(text);
}

AboutDialog::AboutDialog(ProgramState& state, std::function<void()> setupFormDisplay, OpenAction& opener,
                         QWidget* owner, const AboutLinks& links)
    : QDialog(owner), state_(state), setupFormDisplay_(std::move(setupFormDisplay)) {
    setWindowTitle(uiText("about", "About this program"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    titleLabel_ = plainLabel(QStringLiteral("- QUILLORY -"), this);
    titleLabel_->setObjectName(QStringLiteral("titlelabel"));
    titleLabel_->setFont(arial(this, 25, false));
    versionLabel_ = plainLabel(QString(), this);
    versionLabel_->setObjectName(QStringLiteral("versionlabel"));
    QFont bold = font();
    bold.setPixelSize(designPixels(this, 14));
    bold.setBold(true);
    versionLabel_->setFont(bold);
    auto* freeware = plainLabel(uiText("about", "Quillory is freeware, written by Brenvolt."), this);
    auto* years = plainLabel(uiText("about", "Made with care from 2011 to 2026."), this);
    for (QLabel* l : {freeware, years}) {
        QFont small = l->font();
        small.setPixelSize(designPixels(this, 13));
        l->setFont(small);
    }

    auto* softwareCaption = plainLabel(uiText("about", "Software page:"), this);
    auto* philosophyCaption = plainLabel(uiText("about", "Philosophy page:"), this);
    auto* emailCaption = plainLabel(uiText("about", "Email:"), this);
    for (QLabel* l : {softwareCaption, philosophyCaption, emailCaption}) l->setFont(arial(this, 12, true));
    softwareLink_ = new LinkLabel(this, opener);
    softwareLink_->setUrl(QString::fromStdString(links.softwarePage));
    philosophyLink_ = new LinkLabel(this, opener);
    philosophyLink_->setUrl(QString::fromStdString(links.philosophyPage));
    emailLink_ = new LinkLabel(this, opener);
    emailLink_->setText(QString::fromStdString(links.supportEmail));
    emailLink_->setEmailAddress(QString::fromStdString(links.supportEmail));
    emailLink_->setEmailSubject(QStringLiteral("Quillory"));
    // Named once their captions are set: a link label's caption follows its address while it is its name.
    softwareLink_->setObjectName(QStringLiteral("softwarelink"));
    philosophyLink_->setObjectName(QStringLiteral("philosophylink"));
    emailLink_->setObjectName(QStringLiteral("emaillink"));
    for (LinkLabel* l : {softwareLink_, philosophyLink_, emailLink_}) {
        l->setAlignment(Qt::AlignHCenter);
        l->setToolTip(l->text());
    }

    auto* pathCaption = plainLabel(uiText("about", "Reminders file location: "), this);
    pathEdit_ = new QLineEdit(this);
    pathEdit_->setObjectName(QStringLiteral("pathedit"));
    pathEdit_->setReadOnly(true);
    pathStartButton_ = new QToolButton(this);
    pathStartButton_->setObjectName(QStringLiteral("leftarrow"));
    pathStartButton_->setArrowType(Qt::LeftArrow);
    pathStartButton_->setToolTip(uiText("about", "Start of the path"));
    pathEndButton_ = new QToolButton(this);
    pathEndButton_->setObjectName(QStringLiteral("rightarrow"));
    pathEndButton_->setArrowType(Qt::RightArrow);
    pathEndButton_->setToolTip(uiText("about", "End of the path"));
    for (QToolButton* b : {pathStartButton_, pathEndButton_}) {
        b->setFixedSize(designPixels(this, 17), designPixels(this, 21));
        b->setAutoRaise(false);
        b->setAccessibleName(b->toolTip());
        b->setFocusPolicy(Qt::TabFocus);
    }

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    exportButton_ = new QPushButton(uiText("about", "&Export"), this);
    exportButton_->setObjectName(QStringLiteral("exportbutton"));
    exportButton_->setToolTip(uiText("about", "Export reminders records for transfer"));
    okButton_ = new QPushButton(uiText("about", "OK"), this);
    okButton_->setObjectName(QStringLiteral("okbutton"));
    okButton_->setDefault(true);
    importButton_ = new QPushButton(uiText("about", "&Import"), this);
    importButton_->setObjectName(QStringLiteral("importbutton"));
    importButton_->setToolTip(uiText("about", "Import reminders records"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(designPixels(this, 14), designPixels(this, 8), designPixels(this, 14),
                               designPixels(this, 10));
    layout->setSpacing(0);
    const auto centred = [layout](QWidget* w) { layout->addWidget(w, 0, Qt::AlignHCenter); };
    centred(titleLabel_);
    centred(versionLabel_);
    layout->addSpacing(designPixels(this, 4));
    centred(freeware);
    centred(years);
    const int groupGap = designPixels(this, 8);
    for (auto [caption, link] :
         {std::pair{softwareCaption, softwareLink_}, std::pair{philosophyCaption, philosophyLink_},
          std::pair{emailCaption, emailLink_}}) {
        layout->addSpacing(groupGap);
        centred(caption);
        centred(link);
    }
    layout->addSpacing(groupGap * 2);
    layout->addWidget(pathCaption);
    layout->addSpacing(designPixels(this, 2));
    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(designPixels(this, 4));
    pathRow->addWidget(pathEdit_, 1);
    auto* arrows = new QHBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(pathStartButton_);
    arrows->addWidget(pathEndButton_);
    pathRow->addLayout(arrows);
    layout->addLayout(pathRow);
    layout->addStretch(1);
    layout->addWidget(rule);
    layout->addSpacing(designPixels(this, 8));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportButton_);
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addStretch(1);
    buttons->addWidget(importButton_);
    layout->addLayout(buttons);
    // The design's size, or more where longer texts of a language need it.
    setFixedSize(
        QSize(designPixels(this, 362), designPixels(this, 356)).expandedTo(layout->totalMinimumSize()));

    versionLabel_->setText(QString::fromStdString(versionText(state.locale.decimalSeparator())));
    pathEdit_->setText(QString::fromStdString(state.flags.dataFilePath.string()));
    pathEdit_->setCursorPosition(0);  // the start of the path first, as a text box shows it

    // The arrows bring either end of a path longer than the box into view.
    connect(pathStartButton_, &QToolButton::clicked, this, [this] { pathEdit_->setCursorPosition(0); });
    connect(pathEndButton_, &QToolButton::clicked, this,
            [this] { pathEdit_->setCursorPosition(static_cast<int>(pathEdit_->text().size())); });
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    // The file dialogs of both commands open over this dialog, the active window.
    connect(exportButton_, &QPushButton::clicked, this,
            [this] { exportRemindersDat(state_.table, state_.files, state_.dialogs); });
    connect(importButton_, &QPushButton::clicked, this, [this] {
        importRemindersDat(dataFileAccess(state_), ImportSource::DataFile, setupFormDisplay_);
    });
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    okButton_->setFocus();
}

void showAboutDialog(ProgramState& state, const std::function<void()>& setupFormDisplay, OpenAction& opener,
                     QWidget* owner) {
    AboutDialog form(state, setupFormDisplay, opener, owner);
    form.exec();
}

}  // namespace quillory
