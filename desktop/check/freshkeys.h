// A pop-up that comes up while the user types elsewhere: a key pressed (or held and repeating)
// before the window showed must not act on it, or an Enter typed in another program closes the
// check unseen. Keys pressed after the window appeared work as usual.
#pragma once

#include <QObject>
#include <set>

class QWidget;

namespace quillory {

class FreshKeysOnly final : public QObject {
    Q_OBJECT

public:
    // Watches the key events of window and its children for window's lifetime.
    explicit FreshKeysOnly(QWidget* window);
    ~FreshKeysOnly() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::set<int> fresh_;  // keys pressed since the window last showed, not yet released
    // The last dropped release: X repeats a held key as a release and a press of the same time,
    // which a busy program may see apart, the press then looking like a new one.
    int droppedKey_ = 0;
    quint64 droppedAt_ = 0;
};

}  // namespace quillory
