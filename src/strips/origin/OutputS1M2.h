#pragma once

#include "strips/common/AudioSourceControl.h"
#include "strips/common/NamedObservers.h"
#include "strips/common/StereoLinkBody.h"
#include "strips/origin/OutputBase.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QColor>
#include <QFont>
#include <QStringList>

class QFrame;
class QLineEdit;
class StripNamePanel;
class ToolButtonS1M1;

// An output strip whose sides can be set apart: audio source, and a Link button between
// one fader and MUTE for both sides and a fader and MUTE per side (half-dB faders). The
// device gets the left and right gains apart and three mutes. No page places it; it is
// made through its meta-object.
class OutputS1M2 : public OutputBase, public NamedObservers
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit OutputS1M2(QWidget* parent = nullptr, QString name = QString());
    ~OutputS1M2() override;

    OutputS1M2* setName(QString name);
    OutputS1M2* setFont(QFont font);
    OutputS1M2* setDefaultAudioSource(QString source);
    OutputS1M2* addAudioSourceMenu(QString menu, QStringList sources);
    OutputS1M2* setAudioSourceColor(QColor color);
    OutputS1M2* setChannelNameEditable(bool editable);
    QString audioSource() const;
    OutputS1M2* setOverlayVisible(bool visible);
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
    QWidget* widgetOverlay = nullptr;
    StereoLinkBody<VSliderS1M2> mBody;
    StripNamePanel* mPanel = nullptr;
    QFont mFont;
    AudioSourceControl mSource;
};
