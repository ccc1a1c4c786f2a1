#pragma once

#include <QStyledItemDelegate>

// Item delegate of the read-only combo box: its popup items are drawn centred.
class RightAlignDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
