#pragma once

#include "strips/common/LastSentFloat.h"
#include "strips/common/LastSentInt.h"
#include "strips/common/NamedObservers.h"
#include "strips/input/ButtonGroupHandle.h"
#include "strips/input/MicChannel.h"
#include "strips/input/MicInputTable.h"
#include "strips/input/SoloGroupInput.h"

#include <QFont>
#include <QHash>

class HSliderS1M1;
class InputStripFrame;

// The microphone-input strip: source selector, 48V, INST, ANTI, gain dial, balance,
// SOLO/MUTE, AUTO with its auto-gain dialog, processor buttons and a level meter, as
// its class's table says. The public strip classes are this body with their table; they
// make public the device reports their model has.
class MicInputStrip : public SoloGroupInput, public NamedObservers
{
    Q_OBJECT

public:
    ~MicInputStrip() override;

    MicInputStrip* setName(QString name);
    MicInputStrip* setFont(QFont font);
    MicInputStrip* setGainRange(float min, float max);
    MicInputStrip* setGainDefault(float value);
    MicInputStrip* setNameEditable(bool editable);
    MicInputStrip* setUnmuteOnGainChange(bool on);
    MicInputStrip* setOverlayVisible(bool visible);
    MicInputStrip* setAutoGainChannelName(QHash<QString, QString> names);

    MicInputStrip* set48V(bool on);
    MicInputStrip* setGain(float dB);
    MicInputStrip* setMute(bool on);
    MicInputStrip* setEq(bool on);
    MicInputStrip* setMeterLevel(int tenthsOfDb);

    // The strip's auto-gain dialog (the owner feeds and runs it).
    AutoGainS1M1& autoGain() { return mChannel.autoGain; }

    void pushStateToDevice() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

protected:
    MicInputStrip(QWidget* parent, const MicInputTable& table);

    // Device reports only some models have.
    MicInputStrip* setMic(QString name);
    MicInputStrip* setInst(bool on);
    MicInputStrip* setAnti(bool on);
    MicInputStrip* setDucking(bool on);
    MicInputStrip* setNC(bool on);
    MicInputStrip* setComp(bool on);
    MicInputStrip* setExp(bool on);
    MicInputStrip* setBalance(float value);

    void resizeEvent(QResizeEvent* event) override;
    // Hidden with its page (another page shown, the window closed): an auto-gain run under
    // way ends as cancelled.
    void hideEvent(QHideEvent* event) override;

private slots:
    void in_mAutoGain_attributeChanged(QString attribute, QString value);
    void in_widgetPushButtonGroup1_stateChanged(QString button, QString state);
    void in_widgetPushButtonGroup2_stateChanged(QString button, QString state);
    void in_widgetPushButtonGroup3_stateChanged(QString button, QString state);
    void in_widgetDial_valueChanged(float value);
    void in_widgetHSlider_valueChanged(float value);
    void on_lineEdit_textChanged(QString text);
    void on_lineEdit_editingFinished();
    void on_pushButtonClose_clicked();

private:
    void onButton(QObject* group, const QString& button, const QString& state);
    void runAutoGain();
    AutoGainFlow::Strip flowStrip();
    const ButtonGroupHandle& autoGroup() const { return mTable.autoInSoloGroup ? mSolo : mChannel.switches; }
    void relayout();

    MicInputTable mTable;
    InputStripFrame* mForm;
    MicChannel mChannel;
    HSliderS1M1* widgetHSlider = nullptr;
    QFont mFont;
    LastSentInt mLastInst;
    LastSentFloat mLastGain;
    int mBalanceDefault = 100;
    bool mUnmuteOnGainChange = false;
};
