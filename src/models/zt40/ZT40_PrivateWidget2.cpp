#include "models/zt40/ZT40_PrivateWidget2.h"

#include "app/GlobalFont.h"
#include "models/r75/R75_PrivateWidget1_1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

struct MapSpec
{
    const char* button1;
    const char* button2;
    const char* keySuffix;
    const char* label;
    const char* text;
};

// Rows of the map, in bit order.
const MapSpec mapSpecs[ZT40_PrivateWidget2::kSourceCount] = {
    {"IN1OTG", "IN2OTG", "OTGIN", "labelOTG", "OTG IN"},
    {"playback1_2IN1", "playback1_2IN2", "Playback1_2", "labelpb12", "Playback 1/2"},
    {"playback3_4IN1", "playback3_4IN2", "Playback3_4", "labelpb34", "Playback 3/4"},
    {"playback5_6IN1", "playback5_6IN2", "Playback5_6", "labelpb56", "Playback 5/6"},
    {"playback7_8IN1", "playback7_8IN2", "Playback7_8", "labelpb78", "Playback 7/8"}};

QString inputName(int input)
{
    return QStringLiteral("IN%1").arg(input + 1);
}

QString keyOf(int row, int input)
{
    return inputName(input) + QString::fromLatin1(mapSpecs[row].keySuffix);
}

QString switchKey(int input)
{
    return QStringLiteral("DuckingSwitch") + inputName(input);
}

QString boolText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

const DuckingWindowBase::DialBlockShape zt40Shape{80, 50, 50, 50, Qt::AlignLeft, Qt::AlignRight};

} // namespace

ZT40_PrivateWidget2::ZT40_PrivateWidget2(QWidget* parent, QString name)
    : DuckingWindowBase(parent, name, zt40Shape)
{
    buildForm();
    setTitleBarMode(1);
    setShadowWidth(5);
    setResizable(false);
    setCentralWidget(body());

    connect(mClose, &QPushButton::clicked, this, &QDialog::close);
    connect(mSwitches[0], SIGNAL(toggled(bool)), this, SLOT(on_buttonOFFIN1_toggled(bool)));
    connect(mSwitches[1], SIGNAL(toggled(bool)), this, SLOT(on_buttonOFFIN2_toggled(bool)));
    connect(mapButton(0, 0), SIGNAL(toggled(bool)), this, SLOT(on_IN1OTG_toggled(bool)));
    connect(mapButton(0, 1), SIGNAL(toggled(bool)), this, SLOT(on_IN2OTG_toggled(bool)));
    connect(mapButton(1, 0), SIGNAL(toggled(bool)), this, SLOT(on_playback1_2IN1_toggled(bool)));
    connect(mapButton(1, 1), SIGNAL(toggled(bool)), this, SLOT(on_playback1_2IN2_toggled(bool)));
    connect(mapButton(2, 0), SIGNAL(toggled(bool)), this, SLOT(on_playback3_4IN1_toggled(bool)));
    connect(mapButton(2, 1), SIGNAL(toggled(bool)), this, SLOT(on_playback3_4IN2_toggled(bool)));
    connect(mapButton(3, 0), SIGNAL(toggled(bool)), this, SLOT(on_playback5_6IN1_toggled(bool)));
    connect(mapButton(3, 1), SIGNAL(toggled(bool)), this, SLOT(on_playback5_6IN2_toggled(bool)));
    connect(mapButton(4, 0), SIGNAL(toggled(bool)), this, SLOT(on_playback7_8IN1_toggled(bool)));
    connect(mapButton(4, 1), SIGNAL(toggled(bool)), this, SLOT(on_playback7_8IN2_toggled(bool)));

    mDialsWidget->setStyleSheet(
        QStringLiteral("QWidget{background:rgb(22, 22, 22);border-radius:10px;color:rgb(170,170,170)}"));
    mMapWidget->setStyleSheet(
        QStringLiteral("QWidget{background:rgb(22, 22, 22);border-radius:10px;color:rgb(222, 222, 222)}"));
    mMapWidget->findChild<QWidget*>(QStringLiteral("widget"))
        ->setStyleSheet(QStringLiteral("background:transparent;color:rgba(222, 222, 222, 1)"));
    mMapTitle->setStyleSheet(QStringLiteral(
        "background:rgb(22, 22, 22);   border-top-left-radius: 10px;   border-top-right-radius: 10px;   "
        "border-bottom-left-radius: 0px;   border-bottom-right-radius: 0px;   border-bottom: 1px solid "
        "rgb(31,31,31);   color:rgb(255, 255, 255);"));
    mTitle->setStyleSheet(QStringLiteral("color:rgb(222, 222, 222);"));
    mClose->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; image: url(:/Icon/close.svg); }"));
    const QString switchStyle = QStringLiteral(
        "QPushButton { border: none; background: transparent; image: url(:/Icon/autoStartUnchecked.svg); "
        "}QPushButton:checked { image: url(:/Icon/autoStart.svg); }");
    for (QPushButton* button : mSwitches)
        button->setStyleSheet(switchStyle);
    resetSentValues();
}

ZT40_PrivateWidget2::~ZT40_PrivateWidget2() = default;

void ZT40_PrivateWidget2::buildForm()
{
    QWidget* form = body();
    form->resize(725, 440);
    auto* column = new QVBoxLayout(form);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    mTop = new QWidget(form);
    mTop->setObjectName(QStringLiteral("widgetTop"));
    auto* top = new QHBoxLayout(mTop);
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    top->setAlignment(Qt::AlignTop);
    mCorner = new QWidget(mTop);
    mCorner->setObjectName(QStringLiteral("widget_2"));
    mTitle = new QLabel(QStringLiteral("Ducking"), mTop);
    mTitle->setObjectName(QStringLiteral("labelTitle"));
    mTitle->setAlignment(Qt::AlignCenter);
    mTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    mClose = new QPushButton(mTop);
    mClose->setObjectName(QStringLiteral("buttonClose"));
    top->addWidget(mCorner);
    top->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    top->addWidget(mTitle);
    top->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    top->addWidget(mClose);
    setDragHandle(mTop);

    auto* middle = new QHBoxLayout;
    middle->setObjectName(QStringLiteral("horizontalLayout_2"));
    middle->setSpacing(0);
    middle->setContentsMargins(0, 0, 0, 0);
    auto spacer = [] { return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum); };
    middle->addItem(spacer());
    middle->addWidget(tile());
    middle->addItem(spacer());
    middle->addWidget(buildDials(form));
    middle->addItem(spacer());

    mMapWidget = new QWidget(form);
    mMapWidget->setObjectName(QStringLiteral("widgetDockingMap"));
    auto* mapOuter = new QGridLayout(mMapWidget);
    mapOuter->setObjectName(QStringLiteral("gridLayout"));
    mapOuter->setSpacing(0);
    mapOuter->setContentsMargins(0, 0, 0, 0);
    mMapTitle = new QLabel(QStringLiteral("Ducking Map"), mMapWidget);
    mMapTitle->setObjectName(QStringLiteral("labelTitle_2"));
    mMapTitle->setAlignment(Qt::AlignCenter);
    auto* holder = new QWidget(mMapWidget);
    holder->setObjectName(QStringLiteral("widget"));
    mapOuter->addWidget(mMapTitle, 0, 0);
    mapOuter->addWidget(holder, 1, 0);
    mapOuter->setRowStretch(0, 1);
    mapOuter->setRowStretch(1, 9);
    mMapGrid = new QGridLayout(holder);
    mMapGrid->setObjectName(QStringLiteral("gridLayout_3"));
    mMapGrid->setContentsMargins(0, 0, 0, 0);
    for (int input = 0; input < 2; ++input) {
        auto* button = new QPushButton(holder);
        button->setObjectName(QStringLiteral("buttonSwitch") + inputName(input));
        button->setCheckable(true);
        mSwitches[size_t(input)] = button;
        mMapGrid->addWidget(button, 1, input + 1, Qt::AlignCenter);
        mInputLabels[size_t(input)] = new QLabel(inputName(input), holder);
        mInputLabels[size_t(input)]->setObjectName(QStringLiteral("label") + inputName(input));
        mInputLabels[size_t(input)]->setAlignment(Qt::AlignCenter);
        mMapGrid->addWidget(mInputLabels[size_t(input)], 2, input + 1);
    }
    const QString buttonStyle = QStringLiteral(
        "QPushButton{border:none;background:transparent;image:url(:/Icon/radioUncheck.svg);}"
        "QPushButton:checked{image:url(:/Icon/radioCheck.svg);}");
    for (int row = 0; row < kSourceCount; ++row) {
        MapRow& map = mMap[size_t(row)];
        for (int input = 0; input < 2; ++input) {
            auto* button = new QPushButton(holder);
            button->setObjectName(QString::fromLatin1(input == 0 ? mapSpecs[row].button1 : mapSpecs[row].button2));
            button->setCheckable(true);
            button->setStyleSheet(buttonStyle);
            map.buttons[input] = button;
            mMapGrid->addWidget(button, row + 3, input + 1, Qt::AlignCenter);
        }
        map.label = new QLabel(QString::fromLatin1(mapSpecs[row].text), holder);
        map.label->setObjectName(QString::fromLatin1(mapSpecs[row].label));
        map.label->setAlignment(Qt::AlignCenter);
        mMapGrid->addWidget(map.label, row + 3, 3);
    }
    mMapGrid->setRowStretch(0, 5);
    mMapGrid->setRowStretch(2, 7);
    for (int row = 3; row <= 7; ++row)
        mMapGrid->setRowStretch(row, 12);
    mMapGrid->setRowStretch(8, 18);
    const int columns[] = {11, 16, 16, 48, 9};
    for (int c = 0; c < 5; ++c)
        mMapGrid->setColumnStretch(c, columns[c]);

    middle->addWidget(mMapWidget);
    middle->addItem(spacer());
    const int stretches[] = {21, 121, 7, 220, 7, 122, 21};
    for (int i = 0; i < 7; ++i)
        middle->setStretch(i, stretches[i]);

    auto* bottom = new QWidget(form);
    bottom->setObjectName(QStringLiteral("widgetBottom"));
    column->addWidget(mTop, 44);
    column->addLayout(middle, 336);
    column->addWidget(bottom, 24);
}

QPushButton* ZT40_PrivateWidget2::mapButton(int row, int input) const
{
    return mMap[size_t(row)].buttons[input];
}

void ZT40_PrivateWidget2::resetSentValues()
{
    resetDialRecord();
    for (LastSentInt& last : mLastSwitch)
        last.reset();
    for (LastSentInt& last : mLastMask)
        last.reset();
}

void ZT40_PrivateWidget2::on_buttonOFFIN1_toggled(bool checked)
{
    in_mWidgetListAll_attributeChanged(QString(), switchKey(0), boolText(checked));
}

void ZT40_PrivateWidget2::on_buttonOFFIN2_toggled(bool checked)
{
    in_mWidgetListAll_attributeChanged(QString(), switchKey(1), boolText(checked));
}

void ZT40_PrivateWidget2::on_IN1OTG_toggled(bool checked)
{
    onMapToggled(0, 0, checked);
}

void ZT40_PrivateWidget2::on_IN2OTG_toggled(bool checked)
{
    onMapToggled(0, 1, checked);
}

void ZT40_PrivateWidget2::on_playback1_2IN1_toggled(bool checked)
{
    onMapToggled(1, 0, checked);
}

void ZT40_PrivateWidget2::on_playback1_2IN2_toggled(bool checked)
{
    onMapToggled(1, 1, checked);
}

void ZT40_PrivateWidget2::on_playback3_4IN1_toggled(bool checked)
{
    onMapToggled(2, 0, checked);
}

void ZT40_PrivateWidget2::on_playback3_4IN2_toggled(bool checked)
{
    onMapToggled(2, 1, checked);
}

void ZT40_PrivateWidget2::on_playback5_6IN1_toggled(bool checked)
{
    onMapToggled(3, 0, checked);
}

void ZT40_PrivateWidget2::on_playback5_6IN2_toggled(bool checked)
{
    onMapToggled(3, 1, checked);
}

void ZT40_PrivateWidget2::on_playback7_8IN1_toggled(bool checked)
{
    onMapToggled(4, 0, checked);
}

void ZT40_PrivateWidget2::on_playback7_8IN2_toggled(bool checked)
{
    onMapToggled(4, 1, checked);
}

void ZT40_PrivateWidget2::onMapToggled(int row, int input, bool checked)
{
    in_mWidgetListAll_attributeChanged(QString(), keyOf(row, input), boolText(checked));
}

int ZT40_PrivateWidget2::loadMapMask(const QString& input)
{
    const int index = input == QLatin1String("IN2") ? 1 : 0;
    int mask = 0;
    for (int row = 0; row < kSourceCount; ++row) {
        if (loadBool(keyOf(row, index)))
            mask |= 1 << row;
    }
    return mask;
}

int ZT40_PrivateWidget2::shownMask(int input) const
{
    int mask = 0;
    for (int row = 0; row < kSourceCount; ++row) {
        if (mMap[size_t(row)].buttons[input]->isChecked())
            mask |= 1 << row;
    }
    return mask;
}

void ZT40_PrivateWidget2::announceWorkState(int input)
{
    const int index = input == 2 ? 1 : 0;
    const bool working = mLastSwitch[size_t(index)].value() != 0 && mLastMask[size_t(index)].value() != 0;
    emitReport(inputName(index) + QStringLiteral("WorkState"), working ? QStringLiteral("1") : QStringLiteral("0"));
}

void ZT40_PrivateWidget2::pushStateToDevice()
{
    pushDials();
    const int masks[2] = {loadMapMask(QStringLiteral("IN1")), loadMapMask(QStringLiteral("IN2"))};
    bool switchChanged = false;
    for (int input = 0; input < 2; ++input) {
        const int on = loadBool(switchKey(input)) ? 1 : 0;
        if (mLastSwitch[size_t(input)].update(on)) {
            emitReport(switchKey(input), QString::number(on));
            switchChanged = true;
        }
    }
    bool announce[2] = {switchChanged, switchChanged};
    for (int input = 0; input < 2; ++input) {
        if (mLastMask[size_t(input)].update(masks[input])) {
            emitReport(QStringLiteral("Map") + inputName(input), QString::number(masks[input]));
            announce[input] = true;
        }
    }
    for (int input = 0; input < 2; ++input) {
        if (announce[input])
            announceWorkState(input + 1);
    }
}

void ZT40_PrivateWidget2::setThreshold(float dB, bool blockSignals)
{
    showDialReport(Threshold, dB, blockSignals, true);
}

void ZT40_PrivateWidget2::setAttack(float ms, bool blockSignals)
{
    showDialReport(Attack, ms, blockSignals, true);
}

void ZT40_PrivateWidget2::setReduction(float dB, bool blockSignals)
{
    showDialReport(Reduction, dB, blockSignals, true);
}

void ZT40_PrivateWidget2::setRelease(float ms, bool blockSignals)
{
    showDialReport(Release, ms, blockSignals, true);
}

void ZT40_PrivateWidget2::setMapButton(int row, int input, bool on, bool notify)
{
    QPushButton* button = mapButton(row, input);
    if (notify) {
        button->setChecked(on);
        return;
    }
    {
        const QSignalBlocker blocker(button);
        button->setChecked(on);
    }
    // A report: the workspace keeps what the button shows, and the input's map as shown
    // counts as reported, so the next push builds on the device's map.
    saveValue(keyOf(row, input), boolText(on));
    mLastMask[size_t(input)].set(shownMask(input));
}

void ZT40_PrivateWidget2::setMap(int input, unsigned mask, bool notify)
{
    for (int row = 0; row < kSourceCount; ++row)
        setMapButton(row, input, (mask >> row) & 1u, notify);
    if (notify)
        announceWorkState(input + 1);
}

void ZT40_PrivateWidget2::setMapIN1(unsigned mask, bool notify)
{
    setMap(0, mask, notify);
}

void ZT40_PrivateWidget2::setMapIN2(unsigned mask, bool notify)
{
    setMap(1, mask, notify);
}

void ZT40_PrivateWidget2::setIN1OTGIN(bool on, bool notify)
{
    setMapButton(0, 0, on, notify);
}

void ZT40_PrivateWidget2::setIN1Playback1_2(bool on, bool notify)
{
    setMapButton(1, 0, on, notify);
}

void ZT40_PrivateWidget2::setIN1Playback3_4(bool on, bool notify)
{
    setMapButton(2, 0, on, notify);
}

void ZT40_PrivateWidget2::setIN1Playback5_6(bool on, bool notify)
{
    setMapButton(3, 0, on, notify);
}

void ZT40_PrivateWidget2::setIN1Playback7_8(bool on, bool notify)
{
    setMapButton(4, 0, on, notify);
}

void ZT40_PrivateWidget2::setIN2OTGIN(bool on, bool notify)
{
    setMapButton(0, 1, on, notify);
}

void ZT40_PrivateWidget2::setIN2Playback1_2(bool on, bool notify)
{
    setMapButton(1, 1, on, notify);
}

void ZT40_PrivateWidget2::setIN2Playback3_4(bool on, bool notify)
{
    setMapButton(2, 1, on, notify);
}

void ZT40_PrivateWidget2::setIN2Playback5_6(bool on, bool notify)
{
    setMapButton(3, 1, on, notify);
}

void ZT40_PrivateWidget2::setIN2Playback7_8(bool on, bool notify)
{
    setMapButton(4, 1, on, notify);
}

void ZT40_PrivateWidget2::setDuckingSwitch(int input, bool on, bool send, bool reportWorkState)
{
    QPushButton* button = mSwitches[size_t(input)];
    {
        const QSignalBlocker blocker(button);
        button->setChecked(on);
    }
    if (send)
        in_mWidgetListAll_attributeChanged(QString(), switchKey(input), boolText(on));
    mLastSwitch[size_t(input)].set(on ? 1 : 0);
    saveValue(switchKey(input), on ? QStringLiteral("1") : QStringLiteral("0"));
    if (reportWorkState)
        announceWorkState(input + 1);
}

void ZT40_PrivateWidget2::setDuckingSwitchIN1(bool on, bool send, bool reportWorkState)
{
    setDuckingSwitch(0, on, send, reportWorkState);
}

void ZT40_PrivateWidget2::setDuckingSwitchIN2(bool on, bool send, bool reportWorkState)
{
    setDuckingSwitch(1, on, send, reportWorkState);
}

void ZT40_PrivateWidget2::loadFromWorkspace()
{
    resetSentValues();
    if (!hasWorkspaceMarker()) {
        saveValue(objectName(), true);
        saveValue(QStringLiteral("ChannelName"), QStringLiteral("IN 1+2"));
        saveValue(switchKey(0), false);
        saveValue(switchKey(1), false);
        writeDialDefaults();
        for (int row = 0; row < kSourceCount; ++row) {
            for (int input = 0; input < 2; ++input)
                saveValue(keyOf(row, input), true);
        }
    }
    tile()->setChannelName(loadText(QStringLiteral("ChannelName")), false);
    setDuckingSwitchIN1(loadBool(switchKey(0)), true, false);
    setDuckingSwitchIN2(loadBool(switchKey(1)), true, false);
    loadDialValues();
    for (int row = 0; row < kSourceCount; ++row) {
        for (int input = 0; input < 2; ++input) {
            QPushButton* button = mapButton(row, input);
            const QSignalBlocker blocker(button);
            button->setChecked(loadBool(keyOf(row, input)));
        }
    }
    pushStateToDevice();
}

void ZT40_PrivateWidget2::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (attribute != QLatin1String("Language"))
        return;
    if (value != QLatin1String("English") && value != QLatin1String("Chinese"))
        return;
    setDialTitles(value);
    mMapTitle->setText(value == QLatin1String("Chinese") ? QStringLiteral("闪避映射") : QStringLiteral("Ducking Map"));
}

void ZT40_PrivateWidget2::adjustLayout()
{
    const int w = body()->width();
    const int h = body()->height();
    const int a = int(h * 0.11);
    mCorner->setFixedSize(int(a * 0.4), int(a * 0.4));
    mClose->setFixedSize(int(a * 0.35), int(a * 0.35));
    mTop->layout()->setContentsMargins(int(w * 0.0161), int(w * 0.009), int(w * 0.0161), 0);
    mTitle->setFixedHeight(int(a * 0.5));
    layoutDialBlocks();
    mMapGrid->setHorizontalSpacing(int(mDialsWidget->width() * 0.02));
    mMapGrid->setVerticalSpacing(int(mDialsWidget->height() * 0.06));
    const int d = int(mDialsWidget->width() * 0.1);
    for (QPushButton* button : mSwitches)
        button->setFixedSize(int(d * 0.8), int(d * 0.8));
    for (MapRow& map : mMap) {
        map.buttons[0]->setFixedSize(d, d);
        map.buttons[1]->setFixedSize(d, d);
    }
    QFont font = mTitle->font();
    font.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(font, int(mTitle->height() * 0.8))));
    mTitle->setFont(font);
    setDialFont(font);
    font.setPixelSize(std::max(1, GlobalFont::fitPixelSizeToHeight(font, int(mDialsWidget->height() * 0.045))));
    mMapTitle->setFont(font);
    for (QLabel* label : mInputLabels)
        label->setFont(font);
    font.setPixelSize(std::max(1, GlobalFont::fitPixelSizeToHeight(font, int(mDialsWidget->height() * 0.0322))));
    for (MapRow& map : mMap)
        map.label->setFont(font);
}
