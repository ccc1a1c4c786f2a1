#include "sections/FieldOutputS1M1.h"

#include "strips/origin/OutputBase.h"

FieldOutputS1M1::FieldOutputS1M1(QWidget* parent, QString name) : FieldOutputBase1(parent)
{
    setObserverNames(name);
    connect(static_cast<FieldSectionBase*>(this), &FieldSectionBase::attributeChanged, this,
            &FieldOutputS1M1::in_widgetBase_attributeChanged);
}

FieldOutputS1M1::~FieldOutputS1M1() = default;

FieldOutputS1M1* FieldOutputS1M1::setName(QString name)
{
    setObjectName(name);
    setObserverNames(name);
    return this;
}

FieldOutputS1M1* FieldOutputS1M1::setWidgetList(QList<OutputBase*> strips)
{
    mWidgetList = strips;
    setStripRow(QList<StripBase*>(strips.cbegin(), strips.cend()),
                SLOT(in_widgetList_attributeChanged(QString, QString, QString)));
    return this;
}

FieldOutputS1M1* FieldOutputS1M1::addDefaultVisible(QList<OutputBase*> strips)
{
    appendDefaultNames(mDefaultVisible, QList<StripBase*>(strips.cbegin(), strips.cend()));
    return this;
}

void FieldOutputS1M1::loadFromWorkspace()
{
    loadPlainVisible(this, mDefaultVisible);
}

void FieldOutputS1M1::appSettingChanged(QString, QString attribute, QString value)
{
    applyLanguage(attribute, value, QStringLiteral("Output"), QStringLiteral("输出"));
}

void FieldOutputS1M1::in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
{
    if (attribute == QLatin1String("Visible"))
        keepVisible(this, QStringLiteral("Visible"), objectName, value);
}

void FieldOutputS1M1::in_widgetList_attributeChanged(QString, QString, QString) {}
