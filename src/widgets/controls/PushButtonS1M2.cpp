/*
 * Runs two independent switches that can be changed by clicks or by the owner. Plain setters
 * change flag and look silently, while the AndEmit setters go through the click slots and so also
 * signal. Sizes, font and radius come from resizeEvent(), which setWidthPercent() calls directly.
 */
#include "widgets/controls/PushButtonS1M2.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QResizeEvent>

using S = PushButtonS1Style;

PushButtonS1M2::PushButtonS1M2(QWidget* parent) : QWidget(parent), mPushButtonSOLO(this), mPushButtonMUTE(this)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    mPushButtonSOLO.setText(QStringLiteral("SOLO"));
    mPushButtonMUTE.setText(QStringLiteral("MUTE"));
    connect(&mPushButtonSOLO, &QPushButton::clicked, this, &PushButtonS1M2::in_mPushButtonSOLO_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonMUTE, &QPushButton::clicked, this, &PushButtonS1M2::in_mPushButtonMUTE_clicked,
            Qt::UniqueConnection);
}

PushButtonS1M2::~PushButtonS1M2() = default;

PushButtonS1M2* PushButtonS1M2::setStateSOLO(bool state)
{
    mStateSOLO = state;
    // Before the first layout this uses radius 0; resizeEvent() restyles with the real one.
    S::styleSwitch(mPushButtonSOLO, mStateSOLO, S::colourSOLO, mRadius);
    return this;
}

PushButtonS1M2* PushButtonS1M2::setStateMUTE(bool state)
{
    mStateMUTE = state;
    S::styleSwitch(mPushButtonMUTE, mStateMUTE, S::colourMUTE, mRadius);
    return this;
}

PushButtonS1M2* PushButtonS1M2::setStateSOLOAndEmit(bool state)
{
    // The slot flips the flag, so it is first set to the opposite. For true it goes to false, the
    // slot makes it true and emits true, even if it was already true.
    mStateSOLO = !state;
    in_mPushButtonSOLO_clicked();
    return this;
}

PushButtonS1M2* PushButtonS1M2::setStateMUTEAndEmit(bool state)
{
    mStateMUTE = !state;
    in_mPushButtonMUTE_clicked();
    return this;
}

PushButtonS1M2* PushButtonS1M2::setWidthPercent(int value)
{
    mWidthPercent = value;
    // Changing the percentage alone triggers no resize event from Qt, so the layout is run by hand
    // at the current size.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

void PushButtonS1M2::restyle()
{
    S::styleSwitch(mPushButtonSOLO, mStateSOLO, S::colourSOLO, mRadius);
    S::styleSwitch(mPushButtonMUTE, mStateMUTE, S::colourMUTE, mRadius);
}

void PushButtonS1M2::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int W = width();
    const int H = height();
    const int w = int(mWidthPercent * (W / 100.0));
    // Fifths of the height: two per button and one for the gap. At 200 by 100 with 40 percent,
    // both buttons are 80 by 40 at x 60, starting at 0 and 60, with radius 16.
    const double u = H / 5.0;
    mPushButtonSOLO.setGeometry((W - w) / 2, 0, w, int(2 * u));
    mPushButtonMUTE.setGeometry((W - w) / 2, int(3 * u), w, int(2 * u));
    mFont.setPointSize(S::fitToRect(mFont, mPushButtonSOLO.text(), mPushButtonSOLO.geometry()));
    mPushButtonSOLO.setFont(mFont);
    mPushButtonMUTE.setFont(mFont);
    mRadius = int(0.8 * u);
    restyle();
}

void PushButtonS1M2::in_mPushButtonSOLO_clicked()
{
    mStateSOLO = !mStateSOLO;
    S::styleSwitch(mPushButtonSOLO, mStateSOLO, S::colourSOLO, mRadius);
    emit buttonStateChanged(buttonSOLO, mStateSOLO);
}

void PushButtonS1M2::in_mPushButtonMUTE_clicked()
{
    mStateMUTE = !mStateMUTE;
    S::styleSwitch(mPushButtonMUTE, mStateMUTE, S::colourMUTE, mRadius);
    emit buttonStateChanged(buttonMUTE, mStateMUTE);
}
