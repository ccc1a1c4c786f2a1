#include "support/TestMain.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

namespace {
const QString kPicture = QStringLiteral(":/Image/PushButtonGroup/PBG1_0.png");

// An icon on Qt's own pixmap engine, which reads the file itself.
QIcon referenceIcon(const QString& path)
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(QImage(path)));
    return icon;
}

QImage painted(const QIcon& icon, const QSize& canvas, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, rect, Qt::AlignCenter, mode, state);
    return image;
}
} // namespace

class TstSharedPixmapIconEngine : public QObject
{
    Q_OBJECT

private slots:
    // Every icon of a file, style-sheet pictures included, holds the same decoded picture
    // instead of a copy of its own.
    void iconsOfOneFileShareOnePicture()
    {
        QPixmapCache::clear();
        const QIcon first(kPicture);
        const QIcon second(kPicture);
        const QSize full = QImage(kPicture).size();
        QVERIFY(!full.isEmpty());
        QCOMPARE(first.availableSizes(), QList<QSize>{full});
        QCOMPARE(first.pixmap(full).cacheKey(), second.pixmap(full).cacheKey());
        // a picture scaled for one icon is the scaled picture of the other too
        QCOMPARE(first.pixmap(full / 2).cacheKey(), second.pixmap(full / 2).cacheKey());
    }

    void drawsAsQtsOwnEngine_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("state");
        const QString close = QStringLiteral(":/Icon/WidgetCloseBlack.png");
        QTest::newRow("full size") << kPicture << QSize(240, 140) << QRect(0, 0, 240, 140) << int(QIcon::Normal)
                                   << int(QIcon::Off);
        QTest::newRow("scaled down, other aspect")
            << kPicture << QSize(130, 90) << QRect(3, 5, 121, 77) << int(QIcon::Normal) << int(QIcon::Off);
        QTest::newRow("larger than the picture")
            << close << QSize(100, 80) << QRect(0, 0, 97, 80) << int(QIcon::Normal) << int(QIcon::Off);
        QTest::newRow("disabled") << kPicture << QSize(90, 60) << QRect(0, 0, 90, 60) << int(QIcon::Disabled)
                                  << int(QIcon::Off);
        QTest::newRow("active") << close << QSize(31, 31) << QRect(0, 0, 31, 31) << int(QIcon::Active)
                                << int(QIcon::Off);
        QTest::newRow("selected, on") << close << QSize(20, 24) << QRect(1, 1, 17, 23) << int(QIcon::Selected)
                                      << int(QIcon::On);
    }

    void drawsAsQtsOwnEngine()
    {
        QFETCH(QString, path);
        QFETCH(QSize, canvas);
        QFETCH(QRect, rect);
        QFETCH(int, mode);
        QFETCH(int, state);
        const QIcon shared(path);
        const QIcon reference = referenceIcon(path);
        const auto m = QIcon::Mode(mode);
        const auto s = QIcon::State(state);
        QCOMPARE(shared.actualSize(rect.size(), m, s), reference.actualSize(rect.size(), m, s));
        QCOMPARE(shared.availableSizes(m, s), reference.availableSizes(m, s));
        QCOMPARE(shared.pixmap(rect.size(), m, s).toImage(), reference.pixmap(rect.size(), m, s).toImage());
        QCOMPARE(painted(shared, canvas, rect, m, s), painted(reference, canvas, rect, m, s));
    }

    // What cannot be read, or not at the size asked for, draws nothing.
    void unreadableDrawsNothing()
    {
        const QIcon missing(QStringLiteral(":/Icon/no-such-picture.png"));
        QVERIFY(missing.pixmap(QSize(48, 48)).isNull());
        QVERIFY(missing.actualSize(QSize(48, 48)).isEmpty());
        QIcon sized;
        sized.addFile(kPicture, QSize(1, 1));
        QVERIFY(sized.pixmap(QSize(240, 140)).isNull());
        QIcon exact;
        exact.addFile(kPicture, QImage(kPicture).size());
        QCOMPARE(exact.pixmap(QSize(240, 140)).toImage(), referenceIcon(kPicture).pixmap(QSize(240, 140)).toImage());
        // a file that is not a picture at all is no icon
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString garbage = dir.filePath(QStringLiteral("garbage.png"));
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        QVERIFY(QIcon(garbage).isNull());
    }

    // A style sheet naming a picture does not decode it: a widget never shown costs no
    // picture. The file is read when the widget is first drawn (seen here by changing the
    // file in between).
    void pictureIsReadWhenFirstDrawn()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("face.png"));
        const auto save = [&path](const QColor& colour) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(colour);
            return image.save(path);
        };
        QVERIFY(save(Qt::red));
        QPixmapCache::clear();

        QWidget box;
        box.setFixedSize(16, 16);
        box.setAttribute(Qt::WA_StyledBackground);
        box.setStyleSheet(QStringLiteral("QWidget { border: none; image: url(%1); }").arg(path));
        box.ensurePolished();
        const QIcon icon(path);
        QVERIFY(!icon.isNull());

        QVERIFY(save(Qt::blue));
        QCOMPARE(box.grab().toImage().pixelColor(8, 8), QColor(Qt::blue));
        QCOMPARE(icon.pixmap(QSize(16, 16)).toImage().pixelColor(8, 8), QColor(Qt::blue));
    }

    // A repaint of a small part (a transparent child's area) draws that part of the picture
    // in its place: the window shows what it showed after its first, whole paint.
    void partOfAPictureRepaintsInPlace()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("backdrop.png"));
        QImage picture(120, 80, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 2, y * 3, (x * 7 + y * 5) % 256));
        }
        QVERIFY(picture.save(path));

        QWidget window;
        window.resize(200, 140);
        window.setObjectName(QStringLiteral("window"));
        window.setStyleSheet(QStringLiteral("#window { background: rgb(30, 30, 30); }"));
        auto* face = new QWidget(&window);
        face->setObjectName(QStringLiteral("face"));
        face->setAttribute(Qt::WA_StyledBackground);
        face->setGeometry(30, 20, 130, 90);
        face->setStyleSheet(QStringLiteral("#face { border: none; padding: 5px; image: url(%1); }").arg(path));
        auto* child = new QWidget(face);
        child->setGeometry(41, 23, 30, 37);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto screen = [&window] {
            return window.screen()->grabWindow(window.winId(), 0, 0, 200, 140).toImage().convertToFormat(
                QImage::Format_RGB32);
        };
        const QImage whole = screen();
        QCOMPARE(whole.copy(35, 25, 120, 80), picture);

        child->repaint();
        QCOMPARE(screen(), whole);
    }
};

DECKHAND_TEST_MAIN(TstSharedPixmapIconEngine)
#include "tst_SharedPixmapIconEngine.moc"
