#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>

// Round status indicator of a timed measurement: neutral while idle, the remaining seconds
// with a progress arc while counting down, green with a tick when done, red on error.
class CircleS1M1 : public QWidget
{
    Q_OBJECT

public:
    explicit CircleS1M1(QWidget* parent = nullptr);
    ~CircleS1M1() override;

    // 0 idle, 1 counting, 2 done, 3 error.
    void setState(int state);
    void setRemainingSeconds(float seconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QPixmap& tickPixmap(const QSize& size);

    int mState = 0;
    QColor mOuterColor = QColor(42, 42, 42);
    QColor mOuterColorDone = QColor(67, 207, 124);
    QColor mOuterColorError = QColor(255, 87, 51);
    QColor mInnerColorIdle = QColor(31, 31, 31);
    QColor mInnerColorCounting = QColor(31, 31, 31);
    QColor mInnerColorDone = QColor(0x24, 0x36, 0x2b);
    QColor mInnerColorError = QColor(0x3c, 0x26, 0x22);
    QColor mTextColor = QColor(255, 255, 255);
    float mRemainingSeconds = 0.0f;
    float mTotalSeconds = 15.0f;
    QFont mFont;
    // The tick picture scaled for the last size it was drawn at.
    QPixmap mTickPixmap;
    QSize mTickSize;
};
