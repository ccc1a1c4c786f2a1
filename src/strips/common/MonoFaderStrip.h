#pragma once

#include "strips/common/MonoFaderBody.h"
#include "strips/common/SourceFaderStrip.h"


// The mono loopback and output strip: the source strip with a MonoFaderBody below the
// source button. Self builds the body's controls in its own order and declares the
// slots of SourceStrip and in_widgetLinkedVSlider_valueChanged and
// in_widgetPushButtonGroup1_stateChanged, which call gainMoved and muteClicked; it hands
// the fader's, the source button's and the MUTE group's slots to connectMonoFader.
template <class Self, class Family, class Fader>
class MonoFaderStrip : public SourceFaderStrip<Self, Family, MonoFaderBody<Fader>>
{
public:
    using Value = typename MonoFaderBody<Fader>::Value;

protected:
    explicit MonoFaderStrip(QWidget* parent) : SourceFaderStrip<Self, Family, MonoFaderBody<Fader>>(parent) {}

    // From Self's constructor once the body's controls stand: the strip takes its minimum
    // size, the source button its menus, the meters their looks.
    void shapeMonoFader()
    {
        this->resize(this->minimumSize());
        this->mSource.setButton(this->widgetToolButton);
        this->mBody.shapeMeters();
    }

    // From Self's constructor once the fader is set up: the fader, the source button and
    // the MUTE group reach the given slots of Self.
    void connectMonoFader(void (Self::*faderSlot)(Value), void (Self::*sourceSlot)(QString),
                          void (Self::*muteSlot)(QString, QString))
    {
        Self* const self = static_cast<Self*>(this);
        QObject::connect(this->mBody.fader, &Fader::valueChanged, self, faderSlot, Qt::UniqueConnection);
        this->connectSourceButton(sourceSlot);
        QObject::connect(this->mBody.group, &PushButtonGroupS1M4::stateChanged, self, muteSlot, Qt::UniqueConnection);
    }

    // The fader's handler: store "GAIN", push.
    void gainMoved(Value value)
    {
        this->saveAttribute(QStringLiteral("GAIN"), value);
        this->pushStateToDevice();
    }

    // The MUTE group's handler: store "MUTE", push.
    void muteClicked(const QString& button, const QString& state)
    {
        if (button != QLatin1String("MUTE"))
            return;
        this->saveAttribute(QStringLiteral("MUTE"), state != QLatin1String("0"));
        this->pushStateToDevice();
    }

    // The name band, the body below the source button, the name band's font and corners.
    void relayout() override
    {
        placeBody(placeNameBand());
        this->mPanel->fitNameBand(this->mFont, 0.06);
    }

    // The name field with its close button and the source button, in rows of 8 % of the
    // height; returns the row height.
    int placeNameBand()
    {
        const int W = this->width();
        const float h = float(this->height()) / 100.0f;
        const int row = int(8 * h);
        this->lineEdit->setGeometry(0, 0, W, row);
        const int c = int(row * 0.5f);
        this->pushButtonClose->setGeometry(int(W - 1.3 * c), (row - c) / 2, c, c);
        this->widgetToolButton->setGeometry(0, row + int(2 * h), W, row);
        return row;
    }

    // The body below the source button (rows of row px).
    void placeBody(int row)
    {
        const float h = float(this->height()) / 100.0f;
        this->mBody.layout(this->width(), this->height(), 2 * row + int(4 * h) + int(2 * h));
    }
};
