// Every text the device windows show is in the application font's family, not the
// toolkit's default: a census of the texts each page of the R75 and the ZT40 window and
// each of their dialogs draws, at the scales 1 and 1.5; of the lists and menus the pages
// and the settings dialog's tabs open, the message boxes and notices they ask and tell
// with, the firmware update prompt, the loading window, the auto-gain window, the device
// connector's window and the tray icon's menu. And the factory pages' update buttons show
// their subtitles at a size that can be read.
#include "models/zt40/ZT40WindowFixture.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "app/SingleInstanceManager.h"
#include "app/WorkspaceSubject.h"
#include "connector/DeviceConnector.h"
#include "connector/DeviceConnectorViewBase.h"
#include "dialogs/MessageBoxS3M1.h"
#include "mainwindow/MainWindow_R75.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "models/r75/R75_PrivateWidget7.h"
#include "models/zt40/MainWindow_ZT40.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "strips/input/AutoGainS1M1.h"
#include "support/FileChoiceRecorder.h"
#include "support/FirmwareManifest.h"
#include "support/HttpFixture.h"
#include "support/TestMain.h"
#include "support/TextFontCensus.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/controls/ComboBoxS1M1_ItemS1M1.h"
#include "widgets/controls/ToolButtonS1M2.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>

#include <climits>
#include <memory>

namespace {

// A device window of either model on one of its pages, with its dialogs by name.
struct Window
{
    std::unique_ptr<MainWindow_Base> window;
    QStackedWidget* pages = nullptr;
    TabWidgetS1M1* settings = nullptr;
    DeviceType1* device = nullptr;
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
        w.device = &r75->device();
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
        w.device = &zt40->device();
        w.dialogs = {{"ducking", &zt40->duckingWindow()},        {"equalizer IN1", &zt40->equalizerIn1()},
                     {"equalizer IN2", &zt40->equalizerIn2()},   {"equalizer HP", &zt40->equalizerHp()},
                     {"compressor IN1", &zt40->compressorIn1()}, {"compressor IN2", &zt40->compressorIn2()},
                     {"expander IN1", &zt40->expanderIn1()},     {"expander IN2", &zt40->expanderIn2()},
                     {"denoise IN1", &zt40->denoiseIn1()},       {"denoise IN2", &zt40->denoiseIn2()}};
    }
    return w;
}

const QStringList kScales{QStringLiteral("1"), QStringLiteral("1.5")};

// The workspace selector of the page's header bar.
ComboBoxS1M1* workspaceSelector(QWidget* window)
{
    for (auto* box : window->findChildren<ComboBoxS1M1*>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

// The first shown button of the given name.
QPushButton* shownButton(QWidget* root, const QString& name)
{
    for (auto* button : root->findChildren<QPushButton*>(name)) {
        if (button->isVisible())
            return button;
    }
    return nullptr;
}

// What opens each message box of a device window; false when the window has no way to it.
bool openBox(QWidget* window, const QString& box)
{
    ComboBoxS1M1* selector = workspaceSelector(window);
    if (!selector)
        return false;
    if (box == QLatin1String("workspace delete")) {
        // The dustbin of a workspace in the open list.
        selector->showPopup();
        auto* list = selector->findChild<QListWidget*>();
        auto* row = list ? qobject_cast<ComboBoxS1M1_ItemS1M1*>(list->itemWidget(list->item(0))) : nullptr;
        if (!row)
            return false;
        row->deleteButton()->click();
    } else if (box == QLatin1String("workspace name taken")) {
        // A new workspace named as the current one.
        const QString taken = selector->currentText();
        selector->setCurrentIndex(selector->findText(QStringLiteral("New Workspace"), Qt::MatchStartsWith));
        if (!selector->isEditable())
            return false;
        QTest::keyClicks(selector, taken);
        QTest::keyClick(selector, Qt::Key_Return);
    } else if (box == QLatin1String("save or download")) {
        // The header bar keeps this button hidden; its box is built all the same.
        auto* download = window->findChild<QPushButton*>(QStringLiteral("mPushButtonWorkspaceDownload"));
        if (!download)
            return false;
        download->click();
    } else if (box == QLatin1String("import")) {
        selector->triggerImportWorkspace();
    } else if (box == QLatin1String("export failed")) {
        // The header's workspace menu exports to a place below a regular file, which cannot
        // be written; the notice says so.
        ToolButtonS1M2* menuButton = nullptr;
        for (auto* button : window->findChildren<ToolButtonS1M2*>()) {
            if (button->isVisible())
                menuButton = button;
        }
        QAction* exportAction =
            menuButton ? menuButton->actionMenu()->findChild<QAction*>(QStringLiteral("Action7")) : nullptr;
        QFile plain(QDir::current().absoluteFilePath(QStringLiteral("plain.txt")));
        if (!exportAction || !plain.open(QIODevice::WriteOnly) || plain.write("plain") != 5)
            return false;
        plain.close();
        FileChoiceRecorder user({plain.fileName() + QStringLiteral("/out.workspace")});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("failed to copy file to target folder")));
        exportAction->trigger();
        return user.asked.size() == 1;
    } else if (box == QLatin1String("restore device defaults")) {
        auto* r75 = qobject_cast<MainWindow_R75*>(window);
        if (!r75)
            return false;
        r75->deviceSettingsPage().confirmRestoreDefault();
    } else {
        return false;
    }
    return true;
}

// How many rows of pixels the dim second line of a factory picture (the notice's line
// under its title, a button's subtitle) takes as the widget shows it: the last run of rows
// whose grey pixels are all no brighter than that line's grey, below the rows of the
// brighter title. 0 when there is none.
int dimLineHeight(QWidget* picture)
{
    const QImage image = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    enum Row { Empty, Dim, Bright };
    QList<Row> rows;
    for (int y = 0; y < image.height(); ++y) {
        Row row = Empty;
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            if (qAbs(r - g) > 12 || qAbs(g - b) > 12 || g <= 100)
                continue; // not text: a colour, the card, its outline or the background
            row = g > 185 ? Bright : qMax(row, Dim);
            if (row == Bright)
                break;
        }
        rows.append(row);
    }
    int y = int(rows.size()) - 1;
    while (y >= 0 && rows.at(y) != Dim)
        --y;
    int height = 0;
    for (; y >= 0 && rows.at(y) == Dim; --y)
        ++height;
    return height;
}

} // namespace

class TstWindowFonts : public QObject
{
    Q_OBJECT

    // Serves the update manifest the firmware check reads.
    HttpFixture mHttp;

private slots:
    void initTestCase()
    {
        QVERIFY(ZT40WindowFixture::prepareProcess());
        QSettings().setValue(QStringLiteral("UpdateServer"), mHttp.base());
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

    // Every list and menu a page opens (the workspace list, the header's lists and its
    // workspace menu, the strips' source menus with their submenus), opened as a user opens
    // it. The factory pages open none.
    void openListsAndMenusShowTheApplicationFamily_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<bool>("opens");
        const struct
        {
            const char* model;
            const char* name;
            int page;
            bool opens;
        } pages[] = {
            {"R75", "Mobile", MainWindow_R75::PageMble, true}, {"R75", "Live", MainWindow_R75::PageLive, true},
            {"R75", "Pro", MainWindow_R75::PageProf, true},    {"R75", "factory", MainWindow_R75::PageFcty, false},
            {"R75", "Easy", MainWindow_R75::PageTyro, true},   {"ZT40", "factory", MainWindow_ZT40::PageFcty, false},
            {"ZT40", "Game", MainWindow_ZT40::PageGame, true}, {"ZT40", "Prof", MainWindow_ZT40::PageProf, true},
            {"ZT40", "HiFi", MainWindow_ZT40::PageHiFi, true}};
        for (const QString& scale : kScales)
            for (const auto& p : pages)
                QTest::addRow("%s %s at %s", p.model, p.name, qPrintable(scale))
                    << p.model << p.page << scale << p.opens;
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
                dialog->setTickInterval(200);
                dialog->setPageDelay(1);
                if (QPushButton* start = dialog->findChild<QPushButton*>(QStringLiteral("pushButtonStart")))
                    start->click();
                if (QTest::qWaitFor([dialog] { return dialog->currentPage() == 1; }, 10000))
                    result.add(TextFontCensus::take(dialog, family), QStringLiteral("counting"));
                if (QTest::qWaitFor([dialog] { return dialog->currentPage() >= 2; }, 20000))
                    result.add(TextFontCensus::take(dialog, family), QStringLiteral("result"));
                else
                    result.offenders.append(QStringLiteral("no result page"));
                dialog->done(INT_MIN);
            });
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
