#include "resources/SharedPixmapIconEngine.h"

#include <QDataStream>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

SharedPixmapIconEngine::SharedPixmapIconEngine(const SharedPixmapIconEngine& other)
    : QIconEngine(other), mIcon(other.mIcon)
{
}

void SharedPixmapIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // As Qt's engine paints: the picture for the device's pixels, drawn into the rectangle.
    const QPaintDevice* device = painter->device();
    const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QSize SharedPixmapIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // The pixmap engine's own answer: QIcon::actualSize passes the size on unchanged at a
    // ratio of 1; at a higher ratio the largest picture is fitted into the size instead.
    if (!(qApp->devicePixelRatio() > 1.0))
        return mIcon.actualSize(size, mode, state);
    QList<QSize> sizes = mIcon.availableSizes(mode, state);
    if (sizes.isEmpty())
        sizes = mIcon.availableSizes();
    QSize actual;
    for (const QSize& candidate : sizes)
        if (candidate.width() * candidate.height() > actual.width() * actual.height())
            actual = candidate;
    if (!actual.isNull() && (actual.width() > size.width() || actual.height() > size.height()))
        actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

QPixmap SharedPixmapIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // A ratio of 1 asks the pixmap engine for exactly this size.
    return mIcon.pixmap(size, 1.0, mode, state);
}

void SharedPixmapIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state)
{
    mIcon.addPixmap(pixmap, mode, state);
}

void SharedPixmapIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (fileName.isEmpty())
        return;
    const QString path = fileName.startsWith(QLatin1Char(':')) ? fileName : QFileInfo(fileName).absoluteFilePath();
    // QPixmap's loading goes through the pixmap cache: a file already loaded is not read again.
    const QPixmap picture(path);
    if (picture.isNull())
        return;
    // With a size, only a picture of that size is taken, as Qt's engine does.
    if (size.isValid() && picture.size() != size)
        return;
    mIcon.addPixmap(picture, mode, state);
}

QString SharedPixmapIconEngine::key() const
{
    return QStringLiteral("SharedPixmapIconEngine");
}

QIconEngine* SharedPixmapIconEngine::clone() const
{
    return new SharedPixmapIconEngine(*this);
}

bool SharedPixmapIconEngine::read(QDataStream& in)
{
    in >> mIcon;
    return in.status() == QDataStream::Ok;
}

bool SharedPixmapIconEngine::write(QDataStream& out) const
{
    out << mIcon;
    return out.status() == QDataStream::Ok;
}

QList<QSize> SharedPixmapIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return mIcon.availableSizes(mode, state);
}

bool SharedPixmapIconEngine::isNull()
{
    return mIcon.isNull();
}
