/*
 * Removes the title row by zeroing its height share and hiding the label, and takes both title-row
 * widths from the section's height.
 */
#include "sections/FieldOriginBase1.h"

#include <QLabel>

FieldOriginBase1::FieldOriginBase1(QWidget* parent) : FieldSectionBase(parent)
{
    mTitleHeightPercent = 0.0f;
    mLabelTitle->hide();
}

FieldOriginBase1::~FieldOriginBase1() = default;

int FieldOriginBase1::layoutTitleExtras(int)
{
    mLabelTitle->setGeometry(0, 0, 0, 0);
    return height() / 2;
}

int FieldOriginBase1::titleRowMinimumWidth() const
{
    return height();
}
