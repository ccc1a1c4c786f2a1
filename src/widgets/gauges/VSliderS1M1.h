#pragma once

#include <QFont>
#include <QLineEdit>
#include <QSlider>
#include <QWidget>

class QValidator;

// Vertical fader in whole decibels with a text entry above the slider. Range -50 to 50,
// default 0 and value 18 until configured. Setters never emit and return the fader.
class VSliderS1M1 : public QWidget
{
    Q_OBJECT
public:
    explicit VSliderS1M1(QWidget* parent = nullptr);

    VSliderS1M1& setRange(int min, int max);
    VSliderS1M1& setValue(int value);
    VSliderS1M1& setDefault(int value);
    VSliderS1M1& setHeightRatio(int entryPercent, int gapPercent, int sliderPercent);
    VSliderS1M1& showInfinityAtMin(bool on);
    VSliderS1M1& setFont(const QFont& font);

    int getValue() const { return mLastValue; }
    int getDefault() const { return mDefault; }

signals:
    void valueChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private slots:
    void in_mLineEdit_editingFinished();
    void in_mSlider_valueChanged(int value);

private:
    QLineEdit mLineEdit;
    QSlider mSlider;
    QFont mFont;
    bool mShowInfinityAtMin = false;
    bool mNotify = true;
    int mLastValue = 0;
    int mDefault = 0;
    int mEntryPercent = 8;
    int mGapPercent = 2;
    int mSliderPercent = 90;
    QValidator* mValidator = nullptr;
};
