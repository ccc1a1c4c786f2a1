#pragma once

#include "effects/EffectBase.h"
#include "effects/TypedEffect.h"
#include "strips/common/NamedObservers.h"

#include <QFont>
#include <QString>

#include <memory>

class QPushButton;
class QTimer;

// The ZT40's effects page ("Effect_Integration"): the two input levels and balances, a
// delay section (dry/delay mix, time in milliseconds or as a tempo, tap tempo, feedback,
// ping-pong with its channel, bypass), a reverb section (STUDIO, LIVE, HALL, BYPASS and
// four dials whose values are kept per type, on the typed-effect rule of TypedEffect), the
// FX meter, FX level and MUTE FX, and a toggle between the sections for the process mode.
//
// User changes are stored and reported as ("Effect_Integration", attribute, value);
// device reports come back through the same setters with send off, which move the
// controls and store without reporting. A workspace load applies every stored value and
// then reports the whole state once.
class ZT40_PrivateWidget1 : public EffectBase, public NamedObservers
{
    Q_OBJECT

public:
    struct Ui;

    explicit ZT40_PrivateWidget1(QWidget* parent = nullptr, QString name = QString());
    ~ZT40_PrivateWidget1() override;

    // The level sliders run from -90 (shown "-∞") to +12 dB.
    void setInput1Level(double level, bool send);
    void setInput2Level(double level, bool send);
    void setInput1Dial(double value, bool send);
    void setInput2Dial(double value, bool send);
    void setDelayMix(double value, bool send);
    void setFeedback(double value, bool send);
    // Stores the value under the current unit ("Time" in ms, "BPM" as the note dial).
    void setTime(double value, bool send);
    void setUnit(QString unit, bool send);
    // The time field: "<text>BPM" (stored as the tempo) or "<text>ms".
    void setTimeText(QString text);
    void setPingPong(bool on, bool send);
    void setChannel(bool right, bool send);
    void setDelayBypass(bool bypass, bool send);
    void setProcessMode(bool on, bool send);
    // "Studio", "Live", "Hall" or "Bypass". With send it is the user's choice, otherwise a
    // report (with restoreValues the dials show the values kept for the type).
    void setReverbType(QString type, bool restoreValues, bool send);
    void setDryWet(double value, bool send);
    void setRoom(double value, bool send);
    void setDecay(double value, bool send);
    void setWidth(double value, bool send);
    // A device frame of the reverb (its type's or a value's address, as its description lists
    // them), taken as the setters above take a report; false for any other address.
    bool reportReverbFrame(quint16 address, qint32 value);
    void setMuteFx(bool mute, bool send);
    void setFxLevel(double level, bool send);

    ZT40_PrivateWidget1* setFont(QFont font);
    QFont panelFont() const { return mPanelFont; }

    // "L" at 0, "L20" at 30, "C" at 50, "R30" at 80, "R" at 100.
    static QString balanceText(double value, double minimum = 0.0, double maximum = 100.0);

    void pushStateToDevice() override {}
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void connectControls();
    void restyle();
    // Places every child, section by section.
    void placeChildren();
    void placeInputs();
    // The delay and reverb sections side by side, spacing apart, and their children.
    void placeSections(int spacing);
    void placeDelay(int w, int h);
    void placeReverb(int w, int h);
    void placeToggle();
    void placeFxOutput();
    void emitValue(const QString& attribute, const QString& value);
    void setLevel(int index, double level, bool send);
    void setBalance(int index, double value, bool send);
    TypedEffect::View reverbView();
    void setReverbValue(int index, double value, bool send);
    void refreshChannelButton();
    void refreshTimeField();
    void onTimeButtonClicked();
    void onTimeEditingFinished();
    void onTapClicked();
    void onReverbBypassClicked();
    void onToggleClicked(bool on);
    QString storedUnit();

    std::unique_ptr<Ui> mUi;
    QFont mPanelFont;
    TypedEffect mReverb;
    QPushButton* mToggle = nullptr;
    double mBalanceMinimum = 0.0;
    double mBalanceMaximum = 100.0;
    QString mLanguage = QStringLiteral("English");
    QTimer* mTapTimer = nullptr;
    // Set while the time field is being edited, so that one edit is finished once.
    bool mEditingTime = false;
};
