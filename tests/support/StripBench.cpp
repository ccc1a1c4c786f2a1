/*
 * Drives strips against the real workspace store and, once a device is started, against an
 * emulated HID unit. A test binds a fresh folder, registers its observers and then loads, so the
 * load finds them in place. The store is a process-wide singleton, which is why the destructor
 * clears what a bench registered there. Written reports are tracked by position: mSeen marks how
 * much of the emulated device's list has been consumed, and a numbered marker frame closes each
 * batch.
 */
#include "support/StripBench.h"
#include "support/AppSettings.h"

#include "app/WorkspaceSubject.h"
#include "device/DeviceR75.h"
#include "device/DeviceZT40.h"
#include "device/HidDevice.h"

#include <QDir>
#include <QTest>

namespace {
// A register the application never writes: the marker frames go there.
constexpr quint16 kMarkerAddress = 0x1FFE;
int gBenchCounter = 0;
} // namespace

StripBench::StripBench()
{
    AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), true);
}

StripBench::~StripBench()
{
    // The store lets go of the observers first; the device threads then end before the HID
    // connection is closed under them.
    WorkspaceSubject::instance().clearObservers();
    if (mDevice) {
        mDevice->stopThreads();
        mDevice.reset();
    }
    HidDevice::close();
    FakeHid::reset();
}

void StripBench::bind(const QString& name)
{
    // The counter is shared by all benches of the process, so the first bind uses
    // Workspace/Bench1/Live and the next Workspace/Bench2/Live.
    mRoot = QDir::current().absoluteFilePath(QStringLiteral("Workspace/Bench%1/Live").arg(++gBenchCounter));
    WorkspaceSubject& store = WorkspaceSubject::instance();
    // Binding drops earlier observers, so observe() has to come after bind().
    store.clearObservers();
    store.setWorkspaceInfo(QStringLiteral("R75"), mRoot, QStringLiteral("R75_Live_"));
    store.createWorkspace(name);
}

void StripBench::observe(const QList<WorkspaceObserver*>& observers)
{
    WorkspaceSubject::instance().addObservers(observers);
}

void StripBench::load(const QString& name)
{
    WorkspaceSubject::instance().modifyWorkspace(name, WorkspaceSubject::EditMode::SaveAsYouGo);
}

QString StripBench::filePath(const QString& name) const
{
    return WorkspaceSubject::instance().workspacePath(name);
}

QVariant StripBench::stored(const QString& group, const QString& key) const
{
    if (!WorkspaceSubject::instance().isBound())
        return QVariant();
    // The store gathers the writes of changes and makes them off the GUI thread: the ones
    // the changes so far call for are made now, and those under way end.
    WorkspaceSubject::instance().settle();
    QSettings settings(WorkspaceSubject::instance().workingPath(), QSettings::IniFormat);
    settings.beginGroup(group);
    return settings.value(key);
}

void StripBench::preset(const QString& group, const QString& key, const QVariant& value, const QString& name)
{
    // The bound workspace's gathered writes are made first, as the store makes them before
    // anyone edits the file.
    WorkspaceSubject::instance().settle();
    QSettings settings(filePath(name), QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(key, value);
}

void StripBench::record(QObject* source)
{
    mRecorder.listen(source);
}

QList<StripBench::Triple> StripBench::triples() const
{
    return mRecorder.triples();
}

QList<StripBench::Triple> StripBench::sent() const
{
    QList<Triple> list;
    // The attribute name is the second text: a triple with "Save_GAIN" there is dropped, one with
    // "GAIN" is kept.
    for (const Triple& triple : mRecorder.triples())
        if (!triple.at(1).startsWith(QLatin1String("Save_")))
            list.append(triple);
    return list;
}

void StripBench::clearTriples()
{
    mRecorder.clear();
}

bool StripBench::startDevice(EmulatedModel::Id model)
{
    mEmulated = FakeHid::plug(model);
    if (!HidDevice::open(0x152A, 0x875C))
        return false;
    if (model == EmulatedModel::ZT40)
        mDevice = std::make_unique<DeviceZT40>();
    else
        mDevice = std::make_unique<DeviceR75>();
    mDevice->startThreads();
    // Reports already written during start-up are skipped, so the first check starts behind them.
    mSeen = int(mEmulated->writtenFrames().size());
    return true;
}

void StripBench::connectToDevice(QObject* source, const char* slot)
{
    // Qt's SLOT() macro puts the same "1" before a signature; it is added by hand because the slot
    // name is known only at run time.
    const QByteArray signature = QByteArray("1") + slot + "(QString,QString,QString)";
    QObject::connect(source, SIGNAL(attributeChanged(QString, QString, QString)), mDevice.get(), signature.constData(),
                     Qt::UniqueConnection);
}

QList<EmulatedDevice::Frame> StripBench::framesSinceLastCheck()
{
    // A new value per call keeps an older marker from ending the wait: the first call sends 1, the
    // second 2.
    const qint32 marker = ++mMarker;
    DeviceType1::FrameInfo frame;
    frame.address = kMarkerAddress;
    frame.value = marker;
    frame.command1 = 0x01;
    frame.command2 = 0x01;
    frame.type = 0x20;
    mDevice->sendFrame(frame);
    QList<EmulatedDevice::Frame> frames;
    const bool arrived = QTest::qWaitFor(
        [&] {
            const QList<EmulatedDevice::Frame> all = mEmulated->writtenFrames();
            for (const EmulatedDevice::Frame& written : all)
                if (written.address == kMarkerAddress && written.value == marker)
                    return true;
            return false;
        },
        10000);
    if (!arrived)
        return frames;
    const QList<EmulatedDevice::Frame> all = mEmulated->writtenFrames();
    // With mSeen at 4, two reports at 4 and 5 and the marker at 6, the two are returned and mSeen
    // becomes 7.
    for (int i = mSeen; i < all.size(); ++i) {
        if (all.at(i).address == kMarkerAddress && all.at(i).value == marker) {
            mSeen = i + 1;
            break;
        }
        frames.append(all.at(i));
    }
    return frames;
}

bool StripBench::expectNothingSent()
{
    return framesSinceLastCheck().isEmpty();
}
