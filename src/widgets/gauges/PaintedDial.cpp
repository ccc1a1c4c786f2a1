/*
 * Hands mouse, wheel and key input to the input model and turns its answers into valueChanged and
 * repaints. The value lives in the model, so the signal carries what is read back from it after
 * the change.
 */
#include "widgets/gauges/PaintedDial.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

PaintedDial::PaintedDial(DialInputModel& model, QWidget* parent) : QWidget(parent), mInput(model)
{
    setFocusPolicy(Qt::WheelFocus);
}

float PaintedDial::holdValue(float value)
{
    mInput.hold(value);
    update();
    return mInput.value();
}

void PaintedDial::mousePressEvent(QMouseEvent* e)
{
    mInput.press(e->position(), mDialRect);
}

void PaintedDial::mouseReleaseEvent(QMouseEvent*)
{
    mInput.release();
}

void PaintedDial::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (mInput.doubleClick(e->position(), mDialRect)) {
        emit valueChanged(mInput.value());
        update();
    }
}

void PaintedDial::mouseMoveEvent(QMouseEvent* e)
{
    if (mInput.dragTo(e->position().y())) {
        emit valueChanged(mInput.value());
        update();
    }
}

void PaintedDial::wheelEvent(QWheelEvent* e)
{
    if (mInput.wheel(e->angleDelta().y()))
        emit valueChanged(mInput.value());
    update();
}

void PaintedDial::keyPressEvent(QKeyEvent* e)
{
    const int changed = mInput.key(e->key());
    // Negative means the key is not one of the dial's; the base class then ignores the event so
    // that a parent can use it. Zero means handled without a change, so no signal.
    if (changed < 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (changed)
        emit valueChanged(mInput.value());
    update();
}
