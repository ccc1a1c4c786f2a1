#include "app/GlobalFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QtDebug>

#include <functional>

namespace {
constexpr int kFirstSize = 5;
constexpr int kLastSize = 60;

// Shared growth rule: returns the first size that did not fit, or kLastSize + 1.
// `fits` is asked once per size, starting at kFirstSize.
int growUntilMisfit(const std::function<bool(int)>& fits)
{
    int size = kFirstSize;
    while (size <= kLastSize && fits(size))
        ++size;
    return size;
}

int lastFitting(const std::function<bool(int)>& fits)
{
    const int stop = growUntilMisfit(fits);
    return stop == kFirstSize ? kFirstSize - 1 : stop - 1;
}

bool heightFits(const QFont& font, int height)
{
    return QFontMetrics(font).height() <= height;
}

bool widthFits(const QFont& font, const QString& text, int width)
{
    return QFontMetrics(font).horizontalAdvance(text) <= width;
}

bool rectFits(const QFont& font, const QString& text, const QRect& rect)
{
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) <= rect.width() && metrics.height() <= rect.height();
}

// Built during static initialisation, so that it exists before main like the other
// process-wide services.
[[maybe_unused]] GlobalFont& gForceConstruction = GlobalFont::instance();
} // namespace

GlobalFont& GlobalFont::instance()
{
    static GlobalFont font;
    return font;
}

bool GlobalFont::load(const QStringList& paths)
{
    if (paths.isEmpty()) {
        qWarning() << "GlobalFont::load // failed to load font";
        return false;
    }
    int firstId = -1;
    for (const QString& path : paths) {
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            qWarning().noquote() << QStringLiteral("GlobalFont::load // failed to add file[%1]").arg(path);
            continue;
        }
        if (firstId < 0)
            firstId = id;
    }
    const QStringList families = firstId < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(firstId);
    if (families.isEmpty()) {
        qWarning() << "GlobalFont::load // failed to load font";
        return false;
    }
    instance().mFamily = families.first();
    return true;
}

QFont GlobalFont::font()
{
    const QString& family = instance().mFamily;
    QFont result;
    if (family.isEmpty())
        return result;
    result.setFamily(family);
    result.setWeight(QFont::Bold);
    result.setPixelSize(16);
    return result;
}

int GlobalFont::fitPointSizeToHeight(QFont font, int height)
{
    return lastFitting([&](int size) {
        font.setPointSize(size);
        return heightFits(font, height);
    });
}

int GlobalFont::fitPixelSizeToHeight(QFont font, int height)
{
    return lastFitting([&](int size) {
        font.setPixelSize(size);
        return heightFits(font, height);
    });
}

int GlobalFont::fitPointSizeToWidth(QFont font, const QString& text, int width)
{
    return lastFitting([&](int size) {
        font.setPointSize(size);
        return widthFits(font, text, width);
    });
}

int GlobalFont::fitPointSizeToRect(QFont font, const QString& text, const QRect& rect)
{
    return lastFitting([&](int size) {
        font.setPointSize(size);
        return rectFits(font, text, rect);
    });
}

int GlobalFont::fitPixelSizeToRect(QFont font, const QString& text, const QRect& rect)
{
    return lastFitting([&](int size) {
        font.setPixelSize(size);
        return rectFits(font, text, rect);
    });
}

int GlobalFont::textWidthAtHeight(QFont font, const QString& text, int height)
{
    const int stop = growUntilMisfit([&](int size) {
        font.setPointSize(size);
        return heightFits(font, height);
    });
    font.setPointSize(stop);
    return QFontMetrics(font).horizontalAdvance(text);
}

bool GlobalFont::textFits(const QFont& font, const QString& text, int width)
{
    return widthFits(font, text, width);
}

QString GlobalFont::widerText(const QString& first, const QString& second)
{
    QFont measure = font();
    measure.setPointSize(kFirstSize);
    const QFontMetrics metrics(measure);
    return metrics.horizontalAdvance(first) > metrics.horizontalAdvance(second) ? first : second;
}
