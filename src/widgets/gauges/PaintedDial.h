#pragma once

#include "widgets/gauges/DialInputModel.h"

#include <QRect>
#include <QWidget>

// Rotary dial driven by mouse, wheel and keys: a press and vertical drag, a wheel notch or
// an arrow key moves the value, a double-click on the dial restores the default, and every
// change made by the user is reported. The concrete dial paints itself and places
// mDialRect when resized.
class PaintedDial : public QWidget
{
    Q_OBJECT
public:
    // A value from the device or a workspace, set silently and held inside the range: the
    // minimum below it, the maximum above it (the plain setters ignore a value outside the
    // range); a value that is no number changes nothing. Returns the value shown then.
    float holdValue(float value);

signals:
    void valueChanged(float value);

protected:
    // model is owned by the concrete dial and outlives every input event.
    PaintedDial(DialInputModel& model, QWidget* parent);

    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    QRect mDialRect;

private:
    DialInputModel& mInput;
};
