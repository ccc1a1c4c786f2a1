#pragma once

#include "sections/FieldOriginBase3.h"
#include "sections/PlainStripSection.h"
#include "strips/common/StripBase.h"

#include <QHash>

// The Mobile page's titled strip rows with their workspace part: the "Visible" list and
// a title taken from a per-language text table (key "FieldTitle").
class FieldOriginS1M2 : public PlainStripSection<FieldOriginS1M2, FieldOriginBase3, StripBase>
{
    Q_OBJECT

public:
    using LanguageTexts = QHash<QString, QHash<QString, QString>>;

    explicit FieldOriginS1M2(QWidget* parent = nullptr, QString name = QString());
    ~FieldOriginS1M2() override;

    FieldOriginS1M2* setLanguageTexts(LanguageTexts texts);

    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

public slots:
    void in_widgetList_attributeChanged(QString, QString, QString) {}

private slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
    {
        keepVisibleList(objectName, attribute, value);
    }

private:
    LanguageTexts mLanguageTexts;
};
