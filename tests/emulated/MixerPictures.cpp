// Pictures of the mixer, loopback and output strips in their sections, loaded from a
// fresh workspace as the pages load them (no device: the strips' reports go nowhere):
//   live-mixer-mixa.png, live-mixer-mixb.png  Live mixer (Playback 1/2 hidden on Mix B,
//                                             AUX soloed on Mix A)
//   pro-mixer.png                             Pro mixer, IN unlinked, the rest linked
//   pro-loopback.png, outputs.png             loopback and output sections
#include "app/GlobalFont.h"
#include "sections/FieldLoopbackS1M1.h"
#include "sections/FieldMixerS1M1.h"
#include "sections/FieldOutputS1M1.h"
#include "strips/mixer/LoopbackS1M2.h"
#include "strips/mixer/MixerS1M2.h"
#include "strips/mixer/MixerS1M3.h"
#include "strips/mixer/MixerS1M4.h"
#include "strips/origin/OutputS1M1.h"
#include "strips/origin/OutputS1M3.h"
#include "strips/origin/OutputS1M4.h"
#include "support/StripBench.h"
#include "widgets/controls/PushButtonGroupS1M2.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
// One colour per bus, so buses() can't be asked for more than five. The first also colours the
// audio source of the loopback and output strips.
const QStringList kColours{"#43CF7C", "#00AAFF", "#FFEB3B", "#FF4C00", "#C267E6"};

// The second bus gets the strings "MixB" and "Mix B". The form without a space is the one
// clickBus() is called with. The colours are the bus colour, a darker shade of it, and the bus
// colour again.
QList<MixBusInfo> buses(int count)
{
    QList<MixBusInfo> out;
    for (int i = 0; i < count; ++i) {
        const QColor colour(kColours.at(i));
        out.append({QStringLiteral("Mix") + QChar('A' + i), QStringLiteral("Mix ") + QChar('A' + i), colour,
                    colour.darker(130), colour});
    }
    return out;
}

// Set-up shared by all the sections. The language is handed over by calling the settings handler
// directly, so the pictures are in English without changing any application setting.
template <class Section>
void prepare(Section& section)
{
    section.setAdditionSizePercent(90, 25);
    section.setBackgroundVisible(false);
    section.setFont(GlobalFont::font());
    section.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
}

// Resizes before showing, so the first layout already has the final size. The rounds of event
// processing let layouts that post further layouts come to rest; call it again after a change and
// before a grab.
void settle(QWidget& widget, const QSize& size)
{
    widget.resize(size);
    widget.show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}

// Sends only the release, without a press, at a point just inside the label. sendEvent() delivers
// at once, so the event can live on the stack and the label has handled it when this returns. The
// bus must be one given to setMixList().
void clickBus(FieldMixerS1M1& section, const QString& bus)
{
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(section.mixLabel(bus), &release);
}

// All three drawing functions keep one order: bind the bench, build section and strips, observe,
// load, and only then set meters and other states, so that loading can't replace them.
void liveMixer(const QDir& out)
{
    StripBench bench;
    bench.bind();
    FieldMixerS1M1 section(nullptr, QString());
    section.setName(QStringLiteral("FieldMixer"));
    section.setMixList(buses(5));
    prepare(section);
    section.setAdditionVisible(true);
    QList<MixerBase*> strips;
    QList<WorkspaceObserver*> observers{&section};
    // The first strip has a class of its own and is not in the names list, which is why the loop
    // below looks up names[i - 1]: strip 1 is AUX, strip 5 is Playback 1/2.
    auto* in12 = new MixerS1M3(nullptr, QStringLiteral("Mixer_IN12"));
    strips.append(in12);
    const QList<QPair<QString, QString>> names{{"Mixer_AUX", "AUX"},   {"Mixer_BT", "BT"},
                                               {"Mixer_OTGIN", "OTG IN"}, {"Mixer_FX", "FX"},
                                               {"Mixer_PB12", "Playback 1/2"}};
    for (const auto& [name, label] : names)
        strips.append(new MixerS1M2(nullptr, name));
    for (int i = 0; i < strips.size(); ++i) {
        // Every strip is treated as a MixerS1M2, the first one included, so this relies on
        // MixerS1M3 deriving from it.
        auto* strip = static_cast<MixerS1M2*>(strips[i]);
        strip->setName(i == 0 ? QStringLiteral("Mixer_IN12") : names[i - 1].first);
        strip->setDefaultName(i == 0 ? QStringLiteral("IN") : names[i - 1].second);
        strip->setFont(GlobalFont::font());
        strip->setChannelNameEditable(false);
        observers.append(strip);
    }
    section.setWidgetList(strips);
    // Each strip starts out visible on each bus; hiding one on a single bus is done later.
    for (const MixBusInfo& bus : buses(5))
        section.addDefaultVisible(bus.name, strips);
    bench.observe(observers);
    bench.load();
    in12->setBalanceLeft(60, false)->setBalanceRight(140, false);
    static_cast<MixerS1M2*>(strips[1])->setSoloAndEmit(true);
    for (int i = 0; i < strips.size(); ++i) {
        // Each strip gets other levels, so mixed-up meters would show: strip 0 has -120 and -160,
        // strip 5 has -320 and -310.
        static_cast<MixerS1M2*>(strips[i])->setMeterLevelLeft(-120 - 40 * i);
        static_cast<MixerS1M2*>(strips[i])->setMeterLevelRight(-160 - 30 * i);
    }
    settle(section, QSize(1000, 420));
    section.grab().save(out.filePath(QStringLiteral("live-mixer-mixa.png")));
    // The bus is switched before the strip reports itself hidden, because the hiding is meant for
    // Mix B; the picture of Mix A has already been saved.
    clickBus(section, QStringLiteral("MixB"));
    // Emits the strip's own signal from outside, standing in for the user hiding it.
    emit strips.last()->attributeChanged(QStringLiteral("Playback 1/2"), QStringLiteral("Hide"), QStringLiteral("1"));
    settle(section, QSize(1000, 420));
    section.grab().save(out.filePath(QStringLiteral("live-mixer-mixb.png")));
}

// Like liveMixer(), but with three buses and one strip class, so the names map straight to the
// strips without an index offset.
void proMixer(const QDir& out)
{
    StripBench bench;
    bench.bind();
    FieldMixerS1M1 section(nullptr, QString());
    section.setName(QStringLiteral("FieldMixer"));
    section.setMixList(buses(3));
    prepare(section);
    section.setAdditionVisible(true);
    const QList<QPair<QString, QString>> names{
        {"Mixer_IN12", "IN"}, {"Mixer_AUX", "AUX"}, {"Mixer_PB12", "Playback 1/2"}, {"Mixer_PB34", "Playback 3/4"}};
    QList<MixerBase*> strips;
    QList<WorkspaceObserver*> observers{&section};
    for (const auto& [name, label] : names) {
        auto* strip = new MixerS1M4(nullptr, name);
        strip->setName(name);
        strip->setDefaultName(label);
        strip->setFont(GlobalFont::font());
        strip->setChannelNameEditable(false);
        // Only the IN strip starts unlinked. This is a default, so it is set before the workspace
        // is loaded.
        strip->setLinkDefault(name != QLatin1String("Mixer_IN12"));
        strips.append(strip);
        observers.append(strip);
    }
    section.setWidgetList(strips);
    for (const MixBusInfo& bus : buses(3))
        section.addDefaultVisible(bus.name, strips);
    bench.observe(observers);
    bench.load();
    // The levels fall from -100 and -180 on the first strip to -250 and -300 on the fourth.
    for (int i = 0; i < strips.size(); ++i)
        static_cast<MixerS1M4*>(strips[i])->setMeterLevelLeft(-100 - 50 * i)->setMeterLevelRight(-180 - 40 * i);
    settle(section, QSize(900, 440));
    section.grab().save(out.filePath(QStringLiteral("pro-mixer.png")));
}

// Two sections share one bench here: both go into the same observer list, so a single load()
// serves the loopback and the output strips.
void loopbackAndOutputs(const QDir& out)
{
    StripBench bench;
    bench.bind();
    FieldLoopbackS1M1 loopback(nullptr, QString());
    loopback.setName(QStringLiteral("FieldLoopback"));
    prepare(loopback);
    loopback.setAdditionVisible(false);
    QList<LoopbackBase*> loops;
    QList<WorkspaceObserver*> observers{&loopback};
    for (int i = 0; i < 4; ++i) {
        auto* strip = new LoopbackS1M2;
        // Numbers the channels in pairs: i = 1 gives "Loopback_LB34" and the label "Loopback 3/4".
        strip->setName(QStringLiteral("Loopback_LB%1%2").arg(2 * i + 1).arg(2 * i + 2));
        strip->setDefaultName(QStringLiteral("Loopback %1/%2").arg(2 * i + 1).arg(2 * i + 2));
        strip->setFont(GlobalFont::font());
        strip->setDefaultAudioSource(QStringLiteral("Mix A"))
            ->addAudioSourceMenu(QStringLiteral("Mixer"), {"Mix A", "Mix B", "Mix C"})
            ->setChannelNameEditable(false)
            ->setFloorGainOnMute(true)
            ->setFloorGain(-90);
        strip->setAudioSourceColor(QColor(kColours.at(0)));
        loops.append(strip);
        observers.append(strip);
    }
    loopback.setWidgetList(loops);
    loopback.addDefaultVisible(loops);

    FieldOutputS1M1 outputs(nullptr, QString());
    outputs.setName(QStringLiteral("FieldOutput"));
    prepare(outputs);
    outputs.setAdditionVisible(false);
    auto* liveHp = new OutputS1M1;
    auto* proHp = new OutputS1M4;
    auto* proOtg = new OutputS1M3;
    // The three strips are of different classes but share OutputS1M1 as a base, so one loop can
    // set them up. Each keeps a name of its own, the two HP strips included.
    const QList<QPair<OutputS1M1*, QString>> list{
        {liveHp, "Output_HP"}, {proHp, "Output_HP_Pro"}, {proOtg, "Output_OTGOUT"}};
    QList<OutputBase*> outs;
    observers.append(&outputs);
    for (const auto& [strip, name] : list) {
        strip->setName(name);
        // The label is picked by name for OTG OUT and by pointer for the Pro headphone strip; what
        // remains is "HP".
        strip->setDefaultName(name == QLatin1String("Output_OTGOUT") ? QStringLiteral("OTG OUT")
                              : strip == proHp                        ? QStringLiteral("HP (Pro)")
                                                                      : QStringLiteral("HP"));
        strip->setFont(GlobalFont::font());
        strip->setDefaultAudioSource(QStringLiteral("Mix A"))
            ->addAudioSourceMenu(QStringLiteral("Mixer"), {"Mix A", "Mix B", "Mix C"})
            ->setGainRange(9, -10, -52, -90)
            ->setGainDefault(-20)
            ->setChannelNameEditable(false)
            ->setOverlayVisible(strip == proOtg);
        strip->setAudioSourceColor(QColor(kColours.at(0)));
        outs.append(strip);
        observers.append(strip);
    }
    outputs.setWidgetList(outs);
    outputs.addDefaultVisible(outs);
    bench.observe(observers);
    bench.load();
    // Clicks the link button of the second strip, Loopback 3/4, after loading, so the change goes
    // through the button's own handling and the picture shows that strip beside unclicked ones.
    static_cast<LoopbackS1M2*>(loops[1])->findChild<QPushButton*>(QStringLiteral("pushButtonLink"))->click();
    for (int i = 0; i < loops.size(); ++i)
        static_cast<LoopbackS1M2*>(loops[i])->setMeterLevelLeft(-100 - 60 * i)->setMeterLevelRight(-150 - 50 * i);
    liveHp->setMeterLevelLeft(-120)->setMeterLevelRight(-180);
    proHp->setMeterLevelLeft(-120)->setMeterLevelRight(-180);
    // Only the Pro headphone strip gets equalizer levels and has its equalizer switched on.
    proHp->setEqMeterLevelLeft(-200)->setEqMeterLevelRight(-260);
    proHp->setEq(true);
    settle(loopback, QSize(800, 420));
    loopback.grab().save(out.filePath(QStringLiteral("pro-loopback.png")));
    settle(outputs, QSize(600, 420));
    outputs.grab().save(out.filePath(QStringLiteral("outputs.png")));
}
} // namespace

// Called by the strip gallery with its output folder.
void drawMixerPictures(const QDir& out)
{
    // The working folder moves to a scratch folder, so files written under relative paths land
    // there and vanish afterwards. A relative out would be resolved there too, so callers need to
    // pass an absolute path.
    QTemporaryDir scratch;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(scratch.path());
    // Each call builds its own bench and sections and destroys them on return, before the next
    // begins.
    liveMixer(out);
    proMixer(out);
    loopbackAndOutputs(out);
    // Restored before scratch is destroyed, so the process isn't left in a deleted folder.
    QDir::setCurrent(previous);
}
