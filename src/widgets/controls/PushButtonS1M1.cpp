/*
 * Drives a panel with three mutually exclusive microphone choices and three independent switches.
 * A click enters through a slot: microphone slots go through clickMic(), switch slots through
 * toggle(), and both update the stored flags and the look before buttonStateChanged is emitted.
 * resizeEvent() lays everything out and stores the corner radius in mRadius, which later toggles
 * reuse. A click on the microphone already selected does nothing, so a selection can be moved but
 * not cleared by clicking.
 */
#include "widgets/controls/PushButtonS1M1.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QResizeEvent>

using S = PushButtonS1Style;

PushButtonS1M1::PushButtonS1M1(QWidget* parent)
    : QWidget(parent), mPushButtonMic1(this), mPushButtonMic35(this), mPushButtonMicHP(this), mPushButton48V(this),
      mPushButtonAUTO(this), mPushButtonDucking(this), mLabelMic1(this), mLabelMic35(this), mLabelMicHP(this)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    S::styleIndicator(mLabelMic1, mPushButtonMic1, false);
    S::styleIndicator(mLabelMic35, mPushButtonMic35, false);
    S::styleIndicator(mLabelMicHP, mPushButtonMicHP, false);
    // The switches wear this fixed off sheet only until a resize or a click restyles them with the
    // radius kept in mRadius.
    mPushButton48V.setStyleSheet(S::offSheet3px());
    mPushButtonAUTO.setStyleSheet(S::offSheet3px());
    mPushButtonDucking.setStyleSheet(S::offSheet3px());
    mPushButtonMic1.setText(QStringLiteral("Mic 1"));
    mPushButtonMic35.setText(QStringLiteral("Mic-3.5"));
    mPushButtonMicHP.setText(QStringLiteral("Mic-HP"));
    mPushButton48V.setText(QStringLiteral("48V"));
    mPushButtonAUTO.setText(QStringLiteral("AUTO"));
    mPushButtonDucking.setText(QStringLiteral("Ducking"));
    // SIGNAL and SLOT strings are resolved at run time, so a renamed slot still compiles but its
    // button stops responding.
    connect(&mPushButtonMic1, SIGNAL(clicked()), this, SLOT(in_mPushButtonMic1_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonMic35, SIGNAL(clicked()), this, SLOT(in_mPushButtonMic35_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonMicHP, SIGNAL(clicked()), this, SLOT(in_mPushButtonMicHP_clicked()), Qt::UniqueConnection);
    connect(&mPushButton48V, SIGNAL(clicked()), this, SLOT(in_mPushButton48V_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonAUTO, SIGNAL(clicked()), this, SLOT(in_mPushButtonAUTO_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonDucking, SIGNAL(clicked()), this, SLOT(in_mPushButtonDucking_clicked()), Qt::UniqueConnection);
}

// The child widgets are members as well as children of this widget. They are destroyed before the
// QWidget base and detach from it, so Qt does not delete them a second time.
PushButtonS1M1::~PushButtonS1M1() = default;

void PushButtonS1M1::toggle(QPushButton& button, bool& state, const char* colour)
{
    state = !state;
    S::styleSwitch(button, state, colour, mRadius);
}

void PushButtonS1M1::clickMic(ButtonID button)
{
    // Indexed by the ID itself, so the microphone IDs must stay 0, 1 and 2 in this order.
    const bool selected[] = {mStateMic1, mStateMic35, mStateMicHP};
    if (selected[button])
        return;
    // Exactly one flag ends up true. With Mic 1 selected, a click on Mic-HP gives false, false,
    // true and one signal for buttonMicHP; the microphone that lost the selection is not reported.
    mStateMic1 = button == buttonMic1;
    mStateMic35 = button == buttonMic35;
    mStateMicHP = button == buttonMicHP;
    S::styleIndicator(mLabelMic1, mPushButtonMic1, mStateMic1);
    S::styleIndicator(mLabelMic35, mPushButtonMic35, mStateMic35);
    S::styleIndicator(mLabelMicHP, mPushButtonMicHP, mStateMicHP);
    emit buttonStateChanged(button, true);
}

void PushButtonS1M1::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    QLabel* const indicators[] = {&mLabelMic1, &mLabelMic35, &mLabelMicHP};
    QPushButton* const captions[] = {&mPushButtonMic1, &mPushButtonMic35, &mPushButtonMicHP};
    QPushButton* const switches[] = {&mPushButton48V, &mPushButtonAUTO, &mPushButtonDucking};
    // The 3 matches the entries in switches. The switches are restyled afterwards because their
    // sheets depend on the new radius.
    mRadius = S::layoutSixRowGrid(size(), indicators, captions, switches, 3, mFont);
    S::styleSwitch(mPushButton48V, mState48V, S::colour48V, mRadius);
    S::styleSwitch(mPushButtonAUTO, mStateAUTO, S::colourAUTO, mRadius);
    S::styleSwitch(mPushButtonDucking, mStateDucking, S::colourDucking, mRadius);
}

void PushButtonS1M1::in_mPushButtonMic1_clicked()
{
    clickMic(buttonMic1);
}

void PushButtonS1M1::in_mPushButtonMic35_clicked()
{
    clickMic(buttonMic35);
}

void PushButtonS1M1::in_mPushButtonMicHP_clicked()
{
    clickMic(buttonMicHP);
}

void PushButtonS1M1::in_mPushButton48V_clicked()
{
    toggle(mPushButton48V, mState48V, S::colour48V);
    emit buttonStateChanged(button48V, mState48V);
}

void PushButtonS1M1::in_mPushButtonAUTO_clicked()
{
    toggle(mPushButtonAUTO, mStateAUTO, S::colourAUTO);
    emit buttonStateChanged(buttonAUTO, mStateAUTO);
}

void PushButtonS1M1::in_mPushButtonDucking_clicked()
{
    toggle(mPushButtonDucking, mStateDucking, S::colourDucking);
    emit buttonStateChanged(buttonDucking, mStateDucking);
}
