// Every text the device windows open is in the application font's family, not the
// toolkit's default: a census of the lists and menus the pages and the settings dialog's
// tabs open, the message boxes and notices they ask and tell with, the firmware update
// prompt, the loading window and the auto-gain window, at the scales 1 and 1.5.
#include "mainwindow/WindowFontsHelpers.h"
#include "support/AppSettings.h"

using namespace WindowFontsHelpers;

class TstWindowFontsOpened : public QObject
{
    Q_OBJECT

    // Serves the update manifest the firmware check reads.
    HttpFixture mHttp;

private slots:
    void initTestCase()
    {
        QVERIFY(ZT40WindowFixture::prepareProcess());
        AppSettings().setValue(QStringLiteral("UpdateServer"), mHttp.base());
        // A bundled font, as the application loads them at start.
        QVERIFY(GlobalFont::load({QStringLiteral(":/Font/NotoSans-Bold.ttf")}));
        QVERIFY2(GlobalFont::font().family() != QApplication::font().family(), qPrintable(GlobalFont::font().family()));
    }

    // Every list and menu a page opens (the workspace list, the header's lists and its
    // workspace menu, the strips' source menus with their submenus), opened as a user opens
    // it. The factory pages open none.
    void openListsAndMenusShowTheApplicationFamily_data()
    {
        addPageRows("opens");
    }
    void openListsAndMenusShowTheApplicationFamily()
    {
        QFETCH(QString, model);
        QFETCH(int, page);
        QFETCH(QString, scale);
        QFETCH(bool, opens);
        ZT40WindowFixture::resetEachTest(scale);
        const Window w = open(model, page);
        QVERIFY(TextFontCensus::showAsAUserFindsIt(w.window.get()));
        const TextFontCensus::Result census = TextFontCensus::takeOpened(w.window.get(), GlobalFont::font().family());
        QVERIFY2(census.offenders.isEmpty(), qPrintable(census.report()));
        QCOMPARE(census.texts > 0, opens);
    }

    // The lists the settings dialog's tabs open (language, scale, the device's settings),
    // each tab shown over the Pro page.
    void settingsListsShowTheApplicationFamily_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("scale");
        for (const QString& scale : kScales)
            for (const char* model : {"R75", "ZT40"})
                QTest::addRow("%s at %s", model, qPrintable(scale)) << QString::fromLatin1(model) << scale;
    }
    void settingsListsShowTheApplicationFamily()
    {
        QFETCH(QString, model);
        QFETCH(QString, scale);
        ZT40WindowFixture::resetEachTest(scale);
        const Window w =
            open(model, model == QLatin1String("R75") ? int(MainWindow_R75::PageProf) : int(MainWindow_ZT40::PageProf));
        QVERIFY(TextFontCensus::showAsAUserFindsIt(w.window.get()));
        const TextFontCensus::Result census =
            TextFontCensus::takeTabs(w.settings, GlobalFont::font().family(), TextFontCensus::TabPart::Opened);
        QVERIFY2(census.clean(), qPrintable(census.report()));
    }

    // The message boxes the Pro page asks and tells with, each opened as its user opens it.
    void boxesShowTheApplicationFamily_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("scale");
        const QStringList shared{"workspace delete", "workspace name taken", "save or download", "import",
                                 "export failed"};
        const QHash<QString, QStringList> boxes{{"R75", shared + QStringList{"restore device defaults"}},
                                                {"ZT40", shared}};
        for (const QString& scale : kScales)
            for (const QString& model : {QStringLiteral("R75"), QStringLiteral("ZT40")})
                for (const QString& box : boxes.value(model))
                    QTest::addRow("%s %s at %s", qPrintable(model), qPrintable(box), qPrintable(scale))
                        << model << box << scale;
    }
    void boxesShowTheApplicationFamily()
    {
        QFETCH(QString, model);
        QFETCH(QString, box);
        QFETCH(QString, scale);
        ZT40WindowFixture::resetEachTest(scale);
        const Window w =
            open(model, model == QLatin1String("R75") ? int(MainWindow_R75::PageProf) : int(MainWindow_ZT40::PageProf));
        QVERIFY(TextFontCensus::showAsAUserFindsIt(w.window.get()));
        bool opened = false;
        const TextFontCensus::Result census = TextFontCensus::takeModal(
            [&] { opened = openBox(w.window.get(), box); }, GlobalFont::font().family());
        QVERIFY(opened);
        QVERIFY2(census.clean(), qPrintable(census.report()));
    }

    // The loading window over each model's window; the firmware update prompt (a device
    // reporting firmware older than the manifest offers) and the notice that a workspace
    // cannot be saved, over each model's Pro page; and the auto-gain window of the first
    // input strip with an AUTO switch on each page that has one, on every page it shows.
    void windowsShowTheApplicationFamily_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("scale");
        const struct
        {
            const char* model;
            const char* name;
            int page;
            const char* window;
        } rows[] = {{"R75", "Live", MainWindow_R75::PageLive, "loading"},
                    {"ZT40", "Prof", MainWindow_ZT40::PageProf, "loading"},
                    {"R75", "Pro", MainWindow_R75::PageProf, "update prompt"},
                    {"ZT40", "Prof", MainWindow_ZT40::PageProf, "update prompt"},
                    {"R75", "Pro", MainWindow_R75::PageProf, "workspace notice"},
                    {"ZT40", "Prof", MainWindow_ZT40::PageProf, "workspace notice"},
                    {"R75", "Mobile", MainWindow_R75::PageMble, "auto-gain"},
                    {"R75", "Live", MainWindow_R75::PageLive, "auto-gain"},
                    {"R75", "Pro", MainWindow_R75::PageProf, "auto-gain"},
                    {"ZT40", "Prof", MainWindow_ZT40::PageProf, "auto-gain"}};
        for (const QString& scale : kScales)
            for (const auto& r : rows)
                QTest::addRow("%s %s %s at %s", r.model, r.name, r.window, qPrintable(scale))
                    << r.model << r.page << r.window << scale;
    }
    void windowsShowTheApplicationFamily()
    {
        QFETCH(QString, model);
        QFETCH(int, page);
        QFETCH(QString, window);
        QFETCH(QString, scale);
        ZT40WindowFixture::resetEachTest(scale);
        const Window w = open(model, page);
        QVERIFY(TextFontCensus::showAsAUserFindsIt(w.window.get()));
        const QString family = GlobalFont::font().family();
        if (window == QLatin1String("loading")) {
            // A picture only: nothing may be drawn in another family.
            const TextFontCensus::Result census = TextFontCensus::takeShown(&w.window->loadingWindow(), family);
            QVERIFY2(census.offenders.isEmpty(), qPrintable(census.report()));
            return;
        }
        if (window == QLatin1String("update prompt")) {
            QVERIFY(FirmwareManifest::serve(mHttp, model, QStringLiteral("74.02.33.36.23")));
            // The device's five firmware parts, at the same addresses on both models.
            const QList<int> parts = FirmwareManifest::parseParts(QStringLiteral("74.02.33.36.22"));
            for (int i = 0; i < parts.size(); ++i)
                emit w.device->newFrameReceived(
                    ZT40WindowFixture::frame(ZT40WindowFixture::FirmwarePartAddress + i, parts.at(i)));
            QVERIFY(w.window->updatePrompt());
            const TextFontCensus::Result census = TextFontCensus::takeShown(w.window->updatePrompt(), family);
            w.window->updatePrompt()->done(2);
            QVERIFY2(census.clean(), qPrintable(census.report()));
            return;
        }
        if (window == QLatin1String("workspace notice")) {
            emit WorkspaceSubject::instance().workspaceNotSaved(QDir::current().absoluteFilePath(QStringLiteral("W")));
            QTRY_VERIFY_WITH_TIMEOUT(w.window->workspaceNotice(), 10000);
            const TextFontCensus::Result census = TextFontCensus::takeShown(w.window->workspaceNotice(), family);
            QVERIFY2(census.clean(), qPrintable(census.report()));
            return;
        }
        QPushButton* autoSwitch = shownButton(w.window.get(), QStringLiteral("PushButtonAUTO"));
        QVERIFY(autoSwitch);
        // Start, counting, and the result page of a measurement that heard nothing.
        const TextFontCensus::Result census = TextFontCensus::takeModal(
            [autoSwitch] { autoSwitch->click(); }, family,
            [family](QWidget* box, TextFontCensus::Result& result) {
                auto* dialog = qobject_cast<AutoGainS1M1*>(box);
                if (!dialog) {
                    result.offenders.append(QStringLiteral("not the auto-gain window"));
                    box->close();
                    return;
                }
                // The counting page is looked at as soon as it shows (the start shows it
                // at once): its count need not take the user's fifteen seconds.
                dialog->setTickInterval(1);
                dialog->setPageDelay(1);
                if (QPushButton* start = dialog->findChild<QPushButton*>(QStringLiteral("pushButtonStart")))
                    start->click();
                if (QTest::qWaitFor([dialog] { return dialog->currentPage() == 1; }, 10000))
                    result.add(TextFontCensus::take(dialog, family), QStringLiteral("counting"));
                else
                    result.offenders.append(QStringLiteral("no counting page"));
                if (QTest::qWaitFor([dialog] { return dialog->currentPage() >= 2; }, 20000))
                    result.add(TextFontCensus::take(dialog, family), QStringLiteral("result"));
                else
                    result.offenders.append(QStringLiteral("no result page"));
                dialog->done(INT_MIN);
            });
        QVERIFY2(census.clean(), qPrintable(census.report()));
    }
};

DECKHAND_TEST_MAIN(TstWindowFontsOpened)
#include "tst_WindowFontsOpened.moc"
