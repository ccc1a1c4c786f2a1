/*
 * Drives the compressor dialog from both sides and checks what it sends, stores, shows and draws.
 * In tests that use Rig, a user action or a workspace load becomes an attribute triple, which the
 * device object turns into a frame of address and value; a report takes the way back into the
 * dialog. Rig::start must come before load, so that the load's triples are connected and recorded.
 * Tests of looks and layout build a bare dialog and read its model, form or chart directly. Charts
 * for levels go out once per meter frame, so those checks wait for the event loop.
 */
#include "support/ListEnds.h"
#include "support/TestMain.h"

#include "effects/CompressorS1M1.h"
#include "effects/CompressorTool.h"
#include "effects/EffectReports.h"
#include "effects/EffectRig.h"
#include "effects/ExpanderS1M1.h"
#include "widgets/gauges/Chart.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/MeterRefresh.h"

#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>

#include <cmath>
#include <memory>

using namespace EffectRig;

// What updateChart carried, per emission.
struct ChartRecorder
{
    struct Entry
    {
        // Held by value: the signal passes its lists and handle by reference, so an entry has to
        // copy them to keep the state of that one emission.
        QList<QPointF> green, red, gray;
        QPointF handle;
        QString visible, hidden;
    };
    template <typename Dialog>
    explicit ChartRecorder(Dialog& dialog)
    {
        // The connection has no context object, so it lasts as long as the dialog and keeps this
        // recorder's address. A recorder must therefore stay where it was built, neither copied
        // nor moved, while the dialog can emit.
        QObject::connect(&dialog, &Dialog::updateChart,
                         [this](QList<QPointF>& green, QList<QPointF>& red, QList<QPointF>& gray, QPointF& handle,
                                QString visible, QString hidden) {
                             entries.append({green, red, gray, handle, visible, hidden});
                         });
    }
    int count() const { return int(entries.size()); }
    bool isEmpty() const { return entries.isEmpty(); }
    void clear() { entries.clear(); }
    const Entry& first() const { return entries.first(); }
    const Entry& last() const { return entries.last(); }
    QList<Entry> entries;
};

namespace {

// Numbers are written with six significant digits, so points that differ only by rounding noise
// give the same text. An empty list gives an empty string.
QString pointsText(const QList<QPointF>& points)
{
    QStringList out;
    for (const QPointF& p : points)
        out.append(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y()));
    return out.join(QLatin1Char(' '));
}

// What a dynamics chart draws: its three curves by name, then the points of the handle shown.
QString drawn(const Chart& chart)
{
    // Slots 0, 1 and 2 stand for Green, Red and Gray whatever the order of the series in the
    // chart. A curve that is absent leaves its slot empty, just like a curve without points.
    QString curves[3];
    QStringList handles;
    for (QAbstractSeries* series : chart.chart()->series()) {
        if (auto* marker = qobject_cast<QScatterSeries*>(series)) {
            // Hidden markers are left out, so the text shows which handle is in use. Two visible
            // handles would be joined by a slash, and none would leave the part empty; neither
            // matches the single handle of a model.
            if (marker->isVisible())
                handles.append(pointsText(marker->points()));
            continue;
        }
        auto* line = qobject_cast<QLineSeries*>(series);
        // indexOf gives -1 for a series with another name, and the check below then skips it
        // instead of writing outside the array.
        const int index = int(QStringList{"Green", "Red", "Gray"}.indexOf(series->name()));
        if (line && index >= 0)
            curves[index] = pointsText(line->points());
    }
    return QStringLiteral("Green: %1; Red: %2; Gray: %3; handle: %4")
        .arg(curves[0], curves[1], curves[2], handles.join(QStringLiteral(" / ")));
}

// The same for a model's curve.
QString drawn(const CompressorTool& tool)
{
    return QStringLiteral("Green: %1; Red: %2; Gray: %3; handle: %4")
        .arg(pointsText(tool.mCurveGreen), pointsText(tool.mCurveRed), pointsText(tool.mCurveGray),
             pointsText({tool.mHandle}));
}

} // namespace

// The compressor dialog as the R75 window uses it: named "Compressor", registered with a
// workspace in a fresh folder, its triples going to a real DeviceR75 on the emulated R75,
// device reports coming back through the reader thread into the report route.
class TstCompressorS1M1 : public QObject
{
    Q_OBJECT

    struct Rig
    {
        // Members are destroyed from the last to the first: the recorder and the spy go before the
        // dialog they watch, and the dialog goes before the workspace and the device. Keep this
        // order when adding members.
        Device device;
        Workspace workspace;
        CompressorS1M1 dialog;
        std::unique_ptr<QSignalSpy> triples;
        std::unique_ptr<ChartRecorder> charts;
        // Counts each frame the device object announces, whatever its address, and rises after the
        // dialog has handled the frame.
        int received = 0;

        // Names the dialog, attaches the recorders and then wires both directions. If the device
        // does not open it returns false with both recorders still null, so callers must check the
        // result before using them.
        bool start()
        {
            if (!device.open(EmulatedModel::R75))
                return false;
            dialog.setName(QStringLiteral("Compressor")).setFont(QFont());
            triples = std::make_unique<QSignalSpy>(&dialog, &CompressorS1M1::attributeChanged);
            charts = std::make_unique<ChartRecorder>(dialog);
            QObject::connect(&dialog, SIGNAL(attributeChanged(QString, QString, QString)), device.r75(),
                             SLOT(in_Compressor_attributeChanged(QString, QString, QString)), Qt::UniqueConnection);
            // The dialog is the context object, so the lambda runs in the dialog's thread even
            // when the frame is announced from another one. Widgets and the counter are thus
            // touched from a single thread.
            QObject::connect(device.object.get(), &DeviceType1::newFrameReceived, &dialog,
                             [this](DeviceType1::FrameInfo frame) {
                                 EffectReports::compressorR75(dialog, quint16(frame.address), frame.value);
                                 ++received;
                             });
            return true;
        }
        // Call this after start, and after workspace.prepare when the test needs stored values,
        // since the load is what reads them.
        void load() { workspace.open({&dialog}); }
        QVariant stored(const QString& key) const { return workspace.stored(QStringLiteral("Compressor"), key); }
        DialS1M5* dial(const QString& name) const { return dialog.findChild<DialS1M5*>(name); }
        // A report from the device; waits until the dialog has it.
        void report(quint16 address, qint32 value)
        {
            // The target is taken before sending, so a quick delivery cannot be missed. As any
            // frame raises the counter, this wait suits a device that is not streaming levels;
            // with a stream running, another frame could end it early.
            const int target = received + 1;
            device.emulated->sendFrame(address, value);
            QTRY_VERIFY_WITH_TIMEOUT(received >= target, 10000);
        }
    };

private slots:
    void initTestCase() { QCOMPARE(HidDevice::init(), 0); }
    // Qt Test runs this before each test function and each data row, so no row sees the emulated
    // state left by the one before.
    void init() { FakeHid::reset(); }
    void cleanupTestCase() { HidDevice::exit(); }

    void valueLists()
    {
        // The 100 entries run from 1 to 500, with the third argument, 100, at index 50. Values are
        // whole numbers, and where two neighbours round alike both stay: 6 appears twice, which
        // keeps the length at 100.
        const QList<float> attack{
            1,   2,   3,   4,   5,   6,   6,   7,   8,   9,   10,  11,  12,  13,  14,  16,  17,  18,  20,  21,
            22,  24,  26,  27,  29,  31,  33,  35,  37,  39,  41,  43,  45,  48,  50,  53,  55,  58,  61,  64,
            67,  70,  73,  76,  80,  83,  87,  90,  94,  98,  100, 106, 110, 115, 119, 124, 129, 134, 139, 144,
            149, 155, 160, 166, 172, 178, 184, 190, 197, 204, 211, 218, 225, 232, 240, 248, 256, 264, 272, 281,
            289, 298, 307, 317, 326, 336, 346, 357, 367, 378, 389, 400, 412, 424, 436, 448, 461, 473, 487, 500};
        // Same shape with other limits: 1 at the start, 400 at index 50 and 2000 at the end.
        const QList<float> release{
            1,    5,    7,    10,   13,   15,   18,   21,   25,   28,   32,   36,   40,   44,   49,   53,   58,
            64,   69,   75,   81,   87,   93,   100,  107,  114,  122,  130,  138,  146,  155,  164,  174,  184,
            194,  204,  215,  226,  238,  250,  262,  275,  288,  302,  315,  330,  345,  360,  376,  392,  400,
            425,  443,  461,  480,  499,  518,  538,  559,  580,  602,  624,  647,  671,  695,  720,  745,  771,
            797,  825,  853,  881,  910,  940,  971,  1002, 1034, 1067, 1101, 1135, 1170, 1206, 1243, 1280, 1318,
            1357, 1397, 1438, 1480, 1522, 1566, 1610, 1656, 1702, 1749, 1797, 1846, 1897, 1948, 2000};
        QCOMPARE(DynamicsDialog::logValueList(1, 500, 100, 100), attack);
        QCOMPARE(DynamicsDialog::logValueList(1, 2000, 400, 100), release);
        QList<float> ratio;
        // Steps of 0.1 from 1.0 to 4.0 give 31 entries; the 30 widening steps appended below bring
        // the list to 61, ending at 51. Counting in whole tenths avoids adding up float errors.
        for (int i = 10; i <= 40; ++i)
            ratio.append(float(i / 10.0));
        ratio << 4.4f << 4.7f << 5.2f << 5.6f << 6.1f << 6.7f << 7.2f << 7.9f << 8.6f << 9.3f << 10.2f << 11.1f
              << 12.1f << 13.1f << 14.3f << 15.5f << 16.9f << 18.4f << 20.1f << 21.8f << 23.8f << 25.9f << 28.2f
              << 30.7f << 33.4f << 36.3f << 39.5f << 43.0f << 46.9f << 51.0f;
        const QList<float> built = DynamicsDialog::ratioValueList();
        QCOMPARE(built.size(), 61);
        // Compared one by one with a relative tolerance, as the floats may differ in their last
        // bits; the message gives the index that failed.
        for (int i = 0; i < 61; ++i)
            QVERIFY2(qFuzzyCompare(built[i], ratio[i]), qPrintable(QString::number(i)));
    }

    void firstLoadWritesDefaultsAndSendsThem()
    {
        Rig rig;
        QVERIFY(rig.start());
        rig.load();
        // The gain, 0x4606, appears twice: once at the start and again right after the threshold,
        // because a sent threshold re-sends the manual gain. The switch is inverted on the wire,
        // so a stored false is written as 1. The ratio goes out in tenths: 4 becomes 40.
        const Frames expected = frames({{0x4606, 0},
                                        {0x4601, 1},
                                        {0x4607, 0},
                                        {0x4602, -30},
                                        {0x4606, 0},
                                        {0x4604, 5},
                                        {0x4603, 40},
                                        {0x4605, 200},
                                        {0x4608, 100}});
        QCOMPARE(rig.device.written(9), expected);
        // Index 6 is the ratio frame of the list above, here as raw bytes: the address 46 03, then
        // 00 00 00 28, which is 40 with the high byte first.
        QCOMPARE(rig.device.emulated->writtenReports().at(6),
                 QByteArray::fromHex("00 22 33 20 01 01 46 03 00 00 00 28 00 00 66 77"));
        // The load also writes the key named like the dialog itself. Tests that prepare a
        // workspace set this key to true along with their values.
        QCOMPARE(rig.stored("Compressor").toBool(), true);
        QCOMPARE(rig.stored("Switch").toBool(), false);
        QCOMPARE(rig.stored("GainAuto").toBool(), false);
        const QList<std::pair<QString, double>> values{{"Threshold", -30}, {"Attack", 5}, {"Gain", 0},
                                                       {"Ratio", 4},       {"Release", 200}, {"Mix", 100}};
        for (const auto& value : values)
            QCOMPARE(rig.stored(value.first).toDouble(), value.second);
        // One chart refresh for the whole load.
        QTRY_COMPARE(rig.charts->count(), 1);
    }

    void infiniteRatio_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QVariant>("stored");
        // An invalid QVariant means nothing is prepared, so these rows start from the default
        // ratio of 4.
        QTest::newRow("dragged to the top") << "drag" << QVariant();
        QTest::newRow("loaded 1e6") << "load" << QVariant(1e6);
        QTest::newRow("loaded 51") << "load" << QVariant(51.0);
        QTest::newRow("relayed with send") << "relay" << QVariant();
    }

    void infiniteRatio()
    {
        QFETCH(QString, how);
        QFETCH(QVariant, stored);
        Rig rig;
        QVERIFY(rig.start());
        if (stored.isValid())
            rig.workspace.prepare("Compressor", {{"Compressor", true}, {"Ratio", stored}});
        rig.load();
        // The nine frames of the load are read before the count is taken, so mid(before) further
        // down holds just what the action under test wrote.
        rig.device.written(9);
        const int before = rig.device.emulated->writtenReportCount();
        if (how == "drag") {
            rig.dialog.setScaleFactor(1.0);
            rig.dialog.show();
            // The distance has to carry the dial from 4 to its last entry, 51. That entry stands
            // for an infinite ratio, kept as 1e6 and sent in tenths as 10000000.
            drag(rig.dial("Ratio"), 2000);
            QCOMPARE(rig.device.written(before + 1).mid(before), frames({{0x4603, 10000000}}));
            QCOMPARE(lastOf(EffectRig::triples(*rig.triples)), (Triple{"Compressor", "Ratio", "1e+06"}));
        } else if (how == "relay") {
            // Passing 51 from code with the send flag set has to make the same replacement as the
            // dial, so 1e6 times 10 goes out and not 510.
            rig.dialog.setRatio(51, true);
            QCOMPARE(rig.device.written(before + 1).mid(before), frames({{0x4603, 10000000}}));
        } else {
            // A load writes several frames, so this looks for the ratio anywhere among them.
            QVERIFY(rig.device.emulated->writtenFrames().contains(EmulatedDevice::Frame{0x4603, 10000000}));
        }
        // Whatever the way in, the three places agree: the dial shows its top entry 51, while the
        // workspace and the model hold 1e6.
        QCOMPARE(rig.dial("Ratio")->getValue(), 51.0f);
        QCOMPARE(rig.stored("Ratio").toDouble(), 1e6);
        QCOMPARE(rig.dialog.tool().mRatio, QPointF(1e6, 1));
    }

    void reportsUpdateAndSendNothing()
    {
        Rig rig;
        QVERIFY(rig.start());
        rig.load();
        rig.device.written(9);
        const int before = rig.device.emulated->writtenReportCount();
        rig.triples->clear();
        // The reverse of sending: 10000000 divided by 10 is 1e6, which the dial shows as 51 and
        // the workspace stores as 1e6.
        rig.report(0x4603, 10000000);
        QCOMPARE(rig.dial("Ratio")->getValue(), 51.0f);
        QCOMPARE(rig.stored("Ratio").toDouble(), 1e6);
        rig.report(0x4602, -20);
        // The switch is inverted in this direction too: a reported 0 checks the button and stores
        // true.
        rig.report(0x4601, 0);
        rig.report(0x4604, 80);
        rig.report(0x4608, 60);
        QCOMPARE(rig.dial("Threshold")->getValue(), -20.0f);
        QCOMPARE(rig.stored("Threshold").toDouble(), -20.0);
        QVERIFY(rig.dialog.findChild<QPushButton*>("Switch")->isChecked());
        QCOMPARE(rig.stored("Switch").toBool(), true);
        QCOMPARE(rig.stored("Attack").toDouble(), 80.0);
        QCOMPARE(rig.stored("Mix").toDouble(), 60.0);
        // Reports must not come back out as triples, or the dialog and the device would keep
        // answering each other.
        QVERIFY(rig.triples->isEmpty());
        // With Auto on, a reported threshold re-sends the make-up gain, and only that.
        rig.report(0x4607, 1);
        rig.report(0x4602, -36);
        // The ratio is still 1e6 from the first report, so the automatic gain is 36 * (1 - 1/1e6)
        // - 9 = 26.999964, sent as 27. The threshold itself is not sent back.
        QCOMPARE(EffectRig::triples(*rig.triples), (QList<Triple>{{"Compressor", "Gain", "27"}}));
        QCOMPARE(rig.device.written(before + 1).mid(before), frames({{0x4606, 27}}));
        // A reported gain while Auto is on leaves Auto on, and the automatic gain shown and
        // stored: it is what the next load sends.
        rig.report(0x4606, 7);
        QVERIFY(rig.dialog.findChild<QPushButton*>("GainAuto")->isChecked());
        QCOMPARE(rig.dial("Gain")->getValue(), 27.0f);
        QCOMPARE(rig.stored("Gain").toDouble(), 27.0);
        // Still the single triple from the threshold report: the reported gain of 7 caused no
        // answer.
        QCOMPARE(rig.triples->count(), 1);
    }

    void autoClickSendsGainThenAuto()
    {
        Rig rig;
        QVERIFY(rig.start());
        rig.load();
        rig.device.written(9);
        rig.dialog.setScaleFactor(1.0);
        const int before = rig.device.emulated->writtenReportCount();
        rig.dialog.findChild<QPushButton*>("GainAuto")->click();
        // Threshold -30 and ratio 4 give 30 * 0.75 - 9 = 13.5, which goes out as 14. The gain is
        // written before the Auto flag, and the rounded value is also the one stored.
        QCOMPARE(rig.device.written(before + 2).mid(before), frames({{0x4606, 14}, {0x4607, 1}}));
        QCOMPARE(rig.stored("Gain").toDouble(), 14.0);
        // Turning the threshold while Auto is on: the gain first, then the dial's own value.
        rig.triples->clear();
        // Six steps up take the threshold from -30 to -24, and the automatic gain becomes 24 *
        // 0.75 - 9 = 9.
        wheel(rig.dial("Threshold"), 6);
        QCOMPARE(EffectRig::triples(*rig.triples),
                 (QList<Triple>{{"Compressor", "Gain", "9"}, {"Compressor", "Threshold", "-24"}}));
        // Moving the gain dial while Auto is on turns Auto off first.
        rig.triples->clear();
        // The dial starts from the automatic 9, so two steps give 11. Auto has to be off first, as
        // otherwise the gain would still be the computed one.
        wheel(rig.dial("Gain"), 2);
        QCOMPARE(EffectRig::triples(*rig.triples),
                 (QList<Triple>{{"Compressor", "GainAuto", "0"}, {"Compressor", "Gain", "11"}}));
        QVERIFY(!rig.dialog.findChild<QPushButton*>("GainAuto")->isChecked());
        // A sent threshold re-sends the manual gain in whole dB.
        rig.dialog.setGain(12.5, false);
        rig.triples->clear();
        // Here the threshold goes first and the gain follows, the opposite of the dial turned with
        // Auto on. The half in 12.5 rounds up to 13.
        rig.dialog.setThreshold(-20, true);
        QCOMPARE(EffectRig::triples(*rig.triples),
                 (QList<Triple>{{"Compressor", "Threshold", "-20"}, {"Compressor", "Gain", "13"}}));
    }

    void levelReportsMoveTheHandle()
    {
        Rig rig;
        QVERIFY(rig.start());
        rig.load();
        rig.device.written(9);
        QTRY_COMPARE(rig.charts->count(), 1);
        // The refresh that belongs to the load has been waited for and is dropped, so what is
        // recorded next comes from the level reports.
        rig.charts->clear();
        rig.report(0x4609, -200);
        rig.report(0x460A, 25);
        QTRY_VERIFY(!rig.charts->isEmpty());
        const ChartRecorder::Entry& last = rig.charts->last();
        // Levels arrive in tenths: -200 is -20 dB. That is 10 dB above the threshold of -30, and
        // at ratio 4 it adds 2.5 dB, hence -27.5.
        QCOMPARE(last.handle, QPointF(-20, -27.5));
        // The handle splits the curve: green runs from the left end to it and gray from it to the
        // right end, so both lists contain the handle.
        QCOMPARE(last.green, (QList<QPointF>{{-48, -48}, {-30, -30}, {-20, -27.5}}));
        QCOMPARE(last.gray, (QList<QPointF>{{-20, -27.5}, {0, -22.5}}));
        QCOMPARE(last.visible, QStringLiteral("CompressorS1M1Default"));
        QCOMPARE(last.hidden, QStringLiteral("CompressorS1M1Default1"));
        // The second report does not move the handle; it lowers the output level in tenths: -200 -
        // 25 = -225, with gain 0 and mix 100.
        QCOMPARE(rig.dialog.tool().mOutputLevel, -225.0);
    }

    // The device streams the compressor's levels with the others; held values put the
    // handle and the output level where the worked example has them.
    void streamedLevels()
    {
        Rig rig;
        QVERIFY(rig.start());
        rig.load();
        rig.device.written(9);
        // Both overrides are set before the stream starts, so the first streamed levels already
        // carry the held values.
        rig.device.emulated->setLevelOverride(0x4609, -200);
        rig.device.emulated->setLevelOverride(0x460A, 25);
        rig.device.emulated->setLevelRate(20);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.charts->isEmpty() && rig.charts->last().handle == QPointF(-20, -27.5), 10000);
        QCOMPARE(rig.dialog.tool().mOutputLevel, -225.0);
        // The bar takes the gain reduction as reported, in tenths, without scaling.
        QCOMPARE(rig.dialog.form().compressMeter->value(), 25);
        // Back to the moving stream: the gain reduction stays within the bar's range.
        rig.device.emulated->clearLevelOverride(0x460A);
        // The input level stays held and the gain reduction is released. The 200 further frames
        // include those for other addresses, as the counter takes them all.
        const int seen = rig.received;
        QTRY_VERIFY_WITH_TIMEOUT(rig.received > seen + 200, 20000);
        QVERIFY(rig.dialog.tool().mGainReduction >= 0 && rig.dialog.tool().mGainReduction <= 36);
        rig.device.emulated->setLevelRate(0);
    }

    // Levels stream many times a second: the model follows each report at once, the charts
    // at most once per meter frame, with the last state.
    void burstOfLevelsGivesOneChart()
    {
        CompressorS1M1 dialog;
        dialog.setName(QStringLiteral("Compressor"));
        ChartRecorder charts(dialog);
        // What the set-up asked for has gone out before the burst.
        QTRY_VERIFY(!MeterRefresh::instance()->frameTimer().isActive());
        charts.clear();
        // The loop does not return to the event loop, so no meter frame can fire in between. The
        // last of the 31 levels, -100, puts the handle at -10 dB: -30 + 20 / 4 = -25.
        for (int level = -400; level <= -100; level += 10)
            dialog.setInputLevel(level);
        QCOMPARE(dialog.tool().mHandle, QPointF(-10, -25));
        // Zero here and a correct mHandle just above show the split: the model is recomputed
        // inside the setter, the chart waits for the timer.
        QCOMPARE(charts.count(), 0);
        // The chart follows at the next meter frame, once for the whole burst, with its last state.
        QTRY_COMPARE(charts.count(), 1);
        QCOMPARE(charts.first().handle, QPointF(-10, -25));
        QCOMPARE(charts.first().green, dialog.tool().mCurveGreen);
        QCOMPARE(charts.first().gray, dialog.tool().mCurveGray);
        // Nothing more follows once the frames have nothing left to do.
        QTRY_VERIFY(!MeterRefresh::instance()->frameTimer().isActive());
        // Delivers anything still queued, so a late second emission would show up in the count
        // below.
        QCoreApplication::processEvents();
        QCOMPARE(charts.count(), 1);
    }

    void curveDrawnAtConstruction_data()
    {
        QTest::addColumn<bool>("compressor");
        QTest::newRow("compressor") << true;
        QTest::newRow("expander") << false;
    }

    // Right after construction, before any value, load or report and before it is shown, the
    // chart holds the curve of the dials' starting values, so the dialog's first frame, and
    // that of a window that shows it, is not an empty chart.
    void curveDrawnAtConstruction()
    {
        QFETCH(bool, compressor);
        std::unique_ptr<DynamicsDialog> dialog;
        if (compressor)
            dialog = std::make_unique<CompressorS1M1>();
        else
            dialog = std::make_unique<ExpanderS1M1>();
        const DynamicsDialog::Form& ui = dialog->form();
        // A separate model is fed from the dials, so the expected curve follows the dialog's own
        // starting values instead of numbers written here. It serves both dialogs, which are
        // compared through their common DynamicsDialog form.
        CompressorTool starting;
        starting.setThreshold(ui.dialThreshold->getValue());
        starting.setRatio(QPointF(ui.dialRatio->getValue(), 1.0));
        starting.setAttack(ui.dialAttack->getValue());
        starting.setRelease(ui.dialRelease->getValue());
        starting.setGain(ui.dialGain->getValue());
        starting.setGainAuto(false);
        starting.setMix(ui.dialMix->getValue());
        // Guards the comparison: if the model had no points, an empty chart would match it and the
        // test would prove nothing.
        QVERIFY(!starting.mCurveGreen.isEmpty() || !starting.mCurveGray.isEmpty());

        QVERIFY(!dialog->isVisible());
        QCOMPARE(drawn(*ui.compressorChart), drawn(starting));
        dialog->show();
        QCOMPARE(drawn(*ui.compressorChart), drawn(starting));
    }

    // A hidden dialog keeps the listeners up to date but not its own chart, which shows the
    // latest state as soon as the dialog is shown.
    void hiddenDialogCatchesUpOnShow()
    {
        CompressorS1M1 dialog;
        dialog.setName(QStringLiteral("Compressor"));
        ChartRecorder charts(dialog);
        dialog.setRatio(2, false);
        dialog.setThreshold(-10, false);
        dialog.setInputLevel(-250);
        // The model already has the final handle, so this waits until a recorded emission has
        // caught up with it.
        QTRY_VERIFY(!charts.isEmpty() && charts.last().handle == dialog.tool().mHandle);
        QCOMPARE(charts.last().green, dialog.tool().mCurveGreen);
        QLineSeries* green = nullptr;
        for (QAbstractSeries* series : dialog.form().compressorChart->chart()->series())
            if (series->name() == QLatin1String("Green"))
                green = qobject_cast<QLineSeries*>(series);
        QVERIFY(green);
        // While hidden, the chart still has older points although the listener above has received
        // the new ones. This also makes the comparison after show meaningful.
        QVERIFY(green->points() != dialog.tool().mCurveGreen);
        dialog.show();
        QCOMPARE(green->points(), dialog.tool().mCurveGreen);
        // Shown, it follows every frame.
        dialog.setInputLevel(-120);
        QTRY_COMPARE(green->points(), dialog.tool().mCurveGreen);
        QCOMPARE(charts.last().handle, dialog.tool().mHandle);
    }

    void plateauSwapsHandles()
    {
        CompressorS1M1 dialog;
        ChartRecorder charts(dialog);
        // With gain 8 the threshold corner is at -10 + 8 = -2. At ratio 2 the remaining 2 dB take
        // 4 dB of input, so output reaches 0 at -6 and stays flat; an input of -3 lies on that
        // flat part.
        dialog.setRatio(2, false);
        dialog.setThreshold(-10, false);
        dialog.setGain(8, false);
        dialog.setInputLevel(-30);
        // The level's chart follows at the next meter frame.
        QTRY_COMPARE(charts.last().handle, QPointF(-3, 0));
        QCOMPARE(charts.last().visible, QStringLiteral("CompressorS1M1Default1"));
        QCOMPARE(charts.last().hidden, QStringLiteral("CompressorS1M1Default"));
    }

    void missingOrBrokenKeysReadAsDefaults()
    {
        Rig rig;
        QVERIFY(rig.start());
        // Attack is left out, and threshold and gain hold text that reads as no finite number.
        // Switch, ratio, release and mix are valid and must get through unchanged by the bad
        // neighbours.
        rig.workspace.prepare("Compressor", {{"Compressor", true},
                                             {"Switch", true},
                                             {"Threshold", "nan"},
                                             {"Gain", "inf"},
                                             {"Ratio", 2},
                                             {"Release", 300},
                                             {"Mix", 50}});
        rig.load();
        const Frames written = rig.device.written(9);
        // Defaults fill the gaps: threshold -30, gain 0, attack 5. The valid ones go out as
        // stored, with ratio 2 as 20 and the switch, true, as 0.
        QCOMPARE(written, frames({{0x4606, 0},
                                  {0x4601, 0},
                                  {0x4607, 0},
                                  {0x4602, -30},
                                  {0x4606, 0},
                                  {0x4604, 5},
                                  {0x4603, 20},
                                  {0x4605, 300},
                                  {0x4608, 50}}));
        QCOMPARE(rig.dial("Attack")->getValue(), 5.0f);
        // The default is also written back, so a key that was absent exists after the load.
        QCOMPARE(rig.stored("Attack").toDouble(), 5.0);
        QCOMPARE(rig.stored("Threshold").toDouble(), -30.0);
    }

    void autoStoredTrueSurvivesTheLoad()
    {
        Rig rig;
        QVERIFY(rig.start());
        rig.workspace.prepare("Compressor", {{"Compressor", true}, {"GainAuto", true}, {"Gain", 3}});
        // Auto is on in the dialog before the load, as in the workspace. The load passes through
        // off on its way, and that step must not end up as the stored value.
        rig.dialog.setGainAuto(true, false);
        rig.load();
        QVERIFY(rig.dialog.findChild<QPushButton*>("GainAuto")->isChecked());
        QCOMPARE(rig.stored("GainAuto").toBool(), true);
        const QList<Triple> sent = EffectRig::triples(*rig.triples);
        // indexOf finds the first match or gives -1, so the check below covers both presence and
        // order: off was sent, and on came later.
        const int off = int(sent.indexOf(Triple{"Compressor", "GainAuto", "0"}));
        const int on = int(sent.indexOf(Triple{"Compressor", "GainAuto", "1"}));
        QVERIFY(off >= 0 && on > off);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("English") << "English"
                                 << QStringList{"COMP", "Threshold", "Attack", "Gain", "Ratio", "Release", "Mix", "Auto"};
        QTest::newRow("Chinese") << "Chinese"
                                 << QStringList{"压缩器", "阈值", "启动时间", "增益", "压缩比", "释放时间", "干湿比", "自动"};
        // A language the dialog has no texts for leaves the labels empty instead of falling back
        // to English.
        QTest::newRow("other") << "Klingon" << QStringList{"", "", "", "", "", "", "", ""};
    }

    void texts()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, labels);
        CompressorS1M1 dialog;
        const DynamicsDialog::Form& form = dialog.form();
        dialog.appSettingChanged(QString(), QStringLiteral("Language"), language);
        const QStringList shown{form.labelTitle->text(),  form.labelThreshold->text(), form.labelAttack->text(),
                                form.labelGain->text(),   form.labelRatio->text(),     form.labelRelease->text(),
                                form.labelMix->text(),    form.buttonAuto->text()};
        QCOMPARE(shown, labels);
        // The value is a language name but the key is not Language, so the labels must stay. The
        // Chinese and the unknown row would show a mix-up, as their Mix label differs from the
        // English one.
        dialog.appSettingChanged(QString(), QStringLiteral("ScaleFactor"), QStringLiteral("English"));
        QCOMPARE(form.labelMix->text(), labels.at(6));
    }

    void scale_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QSize>("size");
        // Both rows come from 532 x 346 at factor 1. At 1.25 the height would be 432.5, and the
        // half is dropped.
        QTest::newRow("1.5") << 1.5 << QSize(798, 519);
        QTest::newRow("1.25") << 1.25 << QSize(665, 432);
    }

    void scale()
    {
        QFETCH(double, factor);
        QFETCH(QSize, size);
        CompressorS1M1 dialog;
        dialog.setScaleFactor(factor);
        QCOMPARE(dialog.size(), size);
        QVERIFY(!dialog.isVisible());
        // The layout pass, run as the dialog is shown, gives the body its geometry.
        dialog.show();
        QCOMPARE(dialog.size(), size);
        QVERIFY(dialog.form().widgetTop->height() > 0);
        // The header takes a fixed share of the central widget, cut to whole pixels: a height of
        // 519 would give 62.1, so 62.
        QCOMPARE(dialog.form().widgetTop->height(), int(dialog.centralWidget()->height() * 0.1197));
    }

    void dragsOnlyByTheHeader()
    {
        CompressorS1M1 dialog;
        dialog.setScaleFactor(1.0);
        dialog.move(100, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Read after the window is exposed, since the window system may place it elsewhere than
        // asked.
        const QPoint start = dialog.pos();
        // Press, move and release as one gesture. The press position decides whether dragWindow
        // may move the dialog, and the release ends the drag so the next one starts afresh.
        auto dragFrom = [&](QPoint at) {
            mouse(&dialog, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            dialog.dragWindow(QPointF(30, 20));
            mouse(&dialog, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        };
        const QWidget* body = dialog.form().bottomWidget;
        dragFrom(body->mapTo(&dialog, body->rect().center()));
        QCOMPARE(dialog.pos(), start);
        const QWidget* header = dialog.form().widgetTop;
        // Positions are mapped from the child to the dialog, which is the widget receiving the
        // mouse events.
        dragFrom(header->mapTo(&dialog, header->rect().center()));
        QCOMPARE(dialog.pos(), start + QPoint(30, 20));
    }

    void closeHides()
    {
        CompressorS1M1 dialog;
        dialog.show();
        dialog.form().buttonClose->click();
        QVERIFY(!dialog.isVisible());
    }
};

// The test class is declared in a .cpp file, so the moc code for it has to be included here, after
// the class.
DECKHAND_TEST_MAIN(TstCompressorS1M1)
#include "tst_CompressorS1M1.moc"
