/*
 * Builds the effect section from the shared strip template, which takes this class as its first
 * argument. Changes from the section base arrive in the private slot and go on to keepVisibleList.
 */
#pragma once

#include "sections/FieldEffectBase1.h"
#include "sections/PlainStripSection.h"
#include "strips/common/StripBase.h"

// The effect strips' section with its workspace part: the "Visible" list and the titles
// "FX" / "效果".
class FieldEffectS1M1 : public PlainStripSection<FieldEffectS1M1, FieldEffectBase1, StripBase>
{
    Q_OBJECT

public:
    explicit FieldEffectS1M1(QWidget* parent = nullptr, QString name = QString());
    ~FieldEffectS1M1() override;

    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    // Distinct from FieldSectionBase's signal of the same name: emitting this one does not reach
    // the private slot.
    void attributeChanged(QString objectName, QString attribute, QString value);

public slots:
    void in_widgetList_attributeChanged(QString, QString, QString) {}

private slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
    {
        keepVisibleList(objectName, attribute, value);
    }
};
