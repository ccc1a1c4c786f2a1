#include "app/AppSettingsSubject.h"
#include "app/DebugConsole.h"
#include "app/GlobalFont.h"
#include "app/QuitSignalHandler.h"
#include "app/SingleInstanceManager.h"
#include "app/WorkspaceHome.h"
#include "app/WorkspaceSubject.h"
#include "connector/DeviceConnector.h"
#include "connector/UpdaterBase.h"
#include "device/DeviceUsbId.h"
#include "device/HidDevice.h"
#include "device/USBAudioAPI.h"
#include "device/USBAudioManager.h"
#include "resources/ResourceLoader.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // A log-out, a service manager or Ctrl+C ends the event loop like closing the last window.
    // Until the loop runs there is none to end: such a signal ends the start where it is.
    QuitSignalHandler quitSignals;
    QObject::connect(&quitSignals, &QuitSignalHandler::quitRequested, &app, [] { QCoreApplication::exit(0); });
    quitSignals.setEndsAtOnce(true);
    ResourceLoader::init();

    // The system's own look where it exists; elsewhere the default style stays.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("windowsvista")))
        QApplication::setStyle(style);

    installDebugConsole();

    const QStringList fonts{
        QStringLiteral(":/Font/SourceHanSansCN-Bold.ttf"), QStringLiteral(":/Font/NotoSans-Bold.ttf"),
        QStringLiteral(":/Font/NotoSans-ExtraBold.ttf"),   QStringLiteral(":/Font/NotoSans-ExtraLight.ttf"),
        QStringLiteral(":/Font/NotoSans-Light.ttf"),       QStringLiteral(":/Font/NotoSans-Medium.ttf"),
        QStringLiteral(":/Font/NotoSans-Regular.ttf")};
    GlobalFont::load(fonts);

    SingleInstanceManager::instance().ensureSingleInstance();

    AppSettingsSubject::instance().initialiseSettings();

    // Relative paths such as "./Workspace/R75/Live" resolve in the user's data folder, where
    // the workspaces kept beside the executable are copied, each file once and never over
    // one that is there.
    QDir::setCurrent(WorkspaceHome::prepare(QCoreApplication::applicationDirPath()));
    // Private copies of workspaces left by runs that were killed, and the scratch files of
    // the saves they broke off in the workspace folders. A folder an export went to is looked
    // in when the next export goes there, never at the start or the quit.
    WorkspaceSubject::removeAbandonedCopies();
    // Downloads and expanded packages left by runs that have ended, and a setup program's
    // folder once the setup program has ended.
    UpdaterBase::removeAbandonedFolders();

    USBAudioAPI::instance().Init();
    USBAudioManager::instance();
    HidDevice::init();

    int result = 0;
    {
        DeviceConnector connector;
        QHash<QString, DeviceUsbId> devices;
        devices.insert(QStringLiteral("R75"), DeviceUsbId{QStringLiteral("0x152A"), QStringLiteral("0x875C")});
        // The loop's first call, before anything it runs: from there on a quit signal quits
        // through the loop, and the end of the run writes what it holds.
        QMetaObject::invokeMethod(
            &quitSignals, [&quitSignals] { quitSignals.setEndsAtOnce(false); }, Qt::QueuedConnection);
        // Shown from the running event loop: the start-up update check waits in a loop of its
        // own, and a quit asked for meanwhile (tray, signal) ends only loops inside a running
        // application loop; before it runs, the quit would be lost.
        QTimer::singleShot(0, &connector, [&connector, &devices] {
            connector.showSeries(QStringLiteral("SeriesR"), devices);
        });

        result = app.exec();
        devices.clear();
        // A download or device update still under way ends now, its files removed, before
        // the windows it reports to go.
        UpdaterBase::shutDown();
        // The connector deletes its main window and with it the device object, whose
        // threads end and whose HID handle closes, before hidapi is shut down.
    }

    HidDevice::exit();
    return result;
}
