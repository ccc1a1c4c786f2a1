#pragma once

#include "widgets/gauges/FontFitCache.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

class QLineEdit;
class QValidator;

// Picture rotary dial: a dark knob with a 270-degree track, a coloured ring cut to the
// value, a pointer and the value text with an optional unit. Works continuously (mode 0),
// through a list of allowed values (mode 1), or continuously with a drag that walks the
// list (mode 2). A right-click may open an entry for typing a value. Setters never emit
// and return the dial.
class DialS1M5 : public QWidget
{
    Q_OBJECT
public:
    explicit DialS1M5(QWidget* parent = nullptr);

    DialS1M5& setMode(int mode);
    DialS1M5& setValueList(const QList<float>& values);
    DialS1M5& setRange(float min, float max);
    DialS1M5& setDefault(float value);
    DialS1M5& setValue(float value);
    DialS1M5& setMouseStep(float step);
    DialS1M5& setKeyStep(float step);
    DialS1M5& setWheelStep(float step);
    DialS1M5& setPrecision(int decimals);
    DialS1M5& setSuffix(const QString& suffix);
    DialS1M5& setSizingText(const QString& text);
    DialS1M5& setFont(const QFont& font);
    DialS1M5& showText(bool on);
    DialS1M5& showArc(bool on);
    DialS1M5& showPlusSign(bool on);
    DialS1M5& showInfinityAtMax(bool on);
    DialS1M5& setArcFromCenter(bool on);
    DialS1M5& setAutomatic(bool on);
    DialS1M5& setBackgroundColor(const QColor& color);
    DialS1M5& setDisabledColor(const QColor& color);
    DialS1M5& setEditFontScale(double factor);
    DialS1M5& setEditable(bool on);
    DialS1M5& setEditPrecision(int decimals);
    DialS1M5& setEnabled(bool on);

    float getValue() const { return mValue; }
    float getDefault() const { return mDefault; }
    float getMax() const { return mMax; }

    // The text shown for the current value (without the entry).
    QString valueText() const;
    // The index of the list entry nearest to target (the lower one on a tie); -1 for an
    // empty list.
    int nearestListIndex(float target) const;

signals:
    void valueChanged(float value);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool listMode() const { return mMode == 1 || mMode == 2; }
    double angle() const;
    bool stepAllowed(float step) const { return step > 0 && step <= mMax - mMin; }
    void clearAutomatic();
    bool offer(float candidate);
    void applyWheelOrKey(int steps, float step);
    void openEntry();
    void finishEntry();
    void replaceValidator(QValidator* validator);

    int mMode = 0;
    QList<float> mValueList;
    int mIndex = 0;
    bool mDragging = false;
    float mPressValue = 0;
    int mPressIndex = 0;
    double mPressY = 0;
    bool mArcFromCenter = false;
    bool mShowArc = true;
    bool mShowText = true;
    bool mShowPlusSign = false;
    bool mShowInfinityAtMax = false;
    float mValue = 25;
    float mDefault = 25;
    float mMin = 0;
    float mMax = 50;
    float mMouseStep = 1;
    float mKeyStep = 1;
    float mWheelStep = 1;
    int mPrecision = 0;
    int mPixelsPerStep = 5;
    QRect mDialRect;
    QFont mFont;
    FontFitCache mFontFit;
    QColor mBackgroundColor{22, 22, 22};
    QColor mPointerColor{67, 207, 124};
    QColor mDisabledColor{28, 28, 28};
    bool mAutomatic = false;
    float mEditFontScale = 1.0f;
    QColor mTextColor{67, 207, 124};
    QString mSizingText = QStringLiteral("+88");
    QString mSuffix;
    int mEditPrecision = 0;
    bool mEditable = false;
    bool mEntryOpen = false;
    QLineEdit* mLineEdit = nullptr;
    QValidator* mValidator = nullptr;
};
