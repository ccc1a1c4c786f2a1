/*
 * Attaches a drop shadow with zero offset; setGraphicsEffect takes ownership of it, so the
 * destructor need not delete it.
 */
#include "widgets/controls/PushButtonS1M15.h"

#include <QGraphicsDropShadowEffect>

PushButtonS1M15::PushButtonS1M15(QWidget* parent) : QPushButton(parent), mShadow(new QGraphicsDropShadowEffect(this))
{
    setGraphicsEffect(mShadow);
    mShadow->setOffset(0, 0);
    mShadow->setEnabled(false);
}

PushButtonS1M15::~PushButtonS1M15() = default;
