#pragma once

#include "strips/common/LastSentFloat.h"
#include "strips/common/LastSentInt.h"
#include "strips/common/NamedObservers.h"
#include "strips/origin/OriginBase.h"
#include "widgets/controls/PushButtonS1M7.h"

#include <QFont>

class OriginGainedMeter;
class QFrame;
class QLineEdit;
class QPushButton;
class SingleBarMeter;
class StripNamePanel;
class VSliderS1M1;
class VSliderS1M2;

// The stereo strips of the Easy page: one linked fader, MUTE and a meter per side. The
// four public classes (OriginS1M6 outputs, OriginS1M7 loopback, OriginS1M8 playback,
// OriginS1M9 stereo inputs) are this body with a row of the variant table: the fader
// class, the meters and how they are fed, the layout, what the push sends (the gain as
// "GAIN" or as "GAINLeft" and "GAINRight", a floor gain while muted, or four matrix
// gains) and whether the fader may unmute.
class EasyStereoStrip : public OriginBase, public NamedObservers
{
    Q_OBJECT

public:
    ~EasyStereoStrip() override;

    void pushStateToDevice() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

    bool isMuteOn() const;
    // The fader's value in dB.
    double gainValue() const;

protected:
    enum class Variant
    {
        S1M6,
        S1M7,
        S1M8,
        S1M9
    };
    EasyStereoStrip(Variant variant, QWidget* parent, QString name);

    void applyFont(const QFont& font);
    void applyGainRange(int max, int scalePoint1, int scalePoint2, int min);
    void applyGainDefault(float value);
    void applyUnmuteOnGainChange(bool on) { mUnmuteOnGainChange = on; }
    void applyChannelNameEditable(bool editable);
    void applyFloorGain(float gain) { mFloorGain = gain; }
    void applyFloorGainOnMute(bool on) { mFloorGainOnMute = on; }
    // Device reports: the controls and the workspace follow, the value counts as sent.
    void reportGain(float dB);
    void reportMute(bool on);
    // Level reports in tenths of a dB.
    void feedMeter(bool right, int level);

    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetLinkedVSlider_valueChanged(float value);
    void in_widgetLinkedVSlider_valueChanged(int value);
    void in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M7::ButtonID button, bool state);
    void on_lineEdit_textChanged(QString text);
    void on_lineEdit_editingFinished();
    void on_pushButtonClose_clicked();

private:
    struct Traits;
    static const Traits& traitsOf(Variant variant);
    void faderMoved(const QVariant& stored);
    void pushGain(double gain);
    void pushMatrix();
    void relayout();

    const Traits& mTraits;
    QFrame* frame = nullptr;
    QPushButton* pushButtonClose = nullptr;
    QLineEdit* lineEdit = nullptr;
    PushButtonS1M7* widgetPushButtonGroup1 = nullptr;
    QWidget* widgetLinkedMeterLeft = nullptr;
    QWidget* widgetLinkedMeterRight = nullptr;
    VSliderS1M2* mFloatFader = nullptr;
    VSliderS1M1* mIntFader = nullptr;
    StripNamePanel* mPanel = nullptr;
    QFont mFont;
    LastSentInt mSentMute;
    LastSentFloat mSentGain;
    LastSentInt mSentMatrix[4];
    bool mUnmuteOnGainChange = false;
    float mFloorGain = -88.0f;
    bool mFloorGainOnMute = false;
};
