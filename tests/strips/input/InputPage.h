/*
 * Builds a complete input section for a test. The constructor binds the bench, starts an emulated
 * device if asked, creates the strips for the page kind, hands them to the section and hooks them
 * to the recorder and the device. Nothing is loaded at that point, so a test can still preset
 * stored values or cut strips off the device before it loads. After that the test drives the
 * strips by clicks, keys or setters and reads back from the bench what was reported, stored and
 * framed.
 */
#pragma once

// The input section of the Live page, the Pro audio page or the ZT40 window, built as
// the page builders build it ("FieldInput" ahead of its strips), loaded from the real
// workspace store and connected to the model's device object on the emulated device.
#include "app/GlobalFont.h"
#include "sections/FieldInputS1M1.h"
#include "strips/input/InputS1M1.h"
#include "strips/input/InputS1M2.h"
#include "strips/input/InputS1M3.h"
#include "strips/input/InputS1M4.h"
#include "strips/input/InputS1M5.h"
#include "strips/input/InputS1M6.h"
#include "strips/input/InputS1M7.h"
#include "strips/input/InputS1M8.h"
#include "support/StripBench.h"

#include <QHash>

#include <memory>

// Live and Pro both run on the emulated R75; ZT40 picks its own model and gets no AUX or BT strip.
enum class PageKind
{
    Live,
    Pro,
    ZT40
};

struct InputPage
{
    StripBench bench;
    std::unique_ptr<FieldInputS1M1> section;
    QList<InputBase*> strips;
    MicInputStrip* in1 = nullptr;
    MicInputStrip* in2 = nullptr;
    // Null on a ZT40 page, as is bt; otg is the one stereo strip there.
    StereoInputStrip* aux = nullptr;
    StereoInputStrip* bt = nullptr;
    StereoInputStrip* otg = nullptr;

    // Gives both microphones gain 26 in the range 0 to 88 and lets a gain change lift a mute. The
    // 26 and 27 expected in the tests rest on these values.
    template <class Strip>
    static Strip* mic(const QString& name, const QString& label, const QString& en, const QString& zh)
    {
        auto* strip = new Strip;
        strip->setName(name);
        strip->setDefaultName(label);
        strip->setSaveNotify(false);
        strip->setFont(GlobalFont::font())
            ->setGainRange(0, 88)
            ->setGainDefault(26)
            ->setNameEditable(false)
            ->setUnmuteOnGainChange(true)
            ->setOverlayVisible(true)
            ->setAutoGainChannelName({{QStringLiteral("English"), en}, {QStringLiteral("Chinese"), zh}});
        return strip;
    }

    // The range needs four entries, top first: {9, -10, -52, -90} runs from 9 down to -90, with
    // the step size changing at -10 and -52.
    template <class Strip>
    static Strip* stereo(const QString& name, const QString& label, QList<int> range, float gainDefault)
    {
        auto* strip = new Strip;
        strip->setName(name);
        strip->setDefaultName(label);
        strip->setSaveNotify(false);
        strip->setFont(GlobalFont::font())
            ->setGainRange(range.at(0), range.at(1), range.at(2), range.at(3))
            ->setGainDefault(gainDefault)
            ->setNameEditable(false)
            ->setUnmuteOnGainChange(true)
            ->setOverlayVisible(true);
        return strip;
    }

    bool withDevice = false;

    // The device has to run before the loop at the end connects the strips to it. With device
    // false, a test can check reports and stored values but no frames.
    explicit InputPage(PageKind kind, bool device = true) : withDevice(device)
    {
        bench.bind();
        if (device && !bench.startDevice(kind == PageKind::ZT40 ? EmulatedModel::ZT40 : EmulatedModel::R75))
            qFatal("no emulated device");
        const QString in1Name = QStringLiteral("Input_IN1");
        const QString in2Name = QStringLiteral("Input_IN2");
        switch (kind) {
        case PageKind::Live:
            in1 = mic<InputS1M1>(in1Name, "IN 1", "IN1", QStringLiteral("输入1"));
            in2 = mic<InputS1M2>(in2Name, "IN 2", "IN2", QStringLiteral("输入2"));
            aux = stereo<InputS1M3>("Input_AUX", "AUX", {9, -10, -52, -90}, 0);
            bt = stereo<InputS1M3>("Input_BT", "BT", {0, -10, -89, -89}, -6);
            otg = stereo<InputS1M3>("Input_OTGIN", "OTG IN", {0, -10, -89, -89}, 0);
            break;
        case PageKind::Pro:
            in1 = mic<InputS1M4>(in1Name, "IN 1", "IN1", QStringLiteral("输入1"));
            in2 = mic<InputS1M5>(in2Name, "IN 2", "IN2", QStringLiteral("输入2"));
            aux = stereo<InputS1M6>("Input_AUX", "AUX", {9, -10, -52, -90}, 0);
            bt = stereo<InputS1M6>("Input_BT", "BT", {0, -10, -89, -89}, -6);
            otg = stereo<InputS1M6>("Input_OTGIN", "OTG IN", {0, -10, -89, -89}, 0);
            break;
        case PageKind::ZT40:
            in1 = mic<InputS1M7>(in1Name, "IN 1", "IN1", QStringLiteral("输入1"));
            in2 = mic<InputS1M8>(in2Name, "IN 2", "IN2", QStringLiteral("输入2"));
            otg = stereo<InputS1M3>("Input_OTGIN", "OTG IN", {0, 0, -99, -99}, 0);
            break;
        }
        // Microphones come first, then the stereo strips that exist. The null check drops aux and
        // bt on a ZT40, leaving three strips instead of five.
        strips = {in1, in2};
        for (InputBase* strip :
             {static_cast<InputBase*>(aux), static_cast<InputBase*>(bt), static_cast<InputBase*>(otg)})
            if (strip)
                strips.append(strip);
        section = std::make_unique<FieldInputS1M1>(nullptr, QString());
        section->setName(QStringLiteral("FieldInput"));
        section->setWidgetList(strips);
        section->addDefaultVisible(strips);
        QList<WorkspaceObserver*> observers{section.get()};
        for (InputBase* strip : strips) {
            observers.append(dynamic_cast<WorkspaceObserver*>(strip));
            bench.record(strip);
            if (device)
                bench.connectToDevice(strip, "in_fieldInput_attributeChanged");
        }
        bench.observe(observers);
    }

    QList<EmulatedDevice::Frame> frames() { return bench.framesSinceLastCheck(); }

    // Loads the workspace and forgets what the load sent.
    void loadQuietly()
    {
        bench.load();
        // Without a device there are no frames to drop. Both records are emptied after the load,
        // so what a test reads later comes from its own actions.
        if (withDevice)
            frames();
        bench.clearTriples();
    }

    // A user click on a toggle of one of the strip's button groups (the group turns the
    // button over and reports it).
    template <class Group>
    static void click(QWidget* strip, const QString& group, const QString& button)
    {
        // Any state other than "1" counts as off and is turned to "1". The last argument makes the
        // group report the change.
        auto* widget = strip->findChild<Group*>(group);
        widget->setButtonState(button, widget->getButtonState(button) == QLatin1String("1") ? "0" : "1", true);
    }
    template <class Group>
    static QString state(QWidget* strip, const QString& group, const QString& button)
    {
        return strip->findChild<Group*>(group)->getButtonState(button);
    }
    // A click event the group reports for a processor button.
    static void mouse(QWidget* strip, const QString& group, const QString& button, const QString& event)
    {
        // Called by name through the meta-object, so the helper works without knowing the group's
        // class.
        QMetaObject::invokeMethod(strip->findChild<QWidget*>(group), "mouseClickEvent", Q_ARG(QString, button),
                                  Q_ARG(QString, event));
    }
};
