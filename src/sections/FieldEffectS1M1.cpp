#include "sections/FieldEffectS1M1.h"

#include "strips/common/StripBase.h"

FieldEffectS1M1::FieldEffectS1M1(QWidget* parent, QString name) : FieldEffectBase1(parent)
{
    setObserverNames(name);
    connect(static_cast<FieldSectionBase*>(this), &FieldSectionBase::attributeChanged, this,
            &FieldEffectS1M1::in_widgetBase_attributeChanged);
}

FieldEffectS1M1::~FieldEffectS1M1() = default;

FieldEffectS1M1* FieldEffectS1M1::setName(QString name)
{
    setObjectName(name);
    setObserverNames(name);
    return this;
}

FieldEffectS1M1* FieldEffectS1M1::setWidgetList(QList<StripBase*> strips)
{
    mWidgetList = strips;
    setStripRow(strips, SLOT(in_widgetList_attributeChanged(QString, QString, QString)));
    return this;
}

FieldEffectS1M1* FieldEffectS1M1::addDefaultVisible(QList<StripBase*> strips)
{
    appendDefaultNames(mDefaultVisible, strips);
    return this;
}

void FieldEffectS1M1::loadFromWorkspace()
{
    loadPlainVisible(this, mDefaultVisible);
}

void FieldEffectS1M1::appSettingChanged(QString, QString attribute, QString value)
{
    applyLanguage(attribute, value, QStringLiteral("FX"), QStringLiteral("效果"));
}

void FieldEffectS1M1::in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
{
    if (attribute == QLatin1String("Visible"))
        keepVisible(this, QStringLiteral("Visible"), objectName, value);
}

void FieldEffectS1M1::in_widgetList_attributeChanged(QString, QString, QString) {}
