// The ZT40 window's meters end to end, against the emulated ZT40: the strips' and the
// ducking window's meters follow the device's level stream, the HP strip shows both of
// its bars, and the frame-rate count takes IN 1's levels only.
#include "models/zt40/ZT40PageHelpers.h"
#include "models/zt40/ZT40WindowFixture.h"

#include "models/r75/R75_PrivateWidget1_1.h"
#include "models/zt40/ZT40_PrivateWidget2.h"
#include "models/zt40/ZT40_PrivateWidget3.h"
#include "strips/input/InputS1M3.h"
#include "strips/input/InputS1M7.h"
#include "strips/input/InputS1M8.h"
#include "strips/mixer/LoopbackS1M2.h"
#include "strips/mixer/MixerS1M4.h"
#include "strips/origin/OutputS1M3.h"
#include "support/TestMain.h"

#include <QImage>

using namespace ZT40WindowFixture;
using namespace ZT40PageHelpers;

namespace {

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

class TstZT40WindowMeters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init() { resetEachTest(QStringLiteral("1")); }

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
        QTRY_COMPARE_WITH_TIMEOUT(firstUnchanged(meters, floor), QString(), 20000);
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

};

DECKHAND_TEST_MAIN(TstZT40WindowMeters)
#include "tst_ZT40WindowMeters.moc"
