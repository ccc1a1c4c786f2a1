/*
 * Forwards menu, colour and selection calls to a tool button held by a guarded pointer, each doing
 * nothing while there is none.
 */
#include "strips/common/AudioSourceControl.h"

#include "widgets/controls/ToolButtonS1M1.h"

AudioSourceControl::AudioSourceControl(ToolButtonS1M1* button) : mButton(button) {}

void AudioSourceControl::setButton(ToolButtonS1M1* button)
{
    mButton = button;
}

void AudioSourceControl::addMenu(const QString& menu, const QStringList& sources)
{
    // Without a button the menu is dropped, not kept for a later setButton, so setButton has to
    // come first.
    if (!mButton)
        return;
    mButton->addMenu(menu);
    for (const QString& source : sources)
        mButton->addAction(menu, source);
}

void AudioSourceControl::setColor(const QColor& color)
{
    if (mButton)
        mButton->setTextColor(color);
}

void AudioSourceControl::show(const QString& source)
{
    if (mButton)
        mButton->setCurrentAction(source);
}
