/*
 * Checks the ZT40's expander and denoise dialogs alone and with an emulated device attached:
 * texts, sizes, stored values and the frames exchanged. In the device tests a dialog's
 * attributeChanged triples go to a slot of the device, which writes frames. Frames from the
 * emulator come back through newFrameReceived, are picked by the high byte of their address and
 * are handed to EffectReports, which updates the dialog. Spies and connections are made before
 * workspace.open(), because the load itself already sends. HID is initialised once for the class,
 * and the fake HID layer is reset before each test so that no frames carry over.
 */
#include "support/TestMain.h"

#include "effects/CompressorTool.h"
#include "effects/DenoiseS1M1.h"
#include "effects/EffectReports.h"
#include "effects/EffectRig.h"
#include "effects/ExpanderS1M1.h"
#include "widgets/gauges/DialS1M5.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace EffectRig;

// The ZT40's expander and denoise dialogs against a real DeviceZT40 on the emulated ZT40.
class TstDenoiseExpander : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(HidDevice::init(), 0); }
    void init() { FakeHid::reset(); }
    void cleanupTestCase() { HidDevice::exit(); }

    // Runs without a device or workspace, so the values are those the dialog gives itself. The
    // size check pins the scaling: 798 x 519 at factor 1.5 means 532 x 346 at factor 1.
    void expanderIsItsOwnClass()
    {
        ExpanderS1M1 dialog;
        QCOMPARE(dialog.metaObject()->className(), "ExpanderS1M1");
        QCOMPARE(dialog.form().labelTitle->text(), QStringLiteral("EXP"));
        dialog.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
        QCOMPARE(dialog.form().labelTitle->text(), QStringLiteral("EXP"));
        dialog.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("Chinese"));
        QCOMPARE(dialog.form().labelTitle->text(), QStringLiteral("扩展器"));
        QCOMPARE(dialog.form().labelRatio->text(), QStringLiteral("压缩比"));
        dialog.setScaleFactor(1.5);
        QCOMPARE(dialog.size(), QSize(798, 519));

        // Keeps just the two names that updateChart passes last, the visible handle and the hidden
        // one. Each emission overwrites the list, so the check sees the latest pair, and it polls
        // because the chart may be updated after the setters return.
        QStringList handles;
        connect(&dialog, &ExpanderS1M1::updateChart,
                [&handles](QList<QPointF>&, QList<QPointF>&, QList<QPointF>&, QPointF&, QString visible,
                           QString hidden) { handles = {visible, hidden}; });
        dialog.setRatio(2, false);
        dialog.setThreshold(-10, false);
        dialog.setGain(8, false);
        dialog.setInputLevel(-30);
        QTRY_COMPARE(handles, (QStringList{"ExpanderS1M1Default1", "ExpanderS1M1Default"}));
    }

    // Covers one round trip: a stored value sent on load, reports shown without an answer, then a
    // click sent out.
    void expanderAgainstTheZT40()
    {
        Device device;
        QVERIFY(device.open(EmulatedModel::ZT40));
        Workspace workspace(QStringLiteral("ZT40"));
        workspace.prepare("Expander_IN1", {{"Expander_IN1", true}, {"Ratio", 1e6}});
        ExpanderS1M1 dialog;
        dialog.setName(QStringLiteral("Expander_IN1")).setFont(QFont());
        QSignalSpy triples(&dialog, &ExpanderS1M1::attributeChanged);
        // A connection by signature text is resolved at run time and fails with nothing but a
        // false result, so it is verified here; otherwise a renamed slot would show up later as
        // missing frames.
        QVERIFY(QObject::connect(&dialog, SIGNAL(attributeChanged(QString, QString, QString)), device.zt40(),
                                 SLOT(in_Expander_attributeChanged(QString, QString, QString)), Qt::UniqueConnection));
        int received = 0;
        QObject::connect(device.object.get(), &DeviceType1::newFrameReceived, &dialog,
                         [&dialog, &received](DeviceType1::FrameInfo frame) {
                             // The high byte 0x75 selects the expander and the low byte names the
                             // parameter, so 0x7509 reaches dynamicsZT40 as 0x09. The counter goes
                             // up after the routing and for frames of other addresses too, so once
                             // it reaches the expected number the dialog has handled them all.
                             if ((frame.address & 0xFF00) == 0x7500)
                                 EffectReports::dynamicsZT40(dialog, frame.address & 0xFF, frame.value);
                             ++received;
                         });
        workspace.open({&dialog});
        const Frames written = device.written(9);
        // The stored ratio is sent as stored, in tenths: 1e6 becomes 10000000. The dial holds the
        // same value to its own limit and shows 51, so what is sent and what is shown differ here.
        QVERIFY(written.contains(EmulatedDevice::Frame{0x7503, 10000000}));
        QCOMPARE(dialog.findChild<DialS1M5*>("Ratio")->getValue(), 51.0f);

        // Reports: the switch travels inverted; 9 to 12 in the ZT40's order; nothing sent back.
        const int before = device.emulated->writtenReportCount();
        triples.clear();
        device.emulated->sendFrame(0x7501, 0);
        device.emulated->sendFrame(0x7509, 40);
        device.emulated->sendFrame(0x750A, -150);
        QTRY_COMPARE_WITH_TIMEOUT(received, 3, 10000);
        QVERIFY(dialog.findChild<QPushButton*>("Switch")->isChecked());
        // Gain reduction and input level arrive in tenths: 40 is 4.0 and -150 is -15.0. The meter
        // keeps the tenths and ends at 40; it is polled because it may follow later than the
        // fields.
        QCOMPARE(dialog.tool().mGainReduction, 4.0);
        QCOMPARE(dialog.tool().mInputLevel, -15.0);
        QTRY_COMPARE(dialog.form().compressMeter->value(), 40);
        QVERIFY(triples.isEmpty());
        QCOMPARE(device.emulated->writtenReportCount(), before);
        QCOMPARE(workspace.stored("Expander_IN1", "Switch").toBool(), true);

        // A click on the switch sends it inverted.
        dialog.setScaleFactor(1.0);
        // The report of 0 left the button checked, so this click unchecks it and 1 goes out: on
        // the wire 0 is on and 1 is off. Taking mid(before) drops the frames written by the load.
        dialog.findChild<QPushButton*>("Switch")->click();
        QCOMPARE(device.written(before + 1).mid(before), frames_({{0x7501, 1}}));
    }

    // Starts with an empty workspace, so the load must fill in first-use values, store them and
    // send them, the switch before the level.
    void denoiseFirstLoadAndReports()
    {
        Device device;
        QVERIFY(device.open(EmulatedModel::ZT40));
        Workspace workspace(QStringLiteral("ZT40"));
        DenoiseS1M1 dialog;
        dialog.setName(QStringLiteral("Denoise_IN1")).setFont(QFont());
        QSignalSpy triples(&dialog, &DenoiseS1M1::attributeChanged);
        QVERIFY(QObject::connect(&dialog, SIGNAL(attributeChanged(QString, QString, QString)), device.zt40(),
                                 SLOT(in_Denoise_attributeChanged(QString, QString, QString)), Qt::UniqueConnection));
        int received = 0;
        QObject::connect(device.object.get(), &DeviceType1::newFrameReceived, &dialog,
                         [&dialog, &received](DeviceType1::FrameInfo frame) {
                             if ((frame.address & 0xFF00) == 0x7100)
                                 EffectReports::denoiseZT40(dialog, frame.address & 0xFF, frame.value);
                             ++received;
                         });
        workspace.open({&dialog});
        QCOMPARE(device.written(2), frames_({{0x7103, 0}, {0x7102, 25}}));
        QCOMPARE(EffectRig::triples(triples),
                 (QList<Triple>{{"Denoise_IN1", "Switch", "0"}, {"Denoise_IN1", "NoiseReduction", "25"}}));
        // The entry under the dialog's own name is set by this first load. Tests that prepare
        // stored values write it themselves.
        QCOMPARE(workspace.stored("Denoise_IN1", "Denoise_IN1").toBool(), true);
        QCOMPARE(workspace.stored("Denoise_IN1", "Switch").toInt(), 0);
        QCOMPARE(workspace.stored("Denoise_IN1", "NoiseReduction").toDouble(), 25.0);

        // A device report of the level: shown and stored, nothing sent.
        triples.clear();
        device.emulated->sendFrame(0x7102, 40);
        QTRY_COMPARE_WITH_TIMEOUT(received, 1, 10000);
        QCOMPARE(dialog.findChild<DialS1M5*>("NoiseReduction")->getValue(), 40.0f);
        QCOMPARE(workspace.stored("Denoise_IN1", "NoiseReduction").toDouble(), 40.0);
        QVERIFY(triples.isEmpty());

        // The user turns the dial: one triple, one frame.
        dialog.setScaleFactor(1.0);
        // Nine notches down from the reported 40 give 31, so the dial moves on from the device's
        // value and not from the 25 sent at load.
        wheel(dialog.findChild<DialS1M5*>("NoiseReduction"), -9);
        QCOMPARE(EffectRig::triples(triples), (QList<Triple>{{"Denoise_IN1", "NoiseReduction", "31"}}));
        QCOMPARE(device.written(3).last(), (EmulatedDevice::Frame{0x7102, 31}));

        // The header switch shows the stored state and sends a click.
        dialog.setSwitch(true, false);
        QVERIFY(dialog.form().buttonSwitch->isChecked());
        QCOMPARE(workspace.stored("Denoise_IN1", "Switch").toString(), QStringLiteral("1"));
        dialog.form().buttonSwitch->click();
        QCOMPARE(device.written(4).last(), (EmulatedDevice::Frame{0x7103, 0}));
        QCOMPARE(workspace.stored("Denoise_IN1", "Switch").toString(), QStringLiteral("0"));
    }

    // An invalid QVariant in the level column stands for a key that is not stored at all. A
    // missing level and one that reads as NaN both fall back to 25, while the stored switch value
    // is kept.
    void denoiseStoredAndBrokenValues_data()
    {
        QTest::addColumn<QVariant>("switchValue");
        QTest::addColumn<QVariant>("level");
        QTest::addColumn<QList<Triple>>("expected");
        QTest::newRow("stored") << QVariant("1") << QVariant(40)
                                << QList<Triple>{{"Denoise_IN1", "Switch", "1"}, {"Denoise_IN1", "NoiseReduction", "40"}};
        QTest::newRow("missing level") << QVariant(0) << QVariant()
                                       << QList<Triple>{{"Denoise_IN1", "Switch", "0"},
                                                        {"Denoise_IN1", "NoiseReduction", "25"}};
        QTest::newRow("nan level") << QVariant(0) << QVariant("nan")
                                   << QList<Triple>{{"Denoise_IN1", "Switch", "0"},
                                                    {"Denoise_IN1", "NoiseReduction", "25"}};
    }

    // No device is attached; the triples alone show what the load would send.
    void denoiseStoredAndBrokenValues()
    {
        QFETCH(QVariant, switchValue);
        QFETCH(QVariant, level);
        QFETCH(QList<Triple>, expected);
        Workspace workspace(QStringLiteral("ZT40"));
        QList<std::pair<QString, QVariant>> values{{"Denoise_IN1", true}, {"Switch", switchValue}};
        if (level.isValid())
            values.append({"NoiseReduction", level});
        workspace.prepare("Denoise_IN1", values);
        DenoiseS1M1 dialog;
        dialog.setName(QStringLiteral("Denoise_IN1"));
        QSignalSpy triples(&dialog, &DenoiseS1M1::attributeChanged);
        workspace.open({&dialog});
        QCOMPARE(EffectRig::triples(triples), expected);
        QCOMPARE(dialog.form().buttonSwitch->isChecked(), expected.first().at(2) == "1");
    }

    void denoiseTextsAndSize()
    {
        DenoiseS1M1 dialog;
        QCOMPARE(dialog.form().labelNC->text(), QStringLiteral("NC"));
        QCOMPARE(dialog.form().labelNCLevel->text(), QStringLiteral("NC Level"));
        dialog.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
        QCOMPARE(dialog.form().labelNCLevel->text(), QStringLiteral("NCLeve"));
        dialog.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("Chinese"));
        QCOMPARE(dialog.form().labelNC->text(), QStringLiteral("降噪"));
        QCOMPARE(dialog.form().labelNCLevel->text(), QStringLiteral("降噪量"));
        // A language without texts here leaves the label empty instead of keeping the Chinese
        // text.
        dialog.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("French"));
        QCOMPARE(dialog.form().labelNC->text(), QString());
        dialog.setScaleFactor(1.5);
        QCOMPARE(dialog.size(), QSize(226, 220));
        // It moves when dragged anywhere.
        dialog.move(50, 50);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPoint start = dialog.pos();
        const QPoint at = dialog.rect().center();
        mouse(&dialog, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        // dragWindow() takes a displacement, not a target position: the window ends at its start
        // plus (10, 5). The press comes first and the release ends the drag.
        dialog.dragWindow(QPointF(10, 5));
        mouse(&dialog, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(dialog.pos(), start + QPoint(10, 5));
    }

private:
    static Frames frames_(std::initializer_list<std::pair<int, qint32>> list) { return EffectRig::frames(list); }
};

DECKHAND_TEST_MAIN(TstDenoiseExpander)
#include "tst_DenoiseExpander.moc"
