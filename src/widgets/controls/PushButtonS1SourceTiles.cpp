/*
 * Builds a group of source buttons, each with an indicator, above a column of tiles, and addresses
 * both through one index: sources first, then tiles. connectSlots() ties each button to a slot
 * found by name. click() ignores a button that is already on; otherwise it runs select(), which
 * updates mStates and restyles one group, and then calls report(). resizeEvent() places the rows
 * and refits the fonts.
 */
#include "widgets/controls/PushButtonS1SourceTiles.h"

#include "widgets/controls/PushButtonS1Style.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

using S = PushButtonS1Style;

PushButtonS1SourceTiles::PushButtonS1SourceTiles(QWidget* parent, const QList<Button>& sources,
                                                 const QList<Button>& tiles, int measuredSource)
    : QWidget(parent), mButtons(sources + tiles), mSourceCount(int(sources.size())), mMeasuredSource(measuredSource)
{
    // Children in the members' order: the buttons, then the indicators.
    for (int i = 0; i < mButtons.size(); ++i) {
        mPushButtons.append(new QPushButton(this));
        mStates.append(false);
    }
    for (int i = 0; i < mSourceCount; ++i)
        mLabels.append(new QLabel(this));
    for (int i = 0; i < mSourceCount; ++i)
        S::styleIndicator(*mLabels.at(i), *mPushButtons.at(i), false);
    for (int i = mSourceCount; i < mButtons.size(); ++i)
        S::styleTile(*mPushButtons.at(i), false);
    for (int i = 0; i < mButtons.size(); ++i)
        mPushButtons.at(i)->setText(QString::fromUtf8(mButtons.at(i).caption));
}

void PushButtonS1SourceTiles::connectSlots()
{
    for (int i = 0; i < mButtons.size(); ++i) {
        // The leading 1 is the prefix the SLOT() macro adds, so the signature can be built at run
        // time. The lookup uses the object's current meta-object, so it finds a derived class's
        // slots only once that class's constructor runs.
        const QByteArray slot = QByteArray("1in_mPushButton") + mButtons.at(i).name + "_clicked()";
        // A second run adds no duplicate connections, so one click still calls the slot once.
        connect(mPushButtons.at(i), SIGNAL(clicked()), this, slot.constData(), Qt::UniqueConnection);
    }
}

void PushButtonS1SourceTiles::select(int button)
{
    // Only the group that holds the button changes: with three sources, select(4) leaves the
    // source selection as it is.
    if (button < mSourceCount) {
        for (int i = 0; i < mSourceCount; ++i)
            mStates[i] = i == button;
        for (int i = 0; i < mSourceCount; ++i)
            S::styleIndicator(*mLabels.at(i), *mPushButtons.at(i), mStates.at(i));
    } else {
        for (int i = mSourceCount; i < mButtons.size(); ++i)
            mStates[i] = i == button;
        for (int i = mSourceCount; i < mButtons.size(); ++i)
            S::styleTile(*mPushButtons.at(i), mStates.at(i));
    }
}

void PushButtonS1SourceTiles::click(int button)
{
    if (mStates.at(button))
        return;
    select(button);
    report(button, true);
}

void PushButtonS1SourceTiles::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int W = width();
    const int H = height();
    const double hu = H / 100.0;
    const int l = int(10 * (W / 100.0));
    const int t = int(12 * hu);
    const int g = int(2 * hu);
    const int d = int(18 * hu);
    // Seven equal rows share what the margins and gaps leave. With H = 100: t = 12, g = 2, d = 18
    // and r = 55 / 7 = 7, so sources start at 12, 21 and 30 and tiles at 55. The tile offset
    // counts three source rows.
    const int r = (H - 6 * g - int(3 * hu) - d - t) / 7;
    for (int k = 0; k < mSourceCount; ++k) {
        const int y = t + k * (r + g);
        mLabels.at(k)->setGeometry(0, y, l, r);
        mPushButtons.at(k)->setGeometry(2 * l, y, W - 2 * l, r);
    }
    const int tileCount = int(mButtons.size()) - mSourceCount;
    for (int j = 0; j < tileCount; ++j)
        mPushButtons.at(mSourceCount + j)
            ->setGeometry((2 * l) / 3, t + d + (3 + j) * r + (2 + j) * g, int(1.1 * (W - 2 * l)), r);

    mFont.setPointSize(S::fitToHeight(mFont, mPushButtons.at(mMeasuredSource)->height()));
    // Hand out the source font before mFont is refitted for the tiles below.
    for (int k = 0; k < mSourceCount; ++k)
        mPushButtons.at(k)->setFont(mFont);
    // Needs at least two tiles, since the second one is measured for them all.
    QPushButton* measuredTile = mPushButtons.at(mSourceCount + 1);
    mFont.setPointSize(S::fitToRect(mFont, measuredTile->text(), measuredTile->geometry()));
    for (int j = mSourceCount; j < mButtons.size(); ++j)
        mPushButtons.at(j)->setFont(mFont);
}
