#pragma once

#include "sections/FieldInputBase1.h"
#include "strips/common/NamedObservers.h"

#include <QList>
#include <QVariantList>

class InputBase;

// The input section with its workspace part: the "Visible" list, the titles
// "Input" / "输入", and solo-in-place counting across its strips ("SoloState").
// The count never goes below 0, and a stored negative count loads as 0.
class FieldInputS1M1 : public FieldInputBase1, public NamedObservers
{
    Q_OBJECT

public:
    explicit FieldInputS1M1(QWidget* parent = nullptr, QString name = QString());
    ~FieldInputS1M1() override;

    FieldInputS1M1* setName(QString name);
    FieldInputS1M1* setWidgetList(QList<InputBase*> strips);
    FieldInputS1M1* addDefaultVisible(QList<InputBase*> strips);
    int soloCount() const { return mSoloCount; }

    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

public slots:
    void in_widgetList_attributeChanged(QString objectName, QString attribute, QString value);

private slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value);

private:
    int mSoloCount = 0;
    QList<InputBase*> mWidgetList;
    QVariantList mDefaultVisible;
};
