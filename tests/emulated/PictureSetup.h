#pragma once

// The start every picture program shares once its application object exists: the
// product's resources and bundled fonts, and the output folder.
#include "app/GlobalFont.h"
#include "resources/ResourceLoader.h"

#include <QDir>
#include <QString>

namespace PictureSetup {

// The product's pictures and its two bundled fonts, as the application loads them.
inline void loadLooks()
{
    ResourceLoader::init();
    GlobalFont::load({QStringLiteral(":/Font/SourceHanSansCN-Bold.ttf"), QStringLiteral(":/Font/NotoSans-Bold.ttf")});
}

// The folder named by the first argument (fallback without one), made when missing. The
// path is made absolute against the directory the program was started in, so pictures
// still go there when a program changes its current directory later on.
inline QString folder(int argc, char* argv[], const QString& fallback)
{
    const QString path = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : fallback).absolutePath();
    QDir().mkpath(path);
    return path;
}

} // namespace PictureSetup
