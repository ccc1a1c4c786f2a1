/*
 * Builds and lays out a stereo mixer strip with one pan dial per channel and two alternative sets
 * of fader, meter and buttons, linked and unlinked. Clicks travel from the button groups through
 * the slots to soloChanged() or muteChanged(), tagged with the side they concern. In the other
 * direction the setters and getters go straight to the widgets, which hold the SOLO, MUTE and pan
 * state. Positions are worked out again from the strip's size at each resize.
 */
#include "strips/mixer/MixerS1M1.h"

#include "strips/common/StripGeometry.h"
#include "strips/common/StripNamePanel.h"
#include "widgets/gauges/DialS1M3.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VolumeMeterS1M3.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"

#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

MixerS1M1::MixerS1M1(QWidget* parent, QString name) : StereoMixerStrip(false, parent, name)
{
    setObjectName(QStringLiteral("MixerS1M1"));
    setWindowTitle(QStringLiteral("Form"));
    setMinimumSize(80, 220);
    // The children are parented to frame, so Qt deletes them along with it.
    widgetDialLeft = new DialS1M3(frame);
    widgetDialLeft->setObjectName(QStringLiteral("widgetDialLeft"));
    widgetDialRight = new DialS1M3(frame);
    widgetDialRight->setObjectName(QStringLiteral("widgetDialRight"));
    widgetLinkedMeterLeft = new VolumeMeterS1M4(frame);
    widgetLinkedMeterLeft->setObjectName(QStringLiteral("widgetLinkedMeterLeft"));
    widgetLinkedMeterRight = new VolumeMeterS1M5(frame);
    widgetLinkedMeterRight->setObjectName(QStringLiteral("widgetLinkedMeterRight"));
    widgetPushButtonGroup1 = new PushButtonS1M2(frame);
    widgetPushButtonGroup1->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
    widgetUnlinkMeter = new VolumeMeterS1M3(frame);
    widgetUnlinkMeter->setObjectName(QStringLiteral("widgetUnlinkMeter"));
    widgetPushButtonGroup2 = new PushButtonS1M6(frame);
    widgetPushButtonGroup2->setObjectName(QStringLiteral("widgetPushButtonGroup2"));
    // Comes after all the children exist, because relayout() uses every one of them without a null
    // check.
    resize(minimumSize());
    // Pan runs from 0 (left) to 100 (right); the default 50 gives both bus sides an equal share,
    // and the arc grows from that centre.
    for (DialS1M3* dial : {widgetDialLeft, widgetDialRight})
        dial->setArcFromCenter(true).showText(false).setRange(0, 100).setDefault(50);
    widgetLinkedMeterLeft->setWidthRatio(50, 6, 20, 12, 12);
    widgetLinkedMeterRight->setWidthRatio(50, 6, 20, 12, 12);
    widgetUnlinkMeter->setWidthRatio(7, 8, 12, 8, 30);
    widgetLinkedMeterLeft->setScaleTicksHidden(true);
    widgetLinkedMeterRight->setScaleTicksHidden(true);
    widgetUnlinkMeter->setScaleTicksHidden(true);
    widgetPushButtonGroup1->setWidthPercent(38);
    widgetPushButtonGroup2->setWidthPercent(38);
    // Both sets start hidden. They occupy the same area, so showing them together would draw one
    // over the other.
    for (QWidget* widget : linkedSet() + unlinkedSet())
        widget->hide();
    // Connected only after range and default are set, so the set-up calls above cannot trigger the
    // slots.
    connect(widgetDialLeft, &DialS1M3::valueChanged, this, &MixerS1M1::in_widgetDialLeft_valueChanged,
            Qt::UniqueConnection);
    connect(widgetDialRight, &DialS1M3::valueChanged, this, &MixerS1M1::in_widgetDialRight_valueChanged,
            Qt::UniqueConnection);
    connect(widgetPushButtonGroup1, &PushButtonS1M2::buttonStateChanged, this,
            &MixerS1M1::in_widgetPushButtonGroup1_buttonStateChanged, Qt::UniqueConnection);
    connect(widgetPushButtonGroup2, &PushButtonS1M6::buttonStateChanged, this,
            &MixerS1M1::in_widgetPushButtonGroup2_buttonStateChanged, Qt::UniqueConnection);
}

MixerS1M1::~MixerS1M1() = default;

// Linked SOLO and MUTE live in widgetPushButtonGroup1, the per-side ones in
// widgetPushButtonGroup2. A linked setter therefore touches only the first group, and a left or
// right setter only the second.
void MixerS1M1::setSoloState(bool on) { widgetPushButtonGroup1->setStateSOLO(on); }
void MixerS1M1::setSoloLeftState(bool on) { widgetPushButtonGroup2->setStateSOLOLeft(on); }
void MixerS1M1::setSoloRightState(bool on) { widgetPushButtonGroup2->setStateSOLORight(on); }
void MixerS1M1::setMuteState(bool on) { widgetPushButtonGroup1->setStateMUTE(on); }
void MixerS1M1::setMuteLeftState(bool on) { widgetPushButtonGroup2->setStateMUTELeft(on); }
void MixerS1M1::setMuteRightState(bool on) { widgetPushButtonGroup2->setStateMUTERight(on); }
// The AndEmit setters use separate calls of the button groups; keep them apart from the plain
// setters above, which suit changes that are not meant to act like a click.
void MixerS1M1::setSoloAndEmit(bool on) { widgetPushButtonGroup1->setStateSOLOAndEmit(on); }
void MixerS1M1::setSoloLeftAndEmit(bool on) { widgetPushButtonGroup2->setStateSOLOLeftAndEmit(on); }
void MixerS1M1::setSoloRightAndEmit(bool on) { widgetPushButtonGroup2->setStateSOLORightAndEmit(on); }
void MixerS1M1::setMuteAndEmit(bool on) { widgetPushButtonGroup1->setStateMUTEAndEmit(on); }
void MixerS1M1::setMuteLeftAndEmit(bool on) { widgetPushButtonGroup2->setStateMUTELeftAndEmit(on); }
void MixerS1M1::setMuteRightAndEmit(bool on) { widgetPushButtonGroup2->setStateMUTERightAndEmit(on); }
// The answer is read from the widget each time, so there is no second copy to keep in step.
bool MixerS1M1::isSolo() { return widgetPushButtonGroup1->getStateSOLO(); }
bool MixerS1M1::isSoloLeft() { return widgetPushButtonGroup2->getStateSOLOLeft(); }
bool MixerS1M1::isSoloRight() { return widgetPushButtonGroup2->getStateSOLORight(); }
bool MixerS1M1::isMute() { return widgetPushButtonGroup1->getStateMUTE(); }
bool MixerS1M1::isMuteLeft() { return widgetPushButtonGroup2->getStateMUTELeft(); }
bool MixerS1M1::isMuteRight() { return widgetPushButtonGroup2->getStateMUTERight(); }

// The dials, name field and link button are in neither set, so switching sets does not affect
// them.
QList<QWidget*> MixerS1M1::linkedSet() const
{
    return {widgetLinkedVSlider, widgetLinkedMeterLeft, widgetLinkedMeterRight, widgetPushButtonGroup1};
}

QList<QWidget*> MixerS1M1::unlinkedSet() const
{
    return {widgetUnlinkVSliderLeft, widgetUnlinkVSliderRight, widgetUnlinkMeter, widgetPushButtonGroup2};
}

void MixerS1M1::setDials(float defaultLeft, float left, float defaultRight, float right)
{
    // The default goes in before the value, so the value has the last word on where the dial
    // stands.
    widgetDialLeft->setDefault(defaultLeft).setValue(left);
    widgetDialRight->setDefault(defaultRight).setValue(right);
}

float MixerS1M1::dialLeft() const
{
    return widgetDialLeft->getValue();
}

float MixerS1M1::dialRight() const
{
    return widgetDialRight->getValue();
}

void MixerS1M1::in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M2::ButtonID button, bool state)
{
    // The linked buttons act on both channels at once; any other button id is ignored.
    if (button == PushButtonS1M2::buttonSOLO)
        soloChanged(Both, state);
    else if (button == PushButtonS1M2::buttonMUTE)
        muteChanged(Both, state);
}

void MixerS1M1::in_widgetPushButtonGroup2_buttonStateChanged(PushButtonS1M6::ButtonID button, bool state)
{
    // Here each button concerns a single side, and ids outside these four do nothing.
    switch (button) {
    case PushButtonS1M6::buttonSOLOLeft:
        soloChanged(Left, state);
        break;
    case PushButtonS1M6::buttonSOLORight:
        soloChanged(Right, state);
        break;
    case PushButtonS1M6::buttonMUTELeft:
        muteChanged(Left, state);
        break;
    case PushButtonS1M6::buttonMUTERight:
        muteChanged(Right, state);
        break;
    }
}

void MixerS1M1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void MixerS1M1::relayout()
{
    const int W = width();
    const int H = height();
    // One percent of the width and of the height. The vertical shares n, l, twice s, d, f, o and r
    // add up to 8 + 4 + 4 + 13 + 55 + 1 + 15 = 100 percent.
    const float a = float(W) / 100.0f;
    const float b = float(H) / 100.0f;
    const int n = int(8 * b);
    const int l = int(4 * b);
    const int s = int(2 * b);
    const int d = int(13 * b);
    const int f = int(55 * b);
    const int r = int(15 * b);
    const int o = int(1 * b);
    const int m = int(n / 100.0 * 50);
    // Top of the fader area. At the minimum height of 220: n = 17, l = 8, s = 4 and d = 28, so y0
    // = 61; with f = 121, o = 2 and r = 33 the buttons end at 217, the last 3 pixels being lost to
    // truncation.
    const int y0 = n + l + 2 * s + d;
    lineEdit->setGeometry(0, 0, W, n);
    pushButtonClose->setGeometry(int(W - 1.3 * m), (n - m) / 2, m, m);
    // Centred between the name band and the dials: at 80 x 220 it covers y 21 to 32, and the dials
    // start at 33.
    pushButtonLink->setGeometry(int(W / 2 - 1.2 * l), n + s, int(2.4 * l), int(1.4 * l));
    widgetDialLeft->setGeometry(0, n + l + 2 * s, W / 2, d);
    widgetDialRight->setGeometry(W / 2, n + l + 2 * s, W / 2, d);
    // Shares of the width are truncated first and then added up, so neighbours cannot overlap
    // through rounding.
    const int a11 = int(11 * a);
    const int a18 = int(18 * a);
    const int a3 = int(3 * a);
    const int a38 = int(38 * a);
    const int a16 = int(16 * a);
    const int a23 = int(23 * a);
    const int a2 = int(2 * a);
    // At width 80 the unlinked row is a slider at 8 to 22, the meter at 24 to 54 and the other
    // slider at 56 to 70.
    widgetUnlinkVSliderLeft->setGeometry(a11, y0, a18, f);
    widgetUnlinkMeter->setGeometry(a11 + a18 + a3, y0, a38, f);
    widgetUnlinkVSliderRight->setGeometry(a11 + a18 + 2 * a3 + a38, y0, a18, f);
    // The linked row uses the same height: at width 80 the meters cover 12 to 30 and 47 to 65,
    // with the slider between them at 32 to 46.
    widgetLinkedMeterLeft->setGeometry(a16, y0, a23, f);
    widgetLinkedVSlider->setGeometry(a16 + a23 + a3, y0, a18, f);
    widgetLinkedMeterRight->setGeometry(a16 + a23 + a3 + a18 + a2, y0, a23, f);
    // Both button groups get the same rectangle, as only one set is meant to be visible.
    widgetPushButtonGroup1->setGeometry(0, y0 + f + o, W, r);
    widgetPushButtonGroup2->setGeometry(0, y0 + f + o, W, r);
    // Fonts are fitted last, once the name field and link button have their new sizes.
    mPanel->fitNameBand(mFont, 0.04);
    StripGeometry::fitLinkFont(pushButtonLink, mFont);
}
