// Pictures of the strip sections for a visual check:
//   strip-gallery <folder>
// writes loopback-section.png (the Live page's four loopback strips, the second muted)
// and mixer-section.png (a mixer section on five buses with one strip hidden and offered
// by the add-back box).
#include "PictureSetup.h"
#include "app/GlobalFont.h"
#include "sections/FieldLoopbackS1M1.h"
#include "sections/FieldMixerS1M1.h"
#include "strips/mixer/LoopbackS1M1.h"
#include "support/StripFixtures.h"
#include "widgets/controls/PushButtonGroupS1M4.h"
#include "widgets/controls/ToolButtonS1M1.h"

#include <QLineEdit>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTimer>

namespace {

// A mixer stand-in that draws its panel and default name.
class PaintedMixerStrip : public MixerFixtureStrip
{
public:
    using MixerFixtureStrip::MixerFixtureStrip;

protected:
    // Draws a dark rounded panel with a lighter title band over its top twelfth and the default
    // name centred in the band. All sizes follow the height: at 400 the band is 33 pixels high and
    // the text 20 pixels.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The shapes are filled without an outline. The pen has to be set again before drawText,
        // since text is drawn with the pen and would not appear without one.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x16, 0x16, 0x16));
        p.drawRoundedRect(rect(), 8, 8);
        p.setBrush(QColor(46, 46, 46));
        p.drawRoundedRect(QRect(0, 0, width(), height() / 12), 6, 6);
        QFont font = GlobalFont::font();
        // The lower limit of 8 keeps the name readable on short strips: a height of 100 would give
        // 5, so 8 is used.
        font.setPixelSize(std::max(8, height() / 20));
        p.setFont(font);
        p.setPen(QColor(161, 161, 161));
        p.drawText(QRect(0, 0, width(), height() / 12), Qt::AlignCenter, defaultName());
    }
};

} // namespace

// The mixer, loopback and output strips (MixerPictures.cpp).
void drawMixerPictures(const QDir& out);

// Both sections live on the stack after the application object, so they are destroyed before it
// when main returns.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    PictureSetup::loadLooks();
    const QDir out(PictureSetup::folder(argc, argv, QStringLiteral(".")));

    FieldLoopbackS1M1 loopback(nullptr, QString());
    loopback.setName(QStringLiteral("FieldLoopback"));
    loopback.setAdditionSizePercent(90, 25);
    loopback.setBackgroundVisible(false);
    loopback.setAdditionVisible(false);
    loopback.setFont(GlobalFont::font());
    loopback.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
    QList<LoopbackBase*> strips;
    const QStringList mixes{"Mix A", "Mix B", "Mix C", "Mix D", "Mix E"};
    for (int i = 0; i < 4; ++i) {
        auto* strip = new LoopbackS1M1;
        // The channel pair follows from the index: 0 gives "Loopback 1/2" with the name
        // Loopback_LB12, and 3 gives "Loopback 7/8" with Loopback_LB78.
        const QString label = QStringLiteral("Loopback %1/%2").arg(2 * i + 1).arg(2 * i + 2);
        strip->setName(QStringLiteral("Loopback_LB%1%2").arg(2 * i + 1).arg(2 * i + 2));
        strip->setDefaultName(label);
        strip->setFont(GlobalFont::font());
        // The source menu has to be filled before setCurrentAction below can choose an entry from
        // it. It offers five mixes, of which the four strips select the first four, one each.
        strip->addAudioSourceMenu(QStringLiteral("Mixer"), mixes)->setChannelNameEditable(false);
        strip->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(label);
        strip->findChild<ToolButtonS1M1*>()->setCurrentAction(mixes.at(i));
        strip->setAudioSourceColor(QColor(QStringList{"#43CF7C", "#00AAFF", "#FFEB3B", "#FF4C00"}.at(i)));
        if (i == 1)
            strip->findChild<PushButtonGroupS1M4*>()->setButtonState(QStringLiteral("MUTE"), QStringLiteral("1"), false);
        strips.append(strip);
    }
    loopback.setWidgetList(strips);
    // The section is asked for the names of its strips, so this must follow setWidgetList. Passing
    // them all back makes every strip visible.
    loopback.setVisibleList(loopback.defaultNames());
    loopback.resize(1000, 400);
    loopback.show();

    FieldMixerS1M1 mixer(nullptr, QString());
    mixer.setName(QStringLiteral("FieldMixer"));
    QList<MixBusInfo> buses;
    const QStringList colours{"#43CF7C", "#00AAFF", "#FFEB3B", "#FF4C00", "#C267E6"};
    // Each bus has a key without a space and a display name with one, such as MixA and "Mix A".
    // One colour fills all three colour fields of the bus. The loop count must not exceed the
    // lengths of mixes and colours.
    for (int i = 0; i < 5; ++i)
        buses.append({QStringLiteral("Mix") + QChar('A' + i), mixes.at(i), QColor(colours.at(i)), QColor(colours.at(i)),
                      QColor(colours.at(i))});
    mixer.setMixList(buses);
    mixer.setAdditionSizePercent(90, 25);
    mixer.setBackgroundVisible(false);
    mixer.setAdditionVisible(true);
    mixer.setFont(GlobalFont::font());
    mixer.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
    QList<MixerBase*> mixerStrips;
    const QStringList labels{"IN", "AUX", "BT", "OTG IN", "FX"};
    for (const QString& label : labels)
        mixerStrips.append(new PaintedMixerStrip(QStringLiteral("Mixer_") + label, label));
    mixer.setWidgetList(mixerStrips);
    // The current mix is chosen by its key, so this is "MixB" and not the display name "Mix B".
    // The mix list must be set beforehand.
    mixer.setCurrentMix(QStringLiteral("MixB"));
    // BT is the one label left out, which makes it the hidden strip. The entries must match the
    // strips' default names.
    mixer.setVisibleList({"IN", "AUX", "OTG IN", "FX"});
    mixer.resize(1000, 400);
    mixer.show();

    // After 800 ms both sections have been laid out and painted. The further mixer pictures are
    // drawn in the same handler, before quit(), so the application is still running while they are
    // made.
    QTimer::singleShot(800, &app, [&] {
        loopback.grab().save(out.filePath(QStringLiteral("loopback-section.png")));
        mixer.grab().save(out.filePath(QStringLiteral("mixer-section.png")));
        drawMixerPictures(out);
        app.quit();
    });
    return app.exec();
}
