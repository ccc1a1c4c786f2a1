#pragma once

#include "strips/common/LastSentFloat.h"
#include "strips/common/LastSentInt.h"
#include "strips/common/NamedObservers.h"
#include "strips/common/StripGeometry.h"
#include "strips/common/StripLoadPlan.h"
#include "strips/common/ValueText.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"

#include <QFont>
#include <QtGlobal>

#include <functional>
#include <type_traits>

// The one-fader part that the mono loopback strip and the mono output strips share: a
// fader ("widgetLinkedVSlider") between two meters ("widgetLinkedMeterLeft",
// "widgetLinkedMeterRight"), the MUTE group ("widgetPushButtonGroup1"), the keys "GAIN"
// and "MUTE", and the push of the gain as "GAINLeft" and "GAINRight" and of MUTE ("1"
// while disabled). The strip builds the controls in its own order with the add
// functions. Fader is the strip's fader class; its value type is the stored type of
// "GAIN".
template <class Fader>
class MonoFaderBody
{
public:
    using Value = decltype(std::declval<const Fader&>().getValue());
    using Emit = std::function<void(const QString&, const QString&)>;

    void addMeterLeft(QWidget* frame)
    {
        meterLeft = new VolumeMeterS1M4(frame);
        meterLeft->setObjectName(QStringLiteral("widgetLinkedMeterLeft"));
    }
    void addFader(QWidget* frame)
    {
        fader = new Fader(frame);
        fader->setObjectName(QStringLiteral("widgetLinkedVSlider"));
    }
    void addMeterRight(QWidget* frame)
    {
        meterRight = new VolumeMeterS1M5(frame);
        meterRight->setObjectName(QStringLiteral("widgetLinkedMeterRight"));
    }
    void addGroup(QWidget* frame)
    {
        group = new PushButtonGroupS1M4(frame);
        group->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
        group->setMinimumSize(12, 7);
    }

    // After the controls are built: the meters' looks.
    void shapeMeters() { StripGeometry::shapeLinkedMeters(meterLeft, meterRight); }

    void setFont(const QFont& font)
    {
        meterLeft->setFont(font);
        fader->setFont(font);
        meterRight->setFont(font);
        group->setFont(font);
    }

    bool muteOn() const { return group->getButtonState(QStringLiteral("MUTE")) != QLatin1String("0"); }

    // The workspace keys after "AudioSource", with their first-load values.
    QList<StripKey> keys() const
    {
        const StripValueType gainType = std::is_same_v<Value, int> ? StripValueType::Int : StripValueType::Float;
        return {{QStringLiteral("GAIN"), fader->getDefault(), gainType},
                {QStringLiteral("MUTE"), false, StripValueType::Bool}};
    }

    void resetForLoad()
    {
        lastMute.reset();
        lastGain.reset();
    }

    // The meters drop to the floor; the fader and MUTE take the stored values silently.
    void apply(NamedObservers& store)
    {
        meterLeft->resetLevels();
        meterRight->resetLevels();
        if constexpr (std::is_same_v<Value, int>)
            fader->setValue(store.loadInt(QStringLiteral("GAIN")));
        else
            fader->setValue(store.loadFloat(QStringLiteral("GAIN")));
        group->setButtonState(QStringLiteral("MUTE"), ValueText::ofBool(store.loadBool(QStringLiteral("MUTE"))), false);
    }

    // The gain as "GAINLeft" and "GAINRight" and MUTE, each when it differs from its
    // last-sent value. In floor mode a muted strip (or a disabled one) is sent the floor
    // gain.
    void push(const Emit& emitAttribute, bool enabled, bool floorMode, double floorGain)
    {
        const double gain = floorMode && (!enabled || muteOn()) ? floorGain : double(fader->getValue());
        if (lastGain.update(gain)) {
            const QString text = ValueText::ofNumber(gain);
            emitAttribute(QStringLiteral("GAINLeft"), text);
            emitAttribute(QStringLiteral("GAINRight"), text);
        }
        const int mute = enabled ? (muteOn() ? 1 : 0) : 1;
        if (lastMute.update(mute))
            emitAttribute(QStringLiteral("MUTE"), QString::number(mute));
    }

    // Places the meters and the fader from t (the meters' top) and the MUTE group.
    void layout(int W, int H, int t)
    {
        const float w = float(W) / 100.0f;
        const float h = float(H) / 100.0f;
        StripGeometry::placeLinkedFader(meterLeft, fader, meterRight, W, t, int(67 * h), 3.9f * h,
                                        StripGeometry::kCloseLinkedFader);
        const int groupWidth = int(W - 14 * w);
        group->setGeometry(int(7 * w), int(87 * h), groupWidth, StripGeometry::ratioHeight(group, groupWidth));
    }

    PushButtonGroupS1M4* group = nullptr;
    VolumeMeterS1M4* meterLeft = nullptr;
    VolumeMeterS1M5* meterRight = nullptr;
    Fader* fader = nullptr;
    LastSentInt lastMute;
    LastSentFloat lastGain;
};
