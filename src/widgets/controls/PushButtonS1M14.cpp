/*
 * Runs two independent switches side by side. Slots pass through toggle(), which flips the flag,
 * restyles the button and emits the new state, while resizeEvent() recomputes geometry, font and
 * the radius that toggle() reads.
 */
#include "widgets/controls/PushButtonS1M14.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QResizeEvent>

using S = PushButtonS1Style;

PushButtonS1M14::PushButtonS1M14(QWidget* parent)
    : QWidget(parent), mPushButtonMUTELeft(this), mPushButtonMUTERight(this)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    mPushButtonMUTELeft.setText(QStringLiteral("MUTE"));
    mPushButtonMUTERight.setText(QStringLiteral("MUTE"));
    connect(&mPushButtonMUTELeft, &QPushButton::clicked, this, &PushButtonS1M14::in_mPushButtonMUTELeft_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonMUTERight, &QPushButton::clicked, this, &PushButtonS1M14::in_mPushButtonMUTERight_clicked,
            Qt::UniqueConnection);
}

PushButtonS1M14::~PushButtonS1M14() = default;

void PushButtonS1M14::toggle(ButtonID id, QPushButton& button, bool& state, const char* colour)
{
    state = !state;
    S::styleSwitch(button, state, colour, mRadius);
    emit buttonStateChanged(id, state);
}

void PushButtonS1M14::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int W = width();
    const int H = height();
    const int w = int(mWidthPercent * (W / 100.0));
    // Half the height, so the buttons below span the full height at 2 * h and the radius is 40% of
    // it. A widget of 200 by 40 gives buttons 80 wide and 40 high at x 10 and 110, with radius 16.
    const double h = H * 0.5;
    const int x1 = (W - 2 * w) / 4;
    const int x2 = x1 + W / 2;
    mPushButtonMUTELeft.setGeometry(x1, 0, w, int(2 * h));
    mPushButtonMUTERight.setGeometry(x2, 0, w, int(2 * h));
    // Both captions are the same, so fitting the left one serves both.
    mFont.setPointSize(S::fitToRect(mFont, mPushButtonMUTELeft.text(), mPushButtonMUTELeft.geometry()));
    mPushButtonMUTELeft.setFont(mFont);
    mPushButtonMUTERight.setFont(mFont);
    mRadius = int(0.8 * h);
    S::styleSwitch(mPushButtonMUTELeft, mStateMUTELeft, S::colourMUTE, mRadius);
    S::styleSwitch(mPushButtonMUTERight, mStateMUTERight, S::colourMUTE, mRadius);
}

void PushButtonS1M14::in_mPushButtonMUTELeft_clicked()
{
    toggle(buttonMUTELeft, mPushButtonMUTELeft, mStateMUTELeft, S::colourMUTE);
}

void PushButtonS1M14::in_mPushButtonMUTERight_clicked()
{
    toggle(buttonMUTERight, mPushButtonMUTERight, mStateMUTERight, S::colourMUTE);
}
