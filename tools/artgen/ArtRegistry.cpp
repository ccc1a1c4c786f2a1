/*
 * Keeps one shared list of pictures; each registrar sets its origin, runs its fill function so
 * that every added item is stamped with that origin, then clears it.
 */
#include "ArtRegistry.h"

ArtRegistry& ArtRegistry::instance()
{
    // Created on first use, so registrars in other source files can add pictures whatever order
    // their static objects are set up in.
    static ArtRegistry registry;
    return registry;
}

void ArtRegistry::add(const QString& path, Drawing draw)
{
    mItems.push_back({path, std::move(draw), mOrigin});
}

ArtRegistrar::ArtRegistrar(const char* origin, void (*fill)(ArtRegistry&))
{
    ArtRegistry& registry = ArtRegistry::instance();
    registry.setOrigin(origin);
    fill(registry);
    registry.setOrigin("");
}
