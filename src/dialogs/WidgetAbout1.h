#pragma once

#include "dialogs/SettingsPage.h"

class UpdaterBase;

// The "About" page of the settings dialog: model, hardware version, the firmware and
// application versions with what the update manifest offers, and the maker's web site.
// A newer version offers "Update", which asks the main window to run it; a manifest
// without an answer offers "Retry", which fetches it again in the background.
class WidgetAbout1 : public SettingsPage
{
    Q_OBJECT

public:
    // The maker's web site opened by the last row, and the name shown for it.
    static const char* const WebSiteUrl;
    static const char* const WebSiteName;

    explicit WidgetAbout1(QWidget* parent = nullptr, QString name = QString());

    void setModel(QString model);
    void setHardwareVersion(QString version);
    void setLanguage(QString language);

    void appSettingChanged(QString objectName, QString attribute, QString value) override;

    // 0 current, 1 newer version offered ("Update"), 2 no answer from the manifest ("Retry").
    int firmwareState() const { return mFirmwareState; }
    int softwareState() const { return mSoftwareState; }

    // A software version with " Beta" appended unless its last '.'-separated part is "0".
    static QString withBetaMark(const QString& version);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum VersionRow
    {
        FirmwareRow = 0,
        SoftwareRow = 1
    };

    void refreshFirmware();
    void refreshSoftware();
    void applyRowTexts(VersionRow row);
    void layoutRows();
    QString installed(VersionRow row) const;
    UpdaterBase* updater(VersionRow row) const;
    void in_versionButton_clicked(VersionRow row);
    void in_button5_clicked();

    QLabel* mLabelModel = nullptr;
    QLabel* mLabelHard = nullptr;
    QLabel* mLabelFirmwareTip = nullptr;
    QLabel* mLabelSoftwareTip = nullptr;
    QPushButton* mButtonFirmware = nullptr;
    QPushButton* mButtonSoftware = nullptr;
    QPushButton* mButtonWebSite = nullptr;
    int mFirmwareState = 0;
    int mSoftwareState = 0;
    QString mLanguage = QStringLiteral("English");
    // A Retry whose fetch has not answered yet, per version row.
    bool mFetchPending[2] = {false, false};
    // The installed and offered firmware versions last logged as not comparable, so that
    // refreshing the row again with the same pair does not repeat the warning.
    QString mUncomparableFirmware;
};
