#include "support/WorkspaceFileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

WorkspaceFileReader::WorkspaceFileReader(const QString& path)
{
    mExists = QFileInfo(path).isFile();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    mBytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return;
    file.close();

    for (const QString& base : {QDir::tempPath(), QDir::currentPath()}) {
        QTemporaryDir folder(base + QStringLiteral("/workspace-read-XXXXXX"));
        if (!folder.isValid())
            continue;
        const QString copyPath = folder.filePath(QStringLiteral("copy.ini"));
        QFile copy(copyPath);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(mBytes) != mBytes.size() || !copy.flush())
            continue;
        copy.close();
        const QSettings settings(copyPath, QSettings::IniFormat);
        if (settings.status() != QSettings::NoError)
            return;
        for (const QString& key : settings.allKeys())
            mValues.insert(key, settings.value(key));
        mValid = true;
        return;
    }
}

QStringList WorkspaceFileReader::keys() const
{
    QStringList list = mValues.keys();
    std::sort(list.begin(), list.end());
    return list;
}

QVariantMap WorkspaceFileReader::values() const
{
    QVariantMap map;
    for (auto it = mValues.cbegin(); it != mValues.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}
