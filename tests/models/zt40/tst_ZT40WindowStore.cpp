// What the ZT40 window keeps in its workspace, end to end against the emulated ZT40: only
// the Prof page owns a workspace. The dialogs follow the device on every page and the
// strips take the reports that act on every page, but while the factory or the HiFi page is
// shown nothing of them reaches the Prof workspace file; on the Prof page the same reports
// are stored. The ducking window, which sends what its workspace holds, still sends what
// the user changes there.
#include "models/zt40/ZT40WindowFixture.h"

#include "app/WorkspaceSubject.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "models/zt40/ZT40_PrivateWidget2.h"
#include "sections/FieldHeadS1M3.h"
#include "strips/input/InputS1M3.h"
#include "strips/input/InputS1M7.h"
#include "support/AppSettings.h"
#include "support/TestMain.h"
#include "support/hid/FrameToString.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/gauges/DialS1M5.h"

#include <QFile>
#include <QPushButton>
#include <QSettings>

using namespace ZT40WindowFixture;
using Frame = EmulatedDevice::Frame;

namespace {

constexpr quint16 OtgInAvailableAddress = 0x2308;

struct Observer
{
    const char* name;
    int address;
    int value;
    const char* group;
    const char* key;
    int field; // -1: the whole value
    const char* expected;
};

// The parts of the Prof page's list that store what a device report shows, on every page:
// the ten dialogs and the strips whose reports act on every page. Each report sets a value
// that differs from both the emulated device's own and the dialog's default.
const Observer observers[] = {
    {"Denoise_IN1", 0x7102, 30, "Denoise_IN1", "NoiseReduction", -1, "30"},
    {"Denoise_IN2", 0x7202, 30, "Denoise_IN2", "NoiseReduction", -1, "30"},
    {"EQ_IN1", 0x5103, -35, "EQ_IN1", "Eq@1", 1, "-3.5"},
    {"EQ_IN2", 0x510B, -35, "EQ_IN2", "Eq@1", 1, "-3.5"},
    {"Compressor_IN1", 0x7302, -25, "Compressor_IN1", "Threshold", -1, "-25"},
    {"Compressor_IN2", 0x7402, -25, "Compressor_IN2", "Threshold", -1, "-25"},
    {"Expander_IN1", 0x7502, -25, "Expander_IN1", "Threshold", -1, "-25"},
    {"Expander_IN2", 0x7602, -25, "Expander_IN2", "Threshold", -1, "-25"},
    {"Ducking", 0x7701, -20, "Ducking", "Threshold", -1, "-20"},
    {"EQ_HP", 0x6103, -35, "EQ_HP", "Eq@1", 1, "-3.5"},
    {"Input_IN1 strip", 0x2109, 1, "Input_IN1", "ANTI", -1, "1"},
    {"Input_IN2 strip", 0x2209, 1, "Input_IN2", "ANTI", -1, "1"},
    {"Output_HP strip", 0x6B07, 1, "Output_HP", "Temp_EqSwitch", -1, "true"},
};

void addObserverColumns()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("expected");
}

QTestData& addObserverRow(QTestData& row, const Observer& o)
{
    return row << o.address << o.value << QString::fromLatin1(o.group) << QString::fromLatin1(o.key) << o.field
               << QString::fromLatin1(o.expected);
}

// The ZT40 window on its own (no connector), opened on a fresh emulated ZT40 that answers
// the authentication with mode 2: the Prof page.
class ProfWindow
{
public:
    ProfWindow() : device(FakeHid::plug(EmulatedModel::ZT40)) { device->setAuthMode(2); }

    // True once the window has taken an answer to every authentication request (see
    // authSettled), every frame of the device's answers to its "NeedSync" requests, and the
    // loading indicator has ended; then what was written so far is forgotten.
    bool open()
    {
        mWindow = std::make_unique<MainWindow_ZT40>();
        mWindow->openDevice();
        if (!QTest::qWaitFor([this] { return authSettled(mWindow.get()); }, 30000) || !deviceChanges({}))
            return false;
        if (!QTest::qWaitFor([this] { return !mWindow->loadingWindow().isVisible(); }, 30000))
            return false;
        // Reports are stored again once the answer to every state request has come.
        if (!QTest::qWaitFor([this] { return !mWindow->holdsReports(); }, 30000))
            return false;
        device->clearWrittenReports();
        return mWindow->currentPage() == MainWindow_ZT40::PageProf;
    }

    // Changes made on the device itself, each reported at once; true once the window has
    // handled them (a frame it ignores, sent after them, comes through last).
    bool deviceChanges(const QList<Frame>& changes)
    {
        QObject context;
        bool marked = false;
        QObject::connect(
            &mWindow->device(), &DeviceType1::newFrameReceived, &context,
            [&marked](const DeviceType1::FrameInfo& f) { marked = marked || f.address == IgnoredAddress; });
        for (const Frame& frame : changes)
            device->deviceSideChange(frame.address, frame.value);
        device->sendFrame(IgnoredAddress, 0);
        return QTest::qWaitFor([&] { return marked; }, 30000);
    }

    MainWindow_ZT40* window() const { return mWindow.get(); }

    FakeHid::Device device;

private:
    std::unique_ptr<MainWindow_ZT40> mWindow;
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

// The bound workspace written out: its file's bytes, line by line (so that a difference
// shows where it is).
QList<QByteArray> savedWorkspace()
{
    WorkspaceSubject& store = WorkspaceSubject::instance();
    store.saveWorkspace();
    return fileBytes(store.filePath()).split('\n');
}

// One value of a workspace file; with field >= 0 that field of a "|"-joined value.
QString storedIn(const QString& path, const QString& group, const QString& key, int field)
{
    const QSettings file(path, QSettings::IniFormat);
    const QString value = file.value(group + QLatin1Char('/') + key).toString();
    return field < 0 ? value : value.section(QLatin1Char('|'), field, field);
}

// Sends the reports, then OTG IN's availability (which acts on every page); true once its
// overlay shows: the reports before it have been handled by then.
bool deliver(ProfWindow& c, const QList<Frame>& reports)
{
    QWidget* overlay = c.window()->inputOtgIn()->findChild<QWidget*>(QStringLiteral("widgetOverlay"));
    if (!overlay || !overlay->isHidden())
        return false;
    for (const Frame& report : reports)
        c.device->sendFrame(report.address, report.value);
    c.device->sendFrame(OtgInAvailableAddress, 0);
    return QTest::qWaitFor([overlay] { return !overlay->isHidden(); }, 10000);
}

// Shows another page; true once its request for the device's state has gone out (the answer
// then comes ahead of anything the test sends later).
bool showPage(ProfWindow& c, int page)
{
    const int asked = countAddress(c.device, NeedSyncAddress);
    c.window()->setPage(page);
    return QTest::qWaitFor([&] { return countAddress(c.device, NeedSyncAddress) > asked; }, 10000);
}

// Waits until the writer has sent a heart beat issued now, so that whatever the window
// queued before has been written; returns the ducking frames written (block 0x7000,
// groups 7 and 8).
QList<Frame> duckingFramesWritten(ProfWindow& c)
{
    const int before = countAddress(c.device, HeartBeatAddress);
    c.window()->device().in_fieldSystem_attributeChanged(QStringLiteral("MainWindow"), QStringLiteral("HeartBeat"),
                                                         QStringLiteral("1"));
    (void)QTest::qWaitFor([&] { return countAddress(c.device, HeartBeatAddress) > before; }, 10000);
    QList<Frame> list;
    for (const Frame& f : c.device->writtenFrames())
        if ((f.address & 0xFF00) == 0x7700 || (f.address & 0xFF00) == 0x7800)
            list.append(f);
    return list;
}

} // namespace

class TstZT40WindowStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init() { resetEachTest(QStringLiteral("1")); }

    // Every part of the Prof page's list that stores what a device report shows, on every
    // page: the report reaches it, but only the Prof page's workspace keeps it.
    void reportsStoredOnlyOnTheProfPage_data()
    {
        QTest::addColumn<int>("page");
        addObserverColumns();
        const struct
        {
            const char* name;
            int page;
        } pages[] = {{"HiFi", MainWindow_ZT40::PageHiFi},
                     {"factory", MainWindow_ZT40::PageFcty},
                     {"Prof", MainWindow_ZT40::PageProf}};
        for (const auto& page : pages) {
            for (const Observer& o : observers)
                addObserverRow(QTest::addRow("%s, %s", o.name, page.name) << page.page, o);
        }
    }

    void reportsStoredOnlyOnTheProfPage()
    {
        QFETCH(int, page);
        QFETCH(int, address);
        QFETCH(int, value);
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(int, field);
        QFETCH(QString, expected);
        ProfWindow c;
        QVERIFY(c.open());
        const QString file = WorkspaceSubject::instance().filePath();
        QVERIFY2(file.contains(QLatin1String("ZT40_Prof_")), qPrintable(file));
        const QList<QByteArray> before = savedWorkspace();
        QVERIFY(storedIn(file, group, key, field) != expected);

        if (page != MainWindow_ZT40::PageProf)
            QVERIFY(showPage(c, page));
        QVERIFY(deliver(c, {{quint16(address), value}}));

        const QList<QByteArray> after = savedWorkspace();
        QCOMPARE(WorkspaceSubject::instance().filePath(), file);
        if (page == MainWindow_ZT40::PageProf)
            QCOMPARE(storedIn(file, group, key, field), expected);
        else
            QCOMPARE(after, before);
    }

    // Back on the Prof page every part of its list is registered again, each once, and
    // reports are stored again.
    void reportsStoredAgainBackOnTheProfPage()
    {
        ProfWindow c;
        QVERIFY(c.open());
        MainWindow_ZT40& w = *c.window();
        WorkspaceSubject& store = WorkspaceSubject::instance();
        const QString file = store.filePath();
        const QList<WorkspaceObserver*> registered = store.observers();
        QVERIFY(showPage(c, MainWindow_ZT40::PageHiFi));
        QVERIFY(store.observers().isEmpty());
        QVERIFY(showPage(c, MainWindow_ZT40::PageProf));
        QVERIFY(store.observers() == registered);
        QVERIFY(w.observersProf() == registered);
        for (WorkspaceObserver* observer : registered)
            QCOMPARE(registered.count(observer), 1);

        QList<Frame> reports;
        QStringList expected;
        for (const Observer& o : observers) {
            reports.append({quint16(o.address), o.value});
            expected.append(QStringLiteral("%1: %2").arg(QLatin1String(o.name), QLatin1String(o.expected)));
        }
        QVERIFY(deliver(c, reports));
        savedWorkspace();
        QCOMPARE(store.filePath(), file);
        QStringList stored;
        for (const Observer& o : observers)
            stored.append(QStringLiteral("%1: %2").arg(
                QLatin1String(o.name), storedIn(file, QLatin1String(o.group), QLatin1String(o.key), o.field)));
        QCOMPARE(stored, expected);
    }

    // Off the Prof page the ducking window stores nothing, yet a change there reaches the
    // device as the window shows it, and only that change: nothing read from an absent
    // workspace, and no stored value standing in for one the device has reported since.
    void duckingChangeOffTheProfPageReachesTheDevice_data()
    {
        QTest::addColumn<QList<Frame>>("reports");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<Frame>>("expected");
        QTest::newRow("attack") << QList<Frame>{} << "attack 250" << QList<Frame>{{0x7702, 250}};
        QTest::newRow("attack after a threshold report")
            << QList<Frame>{{0x7701, -20}} << "attack 250" << QList<Frame>{{0x7702, 250}};
        QTest::newRow("switch IN 1") << QList<Frame>{} << "switch IN 1" << QList<Frame>{{0x7707, 1}};
        QTest::newRow("map IN 1 playback 1/2")
            << QList<Frame>{} << "map IN 1 playback 1/2" << QList<Frame>{{0x7705, 2}};
        QTest::newRow("map after a map report")
            << QList<Frame>{{0x7705, 5}} << "map IN 1 playback 1/2" << QList<Frame>{{0x7705, 7}};
    }

    void duckingChangeOffTheProfPageReachesTheDevice()
    {
        QFETCH(QList<Frame>, reports);
        QFETCH(QString, action);
        QFETCH(QList<Frame>, expected);
        ProfWindow c;
        QVERIFY(c.open());
        ZT40_PrivateWidget2& ducking = c.window()->duckingWindow();
        // The ducking is set on the device: attack 10, IN 1 off and ducking nothing. (The
        // emulated device starts so, but on a slow machine the window can take a second
        // authentication answer, which loads the workspace again and sends its values.)
        QVERIFY(c.deviceChanges({{0x7702, 10}, {0x7707, 0}, {0x7705, 0}}));
        QCOMPARE(ducking.dial(DuckingWindowBase::Attack)->getValue(), 10.0f);
        QVERIFY(!ducking.switchButton(0)->isChecked());
        QVERIFY(!ducking.mapButton(1, 0)->isChecked());
        const QList<QByteArray> before = savedWorkspace();
        QVERIFY(showPage(c, MainWindow_ZT40::PageHiFi));
        QVERIFY(deliver(c, reports));
        c.device->clearWrittenReports();

        if (action == QLatin1String("attack 250")) {
            DialS1M5* dial = ducking.dial(DuckingWindowBase::Attack);
            dial->setValue(250);
            emit dial->valueChanged(250);
        } else if (action == QLatin1String("switch IN 1")) {
            ducking.switchButton(0)->click();
        } else if (action == QLatin1String("map IN 1 playback 1/2")) {
            ducking.mapButton(1, 0)->click();
        } else {
            QFAIL("unknown action");
        }

        QCOMPARE(duckingFramesWritten(c), expected);
        QCOMPARE(savedWorkspace(), before);
    }

    // The device reports a turn of IN 1's gain knob, and the user chooses another workspace
    // before the report is handled: the turn came for the workspace open before and is
    // lost; the workspace now open keeps its gain, and the window and the device hold it.
    void reportInFlightStaysOutOfTheNextWorkspace_data()
    {
        QTest::addColumn<bool>("autoSave");
        QTest::newRow("auto-save") << true;
        QTest::newRow("temporary copy") << false;
    }

    void reportInFlightStaysOutOfTheNextWorkspace()
    {
        QFETCH(bool, autoSave);
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), autoSave);
        constexpr quint16 gainAddress = 0x2105;
        ProfWindow c;
        QVERIFY(c.open());
        WorkspaceSubject& store = WorkspaceSubject::instance();
        InputS1M7* in1 = c.window()->inputIn1();
        auto* dial = in1->findChild<DialS1M5*>(QStringLiteral("widgetDial"));
        QVERIFY(dial);
        auto* selector = c.window()->form()->PageProfFieldHead->findChild<ComboBoxS1M1*>(QStringLiteral("Workspace"));
        QVERIFY(selector);
        const auto open = [selector](const QString& name) {
            emit selector->attributeChanged(QStringLiteral("Workspace"), QStringLiteral("ItemChanged"), name);
        };
        const QString tag = autoSave ? QStringLiteral("Saved") : QStringLiteral("Copied");
        const QString nameA = QStringLiteral("A") + tag;
        const QString nameB = QStringLiteral("B") + tag;
        for (const auto& [name, gain] : {std::pair{nameA, 20.0f}, std::pair{nameB, 40.0f}}) {
            emit selector->attributeChanged(QStringLiteral("Workspace"), QStringLiteral("NewItem"), name);
            open(name);
            in1->setGain(gain);
            store.saveWorkspace();
        }
        open(nameA);
        QVERIFY(c.deviceChanges({}));
        QTRY_COMPARE_WITH_TIMEOUT(c.device->registerValue(gainAddress, -1), 20, 10000);
        QVERIFY(c.deviceChanges({}));

        c.device->deviceSideChange(gainAddress, 30);
        open(nameB);
        // Whatever the window sent has been answered once a frame sent after it comes through.
        (void)duckingFramesWritten(c);
        QVERIFY(c.deviceChanges({}));
        store.saveWorkspace();

        const auto gainIn = [&store](const QString& name) {
            const QString path = store.workspacePath(name);
            return storedIn(path, QStringLiteral("Input_IN1"), QStringLiteral("GAIN"), -1).toFloat();
        };
        QCOMPARE(store.filePath(), store.workspacePath(nameB));
        QCOMPARE(gainIn(nameA), 20.0f);
        QCOMPARE(gainIn(nameB), 40.0f);
        QCOMPARE(dial->getValue(), 40.0f);
        QCOMPARE(c.device->registerValue(gainAddress, -1), 40);
    }
};

DECKHAND_TEST_MAIN(TstZT40WindowStore)
#include "tst_ZT40WindowStore.moc"
