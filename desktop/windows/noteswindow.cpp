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

#include "desktop/app/programstate.h"
#include "desktop/ports/messagebox_dialogs.h"
#include "desktop/ports/widgettext.h"
#include "desktop/windows/designscale.h"
#include "engine/record/text.h"
#include "engine/store/notes.h"

namespace quillory {

namespace {

// Design sizes (pixels at 120 per inch).
constexpr int clientwidth = 705, clientheight = 399;
constexpr int minimumwidth = 375, minimumheight = 250;
constexpr int margin = 15;
constexpr int buttonwidth = 90, buttonheight = 31, buttongap = 8, buttonbottomgap = 8;
constexpr int editorgap = 6;  // between the editor and the buttons
constexpr int editorfontpixels = 15;

// The editor's text with its line breaks as LF; no-break spaces stay as they are.
QString editortext(const QPlainTextEdit* editor) {
    QString text = editor->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

// The length as the notes limit counts it: each line break is two characters (CR LF).
int noteslength(const QTextDocument* document) {
    return document->characterCount() - 1 + document->blockCount() - 1;
}

}  // namespace

void shellopenaddress(const std::string& target) {
    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(target)));
}

NotesWindow::NotesWindow(Dialogs& dialogs, std::filesystem::path notespath, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      notespath_(std::move(notespath)),
      editor_(new QPlainTextEdit(this)),
      savebutton_(new QPushButton(QStringLiteral("&Save"), this)),
      cancelbutton_(new QPushButton(QStringLiteral("&Cancel"), this)),
      statusbar_(new QStatusBar(this)) {
    setObjectName(QStringLiteral("notesform"));
    editor_->setObjectName(QStringLiteral("notesmemo"));
    editor_->setAccessibleName(QStringLiteral("Notes"));
    savebutton_->setObjectName(QStringLiteral("savebutton"));
    cancelbutton_->setObjectName(QStringLiteral("cancelbutton"));
    statusbar_->setObjectName(QStringLiteral("sb"));

    QFont editorfont(QStringLiteral("Consolas"));
    editorfont.setStyleHint(QFont::TypeWriter);
    editorfont.setPixelSize(designpixels(this, editorfontpixels));
    editor_->setFont(editorfont);
    QPalette palette = editor_->palette();
    palette.setColor(QPalette::Text, Qt::black);
    editor_->setPalette(palette);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor_->clear();
    editor_->installEventFilter(this);
    editor_->viewport()->installEventFilter(this);
    connect(editor_->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        if (limiting_) return;
        const int excess = noteslength(editor_->document()) - maxnoteslength;
        if (excess <= 0 || added <= 0) return;
        // Only what was just typed or pasted is cut, as far as needed to keep within the limit.
        limiting_ = true;
        QTextCursor cursor(editor_->document());
        const int end = position + added;
        cursor.setPosition(std::max(position, end - excess));
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        limiting_ = false;
    });

    QFont statusfont(QStringLiteral("Ms Sans Serif"));
    statusfont.setPointSize(8);
    statusbar_->setFont(statusfont);
    statusbar_->setSizeGripEnabled(false);

    for (QPushButton* button : {savebutton_, cancelbutton_}) {
        button->setAutoDefault(false);
        button->resize(designpixels(this, buttonwidth), designpixels(this, buttonheight));
    }
    connect(savebutton_, &QPushButton::clicked, this, &NotesWindow::savebuttonclick);
    connect(cancelbutton_, &QPushButton::clicked, this, &QDialog::reject);  // Escape does the same

    setMinimumSize(designpixels(this, minimumwidth), designpixels(this, minimumheight));
    resize(designpixels(this, clientwidth), designpixels(this, clientheight));
}

bool NotesWindow::loadnotes() {
    const NotesFile notes = loadnotesfile(notespath_);
    if (notes.status != NotesStatus::read) return notes.status == NotesStatus::none;
    // A file longer than the limit (written elsewhere) is shown whole.
    limiting_ = true;
    editor_->setPlainText(shown(noteseditortext(notes.bytes)));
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
    const int statusheight = statusbar_->sizeHint().height();
    statusbar_->setGeometry(0, h - statusheight, w, statusheight);
    const int buttontop = h - statusheight - designpixels(this, buttonbottomgap) - cancelbutton_->height();
    const int right = w - designpixels(this, margin);
    cancelbutton_->move(right - cancelbutton_->width(), buttontop);
    savebutton_->move(cancelbutton_->x() - designpixels(this, buttongap) - savebutton_->width(), buttontop);
    const int left = designpixels(this, margin);
    editor_->setGeometry(left, left, w - 2 * left,
                         std::max(0, buttontop - designpixels(this, editorgap) - left));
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
            editordoubleclick(mouse->position().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void NotesWindow::editordoubleclick(const QPoint& position) {
    // The word is everything between blanks or line ends, so that addresses with
    // "@", "." and "/" are selected whole.
    QTextCursor cursor = editor_->cursorForPosition(position);
    const QString line = cursor.block().text();
    const int at = cursor.positionInBlock();
    int first = at, last = at;
    while (first > 0 && !line[first - 1].isSpace()) --first;
    while (last < line.size() && !line[last].isSpace()) ++last;
    const int blockstart = cursor.block().position();
    cursor.setPosition(blockstart + first);
    cursor.setPosition(blockstart + last, QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);

    const QString word = cursor.selectedText();
    if (word.isEmpty()) return;
    QApplication::clipboard()->setText(word);
    offerwordlinks(word.toStdString(), dialogs_, shellopen_);
}

bool NotesWindow::savenotes() {
    const std::string text = stored(editortext(editor_));
    if (!writenotes(notespath_, notesfilecontent(text), files_)) {
        dialogs_.informationbox("Warning: Cannot save notes file", notespath_.string());
        return false;
    }
    editor_->document()->setModified(false);
    return true;
}

void NotesWindow::savebuttonclick() {
    if (savenotes()) accept();
}

void NotesWindow::done(int result) {
    if (editor_->document()->isModified()) {
        switch (dialogs_.askyesnocancel("Do you want to save your changes?")) {
            case Answer::yes:
                if (!savenotes()) return;  // the text stays in the window
                break;
            case Answer::no:
                break;
            default:
                return;
        }
    }
    QDialog::done(result);
}

void opennotes(ProgramState& state, int i, bool editornew, QWidget* parent, const ShellOpen& shellopen) {
    if (editornew) {
        state.dialogs.informationbox("You need to save your reminder before\ryou can create notes for it.");
        return;
    }
    if (i < 1 || i > state.table.numreminders) return;
    // An id below 1000 is a placeholder (the sample reminder has 0) that the next save replaces: notes
    // filed under it would be lost then, and shared by every placeholder. The reminder gets its id now.
    if (state.table[i].id < 1000) state.table.setmaxid(i);
    const std::uint16_t id = state.table[i].id;
    const std::filesystem::path folder = notesfolder(state.flags.datafilepath);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directory(folder, error);  // one level, inside the data folder
        if (!std::filesystem::is_directory(folder, error)) {
            state.dialogs.informationbox("Cannot create Notes folder");
            return;
        }
    }
    NotesWindow form(state.dialogs, notespath(state.flags.datafilepath, id), parent);
    form.setWindowTitle(
        QStringLiteral("Notes for reminder: \"%1\"").arg(shown(fieldtext(state.table[i].name))));
    if (shellopen) form.setshellopen(shellopen);
    // A file that cannot be read is not replaced by an empty editor's save.
    if (!form.loadnotes()) {
        state.dialogs.informationbox("Cannot read the notes file",
                                     notespath(state.flags.datafilepath, id).string());
        return;
    }
    form.exec();
}

QString notesbuttonhint(const ProgramState& state, int i) {
    std::string hint = "Notes for this reminder.";
    if (i >= 1 && i <= state.table.numreminders)
        hint = noteshint(state.flags.datafilepath, state.table[i].id);
    // Shown as plain text whatever the notes hold: the first line has no markup.
    return dialogtext(cp1252_to_utf8(hint));
}

}  // namespace quillory
