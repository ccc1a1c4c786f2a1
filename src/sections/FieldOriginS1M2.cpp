#include "sections/FieldOriginS1M2.h"

#include "strips/common/StripBase.h"

FieldOriginS1M2::FieldOriginS1M2(QWidget* parent, QString name) : FieldOriginBase3(parent)
{
    setObserverNames(name);
    connect(static_cast<FieldSectionBase*>(this), &FieldSectionBase::attributeChanged, this,
            &FieldOriginS1M2::in_widgetBase_attributeChanged);
}

FieldOriginS1M2::~FieldOriginS1M2() = default;

FieldOriginS1M2* FieldOriginS1M2::setName(QString name)
{
    setObjectName(name);
    setObserverNames(name);
    return this;
}

FieldOriginS1M2* FieldOriginS1M2::setWidgetList(QList<StripBase*> strips)
{
    mWidgetList = strips;
    QList<StripBase*> all;
    for (StripBase* strip : strips) {
        if (!strip)
            continue;
        if (mAdditionVisible)
            strip->setClosable(true);
        connect(strip, SIGNAL(attributeChanged(QString, QString, QString)), this,
                SLOT(in_widgetList_attributeChanged(QString, QString, QString)), Qt::UniqueConnection);
        all.append(strip);
    }
    setWidgetListAll(all);
    return this;
}

FieldOriginS1M2* FieldOriginS1M2::addDefaultVisible(QList<StripBase*> strips)
{
    for (StripBase* strip : strips)
        if (strip)
            mDefaultVisible.append(strip->defaultName());
    return this;
}

void FieldOriginS1M2::loadFromWorkspace()
{
    loadPlainVisible(this, mDefaultVisible);
}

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

void FieldOriginS1M2::in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
{
    if (attribute == QLatin1String("Visible"))
        keepVisible(this, QStringLiteral("Visible"), objectName, value);
}

void FieldOriginS1M2::in_widgetList_attributeChanged(QString, QString, QString) {}
