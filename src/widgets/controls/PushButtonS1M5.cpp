#include "widgets/controls/PushButtonS1M5.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QResizeEvent>

using S = PushButtonS1Style;

PushButtonS1M5::PushButtonS1M5(QWidget* parent)
    : QWidget(parent), mPushButtonNC(this), mPushButtonIN1(this), mPushButtonIN2(this), mPushButtonIN12(this),
      mPushButtonOFF(this), mPushButtonSTU(this), mPushButtonLIVE(this), mPushButtonHALL(this), mLabelNC(this),
      mLabelIN1(this), mLabelIN2(this), mLabelIN12(this)
{
    // Owners connect by signature strings that name the enum with its class.
    qRegisterMetaType<ButtonID>();
    S::styleIndicator(mLabelNC, mPushButtonNC, false);
    S::styleIndicator(mLabelIN1, mPushButtonIN1, false);
    S::styleIndicator(mLabelIN2, mPushButtonIN2, false);
    S::styleIndicator(mLabelIN12, mPushButtonIN12, false);
    for (QPushButton* tile : {&mPushButtonOFF, &mPushButtonSTU, &mPushButtonLIVE, &mPushButtonHALL})
        S::styleTile(*tile, false);
    mPushButtonNC.setText(QStringLiteral("NC"));
    mPushButtonIN1.setText(QStringLiteral("IN 1"));
    mPushButtonIN2.setText(QStringLiteral("IN 2"));
    mPushButtonIN12.setText(QStringLiteral("IN 1+2"));
    mPushButtonOFF.setText(QStringLiteral("OFF"));
    mPushButtonSTU.setText(QStringLiteral("STU"));
    mPushButtonLIVE.setText(QStringLiteral("LIVE"));
    mPushButtonHALL.setText(QStringLiteral("HALL"));
    connect(&mPushButtonNC, SIGNAL(clicked()), this, SLOT(in_mPushButtonNC_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonIN1, SIGNAL(clicked()), this, SLOT(in_mPushButtonIN1_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonIN2, SIGNAL(clicked()), this, SLOT(in_mPushButtonIN2_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonIN12, SIGNAL(clicked()), this, SLOT(in_mPushButtonIN12_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonOFF, SIGNAL(clicked()), this, SLOT(in_mPushButtonOFF_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonSTU, SIGNAL(clicked()), this, SLOT(in_mPushButtonSTU_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonLIVE, SIGNAL(clicked()), this, SLOT(in_mPushButtonLIVE_clicked()), Qt::UniqueConnection);
    connect(&mPushButtonHALL, SIGNAL(clicked()), this, SLOT(in_mPushButtonHALL_clicked()), Qt::UniqueConnection);
}

PushButtonS1M5::~PushButtonS1M5() = default;

bool& PushButtonS1M5::state(ButtonID button)
{
    bool* states[] = {&mStateNC, &mStateIN1, &mStateIN2, &mStateIN12, &mStateOFF, &mStateSTU, &mStateLIVE, &mStateHALL};
    return *states[button];
}

void PushButtonS1M5::select(ButtonID button)
{
    if (button <= buttonIN12) {
        mStateNC = button == buttonNC;
        mStateIN1 = button == buttonIN1;
        mStateIN2 = button == buttonIN2;
        mStateIN12 = button == buttonIN12;
        S::styleIndicator(mLabelNC, mPushButtonNC, mStateNC);
        S::styleIndicator(mLabelIN1, mPushButtonIN1, mStateIN1);
        S::styleIndicator(mLabelIN2, mPushButtonIN2, mStateIN2);
        S::styleIndicator(mLabelIN12, mPushButtonIN12, mStateIN12);
    } else {
        mStateOFF = button == buttonOFF;
        mStateSTU = button == buttonSTU;
        mStateLIVE = button == buttonLIVE;
        mStateHALL = button == buttonHALL;
        S::styleTile(mPushButtonOFF, mStateOFF);
        S::styleTile(mPushButtonSTU, mStateSTU);
        S::styleTile(mPushButtonLIVE, mStateLIVE);
        S::styleTile(mPushButtonHALL, mStateHALL);
    }
}

void PushButtonS1M5::click(ButtonID button)
{
    if (state(button))
        return;
    select(button);
    emit buttonStateChanged(button, true);
}

// clang-format off
PushButtonS1M5* PushButtonS1M5::setStateNC(bool) { select(buttonNC); return this; }
PushButtonS1M5* PushButtonS1M5::setStateIN1(bool) { select(buttonIN1); return this; }
PushButtonS1M5* PushButtonS1M5::setStateIN2(bool) { select(buttonIN2); return this; }
PushButtonS1M5* PushButtonS1M5::setStateIN12(bool) { select(buttonIN12); return this; }
PushButtonS1M5* PushButtonS1M5::setStateOFF(bool) { select(buttonOFF); return this; }
PushButtonS1M5* PushButtonS1M5::setStateSTU(bool) { select(buttonSTU); return this; }
PushButtonS1M5* PushButtonS1M5::setStateLIVE(bool) { select(buttonLIVE); return this; }
PushButtonS1M5* PushButtonS1M5::setStateHALL(bool) { select(buttonHALL); return this; }
void PushButtonS1M5::in_mPushButtonNC_clicked() { click(buttonNC); }
void PushButtonS1M5::in_mPushButtonIN1_clicked() { click(buttonIN1); }
void PushButtonS1M5::in_mPushButtonIN2_clicked() { click(buttonIN2); }
void PushButtonS1M5::in_mPushButtonIN12_clicked() { click(buttonIN12); }
void PushButtonS1M5::in_mPushButtonOFF_clicked() { click(buttonOFF); }
void PushButtonS1M5::in_mPushButtonSTU_clicked() { click(buttonSTU); }
void PushButtonS1M5::in_mPushButtonLIVE_clicked() { click(buttonLIVE); }
void PushButtonS1M5::in_mPushButtonHALL_clicked() { click(buttonHALL); }
// clang-format on

void PushButtonS1M5::resizeEvent(QResizeEvent* event)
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
    QLabel* indicators[] = {&mLabelNC, &mLabelIN1, &mLabelIN2, &mLabelIN12};
    QPushButton* captions[] = {&mPushButtonNC, &mPushButtonIN1, &mPushButtonIN2, &mPushButtonIN12};
    for (int k = 0; k < 4; ++k) {
        const int y = t + k * (r + g);
        indicators[k]->setGeometry(0, y, l, r);
        captions[k]->setGeometry(2 * l, y, W - 2 * l, r);
    }
    QPushButton* tiles[] = {&mPushButtonOFF, &mPushButtonSTU, &mPushButtonLIVE, &mPushButtonHALL};
    for (int j = 0; j < 4; ++j)
        tiles[j]->setGeometry((2 * l) / 3, t + d + (3 + j) * r + (2 + j) * g, int(1.1 * (W - 2 * l)), r);

    mFont.setPointSize(S::fitToHeight(mFont, mPushButtonIN2.height()));
    for (QPushButton* caption : captions)
        caption->setFont(mFont);
    mFont.setPointSize(S::fitToRect(mFont, mPushButtonSTU.text(), mPushButtonSTU.geometry()));
    for (QPushButton* tile : tiles)
        tile->setFont(mFont);
}
