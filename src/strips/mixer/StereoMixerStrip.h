#pragma once

#include "strips/mixer/MixerStripBody.h"

class VSliderS1M1;

// What the two stereo mixer strips share (MixerS1M4 with ANTI groups, MixerS1M1 with
// button rows): per bus a linked view (one fader for both channels) or an unlinked view
// (a fader per channel), a pan dial per channel with its own pair of stored pans per
// view, the Link button, the per-bus keys and the gains of a channel pair. The class
// supplies its widgets: which belong to which view, its dials, and ANTI where it has it.
class StereoMixerStrip : public MixerStripBody
{
    Q_OBJECT

public:
    explicit StereoMixerStrip(bool withAnti, QWidget* parent = nullptr, QString name = QString());
    ~StereoMixerStrip() override;

    GainMatrix::Gains storedBusGains(const QString& bus) override;

protected:
    enum Side
    {
        Both,
        Left,
        Right
    };

    QList<Suffix> suffixes() const override;
    GainMatrix::Gains controlGains() override;
    void applyBus(const QString& bus) override;

    virtual QList<QWidget*> linkedSet() const = 0;
    virtual QList<QWidget*> unlinkedSet() const = 0;
    // The dials take their defaults and values silently.
    virtual void setDials(float defaultLeft, float left, float defaultRight, float right) = 0;
    virtual float dialLeft() const = 0;
    virtual float dialRight() const = 0;
    virtual bool antiOn(Side) { return false; }
    virtual void setAntiState(Side, bool) {}
    virtual void relayout() = 0;

    // Shows the linked or unlinked view with bus's stored pans and the Link button's
    // look; stores and sends nothing.
    void showView(bool linked, const QString& bus);
    // The row and group handlers' bookkeeping: SOLO stores when counted and sends
    // nothing; MUTE stores when it is the user's own and sends in any case; ANTI stores
    // and sends.
    void soloChanged(Side side, bool on);
    void muteChanged(Side side, bool on);
    void antiChanged(Side side, bool on);

    QPushButton* pushButtonLink = nullptr;
    VSliderS1M1* widgetLinkedVSlider = nullptr;
    VSliderS1M1* widgetUnlinkVSliderLeft = nullptr;
    VSliderS1M1* widgetUnlinkVSliderRight = nullptr;
    bool mLinkDefault = true;

protected slots:
    void on_pushButtonLink_clicked();
    void in_widgetDialLeft_valueChanged(float value);
    void in_widgetDialRight_valueChanged(float value);
    void in_widgetLinkedVSlider_valueChanged(int value);
    void in_widgetUnlinkVSliderLeft_valueChanged(int value);
    void in_widgetUnlinkVSliderRight_valueChanged(int value);

private:
    bool mWithAnti;
};
