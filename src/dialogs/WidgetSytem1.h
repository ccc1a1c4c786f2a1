#pragma once

#include "dialogs/SettingsPage.h"

// The "System" page of the settings dialog: language, UI scale, following the system's
// scaling, auto-saving workspaces, launching at log-on and checking for updates. A user's
// change is stored at once and handed to the service that acts on it; the setters only
// show stored values.
class WidgetSytem1 : public SettingsPage
{
    Q_OBJECT

public:
    explicit WidgetSytem1(QWidget* parent = nullptr, QString name = QString());

    void selectLanguage(QString language);
    void selectScaleFactor(float factor);
    void setFollowSystemScale(bool on);
    void setAutoSaveWorkspace(bool on);
    // Also applies the choice to the log-on start entry.
    void setAutoStartOnBoot(bool on);
    void setAutoCheckForUpdates(bool on);
    void setLanguage(QString language);

    void appSettingChanged(QString objectName, QString attribute, QString value) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void in_comboBox1_activated(int index);
    void in_comboBox2_activated(int index);
    void in_button3_clicked(bool checked);
    void in_button4_clicked(bool checked);
    void in_button5_clicked(bool checked);
    void in_button6_clicked(bool checked);

    ComboBoxS1M3* mComboBoxLanguage = nullptr;
    ComboBoxS1M3* mComboBoxScale = nullptr;
    QList<QPushButton*> mSwitches; // rows 3 to 6
};
