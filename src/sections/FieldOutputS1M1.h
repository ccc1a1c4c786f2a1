/*
 * Joins the output strips' row to its workspace part: a strip hidden or added back makes the base
 * emit "Visible" with "0" or "1", and the private slot passes that to keepVisibleList().
 */
#pragma once

#include "sections/FieldOutputBase1.h"
#include "sections/PlainStripSection.h"
#include "strips/origin/OutputBase.h"

// The output strips' section with its workspace part: the "Visible" list and the titles
// "Output" / "输出".
class FieldOutputS1M1 : public PlainStripSection<FieldOutputS1M1, FieldOutputBase1, OutputBase>
{
    Q_OBJECT

public:
    explicit FieldOutputS1M1(QWidget* parent = nullptr, QString name = QString());
    ~FieldOutputS1M1() override;

    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    // Separate from the base signal of this name, which the constructor reaches by a cast.
    void attributeChanged(QString objectName, QString attribute, QString value);

public slots:
    void in_widgetList_attributeChanged(QString, QString, QString) {}

private slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
    {
        keepVisibleList(objectName, attribute, value);
    }
};
