#include "connector/UpdaterSoftware.h"

#include <QDebug>

UpdaterSoftware* UpdaterSoftware::instance()
{
    static UpdaterSoftware updater;
    return &updater;
}

UpdaterSoftware::UpdaterSoftware()
{
    mVersion = QStringLiteral(DECKHAND_VERSION);
}

void UpdaterSoftware::update(const QString& filePath)
{
    qWarning() << "UpdaterSoftware::update //installing is not available:" << filePath;
    emit sigProgress(QStringLiteral("UpdateState"), QStringLiteral("Failed"));
}
