#pragma once

#include "sections/FieldLoopbackBase1.h"
#include "strips/common/NamedObservers.h"

#include <QList>
#include <QVariantList>

class LoopbackBase;

// The loopback strips' section with its workspace part: the "Visible" list and the titles
// "Loopback" / "内录".
class FieldLoopbackS1M1 : public FieldLoopbackBase1, public NamedObservers
{
    Q_OBJECT

public:
    explicit FieldLoopbackS1M1(QWidget* parent = nullptr, QString name = QString());
    ~FieldLoopbackS1M1() override;

    FieldLoopbackS1M1* setName(QString name);
    FieldLoopbackS1M1* setWidgetList(QList<LoopbackBase*> strips);
    FieldLoopbackS1M1* addDefaultVisible(QList<LoopbackBase*> strips);

    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

private slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value);
    void in_widgetList_attributeChanged(QString objectName, QString attribute, QString value);

private:
    QList<LoopbackBase*> mWidgetList;
    QVariantList mDefaultVisible;
};
