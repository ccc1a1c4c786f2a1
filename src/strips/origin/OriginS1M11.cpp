/*
 * Builds the mobile input strip with the microphone selector switched off.
 */
#include "strips/origin/OriginS1M11.h"

OriginS1M11::OriginS1M11(QWidget* parent, QString name) : MobileInputStrip(parent, false)
{
    if (!name.isEmpty())
        setName(name);
}

OriginS1M11::~OriginS1M11() = default;
