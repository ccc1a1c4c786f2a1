#pragma once

#include "strips/common/LastSentFloat.h"
#include "strips/common/LastSentInt.h"
#include "strips/common/NamedObservers.h"
#include "strips/common/StripGeometry.h"
#include "strips/common/StripLoadPlan.h"
#include "strips/common/ValueText.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/controls/PushButtonGroupS1M8.h"
#include "widgets/gauges/VolumeMeterS1M3.h"
#include "widgets/gauges/VolumeMeterS1M4.h"
#include "widgets/gauges/VolumeMeterS1M5.h"

#include <QFont>
#include <QPushButton>
#include <QtGlobal>

#include <functional>

// The link-and-three-mute part that the stereo loopback strip and the stereo output
// strip share: a Link button switching between a linked view (one fader, two meters, one
// MUTE) and an unlinked view (a fader and a MUTE per side around a stereo meter), the
// keys "Link", "GAIN", "GAINLeft", "GAINRight", "MUTE", "MUTELeft", "MUTERight", and the
// push of "GAINLeft", "GAINRight" and the three mutes. "MUTELeft" and "MUTERight" keep
// their last-sent values across a workspace load. Fader is the strip's fader class
// (whole dB or half-dB steps); its value type is the stored type of the gains.
template <class Fader>
class StereoLinkBody
{
public:
    using Value = decltype(std::declval<const Fader&>().getValue());
    using Emit = std::function<void(const QString&, const QString&)>;

    // Builds every control of both views as children of frame, all hidden until a load
    // chooses the view.
    void build(QWidget* frame)
    {
        link = new QPushButton(QStringLiteral("Link"), frame);
        link->setObjectName(QStringLiteral("pushButtonLink"));
        linkedFader = new Fader(frame);
        linkedFader->setObjectName(QStringLiteral("widgetLinkedVSlider"));
        linkedMeterLeft = new VolumeMeterS1M4(frame);
        linkedMeterLeft->setObjectName(QStringLiteral("widgetLinkedMeterLeft"));
        linkedMeterRight = new VolumeMeterS1M5(frame);
        linkedMeterRight->setObjectName(QStringLiteral("widgetLinkedMeterRight"));
        group1 = new PushButtonGroupS1M4(frame);
        group1->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
        group1->setMinimumSize(12, 7);
        leftFader = new Fader(frame);
        leftFader->setObjectName(QStringLiteral("widgetUnlinkVSliderLeft"));
        rightFader = new Fader(frame);
        rightFader->setObjectName(QStringLiteral("widgetUnlinkVSliderRight"));
        unlinkMeter = new VolumeMeterS1M3(frame);
        unlinkMeter->setObjectName(QStringLiteral("widgetUnlinkMeter"));
        group2 = new PushButtonGroupS1M8(frame);
        group2->setObjectName(QStringLiteral("widgetPushButtonGroup2"));
        group2->setMinimumSize(8, 7);
        group3 = new PushButtonGroupS1M8(frame);
        group3->setObjectName(QStringLiteral("widgetPushButtonGroup3"));
        group3->setMinimumSize(8, 7);
        link->setStyleSheet(linkStyle(true));
        for (OriginGainedMeter* meter : {static_cast<OriginGainedMeter*>(linkedMeterLeft),
                                         static_cast<OriginGainedMeter*>(linkedMeterRight)}) {
            meter->setWidthRatio(44, 6, 20, 16, 14);
            meter->setHeightRatio(2, 2, 94, 2);
            meter->setScaleTicksHidden(true);
        }
        unlinkMeter->setWidthRatio(9, 6, 12, 9, 28);
        unlinkMeter->setHeightRatio(2, 2, 94, 2);
        unlinkMeter->setScaleTicksHidden(true);
        for (QWidget* widget : allControls())
            widget->hide();
    }

    QList<QWidget*> linkedSet() const { return {linkedFader, linkedMeterLeft, linkedMeterRight, group1}; }
    QList<QWidget*> unlinkedSet() const { return {leftFader, rightFader, unlinkMeter, group2, group3}; }
    QList<QWidget*> allControls() const { return linkedSet() + unlinkedSet(); }
    QList<Fader*> faders() const { return {linkedFader, leftFader, rightFader}; }

    static QString linkStyle(bool linkedLook)
    {
        return linkedLook ? QStringLiteral("QPushButton {   border-radius: 3px;   color: rgb(161, 161, 161);   "
                                           "background-color: transparent;}QPushButton:hover {   color: rgb(67, "
                                           "207, 124);}")
                          : QStringLiteral("QPushButton {   border-radius: 3px;   color: rgb(60, 60, 60);   "
                                           "background-color: transparent;}QPushButton:hover {   color: rgb(67, "
                                           "207, 124);}");
    }

    void showView(bool linkedView)
    {
        linked = linkedView;
        for (QWidget* widget : linkedSet())
            widget->setVisible(linkedView);
        for (QWidget* widget : unlinkedSet())
            widget->setVisible(!linkedView);
        link->setStyleSheet(linkStyle(linkedView));
    }

    void setFont(const QFont& font)
    {
        leftFader->setFont(font);
        unlinkMeter->setFont(font);
        rightFader->setFont(font);
        linkedMeterLeft->setFont(font);
        linkedFader->setFont(font);
        linkedMeterRight->setFont(font);
        group1->setFont(font);
        group2->setFont(font);
        group3->setFont(font);
    }

    static bool on(const QString& state) { return state != QLatin1String("0"); }
    bool muteOn() const { return on(group1->getButtonState(QStringLiteral("MUTE"))); }
    bool muteLeftOn() const { return on(group2->getButtonState(QStringLiteral("MUTE"))); }
    bool muteRightOn() const { return on(group3->getButtonState(QStringLiteral("MUTE"))); }
    // The MUTE in force for a side in the view shown.
    bool sideMuted(bool right) const { return linked ? muteOn() : (right ? muteRightOn() : muteLeftOn()); }
    Value sideGain(bool right) const
    {
        return linked ? linkedFader->getValue() : (right ? rightFader->getValue() : leftFader->getValue());
    }

    // The workspace keys after "AudioSource", with their first-load values.
    QList<StripKey> keys(bool linkDefault = true) const
    {
        const StripValueType gainType = std::is_same_v<Value, int> ? StripValueType::Int : StripValueType::Float;
        const QVariant gain = QVariant::fromValue(linkedFader->getDefault());
        return {{QStringLiteral("Link"), linkDefault, StripValueType::Bool},
                {QStringLiteral("GAIN"), gain, gainType},
                {QStringLiteral("GAINLeft"), gain, gainType},
                {QStringLiteral("GAINRight"), gain, gainType},
                {QStringLiteral("MUTE"), false, StripValueType::Bool},
                {QStringLiteral("MUTELeft"), false, StripValueType::Bool},
                {QStringLiteral("MUTERight"), false, StripValueType::Bool}};
    }

    // Last-sent values reset for a load; "MUTELeft" and "MUTERight" are kept.
    void resetForLoad()
    {
        lastGainLeft.reset();
        lastGainRight.reset();
        lastMute.reset();
    }

    // The controls take the stored values silently.
    void apply(NamedObservers& store)
    {
        showView(store.loadBool(QStringLiteral("Link")));
        resetMeters();
        if constexpr (std::is_same_v<Value, int>) {
            linkedFader->setValue(store.loadInt(QStringLiteral("GAIN")));
            leftFader->setValue(store.loadInt(QStringLiteral("GAINLeft")));
            rightFader->setValue(store.loadInt(QStringLiteral("GAINRight")));
        } else {
            linkedFader->setValue(store.loadFloat(QStringLiteral("GAIN")));
            leftFader->setValue(store.loadFloat(QStringLiteral("GAINLeft")));
            rightFader->setValue(store.loadFloat(QStringLiteral("GAINRight")));
        }
        group1->setButtonState(QStringLiteral("MUTE"), ValueText::ofBool(store.loadBool(QStringLiteral("MUTE"))), false);
        group2->setButtonState(QStringLiteral("MUTE"), ValueText::ofBool(store.loadBool(QStringLiteral("MUTELeft"))),
                               false);
        group3->setButtonState(QStringLiteral("MUTE"),
                               ValueText::ofBool(store.loadBool(QStringLiteral("MUTERight"))), false);
    }

    // The gains and the three mutes, each when it differs from its last-sent value. In
    // floor mode a muted side (or both, while disabled) is sent the floor gain; while
    // disabled every mute goes out as "1".
    void push(const Emit& emitAttribute, bool enabled, bool floorMode, double floorGain)
    {
        double left = double(sideGain(false));
        double right = double(sideGain(true));
        if (floorMode) {
            if (!enabled || sideMuted(false))
                left = floorGain;
            if (!enabled || sideMuted(true))
                right = floorGain;
        }
        if (lastGainLeft.update(left))
            emitAttribute(QStringLiteral("GAINLeft"), ValueText::ofNumber(left));
        if (lastGainRight.update(right))
            emitAttribute(QStringLiteral("GAINRight"), ValueText::ofNumber(right));
        const int mute = enabled ? int(muteOn()) : 1;
        const int muteLeft = enabled ? int(muteLeftOn()) : 1;
        const int muteRight = enabled ? int(muteRightOn()) : 1;
        if (lastMute.update(mute))
            emitAttribute(QStringLiteral("MUTE"), QString::number(mute));
        if (lastMuteLeft.update(muteLeft))
            emitAttribute(QStringLiteral("MUTELeft"), QString::number(muteLeft));
        if (lastMuteRight.update(muteRight))
            emitAttribute(QStringLiteral("MUTERight"), QString::number(muteRight));
    }

    void resetMeters()
    {
        linkedMeterLeft->resetLevels();
        unlinkMeter->resetLevelsLeft();
        linkedMeterRight->resetLevels();
        unlinkMeter->resetLevelsRight();
    }

    // A side's level (tenths of a dB, raised to -900) through the fader and MUTE in force.
    void setMeterLevel(bool right, int level)
    {
        level = qMax(level, -900);
        const int gain = sideMuted(right) ? -90 : int(sideGain(right));
        if (right) {
            linkedMeterRight->setLevel(level, gain);
            unlinkMeter->setLevelRight(level, gain);
        } else {
            linkedMeterLeft->setLevel(level, gain);
            unlinkMeter->setLevelLeft(level, gain);
        }
    }

    // Places both views below the top rows; t is the top of the meters.
    void layout(int W, int H, int t)
    {
        const float w = float(W) / 100.0f;
        const float h = float(H) / 100.0f;
        const int s = int(18 * w);
        const int k = int(42 * w);
        const int e = int(10.5 * double(w));
        const int xu = e + (W - 2 * e - k - 2 * s) / 2;
        const int g = int(25 * w);
        const int q = int(14 * w);
        const int l = int(2 * w);
        const int xl = q + (W - s - 2 * q - 2 * l - 2 * g) / 2;
        const int mh = int(62 * h);
        const int ft = int(t - 4 * h);
        const int fh = int(mh + 4 * h);
        leftFader->setGeometry(xu, ft, s, fh);
        unlinkMeter->setGeometry(xu + s, t, k, mh);
        rightFader->setGeometry(xu + s + k, ft, s, fh);
        linkedMeterLeft->setGeometry(xl, t, g, mh);
        linkedFader->setGeometry(xl + l + g, ft, s, fh);
        linkedMeterRight->setGeometry(xl + 2 * l + g + s, t, g, mh);
        const int y = int(88 * h);
        const auto place = [](QWidget* group, int x, int y0, int width) {
            group->setGeometry(x, y0, width, StripGeometry::ratioHeight(group, width));
        };
        const int narrow = int(W - 60 * w);
        place(group1, int(20.1 * double(w)), y, int(W - 40.2 * double(w)));
        place(group2, e, y, narrow);
        place(group3, int(narrow + 10.5 * double(w)), y, narrow);
    }

    QPushButton* link = nullptr;
    Fader* linkedFader = nullptr;
    Fader* leftFader = nullptr;
    Fader* rightFader = nullptr;
    VolumeMeterS1M4* linkedMeterLeft = nullptr;
    VolumeMeterS1M5* linkedMeterRight = nullptr;
    VolumeMeterS1M3* unlinkMeter = nullptr;
    PushButtonGroupS1M4* group1 = nullptr;
    PushButtonGroupS1M8* group2 = nullptr;
    PushButtonGroupS1M8* group3 = nullptr;
    bool linked = false;
    LastSentFloat lastGainLeft;
    LastSentFloat lastGainRight;
    LastSentInt lastMute;
    LastSentInt lastMuteLeft;
    LastSentInt lastMuteRight;
};
