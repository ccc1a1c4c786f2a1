#pragma once

#include "sections/FieldOriginBase1.h"
#include "strips/common/NamedObservers.h"

#include <QList>
#include <QVariantList>

class StripBase;

// The Easy page's untitled strip rows with their workspace part: the "Visible" list.
class FieldOriginS1M1 : public FieldOriginBase1, public NamedObservers
{
    Q_OBJECT

public:
    explicit FieldOriginS1M1(QWidget* parent = nullptr, QString name = QString());
    ~FieldOriginS1M1() override;

    FieldOriginS1M1* setName(QString name);
    FieldOriginS1M1* setWidgetList(QList<StripBase*> strips);
    FieldOriginS1M1* addDefaultVisible(QList<StripBase*> strips);

    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

private slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value);
    void in_widgetList_attributeChanged(QString objectName, QString attribute, QString value);

private:
    QList<StripBase*> mWidgetList;
    QVariantList mDefaultVisible;
};
