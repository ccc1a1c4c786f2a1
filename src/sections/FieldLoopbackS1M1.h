/*
 * Puts the Qt signal and slots into a concrete class on top of the PlainStripSection template,
 * since moc does not accept Q_OBJECT in class templates. Base reports go to keepVisibleList.
 */
#pragma once

#include "sections/FieldLoopbackBase1.h"
#include "sections/PlainStripSection.h"
#include "strips/mixer/LoopbackBase.h"

// The loopback strips' section with its workspace part: the "Visible" list and the titles
// "Loopback" / "内录".
class FieldLoopbackS1M1 : public PlainStripSection<FieldLoopbackS1M1, FieldLoopbackBase1, LoopbackBase>
{
    Q_OBJECT

public:
    explicit FieldLoopbackS1M1(QWidget* parent = nullptr, QString name = QString());
    ~FieldLoopbackS1M1() override;

    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

public slots:
    // Strip reports are dropped, as this section keeps no solo count.
    void in_widgetList_attributeChanged(QString, QString, QString) {}

private slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
    {
        keepVisibleList(objectName, attribute, value);
    }
};
