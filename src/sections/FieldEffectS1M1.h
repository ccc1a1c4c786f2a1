#pragma once

#include "sections/FieldEffectBase1.h"
#include "strips/common/NamedObservers.h"

#include <QList>
#include <QVariantList>

class StripBase;

// The effect strips' section with its workspace part: the "Visible" list and the titles
// "FX" / "效果".
class FieldEffectS1M1 : public FieldEffectBase1, public NamedObservers
{
    Q_OBJECT

public:
    explicit FieldEffectS1M1(QWidget* parent = nullptr, QString name = QString());
    ~FieldEffectS1M1() override;

    FieldEffectS1M1* setName(QString name);
    FieldEffectS1M1* setWidgetList(QList<StripBase*> strips);
    FieldEffectS1M1* addDefaultVisible(QList<StripBase*> strips);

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
