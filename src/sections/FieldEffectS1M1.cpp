/*
 * Connects the section base's changes to this class and passes setting changes on to
 * applyLanguage.
 */
#include "sections/FieldEffectS1M1.h"

FieldEffectS1M1::FieldEffectS1M1(QWidget* parent, QString name) : PlainStripSection(parent, name)
{
    // Named through FieldSectionBase because this class's own attributeChanged hides the inherited
    // one.
    connect(static_cast<FieldSectionBase*>(this), &FieldSectionBase::attributeChanged, this,
            &FieldEffectS1M1::in_widgetBase_attributeChanged);
}

FieldEffectS1M1::~FieldEffectS1M1() = default;

void FieldEffectS1M1::appSettingChanged(QString, QString attribute, QString value)
{
    applyLanguage(attribute, value, QStringLiteral("FX"), QStringLiteral("效果"));
}
