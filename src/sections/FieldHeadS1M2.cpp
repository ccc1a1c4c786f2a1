/*
 * Filters the reports of the plain header: a chosen sample rate or buffer size goes to the driver,
 * a settings click goes upward, and anything else is dropped. It follows the "Language" setting
 * through appSettingChanged().
 */
#include "sections/FieldHeadS1M2.h"

#include "sections/FieldHeadActions.h"

FieldHeadS1M2::FieldHeadS1M2(QWidget* parent, QString name) : FieldHeadBase2(parent)
{
    mObserverName = name;
    // Connects the base class's signal, not the one of the same name declared here, which the slot
    // itself emits.
    connect(static_cast<FieldHeadBase2*>(this), &FieldHeadBase2::attributeChanged, this,
            &FieldHeadS1M2::in_widgetBase_attributeChanged, Qt::UniqueConnection);
}

FieldHeadS1M2* FieldHeadS1M2::setName(QString name)
{
    setObjectName(name);
    mObserverName = name;
    return this;
}

void FieldHeadS1M2::appSettingChanged(QString, QString attribute, QString value)
{
    if (attribute == QLatin1String("Language"))
        FieldHeadBase2::setLanguage(value);
}

// An audio report with another attribute also reaches the second test and fails it there, because
// its object name is not "SystemSettings".
void FieldHeadS1M2::in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
{
    const bool audio = objectName == QLatin1String("SampleRate") || objectName == QLatin1String("BufferSize");
    if (audio && attribute == QLatin1String("ItemChanged"))
        FieldHeadActions::applyAudioChoice(objectName, value);
    else if (objectName == QLatin1String("SystemSettings") && attribute == QLatin1String("Clicked"))
        emit attributeChanged(objectName, attribute, value);
}
