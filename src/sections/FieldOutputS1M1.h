#pragma once

#include "sections/FieldOutputBase1.h"
#include "strips/common/NamedObservers.h"

#include <QList>
#include <QVariantList>

class OutputBase;

// The output strips' section with its workspace part: the "Visible" list and the titles
// "Output" / "输出".
class FieldOutputS1M1 : public FieldOutputBase1, public NamedObservers
{
    Q_OBJECT

public:
    explicit FieldOutputS1M1(QWidget* parent = nullptr, QString name = QString());
    ~FieldOutputS1M1() override;

    FieldOutputS1M1* setName(QString name);
    FieldOutputS1M1* setWidgetList(QList<OutputBase*> strips);
    FieldOutputS1M1* addDefaultVisible(QList<OutputBase*> strips);

    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

private slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value);
    void in_widgetList_attributeChanged(QString objectName, QString attribute, QString value);

private:
    QList<OutputBase*> mWidgetList;
    QVariantList mDefaultVisible;
};
