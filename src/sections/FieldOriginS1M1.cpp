#include "sections/FieldOriginS1M1.h"

#include "strips/common/StripBase.h"

FieldOriginS1M1::FieldOriginS1M1(QWidget* parent, QString name) : FieldOriginBase1(parent)
{
    setObserverNames(name);
    connect(static_cast<FieldSectionBase*>(this), &FieldSectionBase::attributeChanged, this,
            &FieldOriginS1M1::in_widgetBase_attributeChanged);
}

FieldOriginS1M1::~FieldOriginS1M1() = default;

FieldOriginS1M1* FieldOriginS1M1::setName(QString name)
{
    setObjectName(name);
    setObserverNames(name);
    return this;
}

FieldOriginS1M1* FieldOriginS1M1::setWidgetList(QList<StripBase*> strips)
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

FieldOriginS1M1* FieldOriginS1M1::addDefaultVisible(QList<StripBase*> strips)
{
    for (StripBase* strip : strips)
        if (strip)
            mDefaultVisible.append(strip->defaultName());
    return this;
}

void FieldOriginS1M1::loadFromWorkspace()
{
    loadPlainVisible(this, mDefaultVisible);
}

// The rows have no title: no setting changes them.
void FieldOriginS1M1::appSettingChanged(QString, QString, QString) {}

void FieldOriginS1M1::in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
{
    if (attribute == QLatin1String("Visible"))
        keepVisible(this, QStringLiteral("Visible"), objectName, value);
}

void FieldOriginS1M1::in_widgetList_attributeChanged(QString, QString, QString) {}
