/*
 * Titles a strip row from a per-language table: setLanguageTexts() only stores the table, and the
 * next "Language" setting looks the title up.
 */
#include "sections/FieldOriginS1M2.h"

FieldOriginS1M2::FieldOriginS1M2(QWidget* parent, QString name) : PlainStripSection(parent, name)
{
    // The class declares its own attributeChanged, so the cast picks the base's signal.
    connect(static_cast<FieldSectionBase*>(this), &FieldSectionBase::attributeChanged, this,
            &FieldOriginS1M2::in_widgetBase_attributeChanged);
}

FieldOriginS1M2::~FieldOriginS1M2() = default;

FieldOriginS1M2* FieldOriginS1M2::setLanguageTexts(LanguageTexts texts)
{
    mLanguageTexts = std::move(texts);
    return this;
}

void FieldOriginS1M2::appSettingChanged(QString, QString attribute, QString value)
{
    if (attribute != QLatin1String("Language"))
        return;
    // A language or key missing from the table leaves the title empty.
    setTitle(mLanguageTexts.value(value).value(QStringLiteral("FieldTitle")));
}
