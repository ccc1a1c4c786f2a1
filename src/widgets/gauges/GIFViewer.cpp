/*
 * Spins the first image of a list by advancing an angle on timer ticks and putting a freshly
 * rotated pixmap into a label. start marks the spinner as turning, and the show and hide events
 * run or rest the timer. mLastTick records how far time has been counted, which lets showEvent
 * make up for a hidden period. Loading and scaling are cached, so a normal tick only rotates.
 */
#include "widgets/gauges/GIFViewer.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QTransform>

GIFViewer::GIFViewer(QWidget* parent, int mode, QStringList imagePaths)
    : QWidget(parent), mMode(mode), mImagePaths(std::move(imagePaths)), mTimer(this)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("GIFViewer"));
    resize(300, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(QStringLiteral("Form"));
    mGridLayout = new QGridLayout(this);
    mGridLayout->setObjectName(QStringLiteral("gridLayout"));
    mGridLayout->setSpacing(0);
    mGridLayout->setContentsMargins(0, 0, 0, 0);
    mLabelMovie = new QLabel(this);
    mLabelMovie->setObjectName(QStringLiteral("labelMovie"));
    mLabelMovie->setLineWidth(0);
    mLabelMovie->setAlignment(Qt::AlignCenter);
    mGridLayout->addWidget(mLabelMovie, 0, 0, 1, 1);
    QMetaObject::connectSlotsByName(this);

    mTimer.setObjectName(QStringLiteral("mTimer"));
    connect(&mTimer, &QTimer::timeout, this, &GIFViewer::in_mTimer_timeout);
}

GIFViewer::~GIFViewer()
{
    mTimer.stop();
}

void GIFViewer::setImageList(QStringList imagePaths)
{
    mImagePaths = std::move(imagePaths);
}

void GIFViewer::start()
{
    // Other modes leave mTurning false, so showEvent does not start the timer for them either.
    if (mMode != 0)
        return;
    mTimer.setInterval(kTickMs);
    mTurning = true;
    mLastTick = Clock::now();
    // Started while hidden, the spinner just notes the time; showEvent starts the timer later.
    if (isVisible())
        mTimer.start();
}

void GIFViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The rotated pixmap changes size with the angle; a fixed label keeps that from altering the
    // size used as cache key.
    mLabelMovie->setFixedSize(size());
}

void GIFViewer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!mTurning)
        return;
    // Count the ticks that would have come while the timer rested.
    const Clock::time_point now = Clock::now();
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(now - mLastTick).count() / kTickMs;
    if (ticks > 0) {
        // 36 ticks make a full turn, so the remainder keeps the sum small after a long absence: 50
        // ticks leave 14, which adds 140 degrees.
        mAngle = int((mAngle + 10 * (ticks % 36)) % 360);
        // Advances by whole ticks instead of to now: after 1010 ms, 50 ticks are counted and the
        // remaining 10 ms still count if the widget is hidden again before the next tick.
        mLastTick += std::chrono::milliseconds(ticks * kTickMs);
        showFrame();
    }
    mTimer.start();
}

void GIFViewer::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Nothing is drawn while hidden: the timer rests until the next show.
    mTimer.stop();
}

void GIFViewer::in_mTimer_timeout()
{
    mAngle = (mAngle + 10) % 360;
    mLastTick = Clock::now();
    showFrame();
}

void GIFViewer::showFrame()
{
    // Without an image there is nothing to turn.
    if (mImagePaths.isEmpty()) {
        mLabelMovie->clear();
        return;
    }
    const QString& path = mImagePaths.first();
    const QSize size = mLabelMovie->size();
    if (path != mScaledPath || size != mScaledSize) {
        const QPixmap source(path);
        mScaled = source.isNull() ? QPixmap() : source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // A picture that did not load is tried again on the next tick.
        mScaledPath = source.isNull() ? QString() : path;
        mScaledSize = size;
    }
    if (mScaled.isNull()) {
        mLabelMovie->setPixmap(QPixmap());
        return;
    }
    const QPointF centre(mScaled.width() / 2.0, mScaled.height() / 2.0);
    QTransform transform;
    transform.translate(centre.x(), centre.y());
    transform.rotate(mAngle);
    transform.translate(-centre.x(), -centre.y());
    // The result is the bounding box of the turned picture, larger at slanted angles; the label's
    // centred alignment keeps the middle in place.
    mLabelMovie->setPixmap(mScaled.transformed(transform, Qt::SmoothTransformation));
}
