#include "resources/SharedPixmapIconEngine.h"

#include "widgets/PaintReach.h"

#include <QDataStream>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>

#include <utility>

namespace {

// The size a picture's header gives, invalid when the file cannot be read. Built-in
// pictures cannot change, so theirs is read once; a file on disk is read each time.
QSize headerSize(const QString& path)
{
    static QHash<QString, QSize> builtIn;
    const bool resource = path.startsWith(QLatin1Char(':'));
    if (resource) {
        const auto known = builtIn.constFind(path);
        if (known != builtIn.constEnd())
            return *known;
    }
    QImageReader reader(path);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (resource)
        builtIn.insert(path, size);
    return size;
}

} // namespace

SharedPixmapIconEngine::SharedPixmapIconEngine(const SharedPixmapIconEngine& other)
    : QIconEngine(other), mIcon(other.mIcon), mPending(other.mPending)
{
}

void SharedPixmapIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // As Qt's engine paints: the picture for the device's pixels, drawn into the rectangle.
    const QPaintDevice* device = painter->device();
    const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    const QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    // A picture copied pixel for pixel is drawn only where the paint can change anything: a
    // background behind a small repainted widget would otherwise be handed whole to the
    // paint engine, which spreads a copy of that size over helper threads.
    if (const std::optional<QRect> reach = PaintReach::of(*painter); reach && picture.size() == rect.size()) {
        const QRect part = rect & *reach;
        if (!part.isEmpty())
            painter->drawPixmap(part, picture, part.translated(-rect.topLeft()));
        return;
    }
    painter->drawPixmap(rect, picture);
}

QSize SharedPixmapIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    loadPending();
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
    loadPending();
    // A ratio of 1 asks the pixmap engine for exactly this size.
    return mIcon.pixmap(size, 1.0, mode, state);
}

void SharedPixmapIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state)
{
    loadPending();
    mIcon.addPixmap(pixmap, mode, state);
}

void SharedPixmapIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    if (fileName.isEmpty())
        return;
    const QString path = fileName.startsWith(QLatin1Char(':')) ? fileName : QFileInfo(fileName).absoluteFilePath();
    // Only the header is read now: a file that cannot be read, or (with a size) is not of
    // that size, is left out at once, as Qt's engine leaves it out.
    const QSize found = headerSize(path);
    if (!found.isValid())
        return;
    if (size.isValid() && found != size)
        return;
    mPending.append({path, size, mode, state});
}

void SharedPixmapIconEngine::loadPending()
{
    if (mPending.isEmpty())
        return;
    const QList<PendingFile> files = std::exchange(mPending, {});
    for (const PendingFile& file : files) {
        // QPixmap's loading goes through the pixmap cache: a file already loaded is not read again.
        const QPixmap picture(file.path);
        if (picture.isNull())
            continue;
        if (file.size.isValid() && picture.size() != file.size)
            continue;
        mIcon.addPixmap(picture, file.mode, file.state);
    }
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
    mPending.clear();
    in >> mIcon;
    return in.status() == QDataStream::Ok;
}

bool SharedPixmapIconEngine::write(QDataStream& out) const
{
    // What is written are the pictures themselves, the ones still waiting included.
    SharedPixmapIconEngine loaded(*this);
    loaded.loadPending();
    out << loaded.mIcon;
    return out.status() == QDataStream::Ok;
}

QList<QSize> SharedPixmapIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    loadPending();
    return mIcon.availableSizes(mode, state);
}

bool SharedPixmapIconEngine::isNull()
{
    // A file still waiting has a readable header: the icon is not null.
    return mIcon.isNull() && mPending.isEmpty();
}
