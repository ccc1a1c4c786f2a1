#include "sections/FieldOriginS2M1.h"

#include "strips/common/StripBase.h"

FieldOriginS2M1::FieldOriginS2M1(QWidget* parent, QString name) : FieldOriginBase2(parent)
{
    setObserverNames(name);
    connect(static_cast<FieldSectionBase*>(this), &FieldSectionBase::attributeChanged, this,
            &FieldOriginS2M1::in_widgetBase_attributeChanged);
}

FieldOriginS2M1::~FieldOriginS2M1() = default;

FieldOriginS2M1* FieldOriginS2M1::setName(QString name)
{
    setObjectName(name);
    setObserverNames(name);
    return this;
}

FieldOriginS2M1* FieldOriginS2M1::setWidgetList(QList<StripBase*> strips)
{
    mWidgetList = strips;
    setStripRow(strips, SLOT(in_widgetList_attributeChanged(QString, QString, QString)));
    return this;
}

FieldOriginS2M1* FieldOriginS2M1::addDefaultVisible(QList<StripBase*> strips)
{
    appendDefaultNames(mDefaultVisible, strips);
    return this;
}

void FieldOriginS2M1::loadFromWorkspace()
{
    loadPlainVisible(this, mDefaultVisible);
}

// The column has no title: no setting changes it.
void FieldOriginS2M1::appSettingChanged(QString, QString, QString) {}

void FieldOriginS2M1::in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
{
    if (attribute == QLatin1String("Visible"))
        keepVisible(this, QStringLiteral("Visible"), objectName, value);
}

void FieldOriginS2M1::in_widgetList_attributeChanged(QString, QString, QString) {}
