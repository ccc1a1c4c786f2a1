// The ZT40 window's Prof page content end to end, against the emulated ZT40: device
// reports move strips, the effects page and the dialogs without writing anything back; the
// ducking window stores what it shows only on the page that owns the workspace, and its
// switch follows the strip's button both ways. User changes, default strips and the
// settings are in tst_ZT40WindowControls, the meters in tst_ZT40WindowMeters.
#include "models/zt40/ZT40PageHelpers.h"
#include "models/zt40/ZT40WindowFixture.h"

#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"
#include "effects/CompressorS1M1.h"
#include "equalizer/EqualizerS1M1.h"
#include "equalizer/EqualizerS1M2.h"
#include "models/zt40/ZT40_PrivateWidget1.h"
#include "models/zt40/ZT40_PrivateWidget2.h"
#include "strips/input/InputS1M3.h"
#include "strips/input/InputS1M7.h"
#include "strips/input/InputS1M8.h"
#include "support/TestMain.h"
#include "widgets/controls/PushButtonGroupS1M13.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"

#include <QPushButton>
#include <QSettings>

using namespace ZT40WindowFixture;
using namespace ZT40PageHelpers;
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
        QTest::newRow("IN 2 XLR") << 2 << QList<Frame>{{0x2206, 2}, {0x2206, 1}} << "IN2 mic" << "XLR";
        // A code that names no microphone or type keeps the one chosen before.
        QTest::newRow("IN 2 naming no microphone") << 2 << QList<Frame>{{0x2206, 2}, {0x2206, 3}} << "IN2 mic"
                                                   << "MicHP";
        QTest::newRow("compressor on, Prof") << 2 << QList<Frame>{{0x7301, 0}} << "Compressor_IN1 switch" << "1";
        QTest::newRow("compressor on, HiFi") << 3 << QList<Frame>{{0x7301, 0}} << "Compressor_IN1 switch" << "1";
        QTest::newRow("EQ band gain") << 2 << QList<Frame>{{0x5203, -35}} << "EQ_IN1 band 2 gain" << "-3.5";
        QTest::newRow("EQ band Q") << 2 << QList<Frame>{{0x5205, 7070}} << "EQ_IN1 band 2 Q" << "0.707";
        QTest::newRow("reverb LIVE") << 2 << QList<Frame>{{0x8601, 3}} << "reverb" << "LIVE 1, stored Live";
        QTest::newRow("reverb unknown") << 2 << QList<Frame>{{0x8601, 3}, {0x8601, 5}} << "reverb"
                                        << "LIVE 1, stored Live";
        QTest::newRow("reverb Bypass") << 2 << QList<Frame>{{0x8601, 3}, {0x8601, 1}} << "reverb"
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
};

DECKHAND_TEST_MAIN(TstZT40WindowPages)
#include "tst_ZT40WindowPages.moc"
