// Device reports that cross a workspace switch of the R75 window: a report the device sent
// before it took the newly opened workspace's values must not end up in that workspace.
// After the switch the file, the window and the device agree, and each workspace file
// holds only what was set or reported while it was the open one.
#include "mainwindow/MainWindowFixture.h"

#include "app/WorkspaceSubject.h"
#include "device/GainIndex.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "sections/FieldHeadS1M1.h"
#include "strips/input/StereoInputStrip.h"
#include "support/TestMain.h"
#include "widgets/gauges/DialS1M6.h"

#include <QRegularExpression>

using namespace MainWindowFixture;

namespace {

constexpr quint16 AuxGainAddress = 0x2304;

float storedAuxGain(const QString& path)
{
    return QSettings(path, QSettings::IniFormat).value(QStringLiteral("Input_AUX/GAIN")).toFloat();
}

} // namespace

class TstMainWindowSwitchReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    void init() { resetEachTest(QStringLiteral("1")); }

    void eachWorkspaceKeepsItsOwnValues_data()
    {
        QTest::addColumn<bool>("rapid"); // false: one knob turn in flight across one switch
        QTest::addColumn<bool>("echo");
        QTest::addColumn<bool>("autoSave");

        QTest::newRow("knob in flight, auto-save") << false << false << true;
        QTest::newRow("knob in flight, temporary copy") << false << false << false;
        QTest::newRow("rapid switches with echo, auto-save") << true << true << true;
        QTest::newRow("rapid switches with echo, temporary copy") << true << true << false;
    }

    void eachWorkspaceKeepsItsOwnValues()
    {
        QFETCH(bool, rapid);
        QFETCH(bool, echo);
        QFETCH(bool, autoSave);
        QSettings().setValue(QStringLiteral("AutoSaveWorkspace"), autoSave);

        ConnectedR75 c;
        c.start(2);
        QCOMPARE(c.window->currentPage(), int(MainWindow_R75::PageLive));
        c.device->setEcho(echo);
        WorkspaceSubject& store = WorkspaceSubject::instance();
        FieldHeadS1M1* head = c.window->form()->PageLiveFieldHead;
        auto* aux = qobject_cast<StereoInputStrip*>(c.window->livePage().inputs[MainWindow_R75::ChAUX]);
        QVERIFY(aux);
        DialS1M6* dial = aux->findChild<DialS1M6*>(QStringLiteral("widgetDial"));
        QVERIFY(dial);

        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^a-z]"), "");
        const QString nameA = QStringLiteral("A") + tag;
        const QString nameB = QStringLiteral("B") + tag;
        const QMap<QString, float> gain{{nameA, -20.0f}, {nameB, -40.0f}};
        // Everything the window has sent is written once a heart beat issued now is; the
        // device's answers to all of it are handled once a frame it sends after them has
        // come through.
        const auto settle = [&c] {
            waitForMarker(*c.window, c.device);
            bool marked = false;
            QObject context;
            QObject::connect(&c.window->device(), &DeviceType1::newFrameReceived, &context,
                             [&marked](const DeviceType1::FrameInfo& f) { marked = marked || f.address == 0x1FFF; });
            c.device->sendFrame(0x1FFF, 0);
            return QTest::qWaitFor([&] { return marked; }, 10000);
        };
        const auto open = [&](const QString& name) { selectorReports(head, QStringLiteral("ItemChanged"), name); };
        const auto waitForDevice = [&](float dB) {
            return QTest::qWaitFor(
                [&] { return c.device->registerValue(AuxGainAddress, -1) == gainIndexFromDbBoost(dB); }, 10000);
        };

        // Both workspaces hold their gain; the first is open, and the device holds its gain.
        for (const QString& name : {nameA, nameB}) {
            selectorReports(head, QStringLiteral("NewItem"), name);
            open(name);
            aux->setGain(gain.value(name));
            store.saveWorkspace();
        }
        open(nameA);
        QVERIFY(waitForDevice(gain.value(nameA)));
        QVERIFY(settle());
        QCOMPARE(storedAuxGain(store.workspacePath(nameA)), gain.value(nameA));

        QString last = nameA;
        if (!rapid) {
            // The device reports a turn of the knob; the user chooses the other workspace
            // before the report is handled.
            c.device->deviceSideChange(AuxGainAddress, gainIndexFromDbBoost(-30));
            open(nameB);
            last = nameB;
        } else {
            // Each choice is saved a moment later, so that what the working copy holds then
            // reaches the file also without auto-save.
            for (int i = 0; i < 60; ++i) {
                last = i % 2 == 0 ? nameB : nameA;
                open(last);
                QTest::qWait(i % 6);
                store.saveWorkspace();
            }
        }
        QVERIFY(settle());
        store.saveWorkspace();

        // Each file holds its own value; the open one agrees with the window and the device.
        QCOMPARE(store.filePath(), store.workspacePath(last));
        QCOMPARE(storedAuxGain(store.workspacePath(nameA)), gain.value(nameA));
        QCOMPARE(storedAuxGain(store.workspacePath(nameB)), gain.value(nameB));
        QCOMPARE(dial->getValue(), gain.value(last));
        QCOMPARE(c.device->registerValue(AuxGainAddress, -1), gainIndexFromDbBoost(gain.value(last)));
    }
};

DECKHAND_TEST_MAIN(TstMainWindowSwitchReports)
#include "tst_MainWindowSwitchReports.moc"
