#pragma once

#include "app/AppSettingsObserver.h"
#include "sections/FieldHeadBase3.h"

#include <QFont>
#include <QString>

// The page header bar that acts on its reports: the workspace selector and menu reach the
// workspace store, the audio choices the driver, and the import and export dialogs run
// from here. Only the download-to-device and settings reports go upward.
class FieldHeadS1M3 : public FieldHeadBase3, public AppSettingsObserver
{
    Q_OBJECT

public:
    explicit FieldHeadS1M3(QWidget* parent = nullptr, QString name = QString());

    FieldHeadS1M3* setName(QString name);
    FieldHeadS1M3* setFont(QFont font);

    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

private slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value);

private:
    QFont mFont;
    QString mLanguage = QStringLiteral("Chinese");
};
