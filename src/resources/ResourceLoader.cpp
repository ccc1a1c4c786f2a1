#include "resources/ResourceLoader.h"

#include <QtGlobal>
#include <QtPlugin>

// The icon engine for PNG files (resources/PngIconPlugin), linked in statically.
Q_IMPORT_PLUGIN(PngIconPlugin)

static void initEmbeddedResources()
{
    Q_INIT_RESOURCE(fonts);
    Q_INIT_RESOURCE(art);
    Q_INIT_RESOURCE(static);
}

void ResourceLoader::init()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    initEmbeddedResources();
}
