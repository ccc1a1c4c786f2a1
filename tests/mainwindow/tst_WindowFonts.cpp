// Every text the device windows show is in the application font's family, not the
// toolkit's default: a census of the texts each page of the R75 and the ZT40 window and
// each of their dialogs draws, at the scales 1 and 1.5.
#include "models/zt40/ZT40WindowFixture.h"

#include "app/GlobalFont.h"
#include "mainwindow/MainWindow_R75.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/zt40/MainWindow_ZT40.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "support/TestMain.h"
#include "support/TextFontCensus.h"

#include <QApplication>
#include <QStackedWidget>

#include <memory>

namespace {

// A device window of either model on one of its pages, with its dialogs by name.
struct Window
{
    std::unique_ptr<MainWindow_Base> window;
    QStackedWidget* pages = nullptr;
    TabWidgetS1M1* settings = nullptr;
    QHash<QString, QWidget*> dialogs;
};

Window open(const QString& model, int page)
{
    Window w;
    if (model == QLatin1String("R75")) {
        auto* r75 = new MainWindow_R75;
        w.window.reset(r75);
        r75->setPage(page);
        w.pages = r75->form()->stackedWidget;
        w.settings = &r75->settingsDialog();
        w.dialogs = {{"ducking", &r75->duckingWindow()},
                     {"equalizer IN1", &r75->equalizerIn1()},
                     {"equalizer IN2", &r75->equalizerIn2()},
                     {"equalizer HP", &r75->equalizerHp()},
                     {"compressor", &r75->compressorDialog()}};
    } else {
        auto* zt40 = new MainWindow_ZT40;
        w.window.reset(zt40);
        zt40->setPage(page);
        w.pages = zt40->form()->stackedWidget;
        w.settings = &zt40->settingsDialog();
        w.dialogs = {{"ducking", &zt40->duckingWindow()},        {"equalizer IN1", &zt40->equalizerIn1()},
                     {"equalizer IN2", &zt40->equalizerIn2()},   {"equalizer HP", &zt40->equalizerHp()},
                     {"compressor IN1", &zt40->compressorIn1()}, {"compressor IN2", &zt40->compressorIn2()},
                     {"expander IN1", &zt40->expanderIn1()},     {"expander IN2", &zt40->expanderIn2()},
                     {"denoise IN1", &zt40->denoiseIn1()},       {"denoise IN2", &zt40->denoiseIn2()}};
    }
    return w;
}

const QStringList kScales{QStringLiteral("1"), QStringLiteral("1.5")};

} // namespace

class TstWindowFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(ZT40WindowFixture::prepareProcess());
        // A bundled font, as the application loads them at start.
        QVERIFY(GlobalFont::load({QStringLiteral(":/Font/NotoSans-Bold.ttf")}));
        QVERIFY2(GlobalFont::font().family() != QApplication::font().family(), qPrintable(GlobalFont::font().family()));
    }

    // The factory pages show pictures only.
    void pagesShowTheApplicationFamily_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<bool>("texts");
        const struct
        {
            const char* model;
            const char* name;
            int page;
            bool texts;
        } pages[] = {
            {"R75", "Mobile", MainWindow_R75::PageMble, true}, {"R75", "Live", MainWindow_R75::PageLive, true},
            {"R75", "Pro", MainWindow_R75::PageProf, true},    {"R75", "factory", MainWindow_R75::PageFcty, false},
            {"R75", "Easy", MainWindow_R75::PageTyro, true},   {"ZT40", "factory", MainWindow_ZT40::PageFcty, false},
            {"ZT40", "Game", MainWindow_ZT40::PageGame, true}, {"ZT40", "Prof", MainWindow_ZT40::PageProf, true},
            {"ZT40", "HiFi", MainWindow_ZT40::PageHiFi, true}};
        for (const QString& scale : kScales)
            for (const auto& p : pages)
                QTest::addRow("%s %s at %s", p.model, p.name, qPrintable(scale))
                    << p.model << p.page << scale << p.texts;
    }
    void pagesShowTheApplicationFamily()
    {
        QFETCH(QString, model);
        QFETCH(int, page);
        QFETCH(QString, scale);
        QFETCH(bool, texts);
        ZT40WindowFixture::resetEachTest(scale);
        const Window w = open(model, page);
        QVERIFY(TextFontCensus::showAsAUserFindsIt(w.window.get()));
        QCOMPARE(w.pages->currentIndex(), page);
        const TextFontCensus::Result census = TextFontCensus::take(w.window.get(), GlobalFont::font().family());
        QVERIFY2(census.offenders.isEmpty(), qPrintable(census.report()));
        QCOMPARE(census.texts > 0, texts);
    }

    // Each dialog shown over the Pro page; the settings dialog on each of its tabs.
    void dialogsShowTheApplicationFamily_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("scale");
        const QStringList shared{"settings", "ducking", "equalizer IN1", "equalizer IN2", "equalizer HP"};
        const QHash<QString, QStringList> dialogs{
            {"R75", shared + QStringList{"compressor"}},
            {"ZT40", shared + QStringList{"compressor IN1", "compressor IN2", "expander IN1", "expander IN2",
                                          "denoise IN1", "denoise IN2"}}};
        for (const QString& scale : kScales)
            for (const QString& model : {QStringLiteral("R75"), QStringLiteral("ZT40")})
                for (const QString& dialog : dialogs.value(model))
                    QTest::addRow("%s %s at %s", qPrintable(model), qPrintable(dialog), qPrintable(scale))
                        << model << dialog << scale;
    }
    void dialogsShowTheApplicationFamily()
    {
        QFETCH(QString, model);
        QFETCH(QString, dialog);
        QFETCH(QString, scale);
        ZT40WindowFixture::resetEachTest(scale);
        const Window w =
            open(model, model == QLatin1String("R75") ? int(MainWindow_R75::PageProf) : int(MainWindow_ZT40::PageProf));
        QVERIFY(dialog == QLatin1String("settings") || w.dialogs.contains(dialog));
        QVERIFY(TextFontCensus::showAsAUserFindsIt(w.window.get()));
        const QString family = GlobalFont::font().family();
        const TextFontCensus::Result census = dialog == QLatin1String("settings")
                                                  ? TextFontCensus::takeTabs(w.settings, family)
                                                  : TextFontCensus::takeShown(w.dialogs.value(dialog), family);
        QVERIFY2(census.clean(), qPrintable(census.report()));
    }
};

DECKHAND_TEST_MAIN(TstWindowFonts)
#include "tst_WindowFonts.moc"
