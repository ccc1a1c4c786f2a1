#pragma once

#include "dialogs/SettingsPage.h"

class ComboBoxS1M3;
class QPushButton;

// The "Device" tab of the R75 settings dialog: nine rows for settings kept in the device
// (Bluetooth, brightness, OTG and USB-C port power, mode, automatic power, factory reset
// and the main button's functions). A user change leaves at once as one report; device
// reports come back through setters that move the controls silently.
class R75_PrivateWidget7 : public SettingsPage
{
    Q_OBJECT

public:
    explicit R75_PrivateWidget7(QWidget* parent = nullptr, QString name = QString());
    ~R75_PrivateWidget7() override;

    void setLanguage(QString language);
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

    void setBluetooth(bool on);
    void setBrightness(QString brightness);
    void setOtgDirection(bool on);
    void setUsbCCharging(QString charging);
    void setDisplayMode(QString mode);
    void setAutoPowerOff(bool value);
    void setMainButtonSingle(int index);
    void setMainButtonDouble(int index);

    QString displayMode() const { return mCurrentMode; }

public slots:
    // Asks whether to keep or clear the user configs and reports the confirmed choice.
    void confirmRestoreDefault();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void report(const QString& attribute, const QString& value);
    static void selectData(ComboBoxS1M3* combo, const QString& data);
    static void selectIndex(ComboBoxS1M3* combo, int index);

    QPushButton* mBluetooth = nullptr;
    ComboBoxS1M3* mBrightness = nullptr;
    ComboBoxS1M3* mOtg = nullptr;
    ComboBoxS1M3* mUsbC = nullptr;
    ComboBoxS1M3* mMode = nullptr;
    QPushButton* mAutoPower = nullptr;
    QPushButton* mReset = nullptr;
    ComboBoxS1M3* mMainSingle = nullptr;
    ComboBoxS1M3* mMainDouble = nullptr;
    QString mCurrentMode;
    QString mLanguage;
};
