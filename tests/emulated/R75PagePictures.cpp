// Saves pictures of the R75's own panels, for a visual check (not a test):
//   r75-page-pictures <folder>
// Each in English and Chinese: the ducking window at scale 1.5, the effects panel at
// 900 x 649 after a first workspace load, the scene and preset panels at 200 x 600 and
// the device settings page in its scrolling holder.
#include "PictureSetup.h"
#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "app/WorkspaceSubject.h"
#include "dialogs/ScrollArea.h"
#include "models/r75/R75_PrivateWidget1.h"
#include "models/r75/R75_PrivateWidget2.h"
#include "models/r75/R75_PrivateWidget3.h"
#include "models/r75/R75_PrivateWidget5.h"
#include "models/r75/R75_PrivateWidget7.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <vector>

// Builds four windows per language, eight in all, then registers the observers, loads the
// workspace once and shows everything. A single timer saves all the pictures and ends the program.
int main(int argc, char* argv[])
{
    // Keep the application settings this writes away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    PictureSetup::loadLooks();
    const QString folder = PictureSetup::folder(argc, argv, QStringLiteral("r75-page-pictures"));

    // A throw-away workspace, so that the panels show their first-use values.
    QTemporaryDir workspaceRoot;
    // The store is shared by the whole process. It has to know the model, the folder and the file
    // prefix before a workspace can be created in it.
    WorkspaceSubject& store = WorkspaceSubject::instance();
    store.setWorkspaceInfo(QStringLiteral("R75"), workspaceRoot.path(), QStringLiteral("R75_Live_"));
    store.createWorkspace(QStringLiteral("Pictures"));

    // A shot pairs a window with its file name and does not own the window; the keep list does.
    struct Shot
    {
        QWidget* widget;
        QString name;
    };
    std::vector<Shot> shots;
    // Owns the top-level windows until main returns. Being declared after the application and the
    // temporary folder, it is destroyed before both, so no widget outlives the application object.
    std::vector<std::unique_ptr<QWidget>> keep;
    QList<WorkspaceObserver*> observers;

    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Chinese")}) {
        // For English this gives "-english.png", so the first picture is saved as
        // ducking-english.png.
        const QString suffix = QLatin1Char('-') + language.toLower() + QStringLiteral(".png");

        auto ducking = std::make_unique<R75_PrivateWidget1>(nullptr, QString());
        ducking->setName(QStringLiteral("Ducking"));
        ducking->setFont(GlobalFont::font());
        ducking->appSettingChanged(QString(), QStringLiteral("Language"), language);
        ducking->setScaleFactor(1.5);
        ducking->setMeterLevelLeft(-120);
        ducking->setMeterLevelRight(-300);
        // The raw pointer is taken before the unique_ptr is moved into keep. Moving changes the
        // owner and not the object's address, so the pointers in observers and shots stay valid.
        observers << ducking.get();
        shots.push_back({ducking.get(), QStringLiteral("ducking") + suffix});
        keep.push_back(std::move(ducking));

        // The panel has no background of its own: the page behind it is dark.
        auto effectsPage = std::make_unique<QWidget>();
        effectsPage->setStyleSheet(QStringLiteral("background:rgb(31, 31, 31);"));
        auto* effectsRow = new QHBoxLayout(effectsPage.get());
        effectsRow->setContentsMargins(0, 0, 0, 0);
        auto effects = std::make_unique<R75_PrivateWidget3>(nullptr, QString());
        effects->setName(QStringLiteral("Effect_Integration"));
        effects->setDefaultName(QStringLiteral("Effect_Integration"));
        effects->setFont(GlobalFont::font());
        effects->appSettingChanged(QString(), QStringLiteral("Language"), language);
        // A fixed size keeps the layout from stretching or shrinking the panel, and the page
        // around it takes its size from the panel.
        effects->setFixedSize(900, 649);
        effects->setMeterLevelLeft(-150);
        effects->setMeterLevelRight(-240);
        observers << effects.get();
        // Adding the panel to the layout makes it a child of effectsPage, which then deletes it.
        // The unique_ptr must therefore let go, or the panel would be deleted twice. After
        // release() it is null, which is why the observer entry is made first.
        effectsRow->addWidget(effects.release());
        shots.push_back({effectsPage.get(), QStringLiteral("effects") + suffix});
        keep.push_back(std::move(effectsPage));

        auto panels = std::make_unique<QWidget>();
        panels->setStyleSheet(QStringLiteral("background:rgb(22, 22, 22);"));
        auto* row = new QHBoxLayout(panels.get());
        row->setContentsMargins(0, 0, 0, 0);
        // The two panels are different classes, so a list of base pointers lets one loop dress
        // both. The row layout makes them children of the holder, and the picture is taken of the
        // holder so that they appear side by side.
        for (PresetPanelBase* panel :
             std::initializer_list<PresetPanelBase*>{new R75_PrivateWidget2(nullptr, QStringLiteral("ConfigMenuLive")),
                                                     new R75_PrivateWidget5(nullptr, QStringLiteral("ConfigMenuProf"))}) {
            panel->setFont(GlobalFont::font());
            panel->appSettingChanged(QString(), QStringLiteral("Language"), language);
            panel->setFixedSize(200, 600);
            row->addWidget(panel);
        }
        shots.push_back({panels.get(), QStringLiteral("preset-panels") + suffix});
        keep.push_back(std::move(panels));

        auto* page = new R75_PrivateWidget7(nullptr, QString());
        page->setName(QStringLiteral("SettingsDevice"));
        page->setFont(GlobalFont::font());
        page->appSettingChanged(QString(), QStringLiteral("Language"), language);
        page->setBluetooth(true);
        page->setBrightness(QStringLiteral("Normal"));
        page->setMainButtonSingle(5);
        // The holder is what gets pictured, so the image shows the 700 x 420 window with whatever
        // part of the page fits into it, not the page at its full height.
        auto holder = std::make_unique<ScrollArea<R75_PrivateWidget7>>(nullptr, page);
        holder->setStyleSheet(QStringLiteral("background:rgb(31, 31, 31);"));
        holder->resize(700, 420);
        shots.push_back({holder.get(), QStringLiteral("device-page") + suffix});
        keep.push_back(std::move(holder));
    }

    // The ducking and effects panels of both languages are registered before the workspace is
    // opened, so this one load serves all four of them.
    store.addObservers(observers);
    store.modifyWorkspace(QStringLiteral("Pictures"), WorkspaceSubject::EditMode::SaveAsYouGo);
    // Showing comes after the load, so the windows do not first appear with the values they had
    // before it.
    for (const Shot& shot : shots)
        shot.widget->show();

    // One second in the event loop lets all eight windows be laid out and painted. The handler
    // uses main's locals by reference, which live on because exec() has not returned yet.
    QTimer::singleShot(1000, &app, [&] {
        // The names already end in .png, and Qt chooses the image format from that ending.
        for (const Shot& shot : shots)
            shot.widget->grab().save(folder + QLatin1Char('/') + shot.name);
        app.quit();
    });
    return app.exec();
}
