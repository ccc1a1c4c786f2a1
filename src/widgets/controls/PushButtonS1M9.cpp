/*
 * Stacks a 48V and a MUTE switch, each with its own flag. The click slots flip through the silent
 * setters and then emit, and setStateMUTEAndEmit() reuses the MUTE slot so that a change from code
 * is announced like a click. A resize or a new font recomputes positions and caption size.
 */
#include "widgets/controls/PushButtonS1M9.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QResizeEvent>

using S = PushButtonS1Style;

PushButtonS1M9::PushButtonS1M9(QWidget* parent) : QWidget(parent), mPushButton48V(this), mPushButtonMUTE(this)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    mPushButton48V.setText(QStringLiteral("48V"));
    mPushButtonMUTE.setText(QStringLiteral("MUTE"));
    mPushButton48V.setStyleSheet(S::offSheet3px());
    mPushButtonMUTE.setStyleSheet(S::offSheet3px());
    connect(&mPushButton48V, &QPushButton::clicked, this, &PushButtonS1M9::in_mPushButton48V_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonMUTE, &QPushButton::clicked, this, &PushButtonS1M9::in_mPushButtonMUTE_clicked,
            Qt::UniqueConnection);
}

PushButtonS1M9::~PushButtonS1M9() = default;

PushButtonS1M9* PushButtonS1M9::setState48V(bool state)
{
    // Changes flag and look without a signal; the click slot emits by itself afterwards.
    mState48V = state;
    S::styleSwitch(mPushButton48V, state, S::colour48VDark, -1);
    return this;
}

PushButtonS1M9* PushButtonS1M9::setStateMUTE(bool state)
{
    mStateMUTE = state;
    S::styleSwitch(mPushButtonMUTE, state, S::colourMUTEDark, -1);
    return this;
}

PushButtonS1M9* PushButtonS1M9::setStateMUTEAndEmit(bool state)
{
    // Preloads the opposite for the slot to flip: true is stored as false, becomes true and is
    // emitted, even if it was already true.
    mStateMUTE = !state;
    in_mPushButtonMUTE_clicked();
    return this;
}

PushButtonS1M9* PushButtonS1M9::setFont(const QFont& font)
{
    mFont = font;
    // The size is the same before and after; the call is there to fit the new font to the buttons.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

void PushButtonS1M9::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int W = width();
    const int H = height();
    const double hu = H / 100.0;
    const int w = int(mWidthPercent * (W / 100.0));
    const int m = int(10 * hu);
    const int g = int(15 * hu);
    // With W 200 and H 100, w is 80 and x is 60, m is 10, g is 15 and r is 65 / 2 = 32 after
    // rounding down. 48V then starts at 10 and MUTE at 57.
    const int r = (H - m - g - m) / 2;
    mPushButton48V.setGeometry((W - w) / 2, m, w, r);
    mPushButtonMUTE.setGeometry((W - w) / 2, m + r + g, w, r);
    // Fitted to the 48V caption and shared with MUTE, so both show the same size.
    mFont.setPointSize(S::fitToRect(mFont, mPushButton48V.text(), mPushButton48V.geometry()));
    mPushButton48V.setFont(mFont);
    mPushButtonMUTE.setFont(mFont);
}

void PushButtonS1M9::in_mPushButton48V_clicked()
{
    setState48V(!mState48V);
    emit buttonStateChanged(button48V, mState48V);
}

void PushButtonS1M9::in_mPushButtonMUTE_clicked()
{
    setStateMUTE(!mStateMUTE);
    emit buttonStateChanged(buttonMUTE, mStateMUTE);
}
