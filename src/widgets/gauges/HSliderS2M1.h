#pragma once

#include <QFont>
#include <QLineEdit>
#include <QSlider>
#include <QWidget>

class QValidator;

// Horizontal fader in whole decibels with a text entry to the right of the slider (zero
// reads "-0"). Range -50 to 50, default 0 and value 18 until configured. Setters never
// emit and return the fader.
class HSliderS2M1 : public QWidget
{
    Q_OBJECT
public:
    explicit HSliderS2M1(QWidget* parent = nullptr);

    HSliderS2M1& setRange(int min, int max);
    HSliderS2M1& setValue(int value);
    HSliderS2M1& setDefault(int value);
    HSliderS2M1& showInfinityAtMin(bool on);
    HSliderS2M1& setFont(const QFont& font);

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
    QValidator* mValidator = nullptr;
};
