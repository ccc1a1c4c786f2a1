// The ZT40 window's Prof page content end to end, against the emulated ZT40: device
// reports move strips, the effects page and the dialogs without writing anything back;
// user changes on them reach the device; meters follow the level stream; source colours,
// default strips and reset values; the sample-rate poller; the settings tree in the
// settings dialog.
#include "models/zt40/ZT40WindowFixture.h"

#include "app/AppSettingsSubject.h"
#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"
#include "device/USBAudioAPI.h"
#include "device/USBAudioManager.h"
#include "dialogs/WidgetAudio1.h"
#include "effects/CompressorS1M1.h"
#include "equalizer/EqualizerS1M1.h"
#include "equalizer/EqualizerS1M2.h"
#include "models/r75/R75_PrivateWidget1_1.h"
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
#include "strips/mixer/LoopbackS1M2.h"
#include "strips/mixer/MixerS1M4.h"
#include "strips/origin/OutputS1M3.h"
#include "support/TestMain.h"
#include "widgets/controls/ComboBoxS1M2.h"
#include "widgets/controls/ComboBoxS1M3.h"
#include "widgets/controls/PushButtonGroupS1M13.h"
#include "widgets/controls/ToolButtonS1M1.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/DialS1M6.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QStackedWidget>
#include <QTreeWidgetItem>

using namespace ZT40WindowFixture;
using Frame = EmulatedDevice::Frame;

namespace {

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

QString stored(QObject* object, const QString& key)
{
    auto* observer = dynamic_cast<WorkspaceObserver*>(object);
    return observer ? observer->loadValue(key).toString() : QStringLiteral("not an observer");
}

QWidget* overlayOf(QWidget* strip)
{
    return strip->findChild<QWidget*>(QStringLiteral("widgetOverlay"));
}

QString dimmed(QWidget* strip)
{
    return QString::number(!overlayOf(strip)->isHidden());
}

// The state of a processor button (DUCKING, EQ, COMP ...) of IN 1 or IN 2.
QString micButton(QWidget* strip, const QString& button)
{
    return strip->findChild<PushButtonGroupS1M13*>(QStringLiteral("widgetPushButtonGroup3"))->getButtonState(button);
}

void clickMicButton(QWidget* strip, const QString& button)
{
    auto* group = strip->findChild<PushButtonGroupS1M13*>(QStringLiteral("widgetPushButtonGroup3"));
    group->setButtonState(button, group->getButtonState(button) == QLatin1String("1") ? "0" : "1", true);
}

QString duckingMapShown(ZT40_PrivateWidget2& ducking, int input)
{
    int mask = 0;
    for (int row = 0; row < ZT40_PrivateWidget2::kSourceCount; ++row)
        if (ducking.mapButton(row, input)->isChecked())
            mask |= 1 << row;
    return QString::number(mask);
}

// What a report is expected to have changed, as text.
QString probe(MainWindow_ZT40& w, const QString& what)
{
    ZT40_PrivateWidget1* fx = w.effectsPage();
    if (what == QLatin1String("IN1 gain"))
        return number(w.inputIn1()->findChild<DialS1M5*>(QStringLiteral("widgetDial"))->getValue());
    if (what == QLatin1String("IN1 dimmed"))
        return dimmed(w.inputIn1());
    if (what == QLatin1String("IN2 mic"))
        return stored(w.inputIn2(), QStringLiteral("MIC"));
    if (what == QLatin1String("Compressor_IN1 switch"))
        return QString::number(w.compressorIn1().findChild<QPushButton*>(QStringLiteral("Switch"))->isChecked());
    if (what == QLatin1String("EQ_IN1 band 2 gain"))
        return stored(&w.equalizerIn1(), QStringLiteral("Eq@2")).section(QLatin1Char('|'), 1, 1);
    if (what == QLatin1String("EQ_IN1 band 2 Q"))
        return stored(&w.equalizerIn1(), QStringLiteral("Eq@2")).section(QLatin1Char('|'), 3, 3);
    if (what == QLatin1String("EQ_HP switch"))
        return QString::number(w.equalizerHp().findChild<QPushButton*>(QStringLiteral("buttonSwitch"))->isChecked());
    if (what == QLatin1String("reverb"))
        return QStringLiteral("LIVE %1, stored %2")
            .arg(fx->findChild<QPushButton*>(QStringLiteral("btnReverbLive"))->isChecked())
            .arg(stored(fx, QStringLiteral("ReverbType")));
    if (what == QLatin1String("width"))
        return QStringLiteral("dial %1, WidthLive %2")
            .arg(number(fx->findChild<DialS1M1*>(QStringLiteral("dialWidth"))->getValue()))
            .arg(stored(fx, QStringLiteral("WidthLive")));
    if (what == QLatin1String("ducking map IN1"))
        return QStringLiteral("shown %1, stored %2")
            .arg(duckingMapShown(w.duckingWindow(), 0))
            .arg(w.duckingWindow().loadMapMask(QStringLiteral("IN1")));
    return QStringLiteral("unknown probe ") + what;
}

// The ducking window's group of a workspace file, as stored on disk.
QStringList duckingGroup(const QString& path)
{
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Ducking"));
    QStringList entries;
    for (const QString& key : file.allKeys())
        entries.append(key + QLatin1Char('=') + file.value(key).toString());
    return entries;
}

// Waits until the writer has sent a heart beat issued now: whatever the window queued
// before it has been written by then. Returns the frames written other than heart beats.
QList<Frame> framesUpToMarker(MainWindow_ZT40& window, const FakeHid::Device& device)
{
    const int before = countAddress(device, HeartBeatAddress);
    window.device().in_fieldSystem_attributeChanged(QStringLiteral("MainWindow"), QStringLiteral("HeartBeat"),
                                                    QStringLiteral("1"));
    (void)QTest::qWaitFor([&] { return countAddress(device, HeartBeatAddress) > before; }, 10000);
    QList<Frame> list;
    for (const Frame& f : device->writtenFrames())
        if (f.address != HeartBeatAddress)
            list.append(f);
    return list;
}

// Connects the window to a fresh emulated ZT40 and waits until the window has taken the
// device's answers to every authentication request and every "NeedSync" (see waitSynced;
// a late second answer would otherwise overwrite what a test does next); then forgets
// what was written so far.
bool settle(Connection& c)
{
    if (!c.connect() || !c.waitSynced())
        return false;
    c.device->clearWrittenReports();
    return true;
}

// The meters a strip shows.
QList<QWidget*> metersOf(QWidget* strip)
{
    QList<QWidget*> meters;
    for (QWidget* child : strip->findChildren<QWidget*>())
        if (QByteArray(child->metaObject()->className()).startsWith("VolumeMeter") && child->isVisibleTo(strip))
            meters.append(child);
    return meters;
}


} // namespace

class TstZT40WindowPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init() { resetEachTest(QStringLiteral("1")); }

    void reportsMoveControlsAndWriteNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<Frame>>("reports");
        QTest::addColumn<QString>("what");
        // Empty: the probe stays as it was. Rows that may end where they began come after
        // a row whose reports change the same probe.
        QTest::addColumn<QString>("expected");

        QTest::newRow("IN 1 gain, Prof") << 2 << QList<Frame>{{0x2105, 40}} << "IN1 gain" << "40";
        QTest::newRow("IN 1 gain, HiFi") << 3 << QList<Frame>{{0x2105, 40}} << "IN1 gain" << "";
        QTest::newRow("IN 1 gain, factory") << -1 << QList<Frame>{{0x2105, 40}} << "IN1 gain" << "";
        QTest::newRow("IN 1 gone, Prof") << 2 << QList<Frame>{{0x2108, 0}} << "IN1 dimmed" << "1";
        QTest::newRow("IN 1 gone, HiFi") << 3 << QList<Frame>{{0x2108, 0}} << "IN1 dimmed" << "1";
        QTest::newRow("IN 1 gone, factory") << -1 << QList<Frame>{{0x2108, 0}} << "IN1 dimmed" << "1";
        QTest::newRow("IN 2 MicHP") << 2 << QList<Frame>{{0x2206, 2}} << "IN2 mic" << "MicHP";
        QTest::newRow("IN 2 other than 2") << 2 << QList<Frame>{{0x2206, 2}, {0x2206, 3}} << "IN2 mic" << "XLR";
        QTest::newRow("compressor on, Prof") << 2 << QList<Frame>{{0x7301, 0}} << "Compressor_IN1 switch" << "1";
        QTest::newRow("compressor on, HiFi") << 3 << QList<Frame>{{0x7301, 0}} << "Compressor_IN1 switch" << "1";
        QTest::newRow("EQ band gain") << 2 << QList<Frame>{{0x5203, -35}} << "EQ_IN1 band 2 gain" << "-3.5";
        QTest::newRow("EQ band Q") << 2 << QList<Frame>{{0x5205, 7070}} << "EQ_IN1 band 2 Q" << "0.707";
        QTest::newRow("reverb LIVE") << 2 << QList<Frame>{{0x8601, 3}} << "reverb" << "LIVE 1, stored Live";
        QTest::newRow("reverb unknown") << 2 << QList<Frame>{{0x8601, 3}, {0x8601, 5}} << "reverb"
                                        << "LIVE 0, stored Bypass";
        QTest::newRow("reverb, HiFi") << 3 << QList<Frame>{{0x8601, 3}} << "reverb" << "";
        QTest::newRow("width under LIVE") << 2 << QList<Frame>{{0x8601, 3}, {0x8605, 70}} << "width"
                                          << "dial 0.7, WidthLive 0.7";
        QTest::newRow("ducking map") << 2 << QList<Frame>{{0x7705, 5}} << "ducking map IN1" << "shown 5, stored 5";
        QTest::newRow("block 0x0") << 2 << QList<Frame>{{0x0105, 40}} << "IN1 gain" << "";
        QTest::newRow("blocks 0x9 to 0xF")
            << 2
            << QList<Frame>{{0x9105, 40}, {0xA105, 40}, {0xB105, 40}, {0xC105, 40}, {0xD105, 40}, {0xE105, 40}, {0xF105, 40}}
            << "IN1 gain" << "";
        QTest::newRow("group 0xC of 0x6000") << 2 << QList<Frame>{{0x6C07, 1}, {0x6C01, 1}} << "EQ_HP switch" << "";
    }

    void reportsMoveControlsAndWriteNothing()
    {
        QFETCH(int, mode);
        QFETCH(QList<Frame>, reports);
        QFETCH(QString, what);
        QFETCH(QString, expected);
        Connection c(mode);
        QVERIFY(settle(c));
        MainWindow_ZT40& w = *c.window();
        const QString before = probe(w, what);
        QVERIFY2(!before.startsWith(QLatin1String("unknown")), qPrintable(before));
        QCOMPARE(dimmed(w.inputOtgIn()), QStringLiteral("0"));

        for (const Frame& report : reports)
            c.device->sendFrame(report.address, report.value);
        // OTG IN's availability acts on every page: once it shows, the reports before it
        // have been handled.
        c.device->sendFrame(0x2308, 0);
        QTRY_COMPARE_WITH_TIMEOUT(dimmed(w.inputOtgIn()), QStringLiteral("1"), 10000);

        QCOMPARE(probe(w, what), expected.isEmpty() ? before : expected);
        QCOMPARE(framesUpToMarker(w, c.device), QList<Frame>());
    }

    // The ducking window follows the device on every page, but only the Prof page owns the
    // bound workspace: a report that arrives while another page is shown leaves the
    // window's part of that workspace file as it was.
    void duckingReportsStoreOnlyOnTheProfPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("stored");
        const int hifi = MainWindow_ZT40::PageHiFi;
        const int prof = MainWindow_ZT40::PageProf;
        QTest::newRow("threshold, HiFi") << hifi << 0x7701 << -20 << false;
        QTest::newRow("map IN 1, HiFi") << hifi << 0x7705 << 5 << false;
        QTest::newRow("switch IN 2, HiFi") << hifi << 0x7807 << 1 << false;
        QTest::newRow("threshold, factory") << int(MainWindow_ZT40::PageFcty) << 0x7701 << -20 << false;
        QTest::newRow("map IN 1, Prof") << prof << 0x7705 << 5 << true;
    }
    void duckingReportsStoreOnlyOnTheProfPage()
    {
        QFETCH(int, page);
        QFETCH(int, address);
        QFETCH(int, value);
        QFETCH(bool, stored);
        Connection c(2);
        QVERIFY(settle(c));
        MainWindow_ZT40& w = *c.window();
        WorkspaceSubject& store = WorkspaceSubject::instance();
        const QString file = store.filePath();
        QVERIFY2(file.contains(QLatin1String("ZT40_Prof_")), qPrintable(file));
        store.saveWorkspace();
        const QStringList before = duckingGroup(file);
        QVERIFY(!before.isEmpty());
        if (page != MainWindow_ZT40::PageProf) {
            w.setPage(page);
            // The page asks the device for its state; the answer is queued with the request,
            // ahead of the report below.
            QTRY_VERIFY_WITH_TIMEOUT(countAddress(c.device, NeedSyncAddress) > 0, 10000);
        }

        c.device->sendFrame(quint16(address), value);
        // OTG IN's availability acts on every page: once it shows, the report before it
        // has been handled.
        c.device->sendFrame(0x2308, 0);
        QTRY_COMPARE_WITH_TIMEOUT(dimmed(w.inputOtgIn()), QStringLiteral("1"), 10000);

        store.saveWorkspace();
        QCOMPARE(store.filePath(), file);
        QCOMPARE(duckingGroup(file) != before, stored);
    }

    void duckingSwitchAfterSyncSendsOnlyTheSwitch()
    {
        Connection c(2);
        QVERIFY(settle(c));
        MainWindow_ZT40& w = *c.window();
        ZT40_PrivateWidget2& ducking = w.duckingWindow();

        clickMicButton(w.inputIn1(), QStringLiteral("DUCKING"));
        QTRY_VERIFY_WITH_TIMEOUT(valuesAt(c.device, 0x7707) == QList<qint32>{1}, 10000);
        const QList<Frame> written = framesUpToMarker(w, c.device);
        for (const Frame& f : written)
            QVERIFY2(f.address < 0x7701 || f.address > 0x7706, qPrintable(QString::number(f.address, 16)));
        QCOMPARE(micButton(w.inputIn1(), QStringLiteral("DUCKING")), QStringLiteral("1"));
        QVERIFY(ducking.switchButton(0)->isChecked());
        QCOMPARE(stored(&ducking, QStringLiteral("DuckingSwitchIN1")), QStringLiteral("1"));

        // The device's map comes back; a click then builds on it.
        c.device->clearWrittenReports();
        c.device->sendFrame(0x7705, 5);
        QTRY_COMPARE_WITH_TIMEOUT(duckingMapShown(ducking, 0), QStringLiteral("5"), 10000);
        ducking.mapButton(1, 0)->click();
        QTRY_VERIFY_WITH_TIMEOUT(valuesAt(c.device, 0x7705) == QList<qint32>{7}, 10000);

        // The device switching it off turns the strip's button off and writes nothing.
        c.device->clearWrittenReports();
        c.device->sendFrame(0x7707, 0);
        QTRY_COMPARE_WITH_TIMEOUT(micButton(w.inputIn1(), QStringLiteral("DUCKING")), QStringLiteral("0"), 10000);
        QCOMPARE(framesUpToMarker(w, c.device), QList<Frame>());
    }

    void userChangesReachTheDevice_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<Frame>>("expected");
        QTest::newRow("HP mute") << "HP mute" << QList<Frame>{{0x3104, 1}, {0x3204, 1}};
        QTest::newRow("HP fader -12.5") << "HP fader -12.5" << QList<Frame>{{0x3103, -12}, {0x3203, -12}};
        QTest::newRow("HP EQ button") << "HP EQ" << QList<Frame>{{0x6B07, 1}};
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
        QVERIFY(!hpEq->isChecked() && !eqHpSwitch->isChecked());
        const QString hpEqOffLook = hpEq->styleSheet();

        if (action == QLatin1String("HP mute")) {
            hp->findChild<QPushButton*>(QStringLiteral("PushButtonMute"))->click();
        } else if (action == QLatin1String("HP fader -12.5")) {
            auto* fader = hp->findChild<VSliderS1M2*>(QStringLiteral("widgetLinkedVSlider"));
            fader->setValue(-12.5f);
            emit fader->valueChanged(-12.5f);
        } else if (action == QLatin1String("HP EQ")) {
            hpEq->click();
        } else if (action == QLatin1String("EQ_HP switch")) {
            eqHpSwitch->click();
        } else if (action == QLatin1String("LIVE")) {
            w.effectsPage()->findChild<QPushButton*>(QStringLiteral("btnReverbLive"))->click();
        } else if (action == QLatin1String("Attack 250")) {
            emit w.duckingWindow().dial(DuckingWindowBase::Attack)->valueChanged(250);
        } else if (action == QLatin1String("IN2 EQ")) {
            clickMicButton(w.inputIn2(), QStringLiteral("EQ"));
        } else {
            QFAIL("unknown action");
        }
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
        if (action == QLatin1String("HP EQ"))
            QVERIFY(eqHpSwitch->isChecked());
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
        QCOMPARE(fader->getValue(), -20.0f);
        QTRY_VERIFY_WITH_TIMEOUT(c.device->writtenFrames().contains(Frame{0x3103, -20}), 10000);
        // The device's HP gain report moves both, and nothing goes back.
        c.device->clearWrittenReports();
        c.device->sendFrame(0x3103, -7);
        QTRY_COMPARE_WITH_TIMEOUT(fader->getValue(), -7.0f, 10000);
        QCOMPARE(w.equalizerHp().outputSlider()->getValue(), -7.0f);
        QCOMPARE(framesUpToMarker(w, c.device), QList<Frame>());
    }

    void metersFollowTheLevelStream()
    {
        Connection c(2);
        QVERIFY(settle(c));
        MainWindow_ZT40& w = *c.window();
        w.duckingWindow().show();
        QList<QWidget*> strips{w.inputIn1(), w.inputIn2(), w.inputOtgIn(), w.outputHp(), w.outputOtgOut(),
                               w.mixer(0), w.mixer(3), w.duckingWindow().tile()};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w.loopback(i)->audioSource(), QStringLiteral("Mix A"));
            strips << w.loopback(i);
        }
        QList<QWidget*> meters;
        for (QWidget* strip : strips) {
            const QList<QWidget*> own = metersOf(strip);
            QVERIFY2(!own.isEmpty(), qPrintable(strip->objectName()));
            meters << own;
        }
        // Both of the HP strip's meters.
        QVERIFY(meters.contains(w.outputHp()->findChild<QWidget*>(QStringLiteral("widgetLinkedMeterLeft"))));
        QVERIFY(meters.contains(w.outputHp()->findChild<QWidget*>(QStringLiteral("widgetLinkedMeterRight"))));
        const QList<QImage> floor = pictures(meters);
        c.device->setLevelRate(20);
        auto still = [&] {
            const QList<QImage> now = pictures(meters);
            for (int i = 0; i < meters.size(); ++i)
                if (now.at(i) == floor.at(i))
                    return meters.at(i)->parentWidget()->objectName() + QLatin1Char('/') + meters.at(i)->objectName();
            return QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(still(), QString(), 20000);
        c.device->setLevelRate(0);
    }

    void hpMeterShowsBothBars_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("meter");
        QTest::newRow("left before gain") << 0x3101 << "widgetLinkedMeterLeft";
        QTest::newRow("left after gain") << 0x6B08 << "widgetLinkedMeterLeft";
        QTest::newRow("right before gain") << 0x3201 << "widgetLinkedMeterRight";
        QTest::newRow("right after gain") << 0x6B10 << "widgetLinkedMeterRight";
    }

    void hpMeterShowsBothBars()
    {
        QFETCH(int, address);
        QFETCH(QString, meter);
        Connection c(2);
        QVERIFY(settle(c));
        QWidget* widget = c.window()->outputHp()->findChild<QWidget*>(meter);
        QVERIFY(widget);
        const QImage floor = widget->grab().toImage();
        c.feed(address, -60);
        QTRY_VERIFY_WITH_TIMEOUT(widget->grab().toImage() != floor, 10000);
    }

    void frameRateCountsOnlyIn1Levels()
    {
        Connection c(2);
        QVERIFY(settle(c));
        MainWindow_ZT40& w = *c.window();
        auto feedRound = [&c](int i) {
            c.feed(0x2104, -100 - i);
            c.feed(0x2204, -100);
            c.feed(0x2304, -100);
            c.feed(0x3101, -100);
            c.feed(0x4111, -100);
            c.feed(0x5B08, -100);
        };
        // Nothing in the window starts the frame-rate log: nothing is counted.
        QVERIFY(!w.frameRateTimer().isActive());
        feedRound(0);
        QCOMPARE(w.frameCount(), 0);

        // With the log running, IN 1's level reports are the frames counted. No event loop
        // runs in between, so the count cannot be reset meanwhile.
        const_cast<QTimer&>(w.frameRateTimer()).start();
        const int before = w.frameCount();
        for (int i = 0; i < 7; ++i)
            feedRound(i);
        QCOMPARE(w.frameCount() - before, 7);
        const_cast<QTimer&>(w.frameRateTimer()).stop();
    }

    void sourceColours_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("colour");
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
        for (int bus = 2; bus >= 0; --bus) {
            clickBus(mixer, mixer->mixKeys().at(bus));
            QCOMPARE(mixer->currentMix(), mixer->mixKeys().at(bus));
            // The section lists its strips by their default names.
            QStringList names;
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
        emit USBAudioManager::instance().attributeChanged(QStringLiteral("SampleRate"), QStringLiteral("96000"));
        auto* headRate = w.form()->PageProfFieldHead->findChild<ComboBoxS1M2*>(QStringLiteral("SampleRate"));
        auto* headSize = w.form()->PageProfFieldHead->findChild<ComboBoxS1M2*>(QStringLiteral("BufferSize"));
        QVERIFY(headRate && headSize);
        QCOMPARE(headRate->currentText(), QStringLiteral("96000"));
        QCOMPARE(headSize->currentText(), QStringLiteral("512"));
        auto* audioRate = w.audioPage().findChild<ComboBoxS1M3*>(QStringLiteral("comboBox1"));
        auto* audioSize = w.audioPage().findChild<ComboBoxS1M3*>(QStringLiteral("comboBox2"));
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
        tree.expandAll();
        QTreeWidgetItem* display = tree.topLevelItem(0);
        QTRY_COMPARE(tree.visualItemRect(display).height(), 32);
        QCOMPARE(tree.visualItemRect(display->child(0)).height(), 26);
        QCOMPARE(tree.findChild<QPushButton*>(QStringLiteral("buttonAutomaticPower"))->size(), QSize(38, 19));

        // Its choices stay inside: no report, no frame.
        QSignalSpy reports(&tree, &ZT40_PrivateWidget4::attributeChanged);
        tree.findChild<QPushButton*>(QStringLiteral("buttonAutomaticPower"))->click();
        for (ComboBoxS1M3* combo : tree.findChildren<ComboBoxS1M3*>()) {
            combo->setCurrentIndex(1);
            emit combo->activated(1);
        }
        QCOMPARE(reports.count(), 0);
        QCOMPARE(framesUpToMarker(w, c.device), QList<Frame>());
    }
};

DECKHAND_TEST_MAIN(TstZT40WindowPages)
#include "tst_ZT40WindowPages.moc"
