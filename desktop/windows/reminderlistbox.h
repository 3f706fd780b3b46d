// The main window's reminder list `listbox`: sorted by name, each entry drawn with a
// colour swatch that tells whether its reminder is enabled and still to come.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include "engine/editor/reminderlist.h"

namespace quillory {

class ReminderTable;

class ReminderListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { IndexRole = Qt::UserRole + 1 };

    explicit ReminderListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : list_.count();
    }
    QVariant data(const QModelIndex& index, int role) const override;

    const ReminderList& list() const { return list_; }
    int add(const std::string& text, int tableIndex);
    void removeAt(int position);
    void assign(std::vector<ListEntry> entries);
    void clear();
    void shiftAbove(int j);

private:
    ReminderList list_;
};

// Paints an entry: the swatch at the left, then a blank and the name.
class ReminderItemDelegate final : public QStyledItemDelegate {
public:
    ReminderItemDelegate(const ReminderTable& table, int itemHeight, QObject* parent)
        : QStyledItemDelegate(parent), table_(table), itemHeight_(itemHeight) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const ReminderTable& table_;
    int itemHeight_;
};

class ReminderListBox final : public QListView {
    Q_OBJECT
public:
    ReminderListBox(const ReminderTable& table, int itemHeight, QWidget* parent = nullptr);

    int count() const { return model_->rowCount(); }
    // The table index the entry at position carries.
    int itemIndex(int position) const { return model_->list().at(position).index; }
    const std::string& itemText(int position) const { return model_->list().at(position).text; }
    // The selected position, -1 when none.
    int itemIndex() const;
    // Selects position (-1 clears the selection) without it counting as the user's choice.
    void setItemIndex(int position);
    // The table index of the selected entry, or 0 when none is selected.
    int selectedReminder() const;

    // Changes of the entries; a selection they move does not count as the user's choice.
    int add(const std::string& text, int tableIndex);
    void removeAt(int position);
    // All entries at once, in their sorted places.
    void assign(std::vector<ListEntry> entries);
    void clear();
    void shiftAbove(int j) { model_->shiftAbove(j); }
    int find(std::string_view text) const { return model_->list().find(text); }
    int findIndex(int tableIndex) const { return model_->list().findIndex(tableIndex); }
    // The table indices of the entries, in list order.
    std::vector<int> listOrder() const { return model_->list().indices(); }

signals:
    // The user chose an entry, with the mouse or the keys.
    void itemChosen();
    // A click on the entry that was already selected.
    void currentClicked();
    // Delete pressed without modifiers.
    void deletePressed();

protected:
    // An entry stays selected: clicks beside the entries and Ctrl-clicks do not clear it.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ReminderListModel* model_;
    bool programmatic_ = false;
};

}  // namespace quillory
