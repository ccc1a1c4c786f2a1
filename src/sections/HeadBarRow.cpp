/*
 * Styles, labels and places the shared children of a header bar and paints its background. The bar
 * must set the pointers first, since they are used without a check, the battery's too in dress()
 * and setFont(). place() measures the caption texts, so it has to run again after setLanguage() or
 * a change of height.
 */
#include "sections/HeadBarRow.h"

#include "app/GlobalFont.h"
#include "widgets/controls/ComboBoxS1M2.h"
#include "widgets/gauges/BatteryS1M1.h"

#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

// A height of 56 gives t = 5, u = 0.56, y16 = 8, f = 38 and c = 44; fractions are cut off. u is
// declared before the members computed from it and must stay so.
HeadBarRow::Metrics::Metrics(int height)
    : t(height / 10), u(height / 100.0), y16(int(16 * u)), f(int(68 * u)), c(int(80 * u))
{}

QString HeadBarRow::captionStyle()
{
    return QStringLiteral("QLabel {   background-color: transparent;   color: rgb(166, 166, 166);}");
}

QString HeadBarRow::iconButtonStyle(const QString& image)
{
    return QStringLiteral("QPushButton {   background-color: transparent;   image: url(%1);}QPushButton:hover {   "
                          "border: 2px solid transparent;   border-radius: 2px;}")
        .arg(image);
}

void HeadBarRow::makeIconButton(QPushButton* button, const QString& image)
{
    button->setStyleSheet(iconButtonStyle(image));
    // Flat, so that no style paints a button face under the transparent background.
    button->setFlat(true);
}

void HeadBarRow::dress() const
{
    logo->setStyleSheet(QStringLiteral("QLabel {   background-color: transparent;   image: url(:/Icon/KVLogo.png);}"));
    sampleRateCaption->setStyleSheet(captionStyle());
    bufferSizeCaption->setStyleSheet(captionStyle());
    // Holds only until setLanguage() writes the spaced or Chinese text.
    sampleRateCaption->setText(QStringLiteral("SampleRate"));
    bufferSizeCaption->setText(QStringLiteral("BufferSize"));
    makeIconButton(settings, QStringLiteral(":/Icon/Settings.png"));
    logo->setObjectName(QStringLiteral("mLabelLogo"));
    sampleRateCaption->setObjectName(QStringLiteral("mLabelSampleRate"));
    bufferSizeCaption->setObjectName(QStringLiteral("mLabelBufferSize"));
    battery->setObjectName(QStringLiteral("mBattery"));
    settings->setObjectName(QStringLiteral("mPushButtonSettings"));
    sampleRate->setName(QStringLiteral("SampleRate"));
    bufferSize->setName(QStringLiteral("BufferSize"));
}

void HeadBarRow::setFont(const QFont& font) const
{
    sampleRate->setFont(font);
    bufferSize->setFont(font);
    battery->setFont(font);
}

void HeadBarRow::setLanguage(const QString& language) const
{
    const bool chinese = language == QLatin1String("Chinese");
    sampleRateCaption->setText(chinese ? QStringLiteral("采样率") : QStringLiteral("Sample Rate"));
    bufferSizeCaption->setText(chinese ? QStringLiteral("缓冲区大小") : QStringLiteral("Buffer Size"));
}

// x walks left from the bar's right edge, and each item subtracts its own width and gap. For 2000
// x 100 with a battery side of 50, the settings button lands at 1880, the battery at 1730 and the
// buffer-size choice, 224 wide, at 1386.
int HeadBarRow::place(int width, int height, QFont& font, int batterySide, int batteryTop) const
{
    const Metrics m(height);
    const int t = m.t;
    const double u = m.u;
    const int f = m.f;

    logo->setGeometry(int(0.4 * height), int(2 * u), 8 * height, height);

    int x = width - m.c - 4 * t;
    settings->setGeometry(x, int(10 * u), m.c, m.c);

    // Without a battery x stays at the settings button, so the choices move right into the free
    // place.
    if (batterySide > 0) {
        const int e = int(batterySide * u);
        x = x - 2 * e - 5 * t;
        battery->setGeometry(x, int(batteryTop * u), 2 * e, e);
    }

    const int g = int(3.3 * f);
    x = x - 12 * t - g;
    bufferSize->setGeometry(x, m.y16, g, f);

    // Changes the caller's font; both captions are measured and drawn with this size.
    font.setPointSize(GlobalFont::fitPointSizeToHeight(font, f));
    bufferSizeCaption->setFont(font);
    const int l = GlobalFont::textWidthAtHeight(font, bufferSizeCaption->text(), f);
    x = x - 2 * t - l;
    bufferSizeCaption->setGeometry(x, m.y16, l, f);

    x = x - 12 * t - 4 * f;
    sampleRate->setGeometry(x, m.y16, 4 * f, f);

    sampleRateCaption->setFont(font);
    const int r = GlobalFont::textWidthAtHeight(font, sampleRateCaption->text(), f);
    x = x - 2 * t - r;
    sampleRateCaption->setGeometry(x, m.y16, r, f);
    return x;
}

// Call it from the bar's own paintEvent(), as Qt allows painting on a widget only there, and
// before anything drawn on top.
void HeadBarRow::paintBand(QWidget* bar, const QColor& fill)
{
    QPainter painter(bar);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRect(bar->rect());
}
