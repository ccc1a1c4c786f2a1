/*
 * Ties a strip column to its "Visible" list: the base's attributeChanged reaches the private slot,
 * which hands name, attribute and value to keepVisibleList().
 */
#pragma once

#include "sections/FieldOriginBase2.h"
#include "sections/PlainStripSection.h"
#include "strips/common/StripBase.h"

// The origin strip column with its workspace part: the "Visible" list.
class FieldOriginS2M1 : public PlainStripSection<FieldOriginS2M1, FieldOriginBase2, StripBase>
{
    Q_OBJECT

public:
    explicit FieldOriginS2M1(QWidget* parent = nullptr, QString name = QString());
    ~FieldOriginS2M1() override;

    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

public slots:
    // Does nothing with a strip's report; the base hears "Hide" and "Resize" through its own
    // connection.
    void in_widgetList_attributeChanged(QString, QString, QString) {}

private slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
    {
        keepVisibleList(objectName, attribute, value);
    }
};
