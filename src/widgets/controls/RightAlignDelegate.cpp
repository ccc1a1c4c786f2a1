/*
 * Centres item text by overwriting the alignment after the base class fills the option.
 */
#include "widgets/controls/RightAlignDelegate.h"

void RightAlignDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
}
