// Every text the device windows show is in the application font's family, not the
// toolkit's default: a census of the texts each page of the R75 and the ZT40 window and
// each of their dialogs draws, at the scales 1 and 1.5; of the device connector's window
// and the tray icon's menu. And the factory pages' update buttons show their subtitles at
// a size that can be read, clear of the notice above them. What the pages open is looked
// at by tst_WindowFontsOpened.
#include "mainwindow/WindowFontsHelpers.h"

using namespace WindowFontsHelpers;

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
        addPageRows("texts");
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

    // The device connector's window on each of its pages.
    void connectorShowsTheApplicationFamily_data()
    {
        QTest::addColumn<QString>("scale");
        for (const QString& scale : kScales)
            QTest::newRow(qPrintable(scale)) << scale;
    }
    void connectorShowsTheApplicationFamily()
    {
        QFETCH(QString, scale);
        ZT40WindowFixture::resetEachTest(scale);
        DeviceConnector connector;
        connector.showSeries(QStringLiteral("SeriesR"),
                             {{QStringLiteral("R75"), DeviceUsbId{QStringLiteral("0x152A"), QStringLiteral("0x875C")}}});
        QVERIFY(connector.connectView());
        auto* stack = connector.connectView()->findChild<QStackedWidget*>();
        QVERIFY(stack && stack->count() > 1);
        TextFontCensus::Result all;
        all.family = GlobalFont::font().family();
        for (int page = 0; page < stack->count(); ++page) {
            connector.connectView()->setCurrentPage(page);
            all.add(TextFontCensus::takeShown(&connector, all.family), QStringLiteral("page %1").arg(page));
        }
        QVERIFY2(all.clean(), qPrintable(all.report()));
    }

    // The factory page's update buttons are pictures with a title and a subtitle below it;
    // at the smallest scale each subtitle is as tall as a small text the user reads
    // elsewhere (a 9 to 10 px font: 7 px of ink for a line without descenders).
    void factorySubtitlesCanBeRead_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("scale");
        for (const char* language : {"English", "Chinese"}) {
            for (const QString& scale : kScales) {
                QTest::addRow("R75 %s at %s", language, qPrintable(scale))
                    << "R75" << int(MainWindow_R75::PageFcty) << language << scale;
                QTest::addRow("ZT40 %s at %s", language, qPrintable(scale))
                    << "ZT40" << int(MainWindow_ZT40::PageFcty) << language << scale;
            }
        }
    }
    void factorySubtitlesCanBeRead()
    {
        QFETCH(QString, model);
        QFETCH(int, page);
        QFETCH(QString, language);
        QFETCH(QString, scale);
        ZT40WindowFixture::resetEachTest(scale);
        const Window w = open(model, page);
        QVERIFY(TextFontCensus::showAsAUserFindsIt(w.window.get()));
        AppSettingsSubject::instance().changeLanguage(language);
        QCoreApplication::processEvents();
        auto* notice = w.pages->currentWidget()->findChild<QLabel*>(QStringLiteral("PageFctyLabel"));
        QVERIFY(notice);
        const int noticeLine = dimLineHeight(notice);
        for (const char* name : {"PageFctyPushButton1", "PageFctyPushButton2"}) {
            auto* button = w.pages->currentWidget()->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY(button && button->isVisible());
            const int subtitle = dimLineHeight(button);
            QVERIFY2(subtitle >= 7, qPrintable(QStringLiteral("%1: the subtitle is %2 px high; the notice's line %3 px")
                                                   .arg(QLatin1String(name))
                                                   .arg(subtitle)
                                                   .arg(noticeLine)));
        }
    }

    // The factory page's update buttons stand clear of the notice above them: at every scale
    // a band of the page's own background, 20 px at scale 1, lies between the notice's
    // picture and theirs.
    void factoryButtonsStandClearOfTheNotice_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("scale");
        for (const QString& scale : kScales) {
            QTest::addRow("R75 at %s", qPrintable(scale)) << "R75" << int(MainWindow_R75::PageFcty) << scale;
            QTest::addRow("ZT40 at %s", qPrintable(scale)) << "ZT40" << int(MainWindow_ZT40::PageFcty) << scale;
        }
    }
    void factoryButtonsStandClearOfTheNotice()
    {
        QFETCH(QString, model);
        QFETCH(int, page);
        QFETCH(QString, scale);
        ZT40WindowFixture::resetEachTest(scale);
        const Window w = open(model, page);
        QVERIFY(TextFontCensus::showAsAUserFindsIt(w.window.get()));
        QWidget* body = w.pages->currentWidget();
        auto* notice = body->findChild<QLabel*>(QStringLiteral("PageFctyLabel"));
        QVERIFY(notice && notice->isVisible());
        const QRect noticePicture =
            pictureRect(notice, QImage(QStringLiteral(":/Image/FactoryNoticeEN.png")).size(), body);
        const QSize buttonSize = QImage(QStringLiteral(":/Image/FactoryUpdateOnlineEN.png")).size();
        QVERIFY(!noticePicture.isEmpty() && buttonSize.isValid());
        const double s = scale.toDouble();
        for (const char* name : {"PageFctyPushButton1", "PageFctyPushButton2"}) {
            auto* button = body->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY(button && button->isVisible());
            const QRect picture = pictureRect(button, buttonSize, body);
            const int gap = picture.top() - noticePicture.bottom() - 1;
            QVERIFY2(gap >= qRound(20 * s),
                     qPrintable(QStringLiteral("%1: %2 px between the notice's picture and the button's")
                                    .arg(QLatin1String(name))
                                    .arg(gap)));
        }
    }

    // The tray icon's menu, in each language.
    void trayMenuShowsTheApplicationFamily_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "English";
        QTest::newRow("Chinese") << "Chinese";
    }
    void trayMenuShowsTheApplicationFamily()
    {
        QFETCH(QString, language);
        SingleInstanceManager::instance().createTrayMenu();
        QMenu* menu = SingleInstanceManager::instance().trayMenu();
        QVERIFY(menu);
        AppSettingsSubject::instance().changeLanguage(language);
        const TextFontCensus::Result census =
            TextFontCensus::takeMenu(menu, nullptr, GlobalFont::font().family(), QStringLiteral("tray menu"));
        QVERIFY2(census.clean(), qPrintable(census.report()));
    }
};

DECKHAND_TEST_MAIN(TstWindowFonts)
#include "tst_WindowFonts.moc"
