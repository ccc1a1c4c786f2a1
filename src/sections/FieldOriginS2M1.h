#pragma once

#include "sections/FieldOriginBase2.h"
#include "strips/common/NamedObservers.h"

#include <QList>
#include <QVariantList>

class StripBase;

// The origin strip column with its workspace part: the "Visible" list.
class FieldOriginS2M1 : public FieldOriginBase2, public NamedObservers
{
    Q_OBJECT

public:
    explicit FieldOriginS2M1(QWidget* parent = nullptr, QString name = QString());
    ~FieldOriginS2M1() override;

    FieldOriginS2M1* setName(QString name);
    FieldOriginS2M1* setWidgetList(QList<StripBase*> strips);
    FieldOriginS2M1* addDefaultVisible(QList<StripBase*> strips);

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
