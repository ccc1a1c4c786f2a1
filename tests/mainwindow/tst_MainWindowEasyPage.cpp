// The Easy page of the R75 window: what its builders leave (rows, observers, defaults),
// the frames user input on its strips writes to the emulated device (the playback relay
// among them), the way back to the Live page, its one workspace across page switches,
// and device reports and level streams moving its strips.
#include "mainwindow/MainWindowFixture.h"

#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "sections/FieldOriginS1M1.h"
#include "strips/origin/OriginS1M1.h"
#include "strips/origin/OriginS1M2.h"
#include "strips/origin/OriginS1M3.h"
#include "strips/origin/OriginS1M4.h"
#include "strips/origin/OriginS1M6.h"
#include "strips/origin/OriginS1M7.h"
#include "strips/origin/OriginS1M8.h"
#include "strips/origin/OriginS1M9.h"
#include "support/AppSettings.h"
#include "support/ListEnds.h"
#include "support/TestMain.h"
#include "widgets/controls/PushButtonS1M7.h"
#include "widgets/gauges/VSliderS1M1.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <memory>

using namespace MainWindowFixture;
using Frame = EmulatedDevice::Frame;

namespace {

const QStringList kEasyList{"FieldTop",    "Input_IN1",     "Input_IN2",      "Input_AUX",     "Input_BT",
                            "Input_OTGIN", "Mixer_PB12",    "Mixer_PB34",     "FieldBottom",   "ConfigMenuTyro",
                            "Effect",      "Loopback_LB12", "Output_HP",      "Output_OTGOUT"};

// The Easy page's strip of that object name.
QWidget* easyStrip(const MainWindow_R75& window, const QString& name)
{
    const MainWindow_R75::EasyPage& page = window.easyPage();
    const QList<QWidget*> all{page.in1,       page.in2,        page.stereo[0], page.stereo[1],
                              page.stereo[2], page.playbacks[0], page.playbacks[1], page.configMenu,
                              page.effect,    page.loopback,   page.outputs[0], page.outputs[1]};
    for (QWidget* strip : all)
        if (strip && strip->objectName() == name)
            return strip;
    return nullptr;
}

QVariant stored(const MainWindow_R75& window, const QString& name, const QString& key)
{
    auto* observer = dynamic_cast<WorkspaceObserver*>(easyStrip(window, name));
    return observer ? observer->loadValue(key) : QVariant(QStringLiteral("no strip"));
}

// A fader move as the user makes it: the slider takes the value and reports it.
void moveFader(QWidget* strip, double dB)
{
    if (auto* fader = strip->findChild<VSliderS1M2*>(QStringLiteral("widgetLinkedVSlider"))) {
        fader->setValue(float(dB));
        emit fader->valueChanged(float(dB));
    } else if (auto* whole = strip->findChild<VSliderS1M1*>()) {
        whole->setValue(int(dB));
        emit whole->valueChanged(int(dB));
    }
}

void clickMute(QWidget* strip)
{
    auto* group = strip->findChild<PushButtonS1M7*>(QStringLiteral("widgetPushButtonGroup1"));
    group->setStateMUTEAndEmit(!group->getStateMUTE());
}

QToolButton* menuItem(QWidget* panel, const char* name)
{
    return panel->findChild<QToolButton*>(QString::fromLatin1(name));
}

// A window connected to the emulated R75 in the given mode, its first state report done.
struct Connected : ConnectedR75
{
    // The Easy page through the Live streaming mode, as a user who chose it last.
    void startEasy()
    {
        AppSettings().setValue(QStringLiteral("R75/PageID"), int(MainWindow_R75::PageTyro));
        start(2);
    }

    // The frames written up to a marker, other than heart beats.
    QList<Frame> frames() const { return writtenUpToMarker(); }
};

void report(MainWindow_R75& window, quint16 address, qint32 value)
{
    DeviceType1::FrameInfo frame;
    frame.address = address;
    frame.value = value;
    window.dispatchFrame(frame);
}

// What a report is expected to have changed on the Easy page, as text.
QString probe(const MainWindow_R75& w, const QString& what)
{
    const MainWindow_R75::EasyPage& p = w.easyPage();
    if (what == QLatin1String("AUX fader"))
        return QString::number(p.stereo[0]->gainValue());
    if (what == QLatin1String("AUX stored"))
        return stored(w, QStringLiteral("Input_AUX"), QStringLiteral("GAIN")).toString();
    if (what == QLatin1String("BT mute"))
        return QString::number(p.stereo[1]->isMuteOn());
    if (what == QLatin1String("IN1 fader"))
        return QString::number(p.in1->gainValue());
    if (what == QLatin1String("IN1 mic stored"))
        return stored(w, QStringLiteral("Input_IN1"), QStringLiteral("MIC")).toString();
    if (what == QLatin1String("IN2 48V"))
        return QString::number(p.in2->is48VOn());
    if (what == QLatin1String("HP fader"))
        return QString::number(p.outputs[MainWindow_R75::OutHP]->gainValue());
    if (what == QLatin1String("HP mute"))
        return QString::number(p.outputs[MainWindow_R75::OutHP]->isMuteOn());
    if (what == QLatin1String("OTG OUT fader"))
        return QString::number(p.outputs[MainWindow_R75::OutOTGOUT]->gainValue());
    return QStringLiteral("unknown probe ") + what;
}

// Every meter of the Easy strips that show levels.
QList<QWidget*> easyMeters(const MainWindow_R75& window)
{
    const MainWindow_R75::EasyPage& p = window.easyPage();
    QList<QWidget*> meters{p.in1->findChild<QWidget*>(QStringLiteral("widgetVolumeMeter")),
                           p.in2->findChild<QWidget*>(QStringLiteral("widgetVolumeMeter"))};
    const QList<QWidget*> stereo{p.stereo[0],   p.stereo[1], p.stereo[2],     p.playbacks[0],
                                 p.playbacks[1], p.loopback, p.outputs[0], p.outputs[1]};
    for (QWidget* strip : stereo)
        for (const char* side : {"widgetLinkedMeterLeft", "widgetLinkedMeterRight"})
            meters.append(strip->findChild<QWidget*>(QLatin1String(side)));
    return meters;
}

} // namespace

class TstMainWindowEasyPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init()
    {
        resetEachTest(QStringLiteral("1"));
        // Every test starts from a new Easy workspace.
        QDir(QStringLiteral("Workspace/R75/Tyro")).removeRecursively();
    }

    // The two rows are the form's sections, filled in place; the observer list ends as
    // the builders leave it and no switch adds a dialog to it; every strip shows.
    void rowsAndObservers()
    {
        MainWindow_R75 window;
        QCOMPARE(namesOf(window.observers(MainWindow_R75::PageTyro)), kEasyList);
        const QList<WorkspaceObserver*>& list = window.observers(MainWindow_R75::PageTyro);
        QVERIFY(dynamic_cast<QObject*>(list.at(0)) == static_cast<QObject*>(window.form()->PageTyroFieldTop));
        QVERIFY(dynamic_cast<QObject*>(list.at(8)) == static_cast<QObject*>(window.form()->PageTyroFieldBottom));
        QCOMPARE(window.form()->PageTyroFieldTop->objectName(), QStringLiteral("FieldTop"));
        QCOMPARE(window.form()->PageTyroFieldBottom->objectName(), QStringLiteral("FieldBottom"));

        window.setPage(MainWindow_R75::PageTyro);
        window.setPage(MainWindow_R75::PageLive);
        window.setPage(MainWindow_R75::PageTyro);
        QCOMPARE(namesOf(window.observers(MainWindow_R75::PageTyro)), kEasyList);
        for (FieldOriginS1M1* row : {window.form()->PageTyroFieldTop, window.form()->PageTyroFieldBottom}) {
            QVERIFY(!row->additionVisible());
            QCOMPARE(row->visibleNames(), row->defaultNames());
        }
        QCOMPARE(window.form()->PageTyroFieldTop->defaultNames(),
                 (QStringList{"IN1", "IN2", "AUX", "BT", "OTG IN", "Playback 1/2", "Playback 3/4"}));
        QCOMPARE(window.form()->PageTyroFieldBottom->defaultNames(),
                 (QStringList{"ConfigMenu", "Effect", "Loopback 1/2", "HP", "OTG OUT"}));
    }

    // A fresh Easy workspace stores each strip's own default gain.
    void freshWorkspaceDefaults_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::addColumn<double>("gain");
        QTest::newRow("IN 1") << "Input_IN1" << 26.0;
        QTest::newRow("IN 2") << "Input_IN2" << 26.0;
        QTest::newRow("AUX") << "Input_AUX" << 0.0;
        QTest::newRow("BT") << "Input_BT" << -6.0;
        QTest::newRow("OTG IN") << "Input_OTGIN" << 0.0;
        QTest::newRow("HP") << "Output_HP" << -50.0;
        QTest::newRow("OTG OUT") << "Output_OTGOUT" << 0.0;
    }

    void freshWorkspaceDefaults()
    {
        QFETCH(QString, strip);
        QFETCH(double, gain);
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageTyro);
        QCOMPARE(stored(window, strip, QStringLiteral("GAIN")).toDouble(), gain);
    }

    // The playback fader reaches Mix B and Mix C cell by cell and keeps the playback out
    // of Mix A; the strip's own cell reports write nothing.
    void playbackFaderReachesMixBAndC_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::addColumn<QList<Frame>>("expected");
        QTest::newRow("Playback 1/2") << "Mixer_PB12"
                                      << QList<Frame>{{0x3101, 0},       {0x3301, 3355443}, {0x3501, 3355443},
                                                      {0x3202, 0},       {0x3402, 3355443}, {0x3602, 3355443}};
        QTest::newRow("Playback 3/4") << "Mixer_PB34"
                                      << QList<Frame>{{0x3103, 0},       {0x3303, 3355443}, {0x3503, 3355443},
                                                      {0x3204, 0},       {0x3404, 3355443}, {0x3604, 3355443}};
    }

    void playbackFaderReachesMixBAndC()
    {
        QFETCH(QString, strip);
        QFETCH(QList<Frame>, expected);
        Connected c;
        c.startEasy();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(c.window->currentPage(), int(MainWindow_R75::PageTyro));
        moveFader(easyStrip(*c.window, strip), -20);
        QCOMPARE(c.frames(), expected);
    }

    // User input on the other strips reaches the device under the strips' own names;
    // the effect strip reaches both the effect and the mixer slot.
    void stripsReachTheDevice_data()
    {
        QTest::addColumn<QString>("strip");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<Frame>>("expected");
        QTest::newRow("IN 1 gain") << "Input_IN1"
                                   << "fader 40" << QList<Frame>{{0x2104, 40}};
        QTest::newRow("AUX gain") << "Input_AUX"
                                  << "fader -10" << QList<Frame>{{0x2304, 61}};
        QTest::newRow("BT mute") << "Input_BT"
                                 << "mute" << QList<Frame>{{0x2505, 1}};
        QTest::newRow("HP gain") << "Output_HP"
                                 << "fader -10" << QList<Frame>{{0x6303, 61}, {0x6403, 61}};
        QTest::newRow("loopback gain") << "Loopback_LB12"
                                       << "fader -6" << QList<Frame>{{0x5103, 16817052}, {0x5203, 16817052}};
        QTest::newRow("ducking off") << "ConfigMenuTyro"
                                     << "item DuckingSwitch" << QList<Frame>{{0x4307, 0}};
        QList<Frame> nc1{{0x4407, 15}};
        // Noise cancelling on: the microphones leave the dry path for the effect return.
        for (int left : {0x3100, 0x3300, 0x3500})
            nc1 << Frame{quint16(left + 0x09), 0} << Frame{quint16(left + 0x0A), 0}
                << Frame{quint16(left + 0x109), 0} << Frame{quint16(left + 0x10A), 0};
        for (int left : {0x3100, 0x3300, 0x3500})
            nc1 << Frame{quint16(left + 0x13), 33554432} << Frame{quint16(left + 0x114), 33554432};
        QTest::newRow("noise cancelling") << "Effect"
                                          << "button buttonNC1" << nc1;
    }

    void stripsReachTheDevice()
    {
        QFETCH(QString, strip);
        QFETCH(QString, action);
        QFETCH(QList<Frame>, expected);
        Connected c;
        c.startEasy();
        if (QTest::currentTestFailed())
            return;
        QWidget* widget = easyStrip(*c.window, strip);
        QVERIFY(widget);
        const QString verb = action.section(QLatin1Char(' '), 0, 0);
        const QString argument = action.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("fader")) {
            moveFader(widget, argument.toDouble());
        } else if (verb == QLatin1String("mute")) {
            clickMute(widget);
        } else if (verb == QLatin1String("item")) {
            QToolButton* item = menuItem(widget, argument.toLatin1().constData());
            QVERIFY(item);
            item->click();
        } else {
            auto* button = widget->findChild<QPushButton*>(argument);
            QVERIFY(button);
            button->click();
        }
        QCOMPARE(c.frames(), expected);
    }

    // "Professional" leaves for the Live page and makes it the page of the Live streaming
    // mode, both times the checkable item is chosen ("true", then "false").
    void professionalLeavesForLive()
    {
        Connected c;
        c.startEasy();
        if (QTest::currentTestFailed())
            return;
        QToolButton* item = menuItem(c.window->easyPage().configMenu, "Professional");
        QVERIFY(item);
        QSignalSpy reports(c.window->easyPage().configMenu, &StripBase::attributeChanged);
        for (const char* value : {"true", "false"}) {
            c.window->setPage(MainWindow_R75::PageTyro);
            QCOMPARE(c.window->currentPage(), int(MainWindow_R75::PageTyro));
            item->click();
            QCOMPARE(lastOf(reports).value(1).toString(), QStringLiteral("Professional"));
            QCOMPARE(lastOf(reports).value(2).toString(), QString::fromLatin1(value));
            QCOMPARE(c.window->currentPage(), int(MainWindow_R75::PageLive));
            QCOMPARE(c.window->form()->stackedWidget->currentIndex(), int(MainWindow_R75::PageLive));
            QCOMPARE(AppSettings().value(QStringLiteral("R75/PageID")).toInt(), int(MainWindow_R75::PageLive));
        }
        // The device's next answer in the Live streaming mode opens the Live page.
        c.window->setPage(MainWindow_R75::PageMble);
        report(*c.window, AuthAddress, 2);
        QCOMPARE(c.window->currentPage(), int(MainWindow_R75::PageLive));
    }

    // The Easy workspace "configFile" is kept between switches: a changed value is still
    // there after a switch away and back, shown and sent again.
    void changedValueSurvivesSwitches()
    {
        Connected c;
        c.startEasy();
        if (QTest::currentTestFailed())
            return;
        const QString path = WorkspaceSubject::instance().workspacePath(QStringLiteral("configFile"));
        QVERIFY(QFile::exists(path));
        moveFader(c.window->easyPage().in1, 40);
        moveFader(c.window->easyPage().outputs[MainWindow_R75::OutHP], -10);
        c.window->setPage(MainWindow_R75::PageLive);
        c.frames();
        c.device->clearWrittenReports();

        c.window->setPage(MainWindow_R75::PageTyro);
        QCOMPARE(WorkspaceSubject::instance().filePath(), path);
        QCOMPARE(c.window->easyPage().in1->gainValue(), 40);
        QCOMPARE(c.window->easyPage().outputs[MainWindow_R75::OutHP]->gainValue(), -10.0);
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Input_IN1/GAIN")).toInt(), 40);
        const QList<Frame> sent = c.frames();
        QVERIFY(sent.contains(Frame{0x2104, 40}));
        QVERIFY(sent.contains(Frame{0x6403, 61}));
    }

    // Device reports move the Easy strips while the Easy page is shown, and only then;
    // nothing is written back.
    void deviceReportsMoveEasyStrips_data()
    {
        QTest::addColumn<bool>("easy");
        QTest::addColumn<QList<Frame>>("reports");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        QTest::newRow("AUX gain index") << true << QList<Frame>{{0x2304, 61}} << "AUX fader"
                                        << "-10";
        QTest::newRow("AUX gain stored") << true << QList<Frame>{{0x2304, 61}} << "AUX stored"
                                         << "-10";
        QTest::newRow("AUX gain on the Live page") << false << QList<Frame>{{0x2304, 61}} << "AUX fader"
                                                   << "unchanged";
        QTest::newRow("BT mute") << true << QList<Frame>{{0x2505, 1}} << "BT mute"
                                 << "1";
        QTest::newRow("IN 1 gain") << true << QList<Frame>{{0x2104, 40}} << "IN1 fader"
                                   << "40";
        QTest::newRow("IN 1 microphone") << true << QList<Frame>{{0x2102, 3}} << "IN1 mic stored"
                                         << "MicHP";
        QTest::newRow("IN 2 48V") << true << QList<Frame>{{0x2203, 0}, {0x2203, 1}} << "IN2 48V"
                                  << "1";
        QTest::newRow("HP gain index") << true << QList<Frame>{{0x6403, 61}} << "HP fader"
                                       << "-10";
        QTest::newRow("HP mute") << true << QList<Frame>{{0x6404, 0}, {0x6404, 1}} << "HP mute"
                                 << "1";
        QTest::newRow("OTG OUT gain, unity scale") << true << QList<Frame>{{0x6203, 87}} << "OTG OUT fader"
                                                   << "-6";
    }

    void deviceReportsMoveEasyStrips()
    {
        QFETCH(bool, easy);
        QFETCH(QList<Frame>, reports);
        QFETCH(QString, what);
        QFETCH(QString, expected);
        Connected c;
        if (easy)
            c.startEasy();
        else
            c.start(2);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(c.window->currentPage(), int(easy ? MainWindow_R75::PageTyro : MainWindow_R75::PageLive));
        const QString before = probe(*c.window, what);
        for (const Frame& frame : reports)
            report(*c.window, frame.address, frame.value);
        QCOMPARE(probe(*c.window, what), expected == QLatin1String("unchanged") ? before : expected);
        QCOMPARE(c.frames(), QList<Frame>());
    }

    // With the level stream on, every Easy meter leaves the floor.
    void metersFollowTheLevelStream()
    {
        Connected c;
        c.startEasy();
        if (QTest::currentTestFailed())
            return;
        c.window->show();
        const QList<QWidget*> meters = easyMeters(*c.window);
        QVERIFY(!meters.contains(nullptr));
        const QList<QImage> floor = pictures(meters);
        c.device->setLevelRate(20);
        QTRY_COMPARE_WITH_TIMEOUT(firstUnchanged(meters, floor), QString(), 15000);
        c.device->setLevelRate(0);
    }
};

DECKHAND_TEST_MAIN(TstMainWindowEasyPage)
#include "tst_MainWindowEasyPage.moc"
