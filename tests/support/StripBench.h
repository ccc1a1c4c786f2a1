#pragma once

#include "support/TripleRecorder.h"
#include "support/hid/FakeHid.h"

#include <QList>
#include <QObject>
#include <QSettings>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class DeviceR75;
class DeviceType1;
class WorkspaceObserver;

// A bench for strips and sections, built as a page builder builds them: the real
// workspace store bound to a fresh folder (auto-save on, so writes reach the file at
// once), observers registered section first, and optionally a DeviceR75 on an emulated
// R75 that the strips are connected to string-based.
//
//     StripBench bench;
//     bench.bind();                       // a fresh folder and workspace "W"
//     bench.observe({&section, &strip});  // registration order
//     bench.record(&strip);               // triples the strip reports
//     bench.load();                       // opens "W": every observer loads
//
// Frames: after a device-report setter, expectNothingSent() sends a marker frame and
// checks that it is the next report written.
class StripBench
{
public:
    using Triple = QStringList;

    StripBench();
    ~StripBench();

    // Binds the store to a fresh folder and creates the workspace name (not opened).
    void bind(const QString& name = QStringLiteral("W"));
    // Registers observers in order (the section ahead of its strips).
    void observe(const QList<WorkspaceObserver*>& observers);
    // Opens the workspace: the store loads every registered observer.
    void load(const QString& name = QStringLiteral("W"));
    // The bound workspace's ini file (for writing a workspace by hand before a load).
    QString filePath(const QString& name = QStringLiteral("W")) const;
    // A stored value of the open workspace; invalid when missing.
    QVariant stored(const QString& group, const QString& key) const;
    // Writes a value into the workspace file before it is opened.
    void preset(const QString& group, const QString& key, const QVariant& value, const QString& name = QStringLiteral("W"));

    // Records the attribute triples of source (any object with attributeChanged).
    void record(QObject* source);
    QList<Triple> triples() const;
    // The recorded triples without "Save_" echoes.
    QList<Triple> sent() const;
    void clearTriples();

    // Plugs an emulated R75, opens it and starts a DeviceR75's threads (a DeviceZT40 on
    // an emulated ZT40 when asked).
    bool startDevice(EmulatedModel::Id model = EmulatedModel::R75);
    DeviceType1* device() const { return mDevice.get(); }
    FakeHid::Device emulated() const { return mEmulated; }
    // Connects source's attributeChanged to the device slot, string-based and unique
    // (slot like "in_fieldLoopback_attributeChanged").
    void connectToDevice(QObject* source, const char* slot);
    // Waits until a marker frame written after everything queued so far arrives, then
    // returns the frames written since the last call (marker excluded).
    QList<EmulatedDevice::Frame> framesSinceLastCheck();
    // True when nothing but the marker was written since the last check.
    bool expectNothingSent();

private:
    QString mRoot;
    int mSeen = 0;
    TripleRecorder mRecorder;
    FakeHid::Device mEmulated;
    std::unique_ptr<DeviceType1> mDevice;
    int mMarker = 0;
};
