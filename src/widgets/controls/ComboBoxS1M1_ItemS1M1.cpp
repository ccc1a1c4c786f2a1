/*
 * Puts a picture button at the right end of a popup row and turns its click into deleteClicked
 * with the row's object name. The button's rectangle comes from one static function, which the
 * item delegate also uses to find where a name must end, so both have to go on sharing it.
 */
#include "widgets/controls/ComboBoxS1M1_ItemS1M1.h"

#include <QPushButton>

ComboBoxS1M1_ItemS1M1::ComboBoxS1M1_ItemS1M1(QWidget* parent) : QWidget(parent)
{
    mButtonDelete = new QPushButton(this);
    mButtonDelete->setFocusPolicy(Qt::NoFocus);
    mButtonDelete->setStyleSheet(
        QStringLiteral("QPushButton {   background-color: rgba(0, 0, 0, 0);   border: none;   image: "
                       "url(:/Icon/Dustbin.png);}QPushButton:hover {   border: 2px solid gray;   border-radius: "
                       "5px;}QPushButton:pressed {   border: none;   border-radius: 5px;}"));
    connect(mButtonDelete, &QPushButton::clicked, this, &ComboBoxS1M1_ItemS1M1::in_mButtonDelete_clicked);
}

QRect ComboBoxS1M1_ItemS1M1::deleteButtonRect(const QSize& row)
{
    const int W = row.width();
    const int H = row.height();
    // A row of 200 x 50 gives side 45, left 200 - (45 + 2) = 153 and top (50 - 45) / 2 = 2.
    const int side = int(H / 100.0 * 90);
    return QRect(int(W - (side + W / 100.0)), (H - side) / 2, side, side);
}

void ComboBoxS1M1_ItemS1M1::resizeEvent(QResizeEvent*)
{
    mButtonDelete->setGeometry(deleteButtonRect(size()));
}

void ComboBoxS1M1_ItemS1M1::in_mButtonDelete_clicked()
{
    // The name is read at the click, so the row must carry its current workspace name by then.
    emit deleteClicked(objectName());
}
