#pragma once

#include "models/r75/DuckingWindowBase.h"
#include "strips/common/LastSentInt.h"

#include <array>

class QLabel;
class QPushButton;

// The R75's ducking window: one ducking switch, the four dials and a map of the sources
// that IN 1 and IN 2 duck (AUX, BT, OTG IN and five playback pairs). Every value lives
// in the workspace group named like the window; changes are reported upward as the
// device attributes that differ from what was last reported.
class R75_PrivateWidget1 : public DuckingWindowBase
{
    Q_OBJECT

public:
    explicit R75_PrivateWidget1(QWidget* parent = nullptr, QString name = QString());
    ~R75_PrivateWidget1() override;

    // A device report (send false) or a strip's On/Off (send true): sets the switch
    // silently, stores it, and with reportWorkState announces both work states.
    void setDuckingSwitch(bool on, bool send, bool reportWorkState);
    // Shows or hides the rows Playback 3/4 to 9/10; their stored ticks keep counting.
    void setExtraPlaybackRowsVisible(bool visible);

    // The mask of "IN1" or "IN2" from the stored ticks: bit 0 AUX ... bit 7 Playback 9/10.
    int loadMapMask(const QString& input);

    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

    QPushButton* mapButton(int row, int input) const;

private slots:
    void on_buttonOFF_toggled(bool checked);
    void on_IN1AUX_toggled(bool checked);
    void on_IN2AUX_toggled(bool checked);
    void on_IN1BT_toggled(bool checked);
    void on_IN2BT_toggled(bool checked);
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
    void on_playback9_10IN1_toggled(bool checked);
    void on_playback9_10IN2_toggled(bool checked);

protected:
    void pushStateToDevice() override;
    void adjustLayout() override;

private:
    void buildForm();
    QString workState(int input) const;
    void onMapToggled(int row, int input, bool checked);

    QPushButton* mSwitch = nullptr;
    std::array<MapRow, 8> mMap;
    LastSentInt mLastSwitch{INT_MAX};
    LastSentInt mLastMask[2] = {LastSentInt(INT_MAX), LastSentInt(INT_MAX)};
};
