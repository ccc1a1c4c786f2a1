/*
 * Loads embedded pictures by resource path and checks their size, alpha channel and a few exact
 * pixels, and that the pictures within a set differ. The path lists are written out by hand, so a
 * picture missing from the resources turns up as a null image in the row that names it.
 */
#include "support/TestMain.h"

#include <QImage>

// Every picture the push-button sets and the image button groups name is embedded at its size.
class TstControlsArtwork : public QObject
{
    Q_OBJECT

private slots:
    void picturesLoad_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("green bar") << ":/Icon/VerticalRoundedRectGreen.png" << QSize(8, 28);
        QTest::newRow("black bar") << ":/Icon/VerticalRoundedRectBlack.png" << QSize(8, 28);
        // Whole-group pictures at twice the group's default size: set, picture count, size.
        const struct
        {
            // Set and count make the file names: {1, 2, ...} stands for PBG1_0.png and PBG1_1.png.
            // Its 240 by 140 pixels belong to a group that is 120 by 70 by default.
            int set, count;
            QSize size;
        } sets[] = {{1, 2, {240, 140}},  {4, 4, {240, 200}},   {7, 8, {240, 280}},  {9, 8, {240, 280}},
                    {10, 8, {160, 280}}, {11, 2, {160, 140}},  {12, 4, {240, 200}}, {13, 4, {120, 140}},
                    {14, 2, {240, 100}}, {15, 16, {240, 400}}, {16, 8, {240, 320}}, {17, 22, {152, 56}},
                    {18, 4, {136, 30}}};
        for (const auto& s : sets) {
            for (int i = 0; i < s.count; ++i) {
                const QString path = QStringLiteral(":/Image/PushButtonGroup/PBG%1_%2.png").arg(s.set).arg(i);
                QTest::newRow(qPrintable(path)) << path << s.size;
            }
        }
    }

    void picturesLoad()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        // QImage reports a missing or unreadable file just by being null, so this comes before the
        // size check and prints the path.
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
        QVERIFY(image.hasAlphaChannel());
    }

    void indicatorBarsHaveTheirColours()
    {
        const QImage green(QStringLiteral(":/Icon/VerticalRoundedRectGreen.png"));
        const QImage black(QStringLiteral(":/Icon/VerticalRoundedRectBlack.png"));
        // (4, 14) is the centre of the 8 by 28 bar, well away from the rounded ends. QColor drops
        // the alpha when built from a pixel, so this compares the colour alone.
        QCOMPARE(QColor(green.pixel(4, 14)), QColor(89, 190, 125));
        QCOMPARE(QColor(black.pixel(4, 14)), QColor(46, 46, 46));
        QCOMPARE(qAlpha(green.pixel(0, 0)), 0); // rounded ends on a transparent ground
    }

    void groupPicturesDiffer()
    {
        // A pressed button changes the picture: no two pictures of a set are the same.
        for (int set : {1, 4, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
            QList<QImage> seen;
            // The first index that does not load ends the set, so numbering must run from 0
            // without gaps. Pictures behind a gap would go uncompared here, but picturesLoad, with
            // its fixed counts, fails on the gap.
            for (int i = 0;; ++i) {
                const QImage image(QStringLiteral(":/Image/PushButtonGroup/PBG%1_%2.png").arg(set).arg(i));
                if (image.isNull())
                    break;
                for (const QImage& other : seen)
                    QVERIFY2(other != image, qPrintable(QStringLiteral("set %1 picture %2").arg(set).arg(i)));
                seen.append(image);
            }
            // Without this check, a set with no pictures at all would pass, since there would be
            // nothing to compare.
            QVERIFY(seen.size() >= 2);
        }
    }
};

DECKHAND_TEST_MAIN(TstControlsArtwork)
#include "tst_ControlsArtwork.moc"
