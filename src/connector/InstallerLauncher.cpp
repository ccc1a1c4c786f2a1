/*
 * Starts a program as a detached process and ends the application through its event loop. Both
 * methods are virtual, so a subclass can replace either step.
 */
#include "connector/InstallerLauncher.h"

#include <QCoreApplication>
#include <QProcess>

InstallerLauncher::~InstallerLauncher() = default;

bool InstallerLauncher::startDetached(const QString& program, const QStringList& arguments,
                                      const QString& workingDirectory, QString* errorString, qint64* processId)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    const bool started = process.startDetached(processId);
    // errorString is written only on failure; after a successful start it keeps what the caller
    // put there.
    if (!started && errorString)
        *errorString = process.errorString();
    return started;
}

void InstallerLauncher::exitApplication()
{
    // Without an application object there is no loop to end, and the call does nothing.
    QCoreApplication* app = QCoreApplication::instance();
    if (app)
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
