/*
 * Sets the output row's title on a language change and routes the base's visibility reports to
 * this class's slot.
 */
#include "sections/FieldOutputS1M1.h"

FieldOutputS1M1::FieldOutputS1M1(QWidget* parent, QString name) : PlainStripSection(parent, name)
{
    connect(static_cast<FieldSectionBase*>(this), &FieldSectionBase::attributeChanged, this,
            &FieldOutputS1M1::in_widgetBase_attributeChanged);
}

FieldOutputS1M1::~FieldOutputS1M1() = default;

void FieldOutputS1M1::appSettingChanged(QString, QString attribute, QString value)
{
    // Other languages leave the present title.
    applyLanguage(attribute, value, QStringLiteral("Output"), QStringLiteral("输出"));
}
