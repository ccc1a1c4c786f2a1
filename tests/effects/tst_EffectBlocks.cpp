/*
 * Tests the effect blocks for noise reduction, reverb and the compact compressor, from the stored
 * workspace through the block to the frames on the wire and back. Most noise and reverb tests use
 * Rig, which ties a block to a workspace and an emulated R75: start() connects, load() applies the
 * workspace, report() plays a device report and settle() collects what was written. A type goes
 * out before its values, because the values belong to the type just chosen. Reports change the
 * display and the stored values but are not sent back. The last test checks the effect description
 * tables against the reports the device classes build.
 */
#include "support/StyleChangeCounter.h"
#include "support/TestMain.h"

#include "effects/CompressorS1M1.h"
#include "effects/EffectReports.h"
#include "effects/EffectRig.h"
#include "effects/EffectS1M3.h"
#include "effects/EffectS1M4.h"
#include "effects/EffectS1M5.h"
#include "effects/TypedEffectTable.h"
#include "widgets/gauges/Chart.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>

using namespace EffectRig;

// Lets a test data column hold a pointer to a description table and QFETCH read it back.
Q_DECLARE_METATYPE(const TypedEffectTable*)

// The Mobile page's effect blocks as its builder sets them up: name, default name,
// save-notify and font in one chain, registered with a workspace in a fresh folder, their
// triples going to a real DeviceR75 on the emulated R75 and reports coming back through
// the reader thread.
class TstEffectBlocks : public QObject
{
    Q_OBJECT

    template <typename Block>
    struct Rig
    {
        Device device;
        Workspace workspace;
        Block block;
        // Created in start() after the block has been set up, so that signals from the setup
        // itself are not recorded. It is null until start() has opened the device.
        std::unique_ptr<QSignalSpy> triples;
        // Counts handled reports. The block is the context of the connection, so the handler runs
        // in the block's thread, the same one that reads the counter, and a plain int is enough.
        int received = 0;

        // Has to succeed before any other method is used, hence the QVERIFY around each call. It
        // returns false just when the device cannot be opened, and then neither the spy nor the
        // connections exist. The route is the EffectReports function for the block type; its
        // result is ignored, so a report it does not know still counts as received.
        bool start(const QString& name, const QString& label, bool (*route)(Block&, quint16, qint32))
        {
            if (!device.open(EmulatedModel::R75))
                return false;
            block.setName(name)->setDefaultName(label)->setSaveNotify(false);
            block.setFont(QFont());
            block.setApplyOnLoad(false);
            block.resize(206, 474);
            triples = std::make_unique<QSignalSpy>(&block, &EffectBase::attributeChanged);
            QObject::connect(&block, SIGNAL(attributeChanged(QString, QString, QString)), device.r75(),
                             SLOT(in_fieldEffect_attributeChanged(QString, QString, QString)), Qt::UniqueConnection);
            QObject::connect(device.object.get(), &DeviceType1::newFrameReceived, &block,
                             [this, route](DeviceType1::FrameInfo frame) {
                                 route(block, quint16(frame.address), frame.value);
                                 ++received;
                             });
            return true;
        }
        // Can be called again on the same rig to reload what the workspace holds by then; some
        // tests do this to check that reports were stored well enough to survive a load.
        void load(bool apply)
        {
            block.setApplyOnLoad(apply);
            workspace.open({&block});
        }
        QVariant stored(const QString& key) const { return workspace.stored(block.objectName(), key); }
        // Returns once the block has handled the report, so callers can check the block straight
        // away. The target is taken before sending, so a fast report cannot be missed. On a
        // timeout the macro marks the test as failed but leaves this method alone, and the calling
        // test goes on.
        void report(quint16 address, qint32 value)
        {
            const int target = received + 1;
            device.emulated->sendFrame(address, value);
            QTRY_VERIFY_WITH_TIMEOUT(received >= target, 10000);
        }
        // Everything sent so far, once written (the writer keeps the order, so a marker
        // frame queued behind it shows when); the markers themselves left out.
        Frames settle()
        {
            // The value grows with each call, so the search below cannot be satisfied by a marker
            // from an earlier call.
            const EmulatedDevice::Frame marker{0x7F7F, ++markers};
            device.object->sendFrame({marker.address, marker.value, 0x01, 0x01, 0x20});
            QElapsedTimer timer;
            timer.start();
            // Waits in slices of 100 ms and looks again. If the marker is written between the
            // check and the wait, no further report may come, and a short slice keeps that case
            // cheap. After 10 seconds the loop gives up and the frames written so far are
            // returned, so a stuck writer shows as a mismatch in the test.
            while (!device.emulated->writtenFrames().contains(marker) && timer.elapsed() < 10000)
                device.emulated->waitForWrittenReports(device.emulated->writtenReportCount() + 1, 100);
            // The list starts at the beginning of the test, not at the previous call. Tests that
            // want the later frames take count() first and cut with mid().
            Frames all;
            for (const EmulatedDevice::Frame& frame : device.emulated->writtenFrames())
                if (frame.address != marker.address)
                    all.append(frame);
            return all;
        }
        // The number of frames without markers, and so the index at which the next frame will
        // stand in the list from settle().
        int count() { return int(settle().size()); }
        int markers = 0;
    };

    using NoiseRig = Rig<EffectS1M3>;
    using ReverbRig = Rig<EffectS1M4>;

private slots:
    void initTestCase() { QCOMPARE(HidDevice::init(), 0); }
    void init() { FakeHid::reset(); }
    void cleanupTestCase() { HidDevice::exit(); }

    // On first use the defaults are stored even though nothing is sent: Bypass as the type, and
    // separate levels for NC1, NC2 and Bypass. With apply-on-load off the device keeps its own
    // state until the user or a later push changes it.
    void noiseFirstUseWithoutApplySendsNothing()
    {
        NoiseRig rig;
        QVERIFY(rig.start("Effect_NC", "NC", &EffectReports::noiseReductionR75));
        rig.load(false);
        QVERIFY(rig.triples->isEmpty());
        QVERIFY(rig.settle().isEmpty());
        QCOMPARE(rig.stored("Effect_NC").toBool(), true);
        QCOMPARE(rig.stored("ChannelName").toString(), QStringLiteral("NC"));
        QCOMPARE(rig.stored("NoiseReductionNC1").toInt(), 15);
        QCOMPARE(rig.stored("NoiseReductionNC2").toInt(), 30);
        QCOMPARE(rig.stored("NoiseReductionBypass").toInt(), 1);
        QCOMPARE(rig.stored("NoiseReductionType").toString(), QStringLiteral("Bypass"));
        QVERIFY(rig.block.form().pushButtonBypassNoise->isChecked());
        QVERIFY(!rig.block.form().dialNoiseReduction->isEnabled());
        QCOMPARE(rig.block.form().ncWidget->styleSheet(),
                 QStringLiteral("QWidget#ncWidget{image:url(:/Image/PushButtonGroup/PBG5_0.png);}"));
    }

    // The blocks keep the workspace without "Save_" echoes, whatever save-notify says.
    void blockLoadsEchoNothing()
    {
        NoiseRig rig;
        QVERIFY(rig.start("Effect_NC", "NC", &EffectReports::noiseReductionR75));
        // Switched on after start(), which turns it off. The load must still emit no more than the
        // type and its level, 30 as the first-use level of NC2, and must leave the setting on
        // afterwards.
        rig.block.setSaveNotify(true);
        rig.workspace.prepare("Effect_NC", {{"Effect_NC", true}, {"NoiseReductionType", "NC2"}});
        rig.load(true);
        QCOMPARE(triples(*rig.triples),
                 (QList<Triple>{{"Effect_NC", "NoiseReductionType", "NC2"}, {"Effect_NC", "NoiseReduction", "30"}}));
        QVERIFY(rig.block.isSaveNotify());
    }

    // The type goes to 0x4407 as a code (Bypass 0, NC1 15, NC2 30) and the level to 0x4406. The
    // code of a type equals its first-use level for NC1 and NC2, so a row such as 15 followed by
    // 15 is a type and then a level, not a repeat.
    void noiseLoadApplies_data()
    {
        QTest::addColumn<StoredValues>("stored");
        QTest::addColumn<Frames>("expected");
        QTest::addColumn<float>("dial");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("NC2 at 42") << StoredValues{{"Effect_NC", true},
                                                   {"NoiseReductionType", "NC2"},
                                                   {"NoiseReductionNC2", 42}}
                                   << frames({{0x4407, 30}, {0x4406, 42}}) << 42.0f << true;
        // Under Bypass the level sent and shown is that of NC1, the type it returns to: 22 here,
        // with the dial disabled.
        QTest::newRow("bypass") << StoredValues{{"Effect_NC", true},
                                                {"NoiseReductionType", "Bypass"},
                                                {"NoiseReductionNC1", 22}}
                                << frames({{0x4407, 0}, {0x4406, 22}}) << 22.0f << false;
        QTest::newRow("NC1 missing level") << StoredValues{{"Effect_NC", true}, {"NoiseReductionType", "NC1"}}
                                           << frames({{0x4407, 15}, {0x4406, 15}}) << 15.0f << true;
        // A fractional level is cut, not rounded: 20.7 is sent and shown as 20.
        QTest::newRow("NC1 at 20.7") << StoredValues{{"Effect_NC", true},
                                                     {"NoiseReductionType", "NC1"},
                                                     {"NoiseReductionNC1", 20.7}}
                                     << frames({{0x4407, 15}, {0x4406, 20}}) << 20.0f << true;
        // The text "inf" converts to an infinite number, which is no usable level, so the load
        // takes NC2's first-use 30.
        QTest::newRow("NC2 at inf") << StoredValues{{"Effect_NC", true},
                                                    {"NoiseReductionType", "NC2"},
                                                    {"NoiseReductionNC2", "inf"}}
                                    << frames({{0x4407, 30}, {0x4406, 30}}) << 30.0f << true;
    }

    void noiseLoadApplies()
    {
        QFETCH(StoredValues, stored);
        QFETCH(Frames, expected);
        QFETCH(float, dial);
        QFETCH(bool, enabled);
        NoiseRig rig;
        QVERIFY(rig.start("Effect_NC", "NC", &EffectReports::noiseReductionR75));
        rig.workspace.prepare("Effect_NC", stored);
        rig.load(true);
        QCOMPARE(rig.settle(), expected);
        QCOMPARE(rig.block.form().dialNoiseReduction->getValue(), dial);
        QCOMPARE(rig.block.form().dialNoiseReduction->isEnabled(), enabled);
    }

    // Follows one block through a repeated choice, Bypass on and off, and a change of type, then
    // compares the whole run of frames at the end.
    void noiseUserChoices()
    {
        NoiseRig rig;
        QVERIFY(rig.start("Effect_NC", "NC", &EffectReports::noiseReductionR75));
        rig.workspace.prepare("Effect_NC",
                              {{"Effect_NC", true}, {"NoiseReductionType", "NC1"}, {"NoiseReductionNC1", 20}});
        rig.load(true);
        QCOMPARE(rig.settle(), frames({{0x4407, 15}, {0x4406, 20}}));
        const EffectS1M3::Form& form = rig.block.form();
        rig.triples->clear();
        // NC1 is already the chosen type, so the click must send nothing.
        form.pushButtonNC1->click();
        QVERIFY(rig.triples->isEmpty());

        // Bypass sends its type and no level. The dial is disabled but keeps 20, and that value is
        // also stored under Bypass's own key.
        form.pushButtonBypassNoise->click();
        QCOMPARE(EffectRig::triples(*rig.triples), (QList<Triple>{{"Effect_NC", "NoiseReductionType", "Bypass"}}));
        QCOMPARE(rig.stored("NoiseReductionBypass").toInt(), 20);
        QVERIFY(form.pushButtonBypassNoise->isChecked());
        QVERIFY(!form.dialNoiseReduction->isEnabled());
        QCOMPARE(form.dialNoiseReduction->getValue(), 20.0f);
        QCOMPARE(form.ncBypassWidget->styleSheet(),
                 QStringLiteral("QWidget#ncBypassWidget{image:url(:/Image/PushButtonGroup/PBG3_1.png);}"));

        // A chosen type shows its own level and sends it after the type.
        rig.triples->clear();
        // A second click on Bypass returns to the type chosen before it, here NC1 with its level
        // of 20.
        form.pushButtonBypassNoise->click();
        QCOMPARE(EffectRig::triples(*rig.triples),
                 (QList<Triple>{{"Effect_NC", "NoiseReductionType", "NC1"}, {"Effect_NC", "NoiseReduction", "20"}}));
        QVERIFY(!form.pushButtonBypassNoise->isChecked());

        form.pushButtonNC2->click();
        QCOMPARE(rig.stored("NoiseReductionType").toString(), QStringLiteral("NC2"));
        QCOMPARE(form.ncWidget->styleSheet(),
                 QStringLiteral("QWidget#ncWidget{image:url(:/Image/PushButtonGroup/PBG5_3.png);}"));
        // NC2 has no stored level yet, so its first-use 30 appears rather than NC1's 20.
        QCOMPARE(form.dialNoiseReduction->getValue(), 30.0f);
        // The first two frames are from the load. The rest are Bypass (0), back to NC1 (15, then
        // level 20) and NC2 (30, then level 30).
        QCOMPARE(rig.settle().mid(2), frames({{0x4407, 0}, {0x4407, 15}, {0x4406, 20}, {0x4407, 30}, {0x4406, 30}}));
    }

    // After a level report the device holds the reported level: moving the dial back to
    // the level last sent sends it again.
    void reportedLevelCountsAsSent()
    {
        NoiseRig rig;
        QVERIFY(rig.start("Effect_NC", "NC", &EffectReports::noiseReductionR75));
        rig.workspace.prepare("Effect_NC",
                              {{"Effect_NC", true}, {"NoiseReductionType", "NC1"}, {"NoiseReductionNC1", 20}});
        rig.load(true);
        rig.settle();
        const int before = rig.count();
        rig.report(0x4406, 30);
        QCOMPARE(rig.stored("NoiseReductionNC1").toInt(), 30);
        QCOMPARE(rig.block.form().dialNoiseReduction->getValue(), 30.0f);
        QCOMPARE(rig.count(), before);
        // The load sent 20 and the report then moved the dial to 30, so ten notches down land on
        // 20 again. If the block compared the new level with the one it last sent, it would drop
        // the frame and the device would stay at 30.
        wheel(rig.block.form().dialNoiseReduction, -10);
        QCOMPARE(rig.settle().mid(before), frames({{0x4406, 20}}));
    }

    // A reported type decides under which key the next reported level is stored, so the order of
    // the reports matters: 44 after type 30 goes to NC2, and 50 after type 45 goes to NC3.
    void noiseTypeReports()
    {
        NoiseRig rig;
        QVERIFY(rig.start("Effect_NC", "NC", &EffectReports::noiseReductionR75));
        rig.load(false);
        const int before = rig.count();
        rig.report(0x4407, 30);
        QCOMPARE(rig.stored("NoiseReductionType").toString(), QStringLiteral("NC2"));
        QVERIFY(!rig.block.form().pushButtonBypassNoise->isChecked());
        QVERIFY(rig.block.form().dialNoiseReduction->isEnabled());
        rig.report(0x4406, 44);
        QCOMPARE(rig.stored("NoiseReductionNC2").toInt(), 44);
        // NC3, which has no button here: no button lit, and its level kept under its own key,
        // as the Live page keeps it, so that the next load shows what the device holds.
        rig.report(0x4407, 45);
        QCOMPARE(rig.stored("NoiseReductionType").toString(), QStringLiteral("NC3"));
        QCOMPARE(rig.block.form().ncWidget->styleSheet(), QStringLiteral("QWidget#ncWidget{image:url();}"));
        rig.report(0x4406, 50);
        QCOMPARE(rig.block.form().dialNoiseReduction->getValue(), 50.0f);
        QVERIFY(!rig.workspace.stored("Effect_NC", "").isValid());
        QCOMPARE(rig.stored("NoiseReductionNC3").toInt(), 50);
        // The level reported under NC3 must not overwrite the one kept for NC2.
        QCOMPARE(rig.stored("NoiseReductionNC2").toInt(), 44);
        QVERIFY(rig.triples->isEmpty());
        // A user's move under it is stored and sent like any other type's.
        wheel(rig.block.form().dialNoiseReduction, 1);
        QCOMPARE(rig.settle().mid(before), (Frames{{0x4406, 51}}));
        QCOMPARE(rig.stored("NoiseReductionNC3").toInt(), 51);
        // The next load shows and sends what the device holds.
        rig.load(true);
        QCOMPARE(rig.block.form().dialNoiseReduction->getValue(), 51.0f);
    }

    // A change made on the device itself arrives as a report, like the state dump.
    void deviceSideChange()
    {
        NoiseRig rig;
        QVERIFY(rig.start("Effect_NC", "NC", &EffectReports::noiseReductionR75));
        rig.load(false);
        // Both changes have to arrive before the checks, and the target is set before either is
        // made. The type comes first so that 33 is stored as NC1's level.
        const int target = rig.received + 2;
        rig.device.emulated->deviceSideChange(0x4407, 15);
        rig.device.emulated->deviceSideChange(0x4406, 33);
        QTRY_VERIFY_WITH_TIMEOUT(rig.received >= target, 10000);
        QCOMPARE(rig.device.emulated->registerValue(0x4406), 33);
        QCOMPARE(rig.block.currentType(), QStringLiteral("NC1"));
        QCOMPARE(rig.stored("NoiseReductionNC1").toInt(), 33);
        QCOMPARE(rig.block.form().dialNoiseReduction->getValue(), 33.0f);
        QVERIFY(rig.triples->isEmpty());
    }

    // A language the block has no texts for leaves the present ones alone: after German the label
    // still reads Chinese. The denoise dialog differs here, as it empties its label for French.
    void noiseTexts()
    {
        EffectS1M3 block;
        block.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("Chinese"));
        QCOMPARE(block.form().lineEditNoiseReduction->text(), QStringLiteral("降噪"));
        QCOMPARE(block.form().labelNoiseClass->text(), QStringLiteral("降噪量"));
        block.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("German"));
        QCOMPARE(block.form().labelNoiseClass->text(), QStringLiteral("降噪量"));
        block.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
        QCOMPARE(block.form().lineEditNoiseReduction->text(), QStringLiteral("Noise Reduction"));
        QCOMPARE(block.form().labelNoiseClass->text(), QStringLiteral("Level"));
    }

    // The type goes to 0x440B (Bypass 1, STUDIO 2, LIVE 3, HALL 4), followed by dry/wet at 0x4408,
    // room at 0x4409, decay at 0x440A and width at 0x440F. Room is stored under keys that start
    // with "Reverb", and width is sent in hundredths, so 0.55 becomes 55.
    void reverbLoads_data()
    {
        QTest::addColumn<bool>("apply");
        QTest::addColumn<StoredValues>("stored");
        QTest::addColumn<Frames>("expected");
        QTest::newRow("HALL") << true
                              << StoredValues{{"Effect_Reverb", true}, {"ReverbType", "HALL"}, {"DryWetHall", 45},
                                              {"DecayHall", 9},        {"ReverbHall", 3},      {"WidthHall", 0.55}}
                              << frames({{0x440B, 4}, {0x4408, 45}, {0x4409, 3}, {0x440A, 9}, {0x440F, 55}});
        // Bypassed, the values of the type it returns to: those its disabled dials show.
        QTest::newRow("fresh") << true << StoredValues{}
                               << frames({{0x440B, 1}, {0x4408, 30}, {0x4409, 4}, {0x440A, 11}, {0x440F, 70}});
        // As with the noise level, the fraction is cut: a room of 4.9 goes out as 4. The three
        // values that are not stored take their first-use values.
        QTest::newRow("room 4.9") << true
                                  << StoredValues{{"Effect_Reverb", true}, {"ReverbType", "LIVE"}, {"ReverbLive", 4.9}}
                                  << frames({{0x440B, 3}, {0x4408, 30}, {0x4409, 4}, {0x440A, 11}, {0x440F, 70}});
        // A stored value beyond its dial is sent as the dial holds it.
        QTest::newRow("dry/wet beyond the dial")
            << true << StoredValues{{"Effect_Reverb", true}, {"ReverbType", "LIVE"}, {"DryWetLive", 130}}
            << frames({{0x440B, 3}, {0x4408, 100}, {0x4409, 4}, {0x440A, 11}, {0x440F, 70}});
        QTest::newRow("not applied") << false << StoredValues{{"Effect_Reverb", true}, {"ReverbType", "HALL"}}
                                     << Frames();
    }

    void reverbLoads()
    {
        QFETCH(bool, apply);
        QFETCH(StoredValues, stored);
        QFETCH(Frames, expected);
        ReverbRig rig;
        QVERIFY(rig.start("Effect_Reverb", "Reverb", &EffectReports::reverbR75));
        // The "fresh" row stores nothing, so prepare() is skipped and the block meets a workspace
        // without an entry for it.
        if (!stored.isEmpty())
            rig.workspace.prepare("Effect_Reverb", stored);
        rig.load(apply);
        QCOMPARE(rig.settle(), expected);
        // This holds for the "fresh" row alone. The type is Bypass, yet the dials show the values
        // of STUDIO, the type it returns to; Bypass has stored values of its own, such as a decay
        // of 0, which must not reach the dials.
        if (stored.isEmpty()) {
            // The disabled dials show the STUDIO values.
            const EffectS1M4::Form& form = rig.block.form();
            QCOMPARE(form.dialDryWet->getValue(), 30.0f);
            QCOMPARE(form.dialRoom->getValue(), 4.0f);
            QCOMPARE(form.dialDecay->getValue(), 11.0f);
            QCOMPARE(form.dialWidth->getValue(), 0.7f);
            QVERIFY(!form.dialRoom->isEnabled());
            QCOMPARE(rig.stored("WidthStudio").toDouble(), 0.7);
            QCOMPARE(rig.stored("DecayBypass").toInt(), 0);
            QCOMPARE(rig.stored("ChannelName").toString(), QStringLiteral("Reverb"));
        }
    }

    // Reports go to the type the device named last, so STUDIO's stored values change first. A
    // click then switches to LIVE, which must not take over any of them.
    void reverbReportsAndChoices()
    {
        ReverbRig rig;
        QVERIFY(rig.start("Effect_Reverb", "Reverb", &EffectReports::reverbR75));
        rig.load(false);
        const int before = rig.count();
        rig.report(0x440B, 2);
        QCOMPARE(rig.block.currentType(), QStringLiteral("STUDIO"));
        // Width reports are in hundredths as well: 55 is shown and stored as 0.55.
        rig.report(0x440F, 55);
        QCOMPARE(rig.stored("WidthStudio").toFloat(), 0.55f);
        QCOMPARE(rig.block.form().dialWidth->getValue(), 0.55f);
        // A value beyond a dial is held to it: shown and stored as the dial holds it.
        rig.report(0x4409, 7);
        QCOMPARE(rig.stored("ReverbStudio").toFloat(), 6.0f);
        QCOMPARE(rig.block.form().dialRoom->getValue(), 6.0f);
        rig.report(0x4408, 120);
        QCOMPARE(rig.stored("DryWetStudio").toFloat(), 100.0f);
        QCOMPARE(rig.block.form().dialDryWet->getValue(), 100.0f);
        QVERIFY(rig.triples->isEmpty());

        // LIVE shows its own values and sends them after the type; Bypass sends the type.
        rig.block.form().pushButtonReverbLive->click();
        QCOMPARE(EffectRig::triples(*rig.triples), (QList<Triple>{{"Effect_Reverb", "ReverbType", "LIVE"},
                                                                  {"Effect_Reverb", "DryWet", "30"},
                                                                  {"Effect_Reverb", "Room", "4"},
                                                                  {"Effect_Reverb", "Decay", "11"},
                                                                  {"Effect_Reverb", "Width", "0.7"}}));
        // STUDIO was left at 100, 6 and 0.55, while LIVE has nothing stored beyond first use and
        // shows 30, 4 and 0.7.
        QCOMPARE(rig.block.form().dialDryWet->getValue(), 30.0f);
        QCOMPARE(rig.block.form().dialRoom->getValue(), 4.0f);
        QCOMPARE(rig.block.form().dialWidth->getValue(), 0.7f);
        QCOMPARE(rig.block.form().rbWidget->styleSheet(),
                 QStringLiteral("QWidget#rbWidget{image:url(:/Image/PushButtonGroup/PBG8_5.png);}"));
        rig.block.form().pushButtonBypassReverb->click();
        QVERIFY(!rig.block.form().dialDryWet->isEnabled());
        QCOMPARE(rig.stored("DryWetBypass").toInt(), 30);
        QCOMPARE(rig.settle().mid(before),
                 frames({{0x440B, 3}, {0x4408, 30}, {0x4409, 4}, {0x440A, 11}, {0x440F, 70}, {0x440B, 1}}));

        // A reported value is what the device holds: the dial moved back sends again.
        rig.block.form().pushButtonBypassReverb->click();
        rig.report(0x440A, 12);
        const int beforeMove = rig.count();
        wheel(rig.block.form().dialDecay, -1);
        QVERIFY(rig.settle().mid(beforeMove).contains(EmulatedDevice::Frame{0x440A, 11}));
    }

    // The device turns the reverb to HALL, then to Bypass: the workspace keeps HALL as the
    // type Bypass returns to, so the next load sends HALL's values after Bypass and Bypass
    // off returns to HALL.
    void reportedBypassReturnsToTheReportedTypeAfterALoad()
    {
        ReverbRig rig;
        QVERIFY(rig.start("Effect_Reverb", "Reverb", &EffectReports::reverbR75));
        rig.load(false);
        // The order carries the test: HALL is reported first so that 45 is stored as HALL's
        // dry/wet, and Bypass comes last. ReverbLastType then holds HALL, because the stored type
        // itself has become Bypass.
        rig.report(0x440B, 4);
        rig.report(0x4408, 45);
        rig.report(0x440B, 1);
        QCOMPARE(rig.stored("ReverbLastType").toString(), QStringLiteral("HALL"));
        const int before = rig.count();
        // A second load on the same rig rebuilds the block's state from the workspace. Without the
        // stored last type it would fall back to STUDIO and send 30 for dry/wet instead of 45.
        rig.load(true);
        QCOMPARE(rig.settle().mid(before),
                 frames({{0x440B, 1}, {0x4408, 45}, {0x4409, 4}, {0x440A, 11}, {0x440F, 70}}));
        const EffectS1M4::Form& form = rig.block.form();
        QVERIFY(!form.dialDryWet->isEnabled());
        QCOMPARE(form.dialDryWet->getValue(), 45.0f);
        const int loaded = rig.count();
        form.pushButtonBypassReverb->click();
        QCOMPARE(rig.settle().mid(loaded),
                 frames({{0x440B, 4}, {0x4408, 45}, {0x4409, 4}, {0x440A, 11}, {0x440F, 70}}));
        QCOMPARE(rig.stored("ReverbType").toString(), QStringLiteral("HALL"));
    }

    // A load without apply-on-load leaves the stored type; a later push takes it as a load
    // would: shown with its values, which are sent after the type.
    void pushTakesTheStoredType()
    {
        ReverbRig rig;
        QVERIFY(rig.start("Effect_Reverb", "Reverb", &EffectReports::reverbR75));
        rig.workspace.prepare("Effect_Reverb", {{"Effect_Reverb", true}, {"ReverbType", "HALL"}, {"DryWetHall", 45}});
        rig.load(false);
        QVERIFY(rig.settle().isEmpty());
        // With this block, enabling the channel pushes the state to the device, and here it is the
        // first thing sent. The push has to read the stored type, because the load did not apply
        // it; otherwise the first-use Bypass would be sent over the user's HALL.
        rig.block.setChannelEnabled(true);
        QCOMPARE(rig.settle(), frames({{0x440B, 4}, {0x4408, 45}, {0x4409, 4}, {0x440A, 11}, {0x440F, 70}}));
        const EffectS1M4::Form& form = rig.block.form();
        QVERIFY(form.dialDryWet->isEnabled());
        QVERIFY(!form.pushButtonBypassReverb->isChecked());
        QCOMPARE(form.dialDryWet->getValue(), 45.0f);
        QCOMPARE(form.rbWidget->styleSheet(),
                 QStringLiteral("QWidget#rbWidget{image:url(:/Image/PushButtonGroup/PBG8_8.png);}"));
    }

    // Before any language is set the label reads "Dry " with a trailing space, and English sets it
    // without one, so the two texts are checked separately.
    void reverbTexts()
    {
        EffectS1M4 block;
        QCOMPARE(block.form().labelDry->text(), QStringLiteral("Dry "));
        block.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("Chinese"));
        QCOMPARE(block.form().lineEditReverb->text(), QStringLiteral("混响"));
        QCOMPARE(block.form().labelRoomSize->text(), QStringLiteral("空间大小"));
        QCOMPARE(block.form().labelWidth->text(), QStringLiteral("宽度"));
        block.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
        QCOMPARE(block.form().labelDry->text(), QStringLiteral("Dry"));
        QCOMPARE(block.form().labelDecayRate->text(), QStringLiteral("Decay"));
    }

    // This block runs without a device or workspace, and the spy alone shows what it would send.
    // The second argument of the setters decides whether a change is reported.
    void compactCompressor()
    {
        EffectS1M5 block;
        block.setName(QStringLiteral("Effect_Compressor"))
            .setDefaultName(QStringLiteral("Compressor"))
            ->setSaveNotify(false);
        QSignalSpy reports(&block, &EffectBase::attributeChanged);
        // Values beyond the dials are held to them.
        block.setThreshold(-40, false).setGain(40, false);
        QCOMPARE(block.form().dialThreshold->getValue(), -36.0f);
        QCOMPARE(block.form().dialGain->getValue(), 36.0f);
        block.setBypass(true, false);
        QVERIFY(block.form().compressBypass->isChecked());
        QCOMPARE(block.form().compressWidget->styleSheet(),
                 QStringLiteral("QWidget#compressWidget{image:url(:/Image/PushButtonGroup/PBG3_1.png);}"));
        QVERIFY(reports.isEmpty());
        block.form().compressBypass->click();
        // The button is no toggle: both clicks report Show with 1.
        block.form().buttonMore->click();
        block.form().buttonMore->click();
        block.setThreshold(-20, true);
        // Neither of these calls adds a triple, so the expected list ends with the threshold. This
        // differs from the reverb block, where enabling the channel sends the type and its values.
        block.pushStateToDevice();
        block.setChannelEnabled(true);
        QCOMPARE(EffectRig::triples(reports), (QList<Triple>{{"Effect_Compressor", "Bypass", "0"},
                                                             {"Effect_Compressor", "Show", "1"},
                                                             {"Effect_Compressor", "Show", "1"},
                                                             {"Effect_Compressor", "Threshold", "-20"}}));
        block.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("Chinese"));
        QCOMPARE(block.form().buttonMore->text(), QStringLiteral("更多设置"));
        QCOMPARE(block.form().labelThreshold->text(), QStringLiteral("压缩阈值"));
    }

    // The device repeats the bypass state: a repeat leaves the picture's style sheet (and
    // the decoded picture) alone, a change shows the other picture at once.
    void repeatedBypassKeepsThePicture()
    {
        EffectS1M5 block;
        block.show(); // a shown (polished) holder answers every new sheet with a style change
        QVERIFY(QTest::qWaitForWindowExposed(&block));
        QWidget* picture = block.form().compressWidget;
        StyleChangeCounter changes;
        changes.watch(picture);
        const QString on = QStringLiteral("QWidget#compressWidget{image:url(:/Image/PushButtonGroup/PBG3_1.png);}");
        const QString off = QStringLiteral("QWidget#compressWidget{image:url(:/Image/PushButtonGroup/PBG3_0.png);}");
        block.setBypass(true, false);
        QCOMPARE(picture->styleSheet(), on);
        // The count is taken after the first change, so the three repeats must add nothing to it.
        // The later change to off has to raise it, which proves that the counter really sees new
        // style sheets.
        const int shown = changes.count;
        for (int i = 0; i < 3; ++i)
            block.setBypass(true, false);
        QCOMPARE(changes.count, shown);
        block.setBypass(false, false);
        QCOMPARE(picture->styleSheet(), off);
        QVERIFY(changes.count > shown);
        block.form().compressBypass->click();
        QCOMPARE(picture->styleSheet(), on);
    }

    // The window connects the dialog's curve to the block by the signatures' text.
    void compactCompressorFollowsTheDialog()
    {
        CompressorS1M1 dialog;
        EffectS1M5 block;
        QVERIFY(
            QObject::connect(&dialog,
                             "2updateChart(QVector<QPointF>&, QVector<QPointF>&, QVector<QPointF>&, QPointF&, const "
                             "QString&, const QString&)",
                             &block,
                             "1setCompressCurve(QVector<QPointF>&, QVector<QPointF>&, QVector<QPointF>&, QPointF&, "
                             "const QString&, const QString&)",
                             Qt::UniqueConnection));
        dialog.setRatio(2, false);
        dialog.setThreshold(-10, false);
        dialog.setGain(8, false);
        dialog.setInputLevel(-30);
        // Series of other kinds are skipped, and the line series are then taken by position. The
        // checks below rely on the order in which the block adds them to its chart.
        QList<QLineSeries*> series;
        for (QAbstractSeries* s : block.form().widgetCompress->chart()->series())
            if (auto* line = qobject_cast<QLineSeries*>(s))
                series.append(line);
        QVERIFY(series.size() >= 3);
        // Polls until the curve has its four points, as the dialog may send its chart after the
        // setters return. The next two series are compared directly, because one updateChart call
        // delivers all three lists.
        QTRY_COMPARE(series.at(0)->points().size(), 4);
        QCOMPARE(series.at(1)->points(), (QList<QPointF>{{-6, 0}, {-3, 0}}));
        QCOMPARE(series.at(2)->points(), (QList<QPointF>{{-3, 0}, {0, 0}}));
    }

    // The route returns whether it knows the address: bypass, threshold and gain are taken, and
    // 0x4603 is refused because this block has no control for it. Bypass is not inverted here, so
    // 1 checks the button.
    void blockRoutesForTheCompactCompressor()
    {
        EffectS1M5 block;
        QSignalSpy reports(&block, &EffectBase::attributeChanged);
        QVERIFY(EffectReports::compactCompressorR75(block, 0x4601, 1));
        QVERIFY(EffectReports::compactCompressorR75(block, 0x4602, -12));
        QVERIFY(EffectReports::compactCompressorR75(block, 0x4606, 6));
        QVERIFY(!EffectReports::compactCompressorR75(block, 0x4603, 40));
        QVERIFY(block.form().compressBypass->isChecked());
        QCOMPARE(block.form().dialThreshold->getValue(), -12.0f);
        QCOMPARE(block.form().dialGain->getValue(), 6.0f);
        QVERIFY(reports.isEmpty());
    }

    // A block that no workspace binds has nothing stored: a load with apply-on-load shows and
    // sends Bypass and the first-use values of the type it returns to, never a stored 0.
    void unboundBlocksReadNothingStored()
    {
        EffectS1M3 noise;
        noise.setName(QStringLiteral("Effect_NC"));
        QSignalSpy noiseSent(&noise, &EffectBase::attributeChanged);
        // Set before the load, which is what reads it; with false the load would show the state
        // and send nothing.
        noise.setApplyOnLoad(true);
        noise.loadFromWorkspace();
        QCOMPARE(triples(noiseSent),
                 (QList<Triple>{{"Effect_NC", "NoiseReductionType", "Bypass"}, {"Effect_NC", "NoiseReduction", "15"}}));
        QVERIFY(noise.form().pushButtonBypassNoise->isChecked());
        QCOMPARE(noise.form().dialNoiseReduction->getValue(), 15.0f);
        // The static readers fall back to first-use values too, one type at a time: 30 for NC2
        // here, and below a decay of 0 for Bypass.
        QCOMPARE(EffectS1M3::savedLevel(noise, QStringLiteral("NC2")), 30);

        EffectS1M4 reverb;
        reverb.setName(QStringLiteral("Effect_Reverb"));
        QSignalSpy reverbSent(&reverb, &EffectBase::attributeChanged);
        reverb.setApplyOnLoad(true);
        reverb.loadFromWorkspace();
        QCOMPARE(triples(reverbSent), (QList<Triple>{{"Effect_Reverb", "ReverbType", "Bypass"},
                                                     {"Effect_Reverb", "DryWet", "30"},
                                                     {"Effect_Reverb", "Room", "4"},
                                                     {"Effect_Reverb", "Decay", "11"},
                                                     {"Effect_Reverb", "Width", "0.7"}}));
        QCOMPARE(reverb.form().dialRoom->getValue(), 4.0f);
        QCOMPARE(EffectS1M4::savedDecay(reverb, QStringLiteral("Bypass")), 0);
    }

    // The R75 tables appear twice, once with the object name of the block and once with
    // "Effect_Integration", since the device slot has to accept the same attributes under both
    // names.
    void descriptionsAreWhatTheDeviceTakes_data()
    {
        QTest::addColumn<bool>("zt40");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<const TypedEffectTable*>("effect");
        QTest::newRow("R75 Mobile noise reduction")
            << false << QStringLiteral("Effect_NC") << &TypedEffects::r75NoiseReduction;
        QTest::newRow("R75 Live noise reduction")
            << false << QStringLiteral("Effect_Integration") << &TypedEffects::r75NoiseReduction;
        QTest::newRow("R75 Mobile reverb") << false << QStringLiteral("Effect_Reverb") << &TypedEffects::r75Reverb;
        QTest::newRow("R75 Live reverb") << false << QStringLiteral("Effect_Integration") << &TypedEffects::r75Reverb;
        QTest::newRow("ZT40 reverb") << true << QStringLiteral("Effect_Integration") << &TypedEffects::zt40Reverb;
    }

    // Each type, sent as the panels send it, reaches the description's type address with its
    // code, and each value its address, scaled as the description says.
    void descriptionsAreWhatTheDeviceTakes()
    {
        QFETCH(bool, zt40);
        QFETCH(QString, objectName);
        QFETCH(const TypedEffectTable*, effect);
        // The device is never opened. The reports stay in the sender's pending list, where they
        // can be read without an emulator or a writer thread.
        std::unique_ptr<DeviceType1> device;
        if (zt40)
            device = std::make_unique<DeviceZT40>();
        else
            device = std::make_unique<DeviceR75>();
        // Calls the slot by name, so one lambda serves both device classes, and returns the
        // reports that this call added. If the slot could not be called the list would be empty
        // and the comparison would fail.
        const auto sent = [&](const QString& attribute, const QString& value) {
            const int before = int(device->sender().pending().size());
            QMetaObject::invokeMethod(device.get(), "in_fieldEffect_attributeChanged", Qt::DirectConnection,
                                      Q_ARG(QString, objectName), Q_ARG(QString, attribute), Q_ARG(QString, value));
            const QList<QByteArray> reports = device->sender().pending().mid(before);
            QStringList frames;
            for (const QByteArray& r : reports)
                frames << QStringLiteral("0x%1 = %2")
                              .arg(quint16((quint8(r[6]) << 8) | quint8(r[7])), 4, 16, QLatin1Char('0'))
                              .arg(qint32((quint32(quint8(r[8])) << 24) | (quint32(quint8(r[9])) << 16) |
                                          (quint32(quint8(r[10])) << 8) | quint32(quint8(r[11]))));
            return frames;
        };
        // Builds the expected text in the same format. The list has exactly one entry, so a slot
        // that sent nothing or sent a second report would fail as well.
        const auto frame = [](quint16 address, qint32 value) {
            return QStringList{QStringLiteral("0x%1 = %2").arg(address, 4, 16, QLatin1Char('0')).arg(value)};
        };
        for (std::size_t t = 0; t < effect->typeCount; ++t)
            QCOMPARE(sent(QLatin1String(effect->typeKey), effect->typeName(t)),
                     frame(effect->typeAddress, effect->types[t].code));
        // The fixed input of 3 makes the scale visible: with a scale of 1 the device gets 3, with
        // a scale of 100 it gets 300.
        for (std::size_t v = 0; v < effect->valueCount; ++v) {
            const TypedEffectTable::Value& value = effect->values[v];
            QCOMPARE(sent(QLatin1String(value.attribute), QStringLiteral("3")),
                     frame(value.address, 3 * value.deviceScale));
        }
    }
};

// The test class is declared in a .cpp file, so the code moc generates for its Q_OBJECT macro has
// to be included after the class.
DECKHAND_TEST_MAIN(TstEffectBlocks)
#include "tst_EffectBlocks.moc"
