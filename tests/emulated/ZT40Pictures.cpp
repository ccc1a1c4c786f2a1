// Saves pictures of the ZT40's own windows, for a visual check (not a test):
//   zt40-pictures <folder>
// The ducking window at scale 1.5 (English and Chinese, after a first workspace load with
// a device map report on IN 1 and its switch on), the headphone output strip at 154 x 302
// with levels, the device settings tree at 440 x 244 (collapsed) and 440 x 520 (every
// group open, in English and Chinese), and the headphone strip's output-type menu at scales
// 1 and 1.5 (hp-type-menu-1.png, hp-type-menu-1.5.png).
#include "PictureSetup.h"
#include "app/GlobalFont.h"
#include "app/WorkspaceSubject.h"
#include "models/zt40/ZT40_PrivateWidget2.h"
#include "models/zt40/ZT40_PrivateWidget3.h"
#include "models/zt40/ZT40_PrivateWidget3_1.h"
#include "models/zt40/ZT40_PrivateWidget4.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QToolButton>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <vector>

int main(int argc, char* argv[])
{
    // Keep the application settings this writes away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    PictureSetup::loadLooks();
    const QString folder = PictureSetup::folder(argc, argv, QStringLiteral("zt40-pictures"));
    // The settings dialog's dark ground behind the tree.
    app.setStyleSheet(QStringLiteral("QTreeWidget { background: rgb(31, 31, 31); }"));

    // A throw-away workspace, so that the windows show their first-use values.
    QTemporaryDir workspaceRoot;
    WorkspaceSubject& store = WorkspaceSubject::instance();
    store.setWorkspaceInfo(QStringLiteral("ZT40"), workspaceRoot.path(), QStringLiteral("ZT40_Prof_"));
    store.createWorkspace(QStringLiteral("Pictures"));

    struct Shot
    {
        QWidget* widget;
        QString name;
    };
    std::vector<Shot> shots;
    std::vector<std::unique_ptr<QWidget>> keep;
    QList<WorkspaceObserver*> observers;
    std::vector<ZT40_PrivateWidget2*> duckings;

    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Chinese")}) {
        const QString suffix = QLatin1Char('-') + language.toLower() + QStringLiteral(".png");
        auto ducking = std::make_unique<ZT40_PrivateWidget2>(nullptr, QString());
        ducking->setName(QStringLiteral("Ducking"));
        ducking->setFont(GlobalFont::font());
        ducking->appSettingChanged(QString(), QStringLiteral("Language"), language);
        ducking->setScaleFactor(1.5);
        ducking->setMeterLevelLeft(-120);
        ducking->setMeterLevelRight(-300);
        observers << ducking.get();
        duckings.push_back(ducking.get());
        shots.push_back({ducking.get(), QStringLiteral("ducking") + suffix});
        keep.push_back(std::move(ducking));

        auto tree = std::make_unique<ZT40_PrivateWidget4>(nullptr, QString());
        tree->setName(QStringLiteral("SettingsDevice"));
        tree->setFont(GlobalFont::font());
        tree->appSettingChanged(QString(), QStringLiteral("Language"), language);
        tree->resize(440, 520);
        tree->expandAll();
        shots.push_back({tree.get(), QStringLiteral("tree-open") + suffix});
        keep.push_back(std::move(tree));
    }

    auto tree = std::make_unique<ZT40_PrivateWidget4>(nullptr, QString());
    tree->setName(QStringLiteral("SettingsDevice"));
    tree->setFont(GlobalFont::font());
    tree->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
    tree->resize(440, 244);
    shots.push_back({tree.get(), QStringLiteral("tree-english.png")});
    keep.push_back(std::move(tree));

    auto stripPage = std::make_unique<QWidget>();
    stripPage->setStyleSheet(QStringLiteral("background:rgb(31, 31, 31);"));
    auto* stripRow = new QHBoxLayout(stripPage.get());
    stripRow->setContentsMargins(0, 0, 0, 0);
    auto* strip = new ZT40_PrivateWidget3(nullptr, QString());
    strip->setName(QStringLiteral("Output_HP"));
    strip->setDefaultName(QStringLiteral("HP"));
    strip->setSaveNotify(false);
    strip->setFont(GlobalFont::font());
    strip->setDefaultAudioSource(QStringLiteral("Mix A"))
        ->addAudioSourceMenu(QStringLiteral("Mixer"), {"Mix A", "Mix B", "Mix C", "Mix D"})
        ->setGainRange(0, 0, -99, -99)
        ->setGainDefault(-30)
        ->setChannelNameEditable(false)
        ->setUnmuteOnGainChange(true);
    strip->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
    strip->setFixedSize(154, 302);
    stripRow->addWidget(strip);
    observers << strip;
    shots.push_back({strip, QStringLiteral("hp-strip.png")});

    // The headphone strip's output-type menu (opened by a right click on the type button)
    // at scales 1 and 1.5: the strip at its designed size and half as large again.
    struct MenuShot
    {
        ZT40_PrivateWidget3* strip;
        QString name;
    };
    std::vector<MenuShot> menuShots;
    for (const double scale : {1.0, 1.5}) {
        auto menuStrip = std::make_unique<ZT40_PrivateWidget3>(nullptr, QString());
        menuStrip->setName(QStringLiteral("Output_HP"));
        menuStrip->setDefaultName(QStringLiteral("HP"));
        menuStrip->setSaveNotify(false);
        menuStrip->setFont(GlobalFont::font());
        menuStrip->appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
        menuStrip->setFixedSize(int(154 * scale), int(302 * scale));
        menuStrip->setStyleSheet(QStringLiteral("background:rgb(31, 31, 31);"));
        menuShots.push_back({menuStrip.get(), QStringLiteral("hp-type-menu-%1.png").arg(scale)});
        keep.push_back(std::move(menuStrip));
    }

    store.addObservers(observers);
    store.modifyWorkspace(QStringLiteral("Pictures"), WorkspaceSubject::EditMode::SaveAsYouGo);
    // What a device would report after the load: IN 1 ducks OTG IN and Playback 3/4 and
    // its switch is on; the attack is longer.
    for (ZT40_PrivateWidget2* ducking : duckings) {
        ducking->setMapIN1(5, false);
        ducking->setDuckingSwitchIN1(true, false, true);
        ducking->setAttack(350, false);
    }
    strip->setLevelOriginLeft(-180);
    strip->setLevelOriginRight(-240);
    strip->setLevelGainedLeft(-200);
    strip->setLevelGainedRight(-260);
    strip->setEqSwitch(true);
    for (const Shot& shot : shots)
        shot.widget->show();
    for (const MenuShot& shot : menuShots)
        shot.strip->show();
    keep.push_back(std::move(stripPage));

    QTimer::singleShot(1000, &app, [&] {
        for (const Shot& shot : shots)
            shot.widget->grab().save(folder + QLatin1Char('/') + shot.name);
        // One menu open at a time, each grabbed once it is shown.
        for (const MenuShot& shot : menuShots) {
            auto* selector = shot.strip->findChild<ZT40_PrivateWidget3_1*>(QStringLiteral("pushButtonType"));
            if (!selector)
                continue;
            emit selector->toolButton()->customContextMenuRequested(QPoint(2, 2));
            QElapsedTimer shown;
            shown.start();
            while (!selector->menu()->isVisible() && shown.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QCoreApplication::processEvents();
            selector->menu()->grab().save(folder + QLatin1Char('/') + shot.name);
            selector->menu()->close();
        }
        app.quit();
    });
    return app.exec();
}
