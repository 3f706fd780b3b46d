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
void settextwhole(QLineEdit* edit, const std::string& utf8, int limit) {
    const QString text = QString::fromStdString(utf8);
    edit->setMaxLength(std::max<int>(limit, static_cast<int>(text.size())));
    if (edit->text() != text) edit->setText(text);
}

}  // namespace

ReminderEditor::ReminderEditor(ProgramState& state, ReminderListBox& listbox, QWidget* parent)
    : QGroupBox(QStringLiteral("Edit reminder"), parent), state_(state), lb_(listbox) {
    const auto px = [this](int design) { return designpixels(this, design); };
    const auto place = [&](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(px(x), px(y), px(width), px(height));
    };
    const auto label = [&](const char* caption, int x, int y, int width) {
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        place(l, x, y, width, 22);
        return l;
    };
    const auto linkbutton = [&](const char* caption, const char* hint, int x, int y) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setToolTip(QString::fromUtf8(hint));
        b->setAccessibleName(b->toolTip());  // "x" and ".." say nothing to a screen reader
        b->setFocusPolicy(Qt::TabFocus);
        place(b, x, y, 30, 28);
        return b;
    };
    const auto checkbox = [&](const char* caption, const char* hint, int x, int y, int width) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        if (hint != nullptr) c->setToolTip(QString::fromUtf8(hint));
        place(c, x, y, width, 26);
        connect(c, &QCheckBox::clicked, this, &ReminderEditor::markmodified);
        return c;
    };

    namelabel = label("Name for reminder: ", 20, 30, 300);
    nameedit = new QLineEdit(this);
    nameedit->setMaxLength(namelimit);
    place(nameedit, 20, 54, 605, 30);
    nameedit->installEventFilter(this);

    datelabel = label("Choose a date:", 20, 98, 200);
    datepicker = new DateBox(this);
    place(datepicker, 20, 122, 190, 30);
    nearestweekdaycb = checkbox("Nearest weekday", "Nearest weekday on or after date", 226, 124, 200);

    periodlabel = label("Period of reminder:", 20, 166, 250);
    periodcb = new QComboBox(this);
    for (const std::string& caption : periods_.captions) periodcb->addItem(shown(caption));
    periodcb->setMaxVisibleItems(static_cast<int>(periods_.captions.size()));
    place(periodcb, 20, 190, 300, 30);

    noticelabel = label("# days notice:", 340, 166, 140);
    noticecb = new QComboBox(this);
    noticecb->setEditable(true);
    noticecb->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : noticeitems()) noticecb->addItem(QString::fromStdString(item));
    noticecb->setMaxVisibleItems(static_cast<int>(noticeitems().size()));
    // With the keyboard focus on the combo box the keys reach it first, and it hands them to its line
    // edit directly, past any filter there: both are watched.
    noticecb->installEventFilter(this);
    noticecb->lineEdit()->installEventFilter(this);
    place(noticecb, 340, 190, 100, 30);

    // "&New" of the main window has the N; the menu's item is "No&tes" too.
    notesbutton = new QPushButton(QStringLiteral("No&tes"), this);
    notesbutton->setToolTip(QStringLiteral("Notes for this reminder"));
    place(notesbutton, 515, 188, 110, 34);

    urllabel = label("URL:", 20, 244, 60);
    urledit = new QLineEdit(this);
    urledit->setMaxLength(linklimit);
    place(urledit, 80, 240, 507, 30);
    urlbutton = linkbutton("x", "Open URL", 595, 241);

    filelabel = label("File:", 20, 284, 60);
    fileedit = new QLineEdit(this);
    fileedit->setMaxLength(linklimit);
    place(fileedit, 80, 280, 469, 30);
    browsebutton = linkbutton("..", "Browse for file", 557, 281);
    filebutton = linkbutton("x", "Execute/open file", 595, 281);

    emaillabel = label("Email:", 20, 324, 60);
    emailedit = new QLineEdit(this);
    emailedit->setMaxLength(emaillimit);
    place(emailedit, 80, 320, 507, 30);
    emailbutton = linkbutton("x", "Compose email", 595, 321);

    enabledcb = checkbox("Enabled", nullptr, 20, 372, 100);
    dealtwithcb = checkbox("Dealt with", nullptr, 124, 372, 120);
    forcedealwithcb = checkbox("Force deal with", "Show reminder until dealt with", 248, 372, 150);
    hidecb = checkbox("Hide", "Never pop-up the reminder. (eg, for miscellaneous costs)", 402, 372, 80);

    savebutton = new QPushButton(QStringLiteral("&Save"), this);
    savebutton->setToolTip(QStringLiteral("Save the information for this reminder"));
    place(savebutton, 515, 366, 110, 36);

    for (QLineEdit* edit : {nameedit, urledit, fileedit, emailedit})
        connect(edit, &QLineEdit::textChanged, this, &ReminderEditor::markmodified);
    connect(periodcb, &QComboBox::currentIndexChanged, this, &ReminderEditor::markmodified);
    connect(noticecb, &QComboBox::editTextChanged, this, &ReminderEditor::markmodified);
    connect(datepicker, &QDateEdit::dateChanged, this, [this] {
        rewriteperiodlist();
        setdatehint();
        markmodified();
    });

    // Each box is named by its label for screen readers.
    namelabel->setBuddy(nameedit);
    datelabel->setBuddy(datepicker);
    periodlabel->setBuddy(periodcb);
    noticelabel->setBuddy(noticecb);
    urllabel->setBuddy(urledit);
    filelabel->setBuddy(fileedit);
    emaillabel->setBuddy(emailedit);

    connect(savebutton, &QPushButton::clicked, this, [this] { savebuttonclick(); });
    connect(notesbutton, &QPushButton::clicked, this, &ReminderEditor::notesrequested);
    connect(urlbutton, &QPushButton::clicked, this, [this] { emit openitem(urledit->text()); });
    connect(filebutton, &QPushButton::clicked, this, [this] { emit openitem(fileedit->text()); });
    connect(emailbutton, &QPushButton::clicked, this, [this] { emit openitem(emailedit->text()); });
    connect(browsebutton, &QPushButton::clicked, this, &ReminderEditor::browseforfile);

    setFixedSize(px(645), px(420));
    clearform();
    editormodified = false;
}

bool ReminderEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nameedit && event->type() == QEvent::FocusIn) {
        enteredname = nameedit->text().toStdString();
    } else if ((watched == noticecb || watched == noticecb->lineEdit()) &&
               event->type() == QEvent::KeyPress) {
        // The notice box takes the digits 0 to 9; other characters are dropped.
        if (typesnondigit(*static_cast<QKeyEvent*>(event))) return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

double ReminderEditor::pickerdate() const {
    return dayofdate(datepicker->date());
}

void ReminderEditor::setpickerdate(double day) {
    datepicker->setDate(dateofday(wholeday(day)));
}

void ReminderEditor::setdatehint() {
    datepicker->setToolTip(shown(state_.locale.longdate(pickerdate())));
}

void ReminderEditor::rewriteperiodlist() {
    // Rewrites the captions in place, so the selected entry stays selected.
    changeweekdayinlist(periods_, pickerdate(), state_.locale);
    for (int k = 0; k < periodcb->count() && k < static_cast<int>(periods_.captions.size()); ++k)
        periodcb->setItemText(k, shown(periods_.captions[static_cast<std::size_t>(k)]));
}

EditorForm ReminderEditor::currentform() const {
    EditorForm form;
    form.name = nameedit->text().toStdString();
    form.date = dayofdate(datepicker->date());
    form.period = periodcb->currentIndex();
    form.notice = noticecb->currentText().toStdString();
    form.nearestweekday = nearestweekdaycb->isChecked();
    form.enabled = enabledcb->isChecked();
    form.hide = hidecb->isChecked();
    form.forcedealwith = forcedealwithcb->isChecked();
    form.dealtwith = dealtwithcb->isChecked();
    form.url = urledit->text().toStdString();
    form.filename = fileedit->text().toStdString();
    form.email = emailedit->text().toStdString();
    return form;
}

void ReminderEditor::showform(const EditorForm& form) {
    settextwhole(nameedit, form.name, namelimit);
    setpickerdate(form.date);
    rewriteperiodlist();
    periodcb->setCurrentIndex(form.period);
    const auto item = std::find(noticeitems().begin(), noticeitems().end(), form.notice);
    noticecb->setCurrentIndex(item == noticeitems().end() ? -1
                                                          : static_cast<int>(item - noticeitems().begin()));
    noticecb->setEditText(QString::fromStdString(form.notice));
    nearestweekdaycb->setChecked(form.nearestweekday);
    enabledcb->setChecked(form.enabled);
    hidecb->setChecked(form.hide);
    settextwhole(urledit, form.url, linklimit);
    settextwhole(fileedit, form.filename, linklimit);
    settextwhole(emailedit, form.email, emaillimit);
    forcedealwithcb->setChecked(form.forcedealwith);
    dealtwithcb->setChecked(form.dealtwith);
}

void ReminderEditor::clearform() {
    const bool nearest = nearestweekdaycb->isChecked();
    EditorForm form = newreminderform(state_.clock.now());
    form.nearestweekday = nearest;
    showform(form);
    setdatehint();
}

void ReminderEditor::filleditform(int i) {
    ReminderTable& table = state_.table;
    if (table.numreminders <= 0 || i <= 0 || i > table.numreminders) return;
    showform(fillform(table[i], state_.clock.now()));
    editormodified = false;
    editorindex = i;
    enteredname.clear();
    // A form filled from the table is never a new reminder, whoever filled it.
    editornew = false;
    setdatehint();
}

void ReminderEditor::show(const std::string& message) {
    state_.dialogs.informationbox(message);
}

bool ReminderEditor::checktosave() {
    if (!editormodified) return true;
    switch (state_.dialogs.askyesnocancel("Current reminder has been modified.  Save?")) {
        case Answer::cancel:
            return false;
        case Answer::yes:
            return savebuttonclick();
        default:
            return true;
    }
}

bool ReminderEditor::savebuttonclick() {
    const double now = state_.clock.now();
    const SavedReminder saved =
        savereminder(currentform(), {editorindex, editornew, enteredname}, state_.table, now, state_.dialogs);
    if (!saved.saved) return false;
    // The boxes show what the record holds, "?" for characters Windows-1252 lacks included.
    showform(saved.form);

    const int p = saved.index;
    const std::string name = fieldtext(state_.table[p].name);
    if (saved.added) {
        lb_.setitemindex(lb_.add(name, p));
        editorindex = lb_.selectedreminder();
    } else if (saved.renamed) {
        // A renamed reminder moves to its new place in the list and stays selected.
        const int old = lb_.findindex(editorindex);
        if (old >= 0) {
            lb_.removeat(old);
            lb_.setitemindex(lb_.add(name, p));
            enteredname = saved.form.name;
        }
    }
    editormodified = false;
    lb_.viewport()->update();

    finishsave(saved, state_.table, now, state_.dialogs);
    editornew = false;
    emit refreshrequested();
    emit tablechanged();
    return true;
}

void ReminderEditor::addbuttonclick() {
    if (!roomforreminder(state_.table, state_.dialogs)) return;
    // Cancel keeps the changes on screen rather than clearing them away.
    if (!checktosave()) return;
    nearestweekdaycb->setChecked(false);
    clearform();
    enteredname.clear();
    nameedit->setFocus();
    editormodified = false;
    editornew = true;
    QApplication::processEvents();
}

void ReminderEditor::deletebuttonclick() {
    ReminderTable& table = state_.table;
    const int position = lb_.itemindex();
    if (table.numreminders < 1 || position < 0) {
        if (table.numreminders < 1) show("No reminders to delete");
        emit refreshrequested();
        return;
    }
    const int j = lb_.itemindex(position);
    if (!state_.dialogs.askyesno("Are you sure you want to delete the selected reminder?")) return;
    emit deletingreminder(j);
    table.remove(j);
    lb_.shiftabove(j);
    lb_.removeat(position);
    if (table.numreminders == 0) {
        clearform();
        nameedit->setFocus();
        enteredname.clear();
        editormodified = false;
        editornew = false;
        editorindex = -1;
    } else {
        const int next = std::min(position, lb_.count() - 1);
        lb_.setitemindex(next);
        filleditform(lb_.itemindex(next));
    }
    emit refreshrequested();
    emit tablechanged();
}

void ReminderEditor::lbclick() {
    if (state_.table.numreminders > 0) {
        const int j = lb_.selectedreminder();
        if ((j != editorindex || editornew) && editormodified &&
            state_.dialogs.askyesno("Current reminder has been modified.  Save?") && !savebuttonclick()) {
            // The save was refused: the form keeps what was typed, and the list its reminder.
            lb_.setitemindex(lb_.findindex(editorindex));
            emit refreshrequested();
            return;
        }
        filleditform(lb_.selectedreminder());
    }
    emit refreshrequested();
}

void ReminderEditor::browseforfile() {
    FilePrompt request;
    request.title = "Select file";
    request.mode = FileDialogMode::open;
    request.mustexist = true;
    if (state_.dialogs.promptforfile(request)) fileedit->setText(QString::fromStdString(request.filename));
}

}  // namespace quillory
