#include "support/WorkspaceFileReader.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

WorkspaceFileReader::WorkspaceFileReader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    mBytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return;
    file.close();

    QTemporaryDir folder;
    if (!folder.isValid())
        return;
    const QString copyPath = folder.filePath(QStringLiteral("copy.ini"));
    QFile copy(copyPath);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(mBytes) != mBytes.size())
        return;
    copy.close();
    const QSettings settings(copyPath, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return;
    for (const QString& key : settings.allKeys())
        mValues.insert(key, settings.value(key));
    mValid = true;
}

QStringList WorkspaceFileReader::keys() const
{
    QStringList list = mValues.keys();
    std::sort(list.begin(), list.end());
    return list;
}
