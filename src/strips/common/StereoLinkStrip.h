#pragma once

#include "strips/common/SourceStrip.h"
#include "strips/common/StereoLinkBody.h"
#include "strips/common/StripGeometry.h"

#include <QResizeEvent>
#include <QSize>

// The stereo loopback and output strip: the source strip with a StereoLinkBody below the
// source button, the Link button between them. Its keys are "AudioSource" then the
// body's; the push sends the source, then the body's gains and mutes. Self declares the
// slots of SourceStrip and on_pushButtonLink_clicked, and calls linkClicked from it.
template <class Self, class Family, class Fader>
class StereoLinkStrip : public SourceStrip<Self, Family>
{
public:
    using Body = StereoLinkBody<Fader>;
    using Value = typename Body::Value;

    Self* setFont(QFont font)
    {
        this->mFont = font;
        this->widgetToolButton->setFont(font);
        mBody.setFont(font);
        relayout();
        this->update();
        return static_cast<Self*>(this);
    }

    bool isLinkedView() const { return mBody.linked; }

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
            relayout();
        };
        this->runWorkspaceLoad(plan);
    }

protected:
    explicit StereoLinkStrip(QWidget* parent) : SourceStrip<Self, Family>(parent) {}

    // From Self's constructor: the name band, the source button and both views.
    void buildStereoLink(const QString& objectName)
    {
        this->buildSourcePanel(objectName, QSize(80, 220));
        mBody.build(this->frame);
        this->resize(this->minimumSize());
        this->mSource.setButton(this->widgetToolButton);
    }

    // From Self's constructor once the faders are set up: a fader move or a MUTE click
    // stores its key and pushes; the source button and the Link button reach Self's slots.
    void connectStereoLink()
    {
        const auto store = [this](const QString& key) {
            return [this, key](Value value) {
                this->saveAttribute(key, value);
                this->pushStateToDevice();
            };
        };
        QObject::connect(mBody.linkedFader, &Fader::valueChanged, this, store(QStringLiteral("GAIN")));
        QObject::connect(mBody.leftFader, &Fader::valueChanged, this, store(QStringLiteral("GAINLeft")));
        QObject::connect(mBody.rightFader, &Fader::valueChanged, this, store(QStringLiteral("GAINRight")));
        const auto mute = [this](const QString& key) {
            return [this, key](const QString& button, const QString& state) {
                if (button != QLatin1String("MUTE"))
                    return;
                this->saveAttribute(key, Body::on(state));
                this->pushStateToDevice();
            };
        };
        QObject::connect(mBody.group1, &PushButtonGroupS1M4::stateChanged, this, mute(QStringLiteral("MUTE")));
        QObject::connect(mBody.group2, &PushButtonGroupS1M8::stateChanged, this, mute(QStringLiteral("MUTELeft")));
        QObject::connect(mBody.group3, &PushButtonGroupS1M8::stateChanged, this, mute(QStringLiteral("MUTERight")));
        this->connectSourceButton();
        QObject::connect(mBody.link, SIGNAL(clicked()), this, SLOT(on_pushButtonLink_clicked()));
    }

    // The source button's handler: store, push, meters to the floor.
    void stereoSourceChosen(const QString& actionName)
    {
        this->sourceChosen(actionName);
        mBody.resetMeters();
    }

    void linkClicked()
    {
        mBody.showView(!mBody.linked);
        this->saveAttribute(QStringLiteral("Link"), mBody.linked);
        this->pushStateToDevice();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        relayout();
    }

    void relayout()
    {
        const int W = this->width();
        const int H = this->height();
        const float w = float(W) / 100.0f;
        const float h = float(H) / 100.0f;
        const int n = int(8 * h);
        this->lineEdit->setGeometry(0, 0, W, n);
        const int c = int(n * 0.5f);
        this->pushButtonClose->setGeometry(int(W - 1.3 * c), (n - c) / 2, c, c);
        this->widgetToolButton->setGeometry(int(12 * w), n + int(2 * h), int(W - 24 * w), n);
        const int b = int(3.1 * double(h));
        mBody.link->setGeometry(int(W / 2 - 1.2 * b), 2 * n + int(2 * h), int(2.4 * b), int(1.4 * b));
        mBody.layout(W, H, n + int(11 * h) + 2 * b + int(2 * h));
        this->mPanel->fitNameBand(this->mFont, 0.04);
        if (mOverlay)
            StripGeometry::placeOverlay(mOverlay, W, n, 0.04);
        StripGeometry::fitLinkFont(mBody.link, this->mFont);
    }

    Body mBody;
    // The name band's overlay where the strip has one.
    QWidget* mOverlay = nullptr;
    float mFloorGain = -88.0f;
    bool mFloorGainOnMute = false;
};
