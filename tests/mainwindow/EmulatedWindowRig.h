#pragma once

// A window of either model on its emulated device, through the window's own start-up: what
// the workspace tests that drive a whole window share (opening and closing it, the device
// authenticating again, waiting until every report sent so far has been taken, and until
// every frame the window queued has been written).
#include "mainwindow/MainWindowFixture.h"

#include "app/WorkspaceSubject.h"
#include "models/zt40/MainWindow_ZT40.h"

#include <QFileInfo>

#include <memory>

class EmulatedWindowRig
{
public:
    // A frame of block 0x0, which both windows take and ignore.
    static constexpr quint16 IgnoredAddress = 0x0F01;

    EmulatedWindowRig(EmulatedModel::Id model, int mode) : mModel(model)
    {
        device = FakeHid::plug(model);
        device->setAuthMode(mode);
    }

    bool r75() const { return mModel == EmulatedModel::R75; }
    quint16 needSyncAddress() const { return r75() ? 0x1126 : 0x1109; }
    quint16 heartBeatAddress() const { return r75() ? 0x1124 : 0x110B; }

    // A new window on the device; true once the window has taken an answer to its
    // authentication, every answer to the requests it sent has come, its state report has
    // been taken and the loading indicator is gone.
    bool open()
    {
        makeWindow();
        window->openDevice();
        return authenticated();
    }

    // A new window on the device, which answers the window's first two authentication
    // requests only once both have been sent (as a slow device or a loaded machine may make
    // it): answered like open().
    bool openAskedTwice()
    {
        makeWindow();
        device->setSilent(true);
        const int before = count(MainWindowFixture::AuthAddress);
        window->openDevice();
        if (!QTest::qWaitFor([&] { return count(MainWindowFixture::AuthAddress) - before >= 2; }, 30000))
            return false;
        device->setSilent(false);
        const int mode = device->authMode();
        device->sendFrame(MainWindowFixture::AuthAddress, mode);
        device->sendFrame(MainWindowFixture::AuthAddress, mode);
        return authenticated();
    }

    void close() { window.reset(); }

    // The device answers the authentication again by itself, with mode: the window selects
    // the mode's page anew and opens its workspace again.
    bool authenticateAgain(int mode)
    {
        const int syncs = count(needSyncAddress());
        device->setAuthMode(mode);
        device->sendFrame(MainWindowFixture::AuthAddress, mode);
        return QTest::qWaitFor([&] { return count(needSyncAddress()) > syncs; }, 30000) && synced();
    }

    // Issues a heart beat to the window's device; true once the writer has sent it, and with
    // it every frame the window queued before.
    bool heartBeatWritten()
    {
        const int before = count(heartBeatAddress());
        const QString a = QStringLiteral("MainWindow"), b = QStringLiteral("HeartBeat"), c = QStringLiteral("1");
        if (r75())
            static_cast<MainWindow_R75*>(window.get())->device().in_fieldSystem_attributeChanged(a, b, c);
        else
            static_cast<MainWindow_ZT40*>(window.get())->device().in_fieldSystem_attributeChanged(a, b, c);
        return QTest::qWaitFor([&] { return count(heartBeatAddress()) > before; }, 30000);
    }

    // Every frame the device sent before has reached the window once a frame of a block the
    // window ignores, sent now, has (it comes even from a device that answers nothing else).
    bool received()
    {
        QObject context;
        bool marked = false;
        QObject::connect(&windowDevice(), &DeviceType1::newFrameReceived, &context,
                         [&marked](const DeviceType1::FrameInfo& f) { marked = marked || f.address == IgnoredAddress; });
        device->sendFrame(IgnoredAddress, 0);
        return QTest::qWaitFor([&] { return marked; }, 30000);
    }

    // The name of the workspace the store has open.
    static QString openName()
    {
        const WorkspaceSubject& store = WorkspaceSubject::instance();
        return QFileInfo(store.filePath()).completeBaseName().mid(store.filePrefix().size());
    }

    FakeHid::Device device;
    std::unique_ptr<MainWindow_Base> window;

protected:
    int count(quint16 address) const { return MainWindowFixture::countAddress(device, address); }

    void makeWindow()
    {
        if (r75())
            window = std::make_unique<MainWindow_R75>();
        else
            window = std::make_unique<MainWindow_ZT40>();
    }

    // The window has taken an answer to its authentication and every answer to its requests
    // has come; then synced().
    bool authenticated()
    {
        return QTest::qWaitFor(
                   [&] { return window->isVisible() && !window->authTimer().isActive() && window->authAnswersDue() == 0; },
                   30000) &&
               synced();
    }

    DeviceType1& windowDevice() const
    {
        if (r75())
            return static_cast<MainWindow_R75*>(window.get())->device();
        return static_cast<MainWindow_ZT40*>(window.get())->device();
    }

    // The loading indicator gone, and every report the device sent so far (the answers to
    // the state requests among them) taken: a frame the window ignores, sent now, comes
    // through after them.
    bool synced()
    {
        return QTest::qWaitFor([&] { return !window->loadingWindow().isVisible(); }, 30000) && received();
    }

private:
    EmulatedModel::Id mModel;
};
