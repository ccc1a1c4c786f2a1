#pragma once

// What the workspace failure tests share: a window of either model on its emulated device
// driven as the user would (the header's menu, the selector, the dialogs' dials), a
// workspace file's value on disk, and a temporary folder that cannot be used.
#include "mainwindow/EmulatedWindowRig.h"
#include "mainwindow/MainWindowFixture.h"

#include "app/WorkspaceSubject.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/r75/DuckingWindowBase.h"
#include "models/zt40/MainWindow_ZT40.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "sections/FieldHeadS1M3.h"
#include "support/AppSettings.h"
#include "support/WorkspaceFileReader.h"
#include "widgets/gauges/DialS1M5.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <memory>

namespace WorkspaceFailureRig {

using namespace MainWindowFixture;

// One value of a dialog: where the window shows it, where the workspace keeps it and the
// device's register that holds it (in the dial's own units).
struct Watched
{
    const char* dialog; // object name, a direct child of the window
    const char* dial;
    const char* key;
    quint16 address;
};
const Watched kThreshold{"Compressor", "Threshold", "Compressor/Threshold", 0x4602};
const Watched kAttack{"Ducking", "Attack", "Ducking/Attack", 0x7702};

constexpr quint16 AuthAddress = 0x1101;
constexpr qint32 NoRegister = INT_MIN;

const QString kLiveFolder = QStringLiteral("./Workspace/R75/Live");
const QString kLivePrefix = QStringLiteral("R75_Live_");

// A workspace file's value as it is on disk ("none" without the file or the key,
// "unreadable" for a file that cannot be read).
inline QString onDisk(const QString& file, const QString& key)
{
    const WorkspaceFileReader reader(file);
    if (!reader.isValid())
        return reader.exists() ? QStringLiteral("unreadable") : QStringLiteral("none");
    const QVariant value = reader.value(key);
    return value.isValid() ? value.toString() : QStringLiteral("none");
}

inline QString livePath(const QString& name)
{
    return kLiveFolder + QLatin1Char('/') + kLivePrefix + name + QStringLiteral(".ini");
}

// Live streaming workspaces made before the window opens; the first is the one it opens.
inline void makeLiveWorkspaces(const QStringList& names)
{
    WorkspaceSubject& store = WorkspaceSubject::instance();
    store.setWorkspaceInfo(QStringLiteral("R75"), kLiveFolder, kLivePrefix);
    for (const QString& name : names)
        store.createWorkspace(name);
    AppSettings().setValue(QStringLiteral("R75/R75_Live_Workspace"), names.value(0));
}

// The temporary folder cannot be used while it exists: TMPDIR names a regular file, and
// the private folders this run already has there are regular files too.
class UnusableTemporaryFolder
{
public:
    UnusableTemporaryFolder() : mBefore(qgetenv("TMPDIR"))
    {
        const QString temp = QDir::tempPath();
        const QFileInfoList own = QDir(temp).entryInfoList({QStringLiteral("deckhand-workspace-*")},
                                                           QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo& folder : own) {
            if (QDir().rename(folder.filePath(), folder.filePath() + QStringLiteral(".aside")) &&
                plainFile(folder.filePath()))
                mSwapped << folder.filePath();
        }
        mFile = temp + QStringLiteral("/not-a-folder");
        plainFile(mFile);
        qputenv("TMPDIR", QFile::encodeName(mFile));
    }

    ~UnusableTemporaryFolder()
    {
        qputenv("TMPDIR", mBefore);
        for (const QString& folder : std::as_const(mSwapped)) {
            QFile::remove(folder);
            QDir().rename(folder + QStringLiteral(".aside"), folder);
        }
        QFile::remove(mFile);
    }

    UnusableTemporaryFolder(const UnusableTemporaryFolder&) = delete;
    UnusableTemporaryFolder& operator=(const UnusableTemporaryFolder&) = delete;

    QString path() const { return mFile; }

private:
    static bool plainFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("not a folder") > 0;
    }

    QByteArray mBefore;
    QString mFile;
    QStringList mSwapped;
};

// A window of either model on its emulated device, through its own start-up.
class Rig : public EmulatedWindowRig
{
public:
    Rig(EmulatedModel::Id model, int mode) : EmulatedWindowRig(model, mode) {}

    FieldHeadBase1* head() const
    {
        if (!r75())
            return static_cast<MainWindow_ZT40*>(window.get())->form()->PageProfFieldHead;
        auto* r75Window = static_cast<MainWindow_R75*>(window.get());
        return r75Window->currentPage() == MainWindow_R75::PageProf ? r75Window->form()->PageProfFieldHead
                                                                    : r75Window->form()->PageLiveFieldHead;
    }

    ComboBoxS1M1* selector() const { return head()->findChild<ComboBoxS1M1*>(QStringLiteral("Workspace")); }

    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < selector()->count() - 2; ++i)
            names << selector()->itemText(i);
        return names;
    }

    // An entry of the header's workspace menu.
    void trigger(const QString& action) const
    {
        head()->findChild<ToolButtonS1M2*>()->actionMenu()->findChild<QAction*>(action)->trigger();
    }

    // A workspace chosen in the selector's list.
    void choose(const QString& name) const { selector()->setCurrentIndex(selector()->findText(name)); }

    // "Save Workspace as..." from the header's menu, or "New Workspace" from the selector,
    // then a typed name and Enter; true once the name entry has closed.
    bool name(bool saveAs, const QString& name) const
    {
        if (saveAs)
            trigger(QStringLiteral("Action3"));
        else
            choose(QStringLiteral("New Workspace      "));
        if (!selector()->isEditable())
            return false;
        QTest::keyClicks(selector(), name);
        QTest::keyClick(selector(), Qt::Key_Return);
        return QTest::qWaitFor([&] { return !selector()->isEditable(); }, 30000);
    }

    DialS1M5* dial(const Watched& w) const
    {
        QWidget* d = window->findChild<QWidget*>(QString::fromLatin1(w.dialog), Qt::FindDirectChildrenOnly);
        if (auto* ducking = qobject_cast<DuckingWindowBase*>(d))
            return ducking->dial(DuckingWindowBase::Attack);
        return d ? d->findChild<DialS1M5*>(QString::fromLatin1(w.dial)) : nullptr;
    }

    // The user turns the dial to value; true once the device holds it.
    bool set(const Watched& w, float value) const
    {
        DialS1M5* d = dial(w);
        if (!d)
            return false;
        d->setValue(value);
        emit d->valueChanged(value);
        return QTest::qWaitFor([&] { return device->registerValue(w.address, NoRegister) == qint32(value); }, 10000);
    }

    QString shown(const Watched& w) const
    {
        DialS1M5* d = dial(w);
        return d ? QString::number(double(d->getValue())) : QStringLiteral("?");
    }

    QString held(const Watched& w) const { return QString::number(device->registerValue(w.address, NoRegister)); }

    // Whatever the window has sent is written, the device's answers to all of it are taken,
    // and what the store gathered of it is written too (a failure of that write is the
    // window's to tell, not this wait's), so that a write gathered before a step does not
    // land inside it.
    bool settled()
    {
        const bool taken =
            heartBeatWritten() && synced() && QTest::qWaitFor([this] { return !window->holdsReports(); }, 30000);
        WorkspaceSubject::instance().settle();
        AppSettingsSubject::saveStore();
        return taken;
    }
};

// The number of the test row running, counted by resetEachTest.
inline int& rowNumber()
{
    static int number = 0;
    return number;
}

// Before each test: no devices, no remembered window state or workspace, English, auto-save
// on. What the last window left to be written goes before its folder does: the store keeps
// the last workspace bound.
inline void resetEachTest()
{
    ++rowNumber();
    MainWindowFixture::resetEachTest(QStringLiteral("1"));
    AppSettings().remove(QStringLiteral("ZT40"));
    WorkspaceSubject& store = WorkspaceSubject::instance();
    if (store.isBound())
        store.saveWorkspace();
    QDir(QStringLiteral("./Workspace")).removeRecursively();
    AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), true);
}

// A workspace name of the test row's own: the store keeps the last workspace bound, with
// its working values, from one row to the next, and a workspace of the same name opened
// again would take them up.
inline QString rowName(const QString& name)
{
    return name + QString::number(rowNumber());
}

} // namespace WorkspaceFailureRig
