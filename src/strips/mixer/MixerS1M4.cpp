/*
 * Maps a linked and an unlinked set of controls onto the side-based interface of StereoMixerStrip.
 * Button groups report through three slots that differ only in the side they pass to
 * groupChanged(), which hands the change to the base's solo, mute or anti handler. In the other
 * direction the base reads and sets the buttons through small overrides that all go through
 * groupState() and setGroupState(). Levels are kept per channel, and updateMeters() combines them
 * with the faders, mutes and dials of the view in use.
 */
#include "strips/mixer/MixerS1M4.h"

#include "strips/common/StripGeometry.h"
#include "strips/common/StripKeys.h"
#include "strips/common/StripNamePanel.h"
#include "widgets/controls/PushButtonGroupS1M3.h"
#include "widgets/controls/PushButtonGroupS1M7.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VolumeMeterS1M3.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"

#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

namespace {
using StripKeys::kAnti;
using StripKeys::kMute;
using StripKeys::kSolo;
} // namespace

MixerS1M4::MixerS1M4(QWidget* parent, QString name) : StereoMixerStrip(true, parent, name)
{
    setObjectName(QStringLiteral("MixerS1M4"));
    setWindowTitle(QStringLiteral("Form"));
    setMinimumSize(80, 220);
    widgetDialLeft = new DialS1M5(frame);
    widgetDialLeft->setObjectName(QStringLiteral("widgetDialLeft"));
    widgetDialRight = new DialS1M5(frame);
    widgetDialRight->setObjectName(QStringLiteral("widgetDialRight"));
    widgetLinkedMeterLeft = new VolumeMeterS1M4(frame);
    widgetLinkedMeterLeft->setObjectName(QStringLiteral("widgetLinkedMeterLeft"));
    widgetLinkedMeterRight = new VolumeMeterS1M5(frame);
    widgetLinkedMeterRight->setObjectName(QStringLiteral("widgetLinkedMeterRight"));
    widgetPushButtonGroup1 = new PushButtonGroupS1M3(frame);
    widgetPushButtonGroup1->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
    widgetPushButtonGroup1->setMinimumSize(6, 7);
    widgetUnlinkMeter = new VolumeMeterS1M3(frame);
    widgetUnlinkMeter->setObjectName(QStringLiteral("widgetUnlinkMeter"));
    widgetPushButtonGroup2 = new PushButtonGroupS1M7(frame);
    widgetPushButtonGroup2->setObjectName(QStringLiteral("widgetPushButtonGroup2"));
    widgetPushButtonGroup2->setMinimumSize(4, 7);
    widgetPushButtonGroup3 = new PushButtonGroupS1M7(frame);
    widgetPushButtonGroup3->setObjectName(QStringLiteral("widgetPushButtonGroup3"));
    widgetPushButtonGroup3->setMinimumSize(4, 7);
    resize(minimumSize());
    // The two meters have different classes, so they are cast to their common base to be set up in
    // one loop.
    for (OriginGainedMeter* meter : {static_cast<OriginGainedMeter*>(widgetLinkedMeterLeft),
                                     static_cast<OriginGainedMeter*>(widgetLinkedMeterRight)}) {
        meter->setWidthRatio(44, 6, 20, 16, 14);
        meter->setScaleTicksHidden(true);
    }
    widgetUnlinkMeter->setWidthRatio(9, 6, 12, 9, 28);
    widgetUnlinkMeter->setScaleTicksHidden(true);
    // The dials run from 0 to 100 and rest at 50, and their arc is drawn from that centre.
    for (DialS1M5* dial : {widgetDialLeft, widgetDialRight})
        dial->setArcFromCenter(true).showText(false).setRange(0, 100).setDefault(50);
    // The faders are not created here: they come from StereoMixerStrip, whose constructor has
    // already run.
    for (VSliderS1M1* fader : {widgetLinkedVSlider, widgetUnlinkVSliderLeft, widgetUnlinkVSliderRight})
        fader->setHeightRatio(8, 4, 88);
    // Both views start hidden. The list is linkedSet() and unlinkedSet() taken together, so a
    // widget added to either set belongs here too. The dials are in neither set, because both
    // views use them.
    for (QWidget* widget : QList<QWidget*>{widgetLinkedMeterLeft, widgetLinkedVSlider, widgetLinkedMeterRight,
                                           widgetPushButtonGroup1, widgetUnlinkVSliderLeft, widgetUnlinkMeter,
                                           widgetUnlinkVSliderRight, widgetPushButtonGroup2, widgetPushButtonGroup3})
        widget->hide();
    connect(widgetDialLeft, &DialS1M5::valueChanged, this, &MixerS1M4::in_widgetDialLeft_valueChanged,
            Qt::UniqueConnection);
    connect(widgetDialRight, &DialS1M5::valueChanged, this, &MixerS1M4::in_widgetDialRight_valueChanged,
            Qt::UniqueConnection);
    connect(widgetPushButtonGroup1, &PushButtonGroupS1M3::stateChanged, this,
            &MixerS1M4::in_widgetPushButtonGroup1_stateChanged, Qt::UniqueConnection);
    // The left and right groups share a class and a signal that carries no side, so each needs its
    // own slot to tell them apart.
    connect(widgetPushButtonGroup2, &PushButtonGroupS1M7::stateChanged, this,
            &MixerS1M4::in_widgetPushButtonGroup2_stateChanged, Qt::UniqueConnection);
    connect(widgetPushButtonGroup3, &PushButtonGroupS1M7::stateChanged, this,
            &MixerS1M4::in_widgetPushButtonGroup3_stateChanged, Qt::UniqueConnection);
}

MixerS1M4::~MixerS1M4() = default;

MixerS1M4* MixerS1M4::setName(QString name)
{
    MixerStripBody::setName(name);
    return this;
}

MixerS1M4* MixerS1M4::setFont(QFont font)
{
    // Has to be set before relayout(), which sizes the name band and the link button's font from
    // mFont.
    mFont = font;
    widgetDialLeft->setFont(font);
    widgetDialRight->setFont(font);
    widgetLinkedVSlider->setFont(font);
    widgetUnlinkVSliderLeft->setFont(font);
    widgetUnlinkVSliderRight->setFont(font);
    widgetLinkedMeterLeft->setFont(font);
    widgetLinkedMeterRight->setFont(font);
    widgetUnlinkMeter->setFont(font);
    widgetPushButtonGroup1->setFont(font);
    widgetPushButtonGroup2->setFont(font);
    widgetPushButtonGroup3->setFont(font);
    relayout();
    update();
    return this;
}

MixerS1M4* MixerS1M4::setLinkDefault(bool linked)
{
    mLinkDefault = linked;
    return this;
}

// Group 1 serves both channels, group 2 the left and group 3 the right. The side alone picks the
// group, whichever view is showing, so a hidden view's buttons can be read as well.
QString MixerS1M4::groupState(Side side, const QString& button) const
{
    if (side == Both)
        return widgetPushButtonGroup1->getButtonState(button);
    return (side == Left ? widgetPushButtonGroup2 : widgetPushButtonGroup3)->getButtonState(button);
}

// Counterpart of groupState(), with the same choice of group. The flag is written as the text "1"
// or "0", and emitSignal goes on to the group unchanged.
void MixerS1M4::setGroupState(Side side, const QString& button, bool on, bool emitSignal)
{
    const QString state = on ? QStringLiteral("1") : QStringLiteral("0");
    if (side == Both)
        widgetPushButtonGroup1->setButtonState(button, state, emitSignal);
    else
        (side == Left ? widgetPushButtonGroup2 : widgetPushButtonGroup3)->setButtonState(button, state, emitSignal);
}

// The State setters pass false for emitSignal, which suits putting back stored values without
// reporting them as a user's change.
void MixerS1M4::setSoloState(bool on) { setGroupState(Both, kSolo, on, false); }
void MixerS1M4::setSoloLeftState(bool on) { setGroupState(Left, kSolo, on, false); }
void MixerS1M4::setSoloRightState(bool on) { setGroupState(Right, kSolo, on, false); }
void MixerS1M4::setMuteState(bool on) { setGroupState(Both, kMute, on, false); }
void MixerS1M4::setMuteLeftState(bool on) { setGroupState(Left, kMute, on, false); }
void MixerS1M4::setMuteRightState(bool on) { setGroupState(Right, kMute, on, false); }
// The AndEmit setters pass true, so that the change is announced and can come back through the
// group's slot to groupChanged().
void MixerS1M4::setSoloAndEmit(bool on) { setGroupState(Both, kSolo, on, true); }
void MixerS1M4::setSoloLeftAndEmit(bool on) { setGroupState(Left, kSolo, on, true); }
void MixerS1M4::setSoloRightAndEmit(bool on) { setGroupState(Right, kSolo, on, true); }
void MixerS1M4::setMuteAndEmit(bool on) { setGroupState(Both, kMute, on, true); }
void MixerS1M4::setMuteLeftAndEmit(bool on) { setGroupState(Left, kMute, on, true); }
void MixerS1M4::setMuteRightAndEmit(bool on) { setGroupState(Right, kMute, on, true); }
// The state is text, and toInt() gives 0 for text that is not a number, so an empty or unknown
// state reads as off.
bool MixerS1M4::isSolo() { return groupState(Both, kSolo).toInt() != 0; }
bool MixerS1M4::isSoloLeft() { return groupState(Left, kSolo).toInt() != 0; }
bool MixerS1M4::isSoloRight() { return groupState(Right, kSolo).toInt() != 0; }
bool MixerS1M4::isMute() { return groupState(Both, kMute).toInt() != 0; }
bool MixerS1M4::isMuteLeft() { return groupState(Left, kMute).toInt() != 0; }
bool MixerS1M4::isMuteRight() { return groupState(Right, kMute).toInt() != 0; }

QList<QWidget*> MixerS1M4::linkedSet() const
{
    return {widgetLinkedMeterLeft, widgetLinkedVSlider, widgetLinkedMeterRight, widgetPushButtonGroup1};
}

QList<QWidget*> MixerS1M4::unlinkedSet() const
{
    return {widgetUnlinkVSliderLeft, widgetUnlinkMeter, widgetUnlinkVSliderRight, widgetPushButtonGroup2,
            widgetPushButtonGroup3};
}

// Each side gets its default before its value. The pair belongs to whichever view the caller is
// loading, as there is only one pair of dials for the two views.
void MixerS1M4::setDials(float defaultLeft, float left, float defaultRight, float right)
{
    widgetDialLeft->setDefault(defaultLeft).setValue(left);
    widgetDialRight->setDefault(defaultRight).setValue(right);
}

float MixerS1M4::dialLeft() const
{
    return widgetDialLeft->getValue();
}

float MixerS1M4::dialRight() const
{
    return widgetDialRight->getValue();
}

bool MixerS1M4::antiOn(Side side)
{
    return groupState(side, kAnti).toInt() != 0;
}

void MixerS1M4::setAntiState(Side side, bool on)
{
    setGroupState(side, kAnti, on, false);
}

// Both, Left and Right changes meet here, so the three groups follow one set of rules. A button
// name other than the three known keys is ignored.
void MixerS1M4::groupChanged(Side side, const QString& button, const QString& state)
{
    const bool on = state.toInt() != 0;
    if (button == kSolo)
        soloChanged(side, on);
    else if (button == kMute)
        muteChanged(side, on);
    else if (button == kAnti)
        antiChanged(side, on);
}

void MixerS1M4::in_widgetPushButtonGroup1_stateChanged(QString button, QString state)
{
    groupChanged(Both, button, state);
}

void MixerS1M4::in_widgetPushButtonGroup2_stateChanged(QString button, QString state)
{
    groupChanged(Left, button, state);
}

void MixerS1M4::in_widgetPushButtonGroup3_stateChanged(QString button, QString state)
{
    groupChanged(Right, button, state);
}

MixerS1M4* MixerS1M4::setMeterLevelLeft(int level)
{
    // Levels below the floor are raised to it, so -1200 is kept as -900, which is -90.0 dB.
    mLevelLeft = qMax(level, -900);
    updateMeters();
    return this;
}

MixerS1M4* MixerS1M4::setMeterLevelRight(int level)
{
    mLevelRight = qMax(level, -900);
    updateMeters();
    return this;
}

// Works out what each channel's fader contributes, then lets stereoMeter() combine both channels
// with the dials. With the views linked and the fader at -6, both sides use -6. Unlinked, with the
// left muted and the right fader at 3, they use -90 and 3. A change on one side can alter both
// results, so both bars are set every time.
void MixerS1M4::updateMeters()
{
    int gl = 0;
    int gr = 0;
    if (mLinked) {
        gl = gr = isMute() ? -90 : widgetLinkedVSlider->getValue();
    } else {
        gl = isMuteLeft() ? -90 : widgetUnlinkVSliderLeft->getValue();
        gr = isMuteRight() ? -90 : widgetUnlinkVSliderRight->getValue();
    }
    const GainMatrix::MeterGains gains = GainMatrix::stereoMeter(mLevelLeft, mLevelRight, gl, gr,
                                                                 widgetDialLeft->getValue(), widgetDialRight->getValue());
    // Only the meters of the view in use are set; the other view's meters keep their old values
    // until a level arrives after the switch.
    if (mLinked) {
        widgetLinkedMeterLeft->setLevel(mLevelLeft, gains.left);
        widgetLinkedMeterRight->setLevel(mLevelRight, gains.right);
    } else {
        widgetUnlinkMeter->setLevelLeft(mLevelLeft, gains.left);
        widgetUnlinkMeter->setLevelRight(mLevelRight, gains.right);
    }
}

void MixerS1M4::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Lays out both views at once, so switching between them needs only showing and hiding. Sizes are
// percentages of the strip cut to whole pixels, and the columns are then added up from those whole
// numbers so that neighbours do not drift apart.
void MixerS1M4::relayout()
{
    const int W = width();
    const int H = height();
    const float w = float(double(W) / 100.0);
    const float h = float(double(H) / 100.0);
    const int m = int(double(w) * 10.5);
    const int s = int(w * 18);
    const int c = int(w * 42);
    const int k = int(w * 25);
    const int e = int(w * 14);
    const int d = int(2 * w);
    // Half of the width left over goes in front of the columns, which centres them. At width 80, m
    // is 8, s is 14 and c is 33, so 3 pixels remain and the left fader starts at 8 + 1 = 9, the
    // stereo meter at 23 and the right fader at 56.
    const int xLeftFader = m + (W - 2 * m - 2 * s - c) / 2;
    const int xStereo = xLeftFader + s;
    const int xRightFader = xStereo + c;
    // The linked view is centred the same way with a gap d between its columns. At width 80 the
    // left meter starts at 12, the fader at 33 and the right meter at 48.
    const int xLeftMeter = e + (W - 2 * e - 2 * k - 2 * d - s) / 2;
    const int xLinkedFader = xLeftMeter + d + k;
    const int xRightMeter = xLinkedFader + d + s;
    const int t = int(h * 8);
    const int l = int(double(h) * 3.5);
    const int D = int(h * 12);
    const int P = int(2 * h);
    const int F = int(h * 50);
    const int u = int(float(t) / 100 * 50);
    lineEdit->setGeometry(0, 0, W, t);
    pushButtonClose->setGeometry(int(W - 1.3 * u), (t - u) / 2, u, u);
    pushButtonLink->setGeometry(int(W / 2 - 1.2 * l), t, int(2.4 * l), int(1.3 * l));
    // Each dial is half the strip wide but moved 3 percent towards the middle, so their boxes
    // overlap: at width 80 they cover 2 to 42 and 37 to 77.
    widgetDialLeft->setGeometry(int(3 * w), t + l, W / 2, D);
    widgetDialRight->setGeometry(int(W / 2 - 3 * w), t + l, W / 2, D);
    // Top of the meters, below the name field, link button and dials. At height 220 it is 17 + 7 +
    // 26 + 4 = 54.
    const int y = t + l + D + P;
    widgetUnlinkMeter->setGeometry(xStereo, y, c, F);
    widgetLinkedMeterLeft->setGeometry(xLeftMeter, y, k, F);
    widgetLinkedMeterRight->setGeometry(xRightMeter, y, k, F);
    // Faders start above the meters and are taller: at height 220 they start at y 46 and are 117
    // high, against 54 and 110 for the meters.
    widgetUnlinkVSliderLeft->setGeometry(xLeftFader, int(y - 3.5 * double(h)), s, int(F + 3.4 * double(h)));
    widgetUnlinkVSliderRight->setGeometry(xRightFader, int(y - 3.5 * double(h)), s, int(F + 3.4 * double(h)));
    widgetLinkedVSlider->setGeometry(xLinkedFader, int(y - 3.4 * double(h)), s, int(F + 3.4 * double(h)));
    const int q = int(75.5 * double(h));
    const auto aspect = StripGeometry::ratioHeight;
    const double wide = W - 40.2 * double(w);
    const double narrow = W - 60.2 * double(w);
    widgetPushButtonGroup1->setGeometry(int(20.1 * double(w)), q, int(wide), aspect(widgetPushButtonGroup1, wide));
    widgetPushButtonGroup2->setGeometry(m, q, int(narrow), aspect(widgetPushButtonGroup2, narrow));
    // Starts where the left group ends: at width 80 the left group covers 8 to 39 and this one
    // begins at 39.
    widgetPushButtonGroup3->setGeometry(int(int(narrow) + 10.5 * double(w)), q, int(narrow),
                                        aspect(widgetPushButtonGroup3, narrow));
    // The fonts are fitted last, once the name field and link button have their new sizes.
    mPanel->fitNameBand(mFont, 0.04);
    StripGeometry::fitLinkFont(pushButtonLink, mFont);
}
