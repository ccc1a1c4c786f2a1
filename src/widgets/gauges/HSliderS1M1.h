#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRectF>
#include <QWidget>

class QLineEdit;

// Small horizontal pan control from 0 (L) over the centre 100 (C) to 200 (R), painted
// with a rounded track and a flat handle, with an entry under the track that shows and
// takes "C", "L25", "R7", "L", "R". Drags move the handle at half the mouse speed.
class HSliderS1M1 : public QWidget
{
    Q_OBJECT
public:
    explicit HSliderS1M1(QWidget* parent = nullptr);

    // Clamps to the range; a changed value is stored, painted, emitted when notify is
    // set, and shown in the entry.
    void setValue(float value, bool notify);
    void setFont(const QFont& font);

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
    // "C", "L" or "R" alone at the ends, else "L"/"R" with the distance from the centre.
    QString valueText(float value) const;
    float center() const { return (mMin + mMax) * 0.5f; }
    void updateHandle();
    float valueAtPosition(const QPoint& position) const;
    void applyEntry();

    QRectF mTrackRect;
    QRectF mHandleRect;
    QRectF mTextRect;
    bool mDragging = false;
    float mValue = 100;
    float mDefault = 100;
    QFont mFont;
    float mMin = 0;
    float mMax = 200;
    float mHandleWidth = 4;
    int mDragScale = 2;
    QColor mBackgroundColor{60, 60, 60};
    QColor mTrackColor{102, 102, 102};
    QColor mHandleColor{67, 207, 124};
    QPoint mHandleAnchor{0, 0};
    QPoint mPressPos{0, 0};
    QLineEdit* mLineEdit = nullptr;
};
