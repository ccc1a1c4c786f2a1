/*
 * Gives the shared dialog chainable setters that return the derived type, and signals raised
 * through two overridden hooks.
 */
#pragma once

#include "effects/DynamicsDialog.h"

// The expander dialog: the dynamics dialog under its own name, handles, background and
// title, with its own signals.
class ExpanderS1M1 : public DynamicsDialog
{
    Q_OBJECT

public:
    explicit ExpanderS1M1(QString name = QString(), QWidget* parent = nullptr);
    ~ExpanderS1M1() override;

    ExpanderS1M1& setName(QString name);
    ExpanderS1M1& setFont(QFont font);

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);
    // The lists and the point are non-const references, which Qt cannot queue, so receivers need a
    // direct connection and work on the emitter's own data during the call.
    void updateChart(QList<QPointF>& CurveGreen, QList<QPointF>& CurveRed, QList<QPointF>& CurveGray, QPointF& handle,
                     QString visibleHandle, QString hiddenHandle);

protected:
    void emitAttributeChanged(const QString& objectName, const QString& attribute, const QString& value) override;
    void emitUpdateChart(QList<QPointF>& green, QList<QPointF>& red, QList<QPointF>& gray, QPointF& handle,
                         const QString& visibleHandle, const QString& hiddenHandle) override;
};
