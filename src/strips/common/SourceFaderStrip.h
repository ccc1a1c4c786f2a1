#pragma once

#include "strips/common/SourceStrip.h"

#include <QResizeEvent>

// The loopback and output strips with a fader body below the source button
// (MonoFaderBody or StereoLinkBody): the font, the push, the load and the resize. Their
// keys are "AudioSource" then the body's; the push sends the source, then the body's
// gains and mutes (the floor gain for a muted or disabled side in floor mode). Self (or
// its strip template) places the children in relayout.
template <class Self, class Family, class Body>
class SourceFaderStrip : public SourceStrip<Self, Family>
{
public:
    Self* setFont(QFont font)
    {
        this->mFont = font;
        this->widgetToolButton->setFont(font);
        mBody.setFont(font);
        relayout();
        this->update();
        return static_cast<Self*>(this);
    }

    void pushStateToDevice() override
    {
        if (!this->mSendEnabled)
            return;
        this->pushSource();
        mBody.push([this](const QString& attribute, const QString& value) { this->emitAttribute(attribute, value); },
                   this->mEnabled, mFloorGainOnMute, double(mFloorGain));
    }

    void loadFromWorkspace() override
    {
        StripLoadPlan plan;
        plan.keys = {this->sourceKey()};
        plan.keys += mBody.keys();
        plan.resetLastSent = [this] {
            this->mSource.reset();
            mBody.resetForLoad();
        };
        plan.apply = [this] {
            this->showNameAndSource();
            mBody.apply(*this);
            loaded();
        };
        this->runWorkspaceLoad(plan);
    }

protected:
    explicit SourceFaderStrip(QWidget* parent) : SourceStrip<Self, Family>(parent) {}

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        relayout();
    }

    virtual void relayout() = 0;
    // After a load's controls have taken the stored values, before the echoes.
    virtual void loaded() {}

    Body mBody;
    float mFloorGain = -88.0f;
    bool mFloorGainOnMute = false;
};
