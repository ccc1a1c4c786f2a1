// The ZT40 window against the emulated ZT40: what a control shows, what the workspace file
// holds, what the window sends and what the device holds agree. The processors' switches
// follow the device on the input strips and in their dialogs, also through the next
// opening of the workspace; the first values of a fresh workspace and of the equalizers'
// bands are values their controls show; closing the window closes its dialogs.
#include "models/zt40/ZT40PageHelpers.h"
#include "models/zt40/ZT40WindowFixture.h"

#include "app/WorkspaceSubject.h"
#include "effects/CompressorS1M1.h"
#include "effects/DenoiseS1M1.h"
#include "effects/ExpanderS1M1.h"
#include "equalizer/EqWidgetIem.h"
#include "equalizer/EqualizerControllerS1M1.h"
#include "equalizer/EqualizerDialog.h"
#include "equalizer/EqualizerPanelS1M1.h"
#include "equalizer/EqualizerS1M1.h"
#include "equalizer/EqualizerS1M2.h"
#include "equalizer/EqualizerTool.h"
#include "models/zt40/ZT40_PrivateWidget1.h"
#include "models/zt40/ZT40_PrivateWidget2.h"
#include "strips/input/InputS1M7.h"
#include "strips/input/InputS1M8.h"
#include "support/AppSettings.h"
#include "support/TestMain.h"
#include "support/WorkspaceFileReader.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M5.h"

#include <QPushButton>

#include <cmath>

using namespace ZT40WindowFixture;
using namespace ZT40PageHelpers;

namespace {

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

// One value of the bound workspace as its file on disk holds it: what auto-save has written,
// nothing saved on purpose.
QString inFile(const QString& group, const QString& key)
{
    const WorkspaceSubject& store = WorkspaceSubject::instance();
    const WorkspaceFileReader file(store.filePath());
    return file.value(group + QLatin1Char('/') + key).toString();
}

// A stored switch as "1" or "0"; anything else as it stands (a missing key as "missing").
QString switchText(const QString& stored)
{
    if (stored == QLatin1String("1") || stored == QLatin1String("true"))
        return QStringLiteral("1");
    if (stored == QLatin1String("0") || stored == QLatin1String("false"))
        return QStringLiteral("0");
    return stored.isEmpty() ? QStringLiteral("missing") : stored;
}

// The distinct values the window wrote to an address, in order; "nothing" when none.
QString sentTo(const FakeHid::Device& device, quint16 address)
{
    QStringList values;
    for (qint32 v : valuesAt(device, address))
        if (!values.contains(QString::number(v)))
            values.append(QString::number(v));
    return values.isEmpty() ? QStringLiteral("nothing") : values.join(QLatin1Char(' '));
}

// True once every report the device sent so far has been handled (a frame the window
// ignores, sent now, comes through after them), the loading indicator is gone and
// the window holds no report.
bool reportsHandled(Connection& c)
{
    MainWindow_ZT40* w = c.window();
    if (!w)
        return false;
    QObject context;
    bool marked = false;
    QObject::connect(&w->device(), &DeviceType1::newFrameReceived, &context,
                     [&marked](const DeviceType1::FrameInfo& f) { marked = marked || f.address == IgnoredAddress; });
    c.device->sendFrame(IgnoredAddress, 0);
    return QTest::qWaitFor([&] { return marked && !w->loadingWindow().isVisible() && !w->holdsReports(); }, 30000);
}

// A device that answers nothing by itself answers the window's state request as the device
// does: every register in address order, then the loading-finished frame. True once the
// request (the count of them since the recording began) has gone out and the answer has
// been handled.
bool answerStateRequest(Connection& c, int requests)
{
    if (!QTest::qWaitFor([&] { return countAddress(c.device, NeedSyncAddress) >= requests; }, 30000))
        return false;
    const QMap<quint16, qint32> registers = c.device->registers();
    for (auto it = registers.cbegin(); it != registers.cend(); ++it)
        c.device->sendFrame(it.key(), it.value());
    c.device->sendFrame(LoadingDoneAddress, 1);
    return reportsHandled(c);
}

// The device answers the authentication again by itself, as after it restarts: the window
// opens its workspace anew, sends what it loaded and asks for the device's state, which the
// device answers (see answerStateRequest). Counts requests from the last clearing of the
// recording, which must come before.
bool openedAgain(Connection& c)
{
    c.device->sendFrame(AuthAddress, 2);
    return answerStateRequest(c, 1);
}

// A processor switch of IN 1 or IN 2 as the device reports it and the window keeps it.
struct SwitchRow
{
    const char* name;
    quint16 address; // the device's switch, reported and sent at the same address
    qint32 on;       // the value that means on there
    int input;       // 1 or 2
    const char* button;
    const char* group; // the dialog's workspace group
    const char* key;
};

const SwitchRow switchRows[] = {
    {"compressor IN 1", 0x7301, 0, 1, "COMP", "Compressor_IN1", "Switch"},
    {"compressor IN 2", 0x7401, 0, 2, "COMP", "Compressor_IN2", "Switch"},
    {"expander IN 1", 0x7501, 0, 1, "EXP", "Expander_IN1", "Switch"},
    {"expander IN 2", 0x7601, 0, 2, "EXP", "Expander_IN2", "Switch"},
    {"noise reduction IN 1", 0x7103, 1, 1, "NC", "Denoise_IN1", "Switch"},
    {"noise reduction IN 2", 0x7203, 1, 2, "NC", "Denoise_IN2", "Switch"},
    {"ducking IN 1", 0x7707, 1, 1, "DUCKING", "Ducking", "DuckingSwitchIN1"},
    {"ducking IN 2", 0x7807, 1, 2, "DUCKING", "Ducking", "DuckingSwitchIN2"},
};

// Whether the dialog of a row shows its switch on.
bool dialogSwitchOn(MainWindow_ZT40& w, const SwitchRow& row)
{
    const QByteArray group(row.group);
    if (group == "Compressor_IN1")
        return w.compressorIn1().findChild<QPushButton*>(QStringLiteral("Switch"))->isChecked();
    if (group == "Compressor_IN2")
        return w.compressorIn2().findChild<QPushButton*>(QStringLiteral("Switch"))->isChecked();
    if (group == "Expander_IN1")
        return w.expanderIn1().findChild<QPushButton*>(QStringLiteral("Switch"))->isChecked();
    if (group == "Expander_IN2")
        return w.expanderIn2().findChild<QPushButton*>(QStringLiteral("Switch"))->isChecked();
    if (group == "Denoise_IN1")
        return w.denoiseIn1().form().buttonSwitch->isChecked();
    if (group == "Denoise_IN2")
        return w.denoiseIn2().form().buttonSwitch->isChecked();
    return w.duckingWindow().switchButton(row.input - 1)->isChecked();
}

// What the strip, the dialog, the workspace file and the device hold of a row's switch,
// each as 1 or 0.
QString switchState(Connection& c, const SwitchRow& row)
{
    MainWindow_ZT40& w = *c.window();
    QWidget* strip = row.input == 1 ? static_cast<QWidget*>(w.inputIn1()) : w.inputIn2();
    auto* buttons = strip->findChild<PushButtonGroupS1M13*>(QStringLiteral("widgetPushButtonGroup3"));
    return QStringLiteral("strip %1, dialog %2, file %3, device %4")
        .arg(buttons->getButtonState(QLatin1String(row.button)))
        .arg(int(dialogSwitchOn(w, row)))
        .arg(switchText(inFile(QLatin1String(row.group), QLatin1String(row.key))))
        .arg(int(c.device->registerValue(row.address, row.on == 0 ? 1 : 0) == row.on));
}

// Band 1 of an equalizer: its gain report, the address its frequency is sent to.
struct BandRow
{
    const char* name;
    quint16 gainAddress;
    quint16 freqAddress;
};

EqualizerDialog& equalizer(MainWindow_ZT40& w, const QByteArray& name)
{
    if (name == "EQ_IN1")
        return w.equalizerIn1();
    if (name == "EQ_IN2")
        return w.equalizerIn2();
    return w.equalizerHp();
}

DialS1M5* bandDial(EqualizerDialog& eq, const char* dial)
{
    return eq.panel()->form().widgetController->items().at(0)->findChild<DialS1M5*>(QLatin1String(dial));
}

// The list entry of the frequency dial nearest to where the drawn curve peaks.
float curvePeak(EqualizerDialog& eq)
{
    const QList<QPointF>* curve = eq.panel()->tool()->getCurve(QStringLiteral("Combined"));
    if (!curve || curve->isEmpty())
        return -1;
    QPointF peak = curve->first();
    for (const QPointF& point : *curve)
        if (point.y() > peak.y())
            peak = point;
    float nearest = -1;
    for (float entry : EqWidgetIem::frequencyList())
        if (nearest < 0 || std::abs(std::log(entry / peak.x())) < std::abs(std::log(nearest / peak.x())))
            nearest = entry;
    return nearest;
}

// Band 1's frequency as its dial shows it, the curve draws it and the file keeps it.
QString bandState(MainWindow_ZT40& w, const BandRow& row)
{
    EqualizerDialog& eq = equalizer(w, row.name);
    return QStringLiteral("dial %1, curve %2, file %3")
        .arg(number(bandDial(eq, "dialFreq")->getValue()), number(curvePeak(eq)),
             inFile(QLatin1String(row.name), QStringLiteral("Eq@1")).section(QLatin1Char('|'), 2, 2));
}

} // namespace

class TstZT40WindowAgreement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init()
    {
        resetEachTest(QStringLiteral("1"));
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), true);
    }

    // The device has a processor on when the window connects: the strip's button, the
    // dialog's switch, the workspace file and the device all say on, and still do after
    // the next opening of the workspace, which sends the switch as stored. The device
    // answers one authentication only (a second answer, which a loaded machine can bring,
    // would open the workspace again before the first state report and send its switch).
    void processorSwitchFollowsTheDevice_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(switchRows)); ++i)
            QTest::newRow(switchRows[i].name) << i;
    }

    void processorSwitchFollowsTheDevice()
    {
        QFETCH(int, row);
        const SwitchRow& r = switchRows[row];
        const QString on = QStringLiteral("strip 1, dialog 1, file 1, device 1");
        Connection c(2);
        c.device->setRegister(r.address, r.on);
        QVERIFY(c.connectSilently(2));
        QVERIFY(answerStateRequest(c, 1));
        QTRY_COMPARE_WITH_TIMEOUT(switchState(c, r), on, 10000);

        c.device->clearWrittenReports();
        QVERIFY(openedAgain(c));
        QTRY_COMPARE_WITH_TIMEOUT(switchState(c, r), on, 10000);
        QCOMPARE(sentTo(c.device, r.address), QString::number(r.on));
    }

    // A fresh workspace: the effects page's feedback and room size are stored, sent and
    // held by the device as their dials show them (each reverb type's room size alike).
    void freshEffectValuesAreShown_data()
    {
        QTest::addColumn<QString>("dial");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("expected");
        QTest::newRow("feedback") << "dialFeedback" << QStringList{"Feedback"} << 0x8507
                                  << "shown 4, file 4, sent 4, device 4";
        QTest::newRow("room size") << "dialRoom" << QStringList{"RoomStudio", "RoomLive", "RoomHall", "RoomBypass"}
                                   << 0x8602 << "shown 4, file 4 4 4 4, sent 4, device 4";
    }

    void freshEffectValuesAreShown()
    {
        QFETCH(QString, dial);
        QFETCH(QStringList, keys);
        QFETCH(int, address);
        QFETCH(QString, expected);
        Connection c(2);
        QVERIFY(c.connect());
        QVERIFY(c.waitSynced());
        ZT40_PrivateWidget1* page = c.window()->effectsPage();
        const auto state = [&] {
            QStringList stored;
            for (const QString& key : keys)
                stored.append(inFile(QStringLiteral("Effect_Integration"), key));
            return QStringLiteral("shown %1, file %2, sent %3, device %4")
                .arg(number(page->findChild<DialS1M1*>(dial)->getValue()), stored.join(' '),
                     sentTo(c.device, quint16(address)),
                     QString::number(c.device->registerValue(quint16(address), -1)));
        };
        QTRY_COMPARE_WITH_TIMEOUT(state(), expected, 10000);
    }

    // An equalizer that has not been loaded from the workspace yet (the window has opened it
    // once, on a device that answers one authentication only) takes a band's switch and gain
    // reports: the band is drawn, stored and, by the next opening, sent at the frequency its
    // dial shows.
    void bandStartsWhereItsDialDoes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("switchAddress");
        QTest::addColumn<int>("gainAddress");
        QTest::addColumn<int>("freqAddress");
        QTest::newRow("EQ_IN1") << "EQ_IN1" << 0x5101 << 0x5103 << 0x5104;
        QTest::newRow("EQ_IN2") << "EQ_IN2" << 0x5109 << 0x510B << 0x510C;
        QTest::newRow("EQ_HP") << "EQ_HP" << 0x6101 << 0x6103 << 0x6104;
    }

    void bandStartsWhereItsDialDoes()
    {
        QFETCH(QString, name);
        QFETCH(int, switchAddress);
        QFETCH(int, gainAddress);
        QFETCH(int, freqAddress);
        const QByteArray latin = name.toLatin1();
        const BandRow row{latin.constData(), quint16(gainAddress), quint16(freqAddress)};
        Connection c(2);
        QVERIFY(c.connectSilently(2));
        QVERIFY(answerStateRequest(c, 1));
        MainWindow_ZT40& w = *c.window();
        const QString shown = number(bandDial(equalizer(w, latin), "dialFreq")->getValue());
        QCOMPARE(shown, QStringLiteral("632"));

        c.device->sendFrame(quint16(switchAddress), 1);
        c.device->sendFrame(row.gainAddress, 60);
        QTRY_COMPARE_WITH_TIMEOUT(bandDial(equalizer(w, latin), "dialGain")->getValue(), 6.0f, 10000);
        // The curve is drawn again once the events in hand have been handled.
        const QString agreed = QStringLiteral("dial %1, curve %1, file %1").arg(shown);
        QTRY_COMPARE_WITH_TIMEOUT(bandState(w, row), agreed, 10000);

        c.device->clearWrittenReports();
        QVERIFY(openedAgain(c));
        QTRY_COMPARE_WITH_TIMEOUT(bandState(w, row), agreed, 10000);
        QCOMPARE(sentTo(c.device, row.freqAddress), shown);
        QCOMPARE(QString::number(c.device->registerValue(row.freqAddress, -1)), shown);
    }
};

DECKHAND_TEST_MAIN(TstZT40WindowAgreement)
#include "tst_ZT40WindowAgreement.moc"
