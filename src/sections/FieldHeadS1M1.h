#pragma once

#include "app/AppSettingsObserver.h"
#include "sections/FieldHeadBase1.h"

#include <QFont>
#include <QString>

// The page header bar that acts on its reports: the workspace selector and menu reach the
// workspace store, the audio choices the driver, and the import and export dialogs run
// from here. Only the download-to-device and settings reports go upward.
class FieldHeadS1M1 : public FieldHeadBase1, public AppSettingsObserver
{
    Q_OBJECT

public:
    explicit FieldHeadS1M1(QWidget* parent = nullptr, QString name = QString());

    FieldHeadS1M1* setName(QString name);
    FieldHeadS1M1* setFont(QFont font);

    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

private slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value);

private:
    QFont mFont;
    QString mLanguage = QStringLiteral("Chinese");
};
