/*
 * Handles two independent switches placed by the shared grid layout. Clicks flip and restyle
 * through toggle(), then the slot emits the new state; resizeEvent() refreshes the radius that
 * toggle() uses.
 */
#include "widgets/controls/PushButtonS1M12.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QResizeEvent>

using S = PushButtonS1Style;

PushButtonS1M12::PushButtonS1M12(QWidget* parent) : QWidget(parent), mPushButton48V(this), mPushButtonAUTO(this)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    // Initial look only; the first resize replaces it with a sheet built from the computed radius.
    mPushButton48V.setStyleSheet(S::offSheet3px());
    mPushButtonAUTO.setStyleSheet(S::offSheet3px());
    mPushButton48V.setText(QStringLiteral("48V"));
    mPushButtonAUTO.setText(QStringLiteral("AUTO"));
    connect(&mPushButton48V, &QPushButton::clicked, this, &PushButtonS1M12::in_mPushButton48V_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonAUTO, &QPushButton::clicked, this, &PushButtonS1M12::in_mPushButtonAUTO_clicked,
            Qt::UniqueConnection);
}

PushButtonS1M12::~PushButtonS1M12() = default;

// Does not emit; each calling slot reports the flag afterwards, so it sends the new value.
void PushButtonS1M12::toggle(QPushButton& button, bool& state, const char* colour)
{
    state = !state;
    S::styleSwitch(button, state, colour, mRadius);
}

void PushButtonS1M12::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    QPushButton* const switches[] = {&mPushButton48V, &mPushButtonAUTO};
    // This widget has no indicators or captions, hence the null pointers, and the 2 must match the
    // entries in switches.
    mRadius = S::layoutSixRowGrid(size(), nullptr, nullptr, switches, 2, mFont);
    S::styleSwitch(mPushButton48V, mState48V, S::colour48V, mRadius);
    S::styleSwitch(mPushButtonAUTO, mStateAUTO, S::colourAUTO, mRadius);
}

void PushButtonS1M12::in_mPushButton48V_clicked()
{
    toggle(mPushButton48V, mState48V, S::colour48V);
    emit buttonStateChanged(button48V, mState48V);
}

void PushButtonS1M12::in_mPushButtonAUTO_clicked()
{
    toggle(mPushButtonAUTO, mStateAUTO, S::colourAUTO);
    emit buttonStateChanged(buttonAUTO, mStateAUTO);
}
