#pragma once

#include <QIcon>
#include <QIconEngine>

// The engine behind every icon made from a PNG file, the pictures of style sheets included.
// Qt's own engine decodes the file anew for every icon, and every widget's style sheet
// makes icons of its own, so a picture shown by a hundred buttons was decoded and kept a
// hundred times. Here the file is loaded through the pixmap cache (keyed by path, time and
// size), so icons of one file share one decoded picture while it stays in the cache; what
// is drawn is what Qt's engine draws, which does the work on that shared picture. A file is
// only checked when it is added (its header: readable, and of the asked size) and decoded
// when the icon is first measured or drawn, so the pictures of windows never shown cost
// neither time nor memory.
class SharedPixmapIconEngine : public QIconEngine
{
public:
    SharedPixmapIconEngine() = default;
    SharedPixmapIconEngine(const SharedPixmapIconEngine& other);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool read(QDataStream& in) override;
    bool write(QDataStream& out) const override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;

private:
    struct PendingFile
    {
        QString path;
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
    };
    // Hands the files added since the last use to the pixmap engine, in the order added.
    void loadPending();

    // Qt's pixmap engine, holding the shared pictures.
    QIcon mIcon;
    QList<PendingFile> mPending;
};
