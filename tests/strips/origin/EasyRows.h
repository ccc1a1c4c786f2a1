/*
 * Builds the two rows of strips and wires them to a bench, then offers two helpers that act like a
 * user on any of them. Top and Bottom create their strips first and hand them to a Row, which
 * makes the section, records each strip, connects its attributeChanged signal to the device and
 * registers the observers. The bench is held by reference and must outlive the rows. Constructing
 * a row does not load it: the test calls the bench's load afterwards.
 */
#pragma once

// The Easy page's two strip rows, built as the page builder builds them: "FieldTop"
// (IN 1, IN 2, AUX, BT, OTG IN, Playback 1/2, Playback 3/4) and "FieldBottom" (the
// configuration panel, the effect strip, Loopback 1/2, HP, OTG OUT), add-back off,
// each row registered ahead of its strips, every strip connected to a DeviceR75 on the
// emulated R75 (the playback strips through the relay, as the window connects them).
#include "app/GlobalFont.h"
#include "device/DeviceType1.h"
#include "sections/FieldOriginS1M1.h"
#include "strips/origin/OriginRelay.h"
#include "strips/origin/OriginS1M1.h"
#include "strips/origin/OriginS1M2.h"
#include "strips/origin/OriginS1M3.h"
#include "strips/origin/OriginS1M4.h"
#include "strips/origin/OriginS1M6.h"
#include "strips/origin/OriginS1M7.h"
#include "strips/origin/OriginS1M8.h"
#include "strips/origin/OriginS1M9.h"
#include "support/EasyStripMakers.h"
#include "support/StripBench.h"
#include "widgets/controls/PushButtonS1M7.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <memory>

namespace EasyRows {

using namespace EasyStrips;

// One row with its strips, loaded through the bench.
struct Row
{
    StripBench& bench;
    std::unique_ptr<FieldOriginS1M1> section;

    // Each entry pairs a strip with the device slots it feeds. A strip may name several, as the
    // effect strip does, and is then connected once for each. The list order is also the order of
    // the strips in the section and of their registration.
    Row(StripBench& bench, const QString& name, const QList<QPair<StripBase*, QList<const char*>>>& strips)
        : bench(bench)
    {
        section = std::make_unique<FieldOriginS1M1>(nullptr, QString());
        section->setName(name);
        section->setAdditionSizePercent(90, 25);
        section->setBackgroundVisible(false);
        section->setAdditionVisible(false);
        section->setFont(GlobalFont::font());
        QList<StripBase*> list;
        QList<WorkspaceObserver*> observers{section.get()};
        for (const auto& entry : strips) {
            list.append(entry.first);
            // StripBase is not passed on as an observer directly, so the cast finds that side of
            // the object at run time. It gives null for a strip that is not a WorkspaceObserver,
            // so the strips listed here must be both.
            observers.append(dynamic_cast<WorkspaceObserver*>(entry.first));
            bench.record(entry.first);
            for (const char* slot : entry.second) {
                // "relay" is a marker, not a slot name, and has to be caught before
                // connectToDevice() would receive it.
                if (qstrcmp(slot, "relay") == 0) {
                    // The section is the context object, so the connection ends with it. The
                    // lambda captures the constructor's parameter, which refers to the caller's
                    // bench, and so stays usable after the constructor returns. The device is
                    // looked up at each signal.
                    QObject::connect(entry.first, &StripBase::attributeChanged, section.get(),
                                     [&bench](QString object, QString attribute, QString value) {
                                         OriginRelay::forward(bench.device(), object, attribute, value);
                                     });
                } else {
                    bench.connectToDevice(entry.first, slot);
                }
            }
        }
        section->setWidgetList(list);
        section->addDefaultVisible(list);
        bench.observe(observers);
        section->resize(1000, 300);
    }
};

// The top row's strips.
struct Top
{
    OriginS1M1* in1 = mic<OriginS1M1>(QStringLiteral("Input_IN1"), QStringLiteral("IN1"));
    OriginS1M2* in2 = mic<OriginS1M2>(QStringLiteral("Input_IN2"), QStringLiteral("IN2"));
    OriginS1M9* aux = stereo<OriginS1M9>(QStringLiteral("Input_AUX"), QStringLiteral("AUX"), {9, -10, -52, -90}, 0);
    OriginS1M9* bt = stereo<OriginS1M9>(QStringLiteral("Input_BT"), QStringLiteral("BT"), {0, -10, -89, -89}, -6);
    OriginS1M9* otg =
        stereo<OriginS1M9>(QStringLiteral("Input_OTGIN"), QStringLiteral("OTG IN"), {0, -10, -89, -89}, 0);
    OriginS1M8* pb12 = playback(QStringLiteral("Mixer_PB12"), QStringLiteral("Playback 1/2"));
    OriginS1M8* pb34 = playback(QStringLiteral("Mixer_PB34"), QStringLiteral("Playback 3/4"));
    // Must stay below the strips: members are initialised in declaration order, and the row's
    // initialiser reads the pointers above.
    Row row;

    explicit Top(StripBench& bench)
        : row(bench, QStringLiteral("FieldTop"),
              {{in1, {"in_fieldInput_attributeChanged"}},
               {in2, {"in_fieldInput_attributeChanged"}},
               {aux, {"in_fieldInput_attributeChanged"}},
               {bt, {"in_fieldInput_attributeChanged"}},
               {otg, {"in_fieldInput_attributeChanged"}},
               {pb12, {"relay"}},
               {pb34, {"relay"}}})
    {}
};

// The bottom row's strips.
struct Bottom
{
    OriginS1M3* panel = named(new OriginS1M3, QStringLiteral("ConfigMenuTyro"), QStringLiteral("ConfigMenu"))
                            ->setFont(GlobalFont::font());
    OriginS1M4* effect =
        named(new OriginS1M4, QStringLiteral("Effect"), QStringLiteral("Effect"))->setFont(GlobalFont::font());
    OriginS1M7* lb = loopback();
    OriginS1M6* hp = stereo<OriginS1M6>(QStringLiteral("Output_HP"), QStringLiteral("HP"), {9, -10, -52, -90}, -50);
    OriginS1M6* otg =
        stereo<OriginS1M6>(QStringLiteral("Output_OTGOUT"), QStringLiteral("OTG OUT"), {0, -10, -89, -89}, 0);
    // Last for the same reason as in Top: the strips have to exist before the row takes them.
    Row row;

    explicit Bottom(StripBench& bench)
        : row(bench, QStringLiteral("FieldBottom"),
              {{panel, {"in_Others_attributeChanged"}},
               {effect, {"in_fieldEffect_attributeChanged", "in_fieldMixer_attributeChanged"}},
               {lb, {"in_fieldLoopback_attributeChanged"}},
               {hp, {"in_fieldOutput_attributeChanged"}},
               {otg, {"in_fieldOutput_attributeChanged"}}})
    {}
};

// User actions, as the controls report them.
inline void moveFader(QWidget* strip, double dB)
{
    if (auto* fader = strip->findChild<VSliderS1M2*>(QStringLiteral("widgetLinkedVSlider"))) {
        fader->setValue(float(dB));
        emit fader->valueChanged(float(dB));
    } else if (auto* whole = strip->findChild<VSliderS1M1*>()) {
        whole->setValue(int(dB));
        emit whole->valueChanged(int(dB));
    }
}

// Inverts the present mute state, so calling it twice restores the strip. It needs a strip that
// has a PushButtonS1M7 under this name, as the pointer is used directly.
inline void clickMute(QWidget* strip)
{
    auto* group = strip->findChild<PushButtonS1M7*>(QStringLiteral("widgetPushButtonGroup1"));
    group->setStateMUTEAndEmit(!group->getStateMUTE());
}

} // namespace EasyRows
