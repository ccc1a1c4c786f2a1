/*
 * Acts on the header's own reports: FieldHeadActions::route gets each one with the stored font and
 * language, and only a report for which it returns true is emitted again. Name and language arrive
 * through setters and settings changes.
 */
#include "sections/FieldHeadS1M3.h"

#include "sections/FieldHeadActions.h"

FieldHeadS1M3::FieldHeadS1M3(QWidget* parent, QString name) : FieldHeadBase3(parent)
{
    mObserverName = name;
    FieldHeadActions::watchTakenNames(this);
    // The base signal is named explicitly because this class declares its own attributeChanged,
    // which hides it.
    connect(static_cast<FieldHeadBase1*>(this), &FieldHeadBase1::attributeChanged, this,
            &FieldHeadS1M3::in_widgetBase_attributeChanged, Qt::UniqueConnection);
}

FieldHeadS1M3* FieldHeadS1M3::setName(QString name)
{
    setObjectName(name);
    mObserverName = name;
    return this;
}

FieldHeadS1M3* FieldHeadS1M3::setFont(QFont font)
{
    mFont = font;
    FieldHeadBase3::setFont(font);
    return this;
}

void FieldHeadS1M3::appSettingChanged(QString, QString attribute, QString value)
{
    if (attribute != QLatin1String("Language"))
        return;
    mLanguage = value;
    FieldHeadBase3::setLanguage(value);
}

void FieldHeadS1M3::in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
{
    if (FieldHeadActions::route(this, mFont, mLanguage, objectName, attribute, value))
        emit attributeChanged(objectName, attribute, value);
}
