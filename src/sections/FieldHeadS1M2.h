#pragma once

#include "app/AppSettingsObserver.h"
#include "sections/FieldHeadBase2.h"

#include <QString>

// The logo header bar of the factory and Easy pages; of its reports it hands the audio
// choices to the driver and passes the settings report upward.
class FieldHeadS1M2 : public FieldHeadBase2, public AppSettingsObserver
{
    Q_OBJECT

public:
    explicit FieldHeadS1M2(QWidget* parent = nullptr, QString name = QString());

    FieldHeadS1M2* setName(QString name);

    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

private slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value);
};
