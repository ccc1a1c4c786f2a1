/*
 * Gives the shared dynamics dialog its compressor names, pictures and titles, and turns the base
 * class's emit hooks into this class's own signals. The setters return the dialog itself so that
 * calls can be chained.
 */
#include "effects/CompressorS1M1.h"

namespace {
DynamicsDialog::Style dialogStyle()
{
    // The values are matched to Style's fields by position. The handle names must differ, because
    // the base class shows one handle while it hides the other.
    return {QStringLiteral("CompressorS1M1"),
            QStringLiteral("CompressorS1M1Default"),
            QStringLiteral("CompressorS1M1Default1"),
            QStringLiteral(":/Icon/CompressorBackground.svg"),
            QStringLiteral("COMP"),
            QStringLiteral("压缩器")};
}
} // namespace

CompressorS1M1::CompressorS1M1(QString name, QWidget* parent) : DynamicsDialog(dialogStyle(), name, parent)
{
}

CompressorS1M1::~CompressorS1M1() = default;

CompressorS1M1& CompressorS1M1::setName(QString name)
{
    applyName(name);
    return *this;
}

CompressorS1M1& CompressorS1M1::setFont(QFont font)
{
    applyFont(font);
    return *this;
}

void CompressorS1M1::emitAttributeChanged(const QString& objectName, const QString& attribute, const QString& value)
{
    emit attributeChanged(objectName, attribute, value);
}

void CompressorS1M1::emitUpdateChart(QList<QPointF>& green, QList<QPointF>& red, QList<QPointF>& gray, QPointF& handle,
                                  const QString& visibleHandle, const QString& hiddenHandle)
{
    emit updateChart(green, red, gray, handle, visibleHandle, hiddenHandle);
}
