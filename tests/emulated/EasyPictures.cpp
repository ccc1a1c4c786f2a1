// Pictures of the Easy page's two strip rows for a visual check:
//   easy-pictures <folder>
// writes easy-top.png (IN 1, IN 2, AUX, BT, OTG IN, Playback 1/2 and 3/4; IN 2 muted)
// and easy-bottom.png (the configuration panel, the effect strip with NC1 chosen,
// Loopback 1/2, HP muted, OTG OUT), each row loaded from a scratch workspace.
#include "PictureSetup.h"
#include "app/GlobalFont.h"
#include "app/WorkspaceSubject.h"
#include "sections/FieldOriginS1M1.h"
#include "strips/origin/OriginS1M1.h"
#include "strips/origin/OriginS1M2.h"
#include "strips/origin/OriginS1M3.h"
#include "strips/origin/OriginS1M4.h"
#include "strips/origin/OriginS1M6.h"
#include "strips/origin/OriginS1M7.h"
#include "strips/origin/OriginS1M8.h"
#include "strips/origin/OriginS1M9.h"
#include "support/EasyStripMakers.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace EasyStrips;

namespace {
// Builds one section around the given strips and registers it with the workspace store, the
// section ahead of its strips. The section has no parent, so the caller must delete it. Both rows
// have to be built before main calls modifyWorkspace, so that their observers are registered by
// then.
FieldOriginS1M1* row(const QString& name, const QList<StripBase*>& strips)
{
    auto* section = new FieldOriginS1M1(nullptr, QString());
    section->setName(name);
    section->setAdditionSizePercent(90, 25);
    section->setBackgroundVisible(false);
    section->setAdditionVisible(false);
    section->setFont(GlobalFont::font());
    section->setWidgetList(strips);
    section->addDefaultVisible(strips);
    QList<WorkspaceObserver*> observers{section};
    // StripBase pointers are cast across to the observer interface, so each strip passed in must
    // also be a WorkspaceObserver.
    for (StripBase* strip : strips)
        observers.append(dynamic_cast<WorkspaceObserver*>(strip));
    WorkspaceSubject::instance().addObservers(observers);
    return section;
}
} // namespace

int main(int argc, char* argv[])
{
    // Settings and the scratch workspace stay in a folder that goes away at the end.
    QTemporaryDir scratch;
    // Without the scratch folder nothing else runs, since the settings and the workspace would
    // have nowhere of their own to go.
    if (!scratch.isValid())
        return 1;
    // Set before the application object and anything that looks up a settings path; a path
    // resolved earlier would point into the user's own configuration.
    qputenv("XDG_CONFIG_HOME", scratch.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    PictureSetup::loadLooks();
    const QDir out(PictureSetup::folder(argc, argv, QStringLiteral(".")));

    WorkspaceSubject& store = WorkspaceSubject::instance();
    // The model, folder and file prefix come before createWorkspace, so the new workspace is made
    // in the scratch folder.
    store.setWorkspaceInfo(QStringLiteral("R75"), scratch.filePath(QStringLiteral("Easy")),
                           QStringLiteral("R75_Easy_"));
    store.createWorkspace(QStringLiteral("Pictures"));

    auto* in1 = mic<OriginS1M1>(QStringLiteral("Input_IN1"), QStringLiteral("IN1"));
    auto* in2 = mic<OriginS1M2>(QStringLiteral("Input_IN2"), QStringLiteral("IN2"));
    auto* aux = stereo<OriginS1M9>(QStringLiteral("Input_AUX"), QStringLiteral("AUX"), {9, -10, -52, -90}, 0);
    auto* bt = stereo<OriginS1M9>(QStringLiteral("Input_BT"), QStringLiteral("BT"), {0, -10, -89, -89}, -6);
    auto* otgIn = stereo<OriginS1M9>(QStringLiteral("Input_OTGIN"), QStringLiteral("OTG IN"), {0, -10, -89, -89}, 0);
    auto* pb12 = playback(QStringLiteral("Mixer_PB12"), QStringLiteral("Playback 1/2"));
    auto* pb34 = playback(QStringLiteral("Mixer_PB34"), QStringLiteral("Playback 3/4"));
    FieldOriginS1M1* top = row(QStringLiteral("FieldTop"), {in1, in2, aux, bt, otgIn, pb12, pb34});

    auto* panel = named(new OriginS1M3, QStringLiteral("ConfigMenuTyro"), QStringLiteral("ConfigMenu"));
    panel->setFont(GlobalFont::font());
    auto* effect = named(new OriginS1M4, QStringLiteral("Effect"), QStringLiteral("Effect"));
    effect->setFont(GlobalFont::font());
    auto* lb = loopback();
    auto* hp = stereo<OriginS1M6>(QStringLiteral("Output_HP"), QStringLiteral("HP"), {9, -10, -52, -90}, -50);
    auto* otgOut =
        stereo<OriginS1M6>(QStringLiteral("Output_OTGOUT"), QStringLiteral("OTG OUT"), {0, -10, -89, -89}, 0);
    FieldOriginS1M1* bottom = row(QStringLiteral("FieldBottom"), {panel, effect, lb, hp, otgOut});

    // Comes after both rows are registered and before the mutes, the click and the levels below,
    // so that nothing set by loading can replace them.
    store.modifyWorkspace(QStringLiteral("Pictures"), WorkspaceSubject::EditMode::SaveAsYouGo);
    in2->setMute(true);
    hp->setMute(true);
    // A click runs whatever is connected to the button, as a user's press would. The strip must
    // have a child named buttonNC1, since the result is used directly.
    effect->findChild<QPushButton*>(QStringLiteral("buttonNC1"))->click();
    in1->setMeterLevel(-180);
    // IN 2 and HP get levels although they are muted, so the pictures show how their meters look
    // in that state.
    in2->setMeterLevel(-240);
    aux->setMeterLevelLeft(-120)->setMeterLevelRight(-150);
    pb12->setMeterLevelLeft(-90)->setMeterLevelRight(-110);
    lb->setMeterLevelLeft(-200)->setMeterLevelRight(-210);
    hp->setMeterLevelLeft(-100)->setMeterLevelRight(-100);
    otgOut->setMeterLevelLeft(-60)->setMeterLevelRight(-70);

    top->resize(1000, 330);
    top->show();
    bottom->resize(760, 330);
    bottom->show();

    // The delay gives the event loop time to lay out and paint both rows before they are grabbed.
    // Capturing by reference works because main stays inside exec until the lambda calls quit.
    QTimer::singleShot(800, &app, [&] {
        top->grab().save(out.filePath(QStringLiteral("easy-top.png")));
        bottom->grab().save(out.filePath(QStringLiteral("easy-bottom.png")));
        // The store holds plain pointers to the sections and strips, so they are taken out before
        // the sections are deleted. The deletes happen here, while the application object still
        // exists, as widgets require.
        store.clearObservers();
        delete top;
        delete bottom;
        app.quit();
    });
    // On return the application object is destroyed before the scratch folder, which was declared
    // first and so is removed last.
    return app.exec();
}
