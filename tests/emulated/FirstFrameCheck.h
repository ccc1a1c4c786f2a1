#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class MainWindow_R75;
class QWidget;

// Compares the first frame of a window with the frame it settles on: the device window at
// start, then each dialog the shown page opens, each opened a number of times. The screen
// is grabbed over the window right after its first frame has been painted and put on the
// screen, and again once nothing in it has been laid out or painted for a while; with
// levels off, a difference is an interim frame the user saw. The place, size and font of
// every widget are taken at both moments too: with levels streaming the meters make every
// pair of pictures differ, and the widgets that moved tell an interim layout. Prints one
// line per frame (with the widgets that moved) and a count per window, then quits with 0
// when every first frame was the settled picture and 1 otherwise. Pairs that differ are
// saved into a folder when one is given.
class FirstFrameCheck : public QObject
{
public:
    FirstFrameCheck(int openings, const QString& folder, QObject* parent);

    // Watches every window shown from now on; the first device window starts the check.
    void start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Geometry and font of every visible widget of a window, by its path of object names.
    using Layout = QHash<QString, QString>;

    struct Frame
    {
        QPointer<QWidget> window;
        QString name;
        bool armed = false;
        QImage first;
        Layout firstLayout;
        QElapsedTimer sinceShow;
        QElapsedTimer sincePaint;
        QElapsedTimer sinceChange;
    };

    void arm(QWidget* window, const QString& name);
    void capture();
    void waitForQuiet();
    void settled();
    void queueDialogs(MainWindow_R75& window);
    void next();
    void finish();

    static QImage grabScreen(QWidget* window);
    static Layout layoutOf(QWidget* window);

    int mOpenings;
    QString mFolder;
    Frame mFrame;
    bool mInFrame = false;
    bool mFramePainted = false;
    bool mStarted = false;
    QPointer<QWidget> mDeviceWindow;
    QString mPage;
    QList<std::function<void()>> mSteps;
    // Per window name: openings, how many first frames differed from the settled one, and
    // how many of those had widgets placed, sized or styled otherwise (with levels streaming
    // the meters make every pair differ; the widgets tell the layout).
    QList<QString> mOrder;
    QHash<QString, int> mCount;
    QHash<QString, int> mDiffering;
    QHash<QString, int> mMoved;
};
