#include "desktop/windows/remindereditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "desktop/ports/widgetdates.h"
#include "desktop/ports/widgettext.h"
#include "desktop/state/programstate.h"
#include "desktop/widgets/datebox.h"
#include "desktop/widgets/designscale.h"
#include "desktop/widgets/digitvalidator.h"
#include "desktop/windows/reminderlistbox.h"
#include "desktop/windows/textroom.h"
#include "engine/check/links.h"
#include "engine/editor/reminderedit.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

// A box keeps its typing limit, but a longer text loaded from the file is shown whole. A text the box
// already shows is left alone, so that refilling after a save keeps the cursor where it was.
void setTextWhole(QLineEdit* edit, const std::string& utf8, int limit) {
    const QString text = QString::fromStdString(utf8);
    edit->setMaxLength(std::max<int>(limit, static_cast<int>(text.size())));
    if (edit->text() != text) edit->setText(text);
}

}  // namespace

ReminderEditor::ReminderEditor(ProgramState& state, ReminderListBox& listBox, QWidget* parent)
    : QGroupBox(uiText("editor", "Edit reminder"), parent), state_(state), listBox_(listBox) {
    const auto px = [this](int design) { return designPixels(this, design); };
    const auto place = [&](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(px(x), px(y), px(width), px(height));
    };
    const auto label = [&](const QString& caption, int x, int y, int width) {
        auto* l = new QLabel(caption, this);
        place(l, x, y, width, 22);
        return l;
    };
    const auto linkButton = [&](const char* caption, const QString& hint, int x, int y) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setToolTip(hint);
        b->setAccessibleName(b->toolTip());  // "x" and ".." say nothing to a screen reader
        b->setFocusPolicy(Qt::TabFocus);
        place(b, x, y, 30, 28);
        return b;
    };
    const auto checkBox = [&](const QString& caption, const QString& hint, int x, int y, int width) {
        auto* c = new QCheckBox(caption, this);
        if (!hint.isNull()) c->setToolTip(hint);
        place(c, x, y, width, 26);
        connect(c, &QCheckBox::clicked, this, &ReminderEditor::markModified);
        return c;
    };

    nameLabel_ = label(uiText("editor", "N&ame for reminder: "), 20, 30, 300);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("nameedit"));
    nameEdit_->setMaxLength(nameLimit);
    place(nameEdit_, 20, 54, 605, 30);
    nameEdit_->installEventFilter(this);

    dateLabel_ = label(uiText("editor", "Choose a dat&e:"), 20, 98, 200);
    datePicker_ = new DateBox(state_.clock, this);
    datePicker_->setObjectName(QStringLiteral("datepicker"));
    place(datePicker_, 20, 122, 190, 30);
    nearestWeekdayCheckBox_ = checkBox(uiText("editor", "Nearest weekday"),
                                       uiText("editor", "Nearest weekday on or after date"), 226, 124, 200);

    periodLabel_ = label(uiText("editor", "&Period of reminder:"), 20, 166, 250);
    periodComboBox_ = new QComboBox(this);
    periodComboBox_->setObjectName(QStringLiteral("periodcombobox"));
    for (const std::string& caption : periods_.captions) periodComboBox_->addItem(shown(caption));
    periodComboBox_->setMaxVisibleItems(static_cast<int>(periods_.captions.size()));
    place(periodComboBox_, 20, 190, 300, 30);

    noticeLabel_ = label(uiText("editor", "# days not&ice:"), 340, 166, 140);
    noticeComboBox_ = new QComboBox(this);
    noticeComboBox_->setObjectName(QStringLiteral("noticecombobox"));
    noticeComboBox_->setEditable(true);
    noticeComboBox_->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : noticeItems()) noticeComboBox_->addItem(QString::fromStdString(item));
    noticeComboBox_->setMaxVisibleItems(static_cast<int>(noticeItems().size()));
    new DigitValidator(noticeComboBox_->lineEdit(), noticeLimit);
    place(noticeComboBox_, 340, 190, 100, 30);

    // "&New" of the main window has the N; the menu's item is "No&tes" too.
    notesButton_ = new QPushButton(uiText("editor", "No&tes"), this);
    notesButton_->setObjectName(QStringLiteral("notesbutton"));
    notesButton_->setToolTip(uiText("editor", "Notes for this reminder"));
    place(notesButton_, 515, 188, 110, 34);
    notesButton_->installEventFilter(this);  // its hint shows the notes

    urlLabel_ = label(uiText("editor", "&URL:"), 20, 244, 60);
    urlEdit_ = new QLineEdit(this);
    urlEdit_->setObjectName(QStringLiteral("urledit"));
    // The links are cut to linkLimit by limitLink, which says so; a box's own limit would cut silently.
    place(urlEdit_, 80, 240, 507, 30);
    urlButton_ = linkButton("x", uiText("editor", "Open URL"), 595, 241);

    fileLabel_ = label(uiText("editor", "&File:"), 20, 284, 60);
    fileEdit_ = new QLineEdit(this);
    fileEdit_->setObjectName(QStringLiteral("fileedit"));
    place(fileEdit_, 80, 280, 469, 30);
    browseButton_ = linkButton("..", uiText("editor", "Browse for file"), 557, 281);
    browseButton_->setObjectName(QStringLiteral("browsebutton"));
    fileButton_ = linkButton("x", uiText("editor", "Execute/open file"), 595, 281);

    emailLabel_ = label(uiText("editor", "E&mail:"), 20, 324, 60);
    emailEdit_ = new QLineEdit(this);
    emailEdit_->setObjectName(QStringLiteral("emailedit"));
    emailEdit_->setMaxLength(emailLimit);
    place(emailEdit_, 80, 320, 507, 30);
    emailButton_ = linkButton("x", uiText("editor", "Compose email"), 595, 321);

    enabledCheckBox_ = checkBox(uiText("editor", "Enabled"), {}, 20, 372, 100);
    enabledCheckBox_->setObjectName(QStringLiteral("enabledcheckbox"));
    dealtWithCheckBox_ = checkBox(uiText("editor", "Dealt with"), {}, 124, 372, 120);
    dealtWithCheckBox_->setObjectName(QStringLiteral("dealtwithcheckbox"));
    forceDealWithCheckBox_ = checkBox(uiText("editor", "Force deal with"),
                                      uiText("editor", "Show reminder until dealt with"), 248, 372, 150);
    hideCheckBox_ =
        checkBox(uiText("editor", "Hide"),
                 uiText("editor", "Never pop-up the reminder. (eg, for miscellaneous costs)"), 402, 372, 80);

    saveButton_ = new QPushButton(uiText("editor", "&Save"), this);
    saveButton_->setObjectName(QStringLiteral("savebutton"));
    saveButton_->setToolTip(uiText("editor", "Save the information for this reminder"));
    place(saveButton_, 515, 366, 110, 36);

    for (QLineEdit* edit : {nameEdit_, urlEdit_, fileEdit_, emailEdit_})
        connect(edit, &QLineEdit::textChanged, this, &ReminderEditor::markModified);
    for (QLineEdit* edit : {urlEdit_, fileEdit_})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { limitLink(edit); });
    connect(periodComboBox_, &QComboBox::currentIndexChanged, this, &ReminderEditor::markModified);
    connect(noticeComboBox_, &QComboBox::editTextChanged, this, &ReminderEditor::markModified);
    connect(datePicker_, &QDateEdit::dateChanged, this, [this] {
        rewritePeriodList();
        setDateHint();
        markModified();
    });

    // Each box is named by its label for screen readers, and its label's Alt letter moves to it.
    nameLabel_->setBuddy(nameEdit_);
    dateLabel_->setBuddy(datePicker_);
    periodLabel_->setBuddy(periodComboBox_);
    noticeLabel_->setBuddy(noticeComboBox_);
    // The combo box is named by its label through its relation; its line edit is not.
    noticeComboBox_->lineEdit()->setAccessibleName(uiText("editor", "# days notice"));
    urlLabel_->setBuddy(urlEdit_);
    fileLabel_->setBuddy(fileEdit_);
    emailLabel_->setBuddy(emailEdit_);

    connect(saveButton_, &QPushButton::clicked, this, [this] { saveButtonClicked(); });
    connect(notesButton_, &QPushButton::clicked, this, &ReminderEditor::notesRequested);
    connect(urlButton_, &QPushButton::clicked, this, [this] { emit openItem(urlEdit_->text()); });
    connect(fileButton_, &QPushButton::clicked, this, [this] { emit openItem(fileEdit_->text()); });
    connect(emailButton_, &QPushButton::clicked, this,
            [this] { emit openItem(shown(emailLink(stored(emailEdit_->text())))); });
    connect(browseButton_, &QPushButton::clicked, this, &ReminderEditor::browseForFile);

    fitTexts();
    clearForm();
    editorState_.formSetByProgram();
}

void ReminderEditor::fitTexts() {
    const auto px = [this](int design) { return designPixels(this, design); };
    const auto right = [](const QWidget* w) { return w->x() + w->width(); };
    const auto grow = [](QWidget* w) { w->resize(grownWidth(w, w->width()), w->height()); };
    // Each control as wide as its text needs, at least as designed; in English nothing moves.
    for (QWidget* w : std::initializer_list<QWidget*>{
             nameLabel_, dateLabel_, nearestWeekdayCheckBox_, periodLabel_, periodComboBox_, noticeLabel_,
             notesButton_, urlLabel_, fileLabel_, emailLabel_, enabledCheckBox_, dealtWithCheckBox_,
             forceDealWithCheckBox_, hideCheckBox_, saveButton_})
        grow(w);

    // Left to right: the notice beside the period, the check boxes each after the one before; a
    // control moves only where one left of it grew.
    const int noticeLeft =
        px(340) + std::max({0, periodComboBox_->width() - px(300), right(periodLabel_) + px(20) - px(340)});
    noticeLabel_->move(noticeLeft, noticeLabel_->y());
    noticeComboBox_->move(noticeLeft, noticeComboBox_->y());
    const std::pair<QCheckBox*, int> boxes[] = {{enabledCheckBox_, 100},
                                                {dealtWithCheckBox_, 120},
                                                {forceDealWithCheckBox_, 150},
                                                {hideCheckBox_, 80}};
    for (std::size_t k = 1; k < std::size(boxes); ++k) {
        const auto [before, designed] = boxes[k - 1];
        QCheckBox* box = boxes[k].first;
        if (before->width() > px(designed) || before->x() + px(designed) > box->x())
            box->move(std::max(box->x(), right(before) + px(4)), box->y());
    }
    // The links' boxes start a little after their widest label.
    const int widestLabel = std::max({urlLabel_->width(), fileLabel_->width(), emailLabel_->width()});
    const int labelsGrown = widestLabel > px(60) ? widestLabel + px(6) - px(60) : 0;

    // The group widens where a row's controls would reach the buttons or the edge on its right.
    const int notesGrown = notesButton_->width() - px(110), saveGrown = saveButton_->width() - px(110);
    const int wider =
        std::max({0, right(nearestWeekdayCheckBox_) + px(20) - px(designWidth),
                  std::max(right(noticeLabel_), right(noticeComboBox_)) + px(8) - (px(515) - notesGrown),
                  right(hideCheckBox_) + px(8) - (px(515) - saveGrown), labelsGrown - px(160)});

    // The controls on the right keep their distance to the right edge.
    notesButton_->move(notesButton_->x() + wider - notesGrown, notesButton_->y());
    saveButton_->move(saveButton_->x() + wider - saveGrown, saveButton_->y());
    nameEdit_->resize(nameEdit_->width() + wider, nameEdit_->height());
    for (QLineEdit* edit : {urlEdit_, fileEdit_, emailEdit_})
        edit->setGeometry(edit->x() + labelsGrown, edit->y(), edit->width() + wider - labelsGrown,
                          edit->height());
    for (QPushButton* button : {urlButton_, browseButton_, fileButton_, emailButton_})
        button->move(button->x() + wider, button->y());
    setFixedSize(px(designWidth) + wider, px(designHeight));
}

bool ReminderEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == notesButton_ && (event->type() == QEvent::Enter || event->type() == QEvent::ToolTip)) {
        emit notesHintWanted();
        if (event->type() == QEvent::ToolTip) {
            // Long notes would make one line across the screen: the hint is shown as wrapped text.
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(),
                               Qt::convertFromPlainText(notesButton_->toolTip(), Qt::WhiteSpaceNormal),
                               notesButton_);
            return true;
        }
    }
    if (watched == nameEdit_ && event->type() == QEvent::FocusIn) {
        editorState_.nameBoxEntered(nameEdit_->text().toStdString());
    }
    return QGroupBox::eventFilter(watched, event);
}

void ReminderEditor::setNotesHint(const QString& hint) {
    notesButton_->setToolTip(hint);
}

double ReminderEditor::pickerDate() const {
    return dayOfDate(datePicker_->date());
}

void ReminderEditor::setPickerDate(double day) {
    datePicker_->setDate(dateOfDay(wholeDay(day)));
}

void ReminderEditor::setDateHint() {
    datePicker_->setToolTip(shown(state_.locale.longDate(pickerDate())));
}

void ReminderEditor::rewritePeriodList() {
    // Rewrites the captions in place, so the selected entry stays selected.
    changeWeekdayInList(periods_, pickerDate(), state_.locale);
    for (int k = 0; k < periodComboBox_->count() && k < static_cast<int>(periods_.captions.size()); ++k)
        periodComboBox_->setItemText(k, shown(periods_.captions[static_cast<std::size_t>(k)]));
}

EditorForm ReminderEditor::currentForm() const {
    EditorForm form;
    form.name = nameEdit_->text().toStdString();
    form.date = dayOfDate(datePicker_->date());
    form.period = periodComboBox_->currentIndex();
    form.notice = noticeComboBox_->currentText().toStdString();
    form.nearestWeekday = nearestWeekdayCheckBox_->isChecked();
    form.enabled = enabledCheckBox_->isChecked();
    form.hide = hideCheckBox_->isChecked();
    form.forceDealWith = forceDealWithCheckBox_->isChecked();
    form.dealtWith = dealtWithCheckBox_->isChecked();
    form.url = urlEdit_->text().toStdString();
    form.fileName = fileEdit_->text().toStdString();
    form.email = emailEdit_->text().toStdString();
    return form;
}

void ReminderEditor::showForm(const EditorForm& form) {
    setTextWhole(nameEdit_, form.name, nameLimit);
    setPickerDate(form.date);
    rewritePeriodList();
    periodComboBox_->setCurrentIndex(form.period);
    const auto item = std::find(noticeItems().begin(), noticeItems().end(), form.notice);
    noticeComboBox_->setCurrentIndex(
        item == noticeItems().end() ? -1 : static_cast<int>(item - noticeItems().begin()));
    noticeComboBox_->setEditText(QString::fromStdString(form.notice));
    nearestWeekdayCheckBox_->setChecked(form.nearestWeekday);
    enabledCheckBox_->setChecked(form.enabled);
    hideCheckBox_->setChecked(form.hide);
    for (const auto& [edit, text] : {std::pair{urlEdit_, &form.url}, std::pair{fileEdit_, &form.fileName}})
        if (edit->text() != QString::fromStdString(*text)) edit->setText(QString::fromStdString(*text));
    setTextWhole(emailEdit_, form.email, emailLimit);
    forceDealWithCheckBox_->setChecked(form.forceDealWith);
    dealtWithCheckBox_->setChecked(form.dealtWith);
}

void ReminderEditor::clearForm() {
    const bool nearest = nearestWeekdayCheckBox_->isChecked();
    EditorForm form = newReminderForm(state_.clock.now());
    form.nearestWeekday = nearest;
    showForm(form);
    setDateHint();
}

void ReminderEditor::showNoReminder() {
    clearForm();
    editorState_.noReminderShown();
}

void ReminderEditor::windowShown() {
    if (state_.table.numReminders() == 0) nameEdit_->setFocus();
    editorState_.formSetByProgram();
    setDateHint();
}

void ReminderEditor::fillEditForm(int i) {
    ReminderTable& table = state_.table;
    if (table.numReminders() <= 0 || i <= 0 || i > table.numReminders()) return;
    showForm(fillForm(table[i], state_.clock.now()));
    editorState_.reminderShown(i);
    setDateHint();
}

void ReminderEditor::dealtWithMarked(int i) {
    if (editorState_.index() == i && !editorState_.isNew()) dealtWithCheckBox_->setChecked(true);
}

void ReminderEditor::show(const std::string& message) {
    state_.dialogs.informationBox(message);
}

bool ReminderEditor::checkToSave() {
    if (!editorState_.modified()) return true;
    switch (
        state_.dialogs.askYesNoCancel(translate("message", "Current reminder has been modified.  Save?"))) {
        case Answer::Cancel:
            return false;
        case Answer::Yes:
            return saveButtonClicked();
        default:
            return true;
    }
}

bool ReminderEditor::saveButtonClicked() {
    const double now = state_.clock.now();
    const SavedReminder saved =
        saveReminder(currentForm(), editorState_.place(), state_.table, now, state_.dialogs);
    if (!saved.saved) return false;
    // The boxes show what the record holds, "?" for characters Windows-1252 lacks included.
    showForm(saved.form);

    const int p = saved.index;
    const std::string name = fieldText(state_.table[p].name);
    int shown = editorState_.index();
    if (saved.added) {
        listBox_.setItemIndex(listBox_.add(name, p));
        shown = listBox_.selectedReminder();
    } else if (saved.renamed) {
        // A renamed reminder moves to its new place in the list and stays selected.
        const int old = listBox_.findIndex(shown);
        if (old >= 0) {
            listBox_.removeAt(old);
            listBox_.setItemIndex(listBox_.add(name, p));
            editorState_.reminderRenamed(saved.form.name);
        }
    }
    editorState_.reminderSaved(shown);
    listBox_.viewport()->update();

    finishSave(saved, state_.table, state_.flags.dataFilePath, now, state_.dialogs);
    emit refreshRequested();
    emit tableChanged();
    return true;
}

void ReminderEditor::addButtonClicked() {
    if (!roomForReminder(state_.table, state_.dialogs)) return;
    // Cancel keeps the changes on screen rather than clearing them away.
    if (!checkToSave()) return;
    nearestWeekdayCheckBox_->setChecked(false);
    clearForm();
    nameEdit_->setFocus();
    editorState_.newReminderBegun();
    listBox_.setItemIndex(-1);  // the form no longer shows the reminder selected before
    QApplication::processEvents();
}

void ReminderEditor::deleteButtonClicked() {
    ReminderTable& table = state_.table;
    const int position = listBox_.itemIndex();
    if (table.numReminders() < 1 || position < 0) {
        if (table.numReminders() < 1) show(translate("message", "No reminders to delete"));
        emit refreshRequested();
        return;
    }
    const int j = listBox_.itemIndex(position);
    if (!state_.dialogs.askYesNo(
            translate("message", "Are you sure you want to delete the selected reminder?")))
        return;
    const std::uint16_t id = table[j].id;
    table.remove(j);
    listBox_.shiftAbove(j);
    listBox_.removeAt(position);
    if (table.numReminders() == 0) {
        clearForm();
        nameEdit_->setFocus();
        editorState_.lastReminderDeleted();
    } else {
        const int next = std::min(position, listBox_.count() - 1);
        listBox_.setItemIndex(next);
        fillEditForm(listBox_.itemIndex(next));
    }
    emit refreshRequested();
    emit reminderDeleted(id);  // ahead of the save, which its notes must not outlive
    emit tableChanged();
}

void ReminderEditor::listBoxClicked() {
    if (state_.table.numReminders() > 0) {
        const int j = listBox_.selectedReminder();
        if (editorState_.changesLeftBy(j) &&
            state_.dialogs.askYesNo(translate("message", "Current reminder has been modified.  Save?")) &&
            !saveButtonClicked()) {
            // The save was refused: the form keeps what was typed, and the list its reminder.
            listBox_.setItemIndex(listBox_.findIndex(editorState_.index()));
            emit refreshRequested();
            return;
        }
        fillEditForm(listBox_.selectedReminder());
    }
    emit refreshRequested();
}

void ReminderEditor::browseForFile() {
    FilePrompt request;
    request.title = translate("file dialog", "Select file");
    request.mode = FileDialogMode::Open;
    request.mustExist = true;
    if (!state_.dialogs.promptForFile(request) ||
        // Translators: completes "these characters of %1 cannot be kept" in the message that names letters
        // the data file cannot hold.
        !linkMayBeStored(request.fileName, translate("message", "the file name"), state_.dialogs))
        return;
    fileEdit_->setText(QString::fromStdString(request.fileName));
    limitLink(fileEdit_);
}

void ReminderEditor::limitLink(QLineEdit* edit) {
    const QString text = edit->text();
    if (static_cast<int>(stored(text).size()) <= linkLimit) return;
    // What was just typed or pasted ends at the cursor: it is cut first, then, if need be, the end.
    const int end = edit->cursorPosition();
    const int first = std::max(0, end - (static_cast<int>(stored(text).size()) - linkLimit));
    QString kept = text.left(first) + text.mid(end);
    while (static_cast<int>(stored(kept).size()) > linkLimit) kept.chop(1);
    edit->setText(kept);
    edit->setCursorPosition(std::min(first, static_cast<int>(kept.size())));
    show(linkCutText(static_cast<int>(stored(text).size() - stored(kept).size())));
}

}  // namespace quillory
