/*
 * Loads the embedded pictures and vector icons by resource path, one per data row, and checks that
 * each can be decoded and has the expected size. Raster pictures must also contain visible pixels.
 */
#include "support/TestMain.h"

#include <QFile>
#include <QImage>
#include <QSvgRenderer>

// Every picture the combo boxes, menus, tool buttons and dialogs name is embedded.
class TstControlsMenusArtwork : public QObject
{
    Q_OBJECT

private slots:
    void picturesLoad_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("arrow") << ":/Icon/ArrowDown.png" << QSize(64, 64);
        QTest::newRow("dustbin") << ":/Icon/Dustbin.png" << QSize(64, 64);
        QTest::newRow("trash") << ":/Icon/Trash.png" << QSize(128, 128);
        QTest::newRow("menu check off") << ":/Icon/BtnCheckOff.png" << QSize(48, 48);
        QTest::newRow("menu check on") << ":/Icon/BtnCheckOn.png" << QSize(48, 48);
        QTest::newRow("box unchecked") << ":/Icon/CheckBox_Uncheck.png" << QSize(40, 40);
        QTest::newRow("box checked") << ":/Icon/CheckBox_Checked.png" << QSize(40, 40);
        QTest::newRow("workspace") << ":/Icon/WKSPSave.png" << QSize(96, 96);
    }

    void picturesLoad()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
        QVERIFY(image.hasAlphaChannel());
        // Counts the pixels that are not fully transparent. A blank picture still loads with the
        // right size and an alpha channel, so the checks above would let it through.
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
        // The threshold is one picture width: a 64 by 64 icon needs more than 64 visible pixels
        // out of 4096.
        QVERIFY(drawn > image.width());
    }

    void vectorIconsLoad_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("close") << ":/Icon/close.svg";
        QTest::newRow("minimise") << ":/Icon/min.svg";
        // The style sheet of ComboBoxS1M3 names this path for its arrow.
        QTest::newRow("down") << ":/Icon/down.svg";
    }

    void vectorIconsLoad()
    {
        QFETCH(QString, path);
        // Tested apart from the renderer, so that a missing file and a file that is not valid SVG
        // fail on different lines.
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        // This is the size the SVG declares for itself; nothing is drawn to find it.
        QCOMPARE(renderer.defaultSize(), QSize(32, 32));
    }
};

DECKHAND_TEST_MAIN(TstControlsMenusArtwork)
#include "tst_ControlsMenusArtwork.moc"
