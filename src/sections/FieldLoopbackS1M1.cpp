#include "sections/FieldLoopbackS1M1.h"

#include "strips/mixer/LoopbackBase.h"

FieldLoopbackS1M1::FieldLoopbackS1M1(QWidget* parent, QString name) : FieldLoopbackBase1(parent)
{
    setObserverNames(name);
    connect(static_cast<FieldSectionBase*>(this), &FieldSectionBase::attributeChanged, this,
            &FieldLoopbackS1M1::in_widgetBase_attributeChanged);
}

FieldLoopbackS1M1::~FieldLoopbackS1M1() = default;

FieldLoopbackS1M1* FieldLoopbackS1M1::setName(QString name)
{
    setObjectName(name);
    setObserverNames(name);
    return this;
}

FieldLoopbackS1M1* FieldLoopbackS1M1::setWidgetList(QList<LoopbackBase*> strips)
{
    mWidgetList = strips;
    setStripRow(QList<StripBase*>(strips.cbegin(), strips.cend()),
                SLOT(in_widgetList_attributeChanged(QString, QString, QString)));
    return this;
}

FieldLoopbackS1M1* FieldLoopbackS1M1::addDefaultVisible(QList<LoopbackBase*> strips)
{
    appendDefaultNames(mDefaultVisible, QList<StripBase*>(strips.cbegin(), strips.cend()));
    return this;
}

void FieldLoopbackS1M1::loadFromWorkspace()
{
    loadPlainVisible(this, mDefaultVisible);
}

void FieldLoopbackS1M1::appSettingChanged(QString, QString attribute, QString value)
{
    applyLanguage(attribute, value, QStringLiteral("Loopback"), QStringLiteral("内录"));
}

void FieldLoopbackS1M1::in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
{
    if (attribute == QLatin1String("Visible"))
        keepVisible(this, QStringLiteral("Visible"), objectName, value);
}

void FieldLoopbackS1M1::in_widgetList_attributeChanged(QString, QString, QString) {}
