#include "desktop/windows/noteswindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QUrl>
#include <algorithm>
#include <system_error>

#include "desktop/ports/messagebox_dialogs.h"
#include "desktop/ports/widgettext.h"
#include "desktop/state/programstate.h"
#include "desktop/widgets/designscale.h"
#include "desktop/windows/textroom.h"
#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "engine/store/fileplace.h"
#include "engine/store/notes.h"
#include "engine/store/notesbatch.h"

namespace quillory {

namespace {

// Design sizes (pixels at 120 per inch).
constexpr int clientWidth = 705, clientHeight = 399;
constexpr int designMinimumWidth = 375, designMinimumHeight = 250;
constexpr int margin = 15;
constexpr int buttonWidth = 90, buttonHeight = 31, buttonGap = 8, buttonBottomGap = 8;
constexpr int editorGap = 6;  // between the editor and the buttons
constexpr int editorFontPixels = 15;

// The editor's text with its line breaks as LF; no-break spaces stay as they are.
QString editorText(const QPlainTextEdit* editor) {
    QString text = editor->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

bool isLineBreak(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n');
}

// The length as the notes limit counts it, of the document's raw text: characters as the file
// holds them (an emoji, two UTF-16 units, is one "?"), each line break two (CR LF).
int notesLength(const QString& raw) {
    int length = 0;
    for (const QChar c : raw) length += c.isLowSurrogate() ? 0 : isLineBreak(c) ? 2 : 1;
    return length;
}

}  // namespace

void shellOpenAddress(const std::string& target) {
    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(target)));
}

NotesWindow::NotesWindow(Dialogs& dialogs, std::filesystem::path notesPath, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      notesPath_(std::move(notesPath)),
      editor_(new QPlainTextEdit(this)),
      saveButton_(new QPushButton(uiText("notes", "&Save"), this)),
      cancelButton_(new QPushButton(uiText("notes", "&Cancel"), this)),
      statusBar_(new QStatusBar(this)) {
    setObjectName(QStringLiteral("notesform"));
    editor_->setObjectName(QStringLiteral("notesmemo"));
    editor_->setAccessibleName(uiText("notes", "Notes"));
    saveButton_->setObjectName(QStringLiteral("savebutton"));
    cancelButton_->setObjectName(QStringLiteral("cancelbutton"));
    statusBar_->setObjectName(QStringLiteral("statusbar"));

    QFont editorFont(QStringLiteral("Consolas"));
    editorFont.setStyleHint(QFont::TypeWriter);
    editorFont.setPixelSize(designPixels(this, editorFontPixels));
    editor_->setFont(editorFont);
    QPalette palette = editor_->palette();
    palette.setColor(QPalette::Text, Qt::black);
    editor_->setPalette(palette);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor_->clear();
    editor_->installEventFilter(this);
    editor_->viewport()->installEventFilter(this);
    connect(editor_->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        if (limiting_ || added <= 0) return;
        const QString raw = editor_->document()->toRawText();
        int excess = notesLength(raw) - maxNotesLength;
        if (excess <= 0) return;
        // Only what was just typed or pasted is cut, from its end, character by character (a
        // surrogate pair whole), as far as needed to keep within the limit. A change may be
        // reported up to the document's closing block end, which is no text.
        const int end = std::min(position + added, static_cast<int>(raw.size()));
        int first = end, leftOut = 0;
        while (first > position && excess > 0) {
            const bool pair =
                first - 2 >= position && raw[first - 1].isLowSurrogate() && raw[first - 2].isHighSurrogate();
            excess -= isLineBreak(raw[first - 1]) ? 2 : 1;
            first -= pair ? 2 : 1;
            ++leftOut;
        }
        limiting_ = true;
        QTextCursor cursor(editor_->document());
        cursor.setPosition(first);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        limiting_ = false;
        statusBar_->showMessage(QString::fromStdString(notesCutText(leftOut)));
    });

    QFont statusFont(QStringLiteral("Ms Sans Serif"));
    statusFont.setPointSize(8);
    statusBar_->setFont(statusFont);
    statusBar_->setSizeGripEnabled(false);

    for (QPushButton* button : {saveButton_, cancelButton_}) {
        button->setAutoDefault(false);
        button->resize(grownWidth(button, designPixels(this, buttonWidth)), designPixels(this, buttonHeight));
    }
    connect(saveButton_, &QPushButton::clicked, this, &NotesWindow::saveButtonClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);  // Escape does the same

    setMinimumSize(designPixels(this, designMinimumWidth), designPixels(this, designMinimumHeight));
    resize(designPixels(this, clientWidth), designPixels(this, clientHeight));
}

bool NotesWindow::loadNotes() {
    const NotesFile notes = loadNotesFile(notesPath_);
    if (notes.status != NotesStatus::Read) return notes.status == NotesStatus::None;
    // A file longer than the limit (written elsewhere) is shown whole.
    limiting_ = true;
    editor_->setPlainText(shown(notesEditorText(notes.bytes)));
    limiting_ = false;
    editor_->document()->setModified(false);
    return true;
}

void NotesWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // The end of the text in view and the caret after it.
    editor_->moveCursor(QTextCursor::End);
    editor_->ensureCursorVisible();
    editor_->setFocus();
}

void NotesWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = width(), h = height();
    const int statusHeight = statusBar_->sizeHint().height();
    statusBar_->setGeometry(0, h - statusHeight, w, statusHeight);
    const int buttonTop = h - statusHeight - designPixels(this, buttonBottomGap) - cancelButton_->height();
    const int right = w - designPixels(this, margin);
    cancelButton_->move(right - cancelButton_->width(), buttonTop);
    saveButton_->move(cancelButton_->x() - designPixels(this, buttonGap) - saveButton_->width(), buttonTop);
    const int left = designPixels(this, margin);
    editor_->setGeometry(left, left, w - 2 * left,
                         std::max(0, buttonTop - designPixels(this, editorGap) - left));
}

bool NotesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            editor_->selectAll();
            return true;
        }
    }
    if (watched == editor_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            editorDoubleClicked(mouse->position().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void NotesWindow::editorDoubleClicked(const QPoint& position) {
    // The word is everything between blanks or line ends, so that addresses with
    // "@", "." and "/" are selected whole.
    QTextCursor cursor = editor_->cursorForPosition(position);
    const QString line = cursor.block().text();
    const int at = cursor.positionInBlock();
    int first = at, last = at;
    while (first > 0 && !line[first - 1].isSpace()) --first;
    while (last < line.size() && !line[last].isSpace()) ++last;
    const int blockStart = cursor.block().position();
    cursor.setPosition(blockStart + first);
    cursor.setPosition(blockStart + last, QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);

    const QString word = cursor.selectedText();
    if (word.isEmpty()) return;
    QApplication::clipboard()->setText(word);
    offerWordLinks(word.toStdString(), dialogs_, shellOpen_);
}

bool NotesWindow::saveNotes() {
    const QString shownText = editorText(editor_);
    if (!notesMaySave(shownText.toStdString(), dialogs_)) return false;  // the text stays to be changed
    const std::string text = stored(shownText);
    const std::string content = notesFileContent(text);
    const std::string failure =
        store_
            ? store_(content)
            : (writeNotes(notesPath_, content, files_) ? std::string() : cannotSaveText(notesPath_, files_));
    if (!failure.empty()) {
        dialogs_.informationBox(failure);
        return false;
    }
    editor_->document()->setModified(false);
    return true;
}

void NotesWindow::saveButtonClicked() {
    if (saveNotes()) accept();
}

void NotesWindow::done(int result) {
    if (editor_->document()->isModified()) {
        switch (dialogs_.askYesNoCancel(translate("message", "Do you want to save your changes?"))) {
            case Answer::Yes:
                if (!saveNotes()) return;  // the text stays in the window
                break;
            case Answer::No:
                break;
            default:
                return;
        }
    }
    QDialog::done(result);
}

void openNotes(ProgramState& state, int i, bool editorNew, QWidget* parent, const ShellOpen& shellOpen) {
    if (editorNew) {
        state.dialogs.informationBox(
            translate("message", "You need to save your reminder before\ryou can create notes for it."));
        return;
    }
    if (i < 1 || i > state.table.numReminders()) return;
    // An id below 1000 is a placeholder (the sample reminder has 0) that the next save replaces: notes
    // filed under it would be lost then, and shared by every placeholder. The reminder gets its id now.
    if (state.table[i].id < 1000) giveNewId(state.table, i, state.flags.dataFilePath);
    const std::uint16_t id = state.table[i].id;
    const std::filesystem::path folder = notesFolder(state.flags.dataFilePath);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directory(folder, error);  // one level, inside the data folder
        if (!std::filesystem::is_directory(folder, error)) {
            state.dialogs.informationBox(translate("message", "Cannot create Notes folder"));
            return;
        }
    }
    NotesWindow form(state.dialogs, notesPath(state.flags.dataFilePath, id), parent);
    // Translators: %1 is the reminder's name.
    form.setWindowTitle(
        uiText("notes", "Notes for reminder: \"%1\"").arg(shown(fieldText(state.table[i].name))));
    if (shellOpen) form.setShellOpen(shellOpen);
    // The notes are on the disk before the data file, which holds their reminder (with an id given
    // just now, perhaps), is saved, and in place after it.
    form.setStore([&state, i, id](const std::string& content) {
        NotesBatch batch(state.flags.dataFilePath, state.files);
        batch.add(id, fieldText(state.table[i].name), content);
        const NotesWrite done = batch.writeWith([&state] {
            // A data file that may not be written this run (the exit asks first) leaves the notes to go with
            // it.
            return saveTableNow(state) || state.flags.locationChanged;
        });
        return done.notesNotWritten.empty()
                   ? std::string()
                   : cannotSaveText(notesPath(state.flags.dataFilePath, id), state.files);
    });
    // A file that cannot be read is not replaced by an empty editor's save.
    if (!form.loadNotes()) {
        const std::filesystem::path path = notesPath(state.flags.dataFilePath, id);
        std::string why = unreadablePlace(path);
        if (why.empty())
            why =
                translate("message", "it is larger than 1 MiB, more than notes ever hold, or cannot be read");
        // Translators: %1 is the notes file, %2 why it cannot be read.
        state.dialogs.informationBox(
            translate("message", "Cannot read the notes file"),
            fillText(translate("message", "%1: %2. It is left as it is."), {path.string(), why}));
        return;
    }
    form.exec();
}

QString notesButtonHint(const ProgramState& state, int i) {
    // Shown as plain text whatever the notes hold: the first line has no markup.
    if (i < 1 || i > state.table.numReminders())
        return dialogText(translate("editor", "Notes for this reminder."));
    return dialogText(cp1252ToUtf8(notesHint(state.flags.dataFilePath, state.table[i].id)));
}

}  // namespace quillory
