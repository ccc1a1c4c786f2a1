#pragma once

#include "strips/common/AudioSourceControl.h"
#include "strips/common/NamedObservers.h"
#include "strips/common/StereoLinkBody.h"
#include "strips/mixer/LoopbackBase.h"
#include "widgets/gauges/VSliderS1M1.h"

#include <QColor>
#include <QFont>
#include <QStringList>

class QFrame;
class QLineEdit;
class StripNamePanel;
class ToolButtonS1M1;

// The stereo loopback strip: audio source, and a Link button between one fader and MUTE
// for both sides and a fader and MUTE per side. The device gets the left and right
// gains apart and three mutes; in floor-gain mode a muted or hidden side is sent the
// floor gain.
class LoopbackS1M2 : public LoopbackBase, public NamedObservers
{
    Q_OBJECT

public:
    explicit LoopbackS1M2(QWidget* parent = nullptr, QString name = QString());
    ~LoopbackS1M2() override;

    LoopbackS1M2* setName(QString name);
    LoopbackS1M2* setFont(QFont font);
    LoopbackS1M2* setDefaultAudioSource(QString source);
    LoopbackS1M2* addAudioSourceMenu(QString menu, QStringList sources);
    LoopbackS1M2* setAudioSourceColor(QColor color);
    LoopbackS1M2* setChannelNameEditable(bool editable);
    LoopbackS1M2* setFloorGain(float gain);
    LoopbackS1M2* setFloorGainOnMute(bool on);
    LoopbackS1M2* setMeterLevelLeft(int level);
    LoopbackS1M2* setMeterLevelRight(int level);
    QString audioSource() const;
    bool isLinkedView() const { return mBody.linked; }

    void pushStateToDevice() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetToolButton_actionChanged(QString actionName);
    void on_pushButtonLink_clicked();
    void on_lineEdit_textChanged(QString text);
    void on_lineEdit_editingFinished();
    void on_pushButtonClose_clicked();

private:
    void relayout();

    QFrame* frame = nullptr;
    QPushButton* pushButtonClose = nullptr;
    QLineEdit* lineEdit = nullptr;
    ToolButtonS1M1* widgetToolButton = nullptr;
    StereoLinkBody<VSliderS1M1> mBody;
    StripNamePanel* mPanel = nullptr;
    QFont mFont;
    AudioSourceControl mSource;
    float mFloorGain = -88.0f;
    bool mFloorGainOnMute = false;
};
