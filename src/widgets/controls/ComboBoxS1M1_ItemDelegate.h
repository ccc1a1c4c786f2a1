#pragma once

#include <QStyledItemDelegate>

// Item delegate of the workspace selector's popup: a row's name ends, shortened with an
// ellipsis where it must be, before the dustbin its row widget shows at the right end.
class ComboBoxS1M1_ItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A row asks for no width of its own: the rows are as wide as the popup, which never
    // scrolls sideways to show a long name (its dustbin would scroll out of sight).
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A row widget is no wider than the list shows. The list places its row widgets as soon
    // as it is resized, while it still takes its rows to be as wide as it was before: a
    // list made narrower (the scale lowered, or a narrower window) would otherwise leave
    // each row widget, and with it the dustbin at its right end, reaching out of sight.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
