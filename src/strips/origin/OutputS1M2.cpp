/*
 * Sets up a stereo output strip whose linking, muting and sending are left to StereoLinkStrip;
 * what is added here is the overlay and the faders' scale.
 */
#include "strips/origin/OutputS1M2.h"

OutputS1M2::OutputS1M2(QWidget* parent, QString name) : StereoLinkStrip(parent)
{
    buildStereoLink(QStringLiteral("OutputS1M2"));
    mOverlay = StripGeometry::createOverlay(frame);
    // Done before connecting, so the setup reaches no slot.
    for (VSliderS1M2* fader : mBody.faders())
        fader->setRange(0, -10, -20, -30).setDefault(0).setHeightRatio(6, 4, 90).showInfinityAtMin(true);
    connectStereoLink(&OutputS1M2::in_widgetToolButton_actionChanged, &OutputS1M2::on_pushButtonLink_clicked);
    if (!name.isEmpty())
        setName(name);
}

OutputS1M2::~OutputS1M2() = default;

OutputS1M2* OutputS1M2::setOverlayVisible(bool visible)
{
    mOverlay->setVisible(visible);
    return this;
}
