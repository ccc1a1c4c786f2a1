#pragma once

#include "sections/FieldOriginBase3.h"
#include "strips/common/NamedObservers.h"

#include <QHash>
#include <QList>
#include <QVariantList>

class StripBase;

// The Mobile page's titled strip rows with their workspace part: the "Visible" list and
// a title taken from a per-language text table (key "FieldTitle").
class FieldOriginS1M2 : public FieldOriginBase3, public NamedObservers
{
    Q_OBJECT

public:
    using LanguageTexts = QHash<QString, QHash<QString, QString>>;

    explicit FieldOriginS1M2(QWidget* parent = nullptr, QString name = QString());
    ~FieldOriginS1M2() override;

    FieldOriginS1M2* setName(QString name);
    FieldOriginS1M2* setLanguageTexts(LanguageTexts texts);
    FieldOriginS1M2* setWidgetList(QList<StripBase*> strips);
    FieldOriginS1M2* addDefaultVisible(QList<StripBase*> strips);

    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

private slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value);
    void in_widgetList_attributeChanged(QString objectName, QString attribute, QString value);

private:
    LanguageTexts mLanguageTexts;
    QList<StripBase*> mWidgetList;
    QVariantList mDefaultVisible;
};
