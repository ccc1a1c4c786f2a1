#pragma once

#include "strips/common/LastSentFloat.h"
#include "strips/common/LastSentInt.h"
#include "strips/common/LastSentText.h"
#include "strips/common/NamedObservers.h"
#include "strips/origin/OriginBase.h"
#include "widgets/controls/PushButtonS1M8.h"
#include "widgets/controls/PushButtonS1M9.h"

#include <QFont>

class QFrame;
class QLineEdit;
class QPushButton;
class StripNamePanel;
class VSliderS1M1;
class VolumeMeterS1M1;

// The microphone strips of the Easy page: a whole-dB gain fader, 48V, MUTE, one level
// meter and, on IN 1, the microphone choice. OriginS1M1 (IN 1, with the choice) and
// OriginS1M2 (IN 2) are this body. A stored MUTE is not applied when a workspace loads:
// the button keeps the device's last report or the user's last press.
class EasyMicStrip : public OriginBase, public NamedObservers
{
    Q_OBJECT

public:
    ~EasyMicStrip() override;

    void pushStateToDevice() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

    bool isMuteOn() const;
    bool is48VOn() const;
    int gainValue() const;

protected:
    EasyMicStrip(bool withMicChoice, QWidget* parent, QString name);

    void applyFont(const QFont& font);
    void applyGainRange(float min, float max);
    void applyGainDefault(float value);
    void applyUnmuteOnGainChange(bool on) { mUnmuteOnGainChange = on; }
    void applyChannelNameEditable(bool editable);
    // Device reports: the controls and the workspace follow, the value counts as sent.
    void report48V(bool on);
    void reportGain(float dB);
    void reportMute(bool on);
    void reportMic(const QString& source);
    void feedMeter(int level);

    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetVSlider_valueChanged(int value);
    void in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M8::ButtonID button, bool state);
    void in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M9::ButtonID button, bool state);
    void on_lineEdit_textChanged(QString text);
    void on_lineEdit_editingFinished();
    void on_pushButtonClose_clicked();

private:
    void showMic(const QString& source);
    void switchPressed(const QString& key, bool state);
    void relayout();

    const bool mWithMic;
    QFrame* frame = nullptr;
    QPushButton* pushButtonClose = nullptr;
    QLineEdit* lineEdit = nullptr;
    VSliderS1M1* widgetVSlider = nullptr;
    VolumeMeterS1M1* widgetVolumeMeter = nullptr;
    PushButtonS1M8* mMicButtons = nullptr;
    PushButtonS1M9* mButtons = nullptr;
    StripNamePanel* mPanel = nullptr;
    QFont mFont;
    LastSentText mSentMic;
    LastSentInt mSent48V;
    LastSentInt mSentMute;
    LastSentFloat mSentGain;
    bool mUnmuteOnGainChange = false;
};
