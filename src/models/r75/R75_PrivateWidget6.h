#pragma once

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

// A picture of the R75 with small red dots running over its controls: every 50 ms a run
// of dots is drawn, from where the last run ended to a random dot.
class R75_PrivateWidget6 : public QWidget
{
    Q_OBJECT

public:
    explicit R75_PrivateWidget6(QWidget* parent = nullptr);
    ~R75_PrivateWidget6() override;

    // The dot rectangles in the 205 x 427 picture coordinates (x and y are the centre).
    QList<QRectF> dots() const { return mDots; }
    // The same rectangles scaled to the widget's current size.
    QList<QRectF> scaledDots() const { return mScaledDots; }
    int startIndex() const { return mStartIndex; }
    int endIndex() const { return mEndIndex; }

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadDots();
    void scaleDots();

    int mBaseWidth = 205;
    int mBaseHeight = 427;
    QList<QRectF> mDots;
    QList<QRectF> mScaledDots;
    QPixmap mBuffer;
    int mStartIndex = 0;
    int mEndIndex = 0;
    QByteArray mDotDescription;
    int mTimerId = 0;
};
