#pragma once

#include "app/AppSettingsSubject.h"
#include "app/WorkspaceSubject.h"
#include "device/USBAudioAPI.h"
#include "mainwindow/MainWindow_R75.h"
#include "sections/FieldHeadS1M1.h"
#include "sections/FieldMixerS1M1.h"
#include "support/AppSettings.h"
#include "support/AttributeTriples.h"
#include "support/hid/FakeHid.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/controls/ToolButtonS1M1.h"
#include "widgets/controls/ToolButtonS1M2.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

// Helpers shared by the main-window tests: the triples a window reported and the frames
// the emulated device received.
namespace MainWindowFixture {

using Triple = AttributeTriples::Triple;

inline QList<Triple> triples(const QSignalSpy& spy)
{
    return AttributeTriples::of(spy);
}

inline int countTriple(const QSignalSpy& spy, const Triple& triple)
{
    return AttributeTriples::count(spy, triple);
}

inline Triple success()
{
    return {QString(), QStringLiteral("AuthResult"), QStringLiteral("Success")};
}
inline Triple failed()
{
    return {QString(), QStringLiteral("AuthResult"), QStringLiteral("Failed")};
}

// Addresses of the frames written to the device, in order.
inline QList<quint16> addresses(const FakeHid::Device& device)
{
    QList<quint16> list;
    for (const EmulatedDevice::Frame& frame : device->writtenFrames())
        list.append(frame.address);
    return list;
}

inline int countAddress(const FakeHid::Device& device, quint16 address)
{
    return int(addresses(device).count(address));
}

// Milliseconds between consecutive writes of frames at address, from the times the
// emulated device recorded them (not from when a test noticed them).
inline QList<qint64> writeGapsMs(const FakeHid::Device& device, quint16 address)
{
    QList<qint64> gaps;
    std::optional<std::chrono::steady_clock::time_point> previous;
    for (const EmulatedDevice::WrittenReport& record : device->writtenReportRecords()) {
        const auto frame = EmulatedDevice::decodeOutputReport(record.bytes);
        if (!frame || frame->address != address)
            continue;
        if (previous)
            gaps.append(std::chrono::duration_cast<std::chrono::milliseconds>(record.at - *previous).count());
        previous = record.at;
    }
    return gaps;
}

constexpr quint16 AuthAddress = 0x1101;

// The window asks for authentication every 500 ms until an answer comes; on a loaded machine it
// can ask again before the first answer arrives, and the device answers every request. True
// once the window has taken an answer (spy records its reports) and every answer to the
// requests it sent has come (the later ones answer the same authentication).
inline bool authSettled(const QSignalSpy& spy, const MainWindow_Base& window)
{
    return countTriple(spy, success()) >= 1 && !window.authTimer().isActive() && window.authAnswersDue() == 0;
}
constexpr quint16 HeartBeatAddress = 0x1124;
constexpr quint16 LoadingDoneAddress = 0x1125;
constexpr quint16 NeedSyncAddress = 0x1126;
constexpr quint16 UpdateFirmwareAddress = 0x111F;

// Issues a heart beat to the window's device and waits until the writer has sent it:
// whatever the window queued before it has been written by then.
inline void waitForMarker(MainWindow_R75& window, const FakeHid::Device& device)
{
    const int before = countAddress(device, HeartBeatAddress);
    window.device().in_fieldSystem_attributeChanged(QStringLiteral("MainWindow"), QStringLiteral("HeartBeat"),
                                                    QStringLiteral("1"));
    QElapsedTimer timer;
    timer.start();
    while (countAddress(device, HeartBeatAddress) <= before && timer.elapsed() < 10000)
        QTest::qWait(10);
}

// The frames written up to a marker (waitForMarker), other than heart beats.
inline QList<EmulatedDevice::Frame> framesUpToMarker(MainWindow_R75& window, const FakeHid::Device& device)
{
    waitForMarker(window, device);
    QList<EmulatedDevice::Frame> frames;
    for (const EmulatedDevice::Frame& frame : device->writtenFrames())
        if (frame.address != HeartBeatAddress)
            frames.append(frame);
    return frames;
}

// The grabbed pictures of widgets, to see a meter leave the floor as a user would.
inline QList<QImage> pictures(const QList<QWidget*>& widgets)
{
    QList<QImage> list;
    for (QWidget* widget : widgets)
        list.append(widget->grab().toImage());
    return list;
}

// The first of the widgets that still looks as it did in the pictures taken before
// ("parent/name"), or an empty text once every one has changed.
inline QString firstUnchanged(const QList<QWidget*>& widgets, const QList<QImage>& before)
{
    const QList<QImage> now = pictures(widgets);
    for (int i = 0; i < widgets.size() && i < before.size(); ++i)
        if (now.at(i) == before.at(i))
            return widgets.at(i)->parentWidget()->objectName() + QLatin1Char('/') + widgets.at(i)->objectName();
    return QString();
}

// The visible meters of the strips.
inline QList<QWidget*> metersOf(const QList<QWidget*>& strips)
{
    QList<QWidget*> meters;
    for (QWidget* strip : strips)
        for (QWidget* child : strip->findChildren<QWidget*>())
            if (QByteArray(child->metaObject()->className()).startsWith("VolumeMeter") && child->isVisible())
                meters.append(child);
    return meters;
}

// A strip's source menu: triggers the entry with the text; false when there is none.
inline bool chooseSource(QWidget* strip, const QString& source)
{
    auto* button = strip->findChild<ToolButtonS1M1*>();
    for (QAction* action : button->menu()->findChildren<QAction*>())
        if (action->text() == source) {
            action->trigger();
            return true;
        }
    return false;
}

// The style sheet of a strip's source button.
inline QString sourceStyle(QWidget* strip)
{
    QWidget* button = strip->findChild<ToolButtonS1M1*>();
    // The style sheet takes the colour on the next layout.
    QResizeEvent resize(button->size(), button->size());
    QCoreApplication::sendEvent(button, &resize);
    return button->findChild<QToolButton*>()->styleSheet();
}

// A click on a bus label of the mixer section.
inline void clickBus(FieldMixerS1M1* section, const QString& bus)
{
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(section->mixLabel(bus), &release);
}

// The header's workspace selector reporting attribute with value.
inline void selectorReports(FieldHeadS1M1* head, const QString& attribute, const QString& value)
{
    emit head->findChild<ComboBoxS1M1*>(QStringLiteral("Workspace"))
        ->attributeChanged(QStringLiteral("Workspace"), attribute, value);
}

// Triggers an entry of the header's workspace menu.
inline void trigger(FieldHeadS1M1* head, const QString& action)
{
    head->findChild<ToolButtonS1M2*>()->actionMenu()->findChild<QAction*>(action)->trigger();
}

// Once per test process: defaults, the driver bridge, and the R75's ids handed over.
inline bool prepareProcess()
{
    AppSettingsSubject::instance().initialiseSettings();
    if (!USBAudioAPI::instance().Init())
        return false;
    USBAudioAPI::instance().setDeviceIds({{QStringLiteral("0x152A"), QStringLiteral("0x875C")}});
    return true;
}

// Before each test: no devices, no remembered window state, English at the given scale.
inline void resetEachTest(const QString& scaleFactor)
{
    FakeHid::reset();
    AppSettings settings;
    settings.remove(QStringLiteral("R75"));
    settings.setValue(QStringLiteral("Language"), QStringLiteral("English"));
    settings.setValue(QStringLiteral("ScaleFactor"), scaleFactor);
}

// A window connected to the emulated R75 in the given mode, its first state report done and
// the frames written so far forgotten.
struct ConnectedR75
{
    FakeHid::Device device;
    std::unique_ptr<MainWindow_R75> window;

    void start(int mode)
    {
        device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(mode);
        window = std::make_unique<MainWindow_R75>();
        QSignalSpy spy(window.get(), &MainWindow_Base::attributeChanged);
        window->openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, *window), 10000);
        // The answer to "NeedSync" ends with the loading indicator's end; the reports are
        // stored again once the answer to every request has come.
        QTRY_VERIFY_WITH_TIMEOUT(!window->loadingWindow().isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!window->holdsReports(), 10000);
        device->clearWrittenReports();
    }

    void report(quint16 address, qint32 value)
    {
        DeviceType1::FrameInfo frame;
        frame.address = address;
        frame.value = value;
        window->dispatchFrame(frame);
    }

    // Waits until the writer has sent a heart beat issued now: whatever the window queued
    // before it has been written by then. Returns the frames written other than heart beats.
    QList<EmulatedDevice::Frame> writtenUpToMarker() const { return framesUpToMarker(*window, device); }
};

// A workspace observer by its object name, "?" for one that is no QObject.
inline QString nameOf(WorkspaceObserver* observer)
{
    auto* object = dynamic_cast<QObject*>(observer);
    return object ? object->objectName() : QStringLiteral("?");
}

inline QStringList namesOf(const QList<WorkspaceObserver*>& observers)
{
    QStringList names;
    for (WorkspaceObserver* observer : observers)
        names.append(nameOf(observer));
    return names;
}

} // namespace MainWindowFixture
