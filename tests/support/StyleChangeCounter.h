#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the style changes (each new style sheet is one) of the widgets it watches.
class StyleChangeCounter : public QObject
{
public:
    int count = 0;

    void watch(QWidget* widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};
