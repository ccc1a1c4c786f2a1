// Pictures of the input strips and the auto-gain dialog for a visual check:
//   input-pictures <folder>
// writes input-pro.png (the Pro audio page's five input strips: IN 2 muted, AUX soloed,
// BT dimmed by its overlay), input-live.png (the Live page's IN 1 and IN 2) and
// autogain-<page>-<language>.png for the four pages in English and Chinese.
#include "PictureSetup.h"
#include "app/GlobalFont.h"
#include "sections/FieldInputS1M1.h"
#include "strips/input/AutoGainS1M1.h"
#include "strips/input/AutoGainS1M1_WidgetBase.h"
#include "strips/input/InputS1M1.h"
#include "strips/input/InputS1M2.h"
#include "strips/input/InputS1M4.h"
#include "strips/input/InputS1M5.h"
#include "strips/input/InputS1M6.h"
#include "widgets/gauges/CircleS1M1.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>

namespace {
// Builds a microphone strip with a gain range of 0 to 88 and sets it to its default of 26. The
// strip has no parent yet; main() hands it to a section through setWidgetList(). Strip must offer
// these setters and have a child named "lineEdit", as the pointer is used unchecked.
template <class Strip>
Strip* mic(const QString& name, const QString& label)
{
    auto* strip = new Strip;
    strip->setName(name);
    strip->setDefaultName(label);
    strip->setFont(GlobalFont::font())->setGainRange(0, 88)->setGainDefault(26)->setNameEditable(false);
    // The template keyword is needed because the type of strip depends on the template parameter.
    // The text is written into the field directly, beside the default name.
    strip->template findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(label);
    strip->setGain(26);
    return strip;
}

// The stereo counterpart of mic(). The range must hold four values, read by position; AUX passes
// 9, -10, -52, -90 and starts at 0.
InputS1M6* stereo(const QString& name, const QString& label, QList<int> range, float gain)
{
    auto* strip = new InputS1M6;
    strip->setName(name);
    strip->setDefaultName(label);
    strip->setFont(GlobalFont::font())
        ->setGainRange(range.at(0), range.at(1), range.at(2), range.at(3))
        ->setNameEditable(false);
    strip->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(label);
    strip->setGain(gain);
    return strip;
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Needs the application object and comes before the first widget is built.
    PictureSetup::loadLooks();
    const QDir out(PictureSetup::folder(argc, argv, QStringLiteral(".")));

    FieldInputS1M1 pro(nullptr, QString());
    pro.setName(QStringLiteral("FieldInput"));
    pro.setAdditionSizePercent(90, 25);
    pro.setBackgroundVisible(false);
    pro.setAdditionVisible(false);
    pro.setFont(GlobalFont::font());
    auto* in1 = mic<InputS1M4>("Input_IN1", "IN 1");
    auto* in2 = mic<InputS1M5>("Input_IN2", "IN 2");
    auto* aux = stereo("Input_AUX", "AUX", {9, -10, -52, -90}, 0);
    auto* bt = stereo("Input_BT", "BT", {0, -10, -89, -89}, -6);
    auto* otg = stereo("Input_OTGIN", "OTG IN", {0, -10, -89, -89}, -89);
    in1->setMeterLevel(-180);
    in1->setMic(QStringLiteral("Mic35"));
    in1->set48V(true);
    in2->setMute(true);
    aux->setSoloState(true);
    aux->setMeterLeft(-120);
    aux->setMeterRight(-240);
    bt->setOverlayVisible(true);
    pro.setWidgetList({in1, in2, aux, bt, otg});
    // The visible list uses the labels given as default names, not object names such as
    // "Input_IN1".
    pro.setVisibleList({"IN 1", "IN 2", "AUX", "BT", "OTG IN"});
    pro.resize(900, 420);
    pro.show();

    FieldInputS1M1 live(nullptr, QString());
    live.setName(QStringLiteral("FieldInputLive"));
    live.setAdditionSizePercent(90, 25);
    live.setBackgroundVisible(false);
    live.setAdditionVisible(false);
    live.setFont(GlobalFont::font());
    // These strips reuse the names of the Pro strips but are other classes in a section of their
    // own.
    auto* liveIn1 = mic<InputS1M1>("Input_IN1", "IN 1");
    auto* liveIn2 = mic<InputS1M2>("Input_IN2", "IN 2");
    liveIn1->setMic(QStringLiteral("Mic1"));
    liveIn1->setEq(true);
    liveIn2->setBalance(150);
    live.setWidgetList({liveIn1, liveIn2});
    live.setVisibleList({"IN 1", "IN 2"});
    live.resize(400, 420);
    live.show();

    AutoGainS1M1 dialog;
    dialog.setChannelName(
        {{QStringLiteral("English"), QStringLiteral("IN1")}, {QStringLiteral("Chinese"), QStringLiteral("输入1")}});
    dialog.setFontRecursive(&dialog, GlobalFont::font());
    dialog.resize(266, 260);
    dialog.show();
    dialog.page(1)->circle()->setRemainingSeconds(9);

    // Runs from the event loop started below, which gives the shown windows 800 ms to lay
    // themselves out and paint. Capturing by reference works because exec() returns only after
    // quit(), while the locals of main() still exist.
    QTimer::singleShot(800, &app, [&] {
        pro.grab().save(out.filePath(QStringLiteral("input-pro.png")));
        live.grab().save(out.filePath(QStringLiteral("input-live.png")));
        // The pages are switched directly on the stack, so no auto-gain run is needed to reach
        // them.
        auto* stack = dialog.findChild<QStackedWidget*>();
        for (const QString& language : {QStringLiteral("English"), QStringLiteral("Chinese")}) {
            dialog.setLanguage(language);
            // Set again after the language change, so both languages are drawn from the same
            // value.
            dialog.page(1)->circle()->setRemainingSeconds(9);
            for (int page = 0; page < 4; ++page) {
                stack->setCurrentIndex(page);
                // Lets the page switch and its layout finish before the grab. Four pages in two
                // languages make eight pictures, named by page index 0 to 3.
                QApplication::processEvents();
                dialog.grab().save(out.filePath(QStringLiteral("autogain-%1-%2.png").arg(page).arg(language)));
            }
        }
        // Ends exec(), and with it the program, once the last picture has been written.
        app.quit();
    });
    return app.exec();
}
