#pragma once

#include "app/WorkspaceSubject.h"
#include "connector/DeviceConnector.h"
#include "mainwindow/MainWindowFixture.h"
#include "models/zt40/MainWindow_ZT40.h"
#include "support/AppSettings.h"

#include <QDir>
#include <QList>
#include <QPointer>
#include <QSignalSpy>
#include <QString>
#include <QtTest>

#include <memory>

// The ZT40 window end to end: the device connector offers the ZT40 (as the emulated
// application does), finds the plugged emulated ZT40 and builds its window; helpers feed
// the window device frames directly and read back what the device received.
namespace ZT40WindowFixture {

using Triple = AttributeTriples::Triple;
using MainWindowFixture::addresses;
using MainWindowFixture::chooseSource;
using MainWindowFixture::clickBus;
using MainWindowFixture::countAddress;
using MainWindowFixture::countTriple;
using MainWindowFixture::failed;
using MainWindowFixture::firstUnchanged;
using MainWindowFixture::pictures;
using MainWindowFixture::sourceStyle;
using MainWindowFixture::success;
using MainWindowFixture::triples;
using MainWindowFixture::writeGapsMs;

// The ZT40's protocol addresses.
constexpr quint16 AuthAddress = 0x1101;
constexpr quint16 ModeSelectAddress = 0x1107;
constexpr quint16 SyncBracketAddress = 0x1108; // 1 before the page's own frames, 0 after
constexpr quint16 NeedSyncAddress = 0x1109;
constexpr quint16 LoadingDoneAddress = 0x110A;
constexpr quint16 HeartBeatAddress = 0x110B;
constexpr quint16 UpdateFirmwareAddress = 0x110D;
constexpr quint16 HardwareVersionAddress = 0x1201;
constexpr quint16 FirmwarePartAddress = 0x1202; // first of five
// A frame of block 0x0, which the window takes and ignores.
constexpr quint16 IgnoredAddress = 0x0F01;

inline DeviceUsbId zt40Ids()
{
    return DeviceUsbId{QStringLiteral("0x152A"), QStringLiteral("0x875C")};
}

inline DeviceType1::FrameInfo frame(int address, int value)
{
    DeviceType1::FrameInfo f;
    f.address = address;
    f.value = value;
    return f;
}

// Every frame the device received, in order.
inline QList<EmulatedDevice::Frame> frames(const FakeHid::Device& device)
{
    return device->writtenFrames();
}

// The values written to one address, in order.
inline QList<qint32> valuesAt(const FakeHid::Device& device, quint16 address)
{
    QList<qint32> values;
    for (const EmulatedDevice::Frame& f : device->writtenFrames()) {
        if (f.address == address)
            values.append(f.value);
    }
    return values;
}

// Index of the first frame (address, value) at or after from; -1 when there is none.
inline int indexOfFrame(const QList<EmulatedDevice::Frame>& list, quint16 address, qint32 value, int from = 0)
{
    for (int i = qMax(0, from); i < list.size(); ++i) {
        if (list.at(i).address == address && list.at(i).value == value)
            return i;
    }
    return -1;
}

// The window repeats its authentication request every 500 ms until it takes an answer; on a
// loaded machine a second request can go out before the first answer is taken, and the
// device answers both. True once the window has taken an answer and every answer to the
// requests it sent has come (the later ones answer the same authentication: the page is
// selected once, and "NeedSync" sent once).
inline bool authSettled(const MainWindow_Base* window)
{
    return window && window->isVisible() && !window->authTimer().isActive() && window->authAnswersDue() == 0;
}

// Once per test process: defaults and the driver bridge.
inline bool prepareProcess()
{
    return MainWindowFixture::prepareProcess();
}

// Before each test: no devices, no remembered ZT40 window state or workspace, English at
// the given scale.
inline void resetEachTest(const QString& scaleFactor = QStringLiteral("1"))
{
    MainWindowFixture::resetEachTest(scaleFactor);
    AppSettings().remove(QStringLiteral("ZT40"));
    QDir(QStringLiteral("./Workspace/ZT40")).removeRecursively();
}

// A device connector offering the R75 (as the product does) and the ZT40 (as the emulated
// application adds it), with one emulated ZT40 plugged in. The ZT40 is offered before the
// connector starts looking, so its first look finds the device rather than a poll 500 ms later.
class Connection
{
public:
    explicit Connection(int authMode = 2)
    {
        device = FakeHid::plug(EmulatedModel::ZT40);
        device->setAuthMode(authMode);
    }
    ~Connection() { connector.reset(); }

    // Starts the connector; true once it has built the ZT40 window.
    bool start(int timeoutMs = 30000)
    {
        connector = std::make_unique<DeviceConnector>();
        connector->addModel(QStringLiteral("ZT40"), zt40Ids(), DeviceConnector::mainWindowCreator(QStringLiteral("ZT40")));
        connector->showSeries(QStringLiteral("SeriesR"),
                              {{QStringLiteral("R75"), DeviceUsbId{QStringLiteral("0x152A"), QStringLiteral("0x875C")}}});
        return QTest::qWaitFor([this] { return window() != nullptr; }, timeoutMs);
    }

    // Starts the connector; true once the window is shown and the connector hidden (the
    // authentication succeeded). The window's reports are recorded from the moment it
    // exists (see reports()).
    bool connect(int timeoutMs = 30000)
    {
        if (!start(timeoutMs))
            return false;
        watch();
        return waitConnected(timeoutMs);
    }

    // Connects a device that answers nothing by itself: the test sends the authentication
    // answer (mode) and every later report.
    bool connectSilently(int mode = 2, int timeoutMs = 30000)
    {
        device->setSilent(true);
        if (!start(timeoutMs))
            return false;
        watch();
        device->sendFrame(AuthAddress, mode);
        return waitConnected(timeoutMs);
    }

    bool waitConnected(int timeoutMs = 30000)
    {
        return QTest::qWaitFor(
            [this] { return window() && window()->isVisible() && connector && !connector->isVisible(); }, timeoutMs);
    }

    // After connect(): true once the window has taken an answer to every authentication
    // request (authSettled), every frame of the device's answers to its "NeedSync" requests,
    // the loading indicator has ended and reports are stored again. A frame the window
    // ignores, sent after those answers, comes through last.
    bool waitSynced(int timeoutMs = 30000)
    {
        if (!QTest::qWaitFor([this] { return authSettled(window()); }, timeoutMs) || !window())
            return false;
        QObject context;
        bool marked = false;
        QObject::connect(&window()->device(), &DeviceType1::newFrameReceived, &context,
                         [&marked](const DeviceType1::FrameInfo& f) { marked = marked || f.address == IgnoredAddress; });
        device->sendFrame(IgnoredAddress, 0);
        return QTest::qWaitFor(
            [&] {
                return marked && window() && !window()->loadingWindow().isVisible() &&
                       !window()->holdsReports();
            },
            timeoutMs);
    }

    // Starts recording the current window's reports.
    void watch()
    {
        spy.reset();
        if (window())
            spy = std::make_unique<QSignalSpy>(window(), &MainWindow_Base::attributeChanged);
    }

    MainWindow_ZT40* window() const
    {
        return connector ? qobject_cast<MainWindow_ZT40*>(connector->mainWindow()) : nullptr;
    }

    // Hands the window one device frame, as its device thread would.
    void feed(int address, int value) const
    {
        if (MainWindow_ZT40* w = window())
            w->dispatchFrame(frame(address, value));
    }

    // The window's reports so far (empty before watch()).
    QList<Triple> reports() const { return spy ? triples(*spy) : QList<Triple>(); }

    FakeHid::Device device;
    std::unique_ptr<DeviceConnector> connector;
    std::unique_ptr<QSignalSpy> spy;
};

} // namespace ZT40WindowFixture
