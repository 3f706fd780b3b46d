// The Alt letters of a window: a letter that two controls share only moves the focus between
// them instead of pressing either.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>
#include <map>
#include <string>

namespace quillory::testing {

// The letter after the single "&" of a caption, or 0 when it has none.
inline QChar mnemonic(const QString& caption) {
    for (qsizetype k = 0; k + 1 < caption.size(); ++k) {
        if (caption[k] != u'&') continue;
        if (caption[k + 1] == u'&') {
            ++k;
            continue;
        }
        return caption[k + 1].toLower();
    }
    return {};
}

// "n: &New, &Notes" for each letter that more than one of the captions uses.
inline std::string sharedLetters(const std::map<QChar, QStringList>& users) {
    std::string shared;
    for (const auto& [letter, captions] : users)
        if (captions.size() > 1)
            shared += QString(letter).toStdString() + ": " +
                      captions.join(QStringLiteral(", ")).toStdString() + "\n";
    return shared;
}

// The letters that more than one shown item of a menu uses: with a letter of its own an item is
// chosen by the key alone, with a shared one the key only moves to it.
inline std::string sharedMnemonics(const QMenu* menu) {
    std::map<QChar, QStringList> users;
    for (const QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            if (const QChar letter = mnemonic(a->text()); !letter.isNull()) users[letter] << a->text();
    return sharedLetters(users);
}

// The letters that more than one shown control of the window uses.
inline std::string sharedMnemonics(const QWidget* window) {
    std::map<QChar, QStringList> users;
    const auto note = [&](const QWidget* w, const QString& caption) {
        if (!w->isVisibleTo(window)) return;
        if (const QChar letter = mnemonic(caption); !letter.isNull()) users[letter] << caption;
    };
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) note(b, b->text());
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->textFormat() != Qt::RichText) note(l, l->text());
    for (const QGroupBox* g : window->findChildren<QGroupBox*>()) note(g, g->title());
    return sharedLetters(users);
}

}  // namespace quillory::testing
