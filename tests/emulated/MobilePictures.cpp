// Pictures of the Mobile page's two strip rows for a visual check:
//   mobile-pictures <folder>
// writes mobile-input-<language>.png (IN 1 with 48V and EQ on, IN 2 muted, AUX, BT dimmed
// by its overlay, OTG IN at its floor, Playback 1/2) and mobile-output-<language>.png
// (HP OUT muted, OTG OUT, Recording) in English and Chinese, meters showing levels.
#include "PictureSetup.h"
#include "app/GlobalFont.h"
#include "sections/FieldOriginS1M2.h"
#include "strips/origin/OriginS1M10.h"
#include "strips/origin/OriginS1M11.h"
#include "strips/origin/OriginS1M12.h"
#include "strips/origin/OriginS1M13.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

namespace {
// Gives a strip its internal name and uses the label both as its default name and as the text on
// show. It returns the same pointer with its concrete type, so a caller can go on with calls that
// only that strip class has. The strip class must own a QLineEdit called "lineEdit", since the
// lookup result is used directly.
template <class Strip>
Strip* named(Strip* strip, const QString& name, const QString& label)
{
    strip->setName(name);
    strip->setDefaultName(label);
    strip->setSaveNotify(false);
    strip->setFont(GlobalFont::font());
    // The word template is required here because the type of strip depends on the template
    // parameter; without it the compiler would read the angle bracket as a comparison.
    strip->template findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(label);
    strip->setChannelNameEditable(false);
    return strip;
}

// Creates a strip, names it through named() and sets its gain. The range needs at least four
// entries, which are handed to setGainRange in the order given. The gain serves as both the
// default and the current value, so the strip is pictured at its default position.
template <class Strip>
Strip* ranged(const QString& name, const QString& label, QList<int> range, float gain)
{
    auto* strip = named(new Strip, name, label);
    strip->setGainRange(range.at(0), range.at(1), range.at(2), range.at(3))->setGainDefault(gain);
    strip->setGain(gain);
    return strip;
}

// Builds a section around strips that are already dressed. They must have been through named()
// first, because the section's visible list is made from their default names.
FieldOriginS1M2* row(const QString& name, const QString& english, const QString& chinese, QList<StripBase*> strips)
{
    auto* section = new FieldOriginS1M2(nullptr, QString());
    section->setName(name);
    // The titles are filed under the same language strings that main sends later with the
    // "Language" setting, so the two spellings must stay identical.
    section->setLanguageTexts({{QStringLiteral("English"), {{QStringLiteral("FieldTitle"), english}}},
                               {QStringLiteral("Chinese"), {{QStringLiteral("FieldTitle"), chinese}}}});
    section->setAdditionSizePercent(90, 25);
    section->setBackgroundVisible(false);
    section->setAdditionVisible(false);
    section->setFont(GlobalFont::font());
    section->setWidgetList(strips);
    // Listing the default name of every strip leaves none of them hidden; for the output row this
    // gives HP OUT, OTG OUT and Recording.
    QStringList labels;
    for (StripBase* strip : strips)
        labels << strip->defaultName();
    section->setVisibleList(labels);
    return section;
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    PictureSetup::loadLooks();
    const QDir out(PictureSetup::folder(argc, argv, QStringLiteral(".")));

    auto* in1 = named(new OriginS1M10, QStringLiteral("Input_IN1"), QStringLiteral("IN 1"));
    auto* in2 = named(new OriginS1M11, QStringLiteral("Input_IN2"), QStringLiteral("IN 2"));
    // The two inputs are different classes, so the loop goes through their common base to give
    // both the same range of 0 to 88 and a gain of 26.
    for (MobileInputStrip* strip : QList<MobileInputStrip*>{in1, in2})
        strip->setGainRange(0, 88)->setGainDefault(26)->setGain(26);
    in1->setMic(QStringLiteral("Mic35"));
    in1->set48V(true);
    in1->setEq(true);
    in1->setMeterLevel(-180);
    in2->setMute(true);
    in2->setMeterLevel(-420);
    auto* aux = ranged<OriginS1M12>(QStringLiteral("Input_AUX"), QStringLiteral("AUX"), {9, -10, -52, -90}, 0);
    auto* bt = ranged<OriginS1M12>(QStringLiteral("Input_BT"), QStringLiteral("BT"), {0, -10, -89, -89}, -6);
    auto* otg = ranged<OriginS1M12>(QStringLiteral("Input_OTGIN"), QStringLiteral("OTG IN"), {0, -10, -89, -89}, -89);
    auto* pb12 =
        ranged<OriginS1M12>(QStringLiteral("Input_PB12"), QStringLiteral("Playback 1/2"), {12, 12, -90, -90}, -6);
    aux->setMeterLevelLeft(-120)->setMeterLevelRight(-240);
    pb12->setMeterLevelLeft(-90)->setMeterLevelRight(1);
    bt->setOverlayVisible(true);
    FieldOriginS1M2* input = row(QStringLiteral("FieldInput"), QStringLiteral("Input"), QStringLiteral("输入"),
                                 {in1, in2, aux, bt, otg, pb12});
    input->resize(900, 380);
    input->show();

    auto* hp = ranged<OriginS1M13>(QStringLiteral("Output_HP"), QStringLiteral("HP OUT"), {9, -10, -52, -90}, -50);
    auto* otgOut =
        ranged<OriginS1M13>(QStringLiteral("Output_OTGOUT"), QStringLiteral("OTG OUT"), {0, -10, -89, -89}, 0);
    auto* recording =
        ranged<OriginS1M13>(QStringLiteral("Output_LB12"), QStringLiteral("Recording"), {0, 0, -90, -90}, 0);
    hp->setMute(true);
    hp->setMeterLevelLeft(-150)->setMeterLevelRight(-160);
    otgOut->setMeterLevelLeft(-60)->setMeterLevelRight(-300);
    recording->setMeterLevelLeft(-200)->setMeterLevelRight(-220);
    FieldOriginS1M2* output = row(QStringLiteral("FieldOutput"), QStringLiteral("Output"), QStringLiteral("输出"),
                                  {hp, otgOut, recording});
    output->resize(480, 380);
    output->show();

    // The list is typed as plain QObject because sections and strips are mixed in it. The cast in
    // the timer handler picks out those that listen to settings and skips the others.
    const QList<QObject*> languageObservers{input, in1, in2, aux, bt, otg, pb12, output, hp, otgOut, recording};
    // The windows need a running event loop to be laid out and painted, so the pictures wait 800
    // ms. Capturing by reference is fine because main stays inside exec() until the handler quits.
    QTimer::singleShot(800, &app, [&] {
        for (const QString& language : {QStringLiteral("English"), QStringLiteral("Chinese")}) {
            for (QObject* observer : languageObservers)
                if (auto* settings = dynamic_cast<AppSettingsObserver*>(observer))
                    settings->appSettingChanged(QString(), QStringLiteral("Language"), language);
            // A language change may leave layout and paint events in the queue; handling them now
            // keeps the previous language out of the picture.
            QApplication::processEvents();
            input->grab().save(out.filePath(QStringLiteral("mobile-input-%1.png").arg(language)));
            output->grab().save(out.filePath(QStringLiteral("mobile-output-%1.png").arg(language)));
        }
        // Both sections were created without a parent, so they are deleted by hand, after their
        // last use and while the application object still exists.
        delete input;
        delete output;
        app.quit();
    });
    return app.exec();
}
