// Saves pictures of the effect dialogs and blocks, for a visual check (not a test):
//   effect-pictures <folder>
// Compressor dialog in English and Chinese with the handle on the plateau, expander and
// denoise dialogs, the Mobile page's noise-reduction, compressor and reverb blocks, and
// the noise-cancel and reverb strips (the reverb strip collapsed and expanded).
#include "PictureSetup.h"
#include "app/GlobalFont.h"
#include "app/WorkspaceSubject.h"
#include "effects/CompressorS1M1.h"
#include "effects/DenoiseS1M1.h"
#include "effects/EffectS1M1.h"
#include "effects/EffectS1M2.h"
#include "effects/EffectS1M3.h"
#include "effects/EffectS1M4.h"
#include "effects/EffectS1M5.h"
#include "effects/ExpanderS1M1.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Gives a dialog the common curve settings and levels. It takes the base class, so main can use it
// for both compressors and the expander; whatever should differ for one of them has to be set
// after this call.
void plateau(DynamicsDialog& dialog)
{
    dialog.setRatio(2, false);
    dialog.setThreshold(-10, false);
    dialog.setGain(8, false);
    dialog.setInputLevel(-30);
    dialog.setInputBackLevel(-60);
    dialog.setOutputBackLevel(-40);
    dialog.setGainReduction(40);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    PictureSetup::loadLooks();
    const QString folder = PictureSetup::folder(argc, argv, QStringLiteral("effect-pictures"));

    // The dialogs are locals declared after the application object, so they are destroyed before
    // it, as widgets must be.
    CompressorS1M1 english;
    english.setName(QStringLiteral("Compressor")).setFont(GlobalFont::font());
    // The language is handed to each dialog directly instead of through the stored setting, which
    // lets an English and a Chinese dialog stand side by side in one process.
    english.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
    CompressorS1M1 chinese;
    chinese.setName(QStringLiteral("Compressor")).setFont(GlobalFont::font());
    chinese.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("Chinese"));
    ExpanderS1M1 expander;
    expander.setName(QStringLiteral("Expander_IN1")).setFont(GlobalFont::font());
    expander.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
    // The element type is spelled out because the three pointers have different types, from which
    // a plain braced list could not deduce one.
    for (DynamicsDialog* dialog : std::initializer_list<DynamicsDialog*>{&english, &chinese, &expander}) {
        dialog->setScaleFactor(1.5);
        plateau(*dialog);
        dialog->show();
    }
    // Has to follow the loop, where plateau gave all three dialogs an input level of -30.
    expander.setInputLevel(-200);
    // Only the Chinese compressor gets this call, so the two compressor pictures differ in more
    // than their language.
    chinese.setGainAuto(true, false);
    DenoiseS1M1 denoise;
    denoise.setName(QStringLiteral("Denoise_IN1")).setFont(GlobalFont::font());
    denoise.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("English"));
    denoise.setScaleFactor(1.5);
    denoise.setNoiseReduction(31, false);
    denoise.setSwitch(true, false);
    denoise.show();

    QWidget page;
    page.setStyleSheet(QStringLiteral("background:rgb(31, 31, 31);"));
    auto* row = new QHBoxLayout(&page);
    auto* noise = new EffectS1M3(nullptr, QStringLiteral("Effect_NC"));
    noise->setFont(GlobalFont::font());
    noise->setNoiseReductionType(QStringLiteral("NC1"), false);
    noise->setNoiseReduction(35);
    auto* compact = new EffectS1M5(nullptr, QStringLiteral("Effect_Compressor"));
    compact->setFont(GlobalFont::font());
    // A signal is not repeated for late connections, so the values plateau gave the English dialog
    // earlier reach this block only with a later updateChart.
    QObject::connect(&english, &CompressorS1M1::updateChart, compact, &EffectS1M5::setCompressCurve);
    auto* reverb = new EffectS1M4(nullptr, QStringLiteral("Effect_Reverb"));
    reverb->setFont(GlobalFont::font());
    reverb->setReverbType(QStringLiteral("HALL"), false);
    reverb->setDryWet(45);
    reverb->setWidth(0.55f);
    // Adding a block to the layout makes the page its parent, so the blocks created without one
    // are deleted together with the page.
    for (EffectBase* block : std::initializer_list<EffectBase*>{noise, compact, reverb}) {
        block->setFixedSize(206, 474);
        row->addWidget(block);
    }
    page.show();
    // Placed after the connection above, so that any updateChart this change causes also reaches
    // the compact block.
    english.setInputLevel(-45);

    // The strips, loaded from a workspace in a scratch folder.
    QTemporaryDir scratch;
    WorkspaceSubject& store = WorkspaceSubject::instance();
    store.setWorkspaceInfo(QStringLiteral("R75"), scratch.path(), QStringLiteral("R75_Pictures_"));
    store.createWorkspace(QStringLiteral("Pictures"));
    {
        // The braces around this object matter: its destructor writes pending values to the file,
        // so the workspace is complete on disk before modifyWorkspace is called.
        QSettings settings(store.workspacePath(QStringLiteral("Pictures")), QSettings::IniFormat);
        // The part before the slash is the name a strip gets through setName below, so the two
        // must match. Effect_ReverbFolded has no entries at all, while Effect_ReverbOpen is given
        // a display mode of 1; this is how the pictures get one reverb strip of each form.
        const QList<std::pair<QString, QVariant>> values{
            {QStringLiteral("Effect_NCStrip/Effect_NCStrip"), true},
            {QStringLiteral("Effect_NCStrip/ChannelName"), QStringLiteral("Noise")},
            {QStringLiteral("Effect_NCStrip/NCChannel"), QStringLiteral("IN12")},
            {QStringLiteral("Effect_NCStrip/NCType"), QStringLiteral("NC2")},
            {QStringLiteral("Effect_NCStrip/GAIN"), -12},
            {QStringLiteral("Effect_ReverbOpen/Effect_ReverbOpen"), true},
            {QStringLiteral("Effect_ReverbOpen/ChannelName"), QStringLiteral("Reverb")},
            {QStringLiteral("Effect_ReverbOpen/ReverbChannel"), QStringLiteral("IN1")},
            {QStringLiteral("Effect_ReverbOpen/ReverbType"), QStringLiteral("HALL")},
            {QStringLiteral("Effect_ReverbOpen/DryWet"), 45},
            {QStringLiteral("Effect_ReverbOpen/Room"), 30},
            {QStringLiteral("Effect_ReverbOpen/Decay"), 12},
            {QStringLiteral("Effect_ReverbOpen/MUTE"), true},
            {QStringLiteral("Effect_ReverbOpen/NavigationDisplayMode"), 1}};
        for (const auto& value : values)
            settings.setValue(value.first, value.second);
    }
    QWidget strips;
    strips.setStyleSheet(QStringLiteral("background:rgb(31, 31, 31);"));
    auto* cancel = new EffectS1M1;
    cancel->setName(QStringLiteral("Effect_NCStrip"))->setDefaultName(QStringLiteral("NC"))->setEnableFlag(true);
    auto* folded = new EffectS1M2;
    folded->setName(QStringLiteral("Effect_ReverbFolded"))->setDefaultName(QStringLiteral("Reverb"))->setEnableFlag(true);
    auto* open = new EffectS1M2;
    open->setName(QStringLiteral("Effect_ReverbOpen"))->setDefaultName(QStringLiteral("Reverb"))->setEnableFlag(true);
    // The strips are named before they are registered, and registered before the workspace is
    // opened, since their names select their stored values.
    store.addObservers({cancel, folded, open});
    store.modifyWorkspace(QStringLiteral("Pictures"), WorkspaceSubject::EditMode::SaveAsYouGo);
    // Placed as a section places them: a row height, each strip as wide as its minimum
    // size scaled to that height.
    const int stripHeight = 330;
    int x = 10;
    for (QWidget* strip : std::initializer_list<QWidget*>{cancel, folded, open}) {
        // The cast keeps the division from being cut to a whole number. A strip with a minimum
        // size of 100 by 220 is scaled by 330 / 220 = 1.5 to a width of 150, and the next one
        // starts at 10 + 150 + 10 = 170. The minimum height must not be zero.
        const int width = int(double(stripHeight) / strip->minimumHeight() * strip->minimumWidth());
        strip->setParent(&strips);
        // Set after the parent, because the position counts from the parent's corner. The strips
        // become visible when the parent is shown.
        strip->setGeometry(x, 10, width, stripHeight);
        x += width + 10;
    }
    // x already includes the gap after the last strip, which serves as the right margin; the 20 is
    // 10 above and 10 below.
    strips.resize(x, stripHeight + 20);
    strips.show();

    // The wait lets the event loop lay out and paint every window before the grabs. The lambda
    // refers to locals of main, which stay alive because main is still in exec when it runs.
    QTimer::singleShot(800, &app, [&] {
        english.grab().save(folder + QStringLiteral("/compressor-english.png"));
        chinese.grab().save(folder + QStringLiteral("/compressor-chinese.png"));
        expander.grab().save(folder + QStringLiteral("/expander.png"));
        denoise.grab().save(folder + QStringLiteral("/denoise.png"));
        page.grab().save(folder + QStringLiteral("/blocks.png"));
        strips.grab().save(folder + QStringLiteral("/effect-strips.png"));
        app.quit();
    });
    return app.exec();
}
