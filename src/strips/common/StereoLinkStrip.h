#pragma once

#include "strips/common/SourceFaderStrip.h"
#include "strips/common/StereoLinkBody.h"
#include "strips/common/StripGeometry.h"

#include <QSize>

// The stereo loopback and output strip: the source strip with a StereoLinkBody below the
// source button, the Link button between them. Self declares the slots of SourceStrip
// and on_pushButtonLink_clicked, and calls linkClicked from it.
template <class Self, class Family, class Fader>
class StereoLinkStrip : public SourceFaderStrip<Self, Family, StereoLinkBody<Fader>>
{
public:
    using Body = StereoLinkBody<Fader>;
    using Value = typename Body::Value;

    bool isLinkedView() const { return this->mBody.linked; }

protected:
    explicit StereoLinkStrip(QWidget* parent) : SourceFaderStrip<Self, Family, Body>(parent) {}

    // From Self's constructor: the name band, the source button and both views.
    void buildStereoLink(const QString& objectName)
    {
        this->buildSourcePanel(objectName, QSize(80, 220));
        this->mBody.build(this->frame);
        this->resize(this->minimumSize());
        this->mSource.setButton(this->widgetToolButton);
    }

    // From Self's constructor once the faders are set up: a fader move or a MUTE click
    // stores its key and pushes; the source button and the Link button reach the given
    // slots of Self.
    void connectStereoLink(void (Self::*sourceSlot)(QString), void (Self::*linkSlot)())
    {
        const auto store = [this](const QString& key) {
            return [this, key](Value value) {
                this->saveAttribute(key, value);
                this->pushStateToDevice();
            };
        };
        QObject::connect(this->mBody.linkedFader, &Fader::valueChanged, this, store(QStringLiteral("GAIN")));
        QObject::connect(this->mBody.leftFader, &Fader::valueChanged, this, store(QStringLiteral("GAINLeft")));
        QObject::connect(this->mBody.rightFader, &Fader::valueChanged, this, store(QStringLiteral("GAINRight")));
        const auto mute = [this](const QString& key) {
            return [this, key](const QString& button, const QString& state) {
                if (button != QLatin1String("MUTE"))
                    return;
                this->saveAttribute(key, Body::on(state));
                this->pushStateToDevice();
            };
        };
        QObject::connect(this->mBody.group1, &PushButtonGroupS1M4::stateChanged, this, mute(QStringLiteral("MUTE")));
        QObject::connect(this->mBody.group2, &PushButtonGroupS1M8::stateChanged, this,
                         mute(QStringLiteral("MUTELeft")));
        QObject::connect(this->mBody.group3, &PushButtonGroupS1M8::stateChanged, this,
                         mute(QStringLiteral("MUTERight")));
        this->connectSourceButton(sourceSlot);
        QObject::connect(this->mBody.link, &QPushButton::clicked, static_cast<Self*>(this), linkSlot);
    }

    // The source button's handler: store, push, meters to the floor.
    void stereoSourceChosen(const QString& actionName)
    {
        this->sourceChosen(actionName);
        this->mBody.resetMeters();
    }

    void linkClicked()
    {
        this->mBody.showView(!this->mBody.linked);
        this->saveAttribute(QStringLiteral("Link"), this->mBody.linked);
        this->pushStateToDevice();
    }

    // The load shows the stored view: the strip is laid out again.
    void loaded() override { relayout(); }

    void relayout() override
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
        this->mBody.link->setGeometry(int(W / 2 - 1.2 * b), 2 * n + int(2 * h), int(2.4 * b), int(1.4 * b));
        this->mBody.layout(W, H, n + int(11 * h) + 2 * b + int(2 * h));
        this->mPanel->fitNameBand(this->mFont, 0.04);
        if (mOverlay)
            StripGeometry::placeOverlay(mOverlay, W, n, 0.04);
        StripGeometry::fitLinkFont(this->mBody.link, this->mFont);
    }

    // The name band's overlay where the strip has one.
    QWidget* mOverlay = nullptr;
};
