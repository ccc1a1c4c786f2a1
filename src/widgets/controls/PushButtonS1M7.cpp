/*
 * Drives one MUTE switch whose flag, look and signal are kept in step. Clicks flip the flag and
 * emit, setStateMUTE() changes it silently, and setStateMUTEAndEmit() goes through the click slot.
 * Size, font and corner radius are worked out in resizeEvent(), which relayout() also runs after a
 * width or font change.
 */
#include "widgets/controls/PushButtonS1M7.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QResizeEvent>

PushButtonS1M7::PushButtonS1M7(QWidget* parent) : QWidget(parent), mPushButtonMUTE(this)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    mPushButtonMUTE.setText(QStringLiteral("MUTE"));
    connect(&mPushButtonMUTE, &QPushButton::clicked, this, &PushButtonS1M7::in_mPushButtonMUTE_clicked,
            Qt::UniqueConnection);
}

PushButtonS1M7::~PushButtonS1M7() = default;

PushButtonS1M7* PushButtonS1M7::setStateMUTE(bool state)
{
    mStateMUTE = state;
    PushButtonS1Style::styleSwitch(mPushButtonMUTE, mStateMUTE, PushButtonS1Style::colourMUTE, mRadius);
    return this;
}

PushButtonS1M7* PushButtonS1M7::setStateMUTEAndEmit(bool state)
{
    // Stores the opposite because the slot flips it back: a request for true emits true, even if
    // it was already on.
    mStateMUTE = !state;
    in_mPushButtonMUTE_clicked();
    return this;
}

PushButtonS1M7* PushButtonS1M7::setWidthPercent(int value)
{
    mWidthPercent = value;
    relayout();
    return this;
}

PushButtonS1M7* PushButtonS1M7::setFont(const QFont& font)
{
    // The point size of the given font does not last, since resizeEvent() replaces it with a
    // fitted one.
    mFont = font;
    relayout();
    return this;
}

void PushButtonS1M7::relayout()
{
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
}

void PushButtonS1M7::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int W = width();
    const int H = height();
    const double wu = W / 100.0;
    const int w = int(mWidthPercent * wu);
    // Half the height, and so the largest useful radius. With H 50, h is 25, the button is 50 high
    // and the radius is int(0.8 * 25) = 20.
    const double h = H * 0.5;
    mPushButtonMUTE.setGeometry((W - w) / 2, 0, w, int(2 * h));
    mFont.setPointSize(PushButtonS1Style::fitToRect(mFont, mPushButtonMUTE.text(), mPushButtonMUTE.geometry()));
    mPushButtonMUTE.setFont(mFont);
    mRadius = int(0.8 * h);
    PushButtonS1Style::styleSwitch(mPushButtonMUTE, mStateMUTE, PushButtonS1Style::colourMUTE, mRadius);
}

void PushButtonS1M7::in_mPushButtonMUTE_clicked()
{
    mStateMUTE = !mStateMUTE;
    PushButtonS1Style::styleSwitch(mPushButtonMUTE, mStateMUTE, PushButtonS1Style::colourMUTE, mRadius);
    emit buttonStateChanged(buttonMUTE, mStateMUTE);
}
