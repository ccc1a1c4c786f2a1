// The R75 window's pages without a connection: geometry and its remembered keys, the
// scale and language reactions, the page switch's workspace binding, the Easy page's
// fixed settings, closing, and the update requests.
#include "mainwindow/MainWindowFixture.h"

#include "app/AppSettingsSubject.h"
#include "app/IniFileWriter.h"
#include "app/WorkspaceObserver.h"
#include "app/WorkspaceSubject.h"
#include "device/USBAudioAPI.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget8.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "sections/FieldHeadS1M1.h"
#include "support/AppSettings.h"
#include "support/FileChoiceRecorder.h"
#include "support/FullDisk.h"
#include "support/LogCapture.h"
#include "support/TestMain.h"
#include "support/WorkspaceFileReader.h"
#include "widgets/controls/ComboBoxS1M2.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>

using namespace MainWindowFixture;

namespace {

// The widths and splitter states of the three working pages, seven keys in all. The Easy and the
// factory page have none, which is what the resize test checks with this list.
const QStringList kLayoutKeys{"R75/PageMbleFactor1", "R75/PageMbleWidth", "R75/PageLiveFactor1",
                              "R75/PageLiveFactor2", "R75/PageLiveWidth", "R75/PageProfFactor1",
                              "R75/PageProfWidth"};

// A change of the window's own keys (rememberedKeysOnAFullDiskAreTold).
enum class KeyChange
{
    // The Live page was laid out earlier, so going back to it from the Easy page leaves only the
    // page number to store.
    BackToLive,
    // The Mobile page is selected for the first time, so its layout stores keys the settings do
    // not hold yet.
    FirstLayout,
    Widened,
    // An announcement after the first one removes the layout keys, so here the pending change is a
    // removal and not a new value.
    ScaleAgain
};

// Counts how often the store asks it to load. The destructor test registers it from outside to see
// whether anything stays behind in the store when the window is gone.
class ProbeObserver : public WorkspaceObserver
{
public:
    void loadFromWorkspace() override { ++loads; }
    int loads = 0;
};

// Creates the folder if needed and replaces an existing file. A short write counts as failure, so
// a caller's QVERIFY stops the test before it relies on half a file.
bool touch(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // A missing file and an empty one both give an empty array, so where the difference matters
    // the tests ask QFile::exists as well.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A splitter state as a splitter saved it, with other pane sizes in it.
QByteArray withSizes(const QByteArray& saved, const QList<int>& sizes)
{
    // The saved state begins with a marker, a version and the list of pane sizes. Reading these
    // three leaves the stream position at the first byte behind the sizes, so the remainder can be
    // kept as it is, without knowing its fields.
    QDataStream in(saved);
    in.setVersion(QDataStream::Qt_5_0);
    qint32 marker = 0;
    qint32 version = 0;
    QList<int> old;
    in >> marker >> version >> old;
    // For two panes the position is 4 + 4 + 4 + 2 x 4 = 20: marker, version, list length and two
    // sizes. Everything from byte 20 on is carried over.
    const QByteArray rest = saved.mid(int(in.device()->pos()));
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    // Writing needs the same stream version as reading, so that the new head has the layout of the
    // one it replaces.
    out.setVersion(QDataStream::Qt_5_0);
    out << marker << version << sizes;
    return state + rest;
}

} // namespace

class TstMainWindowPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareProcess()); }

    // Every test starts at scale 1.5, which is where the expected 1650 x 967 and the Mobile page's
    // 1080 come from.
    void init() { resetEachTest(QStringLiteral("1.5")); }

    // Runs first: the first scale announcement of the process.
    void firstScaleAnnouncementKeepsLayoutLaterOnesDiscardIt()
    {
        MainWindow_R75 window;
        // Lays the page out once with its defaults, so the widths stored next are changes made
        // behind the window's back that only a new layout can pick up.
        window.setPage(MainWindow_R75::PageLive);
        AppSettings settings;
        settings.setValue(QStringLiteral("R75/PageMbleWidth"), 999);
        settings.setValue(QStringLiteral("R75/PageLiveWidth"), 1800);
        // Made for this scale (another scale: tst_MainWindowScaleMemory).
        settings.setValue(QStringLiteral("R75/PageScaleFactor"), QStringLiteral("1.5"));
        // Being the first announcement, it must leave the stored layout alone and apply it: the
        // window goes from its default of 1650 to the stored 1800. The 999 is less than the Mobile
        // page would store itself, so finding it unchanged shows that nothing laid that page out.
        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1.5"));
        QCOMPARE(settings.value(QStringLiteral("R75/PageMbleWidth")).toInt(), 999);
        QCOMPARE(settings.value(QStringLiteral("R75/PageLiveWidth")).toInt(), 1800);
        QCOMPARE(window.width(), 1800);

        // Every later one removes the seven keys; page 3 writes its three again at once.
        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1.5"));
        QVERIFY(!settings.contains(QStringLiteral("R75/PageMbleWidth")));
        QVERIFY(!settings.contains(QStringLiteral("R75/PageMbleFactor1")));
        QVERIFY(!settings.contains(QStringLiteral("R75/PageProfWidth")));
        QVERIFY(settings.contains(QStringLiteral("R75/PageLiveFactor1")));
        QVERIFY(settings.contains(QStringLiteral("R75/PageLiveFactor2")));
        // The stored 1800 is gone, and the page on show has put its default back. The Mobile and
        // Pro audio keys stay away, because those pages are not laid out now.
        QCOMPARE(settings.value(QStringLiteral("R75/PageLiveWidth")).toInt(), 1650);
        QCOMPARE(window.width(), 1650);
    }

    // A splitter moved and not yet stored when a scale change returns the page to its
    // defaults is dropped: the defaults are stored and shown, not the move.
    void scaleChangeDropsASplitterStateNotYetStored()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.show();
        // Not the first announcement of the process, whatever ran before.
        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1.5"));
        const QString key = QStringLiteral("R75/PageLiveFactor1");
        QSplitter* splitter = window.form()->PageLiveSplitterIE_MLO;
        // Taken after an announcement that has already reset the page, so these are the true
        // defaults to compare with later.
        const QByteArray defaults = AppSettingsSubject::value(key).toByteArray();
        const QList<int> defaultSizes = splitter->sizes();
        QVERIFY(!defaults.isEmpty());

        // 200 pixels go from the second pane to the first. The sum stays the same, so the splitter
        // has no reason to scale the sizes.
        splitter->setSizes({defaultSizes.at(0) + 200, defaultSizes.at(1) - 200});
        const QList<int> moved = splitter->sizes();
        QVERIFY(moved != defaultSizes);
        // setSizes does not emit splitterMoved, which belongs to a handle being dragged, so the
        // signal is sent by hand. The window then knows of a move that it has yet to store.
        emit splitter->splitterMoved(moved.at(0), 1);
        // Announced straight after the move, with no event handling in between, so a delayed store
        // of the move is still waiting when the defaults come back.
        AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1.5"));
        QCOMPARE(splitter->sizes(), defaultSizes);
        // Compared byte by byte: a late write of the moved state would show here even if the panes
        // themselves looked right.
        QCOMPARE(AppSettingsSubject::value(key).toByteArray(), defaults);
    }

    // A remembered width is held to what the screen can show, never narrower than the page
    // allows; the width held to is what is remembered then.
    void storedWidthIsHeldToTheScreen_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");
        const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
        // The rows only make sense on a screen wider than 1800; on a smaller one "fits" would be
        // cut as well.
        QVERIFY(screen > 1800);
        QTest::newRow("wider than the screen") << QVariant(99999999) << screen;
        // One pixel too many, to catch a limit that is off by one.
        QTest::newRow("just wider") << QVariant(screen + 1) << screen;
        QTest::newRow("fits") << QVariant(1800) << 1800;
        // Any stored value below the page's own 1650 is raised to it, and a negative one is no
        // exception.
        QTest::newRow("narrower than the page") << QVariant(-5) << 1650;
        // Text that is no number converts to 0, which is then raised to 1650 in the same way.
        QTest::newRow("no number") << QVariant(QStringLiteral("wide")) << 1650;
    }

    void storedWidthIsHeldToTheScreen()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        AppSettings settings;
        // Stored before the window is built, so the first layout of the page already meets the
        // unusual value.
        settings.setValue(QStringLiteral("R75/PageLiveWidth"), stored);
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        QCOMPARE(window.width(), expected);
        // The corrected width replaces the stored one, so the odd value does not come back at the
        // next start.
        QCOMPARE(settings.value(QStringLiteral("R75/PageLiveWidth")).toInt(), expected);
    }

    // A remembered splitter state whose panes the screen cannot show, or that cannot be
    // read, falls back on the page's default proportions, which are remembered again.
    void storedSplitterStateIsHeldToTheScreen_data()
    {
        QTest::addColumn<QList<int>>("sizes"); // empty: not a splitter state at all
        QTest::newRow("pane wider than the screen") << QList<int>{99999999, 800};
        // A negative size must be caught on its own; checking only the sum or the upper limit
        // would let -300 and 800 through.
        QTest::newRow("negative pane") << QList<int>{-300, 800};
        // The state is readable but describes one pane, which does not match the splitter, so the
        // number of sizes is checked too.
        QTest::newRow("pane missing") << QList<int>{800};
        QTest::newRow("not a state") << QList<int>{};
    }

    void storedSplitterStateIsHeldToTheScreen()
    {
        QFETCH(QList<int>, sizes);
        const QString key = QStringLiteral("R75/PageLiveFactor1");
        AppSettings settings;
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        // The first layout of a page stores its default splitter state, and this is read back as
        // the reference for both halves of the test.
        const QByteArray defaults = settings.value(key).toByteArray();
        QSplitter* splitter = window.form()->PageLiveSplitterIE_MLO;
        const QList<int> shown = splitter->sizes();

        // A state the screen can show is kept as it is.
        const QByteArray fitting = withSizes(defaults, {900, 700});
        settings.setValue(key, fitting);
        window.layoutPageLive();
        // 900 + 700 = 1600 fits on the screen, so the layout must leave the stored bytes exactly
        // as they are, even though they are not the defaults.
        QCOMPARE(settings.value(key).toByteArray(), fitting);

        settings.setValue(key, sizes.isEmpty() ? QByteArray("not a splitter state") : withSizes(defaults, sizes));
        // The layout is called directly, without a page switch, so that nothing but its own check
        // of the stored state is at work.
        window.layoutPageLive();
        QCOMPARE(settings.value(key).toByteArray(), defaults);
        QCOMPARE(splitter->sizes(), shown);
    }

    void firstStartStoresPageAndLayout()
    {
        MainWindow_R75 window;
        // Building the window is enough to store the page: nothing has called setPage yet.
        QCOMPARE(AppSettings().value(QStringLiteral("R75/PageID")).toInt(), 3);
        QCOMPARE(window.currentPage(), 3);
        // Pages are numbered from 1 and the stack counts from 0, so page 3 sits at index 2.
        QCOMPARE(window.form()->stackedWidget->currentIndex(), 2);
        QCOMPARE(window.objectName(), QStringLiteral("MainWindow_R75"));

        window.setPage(MainWindow_R75::PageLive);
        AppSettings settings;
        QVERIFY(settings.contains(QStringLiteral("R75/PageLiveFactor1")));
        QVERIFY(settings.contains(QStringLiteral("R75/PageLiveFactor2")));
        QCOMPARE(settings.value(QStringLiteral("R75/PageLiveWidth")).toDouble(), 1650.0);
        QCOMPARE(window.height(), 967);
        QCOMPARE(window.minimumWidth(), 1650);
        // The window has not been shown, so isVisible would be false for any child. isVisibleTo
        // asks whether the bar would appear together with the window.
        QVERIFY(window.statusBar()->isVisibleTo(&window));

        // The remembered splitter state is restored on the next layout.
        QSplitter* splitter = window.form()->PageLiveSplitterIE_MLO;
        splitter->setSizes({1000, 650});
        settings.setValue(QStringLiteral("R75/PageLiveFactor1"), splitter->saveState());
        // The sizes are read back after setSizes instead of reusing 1000 and 650, since the
        // splitter may adjust what it is given to the room it has.
        const QList<int> sizes = splitter->sizes();
        // The panes are swapped, so equality after the layout can only come from the stored state.
        splitter->setSizes({650, 1000});
        window.layoutPageLive();
        QCOMPARE(splitter->sizes(), sizes);
    }

    void resizeRemembersWidthOnWorkingPagesOnly_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("key");
        QTest::newRow("mobile") << 2 << "R75/PageMbleWidth";
        QTest::newRow("live") << 3 << "R75/PageLiveWidth";
        QTest::newRow("pro audio") << 5 << "R75/PageProfWidth";
        // An empty key marks a page that remembers no width; for it the test checks that a resize
        // adds or removes none of the layout keys.
        QTest::newRow("easy") << 4 << QString();
        QTest::newRow("factory") << 1 << QString();
    }

    void resizeRemembersWidthOnWorkingPagesOnly()
    {
        QFETCH(int, page);
        QFETCH(QString, key);
        MainWindow_R75 window;
        window.setPage(page);
        window.show();
        if (page == MainWindow_R75::PageFcty) {
            // The factory page has a fixed size and no status bar, so the resize below must have
            // no effect on it.
            QCOMPARE(window.size(), QSize(1650, 967));
            QVERIFY(!window.statusBar()->isVisibleTo(&window));
        }
        const QStringList before = AppSettings().allKeys();
        if (page != MainWindow_R75::PageFcty) {
            // The page's limits are lifted so that the resize to 1900 is not held back by them.
            // The factory page keeps its limits, because they are what is tested there.
            window.setMinimumWidth(0);
            window.setMaximumWidth(QWIDGETSIZE_MAX);
        }
        window.resize(1900, window.height());
        // The new size can take a moment to arrive, hence the wait. On the factory page the width
        // has to stay at 1650.
        QTRY_COMPARE(window.width(), page == MainWindow_R75::PageFcty ? 1650 : 1900);
        AppSettings settings;
        if (key.isEmpty()) {
            for (const QString& layoutKey : kLayoutKeys)
                QCOMPARE(settings.contains(layoutKey), before.contains(layoutKey));
        } else {
            QCOMPARE(settings.value(key).toInt(), 1900);
        }
        // Spacing follows the height.
        const int a = int(window.height() * 0.0047);
        // Both sizes are fractions of the height cut to whole pixels: at a height of 967, 967 x
        // 0.0047 = 4.54 gives a handle of 4, and 967 x 0.0248 = 23.98 gives a status bar of 23.
        QCOMPARE(window.form()->PageLiveSplitterIE_MLO->handleWidth(), a);
        QCOMPARE(window.form()->statusBar->height(), int(window.height() * 0.0248));
    }

    // "ScaleFactor" is read as a float, as the connector reads it, and a damaged value
    // falls back to 1.5 as it does there.
    void factoryPageSizeFollowsTheStoredScale_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1.5") << "1.5" << QSize(1650, 967);
        // The expected sizes fit 1100 x 645 times the scale, cut to whole pixels: 645 x 1.5 =
        // 967.5 gives 967. For 1.4, single precision gives 903 exactly, while the double product
        // lands just below 903 and would be cut to 902, so the type in which the scale is read
        // shows in the height.
        QTest::newRow("1.4 as a float") << "1.4" << QSize(1540, 903);
        QTest::newRow("no number") << "big" << QSize(1650, 967);
        QTest::newRow("zero") << "0" << QSize(1650, 967);
        QTest::newRow("negative") << "-1" << QSize(1650, 967);
        // This value, like zero and the negative one, is a valid number, so the fallback has to
        // rest on a range check and not on parsing alone.
        QTest::newRow("absurd") << "1e6" << QSize(1650, 967);
    }

    void factoryPageSizeFollowsTheStoredScale()
    {
        QFETCH(QString, stored);
        QFETCH(QSize, size);
        AppSettings().setValue(QStringLiteral("ScaleFactor"), stored);
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageFcty);
        // Equal minimum and maximum sizes are what keep the page from being resized.
        QCOMPARE(window.minimumSize(), size);
        QCOMPARE(window.maximumSize(), size);
    }

    void languageSetsFactoryPictures()
    {
        MainWindow_R75 window;
        AppSettingsSubject::instance().changeLanguage(QStringLiteral("English"));
        QCOMPARE(window.form()->PageFctyLabel->styleSheet(),
                 QStringLiteral("QLabel { image: url(:/Image/FactoryNoticeEN.png); }"));
        QCOMPARE(window.form()->PageFctyPushButton1->styleSheet(),
                 QStringLiteral("QPushButton { image: url(:/Image/FactoryUpdateOnlineEN.png); }"));
        AppSettingsSubject::instance().changeLanguage(QStringLiteral("Chinese"));
        QCOMPARE(window.form()->PageFctyPushButton2->styleSheet(),
                 QStringLiteral("QPushButton { image: url(:/Image/FactoryUpdateManualCN.png); }"));
        // A language without pictures of its own gets the Chinese ones.
        AppSettingsSubject::instance().changeLanguage(QStringLiteral("Klingon"));
        QCOMPARE(window.form()->PageFctyLabel->styleSheet(),
                 QStringLiteral("QLabel { image: url(:/Image/FactoryNoticeCN.png); }"));
        // A style sheet naming a picture that does not exist raises no error and simply shows
        // nothing, so the six resources are checked by themselves.
        for (const char* path : {":/Image/FactoryNoticeEN.png", ":/Image/FactoryNoticeCN.png",
                                 ":/Image/FactoryUpdateOnlineEN.png", ":/Image/FactoryUpdateOnlineCN.png",
                                 ":/Image/FactoryUpdateManualEN.png", ":/Image/FactoryUpdateManualCN.png"})
            QVERIFY2(QFile::exists(QLatin1String(path)), path);
    }

    void pageIdKeepsLastOfLiveAndEasy()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.setPage(MainWindow_R75::PageTyro);
        QCOMPARE(AppSettings().value(QStringLiteral("R75/PageID")).toInt(), 4);
        window.setPage(MainWindow_R75::PageMble);
        window.setPage(MainWindow_R75::PageProf);
        window.setPage(MainWindow_R75::PageFcty);
        // Three other pages have been shown since the Easy page, and 4 is still stored: only Live
        // and Easy count as the page to start on.
        QCOMPARE(AppSettings().value(QStringLiteral("R75/PageID")).toInt(), 4);
        window.setPage(MainWindow_R75::PageLive);
        QCOMPARE(AppSettings().value(QStringLiteral("R75/PageID")).toInt(), 3);
    }

    // A switch back to the Live or the Easy page, whose page and width the settings hold
    // already, does not write the settings file.
    void switchBackToAPageWritesNothing_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("between");
        QTest::newRow("Live, from Pro audio") << int(MainWindow_R75::PageLive) << int(MainWindow_R75::PageProf);
        QTest::newRow("Live, from Mobile") << int(MainWindow_R75::PageLive) << int(MainWindow_R75::PageMble);
        // The page on show is selected again, so even a switch that changes nothing must not touch
        // the file.
        QTest::newRow("Live, again") << int(MainWindow_R75::PageLive) << int(MainWindow_R75::PageLive);
        QTest::newRow("Easy, from the factory page") << int(MainWindow_R75::PageTyro) << int(MainWindow_R75::PageFcty);
        QTest::newRow("Easy, again") << int(MainWindow_R75::PageTyro) << int(MainWindow_R75::PageTyro);
    }

    void switchBackToAPageWritesNothing()
    {
        QFETCH(int, page);
        QFETCH(int, between);
        MainWindow_R75 window;
        // This first round stores whatever the two pages still have to store, the layouts and the
        // page number, so the rounds that follow find everything in place.
        window.setPage(between);
        window.setPage(page);
        QVERIFY(AppSettingsSubject::saveStore());
        const QString file = AppSettings().fileName();
        // The stamp is taken from the file itself and so catches a rewrite that went past the
        // signal counted below.
        const QByteArray stamp = IniFileWriter::stampOf(file);
        QVERIFY(!stamp.isEmpty());
        QSignalSpy saved(&AppSettingsSubject::instance(), &AppSettingsSubject::settingsSaved);
        for (int i = 0; i < 3; ++i) {
            window.setPage(between);
            window.setPage(page);
        }
        // Any write that was gathered but not yet made would happen here. The call succeeds, since
        // having nothing to write is no failure.
        QVERIFY(AppSettingsSubject::saveStore());
        QCOMPARE(saved.count(), 0);
        QCOMPARE(IniFileWriter::stampOf(file), stamp);
    }

    // A settings write that fails is told in the window once, with the file and the reason,
    // in the window's language, until a write succeeds again.
    void settingsNotSavedIsToldOnce_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << "English"
                                 << "Settings cannot be saved";
        QTest::newRow("Chinese") << "Chinese"
                                 << "设置无法保存";
    }

    void settingsNotSavedIsToldOnce()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        // Set before the window is built, which is how the notice gets its language.
        AppSettings().setValue(QStringLiteral("Language"), language);
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.show();
        // The workspace the page bound is written before the disk fills: its own notice
        // would wait behind the settings' one.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(WorkspaceSubject::instance().settle());
        QVERIFY(AppSettingsSubject::saveStore());
        // Counted separately from the notice on show, so that a second signal is noticed even if
        // the window does not display it.
        QSignalSpy told(&AppSettingsSubject::instance(), &AppSettingsSubject::settingsNotSaved);
        const QString file = AppSettings().fileName();
        // Clicks OK and waits until the window has let go of the notice. The steps that follow
        // check for an absent or a new notice, so the old one must be gone by then.
        const auto closeNotice = [&window] {
            window.workspaceNotice()->findChild<QPushButton*>(QStringLiteral("PushButtonOk"))->click();
            return QTest::qWaitFor([&window] { return !window.workspaceNotice(); }, 10000);
        };
        {
            // The disk counts as full for as long as this object lives; the closing brace gives
            // the room back.
            FullDisk disk;
            QVERIFY(disk.isFull());
            // The setting is flipped, not set to a fixed value, so there is always a real change
            // waiting to be written.
            AppSettingsSubject::setAutoCheckForUpdates(!AppSettingsSubject::autoCheckForUpdates());
            QVERIFY(!AppSettingsSubject::saveStore());
            // The failed save and the notice are not one step: the window may show it only when
            // events are handled, so the test waits for it.
            QTRY_VERIFY_WITH_TIMEOUT(window.workspaceNotice() && window.workspaceNotice()->isVisible(), 10000);
            auto* body = qobject_cast<MessageBoxWidget8*>(window.workspaceNotice()->centralWidget());
            QVERIFY(body);
            QCOMPARE(body->title(), title);
            // The path is shown with the platform's own separators, so the expected one is
            // converted as well.
            QCOMPARE(body->detail(), QDir::toNativeSeparators(file));
            QCOMPARE(told.count(), 1);
            // The reason travels as the second argument of the signal. The note must contain it,
            // but may say more around it.
            const QString why = told.at(0).at(1).toString();
            QVERIFY(!why.isEmpty());
            QVERIFY2(body->note().contains(why), qPrintable(body->note()));
            QVERIFY(closeNotice());
            // Still full: not told again.
            AppSettingsSubject::setAutoCheckForUpdates(!AppSettingsSubject::autoCheckForUpdates());
            QVERIFY(!AppSettingsSubject::saveStore());
            // A notice that was only queued would open here, so its absence afterwards means
            // something.
            QCoreApplication::processEvents();
            QCOMPARE(told.count(), 1);
            QVERIFY(!window.workspaceNotice());
        }
        // Room again: written; full again, told again.
        QVERIFY(AppSettingsSubject::saveStore());
        {
            FullDisk disk;
            // A successful save came between the two failures, so this one is new and must be told
            // again, which takes the count from 1 to 2.
            AppSettingsSubject::setAutoCheckForUpdates(!AppSettingsSubject::autoCheckForUpdates());
            QVERIFY(!AppSettingsSubject::saveStore());
        }
        QCOMPARE(told.count(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(window.workspaceNotice() && window.workspaceNotice()->isVisible(), 10000);
        QVERIFY(closeNotice());
        // Writes out the pending change, so that the next test does not start with a failed save
        // still open.
        QVERIFY(AppSettingsSubject::saveStore());
    }

    // The window's own keys (the page shown, its width and splitters, the layout a scale
    // announcement drops) changed on a disk without room even for the settings' lock: the
    // failure is told once in the log, and the change is written once there is room.
    void rememberedKeysOnAFullDiskAreTold_data()
    {
        // The change is passed as an int and turned back into a KeyChange in the test, so the enum
        // needs no registration with Qt's meta types.
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // empty: the key is removed
        QTest::newRow("back to the Live page") << int(KeyChange::BackToLive) << "R75/PageID"
                                               << "3";
        // 1080 is the Mobile page's default width at scale 1.5.
        QTest::newRow("a page laid out the first time") << int(KeyChange::FirstLayout) << "R75/PageMbleWidth"
                                                        << "1080";
        QTest::newRow("window widened") << int(KeyChange::Widened) << "R75/PageLiveWidth"
                                        << "1900";
        QTest::newRow("scale announced again") << int(KeyChange::ScaleAgain) << "R75/PageLiveWidth" << QString();
    }

    void rememberedKeysOnAFullDiskAreTold()
    {
        QFETCH(int, change);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        MainWindow_R75 window;
        // The Live page laid out before: going back to it writes no layout key, only the page.
        window.setPage(MainWindow_R75::PageLive);
        // Brings the window to the point just before the change under test. All of this happens
        // while the disk has room, so that only the change itself is left over when it is full.
        switch (KeyChange(change)) {
        case KeyChange::BackToLive:
            window.setPage(MainWindow_R75::PageTyro);
            break;
        case KeyChange::FirstLayout:
            break;
        case KeyChange::Widened:
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Lifts the page's limits, so that the width of 1900 can be reached later.
            window.setMinimumWidth(0);
            window.setMaximumWidth(QWIDGETSIZE_MAX);
            break;
        case KeyChange::ScaleAgain:
            // On the factory page no layout writes the key again. Not the first announcement
            // of the process: the next one drops the layout.
            window.setPage(MainWindow_R75::PageFcty);
            // This counts as an earlier announcement and may itself drop the layout keys, so the
            // key is put back right after it; the announcement on the full disk then has something
            // to remove.
            AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1.5"));
            AppSettingsSubject::setValue(key, 999);
            break;
        }
        // A write that succeeds: a failure before is no longer pending, so this one is told.
        QVERIFY(AppSettingsSubject::saveStore());
        const QString file = AppSettings().fileName();
        // Read from the file and not through the settings, which may already hold a newer value in
        // memory.
        const QVariant before = WorkspaceFileReader(file).value(key);
        // Capturing starts only now, so warnings from the preparation are not counted.
        LogCapture log;
        {
            FullDisk disk;
            QVERIFY(disk.isFull());
            // Makes the change while nothing can be written. None of these calls reports a failure
            // to the test; that shows in the log and in the save below.
            switch (KeyChange(change)) {
            case KeyChange::BackToLive:
                window.setPage(MainWindow_R75::PageLive);
                break;
            case KeyChange::FirstLayout:
                window.setPage(MainWindow_R75::PageMble);
                break;
            case KeyChange::Widened:
                window.resize(1900, window.height());
                // The width is only worth remembering once the resize has taken effect, so the
                // test waits for it before it forces the write.
                QTRY_COMPARE(window.width(), 1900);
                break;
            case KeyChange::ScaleAgain:
                AppSettingsSubject::instance().changeScaleFactor(QStringLiteral("1.5"));
                break;
            }
            // The gathered write, made while the disk is full.
            QVERIFY(!AppSettingsSubject::saveStore());
        }
        // Exactly one warning: several attempts to write may fail while the disk is full, but the
        // failure is told only once.
        QCOMPARE(log.warningsContaining(QStringLiteral("AppSettingsSubject //cannot save ") + file), 1);
        // The failed write must leave the old content in place, neither cut short nor half
        // replaced.
        QCOMPARE(WorkspaceFileReader(file).value(key), before);
        // The disk has room again and the change was not lost, so this save writes it without the
        // window doing anything more.
        QVERIFY(AppSettingsSubject::saveStore());
        const WorkspaceFileReader after(file);
        // For the removal the key must now be gone from the file; for the other rows it must be
        // there with the new value.
        QCOMPARE(after.contains(key), !stored.isEmpty());
        if (!stored.isEmpty())
            QCOMPARE(after.value(key).toString(), stored);
    }

    void pageOpensRememberedWorkspace_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("mobile") << 2 << "./Workspace/R75/Mble"
                                << "R75_Mble_";
        QTest::newRow("live") << 3 << "./Workspace/R75/Live"
                              << "R75_Live_";
        QTest::newRow("pro audio") << 5 << "./Workspace/R75/Prof"
                                   << "R75_Prof_";
    }

    void pageOpensRememberedWorkspace()
    {
        QFETCH(int, page);
        QFETCH(QString, folder);
        QFETCH(QString, prefix);
        WorkspaceSubject& store = WorkspaceSubject::instance();
        // The store is pointed at the page's folder by hand only to create the two workspaces
        // there.
        store.setWorkspaceInfo(QStringLiteral("R75"), folder, prefix);
        store.createWorkspace(QStringLiteral("Gig"));
        store.createWorkspace(QStringLiteral("Studio"));
        // For the Live page this gives "R75/R75_Live_Workspace": the prefix already ends in an
        // underscore.
        const QString key = QStringLiteral("R75/") + prefix + QStringLiteral("Workspace");
        AppSettings().setValue(key, QStringLiteral("Gig"));
        // Clears the store's binding, so that the folder and the file found later can only come
        // from the page switch.
        store.setWorkspaceInfo(QString(), QString(), QString());

        MainWindow_R75 window;
        window.setPage(page);
        QCOMPARE(store.rootFolder(), folder);
        // "Studio" was created last, so opening "Gig" shows that the remembered name decides and
        // not the latest file.
        QCOMPARE(store.filePath(), store.workspacePath(QStringLiteral("Gig")));

        // A remembered name without a file: the header starts a new workspace.
        AppSettings().setValue(key, QStringLiteral("Gone"));
        // The detour over the factory page makes the next setPage a real switch, which reads the
        // remembered name again.
        window.setPage(MainWindow_R75::PageFcty);
        window.setPage(page);
        QVERIFY(store.filePath() != store.workspacePath(QStringLiteral("Gig")));
        QVERIFY(QFile::exists(store.filePath()));
        // The list holds bare names, so the file name is stripped first: its last four characters,
        // the extension, and the prefix in front, nine characters for "R75_Live_". The new
        // workspace must be in the list and not only on disk.
        QVERIFY(store.listWorkspaces().contains(QFileInfo(store.filePath()).fileName().chopped(4).mid(prefix.size())));
    }

    void headerBarsJoinTheWindow()
    {
        MainWindow_R75 window;
        const QList<AppSettingsObserver*>& observers = AppSettingsSubject::instance().observers();
        // All three header bars carry the same object name, so they cannot be told apart by it.
        // Each must be registered by itself, or a settings change would reach only some of the
        // pages.
        for (FieldHeadS1M1* head :
             {window.form()->PageMbleFieldHead, window.form()->PageLiveFieldHead, window.form()->PageProfFieldHead}) {
            QCOMPARE(head->objectName(), QStringLiteral("FieldHead"));
            QVERIFY(observers.contains(head));
        }
        AppSettingsSubject::instance().changeLanguage(QStringLiteral("English"));
        QLabel* caption = window.form()->PageLiveFieldHead->findChild<QLabel*>();
        QVERIFY(caption);
    }

    void driverReportsFillHeaderLists()
    {
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(3);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);
        USBAudioAPI& api = USBAudioAPI::instance();
        // The driver is asked directly, so the headers are compared with its own values and not
        // with fixed numbers.
        const QString rate = QString::number(api.getSampleRateOfActiveDevice());
        const QString size = QString::number(api.getBufferSizeOfActiveDevice());
        for (FieldHeadS1M1* head :
             {window.form()->PageMbleFieldHead, window.form()->PageLiveFieldHead, window.form()->PageProfFieldHead}) {
            auto* rates = head->findChild<ComboBoxS1M2*>(QStringLiteral("SampleRate"));
            auto* sizes = head->findChild<ComboBoxS1M2*>(QStringLiteral("BufferSize"));
            QVERIFY(rates && sizes);
            // Only the first value is waited for. The number of rates and the buffer size are
            // expected to be there by the time the rate is.
            QTRY_COMPARE(rates->currentText(), rate);
            QCOMPARE(rates->count(), int(api.getSampleRateOfActiveDeviceSupported().size()));
            QCOMPARE(sizes->currentText(), size);
        }

        // A buffer size set elsewhere reaches every header through the poller.
        const QList<unsigned> supported = api.getBufferSizeOfActiveDeviceSupported();
        QVERIFY(supported.size() > 1);
        // Picks a size that differs from the current one: with 64, 128 and 256 supported, 64 leads
        // to 256 and any other leads to 64. Setting the same size again would change nothing to
        // wait for.
        const unsigned other = supported.first() == size.toUInt() ? supported.last() : supported.first();
        // Set through the driver interface and not through a header, so the headers can learn of
        // it only by asking the driver again.
        QVERIFY(api.setBufferSizeOfActiveDevice(other));
        for (FieldHeadS1M1* head :
             {window.form()->PageMbleFieldHead, window.form()->PageLiveFieldHead, window.form()->PageProfFieldHead})
            QTRY_COMPARE(head->findChild<ComboBoxS1M2*>(QStringLiteral("BufferSize"))->currentText(),
                         QString::number(other));
    }

    void easyWorkspaceSurvivesSwitches()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageTyro);
        WorkspaceSubject& store = WorkspaceSubject::instance();
        const QString path = store.workspacePath(QStringLiteral("configFile"));
        QVERIFY(QFile::exists(path));
        {
            // The inner block matters: QSettings writes its changes out at the latest when it is
            // destroyed, so the 12 is in the file before the page is switched.
            QSettings file(path, QSettings::IniFormat);
            file.setValue(QStringLiteral("Input_IN1/GAIN"), 12);
        }
        window.setPage(MainWindow_R75::PageLive);
        window.setPage(MainWindow_R75::PageTyro);
        // Opening the Easy page again must use the existing file; creating it anew would lose the
        // 12.
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Input_IN1/GAIN")).toInt(), 12);
        QCOMPARE(store.filePath(), path);
    }

    void easySettingsReachTheDevice()
    {
        // Stored before the window is built, so it starts on the Easy page and its settings go out
        // as part of connecting.
        AppSettings().setValue(QStringLiteral("R75/PageID"), 4);
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(2);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);
        QCOMPARE(window.currentPage(), int(MainWindow_R75::PageTyro));
        // Waits until each successful connection has been followed by its "NeedSync", so the
        // frames read next cover the whole start.
        QTRY_COMPARE(countAddress(device, NeedSyncAddress), countTriple(spy, success()));

        const QList<EmulatedDevice::Frame> frames = device->writtenFrames();
        const QList<quint16> sent = addresses(device);
        // The addresses stand in the order of the frames, so an index into one list is used for
        // the other. The part of interest lies between the last authentication frame and the first
        // "NeedSync".
        const int from = int(sent.lastIndexOf(AuthAddress));
        const int sync = int(sent.indexOf(NeedSyncAddress));
        // The settings go out before the page's workspace opens; its strips then send
        // their own values, the input strips first.
        int to = from + 1;
        // The top digit of an address names its group, so 0x2304 & 0xF000 gives 0x2000, an input
        // strip. The first such frame marks the end of the fixed settings.
        while (to < sync && (sent.at(to) & 0xF000) != 0x2000)
            ++to;
        QVERIFY2(to < sync, "the Easy strips send their values after the settings");
        // Both borders are left out: with from at 4 and to at 40, this takes the 35 frames from
        // index 5 to 39.
        const QList<EmulatedDevice::Frame> easy = frames.mid(from + 1, to - from - 1);
        int mixer = 0;
        for (const EmulatedDevice::Frame& frame : easy) {
            if ((frame.address & 0xF000) == 0x3000)
                ++mixer;
            // The mask keeps the upper byte, so a frame to any register from 0x4400 to 0x44FF
            // would fail here.
            QVERIFY2((frame.address & 0xFF00) != 0x4400, "the effect return has no address");
        }
        QCOMPARE(mixer, 30);
        // AUX to Mix A, left to left, at unity; playback 5/6 off.
        QVERIFY(easy.contains(EmulatedDevice::Frame{0x310B, 33554432}));
        // The value 0 in a mixer register means that the path is silent, just as 33554432 is its
        // full level.
        QVERIFY(easy.contains(EmulatedDevice::Frame{0x3105, 0}));
        // Loopback 3/4 and 5/6 silenced on both sides.
        for (quint16 address : {0x5303, 0x5403, 0x5503, 0x5603})
            QVERIFY2(easy.contains(EmulatedDevice::Frame{address, 0}), qPrintable(QString::number(address, 16)));
    }

    void proAudioRenamesOldCurveFiles()
    {
        const QString folder = QStringLiteral("./Workspace/R75/Prof/");
        // Earlier Pro audio pages of this process leave the equalizer's own (empty) copies.
        QFile::remove(folder + "EQ_HP_EQSourceFile.csv");
        QVERIFY(touch(folder + "Output_HP_EQSourceFile.csv", "old source"));
        // The source curve exists under the old name only, while the target curve exists under
        // both. The first may be renamed; for the second that would overwrite the newer file.
        QVERIFY(touch(folder + "Output_HP_EQTargetFile.csv", "old target"));
        QVERIFY(touch(folder + "EQ_HP_EQTargetFile.csv", "new target"));
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageProf);
        QVERIFY(!QFile::exists(folder + "Output_HP_EQSourceFile.csv"));
        QCOMPARE(contentOf(folder + "EQ_HP_EQSourceFile.csv"), QByteArray("old source"));
        // The old target file stays where it is, with its content, since its new name was already
        // taken.
        QCOMPARE(contentOf(folder + "Output_HP_EQTargetFile.csv"), QByteArray("old target"));
        QCOMPARE(contentOf(folder + "EQ_HP_EQTargetFile.csv"), QByteArray("new target"));
    }

    void destructorUnregistersObservers()
    {
        WorkspaceSubject& store = WorkspaceSubject::instance();
        // Declared outside the block, so the probe outlives the window and is still valid if the
        // store should call it.
        ProbeObserver probe;
        {
            MainWindow_R75 window;
            window.setPage(MainWindow_R75::PageLive);
            // The probe is not one of the window's own observers, so finding it unregistered later
            // means the destructor empties the store's whole list.
            store.addObserver(&probe);
        }
        store.createWorkspace(QStringLiteral("Probe"));
        // Opening a workspace is what makes registered observers load, so a probe still in the
        // list would be counted now.
        store.modifyWorkspace(QStringLiteral("Probe"), WorkspaceSubject::EditMode::SaveAsYouGo);
        QCOMPARE(probe.loads, 0);
    }

    void factoryOnlineButtonAsksForFirmwareUpdate()
    {
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.setPage(MainWindow_R75::PageFcty);
        window.form()->PageFctyPushButton1->click();
        // The third part is empty because no file was chosen: the online update names none, while
        // the manual button puts the chosen path there.
        QCOMPARE(triples(spy), (QList<Triple>{{"R75", "UpdateFirmware", ""}}));
    }

    void factoryManualButtonChoosesFirmwareFile_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("answer");
        QTest::newRow("chosen") << "English"
                                << "Select Firmware File"
                                << "/media/stick/R75_FW_2.0.zip";
        QTest::newRow("chosen zh") << "Chinese"
                                   << "选择固件文件"
                                   << "/media/stick/R75_FW_2.0.bin";
        // An empty answer stands for a chooser that was closed without a choice; nothing may be
        // sent then.
        QTest::newRow("cancelled") << "English"
                                   << "Select Firmware File"
                                   << "";
    }
    void factoryManualButtonChoosesFirmwareFile()
    {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        QFETCH(QString, answer);
        AppSettings().setValue(QStringLiteral("Language"), language);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.setPage(MainWindow_R75::PageFcty);
        FileChoiceRecorder user({answer});
        window.form()->PageFctyPushButton2->click();
        // The button opens exactly one chooser, and it belongs to this window, so the entries
        // checked next are those of that single request.
        QCOMPARE(user.asked.size(), 1);
        QCOMPARE(user.asked[0].mode, FileChoice::Open);
        QCOMPARE(user.asked[0].parent, static_cast<QWidget*>(&window));
        QCOMPARE(user.asked[0].caption, caption);
        QCOMPARE(user.asked[0].start, QString());
        QCOMPARE(user.asked[0].filter, QStringLiteral("R75_FW Files (R75_FW*.bin R75_FW*.zip)"));
        if (answer.isEmpty())
            QVERIFY(spy.isEmpty());
        else
            QCOMPARE(triples(spy), (QList<Triple>{{"R75", "UpdateFirmware", answer}}));
    }

    void aboutPageUpdates()
    {
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(3);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);
        // Connecting has sent triples of its own; they are dropped so that the comparisons below
        // see only the updates.
        spy.clear();

        window.in_widgetAbout_attributeChanged(QStringLiteral("SettingsAbout"), QStringLiteral("UpdateSoftware"),
                                               QStringLiteral("1"));
        QCOMPARE(triples(spy), (QList<Triple>{{"R75", "UpdateSoftware", ""}}));
        spy.clear();

        // The device leaves for its update and comes back: the update is handed over
        // without the GUI thread waiting (a wait would last the absence, 1.5 s).
        device->setUpdateAbsence(1500);
        QElapsedTimer clock;
        clock.start();
        window.in_widgetAbout_attributeChanged(QStringLiteral("SettingsAbout"), QStringLiteral("UpdateFirmware"),
                                               QStringLiteral("1"));
        // The device stays away for 1500 ms, so a call that returns in less than 1000 cannot have
        // waited for it.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        // The request is not passed on yet, although the command has already gone out: it must
        // follow only later, once the device has had its time away.
        QVERIFY(spy.isEmpty());
        QCOMPARE(countAddress(device, UpdateFirmwareAddress), 1);
        // The limit is far longer than the absence, so a slow machine does not fail the test.
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 30000);
        QCOMPARE(triples(spy), (QList<Triple>{{"R75", "UpdateFirmware", ""}}));
    }

    void firmwareHandOverIsBounded()
    {
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(3);
        MainWindow_R75 window;
        QSignalSpy spy(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(spy, window), 10000);
        spy.clear();

        // The device stays away for 60 seconds and the test waits at most 30, so the update can
        // only be handed over because the window's own time limit runs out.
        device->setUpdateAbsence(60000);
        QElapsedTimer clock;
        clock.start();
        window.in_widgetAbout_attributeChanged(QStringLiteral("SettingsAbout"), QStringLiteral("UpdateFirmware"),
                                               QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 30000);
        // The lower bound shows that the window really held out for its full limit and did not
        // pass the update on at once.
        QVERIFY(clock.elapsed() >= MainWindow_R75::FirmwareReturnTimeoutMs);
        QCOMPARE(triples(spy), (QList<Triple>{{"R75", "UpdateFirmware", ""}}));
    }

    // Last: it runs the application's own event loop.
    void closingHidesAndQuitsWithoutTray()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Without a tray icon the close must end the event loop, or nothing could.
        QTimer::singleShot(0, &window, [&window] { window.close(); });
        // If closing does not end the event loop, this timer does so after three seconds with code
        // 42, so the test fails instead of hanging. A normal end returns 0.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(42); });
        guard.start(3000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!window.isVisible());
    }
};

// Supplies main for this test class. The moc output is included behind it because a class with
// Q_OBJECT that is defined in a .cpp needs its generated code in the same unit.
DECKHAND_TEST_MAIN(TstMainWindowPages)
#include "tst_MainWindowPages.moc"
