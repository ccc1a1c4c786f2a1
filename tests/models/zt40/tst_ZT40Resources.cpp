// Every picture the ZT40 window and its pages name is embedded and readable: the drawn
// PNG/ICO pictures decode to images of some size, the hand-made SVG files render.
#include "support/TestMain.h"

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QSvgRenderer>

class TstZT40Resources : public QObject
{
    Q_OBJECT

private slots:
    void pictureIsEmbedded_data()
    {
        QTest::addColumn<QString>("path");
        const char* const paths[] = {
            // The window and the connector's view of the model.
            ":/Icon/SeriesZT.ico",
            // The headphone output strip and its type selector.
            ":/Icon/BtnMuteOff.png", ":/Icon/BtnMuteOn.png", ":/Icon/Btn35Off.png", ":/Icon/Btn35On.png",
            ":/Icon/Btn635Off.png", ":/Icon/Btn635On.png", ":/Icon/BtnSoundOff.png", ":/Icon/BtnSoundOn.png",
            ":/Icon/BtnEqOff.png", ":/Icon/BtnEqOn.png", ":/Icon/BtnGainOff.png", ":/Icon/BtnGainOn.png",
            ":/Icon/BtnAnaloType.png", ":/Icon/BtnCheckOff.png", ":/Icon/BtnCheckOn.png",
            // The effects page.
            ":/Icon/toggle.png", ":/Icon/expanded.png", ":/Icon/collapsed.png",
            // The ducking window.
            ":/Icon/duckingBackground.svg", ":/Icon/autoStart.svg", ":/Icon/autoStartUnchecked.svg",
            ":/Icon/radioCheck.svg", ":/Icon/radioUncheck.svg", ":/Icon/close.svg",
            // The settings tree.
            ":/Icon/show.png", ":/Icon/outSetting.png", ":/Icon/advance.png", ":/Icon/deviceLang.png",
            ":/Icon/factoryReset.png", ":/Icon/down.svg", ":/Icon/switchOff.svg", ":/Icon/switchOn.svg",
            // The factory page.
            ":/Image/FactoryNoticeEN.png", ":/Image/FactoryNoticeCN.png", ":/Image/FactoryUpdateOnlineEN.png",
            ":/Image/FactoryUpdateOnlineCN.png", ":/Image/FactoryUpdateManualEN.png",
            ":/Image/FactoryUpdateManualCN.png"};
        for (const char* path : paths)
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void pictureIsEmbedded()
    {
        QFETCH(QString, path);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        if (path.endsWith(QLatin1String(".svg"))) {
            QSvgRenderer renderer(path);
            QVERIFY(renderer.isValid());
            return;
        }
        QImageReader reader(path);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QVERIFY(image.width() >= 16 && image.height() >= 16);
    }

    // The tree names the factory reset picture without its suffix; the image reader
    // finds it by the suffixes it knows.
    void factoryResetIconWithoutSuffix()
    {
        const QIcon icon(QStringLiteral(":/Icon/factoryReset"));
        QVERIFY(!icon.isNull());
        QVERIFY(!icon.pixmap(14, 14).isNull());
    }
};

DECKHAND_TEST_MAIN(TstZT40Resources)
#include "tst_ZT40Resources.moc"
