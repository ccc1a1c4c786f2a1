/*
 * Shows an untitled row of strips and carries each show or hide of a strip from the section base
 * to keepVisibleList() through a private slot.
 */
#pragma once

#include "sections/FieldOriginBase1.h"
#include "sections/PlainStripSection.h"
#include "strips/common/StripBase.h"

// The Easy page's untitled strip rows with their workspace part: the "Visible" list.
class FieldOriginS1M1 : public PlainStripSection<FieldOriginS1M1, FieldOriginBase1, StripBase>
{
    Q_OBJECT

public:
    explicit FieldOriginS1M1(QWidget* parent = nullptr, QString name = QString());
    ~FieldOriginS1M1() override;

    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    // Hides the base signal of the same name, so the constructor casts to FieldSectionBase to
    // reach that one.
    void attributeChanged(QString objectName, QString attribute, QString value);

public slots:
    void in_widgetList_attributeChanged(QString, QString, QString) {}

private slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
    {
        keepVisibleList(objectName, attribute, value);
    }
};
