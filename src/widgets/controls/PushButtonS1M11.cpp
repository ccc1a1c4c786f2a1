/*
 * Runs three independent switches that share one click path: each slot hands its ID, button, flag
 * and colour to toggle(), which flips, restyles and reports. resizeEvent() computes geometry,
 * fonts and mRadius, then restyles all three, since the sheets depend on the radius.
 */
#include "widgets/controls/PushButtonS1M11.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QResizeEvent>

using S = PushButtonS1Style;

PushButtonS1M11::PushButtonS1M11(QWidget* parent)
    : QWidget(parent), mPushButtonSOLO(this), mPushButtonMUTE(this), mPushButtonANTI(this)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    mPushButtonSOLO.setText(QStringLiteral("SOLO"));
    mPushButtonMUTE.setText(QStringLiteral("MUTE"));
    mPushButtonANTI.setText(QStringLiteral("\u2205"));
    connect(&mPushButtonSOLO, &QPushButton::clicked, this, &PushButtonS1M11::in_mPushButtonSOLO_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonMUTE, &QPushButton::clicked, this, &PushButtonS1M11::in_mPushButtonMUTE_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonANTI, &QPushButton::clicked, this, &PushButtonS1M11::in_mPushButtonANTI_clicked,
            Qt::UniqueConnection);
}

PushButtonS1M11::~PushButtonS1M11() = default;

// Emits last, so a directly connected receiver runs after the flag and the look have changed.
void PushButtonS1M11::toggle(ButtonID id, QPushButton& button, bool& state, const char* colour)
{
    state = !state;
    S::styleSwitch(button, state, colour, mRadius);
    emit buttonStateChanged(id, state);
}

void PushButtonS1M11::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int W = width();
    const int H = height();
    const int w = int(mWidthPercent * (W / 100.0));
    // The height is split into eighths: two for each button and one for each gap. At 100 by 80, u
    // is 10, w is 40 and x is 30, so the buttons start at 0, 30 and 60 and are 20 high.
    const double u = H * 0.125;
    const int x = (W - w) / 2;
    mPushButtonANTI.setGeometry(x, 0, w, int(2 * u));
    mPushButtonSOLO.setGeometry(x, int(3 * u), w, int(2 * u));
    mPushButtonMUTE.setGeometry(x, int(6 * u), w, int(2 * u));
    // The size is fitted to SOLO alone, and MUTE shares it so both captions match; the symbol is
    // set 2 points larger.
    const int size = S::fitToRect(mFont, mPushButtonSOLO.text(), mPushButtonSOLO.geometry());
    mFont.setPointSize(size);
    mPushButtonSOLO.setFont(mFont);
    mPushButtonMUTE.setFont(mFont);
    QFont symbol(mFont);
    symbol.setPointSize(size + 2);
    mPushButtonANTI.setFont(symbol);
    // Buttons are 2 * u high, so the radius is about 40% of that height.
    mRadius = int(0.8 * u);
    S::styleSwitch(mPushButtonSOLO, mStateSOLO, S::colourSOLO, mRadius);
    S::styleSwitch(mPushButtonMUTE, mStateMUTE, S::colourMUTE, mRadius);
    S::styleSwitch(mPushButtonANTI, mStateANTI, S::colourANTI, mRadius);
}

void PushButtonS1M11::in_mPushButtonSOLO_clicked()
{
    toggle(buttonSOLO, mPushButtonSOLO, mStateSOLO, S::colourSOLO);
}

void PushButtonS1M11::in_mPushButtonMUTE_clicked()
{
    toggle(buttonMUTE, mPushButtonMUTE, mStateMUTE, S::colourMUTE);
}

void PushButtonS1M11::in_mPushButtonANTI_clicked()
{
    toggle(buttonANTI, mPushButtonANTI, mStateANTI, S::colourANTI);
}
