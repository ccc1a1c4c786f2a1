#pragma once

#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"
#include "device/DeviceR75.h"
#include "device/DeviceZT40.h"
#include "device/HidDevice.h"
#include "support/AttributeTriples.h"
#include "support/hid/FakeHid.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// What the effect tests share: an emulated device with the real device object and its
// reader and writer threads, a workspace store bound to a fresh folder, and user input on
// widgets.
namespace EffectRig {

using Frames = QList<EmulatedDevice::Frame>;
using Triple = QStringList;
using StoredValues = QList<std::pair<QString, QVariant>>;

inline Frames frames(std::initializer_list<std::pair<int, qint32>> list)
{
    Frames out;
    for (const auto& f : list)
        out.append({quint16(f.first), f.second});
    return out;
}

inline QList<Triple> triples(const QSignalSpy& spy)
{
    return AttributeTriples::of(spy);
}

// The device object on the emulated device, threads running.
class Device
{
public:
    bool open(EmulatedModel::Id model)
    {
        emulated = FakeHid::plug(model);
        if (!HidDevice::open(0x152A, 0x875C))
            return false;
        if (model == EmulatedModel::ZT40)
            object = std::make_unique<DeviceZT40>();
        else
            object = std::make_unique<DeviceR75>();
        object->startThreads();
        return true;
    }
    void close()
    {
        if (object) {
            object->stopThreads();
            object.reset();
        }
        HidDevice::close();
    }
    ~Device() { close(); }

    DeviceR75* r75() const { return qobject_cast<DeviceR75*>(object.get()); }
    DeviceZT40* zt40() const { return qobject_cast<DeviceZT40*>(object.get()); }

    // Waits until count frames were written in all, then gives them.
    Frames written(int count, int timeoutMs = 10000) const
    {
        emulated->waitForWrittenReports(count, timeoutMs);
        return emulated->writtenFrames();
    }
    // Frames written after the first skip ones.
    Frames since(int skip) const
    {
        const Frames all = emulated->writtenFrames();
        return all.mid(skip);
    }

    FakeHid::Device emulated;
    std::unique_ptr<DeviceType1> object;
};

// A workspace store bound to a workspace in a fresh folder, with the observers registered.
class Workspace
{
public:
    explicit Workspace(const QString& model = QStringLiteral("R75"))
    {
        WorkspaceSubject::instance().clearObservers().setWorkspaceInfo(model, mDir.path(),
                                                                       model + QStringLiteral("_Mble_"));
    }
    ~Workspace() { WorkspaceSubject::instance().clearObservers(); }

    QString path(const QString& name = QStringLiteral("Test")) const
    {
        return WorkspaceSubject::instance().workspacePath(name);
    }
    // Writes the group's keys into the workspace file before it is opened.
    void prepare(const QString& group, const QList<std::pair<QString, QVariant>>& values,
                 const QString& name = QStringLiteral("Test"))
    {
        QDir().mkpath(mDir.path());
        QSettings settings(path(name), QSettings::IniFormat);
        settings.beginGroup(group);
        for (const auto& value : values)
            settings.setValue(value.first, value.second);
        settings.endGroup();
    }
    void open(const QList<WorkspaceObserver*>& observers, const QString& name = QStringLiteral("Test"))
    {
        WorkspaceSubject::instance().clearObservers().addObservers(observers);
        WorkspaceSubject::instance().modifyWorkspace(name, WorkspaceSubject::EditMode::SaveAsYouGo);
    }
    // A stored value as the file holds it, once the writes the store gathers are made.
    QVariant stored(const QString& group, const QString& key, const QString& name = QStringLiteral("Test")) const
    {
        WorkspaceSubject::instance().settle();
        QSettings settings(path(name), QSettings::IniFormat);
        return settings.value(group + QLatin1Char('/') + key);
    }

private:
    QTemporaryDir mDir;
};

inline void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A vertical drag on a dial from its centre, dy pixels upwards.
inline void drag(QWidget* dial, int dy)
{
    const QPoint centre = dial->rect().center();
    mouse(dial, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    mouse(dial, QEvent::MouseMove, centre - QPoint(0, dy), Qt::NoButton, Qt::LeftButton);
    mouse(dial, QEvent::MouseButtonRelease, centre - QPoint(0, dy), Qt::LeftButton, Qt::NoButton);
}

inline void wheel(QWidget* widget, int notches)
{
    const QPointF centre = QRectF(widget->rect()).center();
    QWheelEvent event(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

inline void doubleClick(QWidget* widget)
{
    const QPoint centre = widget->rect().center();
    mouse(widget, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    mouse(widget, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    mouse(widget, QEvent::MouseButtonDblClick, centre, Qt::LeftButton, Qt::LeftButton);
    mouse(widget, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
}

} // namespace EffectRig

Q_DECLARE_METATYPE(EmulatedDevice::Frame)
