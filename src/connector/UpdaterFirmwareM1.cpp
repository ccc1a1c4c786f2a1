#include "connector/UpdaterFirmwareM1.h"

#include <QDebug>

UpdaterFirmwareM1* UpdaterFirmwareM1::instance()
{
    static UpdaterFirmwareM1 updater;
    return &updater;
}

UpdaterFirmwareM1::UpdaterFirmwareM1() = default;

void UpdaterFirmwareM1::update(const QString& filePath)
{
    qWarning() << "UpdaterFirmwareM1::update //installing is not available:" << filePath;
    emit sigProgress(QStringLiteral("UpdateState"), QStringLiteral("Failed"));
}
