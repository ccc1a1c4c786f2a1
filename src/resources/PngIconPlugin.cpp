// Compiled with QT_STATICPLUGIN and without the shared precompiled header (see
// src/CMakeLists.txt), so that the plugin is registered as a static one.
#include "resources/PngIconPlugin.h"

#include "resources/SharedPixmapIconEngine.h"

QIconEngine* PngIconPlugin::create(const QString& fileName)
{
    // Left empty: QIcon then adds the file itself, with the size, mode and state it was given.
    Q_UNUSED(fileName);
    return new SharedPixmapIconEngine;
}

#include "moc_PngIconPlugin.cpp"
