// The ZT40 window's Prof page controls end to end, against the emulated ZT40: user changes
// on strips, the effects page and the dialogs reach the device and move their partner
// controls; source colours, default strips and reset values; the sample-rate poller on
// every page; the settings tree in the settings dialog.
#include "models/zt40/ZT40PageHelpers.h"
#include "models/zt40/ZT40WindowFixture.h"

#include "app/AppSettingsSubject.h"
#include "device/USBAudioAPI.h"
#include "device/USBAudioManager.h"
#include "dialogs/WidgetAudio1.h"
#include "equalizer/EqualizerS1M1.h"
#include "equalizer/EqualizerS1M2.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "models/zt40/ZT40_PrivateWidget1.h"
#include "models/zt40/ZT40_PrivateWidget2.h"
#include "models/zt40/ZT40_PrivateWidget3.h"
#include "models/zt40/ZT40_PrivateWidget4.h"
#include "sections/FieldEffectS1M1.h"
#include "sections/FieldHeadS1M3.h"
#include "sections/FieldMixerS1M1.h"
#include "strips/common/StripBase.h"
#include "strips/input/InputS1M3.h"
#include "strips/input/InputS1M7.h"
#include "strips/input/InputS1M8.h"
#include "strips/origin/OutputS1M3.h"
#include "support/TestMain.h"
#include "support/hid/FrameToString.h"
#include "widgets/controls/ComboBoxS1M2.h"
#include "widgets/controls/ComboBoxS1M3.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/DialS1M6.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidgetItem>

using namespace ZT40WindowFixture;
using namespace ZT40PageHelpers;
using Frame = EmulatedDevice::Frame;

// Qt Test runs each private slot as a case, and a slot named with a trailing _data fills the row
// table for its partner. Cases that need the emulated device open a Connection, bring it up, act
// on widgets or signals, then compare the widgets with the frames the device recorded; the others
// build a bare MainWindow_ZT40 and inspect its widgets. Widgets are found by object name, so
// renaming one in the form breaks the lookup here. Where a case must show that nothing was sent,
// it reads the frames up to a marker instead of waiting for a fixed time.
class TstZT40WindowControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    // Qt Test calls this before every case and also before every data row, so state that must be
    // fresh for each row belongs here and not in initTestCase, which runs once.
    void init() { resetEachTest(QStringLiteral("1")); }

    // The action text selects a branch in the test and must match it exactly; the row name is only
    // a label, so "HP EQ button" carries the action "HP EQ".
    void userChangesReachTheDevice_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<Frame>>("expected");
        QTest::newRow("HP mute") << "HP mute" << QList<Frame>{{0x3104, 1}, {0x3204, 1}};
        // A fader value of -12.5 is expected on the wire as the whole number -12, not -13, and
        // once for each of the two HP addresses.
        QTest::newRow("HP fader -12.5") << "HP fader -12.5" << QList<Frame>{{0x3103, -12}, {0x3203, -12}};
        QTest::newRow("HP EQ button") << "HP EQ" << QList<Frame>{{0x6B07, 1}};
        // Same frame as the row above: the strip's button and the equalizer's own switch are two
        // routes to one setting.
        QTest::newRow("EQ_HP switch") << "EQ_HP switch" << QList<Frame>{{0x6B07, 1}};
        QTest::newRow("LIVE") << "LIVE" << QList<Frame>{{0x8601, 3}};
        QTest::newRow("ducking attack 250") << "Attack 250" << QList<Frame>{{0x7702, 250}};
        QTest::newRow("IN 2 EQ button") << "IN2 EQ" << QList<Frame>{{0x5B0F, 1}};
    }

    void userChangesReachTheDevice()
    {
        QFETCH(QString, action);
        QFETCH(QList<Frame>, expected);
        Connection c(2);
        QVERIFY(settle(c));
        MainWindow_ZT40& w = *c.window();
        ZT40_PrivateWidget3* hp = w.outputHp();
        auto* hpEq = hp->findChild<QPushButton*>(QStringLiteral("PushButtonEQ"));
        QPushButton* eqHpSwitch = w.equalizerHp().findChild<QPushButton*>(QStringLiteral("buttonSwitch"));
        // A click toggles, so the expected value 1 and the checked partner only hold if both
        // controls start off.
        QVERIFY(!hpEq->isChecked() && !eqHpSwitch->isChecked());
        // The look is saved before any click because the EQ_HP switch row recognises the strip's
        // change by its style sheet.
        const QString hpEqOffLook = hpEq->styleSheet();

        if (action == QLatin1String("HP mute")) {
            hp->findChild<QPushButton*>(QStringLiteral("PushButtonMute"))->click();
        } else if (action == QLatin1String("HP fader -12.5")) {
            auto* fader = hp->findChild<VSliderS1M2*>(QStringLiteral("widgetLinkedVSlider"));
            fader->setValue(-12.5f);
            // The signal is raised by hand so the window's handler runs whether or not setValue
            // emits it.
            emit fader->valueChanged(-12.5f);
        } else if (action == QLatin1String("HP EQ")) {
            hpEq->click();
        } else if (action == QLatin1String("EQ_HP switch")) {
            eqHpSwitch->click();
        } else if (action == QLatin1String("LIVE")) {
            w.effectsPage()->findChild<QPushButton*>(QStringLiteral("btnReverbLive"))->click();
        } else if (action == QLatin1String("Attack 250")) {
            // Only the signal is raised; the dial's own value is left as it was, so this row
            // covers the path from signal to frame and not the dial's display.
            emit w.duckingWindow().dial(DuckingWindowBase::Attack)->valueChanged(250);
        } else if (action == QLatin1String("IN2 EQ")) {
            clickMicButton(w.inputIn2(), QStringLiteral("EQ"));
        } else {
            // Catches a row whose action text matches no branch, which would otherwise wait for
            // frames nobody triggered.
            QFAIL("unknown action");
        }
        // The lambda is called inside the macro's expression, so each retry fetches the written
        // frames afresh. Every expected frame must be present; their order and any extra frames do
        // not matter.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QList<Frame> now = c.device->writtenFrames();
                for (const Frame& f : expected)
                    if (!now.contains(f))
                        return false;
                return true;
            }(),
            10000);

        // The partner control follows.
        if (action == QLatin1String("HP fader -12.5"))
            QCOMPARE(w.equalizerHp().outputSlider()->getValue(), -12.0f); // the gain the device takes
        // The partner checks do not retry, so the partner has to have moved by the time the frames
        // are seen.
        if (action == QLatin1String("HP EQ"))
            QVERIFY(eqHpSwitch->isChecked());
        // Any difference from the saved look passes; no particular style is demanded.
        if (action == QLatin1String("EQ_HP switch"))
            QVERIFY(hpEq->styleSheet() != hpEqOffLook);
        if (action == QLatin1String("IN2 EQ"))
            QVERIFY(w.equalizerIn2().findChild<QPushButton*>(QStringLiteral("buttonSwitch"))->isChecked());
    }

    void equalizerOutputGainMovesTheHpFader()
    {
        Connection c(2);
        QVERIFY(settle(c));
        MainWindow_ZT40& w = *c.window();
        auto* fader = w.outputHp()->findChild<VSliderS1M2*>(QStringLiteral("widgetLinkedVSlider"));
        w.equalizerHp().outputSlider()->setValue(-20.0f);
        emit w.equalizerHp().outputSlider()->valueChanged(-20.0f);
        // Checked straight after the emit with no event loop in between, so the link from slider
        // to fader has to act synchronously; a queued connection would fail here.
        QCOMPARE(fader->getValue(), -20.0f);
        // Both channels' gains are written before a marker sent after them.
        const QList<Frame> sent = framesUpToMarker(w, c.device);
        QVERIFY(sent.contains(Frame{0x3103, -20}));
        QVERIFY(sent.contains(Frame{0x3203, -20}));
        // The device's HP gain report moves both, and nothing goes back.
        c.device->clearWrittenReports();
        // One report on 0x3103 alone has to move both controls. The written frames were cleared
        // just before, so the earlier -20 frames cannot appear in the final empty list, and -7
        // differs from -20, so the wait cannot pass on the old value.
        c.device->sendFrame(0x3103, -7);
        QTRY_COMPARE_WITH_TIMEOUT(fader->getValue(), -7.0f, 10000);
        QCOMPARE(w.equalizerHp().outputSlider()->getValue(), -7.0f);
        // A handler that answered the report by writing the gain back would leave a frame ahead of
        // the marker.
        QCOMPARE(framesUpToMarker(w, c.device), QList<Frame>());
    }

    void sourceColours_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("colour");
        // Three strips times three sources give nine rows. The strip column holds an object name,
        // and the colour is a fragment to look for in the style sheet.
        for (const char* strip : {"Loopback_LB12", "Output_OTGOUT", "Output_HP"}) {
            QTest::addRow("%s Mix B", strip) << strip << "Mix B" << "color: rgb(0, 170, 255)";
            QTest::addRow("%s Playback 1/2", strip) << strip << "Playback 1/2" << "color: rgb(216, 216, 216)";
            QTest::addRow("%s Mix C", strip) << strip << "Mix C" << "color: rgb(255, 235, 59)";
        }
    }

    void sourceColours()
    {
        QFETCH(QString, strip);
        QFETCH(QString, source);
        QFETCH(QString, colour);
        MainWindow_ZT40 window;
        window.setPage(MainWindow_ZT40::PageProf);
        window.show();
        QWidget* widget = window.findChild<QWidget*>(strip);
        QVERIFY(widget);
        QVERIFY(chooseSource(widget, source));
        QVERIFY2(sourceStyle(widget).contains(colour), qPrintable(sourceStyle(widget)));
    }

    void defaultStripsAndResetValues()
    {
        MainWindow_ZT40 window;
        window.setPage(MainWindow_ZT40::PageProf);
        window.show();
        FieldMixerS1M1* mixer = window.form()->PageProfFieldMixer;
        QCOMPARE(mixer->mixKeys(), (QStringList{"MixA", "MixB", "MixC"}));
        const QList<QStringList> expected{
            {"Mixer_IN12", "Mixer_OTGIN", "Mixer_FX", "Mixer_PB12", "Mixer_PB34", "Mixer_PB56", "Mixer_PB78"},
            {"Mixer_IN12", "Mixer_PB12", "Mixer_PB34", "Mixer_PB56", "Mixer_PB78"},
            {"Mixer_IN12"}};
        // Walking from MixC back to MixA makes the expected list grow from 1 to 5 to 7 names, so
        // each click has to bring strips into view. The index pairs mixKeys with expected, so both
        // must keep the same order.
        for (int bus = 2; bus >= 0; --bus) {
            clickBus(mixer, mixer->mixKeys().at(bus));
            QCOMPARE(mixer->currentMix(), mixer->mixKeys().at(bus));
            // The section lists its strips by their default names.
            QStringList names;
            // The expected table holds object names while visibleNames gives display names, so
            // each strip is asked for its own default name. The comparison also fixes the order.
            for (const QString& objectName : expected.at(bus)) {
                auto* strip = mixer->findChild<StripBase*>(objectName);
                QVERIFY2(strip, qPrintable(objectName));
                names.append(strip->defaultName());
            }
            QCOMPARE(mixer->visibleNames(), names);
        }
        QCOMPARE(window.form()->PageProfFieldEffect->visibleNames(), QStringList{"Effect_Integration"});

        // Double-click values.
        QCOMPARE(window.inputIn1()->findChild<DialS1M5*>(QStringLiteral("widgetDial"))->getDefault(), 26.0f);
        QCOMPARE(window.inputIn2()->findChild<DialS1M5*>(QStringLiteral("widgetDial"))->getDefault(), 26.0f);
        // The name widgetDial is shared by several strips, so each search starts from its strip
        // and not from the window.
        QCOMPARE(window.inputOtgIn()->findChild<DialS1M6*>(QStringLiteral("widgetDial"))->getDefault(), 0.0f);
        QCOMPARE(window.outputHp()->findChild<VSliderS1M2*>(QStringLiteral("widgetLinkedVSlider"))->getDefault(), -30.0f);
        QCOMPARE(window.outputOtgOut()->findChild<VSliderS1M2*>(QStringLiteral("widgetLinkedVSlider"))->getDefault(),
                 0.0f);
    }

    void samplerateReachesHeaderAndAudioPageOnEveryPage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Prof") << 2;
        QTest::newRow("HiFi") << 3;
        QTest::newRow("factory") << -1;
    }

    void samplerateReachesHeaderAndAudioPageOnEveryPage()
    {
        QFETCH(int, mode);
        Connection c(mode);
        QVERIFY(c.connect());
        MainWindow_ZT40& w = *c.window();
        USBAudioAPI& api = USBAudioAPI::instance();
        QVERIFY(api.setSampleRateOfActiveDevice(96000));
        QVERIFY(api.setBufferSizeOfActiveDevice(512));
        // The test announces only the rate, yet the size boxes are expected to read 512 as well.
        // Both values are set in the API first so they are in place when the signal arrives.
        emit USBAudioManager::instance().attributeChanged(QStringLiteral("SampleRate"), QStringLiteral("96000"));
        // The Prof page's header is looked up in every mode, so its boxes must exist and follow
        // the rate even when another page is open.
        auto* headRate = w.form()->PageProfFieldHead->findChild<ComboBoxS1M2*>(QStringLiteral("SampleRate"));
        auto* headSize = w.form()->PageProfFieldHead->findChild<ComboBoxS1M2*>(QStringLiteral("BufferSize"));
        QVERIFY(headRate && headSize);
        QCOMPARE(headRate->currentText(), QStringLiteral("96000"));
        QCOMPARE(headSize->currentText(), QStringLiteral("512"));
        auto* audioRate = w.audioPage().findChild<ComboBoxS1M3*>(QStringLiteral("comboBox1"));
        auto* audioSize = w.audioPage().findChild<ComboBoxS1M3*>(QStringLiteral("comboBox2"));
        // The audio page adds a " Hz" suffix to the rate, while the header shows the bare number.
        QCOMPARE(audioRate->currentText(), QStringLiteral("96000 Hz"));
        QCOMPARE(audioSize->currentText(), QStringLiteral("512"));
        QVERIFY(api.setSampleRateOfActiveDevice(44100));
        emit USBAudioManager::instance().attributeChanged(QStringLiteral("SampleRate"), QStringLiteral("44100"));
        QCOMPARE(headRate->currentText(), QStringLiteral("44100"));
        QCOMPARE(audioRate->currentText(), QStringLiteral("44100 Hz"));
    }

    void settingsTreeInTheDialog()
    {
        Connection c(2);
        QVERIFY(settle(c));
        MainWindow_ZT40& w = *c.window();
        ZT40_PrivateWidget4& tree = w.settingsTree();
        QCOMPARE(tree.objectName(), QStringLiteral("SettingsDevice"));
        QVERIFY(AppSettingsSubject::instance().observers().contains(&tree));
        QVERIFY(w.settingsDialog().isAncestorOf(&tree));

        // Going to Chinese and back to English shows that existing items are relabelled, and
        // leaves English set for the rest of the case. Items 0 and 4 are found by position, so
        // reordering the top level breaks these checks.
        AppSettingsSubject::instance().changeLanguage(QStringLiteral("Chinese"));
        QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("显示"));
        QCOMPARE(tree.topLevelItem(4)->text(0), QStringLiteral("恢复出厂"));
        AppSettingsSubject::instance().changeLanguage(QStringLiteral("English"));
        QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("Display"));
        QCOMPARE(tree.topLevelItem(4)->text(0), QStringLiteral("Factory Reset"));

        // Shown in its tab at its designed height.
        w.settingsDialog().show();
        w.settingsDialog().stackedWidget()->setCurrentWidget(&tree);
        QVERIFY(QTest::qWaitForWindowExposed(&w.settingsDialog()));
        tree.resize(tree.width(), 244);
        // A child under a collapsed item has no visible rectangle, so its height could not be
        // measured without expanding first.
        tree.expandAll();
        QTreeWidgetItem* display = tree.topLevelItem(0);
        // Layout may need a pass through the event loop, so the first height is retried; the
        // child's height is then read directly.
        QTRY_COMPARE(tree.visualItemRect(display).height(), 32);
        QCOMPARE(tree.visualItemRect(display->child(0)).height(), 26);
        QCOMPARE(tree.findChild<QPushButton*>(QStringLiteral("buttonAutomaticPower"))->size(), QSize(38, 19));

        // Its choices stay inside: no report, no frame.
        QSignalSpy reports(&tree, &ZT40_PrivateWidget4::attributeChanged);
        tree.findChild<QPushButton*>(QStringLiteral("buttonAutomaticPower"))->click();
        for (ComboBoxS1M3* combo : tree.findChildren<ComboBoxS1M3*>()) {
            combo->setCurrentIndex(1);
            // Qt's combo boxes emit activated for a user's choice and not for setCurrentIndex, so
            // the choice is completed by hand.
            emit combo->activated(1);
        }
        QCOMPARE(reports.count(), 0);
        QCOMPARE(framesUpToMarker(w, c.device), QList<Frame>());
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the moc output has to be included after
// it; without that the meta-object code is missing at link time.
DECKHAND_TEST_MAIN(TstZT40WindowControls)
#include "tst_ZT40WindowControls.moc"
