#include "sections/FieldOriginS2M1.h"

FieldOriginS2M1::FieldOriginS2M1(QWidget* parent, QString name) : PlainStripSection(parent, name)
{
    connect(static_cast<FieldSectionBase*>(this), &FieldSectionBase::attributeChanged, this,
            &FieldOriginS2M1::in_widgetBase_attributeChanged);
}

FieldOriginS2M1::~FieldOriginS2M1() = default;

// The column has no title: no setting changes it.
void FieldOriginS2M1::appSettingChanged(QString, QString, QString) {}
