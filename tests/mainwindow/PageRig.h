#pragma once

// A window of either model on its emulated device, on one of its pages, through the window's
// own start-up: what the tests that report values to a page and check what it shows, keeps
// and sends share (the page's widgets, a fresh world before a window, reports from the
// device, the next load, and the frames the load wrote).
#include "mainwindow/EmulatedWindowRig.h"
#include "mainwindow/MainWindowFixture.h"
#include "models/zt40/ZT40WindowFixture.h"

#include "app/WorkspaceSubject.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "support/AppSettings.h"
#include "support/WorkspaceFileReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QPair>

#include <algorithm>

// The pages a rig opens: the R75's four, the ZT40's Pro audio page.
enum class WindowPage
{
    R75Mobile,
    R75Live,
    R75Easy,
    R75Pro,
    ZT40Prof
};

// The mode the device answers the authentication with, for a page (the Easy page comes with
// the Live streaming mode, see PageRig::freshWorld).
inline int modeOf(WindowPage page)
{
    switch (page) {
    case WindowPage::R75Mobile:
        return 1;
    case WindowPage::R75Pro:
        return 3;
    default:
        return 2;
    }
}

// A table of rows with a `window` page, grouped by page (in each page the rows keep their
// order), so that a test program opens each page's window once.
template <typename Row>
QList<Row> groupedByPage(QList<Row> rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return int(a.window) < int(b.window); });
    return rows;
}

// The bound workspace's file on disk as auto-save leaves it: the events posted so far are
// let run and the writes the store gathers are made (settle), and nothing is saved on
// purpose.
inline WorkspaceFileReader boundFileAsWritten()
{
    QCoreApplication::sendPostedEvents();
    WorkspaceSubject::instance().settle();
    return WorkspaceFileReader(WorkspaceSubject::instance().filePath());
}

class PageRig : public EmulatedWindowRig
{
public:
    using Frame = EmulatedDevice::Frame;

    explicit PageRig(WindowPage page)
        : EmulatedWindowRig(page == WindowPage::ZT40Prof ? EmulatedModel::ZT40 : EmulatedModel::R75, modeOf(page)),
          mPage(page)
    {
    }

    // Before a new window: a fresh store and settings, auto-save on, no workspace files, and
    // for the Easy page the choice of a user who chose it last.
    static void freshWorld(WindowPage page)
    {
        ZT40WindowFixture::resetEachTest(QStringLiteral("1"));
        QDir(QStringLiteral("./Workspace")).removeRecursively();
        AppSettings().setValue(QStringLiteral("AutoSaveWorkspace"), true);
        if (page == WindowPage::R75Easy)
            AppSettings().setValue(QStringLiteral("R75/PageID"), int(MainWindow_R75::PageTyro));
    }

    WindowPage page() const { return mPage; }
    int mode() const { return modeOf(mPage); }

    // A new window on the device; true once every authentication request it sent has been
    // answered, each answer's state report taken, the loading indicator gone and no report
    // held.
    bool open() { return EmulatedWindowRig::open() && noneHeld(); }
    // The same, on a device that answers the window's first two authentication requests only
    // once both have gone out (see EmulatedWindowRig::openAskedTwice).
    bool openAskedTwice() { return EmulatedWindowRig::openAskedTwice() && noneHeld(); }

    // The device answers the authentication again by itself: the window selects its page
    // anew and opens the workspace again, which sends what the workspace holds.
    bool loadAgain() { return authenticateAgain(mode()) && noneHeld(); }

    // Changes made on the device itself, each reported at once; true once the window has
    // taken them.
    bool deviceChanges(const QList<Frame>& changes)
    {
        for (const Frame& f : changes)
            device->deviceSideChange(f.address, f.value);
        return synced() && noneHeld();
    }
    bool deviceReports(const QList<QPair<quint16, qint32>>& reports)
    {
        for (const auto& r : reports)
            device->deviceSideChange(r.first, r.second);
        return synced() && noneHeld();
    }

    // The window takes a report at once, without the device.
    void dispatch(quint16 address, qint32 value)
    {
        const DeviceType1::FrameInfo frame{address, value};
        if (r75())
            static_cast<MainWindow_R75*>(window.get())->dispatchFrame(frame);
        else
            static_cast<MainWindow_ZT40*>(window.get())->dispatchFrame(frame);
    }

    // The page shown.
    QWidget* pageWidget() const
    {
        if (!r75())
            return static_cast<MainWindow_ZT40*>(window.get())->form()->PageProf;
        MainWindow_R75Form* form = static_cast<MainWindow_R75*>(window.get())->form();
        switch (mPage) {
        case WindowPage::R75Mobile:
            return form->PageMble;
        case WindowPage::R75Live:
            return form->PageLive;
        case WindowPage::R75Easy:
            return form->PageTyro;
        default:
            return form->PageProf;
        }
    }

    // A dialog of the window, or a strip or panel of the page shown.
    QWidget* object(const char* name) const
    {
        const QString n = QString::fromLatin1(name);
        if (QWidget* w = window->findChild<QWidget*>(n, Qt::FindDirectChildrenOnly))
            return w;
        return pageWidget()->findChild<QWidget*>(n);
    }

    // Waits until the writer has sent a heart beat issued now; the frames written before it.
    QList<Frame> writtenUpToMarker()
    {
        (void)heartBeatWritten();
        return device->writtenFrames();
    }

    // The distinct values written to address since the recording was cleared, in order, up
    // to a heart beat issued now.
    QList<qint32> sentTo(quint16 address)
    {
        QList<qint32> values;
        for (const Frame& f : writtenUpToMarker())
            if (f.address == address && !values.contains(f.value))
                values.append(f.value);
        return values;
    }

    // No report held: the device's answer to the last state request has been taken.
    bool noneHeld()
    {
        return QTest::qWaitFor([&] { return !window->holdsReports(); }, 30000);
    }

private:
    WindowPage mPage;
};
