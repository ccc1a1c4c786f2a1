#include "widgets/controls/PushButtonS1M10.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QResizeEvent>

using S = PushButtonS1Style;

PushButtonS1M10::PushButtonS1M10(QWidget* parent)
    : QWidget(parent), mPushButtonMic1(this), mPushButtonMic35(this), mPushButtonMicHP(this), mPushButton48V(this),
      mPushButtonAUTO(this), mLabelMic1(this), mLabelMic35(this), mLabelMicHP(this)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    S::styleIndicator(mLabelMic1, mPushButtonMic1, false);
    S::styleIndicator(mLabelMic35, mPushButtonMic35, false);
    S::styleIndicator(mLabelMicHP, mPushButtonMicHP, false);
    mPushButton48V.setStyleSheet(S::offSheet3px());
    mPushButtonAUTO.setStyleSheet(S::offSheet3px());
    mPushButtonMic1.setText(QStringLiteral("Mic 1"));
    mPushButtonMic35.setText(QStringLiteral("Mic-3.5"));
    mPushButtonMicHP.setText(QStringLiteral("Mic-HP"));
    mPushButton48V.setText(QStringLiteral("48V"));
    mPushButtonAUTO.setText(QStringLiteral("AUTO"));
    connect(&mPushButtonMic1, SIGNAL(clicked()), this, SLOT(in_mPushButtonMic1_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonMic35, SIGNAL(clicked()), this, SLOT(in_mPushButtonMic35_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonMicHP, SIGNAL(clicked()), this, SLOT(in_mPushButtonMicHP_clicked()), Qt::UniqueConnection);
    connect(&mPushButton48V, SIGNAL(clicked()), this, SLOT(in_mPushButton48V_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonAUTO, SIGNAL(clicked()), this, SLOT(in_mPushButtonAUTO_clicked()), Qt::UniqueConnection);
}

PushButtonS1M10::~PushButtonS1M10() = default;

void PushButtonS1M10::toggle(QPushButton& button, bool& state, const char* colour)
{
    state = !state;
    S::styleSwitch(button, state, colour, mRadius);
}

void PushButtonS1M10::clickMic(ButtonID button)
{
    const bool selected[] = {mStateMic1, mStateMic35, mStateMicHP};
    if (selected[button])
        return;
    mStateMic1 = button == buttonMic1;
    mStateMic35 = button == buttonMic35;
    mStateMicHP = button == buttonMicHP;
    S::styleIndicator(mLabelMic1, mPushButtonMic1, mStateMic1);
    S::styleIndicator(mLabelMic35, mPushButtonMic35, mStateMic35);
    S::styleIndicator(mLabelMicHP, mPushButtonMicHP, mStateMicHP);
    emit buttonStateChanged(button, true);
}

void PushButtonS1M10::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    QLabel* const indicators[] = {&mLabelMic1, &mLabelMic35, &mLabelMicHP};
    QPushButton* const captions[] = {&mPushButtonMic1, &mPushButtonMic35, &mPushButtonMicHP};
    QPushButton* const switches[] = {&mPushButton48V, &mPushButtonAUTO};
    mRadius = S::layoutSixRowGrid(size(), indicators, captions, switches, 2, mFont);
    S::styleSwitch(mPushButton48V, mState48V, S::colour48V, mRadius);
    S::styleSwitch(mPushButtonAUTO, mStateAUTO, S::colourAUTO, mRadius);
}

void PushButtonS1M10::in_mPushButtonMic1_clicked()
{
    clickMic(buttonMic1);
}

void PushButtonS1M10::in_mPushButtonMic35_clicked()
{
    clickMic(buttonMic35);
}

void PushButtonS1M10::in_mPushButtonMicHP_clicked()
{
    clickMic(buttonMicHP);
}

void PushButtonS1M10::in_mPushButton48V_clicked()
{
    toggle(mPushButton48V, mState48V, S::colour48V);
    emit buttonStateChanged(button48V, mState48V);
}

void PushButtonS1M10::in_mPushButtonAUTO_clicked()
{
    toggle(mPushButtonAUTO, mStateAUTO, S::colourAUTO);
    emit buttonStateChanged(buttonAUTO, mStateAUTO);
}
