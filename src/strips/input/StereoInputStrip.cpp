/*
 * Builds and runs a strip with a stereo meter, a gain dial and one SOLO/MUTE group, with ANTI
 * where the table has it. Dial moves and MUTE or ANTI clicks go to storage and then to
 * pushStateToDevice, which sends the values that differ from the last ones sent. Device reports go
 * the other way: they set the controls and the last-sent values, so they are not echoed. A
 * workspace load clears the last-sent values and fills the controls.
 */
#include "strips/input/StereoInputStrip.h"

#include "strips/common/HoverCloseController.h"
#include "strips/common/NameFieldController.h"
#include "strips/common/StripGeometry.h"
#include "strips/common/StripKeys.h"
#include "strips/common/ValueText.h"
#include "strips/input/InputStripFrame.h"
#include "widgets/controls/PushButtonGroupS1M2.h"
#include "widgets/controls/PushButtonGroupS1M3.h"
#include "widgets/gauges/DialS1M6.h"
#include "widgets/gauges/VolumeMeterS1M2.h"

#include <QFrame>
#include <QLineEdit>
#include <QResizeEvent>

namespace {
using StripKeys::kAnti;
using StripKeys::kGain;
using StripKeys::kMute;
using StripKeys::kName;
using StripKeys::kSolo;
} // namespace

StereoInputStrip::StereoInputStrip(QWidget* parent, const Table& table)
    : SoloGroupInput(parent), mTable(table), mForm(new InputStripFrame(this))
{
    setMinimumSize(51, 220);
    resize(minimumSize());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFrame* frame = mForm->frame();
    widgetVolumeMeter = new VolumeMeterS1M2(frame);
    widgetVolumeMeter->setObjectName(QStringLiteral("widgetVolumeMeter"));
    widgetDial = new DialS1M6(frame);
    widgetDial->setObjectName(QStringLiteral("widgetDial"));
    QWidget* group = nullptr;
    if (table.anti) {
        auto* antiGroup = new PushButtonGroupS1M3(frame);
        // Either group class goes behind the same handle, so the solo code finds its buttons by
        // key and need not know which one was built.
        mSolo = ButtonGroupHandle::of(antiGroup);
        group = antiGroup;
    } else {
        auto* soloGroup = new PushButtonGroupS1M2(frame);
        mSolo = ButtonGroupHandle::of(soloGroup);
        group = soloGroup;
    }
    group->setObjectName(QStringLiteral("widgetPushButtonGroup2"));
    group->setMinimumSize(table.soloRatio);
    // Newer widgets stack above older siblings, so the name field and the overlay are raised after
    // the controls exist, the overlay last to lie on top.
    mForm->lineEdit()->raise();
    mForm->overlay()->raise();

    widgetVolumeMeter->setWidthRatio(5, 10, 20, 26);
    widgetVolumeMeter->setHeightRatio(8, 3, 2, 2, 85, 0);
    widgetVolumeMeter->setScaleTicksHidden(true);
    widgetDial->showArc(false).showInfinityAtMin(true);

    // String-based connections are matched at run time: a renamed slot or a changed parameter type
    // still compiles, but the connection then fails.
    connect(widgetDial, SIGNAL(valueChanged(float)), this, SLOT(in_widgetDial_valueChanged(float)),
            Qt::UniqueConnection);
    connect(group, SIGNAL(stateChanged(QString, QString)), this,
            SLOT(in_widgetPushButtonGroup2_stateChanged(QString, QString)), Qt::UniqueConnection);
}

StereoInputStrip::~StereoInputStrip() = default;

StereoInputStrip* StereoInputStrip::setName(QString name)
{
    InputBase::setName(name);
    return this;
}

StereoInputStrip* StereoInputStrip::setFont(QFont font)
{
    mFont = font;
    widgetVolumeMeter->setFont(font);
    widgetDial->setFont(font);
    mSolo.setFont(font);
    relayout();
    update();
    return this;
}

StereoInputStrip* StereoInputStrip::setGainRange(int max, int scalePoint1, int scalePoint2, int min)
{
    widgetDial->setRange(max, scalePoint1, scalePoint2, min);
    return this;
}

StereoInputStrip* StereoInputStrip::setGainDefault(float value)
{
    widgetDial->setDefault(value);
    return this;
}

StereoInputStrip* StereoInputStrip::setNameEditable(bool editable)
{
    mForm->lineEdit()->setEnabled(editable);
    return this;
}

StereoInputStrip* StereoInputStrip::setUnmuteOnGainChange(bool on)
{
    mUnmuteOnGainChange = on;
    return this;
}

StereoInputStrip* StereoInputStrip::setOverlayVisible(bool visible)
{
    mForm->overlay()->setVisible(visible);
    return this;
}

StereoInputStrip* StereoInputStrip::setGain(float dB)
{
    // The dial holds the report to its range; what it shows is stored and counts as sent.
    const float shown = widgetDial->holdValue(dB);
    mLastGain.set(shown);
    saveAttribute(kGain, shown);
    return this;
}

StereoInputStrip* StereoInputStrip::setMute(bool on)
{
    takeMuteReport(on);
    return this;
}

StereoInputStrip* StereoInputStrip::setAnti(bool on)
{
    takeAntiReport(on);
    return this;
}

StereoInputStrip* StereoInputStrip::setMeterLeft(int tenthsOfDb)
{
    widgetVolumeMeter->setLevelLeft(tenthsOfDb);
    return this;
}

StereoInputStrip* StereoInputStrip::setMeterRight(int tenthsOfDb)
{
    widgetVolumeMeter->setLevelRight(tenthsOfDb);
    return this;
}

void StereoInputStrip::pushStateToDevice()
{
    // Leaving before the update calls keeps unsent values from being marked as sent, so a later
    // push still sends them.
    if (!mSendEnabled)
        return;
    const double gain = double(widgetDial->getValue());
    if (mLastGain.update(gain))
        emitAttribute(kGain, ValueText::ofNumber(gain));
    // A disabled strip sends MUTE 1 and ANTI 0 whatever its buttons show; the buttons stay as they
    // are for when it is enabled again.
    const int mute = mEnabled ? int(isMute()) : 1;
    if (mLastMute.update(mute))
        emitAttribute(kMute, QString::number(mute));
    if (mTable.anti) {
        const int anti = mEnabled ? int(mSolo.isOn(kAnti)) : 0;
        if (mLastAnti.update(anti))
            emitAttribute(kAnti, QString::number(anti));
    }
}

void StereoInputStrip::loadFromWorkspace()
{
    StripLoadPlan plan;
    if (mTable.anti)
        plan.keys.append({kAnti, false, StripValueType::Bool});
    plan.keys.append({kSolo, false, StripValueType::Bool});
    plan.keys.append({kMute, false, StripValueType::Bool});
    // The fallback is the dial's default at this moment, so setGainDefault has to come before the
    // load.
    plan.keys.append({kGain, widgetDial->getDefault(), StripValueType::Float});
    // With nothing counted as sent, the next push sends every value, even one equal to the value
    // before the load.
    plan.resetLastSent = [this] {
        mLastMute.reset();
        mLastAnti.reset();
        mLastGain.reset();
    };
    plan.apply = [this] {
        mForm->lineEdit()->setText(loadText(kName));
        if (mTable.anti)
            mSolo.setOn(kAnti, loadBool(kAnti), false);
        widgetDial->holdValue(loadFloat(kGain));
        // One SOLO/MUTE pair serves both sides, so the strip loads as linked and the side values
        // are false.
        loadSoloState(true, loadBool(kSolo), false, false, loadBool(kMute), false, false);
    };
    runWorkspaceLoad(plan);
}

void StereoInputStrip::appSettingChanged(QString, QString, QString) {}

void StereoInputStrip::in_widgetDial_valueChanged(float value)
{
    saveAttribute(kGain, value);
    pushStateToDevice();
    // Goes through the group like a click, so the unmute is stored and pushed too. In solo mode, a
    // strip muted for not being soloed becomes soloed by it.
    if (mUnmuteOnGainChange && isMute())
        setMuteAndEmit(false);
}

void StereoInputStrip::in_widgetPushButtonGroup2_stateChanged(QString button, QString state)
{
    soloGroupClicked(button, state, mTable.anti);
}

void StereoInputStrip::on_lineEdit_textChanged(QString text)
{
    mForm->trimName(text);
}

void StereoInputStrip::on_lineEdit_editingFinished()
{
    mForm->finishName();
}

void StereoInputStrip::on_pushButtonClose_clicked()
{
    mForm->close();
}

void StereoInputStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void StereoInputStrip::relayout()
{
    const int W = width();
    const float w = float(W) / 100.0f;
    const float h = float(height()) / 100.0f;
    const int n = mForm->layoutNameBand(mFont, 0.06);
    const float meterHeight = float(mTable.meterHeight);
    widgetVolumeMeter->setGeometry(int(15 * w), n, int(float(mTable.meterWidth) * w), int(meterHeight * h));
    // The dial starts 1 percent below the meter: at 51 x 220, h is 2.2, so the gap is int(2.2) = 2
    // and the dial is int(41.8) = 41 pixels high.
    widgetDial->setGeometry(0, int(h) + int(meterHeight * h) + n, W, int(19 * h));
    QWidget* group = mSolo.widget();
    // 2.5 percent stays free on each side: a width of 51 gives int(48.45) = 48, placed at x = 1.
    const int groupWidth = int(W - 5 * w);
    group->setGeometry(int(2.5f * w), int(float(mTable.soloY) * h), groupWidth,
                       StripGeometry::ratioHeight(group, groupWidth));
}
