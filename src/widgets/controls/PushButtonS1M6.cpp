/*
 * Keeps four independent switches, SOLO and MUTE for two channels, in a grid of two by two. The
 * plain setters store and style a state silently. The click slots flip the state through those
 * setters and then emit, and the AndEmit setters go through the click slots to get the same signal
 * from code. Layout depends on the widget's size and on a width percentage, and a change of either
 * recomputes it.
 */
#include "widgets/controls/PushButtonS1M6.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QResizeEvent>

using S = PushButtonS1Style;

PushButtonS1M6::PushButtonS1M6(QWidget* parent)
    : QWidget(parent), mPushButtonSOLOLeft(this), mPushButtonSOLORight(this), mPushButtonMUTELeft(this),
      mPushButtonMUTERight(this)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    mPushButtonSOLOLeft.setText(QStringLiteral("SOLO"));
    mPushButtonSOLORight.setText(QStringLiteral("SOLO"));
    mPushButtonMUTELeft.setText(QStringLiteral("MUTE"));
    mPushButtonMUTERight.setText(QStringLiteral("MUTE"));
    // The shared off sheet matches the flags, which start as false.
    for (QPushButton* b : {&mPushButtonSOLOLeft, &mPushButtonSOLORight, &mPushButtonMUTELeft, &mPushButtonMUTERight})
        b->setStyleSheet(S::offSheet3px());
    connect(&mPushButtonSOLOLeft, &QPushButton::clicked, this, &PushButtonS1M6::in_mPushButtonSOLOLeft_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonSOLORight, &QPushButton::clicked, this, &PushButtonS1M6::in_mPushButtonSOLORight_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonMUTELeft, &QPushButton::clicked, this, &PushButtonS1M6::in_mPushButtonMUTELeft_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonMUTERight, &QPushButton::clicked, this, &PushButtonS1M6::in_mPushButtonMUTERight_clicked,
            Qt::UniqueConnection);
}

PushButtonS1M6::~PushButtonS1M6() = default;

PushButtonS1M6* PushButtonS1M6::setStateSOLOLeft(bool state)
{
    // Stores and styles without a signal, so an owner can load a state here without being notified
    // of its own change.
    mStateSOLOLeft = state;
    S::styleSwitch(mPushButtonSOLOLeft, state, S::colourSOLODark, -1);
    return this;
}

PushButtonS1M6* PushButtonS1M6::setStateSOLORight(bool state)
{
    mStateSOLORight = state;
    S::styleSwitch(mPushButtonSOLORight, state, S::colourSOLODark, -1);
    return this;
}

PushButtonS1M6* PushButtonS1M6::setStateMUTELeft(bool state)
{
    mStateMUTELeft = state;
    S::styleSwitch(mPushButtonMUTELeft, state, S::colourMUTEDark, -1);
    return this;
}

PushButtonS1M6* PushButtonS1M6::setStateMUTERight(bool state)
{
    mStateMUTERight = state;
    S::styleSwitch(mPushButtonMUTERight, state, S::colourMUTEDark, -1);
    return this;
}

PushButtonS1M6* PushButtonS1M6::setStateSOLOLeftAndEmit(bool state)
{
    // The slot flips the flag, so the opposite is stored first. For state true: false is stored,
    // the slot flips it to true and emits true. The signal goes out even if the state was already
    // true.
    mStateSOLOLeft = !state;
    in_mPushButtonSOLOLeft_clicked();
    return this;
}

PushButtonS1M6* PushButtonS1M6::setStateSOLORightAndEmit(bool state)
{
    mStateSOLORight = !state;
    in_mPushButtonSOLORight_clicked();
    return this;
}

PushButtonS1M6* PushButtonS1M6::setStateMUTELeftAndEmit(bool state)
{
    mStateMUTELeft = !state;
    in_mPushButtonMUTELeft_clicked();
    return this;
}

PushButtonS1M6* PushButtonS1M6::setStateMUTERightAndEmit(bool state)
{
    mStateMUTERight = !state;
    in_mPushButtonMUTERight_clicked();
    return this;
}

PushButtonS1M6* PushButtonS1M6::setWidthPercent(int value)
{
    mWidthPercent = value;
    // The widget's size has not changed, so Qt would send no resize event. resizeEvent() is called
    // directly and reads the size from the widget, not from this event.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

void PushButtonS1M6::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int W = width();
    const int H = height();
    const double hu = H / 100.0;
    // Each column is centred in its half of the widget. With W 400 and 40 percent, w is 160, x1 is
    // (400 - 320) / 4 = 20 and x2 is 20 + 200 = 220. The columns fit only up to 50 percent; beyond
    // that x1 turns negative.
    const int w = int(mWidthPercent * (W / 100.0));
    const int x1 = (W - 2 * w) / 4;
    const int x2 = x1 + W / 2;
    const int m = int(10 * hu);
    const int g = int(15 * hu);
    // Two equal rows share what the margins and the gap leave. With H 200, m is 20, g is 30 and r
    // is (200 - 30 - 40) / 2 = 65, so SOLO starts at 20 and MUTE at 115.
    const int r = (H - g - 2 * m) / 2;
    mPushButtonSOLOLeft.setGeometry(x1, m, w, r);
    mPushButtonSOLORight.setGeometry(x2, m, w, r);
    mPushButtonMUTELeft.setGeometry(x1, m + r + g, w, r);
    mPushButtonMUTERight.setGeometry(x2, m + r + g, w, r);
    // One size is fitted to the left SOLO button and used for all four, which have equal
    // rectangles, so the captions match.
    mFont.setPointSize(S::fitToRect(mFont, mPushButtonSOLOLeft.text(), mPushButtonSOLOLeft.geometry()));
    for (QPushButton* b : {&mPushButtonSOLOLeft, &mPushButtonSOLORight, &mPushButtonMUTELeft, &mPushButtonMUTERight})
        b->setFont(mFont);
}

void PushButtonS1M6::in_mPushButtonSOLOLeft_clicked()
{
    // The setter updates the member first, so the emit below sends the new value.
    setStateSOLOLeft(!mStateSOLOLeft);
    emit buttonStateChanged(buttonSOLOLeft, mStateSOLOLeft);
}

void PushButtonS1M6::in_mPushButtonSOLORight_clicked()
{
    setStateSOLORight(!mStateSOLORight);
    emit buttonStateChanged(buttonSOLORight, mStateSOLORight);
}

void PushButtonS1M6::in_mPushButtonMUTELeft_clicked()
{
    setStateMUTELeft(!mStateMUTELeft);
    emit buttonStateChanged(buttonMUTELeft, mStateMUTELeft);
}

void PushButtonS1M6::in_mPushButtonMUTERight_clicked()
{
    setStateMUTERight(!mStateMUTERight);
    emit buttonStateChanged(buttonMUTERight, mStateMUTERight);
}
