/*
 * Completes and compares paths through QFileInfo.
 */
#include "app/FilePaths.h"

#include <QFileInfo>

QString FilePaths::absolute(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

bool FilePaths::same(const QString& a, const QString& b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    // Two missing paths both canonicalise to empty and would otherwise count as the same.
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}
