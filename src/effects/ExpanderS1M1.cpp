/*
 * Supplies DynamicsDialog with the expander's names, pictures and titles, and turns the base's two
 * emit hooks into this class's signals. The setters forward to the base and return this object, so
 * calls can be chained.
 */
#include "effects/ExpanderS1M1.h"

namespace {
// The texts are matched to Style by position, so their order must follow its declaration.
DynamicsDialog::Style dialogStyle()
{
    return {QStringLiteral("ExpanderS1M1"),
            QStringLiteral("ExpanderS1M1Default"),
            QStringLiteral("ExpanderS1M1Default1"),
            QStringLiteral(":/Icon/ExpanderBackground.svg"),
            QStringLiteral("EXP"),
            QStringLiteral("扩展器")};
}
} // namespace

ExpanderS1M1::ExpanderS1M1(QString name, QWidget* parent) : DynamicsDialog(dialogStyle(), name, parent)
{
}

ExpanderS1M1::~ExpanderS1M1() = default;

ExpanderS1M1& ExpanderS1M1::setName(QString name)
{
    applyName(name);
    return *this;
}

ExpanderS1M1& ExpanderS1M1::setFont(QFont font)
{
    applyFont(font);
    return *this;
}

void ExpanderS1M1::emitAttributeChanged(const QString& objectName, const QString& attribute, const QString& value)
{
    emit attributeChanged(objectName, attribute, value);
}

void ExpanderS1M1::emitUpdateChart(QList<QPointF>& green, QList<QPointF>& red, QList<QPointF>& gray, QPointF& handle,
                                  const QString& visibleHandle, const QString& hiddenHandle)
{
    emit updateChart(green, red, gray, handle, visibleHandle, hiddenHandle);
}
