/*
 * Runs a dynamics effect's dialog: six dials, a switch and an Auto button around a chart, with
 * CompressorTool computing the curve. User input arrives in the on... handlers and outside values
 * in the setters; both update the tool, store the value through saveAttribute and redraw through
 * chartAfterValue. Levels take a separate path, refreshChart, which can wait for the meter frame.
 * Derived classes supply the Style and turn the emit hooks into signals. loadFromWorkspace replays
 * the stored values through the setters in an order that keeps the Auto state intact.
 */
#include "effects/DynamicsDialog.h"

#include "app/GlobalFont.h"
#include "effects/CompressorTool.h"
#include "effects/StoredValue.h"
#include "strips/common/StripKeys.h"
#include "widgets/gauges/Chart.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/VolumeMeterS1M1.h"
#include "widgets/gauges/VolumeMeterS1M6.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace {

using StripKeys::kSwitch;
const QString kGainAuto = QStringLiteral("GainAuto");
const QString kThreshold = QStringLiteral("Threshold");
const QString kAttack = QStringLiteral("Attack");
const QString kDynamicsGain = QStringLiteral("Gain");
const QString kRatio = QStringLiteral("Ratio");
const QString kRelease = QStringLiteral("Release");
const QString kMix = QStringLiteral("Mix");

constexpr double kDefaultThreshold = -30;
constexpr double kDefaultAttack = 5;
constexpr double kDefaultGain = 0;
constexpr double kDefaultRatio = 4;
constexpr double kDefaultRelease = 200;
constexpr double kDefaultMix = 100;

QSpacerItem* dynamicsSpacer(Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum)
                                         : new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

QVBoxLayout* zeroBox()
{
    auto* box = new QVBoxLayout;
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    return box;
}

int fit(const QFont& font, double height)
{
    // The floor of 1 keeps the point size valid when the height is too small for any text.
    return std::max(1, GlobalFont::fitPointSizeToHeight(font, int(height)));
}

} // namespace

DynamicsDialog::DynamicsDialog(const Style& style, const QString& name, QWidget* parent)
    : HeaderDialog(parent), mStyle(style)
{
    mObserverName = name;
    mGroupName = name;
    mWidget = new QWidget(this);
    mWidget->setObjectName(QStringLiteral("mWidget"));
    // Created without a parent, so the destructor deletes it. It must exist before the dial values
    // are copied into it below.
    mTool = new CompressorTool(-48, 0, -48, 0);
    buildForm();
    setCentralWidget(mWidget);
    setUpControls();

    mTool->setThreshold(mUi.dialThreshold->getValue());
    mTool->setRatio(QPointF(mUi.dialRatio->getValue(), 1.0));
    mTool->setAttack(mUi.dialAttack->getValue());
    mTool->setRelease(mUi.dialRelease->getValue());
    mTool->setGain(mUi.dialGain->getValue());
    mTool->setGainAuto(false);
    mTool->setMix(mUi.dialMix->getValue());
    // The curve of the dials' values from the start (drawn once the dialog is shown).
    drawChart();

    // The connections come last, after the dials have their defaults and the tool its copies, so
    // that building the dialog does not store or send anything.
    connect(mUi.buttonSwitch, &QPushButton::clicked, this, &DynamicsDialog::onSwitchClicked);
    connect(mUi.buttonAuto, &QPushButton::clicked, this, &DynamicsDialog::onGainAutoClicked);
    for (QObject* object : mDials) {
        auto* dial = static_cast<DialS1M5*>(object);
        connect(dial, &DialS1M5::valueChanged, this, [this, dial](float value) { onDialValueChanged(dial, value); });
    }
}

DynamicsDialog::~DynamicsDialog()
{
    delete mTool;
}

// Creates the widgets and their proportions only; ranges, texts and storage keys follow in
// setUpControls. The header and the bottom area are added without stretch, as adjustLayout fixes
// the header's height and the bottom area takes the rest.
void DynamicsDialog::buildForm()
{
    Form& ui = mUi;
    auto* root = zeroBox();
    mWidget->setLayout(root);

    const HeaderRow header = buildHeaderRow(mWidget, mStyle.title);
    ui.widgetTop = header.widget;
    ui.headerLayout = header.layout;
    ui.buttonSwitch = header.buttonSwitch;
    ui.labelTitle = header.labelTitle;
    ui.buttonClose = header.buttonClose;
    root->addWidget(ui.widgetTop);

    ui.bottomWidget = new QWidget(mWidget);
    ui.bottomWidget->setObjectName(QStringLiteral("bottomWidget"));
    root->addWidget(ui.bottomWidget);
    auto* grid = new QGridLayout(ui.bottomWidget);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    const int columnStretch[] = {30, 300, 18, 152, 20};
    for (int c = 0; c < 5; ++c)
        grid->setColumnStretch(c, columnStretch[c]);
    grid->addItem(dynamicsSpacer(Qt::Horizontal), 0, 0);
    grid->addItem(dynamicsSpacer(Qt::Horizontal), 0, 2);
    grid->addItem(dynamicsSpacer(Qt::Horizontal), 0, 4);

    // Meter column: the meter row over a spacer.
    auto* meterColumn = zeroBox();
    ui.meterWidget = new QWidget(ui.bottomWidget);
    ui.meterWidget->setObjectName(QStringLiteral("meterWidget"));
    auto* meterRow = new QHBoxLayout(ui.meterWidget);
    meterRow->setSpacing(0);
    meterRow->setContentsMargins(0, 0, 0, 0);
    ui.volumeLeft = new VolumeMeterS1M6(ui.meterWidget);
    ui.volumeLeft->setObjectName(QStringLiteral("volumeLeft"));
    ui.compressMeter = new QProgressBar(ui.meterWidget);
    ui.compressMeter->setObjectName(QStringLiteral("compressMeter"));
    ui.compressorChart = new Chart(ui.meterWidget);
    ui.compressorChart->setObjectName(QStringLiteral("compressorChart"));
    ui.volumeRight = new VolumeMeterS1M1(ui.meterWidget);
    ui.volumeRight->setObjectName(QStringLiteral("volumeRight"));
    meterRow->addWidget(ui.volumeLeft, 29);
    meterRow->addWidget(ui.compressMeter, 3);
    meterRow->addItem(dynamicsSpacer(Qt::Horizontal));
    // Spacers added with addItem get their stretch by index: 2 is the gap left of the chart and 4
    // the one right of it. Inserting a widget earlier in the row would shift both.
    meterRow->setStretch(2, 5);
    meterRow->addWidget(ui.compressorChart, 213);
    meterRow->addItem(dynamicsSpacer(Qt::Horizontal));
    meterRow->setStretch(4, 5);
    meterRow->addWidget(ui.volumeRight, 29);
    meterColumn->addWidget(ui.meterWidget, 270);
    meterColumn->addItem(dynamicsSpacer(Qt::Vertical));
    meterColumn->setStretch(1, 25);
    grid->addLayout(meterColumn, 0, 1);

    // Control column: the dial grid over the Auto area.
    auto* controlColumn = zeroBox();
    auto* dials = new QGridLayout;
    dials->setSpacing(0);
    // Dials sit in rows 0, 2 and 4 and in columns 0 and 2. The rows and columns between them hold
    // no items and act as gaps through their stretch alone.
    const int rowStretch[] = {80, 20, 80, 20, 80, 7};
    for (int r = 0; r < 6; ++r)
        dials->setRowStretch(r, rowStretch[r]);
    dials->setColumnStretch(0, 65);
    dials->setColumnStretch(1, 20);
    dials->setColumnStretch(2, 65);
    // label and dial are references to the form's pointers, so each call fills two fields of mUi.
    // The dial's name given here is temporary; setUpControls replaces it with the storage key.
    auto cell = [&](QLabel*& label, DialS1M5*& dial, const QString& text, const QString& labelName,
                    const QString& dialName, int row, int column) {
        auto* box = zeroBox();
        label = new QLabel(text, ui.bottomWidget);
        label->setObjectName(labelName);
        label->setAlignment(Qt::AlignCenter);
        dial = new DialS1M5(ui.bottomWidget);
        dial->setObjectName(dialName);
        dial->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        box->addWidget(label, 8);
        box->addItem(dynamicsSpacer(Qt::Vertical));
        box->setStretch(1, 2);
        box->addWidget(dial, 70);
        dials->addLayout(box, row, column);
    };
    cell(ui.labelThreshold, ui.dialThreshold, kThreshold, QStringLiteral("labelThreshold"),
         QStringLiteral("dialThreshold"), 0, 0);
    cell(ui.labelRatio, ui.dialRatio, kRatio, QStringLiteral("labelRatio"), QStringLiteral("dialRatio"), 0, 2);
    cell(ui.labelAttack, ui.dialAttack, kAttack, QStringLiteral("labelAttack"), QStringLiteral("dialAttack"), 2, 0);
    cell(ui.labelRelease, ui.dialRelease, kRelease, QStringLiteral("labelRelease"), QStringLiteral("dialRelease"), 2,
         2);
    cell(ui.labelGain, ui.dialGain, kDynamicsGain, QStringLiteral("labelGain"), QStringLiteral("dialGain"), 4, 0);
    cell(ui.labelMix, ui.dialMix, kMix, QStringLiteral("labelMix"), QStringLiteral("dialMix"), 4, 2);
    controlColumn->addLayout(dials, 255);

    auto* autoArea = new QGridLayout;
    autoArea->setSpacing(0);
    autoArea->setRowStretch(0, 10);
    autoArea->setRowStretch(1, 30);
    autoArea->setColumnStretch(0, 65);
    autoArea->setColumnStretch(1, 85);
    auto* autoRow = new QHBoxLayout;
    autoRow->setSpacing(0);
    ui.buttonAuto = new QPushButton(QStringLiteral("Auto"), ui.bottomWidget);
    ui.buttonAuto->setCheckable(true);
    ui.buttonAuto->setMinimumSize(1, 1);
    autoRow->addItem(dynamicsSpacer(Qt::Horizontal));
    autoRow->addWidget(ui.buttonAuto);
    autoRow->addItem(dynamicsSpacer(Qt::Horizontal));
    autoArea->addLayout(autoRow, 0, 0);
    autoArea->addItem(dynamicsSpacer(Qt::Vertical), 1, 0);
    controlColumn->addLayout(autoArea, 40);
    grid->addLayout(controlColumn, 0, 3);
}

void DynamicsDialog::setUpControls()
{
    Form& ui = mUi;
    // From here on the object names are data: onDialValueChanged saves a dial's value under its
    // object name and loadFromWorkspace stores its default there. They have to equal the keys that
    // the setters use, or a value would be written under one key and read under another.
    ui.buttonSwitch->setObjectName(kSwitch);
    ui.buttonAuto->setObjectName(kGainAuto);
    ui.dialThreshold->setObjectName(kThreshold);
    ui.dialAttack->setObjectName(kAttack);
    ui.dialGain->setObjectName(kDynamicsGain);
    ui.dialRatio->setObjectName(kRatio);
    ui.dialRelease->setObjectName(kRelease);
    ui.dialMix->setObjectName(kMix);
    mDials = {ui.dialThreshold, ui.dialAttack, ui.dialGain, ui.dialRatio, ui.dialRelease, ui.dialMix};

    Chart& chart = *ui.compressorChart;
    chart.initDynamicsAxes();
    chart.addLineSeries(QStringLiteral("Green"), QColor(67, 207, 124), 2, Qt::SolidLine);
    // The same colour as "Green", so the two series read as one line. What tells the red state
    // apart is the other handle picture, chosen by handleNames.
    chart.addLineSeries(QStringLiteral("Red"), QColor(67, 207, 124), 2, Qt::SolidLine);
    chart.addLineSeries(QStringLiteral("Gray"), QColor(142, 142, 142), 2, Qt::SolidLine);
    // Both handles start at the same point and differ in their picture. drawChart moves the one it
    // shows, so only one is visible at a time, and they are locked because their position comes
    // from the tool.
    chart.addHandle(mStyle.handle, QPointF(-24, -24), QStringLiteral(":/Icon/CompressHandle.png"));
    chart.addHandle(mStyle.handle1, QPointF(-24, -24), QStringLiteral(":/Icon/CompressHandle1.png"));
    for (const QString& handle : {mStyle.handle, mStyle.handle1}) {
        chart.setHandleLinesVisible(handle, false);
        chart.setHandleLocked(handle, true);
    }
    chart.setHandleVisible(mStyle.handle1, false);

    ui.bottomWidget->setStyleSheet(QStringLiteral("color:rgb(222, 222, 222);"));
    ui.buttonAuto->setStyleSheet(
        QStringLiteral("QPushButton{color:rgba(90, 90, 90, 1)}QPushButton:checked{color:rgba(67, 207, 124, 1)}"));

    addTexts(ui.labelTitle, mStyle.title, mStyle.titleChinese);
    addTexts(ui.labelThreshold, QStringLiteral("Threshold"), QStringLiteral("阈值"));
    addTexts(ui.labelAttack, QStringLiteral("Attack"), QStringLiteral("启动时间"));
    addTexts(ui.labelGain, QStringLiteral("Gain"), QStringLiteral("增益"));
    addTexts(ui.labelRatio, QStringLiteral("Ratio"), QStringLiteral("压缩比"));
    addTexts(ui.labelRelease, QStringLiteral("Release"), QStringLiteral("释放时间"));
    addTexts(ui.labelMix, QStringLiteral("Mix"), QStringLiteral("干湿比"));
    addTexts(ui.buttonAuto, QStringLiteral("Auto"), QStringLiteral("自动"));

    for (SingleBarMeter* meter : {static_cast<SingleBarMeter*>(ui.volumeLeft), static_cast<SingleBarMeter*>(ui.volumeRight)}) {
        meter->setBackgroundColor(Qt::transparent);
        meter->setScaleTicksHidden(true);
        meter->setHeightRatio(-1, 3, 2, 1, 91, 3);
        meter->setWidthRatio(0, 25, 16, 50);
    }
    ui.compressMeter->setOrientation(Qt::Vertical);
    // Counted in tenths of a dB like the levels passed to setGainReduction, so the full bar stands
    // for 36 dB. The inverted appearance makes the bar grow downwards from the top.
    ui.compressMeter->setRange(0, 360);
    ui.compressMeter->setInvertedAppearance(true);
    ui.compressMeter->setTextVisible(false);
    ui.compressMeter->setValue(360);

    for (QObject* object : mDials) {
        auto* dial = static_cast<DialS1M5*>(object);
        dial->setEditable(true);
        dial->setEditFontScale(0.8);
        dial->setSizingText(QStringLiteral("+00000"));
    }
    ui.dialThreshold->setRange(-36, 0);
    ui.dialThreshold->setDefault(kDefaultThreshold).setValue(kDefaultThreshold);
    ui.dialThreshold->setSuffix(QStringLiteral("dB")).showPlusSign(true).setEditPrecision(0);
    ui.dialAttack->setMode(2).setValueList(logValueList(1, 500, 100, 100));
    ui.dialAttack->setDefault(kDefaultAttack).setValue(kDefaultAttack).setSuffix(QStringLiteral("ms"));
    ui.dialRelease->setMode(2).setValueList(logValueList(1, 2000, 400, 100));
    ui.dialRelease->setDefault(kDefaultRelease).setValue(kDefaultRelease).setSuffix(QStringLiteral("ms"));
    ui.dialRatio->setMode(1).setValueList(ratioValueList());
    ui.dialRatio->setDefault(kDefaultRatio).setValue(kDefaultRatio).setSuffix(QStringLiteral(":1"));
    // The list's top entry, 51, stands for an infinite ratio: the dial shows it as infinity, and
    // setRatio and onDialValueChanged turn it into InfiniteRatio.
    ui.dialRatio->setPrecision(1).setEditPrecision(1).showInfinityAtMax(true);
    ui.dialGain->setRange(0, 36);
    ui.dialGain->setDefault(kDefaultGain).setValue(kDefaultGain).setSuffix(QStringLiteral("dB"));
    ui.dialMix->setRange(0, 100);
    ui.dialMix->setDefault(kDefaultMix).setValue(kDefaultMix);
}

// Spreads count whole numbers from min to max on a bent logarithmic scale that passes through
// middle at half travel. The first entry is min, since a power of 0 gives r^0 = 1, and the last is
// max. Arguments for which the logarithms would be undefined or the order wrong give an empty
// list.
QList<float> DynamicsDialog::logValueList(int min, int max, int middle, int count)
{
    QList<float> values;
    if (count < 2 || min <= 0 || max <= min || middle <= min || middle >= max)
        return values;
    const double e = min;
    const double r = max / e;
    // Solves r^(0.5^g) * min = middle for g. For 1, 500 and 100, ln 100 / ln 500 is about 0.741,
    // and ln 0.741 / ln 0.5 gives g of about 0.43.
    const double g = std::log(std::log(middle / e) / std::log(r)) / std::log(0.5);
    for (int i = 0; i < count; ++i)
        values.append(float(int(std::round(std::pow(r, std::pow(double(i) / (count - 1), g)) * e))));
    // A running maximum, so that the list cannot step down.
    for (int j = 1; j < count; ++j)
        values[j] = std::max(values[j], values[j - 1]);
    // With an even count no index lies exactly at half travel. For 1 to 500 with 100 entries,
    // index 50 computes to 102 and is set to the intended 100 here.
    values[count / 2] = float(middle);
    return values;
}

// Two ranges in one list: steps of 0.1 from 1.0 to 4.0, which are 31 entries, then as many points
// in geometric progression from 4 to 51. The second range starts on the 4.0 already present, which
// is skipped, so the next entries are 4.4 and 4.7.
QList<float> DynamicsDialog::ratioValueList()
{
    QList<float> values;
    float a = 1.0f;
    do {
        // Rounding each step to one decimal keeps the float error of repeated additions from
        // building up, so the loop reaches 4.0 exactly and ends there.
        const float d = float(std::round(a * 10.0) / 10.0);
        values.append(d);
        a = float(d + 0.1);
    } while (a <= 4.0f);
    const int n = int(values.size());
    const double b = std::pow(51.0 / 4.00001, 1.0 / (n - 1));
    float last = values.last();
    for (int p = 0; p < n; ++p) {
        // The last point is set to 51 directly instead of trusting the power to land on it,
        // because the top entry has to be a fixed value.
        const double x = p == n - 1 ? 51.0 : std::pow(b, p) * 4.00001;
        const float h = float(std::round(x * 10.0) / 10.0);
        // Adding 1 to both sides is the usual way to keep qFuzzyCompare meaningful for small
        // numbers.
        if (qFuzzyCompare(h + 1.0f, last + 1.0f))
            continue;
        values.append(h);
        last = h;
    }
    return values;
}

// Keeps the object name, sent with each attribute, in step with the observer and group names used
// for storage. A name set after loadFromWorkspace takes effect in the store only with the next
// load or save.
void DynamicsDialog::applyName(const QString& name)
{
    setObjectName(name);
    mObserverName = name;
    mGroupName = name;
}

void DynamicsDialog::setScaleFactor(double factor)
{
    scaleTo(522, 336, factor);
    mScaleFactor = factor;
}

// Stores first, then reports: with send through the derived class's hook as a change, without it
// through attributeShown as a value merely displayed. The overloads exist so that the store
// receives the type it was given, and so that a bool is written as "1" or "0" in the signal.
void DynamicsDialog::saveAttribute(const QString& key, double value, bool send)
{
    saveValue(key, QVariant(value));
    if (send)
        emitAttributeChanged(objectName(), key, StoredValue::format(value));
    else
        emit attributeShown(objectName(), key, StoredValue::format(value));
}

void DynamicsDialog::saveAttribute(const QString& key, float value, bool send)
{
    saveValue(key, QVariant(value));
    if (send)
        emitAttributeChanged(objectName(), key, StoredValue::format(double(value)));
    else
        emit attributeShown(objectName(), key, StoredValue::format(double(value)));
}

void DynamicsDialog::saveAttribute(const QString& key, bool value, bool send)
{
    saveValue(key, QVariant(value));
    if (send)
        emitAttributeChanged(objectName(), key, value ? QStringLiteral("1") : QStringLiteral("0"));
    else
        emit attributeShown(objectName(), key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Copies the tool's computed gain to the dial in whole dB, then stores and sends what the dial
// shows. Threshold -30 with ratio 4 gives -7.5 + 30 - 9 = 13.5, shown as 14.
void DynamicsDialog::autoGainToDial()
{
    mUi.dialGain->setValue(float(mTool->getGain(true)));
    saveAttribute(kDynamicsGain, mUi.dialGain->getValue(), true);
}

// Unlike autoGainToDial, this leaves a manual gain alone, saves only when the dial's value really
// changed, and reports it the way the caller asks.
void DynamicsDialog::followAutoGain(bool send)
{
    if (!mUi.buttonAuto->isChecked())
        return;
    const float before = mUi.dialGain->getValue();
    mUi.dialGain->setValue(float(mTool->getGain(true)));
    if (mUi.dialGain->getValue() != before)
        saveAttribute(kDynamicsGain, mUi.dialGain->getValue(), send);
}

// Handles a dial moved by the user. The tool is updated first, because the automatic gain and the
// chart are computed from it; the moved dial's own value is stored and sent after any gain that
// follows from it.
void DynamicsDialog::onDialValueChanged(DialS1M5* dial, float value)
{
    double v = value;
    if (dial == mUi.dialGain) {
        // Turning the gain dial by hand ends the automatic mode. The tool's flag has to be cleared
        // as well, or the next threshold or ratio change would overwrite the chosen gain.
        if (mUi.buttonAuto->isChecked()) {
            mUi.buttonAuto->setChecked(false);
            mTool->setGainAuto(false);
            saveAttribute(kGainAuto, false, true);
        }
        mTool->setGain(v);
    } else if (dial == mUi.dialThreshold) {
        mTool->setThreshold(v);
    } else if (dial == mUi.dialRatio) {
        // The top entry leaves here as InfiniteRatio and not as 51, the same form that setRatio
        // stores and sends.
        if (value == dial->getMax())
            v = InfiniteRatio;
        mTool->setRatio(QPointF(v, 1.0));
    } else if (dial == mUi.dialAttack) {
        mTool->setAttack(v);
    } else if (dial == mUi.dialRelease) {
        mTool->setRelease(v);
    } else if (dial == mUi.dialMix) {
        mTool->setMix(v);
    }
    if ((dial == mUi.dialThreshold || dial == mUi.dialRatio) && mUi.buttonAuto->isChecked())
        autoGainToDial();
    saveAttribute(dial->objectName(), v, true);
    chartAfterValue();
}

void DynamicsDialog::onSwitchClicked(bool checked)
{
    saveAttribute(kSwitch, checked, true);
}

// The tool must know the new mode before autoGainToDial reads its gain. Switching Auto off leaves
// the last computed gain in place as the manual one.
void DynamicsDialog::onGainAutoClicked(bool checked)
{
    mUi.dialGain->setAutomatic(checked);
    mTool->setGainAuto(checked);
    if (checked)
        autoGainToDial();
    saveAttribute(kGainAuto, checked, true);
    chartAfterValue();
}

double DynamicsDialog::showHeld(DialS1M5* dial, double value)
{
    // The dial holds a value outside its range to the range: what it shows is what the
    // curve models, the workspace keeps and a send reports.
    dial->setValue(float(value));
    // For example, a threshold of -50 is held to the dial's lower end, and -36 is returned.
    const float shown = dial->getValue();
    // The value itself while the dial kept it, so that no float rounding reaches the store.
    return shown == float(value) ? value : double(shown);
}

void DynamicsDialog::setSwitch(bool on, bool send)
{
    mUi.buttonSwitch->setChecked(on);
    saveAttribute(kSwitch, on, send);
}

void DynamicsDialog::setGain(double dB, bool send)
{
    // While Auto is on the dial shows the gain the curve gives, which every load sends: a
    // gain the device reports meanwhile is neither shown nor stored.
    if (!send && mUi.buttonAuto->isChecked())
        return;
    dB = showHeld(mUi.dialGain, dB);
    mTool->setGain(dB);
    saveAttribute(kDynamicsGain, dB, send);
    // A gain that is sent is a deliberate choice and ends the automatic mode. setGainAuto(false)
    // does not recompute the gain, so the value set above survives it.
    if (send && mUi.buttonAuto->isChecked()) {
        mUi.dialGain->setAutomatic(false);
        mTool->setGainAuto(false);
        mUi.buttonAuto->setChecked(false);
        saveAttribute(kGainAuto, false, true);
    }
    chartAfterValue();
}

void DynamicsDialog::setGainAuto(bool on, bool send)
{
    mUi.buttonAuto->setChecked(on);
    mUi.dialGain->setAutomatic(on);
    mTool->setGainAuto(on);
    // Switching on replaces the gain at once by the computed one, stored ahead of the mode itself.
    // Switching off changes only the mode.
    if (on) {
        mUi.dialGain->setValue(float(mTool->getGain(true)));
        saveAttribute(kDynamicsGain, mUi.dialGain->getValue(), send);
    }
    saveAttribute(kGainAuto, on, send);
    chartAfterValue();
}

void DynamicsDialog::setThreshold(double dB, bool send)
{
    dB = showHeld(mUi.dialThreshold, dB);
    mTool->setThreshold(dB);
    saveAttribute(kThreshold, dB, send);
    if (send || mUi.buttonAuto->isChecked()) {
        mTool->setThreshold(dB);
        autoGainToDial();
    }
    chartAfterValue();
}

void DynamicsDialog::setAttack(double ms, bool send)
{
    ms = showHeld(mUi.dialAttack, ms);
    mTool->setAttack(ms);
    saveAttribute(kAttack, ms, send);
    chartAfterValue();
}

void DynamicsDialog::setRelease(double ms, bool send)
{
    ms = showHeld(mUi.dialRelease, ms);
    mTool->setRelease(ms);
    saveAttribute(kRelease, ms, send);
    chartAfterValue();
}

void DynamicsDialog::setRatio(double ratio, bool send)
{
    // The top entry is the infinite ratio whichever form it arrives in: shown as the top
    // entry, modelled, stored and sent as 1e6. Any other ratio is held to the dial's range.
    const float top = mUi.dialRatio->getMax();
    const bool infinite = ratio >= InfiniteRatio || qFuzzyCompare(float(ratio), top);
    if (infinite) {
        mUi.dialRatio->setValue(top);
        ratio = InfiniteRatio;
    } else {
        ratio = showHeld(mUi.dialRatio, ratio);
        // A finite ratio beyond the dial's range ends up here too: 60 is held to the top entry 51
        // and therefore becomes the infinite ratio.
        if (qFuzzyCompare(float(ratio), top))
            ratio = InfiniteRatio;
    }
    mTool->setRatio(QPointF(ratio, 1.0));
    saveAttribute(kRatio, ratio, send);
    followAutoGain(send);
    chartAfterValue();
}

void DynamicsDialog::setMix(double value, bool send)
{
    value = showHeld(mUi.dialMix, value);
    mTool->setMix(value);
    saveAttribute(kMix, value, send);
    chartAfterValue();
}

// The level comes in tenths of a dB; the tool divides it by 10 to place the handle. The chart goes
// through refreshChart because levels arrive as a stream, unlike the single changes that use
// chartAfterValue.
void DynamicsDialog::setInputLevel(int level)
{
    mUi.volumeLeft->setLevelLeft(level);
    mTool->setInputLevel(level);
    refreshChart();
}

// Feeds the second bar of the input meter only; the curve and its handle follow the level given to
// setInputLevel.
void DynamicsDialog::setInputBackLevel(int level)
{
    mUi.volumeLeft->setLevelRight(level);
}

// Feeds one bar of the output meter. The other bar shows the tool's own estimate and is set in
// flushChart.
void DynamicsDialog::setOutputBackLevel(int level)
{
    mUi.volumeRight->setLevelRight(level);
}

void DynamicsDialog::setGainReduction(int level)
{
    // The bar repaints at once on every value, so it follows at the meter frame with the
    // others; a value outside its range leaves it as it was.
    if (level >= mUi.compressMeter->minimum() && level <= mUi.compressMeter->maximum())
        mPendingReduction = level;
    mTool->setGainReduction(level);
    refreshChart();
}

// Draws at once after a changed value, except during a load, where loadFromWorkspace draws a
// single time at its end.
void DynamicsDialog::chartAfterValue()
{
    if (!mLoadingValues)
        flushChart();
}

// Leaves the drawing to the shared meter refresh if there is one, and otherwise draws straight
// away, so the chart also works without it.
void DynamicsDialog::refreshChart()
{
    if (MeterRefresh* refresh = MeterRefresh::instance())
        refresh->mark(&mChartFrame);
    else
        flushChart();
}

// Brings everything that depends on the tool up to date. A hidden dialog skips its own chart and
// notes in mChartBehind that showEvent has to draw it, but the meters are still set and the curves
// still sent to listeners.
void DynamicsDialog::flushChart()
{
    if (isVisible())
        drawChart();
    else
        mChartBehind = true;
    // Held to a range that an int can take before the cast. The value is in tenths of a dB, as the
    // meters receive their other levels.
    const double level = std::clamp(mTool->mOutputLevel, -1e9, 1e9);
    mUi.volumeRight->setLevelLeft(int(level));
    // -1 means that no new reduction has arrived since the last run, so the bar is left untouched.
    if (mPendingReduction >= 0) {
        mUi.compressMeter->setValue(mPendingReduction);
        mPendingReduction = -1;
    }
    const auto [visible, hidden] = handleNames();
    emitUpdateChart(mTool->mCurveGreen, mTool->mCurveRed, mTool->mCurveGray, mTool->mHandle, visible, hidden);
}

void DynamicsDialog::drawChart()
{
    mChartBehind = false;
    const auto [visible, hidden] = handleNames();
    Chart& chart = *mUi.compressorChart;
    chart.setHandleVisible(visible, true);
    chart.setHandleVisible(hidden, false);
    chart.setHandlePoint(visible, mTool->mHandle);
    chart.setLineSeriesPoints(QStringLiteral("Green"), mTool->mCurveGreen);
    chart.setLineSeriesPoints(QStringLiteral("Red"), mTool->mCurveRed);
    chart.setLineSeriesPoints(QStringLiteral("Gray"), mTool->mCurveGray);
}

// Returns the handle to show first and the one to hide second; callers unpack them in that order.
// The second picture is used while the curve has a red part.
std::pair<QString, QString> DynamicsDialog::handleNames() const
{
    if (mTool->mRedActive)
        return {mStyle.handle1, mStyle.handle};
    return {mStyle.handle, mStyle.handle1};
}

void DynamicsDialog::showEvent(QShowEvent* event)
{
    // Catches up before the dialog appears, so that it does not open with the curve of an earlier
    // state.
    if (mChartBehind)
        drawChart();
    HeaderDialog::showEvent(event);
}

void DynamicsDialog::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (attribute == QLatin1String("Language"))
        applyLanguage(value);
}

void DynamicsDialog::loadFromWorkspace()
{
    const QString group = objectName();
    if (!StoredValue::isMarked(*this, group)) {
        saveValue(group, true);
        saveDefaultValue(kSwitch, false);
        saveDefaultValue(kGainAuto, false);
        for (QObject* object : mDials) {
            auto* dial = static_cast<DialS1M5*>(object);
            saveDefaultValue(dial->objectName(), QVariant(dial->getDefault()));
        }
    }
    // Both flags are read before any setter runs. If Auto is still on from an earlier load,
    // setGain with send switches it off and stores that, which would destroy the value to be
    // restored.
    const bool automatic = StoredValue::flag(*this, kGainAuto, false);
    const bool on = StoredValue::flag(*this, kSwitch, false);
    // Read as floats; a number beyond the float range reads as the default too.
    auto stored = [this](const QString& key, double fallback) {
        // A stored number such as 1e300 turns infinite as a float and is replaced by the fallback.
        // The infinite ratio, kept as 1e6, fits and passes.
        const float value = float(StoredValue::number(*this, key, fallback));
        return std::isfinite(value) ? double(value) : fallback;
    };
    // One chart for the whole load, after its last value.
    mLoadingValues = true;
    // Gain comes before GainAuto, as a sent gain ends the automatic mode. Threshold and ratio
    // follow GainAuto, so with Auto on the gain is computed again from the loaded values.
    setGain(stored(kDynamicsGain, kDefaultGain), true);
    setSwitch(on, true);
    setGainAuto(automatic, true);
    setThreshold(stored(kThreshold, kDefaultThreshold), true);
    setAttack(stored(kAttack, kDefaultAttack), true);
    setRatio(stored(kRatio, kDefaultRatio), true);
    setRelease(stored(kRelease, kDefaultRelease), true);
    setMix(stored(kMix, kDefaultMix), true);
    mLoadingValues = false;
    flushChart();
}

void DynamicsDialog::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    paintBackground(painter, mStyle.background);
}

// Derives all sizes from the current width and height. At a height of 336 the header is 40, the
// switch 18 and the title 20 pixels high. mFont is resized step by step and handed out in between,
// so each setFont call has to stay behind the size meant for it.
void DynamicsDialog::adjustLayout()
{
    Form& ui = mUi;
    const int W = mWidget->width();
    const int H = mWidget->height();
    const int h = int(H * 0.1197);
    ui.widgetTop->setFixedHeight(h);
    ui.buttonSwitch->setFixedSize(int(h * 0.45), int(h * 0.45));
    ui.buttonClose->setFixedSize(int(h * 0.5), int(h * 0.5));
    ui.headerLayout->setContentsMargins(int(W * 0.017), int(W * 0.013), int(W * 0.017), 0);
    ui.labelTitle->setFixedHeight(int(h * 0.5));

    mFont.setPointSize(fit(mFont, int(h * 0.5) * 0.95));
    ui.labelTitle->setFont(mFont);
    mFont.setPointSize(fit(mFont, H * 0.046));
    for (QLabel* label : {ui.labelThreshold, ui.labelAttack, ui.labelGain, ui.labelRatio, ui.labelRelease, ui.labelMix})
        label->setFont(mFont);
    // The dials fit their value texts to their own size, in the dialog's family.
    for (QObject* object : mDials)
        static_cast<DialS1M5*>(object)->setFont(mFont);
    QFont autoFont = mFont;
    // Half a point below the captions, and at least 1 so that the size stays valid.
    autoFont.setPointSizeF(std::max(1.0, mFont.pointSize() - 0.5));
    ui.buttonAuto->setFont(autoFont);
    // The last size, used by the chart and both meters: at a height of 336 it is fitted to 11
    // pixels. It has to come after the captions, the dials and the Auto button have taken theirs.
    mFont.setPointSize(fit(mFont, H * 0.035));
    ui.compressorChart->setFont(mFont);
    ui.volumeLeft->setFont(mFont);
    ui.volumeRight->setFont(mFont);
    ui.compressorChart->setLayoutMargins(0, 6, 0, 8);

    ui.meterWidget->setStyleSheet(
        QStringLiteral("background:rgba(22, 22, 22, 1);border-radius:%1px").arg(QString::number(H * 0.035)));
    // The margins are computed from the height, so the sheet is rebuilt on each layout run. At 336
    // the bar keeps about 15 pixels free above and 109 below.
    ui.compressMeter->setStyleSheet(QStringLiteral("\n        QProgressBar {\n            margin:%1px 0px %2px 0px;\n  "
                                                   "      }\n        QProgressBar::chunk {\n            "
                                                   "background-color: rgba(213, 83, 83, 0.94);\n        }\n    ")
                                        .arg(QString::number(H * 0.045), QString::number(H * 0.325)));
}
