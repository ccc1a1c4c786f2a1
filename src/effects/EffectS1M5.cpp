/*
 * Builds a small compressor panel whose controls report each change as an attribute name and a
 * text value through attributeChanged. In the other direction, setters put bypass, threshold and
 * gain on the controls and report them only when asked to, and setCompressCurve draws curves
 * computed elsewhere. The names given to the chart's lines and handles in the constructor are the
 * keys for later updates. Positions, fonts and style are recomputed in resizeEvent, where the
 * order matters because some widgets are placed from the geometry of others.
 */
#include "effects/EffectS1M5.h"

#include "app/GlobalFont.h"
#include "effects/BlockLook.h"
#include "effects/StoredValue.h"
#include "widgets/gauges/Chart.h"
#include "widgets/gauges/DialS1M1.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

EffectS1M5::EffectS1M5(QWidget* parent, QString name) : EffectBase(parent)
{
    // The observer name and the object name set further down are the same text; setName changes
    // both together.
    mObserverName = name;
    resize(311, 644);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(100, 274);
    auto label = [this](const QString& objectName, const QString& text, Qt::Alignment alignment) {
        auto* l = new QLabel(text, this);
        l->setObjectName(objectName);
        l->setAlignment(alignment);
        return l;
    };
    mUi.compressWidget = new QWidget(this);
    QGridLayout* grid = BlockLook::stretchGrid(mUi.compressWidget, {11, 14, 10}, {11, 38, 11});
    grid->setObjectName(QStringLiteral("gridLayout_5"));
    mUi.compressBypass = new QPushButton(mUi.compressWidget);
    mUi.compressBypass->setObjectName(QStringLiteral("compressBypass"));
    mUi.compressBypass->setCheckable(true);
    mUi.compressBypass->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    mUi.compressBypass->setMinimumSize(0, 0);
    BlockLook::place(grid, mUi.compressBypass, 1, 1);
    mUi.lineEditCompress = new QLineEdit(QStringLiteral("Compress"), this);
    mUi.lineEditCompress->setObjectName(QStringLiteral("lineEditCompress"));
    mUi.lineEditCompress->setAlignment(Qt::AlignCenter);
    mUi.widgetCompress = new Chart(this);
    mUi.widgetCompress->setObjectName(QStringLiteral("widgetCompress"));
    mUi.labelThreshold = label(QStringLiteral("labelThreshold"), QStringLiteral("Threshold"), Qt::AlignCenter);
    mUi.dialThreshold = new DialS1M1(this);
    mUi.dialThreshold->setObjectName(QStringLiteral("dialThreshold"));
    mUi.labelThresholdSmall = label(QStringLiteral("labelThresholdSmall"), QStringLiteral("Small"),
                                    Qt::AlignRight | Qt::AlignVCenter);
    mUi.labelThresholdLarge = label(QStringLiteral("labelThresholdLarge"), QStringLiteral("Large"),
                                    Qt::AlignLeft | Qt::AlignVCenter);
    mUi.labelGain = label(QStringLiteral("labelGain"), QStringLiteral("Gain"), Qt::AlignCenter);
    mUi.dialGain = new DialS1M1(this);
    mUi.dialGain->setObjectName(QStringLiteral("dialGain"));
    mUi.labelGainMin = label(QStringLiteral("labelGainMin"), QStringLiteral("Min"), Qt::AlignRight | Qt::AlignVCenter);
    mUi.labelGainMax = label(QStringLiteral("labelGainMax"), QStringLiteral("Max"), Qt::AlignLeft | Qt::AlignVCenter);
    mUi.buttonMore = new QPushButton(QStringLiteral("MORE"), this);
    mUi.buttonMore->setObjectName(QStringLiteral("buttonMore"));

    setObjectName(name);
    mUi.compressWidget->setObjectName(QStringLiteral("compressWidget"));
    setAttribute(Qt::WA_StyledBackground);

    // The series names are only keys by which setCompressCurve finds the lines; Red is drawn in
    // the same colour as Green.
    Chart& chart = *mUi.widgetCompress;
    chart.initDynamicsAxes();
    chart.addLineSeries(QStringLiteral("Green"), QColor(67, 207, 124), 2, Qt::SolidLine);
    chart.addLineSeries(QStringLiteral("Red"), QColor(67, 207, 124), 2, Qt::SolidLine);
    chart.addLineSeries(QStringLiteral("Gray"), QColor(142, 142, 142), 2, Qt::SolidLine);
    // Two handles exist so that setCompressCurve can show one picture and hide the other. The
    // names it receives must be these two, as no other handle is added here.
    for (const char* handle : {"CompressorS1M1Default", "CompressorS1M1Default1"}) {
        const QString image = QLatin1String(handle) == QLatin1String("CompressorS1M1Default")
                                  ? QStringLiteral(":/Icon/CompressHandle.png")
                                  : QStringLiteral(":/Icon/CompressHandle1.png");
        chart.addHandle(QLatin1String(handle), QPointF(-24, -24), image);
        chart.setHandleLinesVisible(QLatin1String(handle), false);
        chart.setHandleLocked(QLatin1String(handle), true);
    }
    chart.clearTexts();

    // Set before the connections below, so the starting values of -30 and 0 are not reported as
    // changes. The range comes first so that the value falls inside it.
    mUi.dialThreshold->setRange(-36, 0).setDefault(-30).showText(false).showArc(false).setValue(-30);
    mUi.dialGain->setRange(0, 36).setDefault(0).showText(false).showArc(false).setValue(0);
    mUi.lineEditCompress->setEnabled(false);
    updateBypassImage(false);

    // clicked comes from a press and not from setChecked, so setBypass can change the button
    // without a report from here. The button has already toggled, and checked is its new state.
    connect(mUi.compressBypass, &QPushButton::clicked, this, [this](bool checked) {
        updateBypassImage(checked);
        report(QStringLiteral("Bypass"), checked ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(mUi.dialThreshold, &DialS1M1::valueChanged, this,
            [this](float v) { report(QStringLiteral("Threshold"), StoredValue::format(v)); });
    connect(mUi.dialGain, &DialS1M1::valueChanged, this,
            [this](float v) { report(QStringLiteral("Gain"), StoredValue::format(v)); });
    // MORE holds no state: each click reports Show with 1, and there is no matching report of 0.
    connect(mUi.buttonMore, &QPushButton::clicked, this, [this] { report(QStringLiteral("Show"), QStringLiteral("1")); });
}

EffectS1M5::~EffectS1M5() = default;

// The object name is read at the time of the report, so after setName the next report already
// carries the new name.
void EffectS1M5::report(const QString& attribute, const QString& value)
{
    emit attributeChanged(objectName(), attribute, value);
}

// The picture is changed by hand because setChecked does not emit clicked, and the click handler
// is the other place that updates it. With send false the new state is shown without a report from
// this method.
EffectS1M5& EffectS1M5::setBypass(bool bypass, bool send)
{
    mUi.compressBypass->setChecked(bypass);
    updateBypassImage(bypass);
    if (send)
        report(QStringLiteral("Bypass"), bypass ? QStringLiteral("1") : QStringLiteral("0"));
    return *this;
}

// The report carries the value the dial kept, not the argument: a request for 5 against the range
// of -36 to 0 shows and reports 0.
EffectS1M5& EffectS1M5::setThreshold(float dB, bool send)
{
    // Held to the dial's range, as the compressor dialog holds it.
    const float shown = mUi.dialThreshold->holdValue(dB);
    if (send)
        report(QStringLiteral("Threshold"), StoredValue::format(shown));
    return *this;
}

// Works like setThreshold with a range of 0 to 36, so a request for 40 shows and reports 36.
EffectS1M5& EffectS1M5::setGain(float dB, bool send)
{
    const float shown = mUi.dialGain->holdValue(dB);
    if (send)
        report(QStringLiteral("Gain"), StoredValue::format(shown));
    return *this;
}

// Only stores the font; resizeEvent applies it and sets its point size from the title height.
EffectS1M5& EffectS1M5::setFont(QFont font)
{
    mFont = font;
    return *this;
}

EffectS1M5& EffectS1M5::setName(QString name)
{
    setObjectName(name);
    mObserverName = name;
    return *this;
}

// Changes the picture alone, neither the checked state nor a report, so callers must keep the
// button in step themselves.
EffectS1M5& EffectS1M5::updateBypassImage(bool bypass)
{
    BlockLook::showImage(mUi.compressWidget, QStringLiteral("compressWidget"),
                         bypass ? QStringLiteral(":/Image/PushButtonGroup/PBG3_1.png")
                                : QStringLiteral(":/Image/PushButtonGroup/PBG3_0.png"));
    return *this;
}

// Replaces all three lines on each call, so an empty list must be passed for a line that should
// have no points.
void EffectS1M5::setCompressCurve(QList<QPointF>& CurveGreen, QList<QPointF>& CurveRed, QList<QPointF>& CurveGray,
                                  QPointF& handle, const QString& visibleHandle, const QString& hiddenHandle)
{
    Chart& chart = *mUi.widgetCompress;
    chart.setLineSeriesPoints(QStringLiteral("Green"), CurveGreen);
    chart.setLineSeriesPoints(QStringLiteral("Red"), CurveRed);
    chart.setLineSeriesPoints(QStringLiteral("Gray"), CurveGray);
    // The handle is moved before it is shown. Hiding comes last, so passing the same name twice
    // would leave that handle hidden.
    chart.setHandlePoint(visibleHandle, handle);
    chart.setHandleVisible(visibleHandle, true);
    chart.setHandleVisible(hiddenHandle, false);
}

void EffectS1M5::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (attribute != QLatin1String("Language"))
        return;
    // Both lists must hold the same eight texts in the same order, because the labels below pick
    // them by index. Max stands before Min here, the reverse of their order on the panel.
    QStringList texts;
    if (value == QLatin1String("English"))
        texts = {"Compressor", "Threshold", "Small", "Large", "Max", "Min", "Gain", "MORE"};
    else if (value == QLatin1String("Chinese"))
        texts = {"压缩", "压缩阈值", "小", "大", "大", "小", "增益", "更多设置"};
    else
        return;
    mUi.lineEditCompress->setText(texts[0]);
    mUi.labelThreshold->setText(texts[1]);
    mUi.labelThresholdSmall->setText(texts[2]);
    mUi.labelThresholdLarge->setText(texts[3]);
    mUi.labelGainMax->setText(texts[4]);
    mUi.labelGainMin->setText(texts[5]);
    mUi.labelGain->setText(texts[6]);
    mUi.buttonMore->setText(texts[7]);
}

void EffectS1M5::resizeEvent(QResizeEvent* event)
{
    EffectBase::resizeEvent(event);
    const int W = width();
    const int H = height();
    mUi.lineEditCompress->setGeometry(0, 0, W, int(0.08 * H));
    mUi.widgetCompress->setGeometry(int(0.1 * W), int(0.1047 * H), int(0.8 * W), int(0.2419 * H));
    mUi.widgetCompress->setLayoutMargins(0, 0, 0, 0);
    mUi.labelThreshold->setGeometry(0, int(0.388 * H), W, int(0.04 * H));
    const int dial = int(0.1 * H);
    mUi.dialThreshold->setGeometry(int((W - 0.1 * H) * 0.5), int(0.435 * H), dial, dial);
    // The side labels start and end at the dial's edges, so the dial must be placed first. At 311
    // by 644 the dial is 64 wide at x = 123, so Small is 123 wide and Large starts at 187 with a
    // width of 124.
    const int tLeft = mUi.dialThreshold->x();
    const int tRight = mUi.dialThreshold->x() + mUi.dialThreshold->width();
    mUi.labelThresholdSmall->setGeometry(0, int(0.495 * H), tLeft, int(0.05 * H));
    // On a narrow, tall block the dial can pass the right edge: at 100 by 1200 it ends at 110, and
    // the width is held at 0 instead of -10.
    mUi.labelThresholdLarge->setGeometry(tRight, int(0.495 * H), std::max(0, W - tRight), int(0.05 * H));
    mUi.labelGain->setGeometry(0, int(0.611 * H), W, int(0.04 * H));
    mUi.dialGain->setGeometry(int((W - 0.1 * H) * 0.5), int(0.658 * H), dial, dial);
    const int gLeft = mUi.dialGain->x();
    const int gRight = mUi.dialGain->x() + mUi.dialGain->width();
    mUi.labelGainMin->setGeometry(0, int(0.718 * H), gLeft, int(0.04 * H));
    mUi.labelGainMax->setGeometry(gRight, int(0.718 * H), std::max(0, W - gRight), int(0.04 * H));
    // The frame keeps the 60 by 35 proportion of its grid numbers. Multiplying before dividing
    // matters in integers, as 35 / 60 alone would be 0. A height of 644 gives u = int(122 * 1.2) =
    // 146 and a frame height of 85.
    const int u = int(int(0.19 * H) * 1.2);
    mUi.compressWidget->setGeometry((W - u) / 2, int(0.88 * H), u, u * 35 / 60);
    // The bypass button's size follows from its frame's grid: settle it first, or a frame
    // not shown yet still holds the button at its first size.
    mUi.compressWidget->layout()->setGeometry(mUi.compressWidget->rect());
    const QSize button = mUi.compressBypass->size();
    mUi.buttonMore->setGeometry((W - button.width()) / 2, int(0.84 * H), button.width(), button.height());

    // Must follow the geometry above, since the sizes are fitted to the title's height and the
    // Threshold label's rectangle. The other captions and MORE share the Threshold size, less 2
    // and at least 1, because QFont rejects 0 or less.
    mFont.setPointSize(BlockLook::titleSize(mFont, mUi.lineEditCompress->height()));
    mUi.lineEditCompress->setFont(mFont);
    QFont small = mFont;
    small.setPointSize(std::max(
        1, GlobalFont::fitPixelSizeToRect(mFont, mUi.labelThreshold->text(), mUi.labelThreshold->rect()) - 2));
    for (QWidget* w : std::initializer_list<QWidget*>{mUi.labelThreshold, mUi.labelThresholdSmall,
                                                      mUi.labelThresholdLarge, mUi.labelGain, mUi.labelGainMin,
                                                      mUi.labelGainMax, mUi.buttonMore})
        w->setFont(small);
    // The style depends on the width, so it is rebuilt on each resize. MORE has a style sheet of
    // its own, which wins over the panel's where the two conflict.
    setStyleSheet(BlockLook::panelStyle(0.04 * W, false));
    mUi.buttonMore->setStyleSheet(QStringLiteral("background:rgba(60, 60, 60, 1);border-radius:2px"));
}
