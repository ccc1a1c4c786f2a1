#pragma once

#include "models/zt40/ZT40WindowFixture.h"
#include "widgets/controls/PushButtonGroupS1M13.h"

#include <QList>
#include <QString>
#include <QtTest>

// Helpers of the tests of the ZT40 window's Prof page content: a settled connection, the
// frames written up to a marker, a processor button of an input strip.
namespace ZT40PageHelpers {

using ZT40WindowFixture::Connection;
using ZT40WindowFixture::countAddress;
using ZT40WindowFixture::HeartBeatAddress;

// Connects the window to a fresh emulated ZT40 and waits until the window has taken the
// device's answers to every authentication request and every "NeedSync" (see waitSynced;
// a late second answer would otherwise overwrite what a test does next); then forgets
// what was written so far.
inline bool settle(Connection& c)
{
    if (!c.connect() || !c.waitSynced())
        return false;
    c.device->clearWrittenReports();
    return true;
}

// Waits until the writer has sent a heart beat issued now: whatever the window queued
// before it has been written by then. Returns the frames written other than heart beats.
inline QList<EmulatedDevice::Frame> framesUpToMarker(MainWindow_ZT40& window, const FakeHid::Device& device)
{
    const int before = countAddress(device, HeartBeatAddress);
    window.device().in_fieldSystem_attributeChanged(QStringLiteral("MainWindow"), QStringLiteral("HeartBeat"),
                                                    QStringLiteral("1"));
    (void)QTest::qWaitFor([&] { return countAddress(device, HeartBeatAddress) > before; }, 10000);
    QList<EmulatedDevice::Frame> list;
    for (const EmulatedDevice::Frame& f : device->writtenFrames())
        if (f.address != HeartBeatAddress)
            list.append(f);
    return list;
}

// Toggles a processor button (DUCKING, EQ, COMP ...) of IN 1 or IN 2 as a click does.
inline void clickMicButton(QWidget* strip, const QString& button)
{
    auto* group = strip->findChild<PushButtonGroupS1M13*>(QStringLiteral("widgetPushButtonGroup3"));
    group->setButtonState(button, group->getButtonState(button) == QLatin1String("1") ? "0" : "1", true);
}

} // namespace ZT40PageHelpers
