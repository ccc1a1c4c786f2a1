#pragma once

#include "equalizer/EqWidgetItemData.h"
#include "strips/common/LastSentFloat.h"
#include "strips/common/SourceStrip.h"
#include "strips/origin/OutputBase.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class NameFieldController;
class QPushButton;
class VSliderS1M2;
class VolumeMeterS1M4;
class VolumeMeterS1M5;
class ZT40_PrivateWidget3_1;

// The ZT40's analog output strip: source, gain fader between two meters, Mute, the three
// physical outputs (LINE, 6.35, 3.5), the EQ and GainDevice switches, and seven stored
// output types. The type button in the header switches between them; the strip then
// loads that type into its working set, shows it and sends it. Its name band is its own
// (no close button; the type button sits in it).
class ZT40_PrivateWidget3 : public SourceStrip<ZT40_PrivateWidget3, OutputBase>
{
    Q_OBJECT

public:
    // One stored output type (or the working set).
    struct OutputTypeConfig
    {
        QList<EqWidgetItemData> bands;
        float gain = 0.0f;
        bool eqSwitch = false;
        bool gainDevice = false;
        bool mute = false;
    };

    explicit ZT40_PrivateWidget3(QWidget* parent = nullptr, QString name = QString());
    ~ZT40_PrivateWidget3() override;

    ZT40_PrivateWidget3* setFont(QFont font);
    ZT40_PrivateWidget3* setGainRange(int max, int scalePoint1, int scalePoint2, int min);
    ZT40_PrivateWidget3* setGainDefault(float gain);
    ZT40_PrivateWidget3* setUnmuteOnGainChange(bool on);
    ZT40_PrivateWidget3* setOverlayVisible(bool visible);

    // Device reports: controls and workspace follow, the value counts as sent.
    ZT40_PrivateWidget3* setGain(float dB);
    ZT40_PrivateWidget3* setMute(bool on);
    ZT40_PrivateWidget3* setEqSwitch(bool on);
    // Level reports in tenths of a dB: first and second bar of each meter.
    ZT40_PrivateWidget3* setLevelOriginLeft(int level);
    ZT40_PrivateWidget3* setLevelOriginRight(int level);
    ZT40_PrivateWidget3* setLevelGainedLeft(int level);
    ZT40_PrivateWidget3* setLevelGainedRight(int level);

    void showMuteState(bool on);
    void showEqState(bool on);
    void showGainDeviceState(bool on);
    // Bits 0..2 (LINE, 6.35, 3.5) replace those of the output mask; all off is refused.
    void showOutputDevices(int mask);
    void setOutputDevices(bool line, bool hp635, bool hp35);

    int currentType() const { return mCurrentType; }
    int outputDeviceMask() const { return mOutputDevices; }
    const OutputTypeConfig& workingSet() const { return mConfigs[0]; }

    void pushStateToDevice() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

    static const QStringList& typePrefixes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetPushButtonType_selectTypeChanged(int selectedState);
    void in_widgetPushButtonType_currentTypeChanged(int index);
    void in_widgetLinkedVSlider_valueChanged(float value);
    void in_widgetToolButton_actionChanged(QString actionName);
    void in_widgetPushButtonGroup1_stateChanged(QString button, QString state);
    void in_widgetPushButtonGroup2_stateChanged(QString button, QString state);
    void on_lineEdit_textChanged(QString text);
    void on_lineEdit_editingFinished();
    void on_PushButtonEQ_clicked();
    void on_PushButtonGain_clicked();
    void on_PushButtonMute_clicked();
    void on_PushButton35_clicked();
    void on_PushButton635_clicked();
    void on_PushButtonLine_clicked();

private:
    void buildForm();
    void relayout();
    void setLook(QPushButton* button, const QString& key, bool on);
    void toggleOutputBit(int bit);
    void onClickTimerTimeout();
    void storeField(const QString& name, const QVariant& value);
    void storeGain(float gain);
    void storeEqSwitch(bool on);
    void storeGainDevice(bool on);
    void storeMute(bool on);
    void loadTypeFromWorkspace(const QString& prefix);
    void applyTypeToWorkingSet();
    void writeTypeDefaults(const QString& prefix);
    void showWorkingSet();
    void echoSaved();
    void sendEqualizerBands();
    QString currentPrefix() const;

    ZT40_PrivateWidget3_1* pushButtonType = nullptr;
    QWidget* widgetPushButtonGroup2 = nullptr;
    QPushButton* PushButtonEQ = nullptr;
    QPushButton* PushButtonGain = nullptr;
    VolumeMeterS1M4* widgetLinkedMeterLeft = nullptr;
    VSliderS1M2* widgetLinkedVSlider = nullptr;
    VolumeMeterS1M5* widgetLinkedMeterRight = nullptr;
    QWidget* widgetPushButtonGroup1 = nullptr;
    QPushButton* PushButtonMute = nullptr;
    QPushButton* PushButton35 = nullptr;
    QPushButton* PushButton635 = nullptr;
    QPushButton* PushButtonLine = nullptr;
    QWidget* widgetOverlay = nullptr;
    NameFieldController* mNameField = nullptr;

    bool mUnmuteOnGainChange = false;
    // Index 0 is the working set ("Temp_"), 1..7 the stored types.
    QList<OutputTypeConfig> mConfigs;
    int mBandCount = 10;
    int mCurrentType = 1;
    int mOutputDevices = 1;
    LastSentFloat mLastGain;
    bool mLastEq = false;
    bool mLastGainDevice = false;
    bool mLastMute = false;
    int mLastOutputDevices = 1;
    QHash<QString, QStringList> mLooks;
    int mClickButton = 0;
    QPointer<QPushButton> mClickWidget;
    QTimer mClickTimer;
};
