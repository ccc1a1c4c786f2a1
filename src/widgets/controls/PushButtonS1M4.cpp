#include "widgets/controls/PushButtonS1M4.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QResizeEvent>

using S = PushButtonS1Style;

PushButtonS1M4::PushButtonS1M4(QWidget* parent)
    : QWidget(parent), mPushButtonIN1(this), mPushButtonIN2(this), mPushButtonIN12(this), mPushButtonOFF(this),
      mPushButtonNC1(this), mPushButtonNC2(this), mPushButtonNC3(this), mLabelIN1(this), mLabelIN2(this),
      mLabelIN12(this)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    S::styleIndicator(mLabelIN1, mPushButtonIN1, false);
    S::styleIndicator(mLabelIN2, mPushButtonIN2, false);
    S::styleIndicator(mLabelIN12, mPushButtonIN12, false);
    for (QPushButton* tile : {&mPushButtonOFF, &mPushButtonNC1, &mPushButtonNC2, &mPushButtonNC3})
        S::styleTile(*tile, false);
    mPushButtonIN1.setText(QStringLiteral("IN 1"));
    mPushButtonIN2.setText(QStringLiteral("IN 2"));
    mPushButtonIN12.setText(QStringLiteral("IN 1+2"));
    mPushButtonOFF.setText(QStringLiteral("OFF"));
    mPushButtonNC1.setText(QStringLiteral("NC1"));
    mPushButtonNC2.setText(QStringLiteral("NC2"));
    mPushButtonNC3.setText(QStringLiteral("NC3"));
    connect(&mPushButtonIN1, SIGNAL(clicked()), this, SLOT(in_mPushButtonIN1_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonIN2, SIGNAL(clicked()), this, SLOT(in_mPushButtonIN2_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonIN12, SIGNAL(clicked()), this, SLOT(in_mPushButtonIN12_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonOFF, SIGNAL(clicked()), this, SLOT(in_mPushButtonOFF_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonNC1, SIGNAL(clicked()), this, SLOT(in_mPushButtonNC1_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonNC2, SIGNAL(clicked()), this, SLOT(in_mPushButtonNC2_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonNC3, SIGNAL(clicked()), this, SLOT(in_mPushButtonNC3_clicked()), Qt::UniqueConnection);
}

PushButtonS1M4::~PushButtonS1M4() = default;

bool& PushButtonS1M4::state(ButtonID button)
{
    bool* states[] = {&mStateIN1, &mStateIN2, &mStateIN12, &mStateOFF, &mStateNC1, &mStateNC2, &mStateNC3};
    return *states[button];
}

void PushButtonS1M4::select(ButtonID button)
{
    if (button <= buttonIN12) {
        mStateIN1 = button == buttonIN1;
        mStateIN2 = button == buttonIN2;
        mStateIN12 = button == buttonIN12;
        S::styleIndicator(mLabelIN1, mPushButtonIN1, mStateIN1);
        S::styleIndicator(mLabelIN2, mPushButtonIN2, mStateIN2);
        S::styleIndicator(mLabelIN12, mPushButtonIN12, mStateIN12);
    } else {
        mStateOFF = button == buttonOFF;
        mStateNC1 = button == buttonNC1;
        mStateNC2 = button == buttonNC2;
        mStateNC3 = button == buttonNC3;
        S::styleTile(mPushButtonOFF, mStateOFF);
        S::styleTile(mPushButtonNC1, mStateNC1);
        S::styleTile(mPushButtonNC2, mStateNC2);
        S::styleTile(mPushButtonNC3, mStateNC3);
    }
}

void PushButtonS1M4::click(ButtonID button)
{
    if (state(button))
        return;
    select(button);
    emit buttonStateChanged(button, true);
}

// clang-format off
PushButtonS1M4* PushButtonS1M4::setStateIN1(bool) { select(buttonIN1); return this; }
PushButtonS1M4* PushButtonS1M4::setStateIN2(bool) { select(buttonIN2); return this; }
PushButtonS1M4* PushButtonS1M4::setStateIN12(bool) { select(buttonIN12); return this; }
PushButtonS1M4* PushButtonS1M4::setStateOFF(bool) { select(buttonOFF); return this; }
PushButtonS1M4* PushButtonS1M4::setStateNC1(bool) { select(buttonNC1); return this; }
PushButtonS1M4* PushButtonS1M4::setStateNC2(bool) { select(buttonNC2); return this; }
PushButtonS1M4* PushButtonS1M4::setStateNC3(bool) { select(buttonNC3); return this; }
void PushButtonS1M4::in_mPushButtonIN1_clicked() { click(buttonIN1); }
void PushButtonS1M4::in_mPushButtonIN2_clicked() { click(buttonIN2); }
void PushButtonS1M4::in_mPushButtonIN12_clicked() { click(buttonIN12); }
void PushButtonS1M4::in_mPushButtonOFF_clicked() { click(buttonOFF); }
void PushButtonS1M4::in_mPushButtonNC1_clicked() { click(buttonNC1); }
void PushButtonS1M4::in_mPushButtonNC2_clicked() { click(buttonNC2); }
void PushButtonS1M4::in_mPushButtonNC3_clicked() { click(buttonNC3); }
// clang-format on

void PushButtonS1M4::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int W = width();
    const int H = height();
    const double hu = H / 100.0;
    const int l = int(10 * (W / 100.0));
    const int t = int(12 * hu);
    const int g = int(2 * hu);
    const int d = int(18 * hu);
    const int r = (H - 6 * g - int(3 * hu) - d - t) / 7;
    QLabel* indicators[] = {&mLabelIN1, &mLabelIN2, &mLabelIN12};
    QPushButton* captions[] = {&mPushButtonIN1, &mPushButtonIN2, &mPushButtonIN12};
    for (int k = 0; k < 3; ++k) {
        const int y = t + k * (r + g);
        indicators[k]->setGeometry(0, y, l, r);
        captions[k]->setGeometry(2 * l, y, W - 2 * l, r);
    }
    QPushButton* tiles[] = {&mPushButtonOFF, &mPushButtonNC1, &mPushButtonNC2, &mPushButtonNC3};
    for (int j = 0; j < 4; ++j)
        tiles[j]->setGeometry((2 * l) / 3, t + d + (3 + j) * r + (2 + j) * g, int(1.1 * (W - 2 * l)), r);

    mFont.setPointSize(S::fitToHeight(mFont, mPushButtonIN2.height()));
    for (QPushButton* caption : captions)
        caption->setFont(mFont);
    mFont.setPointSize(S::fitToRect(mFont, mPushButtonNC1.text(), mPushButtonNC1.geometry()));
    for (QPushButton* tile : tiles)
        tile->setFont(mFont);
}
