#pragma once

#include "widgets/gauges/BatteryDrawStrategy.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QWidget>

#include <memory>

// Battery indicator of the page header bars: an outline with a terminal nub, filled by a
// replaceable drawing strategy; the outline turns yellow and then red at low levels.
class BatteryS1M1 : public QWidget
{
    Q_OBJECT

public:
    explicit BatteryS1M1(QWidget* parent = nullptr);
    ~BatteryS1M1() override;

    BatteryS1M1& setLevel(int percent);
    BatteryS1M1& setCharging(bool charging);
    BatteryS1M1& setFont(QFont font);
    BatteryS1M1& setDrawStrategy(std::unique_ptr<BatteryDrawStrategy> strategy);
    int level() const { return mLevel; }
    bool isCharging() const { return mCharging; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool mShowChargingIcon = false;
    bool mShowText = false;
    bool mCharging = false;
    int mLowThreshold = 5;
    int mWarningThreshold = 10;
    int mLevel = 100;
    QRectF mBodyRect;
    QFont mFont;
    std::unique_ptr<BatteryDrawStrategy> mStrategy;
    QColor mLowColor = Qt::red;
    QColor mWarningColor = Qt::yellow;
    QColor mOutlineColor = QColor(229, 229, 229);
    QColor mBackground = QColor(31, 31, 31);
    QColor mBackgroundCharging = QColor(31, 31, 31);
    QColor mChargingIconColor = QColor(132, 132, 132);
    QColor mLevelColor = QColor(229, 229, 229);
    QColor mLevelColorCharging = QColor(0, 255, 0);
    QColor mTextColor = QColor(255, 255, 255);
    QColor mTextColorCharging = QColor(255, 255, 255);
};
