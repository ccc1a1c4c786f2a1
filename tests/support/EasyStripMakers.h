#pragma once

// The Easy page's strips set up as the page builder sets them up: named, no save echo,
// the application font, the name fixed, and the gain ranges and defaults of the page.
#include "app/GlobalFont.h"
#include "strips/origin/OriginS1M7.h"
#include "strips/origin/OriginS1M8.h"

#include <QList>
#include <QString>

namespace EasyStrips {

template <class Strip>
Strip* named(Strip* strip, const QString& name, const QString& label)
{
    strip->setName(name);
    strip->setDefaultName(label);
    strip->setSaveNotify(false);
    return strip;
}

template <class Strip>
Strip* mic(const QString& name, const QString& label)
{
    auto* strip = named(new Strip, name, label);
    strip->setFont(GlobalFont::font())
        ->setGainRange(0, 88)
        ->setGainDefault(26)
        ->setChannelNameEditable(false)
        ->setUnmuteOnGainChange(true);
    return strip;
}

template <class Strip>
Strip* stereo(const QString& name, const QString& label, QList<int> range, float gainDefault)
{
    auto* strip = named(new Strip, name, label);
    strip->setFont(GlobalFont::font())
        ->setGainRange(range.at(0), range.at(1), range.at(2), range.at(3))
        ->setGainDefault(gainDefault)
        ->setChannelNameEditable(false)
        ->setUnmuteOnGainChange(true);
    return strip;
}

inline OriginS1M8* playback(const QString& name, const QString& label)
{
    auto* strip = named(new OriginS1M8, name, label);
    strip->setFont(GlobalFont::font())->setChannelNameEditable(false);
    return strip;
}

inline OriginS1M7* loopback()
{
    auto* strip = named(new OriginS1M7, QStringLiteral("Loopback_LB12"), QStringLiteral("Loopback 1/2"));
    strip->setFont(GlobalFont::font())->setChannelNameEditable(false)->setFloorGainOnMute(true)->setFloorGain(-90);
    return strip;
}

} // namespace EasyStrips
