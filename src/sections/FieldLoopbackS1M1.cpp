/*
 * Connects the base section's reports to the slot that keeps the visible list, and supplies the
 * two titles for language changes. The rest comes from PlainStripSection.
 */
#include "sections/FieldLoopbackS1M1.h"

FieldLoopbackS1M1::FieldLoopbackS1M1(QWidget* parent, QString name) : PlainStripSection(parent, name)
{
    connect(static_cast<FieldSectionBase*>(this), &FieldSectionBase::attributeChanged, this,
            &FieldLoopbackS1M1::in_widgetBase_attributeChanged);
}

FieldLoopbackS1M1::~FieldLoopbackS1M1() = default;

void FieldLoopbackS1M1::appSettingChanged(QString, QString attribute, QString value)
{
    applyLanguage(attribute, value, QStringLiteral("Loopback"), QStringLiteral("内录"));
}
