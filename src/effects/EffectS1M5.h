#pragma once

#include "app/AppSettingsObserver.h"
#include "effects/EffectBase.h"

#include <QFont>
#include <QList>
#include <QPointF>

class Chart;
class DialS1M1;
class QLabel;
class QLineEdit;
class QPushButton;

// The compact compressor block of the Mobile page: a remote control of the compressor
// dialog. It keeps no workspace values and sends nothing itself; its reports go to the
// dialog through the window, and the dialog's curve comes back through setCompressCurve.
class EffectS1M5 : public EffectBase, public AppSettingsObserver
{
    Q_OBJECT

public:
    struct Form
    {
        QWidget* compressWidget = nullptr;
        QPushButton* compressBypass = nullptr;
        QLineEdit* lineEditCompress = nullptr;
        Chart* widgetCompress = nullptr;
        QLabel* labelThreshold = nullptr;
        DialS1M1* dialThreshold = nullptr;
        QLabel* labelThresholdSmall = nullptr;
        QLabel* labelThresholdLarge = nullptr;
        QLabel* labelGain = nullptr;
        DialS1M1* dialGain = nullptr;
        QLabel* labelGainMin = nullptr;
        QLabel* labelGainMax = nullptr;
        QPushButton* buttonMore = nullptr;
    };

    explicit EffectS1M5(QWidget* parent = nullptr, QString name = QString());
    ~EffectS1M5() override;

    EffectS1M5& setBypass(bool bypass, bool send);
    EffectS1M5& setThreshold(float dB, bool send);
    EffectS1M5& setGain(float dB, bool send);
    EffectS1M5& setFont(QFont font);
    EffectS1M5& setName(QString name);
    EffectS1M5& updateBypassImage(bool bypass);

    void pushStateToDevice() override {}
    void appSettingChanged(QString objectName, QString attribute, QString value) override;
    const Form& form() const { return mUi; }

public slots:
    void setCompressCurve(QList<QPointF>& CurveGreen, QList<QPointF>& CurveRed, QList<QPointF>& CurveGray,
                          QPointF& handle, const QString& visibleHandle, const QString& hiddenHandle);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void report(const QString& attribute, const QString& value);

    Form mUi;
    QFont mFont;
};
