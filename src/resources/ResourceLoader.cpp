#include "resources/ResourceLoader.h"

#include <QtGlobal>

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
