/*
 * Shares the behaviour of widgets that have three fixed microphone buttons followed by a list of
 * switches chosen by the caller. Buttons are numbered in one row: 0 to 2 are the microphones, and
 * 3 onwards are the switches in list order. connectSlots() ties clicks to slots found by name, and
 * clickMic() and clickSwitch() update state and look, then pass the result to report().
 */
#include "widgets/controls/PushButtonS1MicSwitches.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

using S = PushButtonS1Style;

namespace {

const char* const kMicNames[] = {"Mic1", "Mic35", "MicHP"};
const char* const kMicCaptions[] = {"Mic 1", "Mic-3.5", "Mic-HP"};

} // namespace

PushButtonS1MicSwitches::PushButtonS1MicSwitches(QWidget* parent, const QList<Switch>& switches)
    : QWidget(parent), mSwitches(switches)
{
    // Children in the members' order: the buttons, then the indicators.
    for (int i = 0; i < 3 + mSwitches.size(); ++i)
        mPushButtons.append(new QPushButton(this));
    for (int i = 0; i < 3; ++i)
        mLabels.append(new QLabel(this));
    for (int i = 0; i < 3; ++i)
        S::styleIndicator(*mLabels.at(i), *mPushButtons.at(i), false);
    for (int i = 0; i < mSwitches.size(); ++i) {
        mPushButtons.at(3 + i)->setStyleSheet(S::offSheet3px());
        // Adds one state per switch, so both lists share the same index.
        mSwitchStates.append(false);
    }
    for (int i = 0; i < 3; ++i)
        mPushButtons.at(i)->setText(QString::fromUtf8(kMicCaptions[i]));
    for (int i = 0; i < mSwitches.size(); ++i)
        mPushButtons.at(3 + i)->setText(QString::fromUtf8(mSwitches.at(i).caption));
}

void PushButtonS1MicSwitches::connectSlots()
{
    for (int i = 0; i < mPushButtons.size(); ++i) {
        const char* name = i < 3 ? kMicNames[i] : mSwitches.at(i - 3).name;
        // The leading 1 is the code that Qt's SLOT() macro puts before a slot's signature. The
        // name is looked up at run time, giving for example in_mPushButtonMic35_clicked(), so a
        // missing or misspelt slot fails there and not at compile time.
        const QByteArray slot = QByteArray("1in_mPushButton") + name + "_clicked()";
        connect(mPushButtons.at(i), SIGNAL(clicked()), this, slot.constData(), Qt::UniqueConnection);
    }
}

void PushButtonS1MicSwitches::clickMic(int button)
{
    // A click on the selected microphone changes nothing and is not reported. The number must be 0
    // to 2.
    if (mMics[button])
        return;
    for (int i = 0; i < 3; ++i)
        mMics[i] = i == button;
    for (int i = 0; i < 3; ++i)
        S::styleIndicator(*mLabels.at(i), *mPushButtons.at(i), mMics[i]);
    report(button, true);
}

void PushButtonS1MicSwitches::clickSwitch(int button)
{
    // Switch numbers start after the three microphones, so button 4 is entry 1 in the switch
    // lists.
    const int i = button - 3;
    mSwitchStates[i] = !mSwitchStates.at(i);
    S::styleSwitch(*mPushButtons.at(button), mSwitchStates.at(i), mSwitches.at(i).colour, mRadius);
    report(button, mSwitchStates.at(i));
}

void PushButtonS1MicSwitches::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    QLabel* const indicators[] = {mLabels.at(0), mLabels.at(1), mLabels.at(2)};
    QPushButton* const captions[] = {mPushButtons.at(0), mPushButtons.at(1), mPushButtons.at(2)};
    // Skips the three microphone buttons to pass just the switches. The radius is stored first
    // because the loop below and later clicks style with it.
    mRadius =
        S::layoutSixRowGrid(size(), indicators, captions, mPushButtons.constData() + 3, int(mSwitches.size()), mFont);
    for (int i = 0; i < mSwitches.size(); ++i)
        S::styleSwitch(*mPushButtons.at(3 + i), mSwitchStates.at(i), mSwitches.at(i).colour, mRadius);
}
