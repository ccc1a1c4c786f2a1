#pragma once

// Mouse, wheel and key input sent straight to a widget, with the button state a real
// drag carries (QTest's mouse moves do not hold a button down).
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace GaugeEvents {

inline void mouse(QWidget* w, QEvent::Type type, const QPointF& pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void press(QWidget* w, const QPointF& pos, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, pos, button, button);
}

inline void move(QWidget* w, const QPointF& pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    mouse(w, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

inline void release(QWidget* w, const QPointF& pos, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

inline void doubleClick(QWidget* w, const QPointF& pos, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonDblClick, pos, button, button);
}

inline void wheel(QWidget* w, int deltaY, const QPointF& pos = QPointF(5, 5))
{
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, deltaY), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

inline void key(QWidget* w, int key)
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The floats a valueChanged(float) spy has recorded, in order.
template <class Spy>
QList<float> floats(const Spy& spy)
{
    QList<float> values;
    for (const auto& arguments : spy)
        values << arguments.at(0).toFloat();
    return values;
}

} // namespace GaugeEvents
