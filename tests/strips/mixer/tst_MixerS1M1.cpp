// The stereo mixer strip with button rows, made through its meta-type as no page builds
// it, placed in a five-bus mixer section and connected to a DeviceR75 on the emulated R75.
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "app/WorkspaceSubject.h"
#include "device/DeviceType1.h"
#include "sections/FieldMixerS1M1.h"
#include "strips/mixer/MixerS1M1.h"
#include "support/StripBench.h"
#include "widgets/controls/PushButtonS1M2.h"
#include "widgets/controls/PushButtonS1M6.h"
#include "widgets/gauges/DialS1M3.h"
#include "widgets/gauges/VSliderS1M1.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSlider>

#include <memory>

using Triple = QStringList;

namespace {
constexpr int kUnity = 33554432;
constexpr int kHalf = 16777216;
// The first bus is the current one after a load, so the tests below act on MixA until they switch.
const QStringList kBuses{"MixA", "MixB", "MixC", "MixD", "MixE"};
} // namespace

// The strip has no page of its own, so Page supplies the smallest setting it needs: one section,
// five buses and this strip visible on each of them. The tests then follow a first load into the
// settings file, button presses into gain triples, and a bus switch into the choice between the
// linked and unlinked layouts.
class TstMixerS1M1 : public QObject
{
    Q_OBJECT

    struct Page
    {
        StripBench bench;
        std::unique_ptr<FieldMixerS1M1> section;
        MixerS1M1* strip = nullptr;

        Page()
        {
            bench.bind();
            if (!bench.startDevice())
                qFatal("no emulated device");
            section = std::make_unique<FieldMixerS1M1>(nullptr, QString());
            section->setName(QStringLiteral("FieldMixer"));
            QList<MixBusInfo> buses;
            // The label is the bus name with a space inserted at index 3, so "MixA" is shown as
            // "Mix A".
            for (const QString& bus : kBuses)
                buses.append({bus, QString(bus).insert(3, ' '), QColor("#43CF7C"), QColor("#43CF7C"),
                              QColor("#43CF7C")});
            section->setMixList(buses);
            section->setFont(GlobalFont::font());
            // newInstance() works only through a constructor marked Q_INVOKABLE and returns null
            // without a matching one. The cast passes that null on, so the check below catches
            // both a failed construction and a wrong type.
            QObject* made = MixerS1M1::staticMetaObject.newInstance();
            strip = qobject_cast<MixerS1M1*>(made);
            if (!strip)
                qFatal("no meta-type construction");
            strip->setName(QStringLiteral("Mixer_PB12"));
            strip->setDefaultName(QStringLiteral("Playback 1/2"));
            section->setWidgetList({strip});
            for (const QString& bus : kBuses)
                section->addDefaultVisible(bus, {strip});
            bench.observe({section.get(), strip});
            bench.record(strip);
            bench.connectToDevice(strip, "in_fieldMixer_attributeChanged");
        }
        // Call after load(): a first load alone sends 20 gains, which would otherwise be mixed
        // into the comparison.
        void settle()
        {
            bench.framesSinceLastCheck();
            bench.clearTriples();
        }
    };

private slots:
    void firstLoadWritesFourteenKeysPerBus()
    {
        Page page;
        page.bench.load();
        // The writes the store gathers, made.
        WorkspaceSubject::instance().settle();
        // Opens the file separately instead of asking the store, so the count shows what was
        // really written. This is why the gathered writes must be flushed first.
        QSettings file(page.bench.filePath(), QSettings::IniFormat);
        file.beginGroup("Mixer_PB12");
        QStringList perBus = file.childKeys();
        // These two keys belong to the strip as a whole. Without them the rest divides evenly: 14
        // keys × 5 buses = 70.
        perBus.removeAll("Mixer_PB12");
        perBus.removeAll("ChannelName");
        QCOMPARE(perBus.size(), 70);
        QVERIFY(!perBus.contains("MixA_ANTI"));
        // Four gains for each of five buses. The current bus is sent last, so the final triple is
        // MixA's fourth cell, which is unity for a linked strip.
        QCOMPARE(page.bench.sent().size(), 20);
        QCOMPARE(page.bench.sent().last(), (Triple{"Mixer_PB12", "MixA_GainMRCR", QString::number(kUnity)}));
    }

    void soloMuteAndLink()
    {
        Page page;
        page.bench.load();
        page.settle();
        auto* row = page.strip->findChild<PushButtonS1M2*>("widgetPushButtonGroup1");
        row->setStateSOLOAndEmit(true);
        QCOMPARE(page.bench.stored("Mixer_PB12", "MixA_SOLO").toBool(), true);
        // Solo leaves the strip as one attribute without a bus prefix and no gain changes with it,
        // although the store keeps it per bus as MixA_SOLO.
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Mixer_PB12", "Solo", "1"}}));
        row->setStateSOLOAndEmit(false);
        page.bench.clearTriples();
        // The MUTE handler sends even when the solo bookkeeping stores nothing.
        row->setStateMUTEAndEmit(true);
        // While linked, the crossed cells are already 0, so muting sends only the two cells that
        // held unity.
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Mixer_PB12", "MixA_GainMLCL", "0"},
                                                   {"Mixer_PB12", "MixA_GainMRCR", "0"}}));
        row->setStateMUTEAndEmit(false);
        page.bench.clearTriples();
        page.strip->findChild<QPushButton*>("pushButtonLink")->click();
        QCOMPARE(page.bench.stored("Mixer_PB12", "MixA_Link").toBool(), false);
        QCOMPARE(page.strip->findChild<DialS1M3*>("widgetDialLeft")->getValue(), 50.0f);
        // Leaving the linked layout moves the pans from the two ends to 50 and 50. Each cell then
        // changes, from unity or from 0 to half, so all four are sent.
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Mixer_PB12", "MixA_GainMLCL", QString::number(kHalf)},
                                                   {"Mixer_PB12", "MixA_GainMLCR", QString::number(kHalf)},
                                                   {"Mixer_PB12", "MixA_GainMRCL", QString::number(kHalf)},
                                                   {"Mixer_PB12", "MixA_GainMRCR", QString::number(kHalf)}}));
        page.bench.clearTriples();
        page.strip->findChild<PushButtonS1M6*>("widgetPushButtonGroup2")->setStateMUTELeftAndEmit(true);
        // This row acts on one channel: the left channel's cells drop to 0, while the right
        // channel's keep their halves and are not resent.
        QCOMPARE(page.bench.sent(), (QList<Triple>{{"Mixer_PB12", "MixA_GainMLCL", "0"},
                                                   {"Mixer_PB12", "MixA_GainMRCL", "0"}}));
    }

    void loadBusToAnUnlinkedBusSwitchesSilently()
    {
        Page page;
        page.bench.load();
        // Changes the stored link of a bus that is not current, so the linked fader must still be
        // showing before the switch. It comes ahead of settle() so that anything it emits is
        // discarded.
        page.strip->saveValue("MixB_Link", false);
        page.settle();
        QVERIFY(!page.strip->findChild<QWidget*>("widgetLinkedVSlider")->isHidden());
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(page.section->mixLabel("MixB"), &release);
        // The layout follows the stored link of the new bus, but switching is only a change of
        // view and must not alter the device.
        QVERIFY(page.bench.sent().isEmpty());
        QVERIFY(page.strip->findChild<QWidget*>("widgetLinkedVSlider")->isHidden());
        QVERIFY(!page.strip->findChild<QWidget*>("widgetUnlinkMeter")->isHidden());
        page.strip->findChild<VSliderS1M1*>("widgetUnlinkVSliderRight")->findChild<QSlider*>()->setValue(-20);
        // Only the right fader moved, yet four cells go out, because the first change after a
        // switch sends the whole matrix of the bus.
        QCOMPARE(page.bench.sent().size(), 4);
    }
};

DECKHAND_TEST_MAIN(TstMixerS1M1)
#include "tst_MixerS1M1.moc"
