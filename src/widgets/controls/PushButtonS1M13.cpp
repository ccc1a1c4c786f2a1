/*
 * Runs six independent switches in two columns; a click on the left side never changes the right.
 * Each slot passes its own ID, button and flag to toggle(), which flips the flag, restyles with
 * the stored radius and emits the result. resizeEvent() places both columns, picks the fonts,
 * stores the radius and finally restyles every button, so the current states survive a resize.
 */
#include "widgets/controls/PushButtonS1M13.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QResizeEvent>

using S = PushButtonS1Style;

PushButtonS1M13::PushButtonS1M13(QWidget* parent)
    : QWidget(parent), mPushButtonSOLOLeft(this), mPushButtonSOLORight(this), mPushButtonMUTELeft(this),
      mPushButtonMUTERight(this), mPushButtonANTILeft(this), mPushButtonANTIRight(this)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    mPushButtonSOLOLeft.setText(QStringLiteral("SOLO"));
    mPushButtonSOLORight.setText(QStringLiteral("SOLO"));
    mPushButtonMUTELeft.setText(QStringLiteral("MUTE"));
    mPushButtonMUTERight.setText(QStringLiteral("MUTE"));
    mPushButtonANTILeft.setText(QStringLiteral("\u2205"));
    mPushButtonANTIRight.setText(QStringLiteral("\u2205"));
    connect(&mPushButtonSOLOLeft, &QPushButton::clicked, this, &PushButtonS1M13::in_mPushButtonSOLOLeft_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonSOLORight, &QPushButton::clicked, this, &PushButtonS1M13::in_mPushButtonSOLORight_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonMUTELeft, &QPushButton::clicked, this, &PushButtonS1M13::in_mPushButtonMUTELeft_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonMUTERight, &QPushButton::clicked, this, &PushButtonS1M13::in_mPushButtonMUTERight_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonANTILeft, &QPushButton::clicked, this, &PushButtonS1M13::in_mPushButtonANTILeft_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonANTIRight, &QPushButton::clicked, this, &PushButtonS1M13::in_mPushButtonANTIRight_clicked,
            Qt::UniqueConnection);
}

PushButtonS1M13::~PushButtonS1M13() = default;

// The four arguments must describe the same switch. The flag is flipped before styling and
// emitting, so both use the new value.
void PushButtonS1M13::toggle(ButtonID id, QPushButton& button, bool& state, const char* colour)
{
    state = !state;
    S::styleSwitch(button, state, colour, mRadius);
    emit buttonStateChanged(id, state);
}

void PushButtonS1M13::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int W = width();
    const int H = height();
    // Each button takes mWidthPercent of the whole widget, not of its column, so 40 fills 80% of a
    // half.
    const int w = int(mWidthPercent * (W / 100.0));
    const double u = H * 0.125;
    // The width left over is split into four equal margins, one on either side of each column. At
    // a width of 200, w is 80, x1 is 10 and x2 is 110, which centres each button in its half. A
    // percentage above 50 would make x1 negative and the columns overlap.
    const int x1 = (W - 2 * w) / 4;
    const int x2 = x1 + W / 2;
    // With u as an eighth of the height, the rows start at 0, 3 * u and 6 * u; a height of 80
    // gives 0, 30 and 60 with buttons 20 high.
    const int h = int(2 * u);
    mPushButtonANTILeft.setGeometry(x1, 0, w, h);
    mPushButtonANTIRight.setGeometry(x2, 0, w, h);
    mPushButtonSOLOLeft.setGeometry(x1, int(3 * u), w, h);
    mPushButtonSOLORight.setGeometry(x2, int(3 * u), w, h);
    mPushButtonMUTELeft.setGeometry(x1, int(6 * u), w, h);
    mPushButtonMUTERight.setGeometry(x2, int(6 * u), w, h);
    // One caption is enough to measure: both SOLO buttons have the same text and size, and MUTE
    // takes over the result.
    const int size = S::fitToRect(mFont, mPushButtonSOLOLeft.text(), mPushButtonSOLOLeft.geometry());
    mFont.setPointSize(size);
    for (QPushButton* b : {&mPushButtonSOLOLeft, &mPushButtonSOLORight, &mPushButtonMUTELeft, &mPushButtonMUTERight})
        b->setFont(mFont);
    // A copy, so the enlarged size does not leak into mFont.
    QFont symbol(mFont);
    symbol.setPointSize(size + 2);
    mPushButtonANTILeft.setFont(symbol);
    mPushButtonANTIRight.setFont(symbol);
    // Must be set before the styling below, which builds the sheets from it.
    mRadius = int(0.8 * u);
    S::styleSwitch(mPushButtonSOLOLeft, mStateSOLOLeft, S::colourSOLO, mRadius);
    S::styleSwitch(mPushButtonSOLORight, mStateSOLORight, S::colourSOLO, mRadius);
    S::styleSwitch(mPushButtonMUTELeft, mStateMUTELeft, S::colourMUTE, mRadius);
    S::styleSwitch(mPushButtonMUTERight, mStateMUTERight, S::colourMUTE, mRadius);
    S::styleSwitch(mPushButtonANTILeft, mStateANTILeft, S::colourANTI, mRadius);
    S::styleSwitch(mPushButtonANTIRight, mStateANTIRight, S::colourANTI, mRadius);
}

void PushButtonS1M13::in_mPushButtonSOLOLeft_clicked()
{
    toggle(buttonSOLOLeft, mPushButtonSOLOLeft, mStateSOLOLeft, S::colourSOLO);
}

void PushButtonS1M13::in_mPushButtonSOLORight_clicked()
{
    toggle(buttonSOLORight, mPushButtonSOLORight, mStateSOLORight, S::colourSOLO);
}

void PushButtonS1M13::in_mPushButtonMUTELeft_clicked()
{
    toggle(buttonMUTELeft, mPushButtonMUTELeft, mStateMUTELeft, S::colourMUTE);
}

void PushButtonS1M13::in_mPushButtonMUTERight_clicked()
{
    toggle(buttonMUTERight, mPushButtonMUTERight, mStateMUTERight, S::colourMUTE);
}

void PushButtonS1M13::in_mPushButtonANTILeft_clicked()
{
    toggle(buttonANTILeft, mPushButtonANTILeft, mStateANTILeft, S::colourANTI);
}

void PushButtonS1M13::in_mPushButtonANTIRight_clicked()
{
    toggle(buttonANTIRight, mPushButtonANTIRight, mStateANTIRight, S::colourANTI);
}
