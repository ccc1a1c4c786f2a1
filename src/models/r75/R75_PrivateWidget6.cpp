/*
 * Draws a device picture with moving red dots, all of it driven by one repeating timer. The dot
 * positions are parsed once from embedded JSON into picture coordinates, then rescaled to the
 * widget's size on each resize. A timer tick only chooses the range of dots to show and asks for a
 * repaint; the painting draws that range and moves the start index forward. Both halves therefore
 * share mStartIndex and mEndIndex, and nothing is animated until a first resize event has filled
 * the scaled list.
 */
#include "models/r75/R75_PrivateWidget6.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QSvgRenderer>
#include <QTimerEvent>

namespace {

// The dots over the picture's keys and sockets, in picture coordinates.
// clang-format off
const char* const kDotDescription = R"({"groups":[)"
    R"({"y":111.46,"elements":[{"x":74.28,"y":111.46,"width":3.4,"height":3.4},{"x":88.45,"y":111.46,"width":3.4,"height":3.4},{"x":116.8,"y":111.46,"width":3.4,"height":3.4},{"x":130.97,"y":111.46,"width":3.4,"height":3.4}]})"
    ","
    R"({"y":122.79,"elements":[{"x":74.28,"y":122.79,"width":3.4,"height":3.4},{"x":88.45,"y":122.79,"width":3.4,"height":3.4},{"x":116.8,"y":122.79,"width":3.4,"height":3.4},{"x":130.97,"y":122.79,"width":3.4,"height":3.4}]})"
    ","
    R"({"y":134.13,"elements":[{"x":74.28,"y":134.13,"width":3.4,"height":3.4},{"x":88.45,"y":134.13,"width":3.4,"height":3.4},{"x":116.8,"y":134.13,"width":3.4,"height":3.4},{"x":130.97,"y":134.13,"width":3.4,"height":3.4}]})"
    ","
    R"({"y":145.47,"elements":[{"x":74.28,"y":145.47,"width":3.4,"height":3.4},{"x":88.45,"y":145.47,"width":3.4,"height":3.4},{"x":116.8,"y":145.47,"width":3.4,"height":3.4},{"x":130.97,"y":145.47,"width":3.4,"height":3.4}]})"
    ","
    R"({"y":156.81,"elements":[{"x":74.28,"y":156.81,"width":3.4,"height":3.4},{"x":88.45,"y":156.81,"width":3.4,"height":3.4},{"x":116.8,"y":156.81,"width":3.4,"height":3.4},{"x":130.97,"y":156.81,"width":3.4,"height":3.4}]})"
    ","
    R"({"y":168.15,"elements":[{"x":74.28,"y":168.15,"width":3.4,"height":3.4},{"x":88.45,"y":168.15,"width":3.4,"height":3.4},{"x":116.8,"y":168.15,"width":3.4,"height":3.4},{"x":130.97,"y":168.15,"width":3.4,"height":3.4}]})"
    ","
    R"({"y":179.49,"elements":[{"x":74.28,"y":179.49,"width":3.4,"height":3.4},{"x":88.45,"y":179.49,"width":3.4,"height":3.4},{"x":116.8,"y":179.49,"width":3.4,"height":3.4},{"x":130.97,"y":179.49,"width":3.4,"height":3.4}]})"
    ","
    R"({"y":190.83,"elements":[{"x":74.28,"y":190.83,"width":3.4,"height":3.4},{"x":88.45,"y":190.83,"width":3.4,"height":3.4},{"x":116.8,"y":190.83,"width":3.4,"height":3.4},{"x":130.97,"y":190.83,"width":3.4,"height":3.4}]})"
    ","
    R"({"y":202.16,"elements":[{"x":74.28,"y":202.16,"width":3.4,"height":3.4},{"x":88.45,"y":202.16,"width":3.4,"height":3.4},{"x":116.8,"y":202.16,"width":3.4,"height":3.4},{"x":130.97,"y":202.16,"width":3.4,"height":3.4}]})"
    ","
    R"({"y":219.17,"elements":[{"x":43.1,"y":219.17,"width":3.4,"height":3.4},{"x":82.78,"y":219.17,"width":3.4,"height":3.4},{"x":122.47,"y":219.17,"width":3.4,"height":3.4}]})"
    ","
    R"({"y":227.68,"elements":[{"x":43.1,"y":227.68,"width":3.4,"height":3.4},{"x":82.78,"y":227.68,"width":3.4,"height":3.4},{"x":122.47,"y":227.68,"width":3.4,"height":3.4}]})"
    ","
    R"({"y":236.18,"elements":[{"x":43.1,"y":236.18,"width":3.4,"height":3.4},{"x":82.78,"y":236.18,"width":3.4,"height":3.4},{"x":122.47,"y":236.18,"width":3.4,"height":3.4}]})"
    ","
    R"({"y":251.77,"elements":[{"x":43.1,"y":251.77,"width":3.4,"height":3.4},{"x":82.78,"y":251.77,"width":3.4,"height":3.4}]})"
    ","
    R"({"y":260.27,"elements":[{"x":43.1,"y":260.27,"width":3.4,"height":3.4},{"x":82.78,"y":260.27,"width":3.4,"height":3.4},{"x":122.47,"y":260.27,"width":3.4,"height":3.4},{"x":162.15,"y":260.27,"width":3.4,"height":3.4}]})"
    ","
    R"({"y":402.7,"elements":[{"x":153.7,"y":402.7,"width":3.4,"height":3.4},{"x":102.7,"y":402.7,"width":3.4,"height":3.4},{"x":52.7,"y":402.7,"width":3.4,"height":3.4}]})"
    "]}";
// clang-format on

} // namespace

R75_PrivateWidget6::R75_PrivateWidget6(QWidget* parent)
    : QWidget(parent), mBuffer(205, 427), mDotDescription(kDotDescription)
{
    loadDots();
    // On a widget that is not yet shown, Qt holds the resize event back until just before showing,
    // so mScaledDots is still empty here and early timer ticks must cope with that.
    resize(mBaseWidth, mBaseHeight);
    // A coarse timer may drift by about five percent, which does not matter for this animation.
    // QObject stops it when the widget is destroyed.
    mTimerId = startTimer(50, Qt::CoarseTimer);
}

R75_PrivateWidget6::~R75_PrivateWidget6() = default;

// Flattens the groups into one list in the order they are written, and that order is the path the
// dots follow. The description yields 54 dots. A group's own y is not read; each element carries
// its full position.
void R75_PrivateWidget6::loadDots()
{
    mDots.clear();
    const QJsonDocument document = QJsonDocument::fromJson(mDotDescription);
    // Text that fails to parse leaves the list empty, and the picture is then drawn without dots.
    if (document.isNull())
        return;
    const QJsonArray groups = document.object().value(QLatin1String("groups")).toArray();
    for (const QJsonValue& group : groups) {
        const QJsonArray elements = group.toObject().value(QLatin1String("elements")).toArray();
        for (const QJsonValue& element : elements) {
            const QJsonObject dot = element.toObject();
            // A missing number becomes 0, so an incomplete element still takes up an index in the
            // run.
            mDots.append(QRectF(dot.value(QLatin1String("x")).toDouble(0), dot.value(QLatin1String("y")).toDouble(0),
                                dot.value(QLatin1String("width")).toDouble(0),
                                dot.value(QLatin1String("height")).toDouble(0)));
        }
    }
}

// Scales each axis on its own, because the picture is stretched to the widget without keeping its
// proportions. At 410 x 427 the factors are 2 and 1, so a 3.4 x 3.4 dot becomes 6.8 x 3.4. It
// starts from mDots each time, so rounding does not build up over repeated resizes.
void R75_PrivateWidget6::scaleDots()
{
    const double sx = double(width()) / mBaseWidth;
    const double sy = double(height()) / mBaseHeight;
    mScaledDots.clear();
    for (const QRectF& dot : std::as_const(mDots))
        mScaledDots.append(QRectF(dot.x() * sx, dot.y() * sy, dot.width() * sx, dot.height() * sy));
}

void R75_PrivateWidget6::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scaleDots();
    // Keeps the buffer at the widget's size, so the next paint can reuse it instead of allocating
    // another. Its old content does not matter, since painting clears it first.
    mBuffer = mBuffer.scaled(event->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    update();
}

void R75_PrivateWidget6::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId) {
        QWidget::timerEvent(event);
        return;
    }
    const int count = int(mScaledDots.size());
    // The run wraps within the first half of the list, which needs at least three dots;
    // with fewer (nothing scaled yet) there is nothing to animate.
    if (count < 3)
        return;
    // With 54 dots the divisor is (54 - 1) / 2 = 26, so a start of 40 becomes 14. Two dots would
    // give a divisor of 0.
    mStartIndex = mStartIndex % ((count - 1) / 2);
    // The end can be any index from 0 to count - 1. When it is not beyond the start, this tick
    // draws no dots and the start waits for a later one.
    mEndIndex = int(QRandomGenerator::global()->generate() % quint32(count));
    update();
}

void R75_PrivateWidget6::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (mBuffer.size() != size())
        mBuffer = QPixmap(size());
    mBuffer.fill(Qt::transparent);
    QPainter painter(&mBuffer);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // An invalid picture is skipped, and the dots are then drawn on a transparent background.
    QSvgRenderer renderer(QStringLiteral(":/Icon/R75Device.svg"));
    if (renderer.isValid())
        renderer.render(&painter, QRectF(0, 0, width(), height()));
    painter.setBrush(Qt::red);
    const int count = int(mScaledDots.size());
    // The loop reads mStartIndex once, so changing it in the body does not disturb i. A run from
    // 14 to 20 draws dots 14 to 19 and leaves the start at 20, where the next tick picks it up.
    for (int i = mStartIndex; i < mEndIndex && i < count; ++i) {
        const QRectF& dot = mScaledDots.at(i);
        // The rectangle's top left corner holds the dot's centre, so it is passed as the centre
        // with half the width and height as radii.
        painter.drawEllipse(dot.topLeft(), dot.width() / 2, dot.height() / 2);
        mStartIndex = i + 1;
    }
    // The buffer must have no active painter before it is drawn onto the widget.
    painter.end();
    QPainter widgetPainter(this);
    widgetPainter.drawPixmap(rect(), mBuffer);
}
