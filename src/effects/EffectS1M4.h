#pragma once

#include "effects/TypedEffectBlock.h"

#include <QFont>

class DialS1M1;
class DialS1M5;
class QLabel;
class QLineEdit;
class QPushButton;

// The reverb block of the Mobile page: Dry/Wet, Room Size, Decay and Width kept per type
// (STUDIO, LIVE, HALL, Bypass), four type buttons drawn by a button-group picture. The key
// operations are shared with the Live page's effects panel.
class EffectS1M4 : public TypedEffectBlock
{
    Q_OBJECT

public:
    struct Form
    {
        QLineEdit* lineEditReverb = nullptr;
        QLabel* labelDry = nullptr;
        QLabel* labelWet = nullptr;
        DialS1M5* dialDryWet = nullptr;
        QLabel* labelRoomSize = nullptr;
        DialS1M1* dialRoom = nullptr;
        QLabel* labelDecayRate = nullptr;
        DialS1M1* dialDecay = nullptr;
        QLabel* labelWidth = nullptr;
        DialS1M1* dialWidth = nullptr;
        QWidget* rbWidget = nullptr;
        QPushButton* pushButtonReverbStudio = nullptr;
        QPushButton* pushButtonReverbLive = nullptr;
        QPushButton* pushButtonReverbHall = nullptr;
        QPushButton* pushButtonBypassReverb = nullptr;
    };

    explicit EffectS1M4(QWidget* parent = nullptr, QString name = QString());
    ~EffectS1M4() override;

    EffectS1M4& setFont(QFont font);
    EffectS1M4& setReverbType(QString type, bool restoreValues);
    EffectS1M4& setDryWet(float value);
    EffectS1M4& setRoomSize(float value);
    EffectS1M4& setDecay(float value);
    EffectS1M4& setWidth(float value);

    // Keys per type (empty for an unknown type) and the stored values read through any
    // observer; a missing or non-finite value reads as the key's first-use default.
    static QString roomSizeKey(const QString& type);
    static QString dryWetKey(const QString& type);
    static QString decayKey(const QString& type);
    static QString widthKey(const QString& type);
    static int savedRoomSize(WorkspaceObserver& observer, const QString& type);
    static int savedDryWet(WorkspaceObserver& observer, const QString& type);
    static int savedDecay(WorkspaceObserver& observer, const QString& type);
    static float savedWidth(WorkspaceObserver& observer, const QString& type);
    static QString typeImage(const QString& type);

    void appSettingChanged(QString objectName, QString attribute, QString value) override;
    const Form& form() const { return mUi; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void setBypassChecked(bool on) override;
    void enableDials(bool on) override;
    void updateTypeImages(const QString& type) override;
    double showValue(int index, double value) override;

private:
    void fitFonts();

    Form mUi;
    QFont mFont;
};
