#pragma once

#include "dialogs/SettingsPage.h"

#include <QList>

// The audio page of the settings dialog: sample rate, ASIO buffer size and the driver's
// safe mode. A user's pick goes straight to the USB audio driver and is then reported;
// the main window fills the lists from the driver. Nothing is stored.
class WidgetAudio1 : public SettingsPage
{
    Q_OBJECT

public:
    explicit WidgetAudio1(QWidget* parent = nullptr, QString name = QString());

    void setSampleRateList(QList<unsigned> rates, unsigned current);
    void setBufferSizeList(QList<unsigned> sizes, unsigned current);
    void setSafeMode(bool on);

    void appSettingChanged(QString objectName, QString attribute, QString value) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void in_comboBox1_activated(int index);
    void in_comboBox2_activated(int index);
    void in_button3_clicked(bool checked);

    Row mRowSampleRate;
    Row mRowBufferSize;
    Row mRowSafeMode;
    ComboBoxS1M3* mComboBoxSampleRate = nullptr;
    ComboBoxS1M3* mComboBoxBufferSize = nullptr;
    QPushButton* mButtonSafeMode = nullptr;
};
