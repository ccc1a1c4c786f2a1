#pragma once

#include "widgets/gauges/ZoneScale.h"

#include <QFont>
#include <QLineEdit>
#include <QSlider>
#include <QWidget>

// Vertical fader in decibels whose resolution falls towards the bottom: half steps at and
// above the first scale point, whole steps down to the second, double steps below it. The
// slider works in half steps below the top; the entry above it takes one decimal.
// Built with the marks 0, -10, -20, -30 and default 0. Setters never emit and return
// the fader; setValue holds a value to the range.
class VSliderS1M2 : public QWidget
{
    Q_OBJECT
public:
    explicit VSliderS1M2(QWidget* parent = nullptr);
    ~VSliderS1M2() override;

    VSliderS1M2& setRange(int max, int scalePoint1, int scalePoint2, int min);
    VSliderS1M2& setValue(float value);
    VSliderS1M2& setDefault(float value);
    VSliderS1M2& setHeightRatio(int entryPercent, int gapPercent, int sliderPercent);
    VSliderS1M2& showInfinityAtMin(bool on);
    VSliderS1M2& setFont(const QFont& font);

    float getValue() const { return mLastValue; }
    float getDefault() const { return mDefault; }

signals:
    void valueChanged(float value);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void in_mLineEdit_textChanged(const QString& text);
    void in_mLineEdit_editingFinished();
    void in_mSlider_valueChanged(int value);

private:
    float sliderDb() const { return mScale.rangeMax + mSlider.value() * 0.5f; }
    int positionOf(const QString& text) const;
    void enter(float value);
    bool filterSlider(QEvent* e);
    void filterEntry(QEvent* e);

    QLineEdit mLineEdit;
    QSlider mSlider;
    QFont mFont;
    bool mShowInfinityAtMin = false;
    bool mNotify = true;
    float mLastValue = 0;
    float mDefault = 0;
    ZoneScale mScale;
    int mEntryPercent = 8;
    int mGapPercent = 2;
    int mSliderPercent = 90;
};
