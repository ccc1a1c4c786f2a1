#include "widgets/gauges/MeterPainter.h"

#include "widgets/PaintReach.h"
#include "widgets/gauges/MeterBar.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QStringList>
#include <QWidget>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// The box a text centred on x with its baseline at y may cover, from the sum of its
// characters' advances, with a margin all around.
QRect centredTextBox(const QFontMetrics& metrics, int width, qreal x, qreal y)
{
    const int margin = qMax(3, metrics.height() / 4);
    return QRect(int(x) - width / 2 - margin, int(y) - metrics.ascent() - margin, width + 2 * margin + 1,
                 metrics.ascent() + metrics.descent() + 2 * margin + 1);
}

int characterAdvances(const QFontMetrics& metrics, const QString& text)
{
    int width = 0;
    for (const QChar c : text)
        width += metrics.horizontalAdvance(c);
    return width;
}

// The widths of the peak numbers, kept per font and resolution: the meters show the same
// few numbers frame after frame, and measuring them again in every paint costs more than
// drawing them. A few fonts are kept, as meters of several sizes paint in turn.
struct PeakWidths
{
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    QHash<int, std::pair<int, int>> widths; // peak -> sum of the characters' advances, whole advance
};

const std::pair<int, int>& peakWidths(const QPainter& painter, const QFontMetrics& metrics, int peak,
                                      const QString& text)
{
    // Never destroyed: fonts must not outlive the application's font database at exit.
    static auto& cache = *new std::vector<PeakWidths>;
    constexpr std::size_t kFonts = 8;
    const QPaintDevice* device = painter.device();
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    const QFont& font = painter.font();
    auto entry = cache.begin();
    while (entry != cache.end() && !(entry->dpiX == dpiX && entry->dpiY == dpiY && entry->font == font))
        ++entry;
    if (entry == cache.end()) {
        if (cache.size() >= kFonts)
            cache.erase(cache.begin());
        cache.push_back({font, dpiX, dpiY, {}});
        entry = cache.end() - 1;
    }
    auto width = entry->widths.find(peak);
    if (width == entry->widths.end())
        width = entry->widths.insert(peak, {characterAdvances(metrics, text), metrics.horizontalAdvance(text)});
    return *width;
}

} // namespace

void MeterPainter::fillBackground(QPainter& painter, const QRect& area, const QColor& color)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRect(area);
    painter.restore();
}

QLinearGradient MeterPainter::verticalGradient(const QRect& bar, int spanDb, int alpha)
{
    QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
    const bool ninety = spanDb == 90;
    gradient.setColorAt(0, QColor(246, 72, 71, alpha));
    gradient.setColorAt(ninety ? 0.0666 : 0.1, QColor(167, 125, 67, alpha));
    gradient.setColorAt(ninety ? 0.1333 : 0.2, QColor(15, 150, 64, alpha));
    gradient.setColorAt(1, QColor(0, 150, 65, alpha));
    return gradient;
}

bool MeterPainter::levelRect(const QRect& bar, int level, int floorDb, int spanDb, QRect* rect)
{
    if (level <= floorDb)
        return false;
    const int top = int(float(bar.y()) - float(level) * float(bar.height() / double(spanDb)));
    QRect r = bar;
    r.setTop(top);
    r.setHeight(bar.bottom() - top);
    *rect = r;
    return true;
}

bool MeterPainter::centredTextMayTouch(const QFontMetrics& metrics, const QString& text, qreal x, qreal y,
                                       const QRegion* dirty)
{
    if (!dirty)
        return true;
    // The characters' advances without shaping; what kerning and the glyphs' overhang may
    // add is far less than the margin.
    return dirty->intersects(centredTextBox(metrics, characterAdvances(metrics, text), x, y));
}

QRect MeterPainter::peakArea(const QRect& rect, const QFont& font, const QWidget& widget)
{
    const QFontMetrics metrics(font, &widget);
    const int baseline = rect.y() + rect.height();
    return QRect(0, baseline - metrics.ascent() - 2, widget.width(), metrics.ascent() + metrics.descent() + 4);
}

void MeterPainter::drawPeak(QPainter& painter, const QRect& rect, int peak, const QRegion* dirty)
{
    const QString text = QString::number(peak);
    QColor color = scaleColor();
    if (peak == 0)
        color = QColor(246, 72, 71);
    else if (peak >= -8)
        color = QColor(186, 113, 68);
    painter.setPen(color);
    painter.setBrush(Qt::NoBrush);
    const QFontMetrics metrics = painter.fontMetrics();
    const int y = rect.y() + rect.height();
    const auto [characters, advance] = peakWidths(painter, metrics, peak, text);
    if (dirty && !dirty->intersects(centredTextBox(metrics, characters, rect.x() + rect.width() / 2.0, y)))
        return;
    painter.drawText(QPoint(rect.x() + (rect.width() - advance) / 2, y), text);
}

void MeterPainter::drawScale(QPainter& painter, const QRect& bar, const QRect& scale, int spanDb,
                             const QList<TickEdge>& edges, int tickLength, bool ticksHidden, const QRegion* dirty,
                             ScaleParts parts)
{
    static const QList<int> marks60{0, 6, 12, 24, 36};
    static const QList<int> marks90{0, 6, 12, 24, 36, 48, 60};
    const QList<int>& marks = spanDb == 90 ? marks90 : marks60;
    const QString bottomLabel = spanDb == 90 ? QStringLiteral("-∞") : QStringLiteral("-60");

    painter.setPen(scaleColor());
    painter.setBrush(Qt::NoBrush);
    const QFontMetrics metrics = painter.fontMetrics();
    const float step = float(bar.height() / double(spanDb));
    auto mark = [&](float y, const QString& label) {
        if (!ticksHidden && (parts & TickLines)) {
            const int row = int(y + 1);
            for (const TickEdge& edge : edges)
                painter.drawLine(edge.x, row, edge.x + edge.direction * tickLength, row);
        }
        if (!(parts & Labels) || !centredTextMayTouch(metrics, label, scale.x() + scale.width() / 2.0, y, dirty))
            return;
        const int x = scale.x() + (scale.width() - metrics.horizontalAdvance(label)) / 2;
        painter.drawText(QPointF(x, y), label);
    };
    for (int k : marks)
        mark(float(bar.y()) + k * step, k == 0 ? QStringLiteral("0") : QString::number(-k));
    mark(float(bar.y() + bar.height()), bottomLabel);
}

qreal MeterPainter::radius(Rounding rounding, int size)
{
    switch (rounding) {
    case Rounding::Third:
        return size / 3;
    case Rounding::Quarter:
        return size / 4;
    case Rounding::Tenth:
        break;
    }
    return 0.1 * size;
}

void MeterPainter::drawLamp(QPainter& painter, const MeterBar& bar, Rounding rounding)
{
    if (!PaintReach::mayShow(painter, bar.lampRect))
        return;
    const qreal r = radius(rounding, bar.lampRect.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(lampColor(bar.clip));
    painter.drawRoundedRect(bar.lampRect, r, r);
}

void MeterPainter::drawBarBackground(QPainter& painter, const MeterBar& bar, Rounding rounding)
{
    const qreal r = radius(rounding, bar.barRect.width());
    painter.setPen(Qt::NoPen);
    painter.setBrush(barColor());
    painter.drawRoundedRect(bar.barRect, r, r);
}

void MeterPainter::drawLevel(QPainter& painter, const QRect& bar, int level, int floorDb, int spanDb, Rounding rounding,
                             int alpha)
{
    QRect rect;
    if (!levelRect(bar, level, floorDb, spanDb, &rect))
        return;
    const qreal r = radius(rounding, rect.width());
    const QLinearGradient gradient = verticalGradient(bar, spanDb, alpha);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    // An opaque level on whole pixels: the rows between the rounded ends are a plain fill,
    // and each end is rounded on its own, which gives the same pixels as the whole shape for
    // a fraction of the work (a fill of rows costs nothing like a rasterized outline). The
    // ends overlap the fill; an opaque colour over itself stays what it was.
    const int cap = int(std::ceil(r)) + 1;
    if (alpha < 255 || !PaintReach::onWholePixels(painter) || rect.height() < 4 * cap) {
        painter.drawRoundedRect(rect, r, r);
        return;
    }
    const QRect middle(rect.x(), rect.y() + cap, rect.width(), rect.height() - 2 * cap);
    const QRect top(rect.x(), rect.y(), rect.width(), 2 * cap);
    const QRect bottom(rect.x(), rect.y() + rect.height() - 2 * cap, rect.width(), 2 * cap);
    const std::optional<QRect> reach = PaintReach::of(painter);
    if (PaintReach::mayShow(reach, middle))
        painter.fillRect(middle, gradient);
    if (PaintReach::mayShow(reach, top))
        painter.drawRoundedRect(top, r, r);
    if (PaintReach::mayShow(reach, bottom))
        painter.drawRoundedRect(bottom, r, r);
}

void MeterPainter::drawBars(QPainter& painter, const QList<const MeterBar*>& bars, int floorDb, int spanDb,
                            Rounding rounding)
{
    for (const MeterBar* bar : bars)
        drawLamp(painter, *bar, rounding);
    for (const MeterBar* bar : bars)
        drawBarBackground(painter, *bar, rounding);
    for (const MeterBar* bar : bars)
        drawLevel(painter, bar->barRect, bar->shown, floorDb, spanDb, rounding);
}
