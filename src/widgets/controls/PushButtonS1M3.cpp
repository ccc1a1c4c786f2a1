/*
 * Runs three independent on/off switches. A click slot hands its button and state to toggle(),
 * which flips and restyles, and the slot then emits buttonStateChanged() with the new value.
 * resizeEvent() lays the buttons out through PushButtonS1Style and stores the corner radius that
 * later clicks reuse. The class has no setters, so a state changes by a click alone.
 */
#include "widgets/controls/PushButtonS1M3.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QResizeEvent>

using S = PushButtonS1Style;

PushButtonS1M3::PushButtonS1M3(QWidget* parent)
    : QWidget(parent), mPushButton48V(this), mPushButtonAUTO(this), mPushButtonDucking(this)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    mPushButton48V.setStyleSheet(S::offSheet3px());
    mPushButtonAUTO.setStyleSheet(S::offSheet3px());
    mPushButtonDucking.setStyleSheet(S::offSheet3px());
    mPushButton48V.setText(QStringLiteral("48V"));
    mPushButtonAUTO.setText(QStringLiteral("AUTO"));
    mPushButtonDucking.setText(QStringLiteral("Ducking"));
    // Qt::UniqueConnection refuses a duplicate of the same connection. A second one would flip the
    // state twice per click and leave it unchanged.
    connect(&mPushButton48V, &QPushButton::clicked, this, &PushButtonS1M3::in_mPushButton48V_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonAUTO, &QPushButton::clicked, this, &PushButtonS1M3::in_mPushButtonAUTO_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonDucking, &QPushButton::clicked, this, &PushButtonS1M3::in_mPushButtonDucking_clicked,
            Qt::UniqueConnection);
}

PushButtonS1M3::~PushButtonS1M3() = default;

void PushButtonS1M3::toggle(QPushButton& button, bool& state, const char* colour)
{
    // The state is a reference to the caller's member, so the flip must come first: both the
    // styling here and the caller's emit read the new value.
    state = !state;
    S::styleSwitch(button, state, colour, mRadius);
}

void PushButtonS1M3::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    QPushButton* const switches[] = {&mPushButton48V, &mPushButtonAUTO, &mPushButtonDucking};
    // The null arguments take the place of indicators and captions, which this widget lacks. Store
    // the radius before the styling below, which uses it.
    mRadius = S::layoutSixRowGrid(size(), nullptr, nullptr, switches, 3, mFont);
    S::styleSwitch(mPushButton48V, mState48V, S::colour48V, mRadius);
    S::styleSwitch(mPushButtonAUTO, mStateAUTO, S::colourAUTO, mRadius);
    S::styleSwitch(mPushButtonDucking, mStateDucking, S::colourDucking, mRadius);
}

void PushButtonS1M3::in_mPushButton48V_clicked()
{
    toggle(mPushButton48V, mState48V, S::colour48V);
    emit buttonStateChanged(button48V, mState48V);
}

void PushButtonS1M3::in_mPushButtonAUTO_clicked()
{
    toggle(mPushButtonAUTO, mStateAUTO, S::colourAUTO);
    emit buttonStateChanged(buttonAUTO, mStateAUTO);
}

void PushButtonS1M3::in_mPushButtonDucking_clicked()
{
    toggle(mPushButtonDucking, mStateDucking, S::colourDucking);
    emit buttonStateChanged(buttonDucking, mStateDucking);
}
