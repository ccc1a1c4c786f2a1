#include "sections/FieldOriginS1M1.h"

FieldOriginS1M1::FieldOriginS1M1(QWidget* parent, QString name) : PlainStripSection(parent, name)
{
    connect(static_cast<FieldSectionBase*>(this), &FieldSectionBase::attributeChanged, this,
            &FieldOriginS1M1::in_widgetBase_attributeChanged);
}

FieldOriginS1M1::~FieldOriginS1M1() = default;

// The rows have no title: no setting changes them.
void FieldOriginS1M1::appSettingChanged(QString, QString, QString) {}
