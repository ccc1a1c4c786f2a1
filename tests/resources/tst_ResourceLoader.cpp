/*
 * Checks that the fonts and artwork built into the program open from their resource paths, that
 * the listed fonts register under the family name expected, and that one icon has its full size.
 */
#include "support/TestMain.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>

class TstResourceLoader : public QObject
{
    Q_OBJECT

private slots:
    void embeddedFontsLoad_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("family");
        QTest::newRow("cjk") << ":/Font/SourceHanSansCN-Bold.ttf" << "Noto Sans CJK SC";
        // The weight is both the row's name and part of the file name, so Bold gives
        // :/Font/NotoSans-Bold.ttf.
        for (const char* w : {"Bold", "ExtraBold", "ExtraLight", "Light", "Medium", "Regular"})
            QTest::newRow(w) << QStringLiteral(":/Font/NotoSans-%1.ttf").arg(QLatin1String(w)) << "Noto Sans";
    }

    void embeddedFontsLoad()
    {
        QFETCH(QString, path);
        QFETCH(QString, family);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const int id = QFontDatabase::addApplicationFont(path);
        // addApplicationFont returns -1 for a font it cannot load.
        QVERIFY(id >= 0);
        QVERIFY2(QFontDatabase::applicationFontFamilies(id).contains(family),
                 qPrintable(QFontDatabase::applicationFontFamilies(id).join(',')));
    }

    void drawnArtworkLoads()
    {
        QFile qrcList(QStringLiteral(":/Icon/SeriesR.ico"));
        QVERIFY(qrcList.exists());
        QImage icon(QStringLiteral(":/Icon/SeriesR.png"));
        QCOMPARE(icon.size(), QSize(256, 256));
    }
};

DECKHAND_TEST_MAIN(TstResourceLoader)
#include "tst_ResourceLoader.moc"
