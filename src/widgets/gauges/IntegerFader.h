#pragma once

#include <QFont>
#include <QLineEdit>
#include <QSlider>
#include <QWidget>

// Fader in whole decibels: a slider with a text entry. Range -50 to 50, default 0 and
// value 18 until configured. The setters never emit. The concrete fader places the entry
// and the slider and chooses how zero reads.
class IntegerFader : public QWidget
{
    Q_OBJECT
public:
    int getValue() const { return mLastValue; }
    int getDefault() const { return mDefault; }

signals:
    void valueChanged(int value);

protected:
    IntegerFader(Qt::Orientation orientation, const QString& zeroText, QWidget* parent);

    void applyRange(int min, int max);
    void applyValue(int value);
    void applyDefault(int value);
    void applyInfinityAtMin(bool on);
    void applyFont(const QFont& font);

    QLineEdit& entry() { return mLineEdit; }
    QSlider& slider() { return mSlider; }
    QFont& entryFont() { return mFont; }

    bool eventFilter(QObject* watched, QEvent* e) override;

private slots:
    void in_mLineEdit_editingFinished();
    void in_mSlider_valueChanged(int value);

private:
    const QString mZeroText;
    QLineEdit mLineEdit;
    QSlider mSlider;
    QFont mFont;
    bool mShowInfinityAtMin = false;
    bool mNotify = true;
    int mLastValue = 0;
    int mDefault = 0;
};
