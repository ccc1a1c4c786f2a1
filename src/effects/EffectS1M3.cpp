/*
 * Puts the widgets of the noise-reduction block on top of TypedEffectBlock, which is handed a
 * table that yields the keys and pictures for a type. Clicks and dial moves go to the base class
 * through its user calls, while the public setters go in through its report calls; the overrides
 * for the bypass button, the dial and the pictures carry the result to the widgets. A resize
 * places everything in proportion to the block's size and then fits the fonts to the new heights.
 */
#include "effects/EffectS1M3.h"

#include "app/GlobalFont.h"
#include "effects/BlockLook.h"
#include "widgets/gauges/DialS1M5.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const TypedEffectTable& kNoise = TypedEffects::r75NoiseReduction;
} // namespace

EffectS1M3::EffectS1M3(QWidget* parent, QString name) : TypedEffectBlock(kNoise, name, parent)
{
    setObjectName(QStringLiteral("EffectS1M3"));
    resize(206, 474);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(100, 274);

    mUi.lineEditNoiseReduction = new QLineEdit(QStringLiteral("Noise Reduction"), this);
    mUi.lineEditNoiseReduction->setObjectName(QStringLiteral("lineEditNoiseReduction"));
    mUi.lineEditNoiseReduction->setAlignment(Qt::AlignCenter);
    mUi.labelNoiseClass = new QLabel(QStringLiteral("Level"), this);
    mUi.labelNoiseClass->setObjectName(QStringLiteral("labelNoiseClass"));
    mUi.labelNoiseClass->setAlignment(Qt::AlignCenter);
    mUi.dialNoiseReduction = new DialS1M5(this);
    mUi.dialNoiseReduction->setObjectName(QStringLiteral("dialNoiseReduction"));

    mUi.ncWidget = new QWidget(this);
    mUi.ncWidget->setObjectName(QStringLiteral("ncWidget"));
    // The rows total 50 and the columns 60, the same 1.2 to 1 shape resizeEvent gives ncWidget, so
    // the buttons in rows 1 and 3 keep their place over the background picture as the block grows.
    QGridLayout* grid = BlockLook::stretchGrid(mUi.ncWidget, {8, 14, 6, 14, 8}, {11, 38, 11});
    grid->setObjectName(QStringLiteral("gridLayout"));
    mUi.pushButtonNC1 = new QPushButton(mUi.ncWidget);
    mUi.pushButtonNC1->setObjectName(QStringLiteral("pushButtonNC1"));
    mUi.pushButtonNC2 = new QPushButton(mUi.ncWidget);
    mUi.pushButtonNC2->setObjectName(QStringLiteral("pushButtonNC2"));
    for (QPushButton* button : {mUi.pushButtonNC1, mUi.pushButtonNC2})
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    BlockLook::place(grid, mUi.pushButtonNC1, 1, 1);
    BlockLook::place(grid, mUi.pushButtonNC2, 3, 1);

    mUi.ncBypassWidget = new QWidget(this);
    mUi.ncBypassWidget->setObjectName(QStringLiteral("ncBypassWidget"));
    // These add up to 35 by 60, which is the ratio resizeEvent uses for the height of
    // ncBypassWidget.
    QGridLayout* bypassGrid = BlockLook::stretchGrid(mUi.ncBypassWidget, {11, 14, 10}, {11, 38, 11});
    bypassGrid->setObjectName(QStringLiteral("gridLayout_2"));
    mUi.pushButtonBypassNoise = new QPushButton(mUi.ncBypassWidget);
    mUi.pushButtonBypassNoise->setObjectName(QStringLiteral("pushButtonBypassNoise"));
    mUi.pushButtonBypassNoise->setCheckable(true);
    BlockLook::place(bypassGrid, mUi.pushButtonBypassNoise, 1, 1);

    // A QWidget subclass does not paint a style sheet background without this attribute, and
    // fitFonts gives the block its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    if (!name.isEmpty())
        setObjectName(name);
    mUi.lineEditNoiseReduction->setEnabled(false);
    // Set before the connection below, so a value change caused by the new range is not taken for
    // a user's move.
    mUi.dialNoiseReduction->setRange(1, 70);

    connect(mUi.pushButtonNC1, &QPushButton::clicked, this, [this] { chooseType(QStringLiteral("NC1")); });
    connect(mUi.pushButtonNC2, &QPushButton::clicked, this, [this] { chooseType(QStringLiteral("NC2")); });
    // Qt does not emit clicked for setChecked, so setBypassChecked can update the button without
    // coming back here as a user's click.
    connect(mUi.pushButtonBypassNoise, &QPushButton::clicked, this, &EffectS1M3::onBypassClicked);
    connect(mUi.dialNoiseReduction, &DialS1M5::valueChanged, this, [this](float value) { userValue(0, value); });
}

EffectS1M3::~EffectS1M3() = default;

EffectS1M3& EffectS1M3::setFont(QFont font)
{
    // This hides QWidget::setFont and only stores the font; the widgets take it over at the next
    // resize.
    mFont = font;
    return *this;
}

EffectS1M3& EffectS1M3::setNoiseReduction(int level)
{
    reportValue(0, level);
    return *this;
}

EffectS1M3& EffectS1M3::setNoiseReductionType(QString type, bool restoreLevel)
{
    reportType(type, restoreLevel);
    return *this;
}

QString EffectS1M3::levelKey(const QString& type)
{
    return kNoise.key(0, type);
}

int EffectS1M3::savedLevel(WorkspaceObserver& observer, const QString& type)
{
    return int(TypedEffect::savedValue(kNoise, observer, 0, type));
}

QString EffectS1M3::ncImage(const QString& type)
{
    return kNoise.picture(type);
}

QString EffectS1M3::bypassImage(const QString& type)
{
    return kNoise.bypassPicture(type);
}

void EffectS1M3::setBypassChecked(bool on)
{
    mUi.pushButtonBypassNoise->setChecked(on);
}

void EffectS1M3::enableDials(bool on)
{
    mUi.dialNoiseReduction->setEnabled(on);
}

void EffectS1M3::updateTypeImages(const QString& type)
{
    BlockLook::showImage(mUi.ncWidget, QStringLiteral("ncWidget"), ncImage(type));
    BlockLook::showImage(mUi.ncBypassWidget, QStringLiteral("ncBypassWidget"), bypassImage(type));
}

double EffectS1M3::showValue(int index, double value)
{
    if (index != 0)
        return value;
    // The value read back from the dial is returned, so the caller goes on with what the dial
    // holds, which has float precision.
    mUi.dialNoiseReduction->setValue(float(value));
    return double(mUi.dialNoiseReduction->getValue());
}

void EffectS1M3::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (attribute != QLatin1String("Language"))
        return;
    if (value == QLatin1String("English")) {
        mUi.lineEditNoiseReduction->setText(QStringLiteral("Noise Reduction"));
        mUi.labelNoiseClass->setText(QStringLiteral("Level"));
    } else if (value == QLatin1String("Chinese")) {
        mUi.lineEditNoiseReduction->setText(QStringLiteral("降噪"));
        mUi.labelNoiseClass->setText(QStringLiteral("降噪量"));
    }
}

void EffectS1M3::resizeEvent(QResizeEvent* event)
{
    TypedEffectBlock::resizeEvent(event);
    const int W = width();
    const int H = height();
    // With height 474, c is 90 and d is 108, so ncWidget is 108 by 90 and the bypass area 108 by
    // 63. Multiplying by 35 before dividing by 60 matters, as the integer quotient 35 / 60 is 0.
    const int c = int(0.19 * H);
    const int d = int(1.2 * c);
    mUi.lineEditNoiseReduction->setGeometry(0, 0, W, int(0.08 * H));
    mUi.dialNoiseReduction->setGeometry(int((W - 0.19 * H) * 0.5), int(0.12 * H), c, c);
    mUi.dialNoiseReduction->setFont(mFont);
    mUi.labelNoiseClass->setGeometry(int(0.25 * W), int(0.3 * H), int(0.5 * W), int(0.04 * H));
    mUi.ncWidget->setGeometry((W - d) / 2, int(0.45 * H), d, c);
    mUi.ncBypassWidget->setGeometry((W - d) / 2, int(0.88 * H), d, d * 35 / 60);
    fitFonts();
}

void EffectS1M3::fitFonts()
{
    mFont.setPointSize(BlockLook::titleSize(mFont, mUi.lineEditNoiseReduction->height()));
    mUi.lineEditNoiseReduction->setFont(mFont);
    QFont caption = mFont;
    // Taking 2 off can reach zero or less in a small block, and QFont needs a point size above
    // zero, hence the floor of 1.
    caption.setPointSize(std::max(
        1, GlobalFont::fitPixelSizeToRect(mFont, mUi.labelNoiseClass->text(), mUi.labelNoiseClass->rect()) - 2));
    mUi.labelNoiseClass->setFont(caption);
    QFont buttons = mFont;
    buttons.setPointSize(
        std::max(1, GlobalFont::fitPointSizeToHeight(mFont, int(0.8 * mUi.pushButtonBypassNoise->height()))));
    for (QPushButton* button : {mUi.pushButtonNC1, mUi.pushButtonNC2, mUi.pushButtonBypassNoise})
        button->setFont(buttons);
    setStyleSheet(BlockLook::panelStyle(0.04 * width(), true));
}
