/*
 * Installs a software update from a downloaded or chosen package by starting the signed setup
 * program inside it, then asking the application to exit. update() passes the path to the thread
 * this object lives in, where performUpdate() reports the states around startInstaller(), which
 * unpacks, checks the signature and launches, in that order. A failure at any step leaves the
 * application running and ends in "Failed". The launcher is shared between threads and is reached
 * only under its mutex.
 */
#include "connector/UpdaterSoftware.h"

#include "connector/InstallerLauncher.h"
#include "connector/InstallerSignature.h"
#include "connector/PackageExtractor.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>

#include <algorithm>

namespace {
const char* const kSignatureSuffix = ".sig";
} // namespace

UpdaterSoftware* UpdaterSoftware::instance()
{
    static UpdaterSoftware updater;
    return &updater;
}

UpdaterSoftware::UpdaterSoftware() : mLauncher(std::make_shared<InstallerLauncher>())
{
    mVersion = QStringLiteral(DECKHAND_VERSION);
}

UpdaterSoftware::~UpdaterSoftware()
{
    // The updater thread may be starting a setup program with the launcher.
    endThread();
}

void UpdaterSoftware::setLauncher(std::shared_ptr<InstallerLauncher> launcher)
{
    QMutexLocker lock(&mLauncherMutex);
    // Null restores the default launcher, so mLauncher is never null and callers of launcher()
    // need no check.
    mLauncher = launcher ? std::move(launcher) : std::make_shared<InstallerLauncher>();
}

std::shared_ptr<InstallerLauncher> UpdaterSoftware::launcher() const
{
    QMutexLocker lock(&mLauncherMutex);
    // The returned copy shares ownership: a launcher replaced in the middle of a start lives until
    // that call is done with it.
    return mLauncher;
}

bool UpdaterSoftware::isSetupProgramName(const QString& name)
{
    // The wildcard must match the whole name, and its last star also takes in "R Deckhand 2
    // Setup.exe.sig"; the suffix test below keeps such a signature from being picked as the
    // program.
    static const QRegularExpression filter(
        QRegularExpression::wildcardToRegularExpression(QStringLiteral("R Deckhand*Setup*")));
    return filter.match(name).hasMatch() && !name.endsWith(QLatin1String(kSignatureSuffix));
}

void UpdaterSoftware::update(const QString& filePath)
{
    // Called on this object's own thread, this runs performUpdate() at once; from another thread
    // it is queued and update() returns before the work is done.
    QMetaObject::invokeMethod(this, [this, filePath] { performUpdate(filePath); });
}

void UpdaterSoftware::performUpdate(const QString& filePath)
{
    emit sigProgress(QStringLiteral("UpdateState"), QStringLiteral("Start"));
    bool started = false;
    if (!filePath.isEmpty() && QFileInfo(filePath).isFile()) {
        started = startInstaller(filePath);
        if (started)
            emit sigProgress(QStringLiteral("UpdateProgress"), QStringLiteral("100"));
    } else {
        qWarning() << "Update file does not exist:" << filePath;
    }
    // "Success" means that the setup program was started, not that it has finished installing.
    emit sigProgress(QStringLiteral("UpdateState"), started ? QStringLiteral("Success") : QStringLiteral("Failed"));
    // Queued behind the reports above, so they reach the window before the application ends.
    if (started)
        launcher()->exitApplication();
}

bool UpdaterSoftware::startInstaller(const QString& filePath)
{
    PackageExtractor package;
    bool ok = package.open(filePath);

    QString setupName;
    if (ok) {
        QStringList names = package.topLevelFiles();
        // Sorting makes the choice independent of the order in the package. It compares
        // characters, not versions: with "R Deckhand Setup 10.exe" and "R Deckhand Setup 9.exe"
        // the first one, 10, is taken.
        std::sort(names.begin(), names.end());
        const auto found = std::find_if(names.cbegin(), names.cend(), &UpdaterSoftware::isSetupProgramName);
        if (found != names.cend()) {
            setupName = *found;
        } else {
            qWarning() << "UpdaterSoftware::startInstaller //no setup program in package" << filePath;
            ok = false;
        }
    }

    QString setupPath;
    if (ok) {
        const QString signatureName = setupName + QLatin1String(kSignatureSuffix);
        if (!package.contains(signatureName)) {
            qWarning() << "UpdaterSoftware::startInstaller //setup program is not signed:" << setupName;
            ok = false;
        } else {
            setupPath = package.extract(setupName);
            const QString signaturePath = package.extract(signatureName);
            if (setupPath.isEmpty() || signaturePath.isEmpty()) {
                ok = false;
            } else {
                const QByteArray signature = InstallerSignature::readSignatureFile(signaturePath);
                // Only Verified leaves ok true; without a publisher key nothing can be verified,
                // so that refuses the program too.
                switch (InstallerSignature::checkFile(setupPath, signature)) {
                case InstallerSignature::Check::Verified:
                    break;
                case InstallerSignature::Check::NoPublisherKey:
                    qWarning() << "UpdaterSoftware::startInstaller //no publisher key is set (UpdatePublisherKey),"
                               << "the setup program is not run";
                    ok = false;
                    break;
                case InstallerSignature::Check::NotVerified:
                    qWarning()
                        << "UpdaterSoftware::startInstaller //the signature of the setup program does not verify:"
                        << setupName;
                    ok = false;
                    break;
                }
            }
        }
    }

    if (ok) {
        // Done only after the signature check; execute permission is what lets the extracted file
        // start on Unix-like systems.
        QFile::setPermissions(setupPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QString error;
        qint64 installer = 0;
        ok = launcher()->startDetached(setupPath, {}, package.folder(), &error, &installer);
        if (ok)
            package.keepFolder(installer); // the installer runs from there; removed at a start after it ended
        else
            qWarning() << "Failed to start update process:" << error;
    }

    // The package goes in every case, with the private folder a download put it in.
    removeDownloadedPackage(filePath);
    QFile::remove(filePath);
    return ok;
}
