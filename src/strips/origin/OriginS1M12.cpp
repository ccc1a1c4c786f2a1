/*
 * Adds a gain dial and a stereo meter to the frame and mute group that the base class supplies.
 * Dial and mute changes arrive in two private slots, which hand them to the base unchanged; in
 * return the base reaches the dial through the gainValue, showGain and gainDefault overrides.
 * Level reports go straight to the meter, and a resize or font change lays the children out again.
 */
#include "strips/origin/OriginS1M12.h"

#include "strips/input/InputStripFrame.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/gauges/DialS1M6.h"
#include "widgets/gauges/VolumeMeterS1M2.h"

#include <QFrame>
#include <QResizeEvent>

namespace {
OriginGainStrip::Shape shapeS1M12()
{
    OriginGainStrip::Shape shape;
    shape.muteGroupName = QStringLiteral("widgetPushButtonGroup2");
    // One dial serves both channels, so the gain travels as a single "GAIN" and not as a left and
    // right pair.
    shape.sideGains = false;
    shape.keyOrder = {QStringLiteral("MUTE"), QStringLiteral("GAIN")};
    shape.minimumSize = QSize(67, 220);
    shape.radius = 0.06;
    return shape;
}
} // namespace

OriginS1M12::OriginS1M12(QWidget* parent, QString name) : OriginGainStrip(parent, shapeS1M12())
{
    QFrame* frame = mForm->frame();
    widgetVolumeMeter = new VolumeMeterS1M2(frame);
    widgetVolumeMeter->setObjectName(QStringLiteral("widgetVolumeMeter"));
    widgetDial = new DialS1M6(frame);
    widgetDial->setObjectName(QStringLiteral("widgetDial"));
    widgetVolumeMeter->setWidthRatio(9, 10, 18, 22);
    widgetVolumeMeter->setHeightRatio(8, 3, 2, 2, 85, 0);
    widgetVolumeMeter->setScaleTicksHidden(true);
    widgetDial->showArc(false).showInfinityAtMin(true);
    // These connections match by signature text at run time, so a changed signal or slot signature
    // must be changed here as well.
    connect(widgetDial, SIGNAL(valueChanged(float)), this, SLOT(in_widgetDial_valueChanged(float)),
            Qt::UniqueConnection);
    connect(mMuteGroup, SIGNAL(stateChanged(QString, QString)), this,
            SLOT(in_widgetPushButtonGroup2_stateChanged(QString, QString)), Qt::UniqueConnection);
    if (!name.isEmpty())
        setName(name);
}

OriginS1M12::~OriginS1M12() = default;

OriginS1M12* OriginS1M12::setName(QString name)
{
    OriginBase::setName(name);
    return this;
}

OriginS1M12* OriginS1M12::setFont(QFont font)
{
    mFont = font;
    widgetVolumeMeter->setFont(font);
    widgetDial->setFont(font);
    mMuteGroup->setFont(font);
    relayout();
    update();
    return this;
}

// The maximum comes first and the minimum last, the reverse of a usual min, max pair.
OriginS1M12* OriginS1M12::setGainRange(int max, int scalePoint1, int scalePoint2, int min)
{
    widgetDial->setRange(max, scalePoint1, scalePoint2, min);
    return this;
}

OriginS1M12* OriginS1M12::setGainDefault(float value)
{
    widgetDial->setDefault(value);
    return this;
}

OriginS1M12* OriginS1M12::setMeterLevelLeft(int level)
{
    widgetVolumeMeter->setLevelLeft(level);
    return this;
}

OriginS1M12* OriginS1M12::setMeterLevelRight(int level)
{
    widgetVolumeMeter->setLevelRight(level);
    return this;
}

float OriginS1M12::gainValue() const
{
    return widgetDial->getValue();
}

void OriginS1M12::showGain(float dB)
{
    widgetDial->holdValue(dB);
}

float OriginS1M12::gainDefault() const
{
    return widgetDial->getDefault();
}

void OriginS1M12::in_widgetDial_valueChanged(float value)
{
    gainMoved(value);
}

void OriginS1M12::in_widgetPushButtonGroup2_stateChanged(QString button, QString state)
{
    muteGroupChanged(button, state);
}

void OriginS1M12::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Places the children in hundredths of the strip's size, cut to whole pixels. At 100 by 300, w is
// 1 and h is 3: the meter starts at y 24 and is 171 high, and the dial starts at 3 + 171 + 24 + 15
// = 213.
void OriginS1M12::relayout()
{
    const int W = width();
    const float w = float(W) / 100.0f;
    const float h = float(height()) / 100.0f;
    const int n = int(8 * h);
    widgetVolumeMeter->setGeometry(int(16 * w), n, int(68 * w), int(57 * h));
    widgetDial->setGeometry(0, int(int(h) + int(57 * h) + n + 5 * h), W, int(19 * h));
    const int muteWidth = int(W - 28 * w);
    // The height follows from the width, 72 at a strip width of 100, so the buttons keep their
    // proportions however tall the strip is.
    mMuteGroup->setGeometry(int(15 * w), int(87 * h), muteWidth, ratioHeight(mMuteGroup, muteWidth));
    layoutNameBand();
}
