/*
 * Draws the popup's rows so that a long name stops short of the dustbin, and keeps the row widgets
 * inside the visible list. Painting works on a copy of the option: it finds the widget the view
 * holds for the index, measures the room left of its button, elides the text if needed and leaves
 * the drawing to the style. The model's own text stays whole.
 */
#include "widgets/controls/ComboBoxS1M1_ItemDelegate.h"

#include "widgets/controls/ComboBoxS1M1_ItemS1M1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>

void ComboBoxS1M1_ItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    // The row widget lies over the whole row; its dustbin, where shown, covers the row's
    // right end, and the name is drawn only left of it.
    const auto* view = qobject_cast<const QAbstractItemView*>(widget);
    const auto* row = view ? qobject_cast<const ComboBoxS1M1_ItemS1M1*>(view->indexWidget(index)) : nullptr;
    // isHidden() asks about the button itself, whatever the state of its parents. A row without a
    // widget is drawn with its full text.
    if (row && !row->deleteButton()->isHidden()) {
        const int dustbin = row->x() + ComboBoxS1M1_ItemS1M1::deleteButtonRect(row->size()).left();
        const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        // The style draws the text this far inside its rectangle on either side.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        // With the dustbin at 180, text.left() at 4 and a margin of 3, the room is 180 - 3 - 7 =
        // 170 pixels.
        const int room = dustbin - margin - (text.left() + margin);
        if (item.fontMetrics.horizontalAdvance(item.text) > room)
            item.text = item.fontMetrics.elidedText(item.text, Qt::ElideRight, qMax(0, room));
    }
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
}

QSize ComboBoxS1M1_ItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(0, QStyledItemDelegate::sizeHint(option, index).height());
}

void ComboBoxS1M1_ItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                     const QModelIndex& index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!editor || !view)
        return;
    QRect placed = editor->geometry();
    const int right = view->viewport()->rect().right();
    if (placed.right() > right) {
        // QRect::right() is left + width - 1, so stopping at placed.left() leaves a width of 1,
        // not a negative one.
        placed.setRight(qMax(placed.left(), right));
        editor->setGeometry(placed);
    }
}
