#pragma once

#include "app/AppSettingsObserver.h"
#include "app/WorkspaceObserver.h"
#include "dialogs/HeaderDialog.h"
#include "widgets/gauges/MeterRefresh.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

#include <utility>

class Chart;
class CompressorTool;
class DialS1M5;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class VolumeMeterS1M1;
class VolumeMeterS1M6;

// The dialog of the device's dynamics processors (compressor, expander): a switch, six
// dials, automatic make-up gain, input and output meters with a gain-reduction bar, and
// the static curve with the handle at the current input level. The values live in the
// workspace group named after the dialog; user changes and setters called with send leave
// as attribute triples. The public classes name themselves, their chart handles, their
// background and title, and carry their own signals.
class DynamicsDialog : public HeaderDialog, public AppSettingsObserver, public WorkspaceObserver
{
    Q_OBJECT

public:
    // What tells the two dialogs apart.
    struct Style
    {
        QString formName;
        QString handle;
        QString handle1;
        QString background;
        QString title;
        QString titleChinese;
    };

    // The form's widgets; the eight controls carry their workspace keys as object names.
    struct Form
    {
        QWidget* widgetTop = nullptr;
        QHBoxLayout* headerLayout = nullptr;
        QPushButton* buttonSwitch = nullptr;
        QLabel* labelTitle = nullptr;
        QPushButton* buttonClose = nullptr;
        QWidget* bottomWidget = nullptr;
        QWidget* meterWidget = nullptr;
        VolumeMeterS1M6* volumeLeft = nullptr;
        QProgressBar* compressMeter = nullptr;
        Chart* compressorChart = nullptr;
        VolumeMeterS1M1* volumeRight = nullptr;
        DialS1M5* dialThreshold = nullptr;
        DialS1M5* dialAttack = nullptr;
        DialS1M5* dialGain = nullptr;
        DialS1M5* dialRatio = nullptr;
        DialS1M5* dialRelease = nullptr;
        DialS1M5* dialMix = nullptr;
        QLabel* labelThreshold = nullptr;
        QLabel* labelAttack = nullptr;
        QLabel* labelGain = nullptr;
        QLabel* labelRatio = nullptr;
        QLabel* labelRelease = nullptr;
        QLabel* labelMix = nullptr;
        QPushButton* buttonAuto = nullptr;
    };

    ~DynamicsDialog() override;

    // count whole numbers from min to max along a logarithmic curve through middle at the
    // half-way entry; never falling.
    static QList<float> logValueList(int min, int max, int middle, int count);
    // 1.0 ... 4.0 in tenths, then geometric steps up to 51 (the infinite ratio).
    static QList<float> ratioValueList();
    // The ratio that travels for the top entry of the Ratio dial.
    static constexpr double InfiniteRatio = 1e6;

    void setScaleFactor(double factor);
    void setSwitch(bool on, bool send);
    void setThreshold(double dB, bool send);
    void setAttack(double ms, bool send);
    void setRelease(double ms, bool send);
    void setRatio(double ratio, bool send);
    void setGain(double dB, bool send);
    void setGainAuto(bool on, bool send);
    void setMix(double value, bool send);
    void setInputLevel(int level);
    void setInputBackLevel(int level);
    void setOutputBackLevel(int level);
    void setGainReduction(int level);

    void appSettingChanged(QString objectName, QString attribute, QString value) override;
    void loadFromWorkspace() override;

    // The chart, the output meter and the listeners of updateChart brought up to date now.
    // A value the dialog takes does this itself; the levels' effects follow at the next
    // shared meter frame.
    void flushChart();

    const CompressorTool& tool() const { return *mTool; }
    const Form& form() const { return mUi; }
    double scaleFactor() const { return mScaleFactor; }

signals:
    // A value the dialog took and stored without sending it (a device report, or a value
    // such a report changed with it), for the other views of the value to follow.
    void attributeShown(QString objectName, QString attribute, QString value);

protected:
    DynamicsDialog(const Style& style, const QString& name, QWidget* parent);

    void applyName(const QString& name);
    void applyFont(const QFont& font) { mFont = font; }

    // The deriving class emits its own signals.
    virtual void emitAttributeChanged(const QString& objectName, const QString& attribute, const QString& value) = 0;
    virtual void emitUpdateChart(QList<QPointF>& green, QList<QPointF>& red, QList<QPointF>& gray, QPointF& handle,
                                 const QString& visibleHandle, const QString& hiddenHandle) = 0;

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void adjustLayout() override;

private:
    void buildForm();
    void setUpControls();
    void saveAttribute(const QString& key, double value, bool send);
    void saveAttribute(const QString& key, float value, bool send);
    void saveAttribute(const QString& key, bool value, bool send);
    void onDialValueChanged(DialS1M5* dial, float value);
    void onSwitchClicked(bool checked);
    void onGainAutoClicked(bool checked);
    void autoGainToDial();
    // While Auto is on, the Gain dial and the stored "Gain" follow the model's make-up gain.
    void followAutoGain(bool send);
    void applyRatio(double ratio);
    static double showHeld(DialS1M5* dial, double value);
    // The model is current at once. After a value (a setter, a dial, Auto) the chart, the
    // output meter and updateChart follow at once (flushChart), so that whatever is painted
    // next shows the new curve; after a level report they follow at the next shared meter
    // frame (refreshChart), so they move at the pace of the meters however many reports
    // arrive. A workspace load brings the chart up to date once, after its last value. A hidden dialog leaves its own chart as it is and brings it up to date when it
    // is shown; updateChart follows either way.
    void refreshChart();
    void chartAfterValue();
    void drawChart();
    // The names of the handle shown and the handle hidden: the red one while the level
    // lies on the red part of the curve.
    std::pair<QString, QString> handleNames() const;

    class ChartFrame : public MeterRefresh::Client
    {
    public:
        explicit ChartFrame(DynamicsDialog& dialog) : mDialog(dialog) {}
        ~ChartFrame() = default;

    private:
        void frameDue() override { mDialog.flushChart(); }
        DynamicsDialog& mDialog;
    };

    Style mStyle;
    Form mUi;
    double mScaleFactor = 1.0;
    QWidget* mWidget = nullptr;
    QFont mFont;
    QList<QObject*> mDials;
    CompressorTool* mTool = nullptr;
    ChartFrame mChartFrame{*this};
    bool mChartBehind = false;
    bool mLoadingValues = false;
    int mPendingReduction = -1;
};
