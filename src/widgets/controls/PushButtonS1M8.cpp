/*
 * Combines a one-of-three microphone selector with two independent switches, 48V and MUTE.
 * Microphone clicks pass through clickMic(), which drops repeats, then selectMic(), which updates
 * all three flags and indicators; the setters call selectMic() directly and stay silent. The two
 * switches flip through their own setters and then emit. resizeEvent() places everything and
 * derives two font sizes from one shared font.
 */
#include "widgets/controls/PushButtonS1M8.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QResizeEvent>

using S = PushButtonS1Style;

PushButtonS1M8::PushButtonS1M8(QWidget* parent)
    : QWidget(parent), mPushButtonMic1(this), mPushButtonMic35(this), mPushButtonMicHP(this), mPushButton48V(this),
      mPushButtonMUTE(this), mLabelMic1(this), mLabelMic35(this), mLabelMicHP(this)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    // No microphone is selected at the start, so the first click on any of them is reported.
    S::styleIndicator(mLabelMic1, mPushButtonMic1, false);
    S::styleIndicator(mLabelMic35, mPushButtonMic35, false);
    S::styleIndicator(mLabelMicHP, mPushButtonMicHP, false);
    mPushButton48V.setStyleSheet(S::offSheet3px());
    mPushButtonMUTE.setStyleSheet(S::offSheet3px());
    mPushButtonMic1.setText(QStringLiteral("Mic 1"));
    mPushButtonMic35.setText(QStringLiteral("Mic-3.5"));
    mPushButtonMicHP.setText(QStringLiteral("Mic-HP"));
    mPushButton48V.setText(QStringLiteral("48V"));
    mPushButtonMUTE.setText(QStringLiteral("MUTE"));
    connect(&mPushButtonMic1, &QPushButton::clicked, this, &PushButtonS1M8::in_mPushButtonMic1_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonMic35, &QPushButton::clicked, this, &PushButtonS1M8::in_mPushButtonMic35_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonMicHP, &QPushButton::clicked, this, &PushButtonS1M8::in_mPushButtonMicHP_clicked,
            Qt::UniqueConnection);
    connect(&mPushButton48V, &QPushButton::clicked, this, &PushButtonS1M8::in_mPushButton48V_clicked,
            Qt::UniqueConnection);
    connect(&mPushButtonMUTE, &QPushButton::clicked, this, &PushButtonS1M8::in_mPushButtonMUTE_clicked,
            Qt::UniqueConnection);
}

PushButtonS1M8::~PushButtonS1M8() = default;

void PushButtonS1M8::selectMic(ButtonID button)
{
    // Setting all three flags from one comparison clears the former choice and keeps at most one
    // true. Passing an ID that is not a microphone would clear them all.
    mStateMic1 = button == buttonMic1;
    mStateMic35 = button == buttonMic35;
    mStateMicHP = button == buttonMicHP;
    S::styleIndicator(mLabelMic1, mPushButtonMic1, mStateMic1);
    S::styleIndicator(mLabelMic35, mPushButtonMic35, mStateMic35);
    S::styleIndicator(mLabelMicHP, mPushButtonMicHP, mStateMicHP);
}

void PushButtonS1M8::clickMic(ButtonID button)
{
    // Indexed by ButtonID, so the order must follow the enum and the argument must be one of the
    // first three IDs.
    const bool selected[] = {mStateMic1, mStateMic35, mStateMicHP};
    if (selected[button])
        return;
    selectMic(button);
    // Only the newly chosen microphone is reported, with true; the one it replaces gets no signal
    // of its own.
    emit buttonStateChanged(button, true);
}

PushButtonS1M8* PushButtonS1M8::setStateMic1(bool state)
{
    // A choice cannot be switched off by itself, so false selects Mic 1 too.
    Q_UNUSED(state);
    selectMic(buttonMic1);
    return this;
}

PushButtonS1M8* PushButtonS1M8::setStateMic35(bool state)
{
    Q_UNUSED(state);
    selectMic(buttonMic35);
    return this;
}

PushButtonS1M8* PushButtonS1M8::setStateMicHP(bool state)
{
    Q_UNUSED(state);
    selectMic(buttonMicHP);
    return this;
}

PushButtonS1M8* PushButtonS1M8::setState48V(bool state)
{
    mState48V = state;
    S::styleSwitch(mPushButton48V, state, S::colour48VDark, -1);
    return this;
}

PushButtonS1M8* PushButtonS1M8::setStateMUTE(bool state)
{
    mStateMUTE = state;
    S::styleSwitch(mPushButtonMUTE, state, S::colourMUTEDark, -1);
    return this;
}

PushButtonS1M8* PushButtonS1M8::setStateMUTEAndEmit(bool state)
{
    // The slot inverts the flag, so it starts from the opposite: asking for false stores true,
    // then flips to false and emits false.
    mStateMUTE = !state;
    in_mPushButtonMUTE_clicked();
    return this;
}

PushButtonS1M8* PushButtonS1M8::setFont(const QFont& font)
{
    mFont = font;
    // Run by hand, as a new font does not change the widget's size and the fitted sizes must be
    // worked out again.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

void PushButtonS1M8::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int H = height();
    const double wu = width() / 100.0;
    const double hu = H / 100.0;
    const int l = int(10 * wu);
    const int c = int(42 * wu);
    const int s = int(35 * wu);
    const int t = int(15 * hu);
    const int g = int(2 * hu);
    // The row height is a sixth of the remaining height, though three rows are filled. With H 200,
    // t is 30, g is 4 and r is (200 - 12 - 40 - 30) / 6 = 19, so the rows start at 30, 53 and 76.
    const int r = (H - 3 * g - int(20 * hu) - t) / 6;
    QLabel* indicators[] = {&mLabelMic1, &mLabelMic35, &mLabelMicHP};
    QPushButton* captions[] = {&mPushButtonMic1, &mPushButtonMic35, &mPushButtonMicHP};
    for (int k = 0; k < 3; ++k) {
        const int y = t + k * (r + g);
        indicators[k]->setGeometry(0, y, l, r);
        captions[k]->setGeometry(l, y, c, r);
    }
    // 48V lines up with the first microphone row and MUTE, below, with the third. The gap between
    // the columns comes from the height, as g does.
    mPushButton48V.setGeometry(l + c + 2 * g, t, s, r);
    mPushButtonMUTE.setGeometry(l + c + 2 * g, t + 2 * (r + g), s, r);

    const int p = S::fitToHeight(mFont, mPushButtonMic35.height());
    // Captions take 80 percent of the fitted size: 20 becomes 16.
    mFont.setPointSize(int(p / 100.0 * 80));
    for (QPushButton* caption : captions)
        caption->setFont(mFont);
    // Fitted after the captions have received their own copy of the font, because mFont is now
    // resized for the switches, to 85 percent of the fit: 20 becomes 17.
    const int q = S::fitToRect(mFont, mPushButtonMUTE.text(), mPushButtonMUTE.geometry());
    mFont.setPointSize(int(q / 100.0 * 85));
    mPushButton48V.setFont(mFont);
    mPushButtonMUTE.setFont(mFont);
}

void PushButtonS1M8::in_mPushButtonMic1_clicked()
{
    clickMic(buttonMic1);
}

void PushButtonS1M8::in_mPushButtonMic35_clicked()
{
    clickMic(buttonMic35);
}

void PushButtonS1M8::in_mPushButtonMicHP_clicked()
{
    clickMic(buttonMicHP);
}

void PushButtonS1M8::in_mPushButton48V_clicked()
{
    // Goes through the setter so that flag and look change together before the signal.
    setState48V(!mState48V);
    emit buttonStateChanged(button48V, mState48V);
}

void PushButtonS1M8::in_mPushButtonMUTE_clicked()
{
    setStateMUTE(!mStateMUTE);
    emit buttonStateChanged(buttonMUTE, mStateMUTE);
}
