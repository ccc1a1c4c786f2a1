#pragma once

#include "effects/EffectBase.h"
#include "effects/TypedEffect.h"
#include "strips/common/NamedObservers.h"

#include <QFont>
#include <QList>
#include <QPointF>

class Chart;
class DialS1M1;
class DialS1M5;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class VolumeMeterS1M7;

// The effects panel of the R75's Live page ("Effect_Integration"): five FX send sliders,
// noise reduction (NC1, NC2, Bypass and a level), a compact compressor view, reverb
// (STUDIO, LIVE, HALL, Bypass and four dials) and the FX meter with MuteFX. User changes
// are reported as they happen; device reports come back through the setters, which move
// the controls silently and store the values. The noise-reduction level and the reverb
// values are kept per type, each effect on the typed-effect rule (TypedEffect).
class R75_PrivateWidget3 : public EffectBase, public NamedObservers
{
    Q_OBJECT

public:
    explicit R75_PrivateWidget3(QWidget* parent = nullptr, QString name = QString());
    ~R75_PrivateWidget3() override;

    R75_PrivateWidget3* setCompressorBypass(bool bypass, bool send);
    R75_PrivateWidget3* setCompressorThreshold(float dB, bool send);
    R75_PrivateWidget3* setCompressorGain(float dB, bool send);
    R75_PrivateWidget3* setApplyOnLoad(bool on);
    R75_PrivateWidget3* setInput1Level(int level);
    R75_PrivateWidget3* setInput2Level(int level);
    R75_PrivateWidget3* setAuxLevel(int level);
    R75_PrivateWidget3* setBluetoothLevel(int level);
    R75_PrivateWidget3* setOtgLevel(int level);
    R75_PrivateWidget3* setNoiseReduction(int level);
    R75_PrivateWidget3* setNoiseReductionType(QString type, bool restoreLevel);
    R75_PrivateWidget3* setDryWet(float value);
    R75_PrivateWidget3* setRoomSize(float value);
    R75_PrivateWidget3* setDecay(float value);
    R75_PrivateWidget3* setWidth(float value);
    R75_PrivateWidget3* setReverbType(QString type, bool restoreValues);
    // A device frame of the noise reduction or the reverb (a type's or a value's address, as
    // their descriptions list them), taken as the setters above take it; false for any other.
    bool reportEffectFrame(quint16 address, qint32 value);
    R75_PrivateWidget3* setMuteFx(bool muted);
    R75_PrivateWidget3* setMeterLevelLeft(int level);
    R75_PrivateWidget3* setMeterLevelRight(int level);
    R75_PrivateWidget3* setFont(QFont font);

    static QString noiseReductionKey(const QString& type);
    int savedNoiseReductionLevel(const QString& type);
    QString storedNoiseReductionType();
    QString storedReverbType();
    QFont panelFont() const { return mPanelFont; }

    void pushStateToDevice() override {}
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

public slots:
    void setCompressCurve(QList<QPointF>& CurveGreen, QList<QPointF>& CurveRed, QList<QPointF>& CurveGray,
                          QPointF& handle, QString visibleHanlde, QString hiddenHandle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum Send
    {
        Input1,
        Input2,
        Aux,
        Bluetooth,
        Otg
    };

    // The form, section by section in the order the children are made.
    void buildForm();
    void buildSections();
    void buildSends(QWidget* section);
    void buildNoiseReduction(QWidget* section);
    void buildCompressor(QWidget* section);
    void buildReverb(QWidget* section);
    void buildMeter(QWidget* section);
    void connectControls();
    // The children of each section placed in it.
    void placeSends(QWidget* section);
    void placeNoiseReduction(QWidget* section);
    void placeReverb(QWidget* section);
    void placeMeter(QWidget* section);
    void placeCompressor(QWidget* section);
    void restyle();
    void emitValue(const QString& attribute, const QString& value);
    void setSendLevel(int send, int level);
    void onSendChanged(int send, int value);
    TypedEffect::View noiseReductionView();
    TypedEffect::View reverbView();
    void selectNoiseReductionType(const QString& type);
    void selectReverbType(const QString& type);
    void updateNoiseReductionImages(const QString& type);
    void updateReverbImage(const QString& type);
    void updateCompressorBypassImage(bool bypass);
    void updateMuteFxImage(bool muted);

    QFont mPanelFont;
    TypedEffect mNoiseReduction;
    TypedEffect mReverb;
    int mInputResetLevel = 0;
    int mSendResetLevel = -90;
    bool mApplyOnLoad = true;

    QFrame* mFrameMain = nullptr;
    QWidget* mSections[5] = {};
    QSlider* mSliders[5] = {};
    QLabel* mSendValues[5] = {};
    QLabel* mSendNames[5] = {};
    QWidget* mNcWidget = nullptr;
    QWidget* mNcBypassWidget = nullptr;
    QPushButton* mNc1 = nullptr;
    QPushButton* mNc2 = nullptr;
    QPushButton* mNc3 = nullptr;
    QPushButton* mNcBypass = nullptr;
    DialS1M5* mDialNoise = nullptr;
    QLineEdit* mTitleNoise = nullptr;
    QLabel* mLabelNoiseClass = nullptr;
    Chart* mChart = nullptr;
    DialS1M1* mDialThreshold = nullptr;
    DialS1M1* mDialGain = nullptr;
    QLabel* mThresholdValue = nullptr;
    QLabel* mGainValue = nullptr;
    QWidget* mCompressWidget = nullptr;
    QPushButton* mCompressBypass = nullptr;
    QPushButton* mMore = nullptr;
    QLineEdit* mTitleCompress = nullptr;
    QLabel* mLabelThreshold = nullptr;
    QLabel* mLabelThresholdSmall = nullptr;
    QLabel* mLabelThresholdLarge = nullptr;
    QLabel* mLabelGain = nullptr;
    QLabel* mLabelGainMin = nullptr;
    QLabel* mLabelGainMax = nullptr;
    QWidget* mRbWidget = nullptr;
    QPushButton* mStudio = nullptr;
    QPushButton* mLive = nullptr;
    QPushButton* mHall = nullptr;
    QPushButton* mReverbBypass = nullptr;
    DialS1M5* mDialDryWet = nullptr;
    DialS1M1* mDialRoom = nullptr;
    DialS1M1* mDialDecay = nullptr;
    DialS1M1* mDialWidth = nullptr;
    QLineEdit* mTitleReverb = nullptr;
    QLabel* mLabelDry = nullptr;
    QLabel* mLabelWet = nullptr;
    QLabel* mLabelRoomSize = nullptr;
    QLabel* mLabelDecayRate = nullptr;
    QLabel* mLabelWidth = nullptr;
    VolumeMeterS1M7* mMeter = nullptr;
    QWidget* mMuteFxWidget = nullptr;
    QPushButton* mMuteFx = nullptr;
    QLabel* mLabelFxIn = nullptr;
    QLabel* mLabelFxOut = nullptr;
};
