#include "desktop/windows/reminderlistbox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "desktop/ports/widgettext.h"
#include "engine/record/dates.h"
#include "engine/record/reminder.h"
#include "engine/record/text.h"

namespace quillory {

QVariant ReminderListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= list_.count()) return {};
    const ListEntry& entry = list_.at(index.row());
    if (role == Qt::DisplayRole) return shown(entry.text);
    if (role == IndexRole) return entry.index;
    return {};
}

int ReminderListModel::add(const std::string& text, int tableIndex) {
    const int position = list_.placeFor(text);
    beginInsertRows({}, position, position);
    list_.add(text, tableIndex);
    endInsertRows();
    return position;
}

void ReminderListModel::removeAt(int position) {
    beginRemoveRows({}, position, position);
    list_.removeAt(position);
    endRemoveRows();
}

void ReminderListModel::assign(std::vector<ListEntry> entries) {
    beginResetModel();
    list_.assign(std::move(entries));
    endResetModel();
}

void ReminderListModel::clear() {
    beginResetModel();
    list_.clear();
    endResetModel();
}

void ReminderListModel::shiftAbove(int j) {
    list_.shiftAbove(j);
    if (list_.count() > 0)
        emit dataChanged(createIndex(0, 0), createIndex(list_.count() - 1, 0), {IndexRole});
}

void ReminderItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const int i = index.data(ReminderListModel::IndexRole).toInt();
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;

    QColor swatch(0x00, 0x80, 0x00);
    if (i >= 1 && i <= maxReminders) {
        const Reminder& reminder = table_[i];
        if (!reminder.enabled)
            swatch = QColor(0x80, 0x80, 0x80);
        else if (reminder.expired)
            swatch = QColor(0x00, 0x00, 0x00);
    }

    painter->save();
    painter->fillRect(r, selected ? palette.highlight() : palette.base());
    painter->fillRect(QRect(QPoint(r.left(), r.top() + 1), QPoint(r.left() + 19, r.bottom() - 1)), swatch);
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    painter->setFont(option.font);
    const QRect textrect(r.left() + 21, r.top() + 1, r.width() - 21, r.height() - 1);
    painter->drawText(textrect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QLatin1Char(' ') + index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
        // The style's focus rectangle shows only after a Tab, and the highlight of a list with the
        // focus differs from one without by a few shades: a frame of the row's text colour, drawn
        // always, tells where the keys go.
        const int line = std::max(1, itemHeight_ / 12);
        QPen pen(selected ? palette.highlightedText().color() : palette.text().color(), line);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        const qreal half = line / 2.0;
        painter->drawRect(QRectF(r).adjusted(half + 1, half + 1, -half - 1, -half - 1));
    }
    painter->restore();
}

QSize ReminderItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Every entry has the list's item height.
    return {QStyledItemDelegate::sizeHint(option, index).width(), itemHeight_};
}

ReminderListBox::ReminderListBox(const ReminderTable& table, int itemHeight, QWidget* parent)
    : QListView(parent), model_(new ReminderListModel(this)) {
    setModel(model_);
    setItemDelegate(new ReminderItemDelegate(table, itemHeight, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The mouse moves the current entry before it selects, so the choice is the selection's change.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!programmatic_ && itemIndex() >= 0) emit itemChosen();
    });
}

int ReminderListBox::itemIndex() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ReminderListBox::setItemIndex(int position) {
    programmatic_ = true;
    if (position < 0 || position >= count()) {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    } else {
        const QModelIndex index = model_->index(position);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
    programmatic_ = false;
}

int ReminderListBox::add(const std::string& text, int tableIndex) {
    programmatic_ = true;
    const int position = model_->add(text, tableIndex);
    programmatic_ = false;
    return position;
}

void ReminderListBox::removeAt(int position) {
    programmatic_ = true;
    model_->removeAt(position);
    programmatic_ = false;
}

void ReminderListBox::assign(std::vector<ListEntry> entries) {
    programmatic_ = true;
    model_->assign(std::move(entries));
    programmatic_ = false;
}

void ReminderListBox::clear() {
    programmatic_ = true;
    model_->clear();
    programmatic_ = false;
}

int ReminderListBox::selectedReminder() const {
    const int position = itemIndex();
    return position < 0 ? 0 : itemIndex(position);
}

QItemSelectionModel::SelectionFlags ReminderListBox::selectionCommand(const QModelIndex& index,
                                                                      const QEvent*) const {
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void ReminderListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit deletePressed();
        return;
    }
    QListView::keyPressEvent(event);
}

void ReminderListBox::mousePressEvent(QMouseEvent* event) {
    const QModelIndex before = currentIndex();
    QListView::mousePressEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && at == before) emit currentClicked();
}

}  // namespace quillory
