#pragma once

#include <QString>
#include <QStringList>

// Hands the application over to its installer: starts the setup program as a process of its
// own that outlives the application, then asks the application to end so that the installer
// can replace it. The program is started directly with an argument list, never through a shell.
class InstallerLauncher
{
public:
    virtual ~InstallerLauncher();

    // Starts the program detached; false with the reason in errorString when it cannot start.
    // processId, when given, receives the id of the started process.
    virtual bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                               QString* errorString, qint64* processId);
    // Asks the application to exit with code 0 once the events queued before are handled.
    virtual void exitApplication();
};
