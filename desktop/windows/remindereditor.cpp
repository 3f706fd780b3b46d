#include "desktop/windows/remindereditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "desktop/app/programstate.h"
#include "desktop/ports/widgetdates.h"
#include "desktop/ports/widgettext.h"
#include "desktop/windows/datebox.h"
#include "desktop/windows/designscale.h"
#include "desktop/windows/digitkeys.h"
#include "desktop/windows/reminderlistbox.h"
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
    : QGroupBox(QStringLiteral("Edit reminder"), parent), state_(state), lb_(listBox) {
    const auto px = [this](int design) { return designPixels(this, design); };
    const auto place = [&](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(px(x), px(y), px(width), px(height));
    };
    const auto label = [&](const char* caption, int x, int y, int width) {
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        place(l, x, y, width, 22);
        return l;
    };
    const auto linkButton = [&](const char* caption, const char* hint, int x, int y) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setToolTip(QString::fromUtf8(hint));
        b->setAccessibleName(b->toolTip());  // "x" and ".." say nothing to a screen reader
        b->setFocusPolicy(Qt::TabFocus);
        place(b, x, y, 30, 28);
        return b;
    };
    const auto checkBox = [&](const char* caption, const char* hint, int x, int y, int width) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        if (hint != nullptr) c->setToolTip(QString::fromUtf8(hint));
        place(c, x, y, width, 26);
        connect(c, &QCheckBox::clicked, this, &ReminderEditor::markModified);
        return c;
    };

    nameLabel = label("Name for reminder: ", 20, 30, 300);
    nameEdit = new QLineEdit(this);
    nameEdit->setMaxLength(nameLimit);
    place(nameEdit, 20, 54, 605, 30);
    nameEdit->installEventFilter(this);

    dateLabel = label("Choose a date:", 20, 98, 200);
    datePicker = new DateBox(this);
    place(datePicker, 20, 122, 190, 30);
    nearestweekdaycb = checkBox("Nearest weekday", "Nearest weekday on or after date", 226, 124, 200);

    periodLabel = label("Period of reminder:", 20, 166, 250);
    periodcb = new QComboBox(this);
    for (const std::string& caption : periods_.captions) periodcb->addItem(shown(caption));
    periodcb->setMaxVisibleItems(static_cast<int>(periods_.captions.size()));
    place(periodcb, 20, 190, 300, 30);

    noticeLabel = label("# days notice:", 340, 166, 140);
    noticecb = new QComboBox(this);
    noticecb->setEditable(true);
    noticecb->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : noticeItems()) noticecb->addItem(QString::fromStdString(item));
    noticecb->setMaxVisibleItems(static_cast<int>(noticeItems().size()));
    // With the keyboard focus on the combo box the keys reach it first, and it hands them to its line
    // edit directly, past any filter there: both are watched.
    noticecb->installEventFilter(this);
    noticecb->lineEdit()->installEventFilter(this);
    place(noticecb, 340, 190, 100, 30);

    // "&New" of the main window has the N; the menu's item is "No&tes" too.
    notesButton = new QPushButton(QStringLiteral("No&tes"), this);
    notesButton->setToolTip(QStringLiteral("Notes for this reminder"));
    place(notesButton, 515, 188, 110, 34);

    urlLabel = label("URL:", 20, 244, 60);
    urlEdit = new QLineEdit(this);
    urlEdit->setMaxLength(linkLimit);
    place(urlEdit, 80, 240, 507, 30);
    urlButton = linkButton("x", "Open URL", 595, 241);

    fileLabel = label("File:", 20, 284, 60);
    fileEdit = new QLineEdit(this);
    fileEdit->setMaxLength(linkLimit);
    place(fileEdit, 80, 280, 469, 30);
    browseButton = linkButton("..", "Browse for file", 557, 281);
    fileButton = linkButton("x", "Execute/open file", 595, 281);

    emailLabel = label("Email:", 20, 324, 60);
    emailEdit = new QLineEdit(this);
    emailEdit->setMaxLength(emailLimit);
    place(emailEdit, 80, 320, 507, 30);
    emailButton = linkButton("x", "Compose email", 595, 321);

    enabledcb = checkBox("Enabled", nullptr, 20, 372, 100);
    dealtwithcb = checkBox("Dealt with", nullptr, 124, 372, 120);
    forcedealwithcb = checkBox("Force deal with", "Show reminder until dealt with", 248, 372, 150);
    hidecb = checkBox("Hide", "Never pop-up the reminder. (eg, for miscellaneous costs)", 402, 372, 80);

    saveButton = new QPushButton(QStringLiteral("&Save"), this);
    saveButton->setToolTip(QStringLiteral("Save the information for this reminder"));
    place(saveButton, 515, 366, 110, 36);

    for (QLineEdit* edit : {nameEdit, urlEdit, fileEdit, emailEdit})
        connect(edit, &QLineEdit::textChanged, this, &ReminderEditor::markModified);
    connect(periodcb, &QComboBox::currentIndexChanged, this, &ReminderEditor::markModified);
    connect(noticecb, &QComboBox::editTextChanged, this, &ReminderEditor::markModified);
    connect(datePicker, &QDateEdit::dateChanged, this, [this] {
        rewritePeriodList();
        setDateHint();
        markModified();
    });

    // Each box is named by its label for screen readers.
    nameLabel->setBuddy(nameEdit);
    dateLabel->setBuddy(datePicker);
    periodLabel->setBuddy(periodcb);
    noticeLabel->setBuddy(noticecb);
    urlLabel->setBuddy(urlEdit);
    fileLabel->setBuddy(fileEdit);
    emailLabel->setBuddy(emailEdit);

    connect(saveButton, &QPushButton::clicked, this, [this] { saveButtonClicked(); });
    connect(notesButton, &QPushButton::clicked, this, &ReminderEditor::notesRequested);
    connect(urlButton, &QPushButton::clicked, this, [this] { emit openItem(urlEdit->text()); });
    connect(fileButton, &QPushButton::clicked, this, [this] { emit openItem(fileEdit->text()); });
    connect(emailButton, &QPushButton::clicked, this, [this] { emit openItem(emailEdit->text()); });
    connect(browseButton, &QPushButton::clicked, this, &ReminderEditor::browseForFile);

    setFixedSize(px(645), px(420));
    clearForm();
    editorState_.formSetByProgram();
}

bool ReminderEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nameEdit && event->type() == QEvent::FocusIn) {
        editorState_.nameBoxEntered(nameEdit->text().toStdString());
    } else if ((watched == noticecb || watched == noticecb->lineEdit()) &&
               event->type() == QEvent::KeyPress) {
        // The notice box takes the digits 0 to 9; other characters are dropped.
        if (typesNonDigit(*static_cast<QKeyEvent*>(event))) return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

double ReminderEditor::pickerDate() const {
    return dayOfDate(datePicker->date());
}

void ReminderEditor::setPickerDate(double day) {
    datePicker->setDate(dateOfDay(wholeDay(day)));
}

void ReminderEditor::setDateHint() {
    datePicker->setToolTip(shown(state_.locale.longDate(pickerDate())));
}

void ReminderEditor::rewritePeriodList() {
    // Rewrites the captions in place, so the selected entry stays selected.
    changeWeekdayInList(periods_, pickerDate(), state_.locale);
    for (int k = 0; k < periodcb->count() && k < static_cast<int>(periods_.captions.size()); ++k)
        periodcb->setItemText(k, shown(periods_.captions[static_cast<std::size_t>(k)]));
}

EditorForm ReminderEditor::currentForm() const {
    EditorForm form;
    form.name = nameEdit->text().toStdString();
    form.date = dayOfDate(datePicker->date());
    form.period = periodcb->currentIndex();
    form.notice = noticecb->currentText().toStdString();
    form.nearestWeekday = nearestweekdaycb->isChecked();
    form.enabled = enabledcb->isChecked();
    form.hide = hidecb->isChecked();
    form.forceDealWith = forcedealwithcb->isChecked();
    form.dealtWith = dealtwithcb->isChecked();
    form.url = urlEdit->text().toStdString();
    form.fileName = fileEdit->text().toStdString();
    form.email = emailEdit->text().toStdString();
    return form;
}

void ReminderEditor::showForm(const EditorForm& form) {
    setTextWhole(nameEdit, form.name, nameLimit);
    setPickerDate(form.date);
    rewritePeriodList();
    periodcb->setCurrentIndex(form.period);
    const auto item = std::find(noticeItems().begin(), noticeItems().end(), form.notice);
    noticecb->setCurrentIndex(item == noticeItems().end() ? -1
                                                          : static_cast<int>(item - noticeItems().begin()));
    noticecb->setEditText(QString::fromStdString(form.notice));
    nearestweekdaycb->setChecked(form.nearestWeekday);
    enabledcb->setChecked(form.enabled);
    hidecb->setChecked(form.hide);
    setTextWhole(urlEdit, form.url, linkLimit);
    setTextWhole(fileEdit, form.fileName, linkLimit);
    setTextWhole(emailEdit, form.email, emailLimit);
    forcedealwithcb->setChecked(form.forceDealWith);
    dealtwithcb->setChecked(form.dealtWith);
}

void ReminderEditor::clearForm() {
    const bool nearest = nearestweekdaycb->isChecked();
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
    if (state_.table.numReminders == 0) nameEdit->setFocus();
    editorState_.formSetByProgram();
    setDateHint();
}

void ReminderEditor::fillEditForm(int i) {
    ReminderTable& table = state_.table;
    if (table.numReminders <= 0 || i <= 0 || i > table.numReminders) return;
    showForm(fillForm(table[i], state_.clock.now()));
    editorState_.reminderShown(i);
    setDateHint();
}

void ReminderEditor::show(const std::string& message) {
    state_.dialogs.informationBox(message);
}

bool ReminderEditor::checkToSave() {
    if (!editorState_.modified()) return true;
    switch (state_.dialogs.askYesNoCancel("Current reminder has been modified.  Save?")) {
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
        lb_.setItemIndex(lb_.add(name, p));
        shown = lb_.selectedReminder();
    } else if (saved.renamed) {
        // A renamed reminder moves to its new place in the list and stays selected.
        const int old = lb_.findIndex(shown);
        if (old >= 0) {
            lb_.removeAt(old);
            lb_.setItemIndex(lb_.add(name, p));
            editorState_.reminderRenamed(saved.form.name);
        }
    }
    editorState_.reminderSaved(shown);
    lb_.viewport()->update();

    finishSave(saved, state_.table, now, state_.dialogs);
    emit refreshRequested();
    emit tableChanged();
    return true;
}

void ReminderEditor::addButtonClicked() {
    if (!roomForReminder(state_.table, state_.dialogs)) return;
    // Cancel keeps the changes on screen rather than clearing them away.
    if (!checkToSave()) return;
    nearestweekdaycb->setChecked(false);
    clearForm();
    nameEdit->setFocus();
    editorState_.newReminderBegun();
    QApplication::processEvents();
}

void ReminderEditor::deleteButtonClicked() {
    ReminderTable& table = state_.table;
    const int position = lb_.itemIndex();
    if (table.numReminders < 1 || position < 0) {
        if (table.numReminders < 1) show("No reminders to delete");
        emit refreshRequested();
        return;
    }
    const int j = lb_.itemIndex(position);
    if (!state_.dialogs.askYesNo("Are you sure you want to delete the selected reminder?")) return;
    emit deletingReminder(j);
    table.remove(j);
    lb_.shiftAbove(j);
    lb_.removeAt(position);
    if (table.numReminders == 0) {
        clearForm();
        nameEdit->setFocus();
        editorState_.lastReminderDeleted();
    } else {
        const int next = std::min(position, lb_.count() - 1);
        lb_.setItemIndex(next);
        fillEditForm(lb_.itemIndex(next));
    }
    emit refreshRequested();
    emit tableChanged();
}

void ReminderEditor::lbclick() {
    if (state_.table.numReminders > 0) {
        const int j = lb_.selectedReminder();
        if (editorState_.changesLeftBy(j) &&
            state_.dialogs.askYesNo("Current reminder has been modified.  Save?") && !saveButtonClicked()) {
            // The save was refused: the form keeps what was typed, and the list its reminder.
            lb_.setItemIndex(lb_.findIndex(editorState_.index()));
            emit refreshRequested();
            return;
        }
        fillEditForm(lb_.selectedReminder());
    }
    emit refreshRequested();
}

void ReminderEditor::browseForFile() {
    FilePrompt request;
    request.title = "Select file";
    request.mode = FileDialogMode::Open;
    request.mustExist = true;
    if (state_.dialogs.promptForFile(request)) fileEdit->setText(QString::fromStdString(request.fileName));
}

}  // namespace quillory
