/*
 * Listens to the base header's reports, lets FieldHeadActions carry them out and emits its own
 * signal for those that route() returns true for.
 */
#include "sections/FieldHeadS1M1.h"

#include "sections/FieldHeadActions.h"

FieldHeadS1M1::FieldHeadS1M1(QWidget* parent, QString name) : FieldHeadBase1(parent)
{
    mObserverName = name;
    FieldHeadActions::watchTakenNames(this);
    // The base signal is named explicitly because this class declares one with the same name.
    // Connecting that one would make the slot trigger itself.
    connect(static_cast<FieldHeadBase1*>(this), &FieldHeadBase1::attributeChanged, this,
            &FieldHeadS1M1::in_widgetBase_attributeChanged, Qt::UniqueConnection);
}

FieldHeadS1M1* FieldHeadS1M1::setName(QString name)
{
    setObjectName(name);
    mObserverName = name;
    return this;
}

// Not virtual: a call through a base pointer would leave this class's mFont, which route() gets,
// unchanged.
FieldHeadS1M1* FieldHeadS1M1::setFont(QFont font)
{
    mFont = font;
    FieldHeadBase1::setFont(font);
    return this;
}

void FieldHeadS1M1::appSettingChanged(QString, QString attribute, QString value)
{
    if (attribute != QLatin1String("Language"))
        return;
    mLanguage = value;
    FieldHeadBase1::setLanguage(value);
}

void FieldHeadS1M1::in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
{
    if (FieldHeadActions::route(this, mFont, mLanguage, objectName, attribute, value))
        emit attributeChanged(objectName, attribute, value);
}
