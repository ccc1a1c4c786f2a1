#pragma once

#include "models/r75/DuckingWindowBase.h"
#include "strips/common/LastSentInt.h"

#include <array>

class QLabel;
class QPushButton;

// The ZT40's ducking window: the four shared dials, one ducking switch per input at the
// head of its map column, and a map of the five sources (OTG IN, Playback 1/2 to 7/8)
// that IN 1 and IN 2 duck. Values live in the workspace group named like the window;
// a push reports what differs from what was last reported. Device reports only move
// the controls: they store what the controls show and count it as reported.
class ZT40_PrivateWidget2 : public DuckingWindowBase
{
    Q_OBJECT

public:
    static constexpr int kSourceCount = 5;

    explicit ZT40_PrivateWidget2(QWidget* parent = nullptr, QString name = QString());
    ~ZT40_PrivateWidget2() override;

    // Device reports: the dial shows the value clamped to its range; blockSignals keeps
    // the dial quiet meanwhile. The workspace and the record take the shown value.
    void setThreshold(float dB, bool blockSignals);
    void setAttack(float ms, bool blockSignals);
    void setReduction(float dB, bool blockSignals);
    void setRelease(float ms, bool blockSignals);

    // Bits 0..4 of mask set the input's five map buttons. notify false: the buttons change
    // silently, the five keys store what they show and the mask counts as reported.
    // notify true: each change runs its toggle slot (store and push), then the input's
    // work state is announced.
    void setMapIN1(unsigned mask, bool notify);
    void setMapIN2(unsigned mask, bool notify);
    void setIN1OTGIN(bool on, bool notify);
    void setIN1Playback1_2(bool on, bool notify);
    void setIN1Playback3_4(bool on, bool notify);
    void setIN1Playback5_6(bool on, bool notify);
    void setIN1Playback7_8(bool on, bool notify);
    void setIN2OTGIN(bool on, bool notify);
    void setIN2Playback1_2(bool on, bool notify);
    void setIN2Playback3_4(bool on, bool notify);
    void setIN2Playback5_6(bool on, bool notify);
    void setIN2Playback7_8(bool on, bool notify);

    // A strip's On/Off (send true) or a device report (send false): sets the switch
    // silently, stores it ("1"/"0"), counts it as reported, and with reportWorkState
    // announces that input's work state.
    void setDuckingSwitchIN1(bool on, bool send, bool reportWorkState);
    void setDuckingSwitchIN2(bool on, bool send, bool reportWorkState);

    // The 5-bit map of "IN1" or "IN2" from the stored keys.
    int loadMapMask(const QString& input);
    void announceWorkState(int input);

    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

    QPushButton* mapButton(int row, int input) const;
    QPushButton* switchButton(int input) const { return mSwitches[size_t(input)]; }

private slots:
    void on_buttonOFFIN1_toggled(bool checked);
    void on_buttonOFFIN2_toggled(bool checked);
    void on_IN1OTG_toggled(bool checked);
    void on_IN2OTG_toggled(bool checked);
    void on_playback1_2IN1_toggled(bool checked);
    void on_playback1_2IN2_toggled(bool checked);
    void on_playback3_4IN1_toggled(bool checked);
    void on_playback3_4IN2_toggled(bool checked);
    void on_playback5_6IN1_toggled(bool checked);
    void on_playback5_6IN2_toggled(bool checked);
    void on_playback7_8IN1_toggled(bool checked);
    void on_playback7_8IN2_toggled(bool checked);

protected:
    void pushStateToDevice() override;
    void adjustLayout() override;

private:
    void buildForm();
    void resetSentValues();
    void onMapToggled(int row, int input, bool checked);
    void setMapButton(int row, int input, bool on, bool notify);
    void setMap(int input, unsigned mask, bool notify);
    void setDuckingSwitch(int input, bool on, bool send, bool reportWorkState);
    int shownMask(int input) const;

    std::array<QPushButton*, 2> mSwitches{};
    std::array<MapRow, kSourceCount> mMap;
    std::array<LastSentInt, 2> mLastSwitch{LastSentInt(INT_MAX), LastSentInt(INT_MAX)};
    std::array<LastSentInt, 2> mLastMask{LastSentInt(INT_MAX), LastSentInt(INT_MAX)};
};
