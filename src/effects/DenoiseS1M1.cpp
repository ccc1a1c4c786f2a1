/*
 * Shows a noise-reduction level and an on/off switch, and keeps both in the workspace. A turn of
 * the dial or a click on the switch goes through the same setter that other callers use, with send
 * set, so the control, the stored value and the attributeChanged signal are handled in one place.
 * loadFromWorkspace writes defaults on first use of a group, then shows and reports the stored
 * values. setName has to come before it, because the object name identifies both the group's
 * marker and the signals.
 */
#include "effects/DenoiseS1M1.h"

#include "app/GlobalFont.h"
#include "effects/StoredValue.h"
#include "strips/common/StripKeys.h"
#include "widgets/gauges/DialS1M5.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kNoiseReduction = QStringLiteral("NoiseReduction");
using StripKeys::kSwitch;
constexpr float kDefaultLevel = 25;

QSpacerItem* denoiseSpacer(Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum)
                                         : new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);
}
} // namespace

DenoiseS1M1::DenoiseS1M1(QString name, QWidget* parent) : HeaderDialog(parent)
{
    mObserverName = name;
    mGroupName = name;
    mWidget = new QWidget(this);
    mWidget->setObjectName(QStringLiteral("mWidget"));

    auto* root = new QVBoxLayout(mWidget);
    root->setSpacing(0);
    root->setContentsMargins(0, 0, 0, 0);
    const HeaderRow header = buildHeaderRow(mWidget, QString());
    mUi.widgetTop = header.widget;
    mUi.horizontalLayout = header.layout;
    // The row fills the header band, so its buttons sit centred in the band's height.
    mUi.horizontalLayout->setAlignment(Qt::Alignment());
    mUi.buttonSwitch = header.buttonSwitch;
    mUi.labelTitle = header.labelTitle;
    mUi.buttonClose = header.buttonClose;
    root->addWidget(mUi.widgetTop, 21);

    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    grid->setRowStretch(0, 115);
    grid->setRowStretch(1, 22);
    grid->setColumnStretch(0, 38);
    grid->setColumnStretch(1, 63);
    grid->setColumnStretch(2, 38);
    mUi.widget1 = new QWidget(mWidget);
    mUi.widget1->setObjectName(QStringLiteral("widget1"));
    grid->addItem(denoiseSpacer(Qt::Horizontal), 0, 0);
    grid->addWidget(mUi.widget1, 0, 1);
    grid->addItem(denoiseSpacer(Qt::Horizontal), 0, 2);
    grid->addItem(denoiseSpacer(Qt::Vertical), 1, 1);
    root->addLayout(grid, 114);

    auto* column = new QVBoxLayout(mUi.widget1);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    mUi.labelNC = new QLabel(QStringLiteral("NC"), mUi.widget1);
    mUi.labelNC->setObjectName(QStringLiteral("labelNC"));
    mUi.labelNC->setAlignment(Qt::AlignCenter);
    mUi.dialNC = new DialS1M5(mUi.widget1);
    mUi.dialNC->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mUi.dialNC->setMinimumSize(0, 0);
    mUi.labelNCLevel = new QLabel(QStringLiteral("NC Level"), mUi.widget1);
    mUi.labelNCLevel->setObjectName(QStringLiteral("labelNCLevel"));
    mUi.labelNCLevel->setAlignment(Qt::AlignCenter);
    column->addWidget(mUi.labelNC, 11);
    column->addItem(denoiseSpacer(Qt::Vertical));
    // addItem takes no stretch, so the spacers get theirs by index: 1 is the gap above the dial
    // and 3 the gap below it.
    column->setStretch(1, 9);
    column->addWidget(mUi.dialNC, 63);
    column->addItem(denoiseSpacer(Qt::Vertical));
    column->setStretch(3, 1);
    column->addWidget(mUi.labelNCLevel, 11);

    setCentralWidget(mWidget);
    setDragRule(DragAnywhere);

    mDials.append(mUi.dialNC);
    // The dial's object name doubles as its workspace key: loadFromWorkspace stores the default
    // under it, and setNoiseReduction saves under the same constant.
    mUi.dialNC->setObjectName(kNoiseReduction);
    addTexts(mUi.labelNC, QStringLiteral("NC"), QStringLiteral("降噪"));
    addTexts(mUi.labelNCLevel, QStringLiteral("NCLeve"), QStringLiteral("降噪量"));
    mUi.dialNC->setRange(1, 70);
    mUi.dialNC->setDefault(kDefaultLevel).setValue(kDefaultLevel);

    // Connected after the default is set, so building the dialog neither stores nor sends a level.
    connect(mUi.dialNC, &DialS1M5::valueChanged, this, &DenoiseS1M1::onDialValueChanged);
    connect(mUi.buttonSwitch, &QPushButton::clicked, this, [this](bool checked) { setSwitch(checked, true); });
}

DenoiseS1M1::~DenoiseS1M1() = default;

// Three names move together: the object name goes out with the signals and marks the group as
// initialised, the other two serve the observer bases. The constructor itself sets just those two.
DenoiseS1M1& DenoiseS1M1::setName(QString name)
{
    setObjectName(name);
    mGroupName = name;
    mObserverName = name;
    return *this;
}

// Only keeps the font; the captions and the dial receive it the next time adjustLayout runs.
DenoiseS1M1& DenoiseS1M1::setFont(QFont font)
{
    mFont = font;
    return *this;
}

void DenoiseS1M1::setScaleFactor(double factor)
{
    scaleTo(141, 137, factor);
    mScaleFactor = factor;
}

void DenoiseS1M1::emitAttribute(const QString& attribute, double value)
{
    emit attributeChanged(objectName(), attribute, StoredValue::format(value));
}

void DenoiseS1M1::setNoiseReduction(double level, bool send)
{
    // The dial holds a level outside its range to the range; what it shows is stored and sent.
    mUi.dialNC->setValue(float(level));
    // The double is replaced only if the dial changed it. A level of 100 becomes 70, while 25.3
    // stays as it came and does not pick up float rounding on its way to the store.
    if (mUi.dialNC->getValue() != float(level))
        level = double(mUi.dialNC->getValue());
    saveValue(kNoiseReduction, level);
    if (send)
        emitAttribute(kNoiseReduction, level);
}

void DenoiseS1M1::setSwitch(bool on, bool send)
{
    if (send)
        emit attributeChanged(objectName(), kSwitch, on ? QStringLiteral("1") : QStringLiteral("0"));
    saveValue(kSwitch, on ? QStringLiteral("1") : QStringLiteral("0"));
    // setChecked does not emit clicked, so showing the state here cannot call this method again.
    mUi.buttonSwitch->setChecked(on);
}

void DenoiseS1M1::onDialValueChanged(float value)
{
    setNoiseReduction(value, true);
}

void DenoiseS1M1::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (attribute == QLatin1String("Language"))
        applyLanguage(value);
}

void DenoiseS1M1::loadFromWorkspace()
{
    const QString group = objectName();
    // The marker is a value saved under the group's own name. Defaults are written only while it
    // is absent, so later loads leave the user's values alone.
    if (!StoredValue::isMarked(*this, group)) {
        saveValue(group, true);
        saveDefaultValue(kSwitch, 0);
        for (QObject* object : mDials) {
            // The cast relies on mDials holding nothing but DialS1M5 objects, which the
            // constructor ensures.
            auto* dial = static_cast<DialS1M5*>(object);
            saveDefaultValue(dial->objectName(), QVariant(dial->getDefault()));
        }
    }
    const bool on = StoredValue::flag(*this, kSwitch, false);
    // Sent without saving, since the value has just been read from the store. The level below goes
    // through its setter, which may hold it to the dial's range and then has to store the result.
    emit attributeChanged(objectName(), kSwitch, on ? QStringLiteral("1") : QStringLiteral("0"));
    mUi.buttonSwitch->setChecked(on);
    setNoiseReduction(StoredValue::number(*this, kNoiseReduction, mUi.dialNC->getDefault()), true);
}

// Draws nothing itself; the background and border come from the style sheet that adjustLayout
// gives mWidget.
void DenoiseS1M1::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
}

// Sizes derive from the widget's height: at 137, t is 41, the switch 16, the close button 14 and
// the title 20 pixels high. The truncation to int happens at each step, so the order of the
// products matters.
void DenoiseS1M1::adjustLayout()
{
    const int H = mWidget->height();
    const int W = mWidget->width();
    const int t = int(H * 0.3);
    const int s = int(t * 0.4);
    const int c = int(t * 0.35);
    mUi.buttonSwitch->setFixedSize(s, s);
    mUi.buttonClose->setFixedSize(c, c);
    mUi.horizontalLayout->setContentsMargins(int(W * 0.035), int(W * 0.009), int(W * 0.035), 0);
    mUi.labelTitle->setFixedHeight(int(t * 0.5));
    // The captions and the dial's value take the dialog's font (the application font).
    QFont font = mFont;
    mUi.dialNC->setFont(font);
    const int titleHeight = int(t * 0.5);
    // A point size must be above zero, so a very small dialog still gets size 1.
    font.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(font, int(0.7 * titleHeight))));
    mUi.labelNC->setFont(font);
    font.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(font, int(0.6 * titleHeight))));
    mUi.labelNCLevel->setFont(font);
    mUi.labelNC->setStyleSheet(QStringLiteral("color:rgba(222, 222, 222, 1)"));
    mUi.labelNCLevel->setStyleSheet(QStringLiteral("color:rgba(161, 161, 161, 1)"));
    mWidget->setStyleSheet(QStringLiteral("QWidget#mWidget{background:rgba(31, 31, 31, 1);border:1px solid rgba(70, "
                                          "70, 70, 1);border-radius:%1px}")
                               .arg(QString::number(H * 0.05)));
}
