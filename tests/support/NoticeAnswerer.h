#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

// While it exists, records every modal box that opens ("title | detail" for a notice,
// "another box" for anything else) and closes it: a notice through its OK button, any other
// dialog as Escape would. Polls every 10 ms.
class NoticeAnswerer : public QObject
{
public:
    NoticeAnswerer();
    void stop() { mTimer.stop(); }

    QStringList told;

private:
    QTimer mTimer;
};
