#include "sections/FieldHeadBase2.h"

#include "app/GlobalFont.h"
#include "widgets/controls/ComboBoxS1M2.h"
#include "widgets/gauges/BatteryS1M1.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

const QString kHead2CaptionStyle =
    QStringLiteral("QLabel {   background-color: transparent;   color: rgb(166, 166, 166);}");

} // namespace

FieldHeadBase2::FieldHeadBase2(QWidget* parent) : QWidget(parent)
{
    mLabelLogo = new QLabel(this);
    mLabelSampleRate = new QLabel(this);
    mLabelBufferSize = new QLabel(this);
    mComboBoxSampleRate = new ComboBoxS1M2(this);
    mComboBoxBufferSize = new ComboBoxS1M2(this);
    mBattery = new BatteryS1M1(this);
    mPushButtonSettings = new QPushButton(this);

    mLabelLogo->setObjectName(QStringLiteral("mLabelLogo"));
    mLabelSampleRate->setObjectName(QStringLiteral("mLabelSampleRate"));
    mLabelBufferSize->setObjectName(QStringLiteral("mLabelBufferSize"));
    mBattery->setObjectName(QStringLiteral("mBattery"));
    mPushButtonSettings->setObjectName(QStringLiteral("mPushButtonSettings"));
    mLabelLogo->setStyleSheet(
        QStringLiteral("QLabel {   background-color: transparent;   image: url(:/Icon/KVLogo.png);}"));
    mLabelSampleRate->setStyleSheet(kHead2CaptionStyle);
    mLabelBufferSize->setStyleSheet(kHead2CaptionStyle);
    mLabelSampleRate->setText(QStringLiteral("SampleRate"));
    mLabelBufferSize->setText(QStringLiteral("BufferSize"));
    mPushButtonSettings->setStyleSheet(QStringLiteral(
        "QPushButton {   background-color: transparent;   image: url(:/Icon/Settings.png);}QPushButton:hover "
        "{   border: 2px solid transparent;   border-radius: 2px;}"));
    mPushButtonSettings->setFlat(true);
    mComboBoxSampleRate->setName(QStringLiteral("SampleRate"));
    mComboBoxBufferSize->setName(QStringLiteral("BufferSize"));

    const char* combo = SIGNAL(attributeChanged(QString, QString, QString));
    const char* forward = SLOT(in_mComboBoxAll_attributeChanged(QString, QString, QString));
    connect(mComboBoxSampleRate, combo, this, forward, Qt::UniqueConnection);
    connect(mComboBoxBufferSize, combo, this, forward, Qt::UniqueConnection);
    connect(mPushButtonSettings, SIGNAL(clicked()), this, SLOT(in_mPushButtonAll_clicked()), Qt::UniqueConnection);

    for (QWidget* child : std::initializer_list<QWidget*>{mLabelSampleRate, mLabelBufferSize, mComboBoxSampleRate,
                                                          mComboBoxBufferSize, mBattery, mPushButtonSettings})
        child->hide();
}

FieldHeadBase2* FieldHeadBase2::setFont(QFont font)
{
    mFont = font;
    mComboBoxSampleRate->setFont(font);
    mComboBoxBufferSize->setFont(font);
    mBattery->setFont(font);
    return this;
}

FieldHeadBase2* FieldHeadBase2::setLanguage(QString language)
{
    mLanguage = language;
    const bool chinese = language == QLatin1String("Chinese");
    mLabelSampleRate->setText(chinese ? QStringLiteral("采样率") : QStringLiteral("Sample Rate"));
    mLabelBufferSize->setText(chinese ? QStringLiteral("缓冲区大小") : QStringLiteral("Buffer Size"));
    return this;
}

void FieldHeadBase2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mFillColor);
    painter.drawRect(rect());
}

void FieldHeadBase2::resizeEvent(QResizeEvent*)
{
    const int W = width();
    const int H = height();
    const int t = H / 10;
    const double u = H / 100.0;
    const int y16 = int(16 * u);
    const int f = int(68 * u);

    mLabelLogo->setGeometry(int(0.4 * H), int(2 * u), 8 * H, H);

    // The hidden children keep their places, as on the full header without the workspace part.
    const int c = int(80 * u);
    int x = W - c - 4 * t;
    mPushButtonSettings->setGeometry(x, int(10 * u), c, c);
    const int e = int(45 * u);
    x = x - 2 * e - 5 * t;
    mBattery->setGeometry(x, int(27 * u), 2 * e, e);
    const int g = int(3.3 * f);
    x = x - 12 * t - g;
    mComboBoxBufferSize->setGeometry(x, y16, g, f);
    mFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, f));
    mLabelBufferSize->setFont(mFont);
    const int l = GlobalFont::textWidthAtHeight(mFont, mLabelBufferSize->text(), f);
    x = x - 2 * t - l;
    mLabelBufferSize->setGeometry(x, y16, l, f);
    x = x - 12 * t - 4 * f;
    mComboBoxSampleRate->setGeometry(x, y16, 4 * f, f);
    mLabelSampleRate->setFont(mFont);
    const int r = GlobalFont::textWidthAtHeight(mFont, mLabelSampleRate->text(), f);
    mLabelSampleRate->setGeometry(x - 2 * t - r, y16, r, f);
}

void FieldHeadBase2::in_mComboBoxAll_attributeChanged(QString objectName, QString attribute, QString value)
{
    emit attributeChanged(objectName, attribute, value);
}

void FieldHeadBase2::in_mPushButtonAll_clicked()
{
    if (qobject_cast<QPushButton*>(sender()) == mPushButtonSettings)
        emit attributeChanged(QStringLiteral("SystemSettings"), QStringLiteral("Clicked"), QStringLiteral("1"));
}
