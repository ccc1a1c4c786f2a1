#pragma once

#include "connector/UpdaterBase.h"

#include <QMutex>

#include <memory>

class InstallerLauncher;

// Installs a newer application: the package (a zip archive) holds the setup program at its
// top, named "R Deckhand*Setup*", and beside it "<setup program>.sig", the publisher's detached
// Ed25519 signature of it. The setup program runs only when that signature verifies against the
// publisher key of the settings (see InstallerSignature); once it has started, the application
// ends so that it can be replaced.
class UpdaterSoftware : public UpdaterBase
{
    Q_OBJECT

public:
    static UpdaterSoftware* instance();

    void update(const QString& filePath) override;
    // Checks and starts the setup program of the package; true when it started.
    bool startInstaller(const QString& filePath);

    // The launcher that starts setup programs and ends the application (a default one at first).
    void setLauncher(std::shared_ptr<InstallerLauncher> launcher);

    // Whether a file name of the package's top level names a setup program.
    static bool isSetupProgramName(const QString& name);

private:
    UpdaterSoftware();
    ~UpdaterSoftware() override;
    void performUpdate(const QString& filePath);
    std::shared_ptr<InstallerLauncher> launcher() const;

    mutable QMutex mLauncherMutex;
    std::shared_ptr<InstallerLauncher> mLauncher;
};
