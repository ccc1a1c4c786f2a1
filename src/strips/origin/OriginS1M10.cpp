/*
 * Builds the mobile input strip with its microphone selector and passes source reports to it.
 */
#include "strips/origin/OriginS1M10.h"

OriginS1M10::OriginS1M10(QWidget* parent, QString name) : MobileInputStrip(parent, true)
{
    if (!name.isEmpty())
        setName(name);
}

OriginS1M10::~OriginS1M10() = default;

OriginS1M10* OriginS1M10::setMic(QString name)
{
    setMicReport(name);
    return this;
}
