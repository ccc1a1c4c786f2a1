// Saves pictures of the equalizer dialogs for a visual check: "EQ_HP" with its bands, a
// target and a measured curve (raw and compensated), and "EQ_IN1", in English and Chinese.
//   equalizer-pictures <output folder>     (under xvfb-run, or with QT_QPA_PLATFORM=offscreen)
#include "PictureSetup.h"
#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "equalizer/EqualizerPanelS1M1.h"
#include "equalizer/EqualizerS1M1.h"
#include "equalizer/EqualizerS1M2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Takes the first count entries of the tables. Ten bands use every frequency; a smaller count
// takes each third one, so 4 gives 40, 1000, 8000 and 20000 Hz. A count other than 10 must not
// exceed 4, or i * 3 runs past the ten entries.
QList<EqWidgetItemData> bands(int count)
{
    const float freqs[] = {40, 120, 400, 1000, 2500, 5000, 8000, 12000, 16000, 20000};
    const char* types[] = {"2", "3", "0", "0", "0", "0", "0", "4", "0", "1"};
    const float gains[] = {0, 4, -3, 2.5f, -6, 5, -2, 3, 0, 0};
    QList<EqWidgetItemData> list;
    for (int i = 0; i < count; ++i) {
        EqWidgetItemData data;
        data.index = i + 1;
        data.type = QString::fromLatin1(types[i]);
        data.gain = gains[i];
        data.freq = count == 10 ? freqs[i] : freqs[i * 3];
        data.q = 1.2f;
        // Only the ninth band, 16 kHz, is off, so the four-band list has none disabled.
        data.enabled = i != 8;
        list.append(data);
    }
    return list;
}

// Writes a small CSV curve and returns its path, or an empty string when the file can't be opened.
// The level is tilt dB per decade around 1 kHz plus a bell of height bump there: with tilt 2 and
// bump -5, 1 kHz reads -5 dB.
QString curveFile(const QDir& dir, const QString& name, double tilt, double bump)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("fre(Hz),raw(dB)\n");
    // Steps by a ratio, so the points are evenly spaced on a log axis: 31 of them, the last near
    // 16.2 kHz.
    for (double f = 20; f <= 20000; f *= 1.25) {
        const double x = std::log10(f / 1000.0);
        file.write(QByteArray::number(f, 'g', 6) + ',' +
                   QByteArray::number(tilt * x + bump * std::exp(-x * x * 6), 'g', 6) + '\n');
    }
    return path;
}

void save(QWidget& dialog, const QString& path)
{
    dialog.show();
    // Layout and paint requests are posted events, and handling one may post another, hence
    // several rounds before the grab.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    dialog.grab().save(path);
    dialog.hide();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: equalizer-pictures <output folder>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // QPixmap::save doesn't create missing folders.
    QDir().mkpath(out.absolutePath());
    PictureSetup::loadLooks();
    // Declared before the dialogs, so the folder with the curve files is removed only after they
    // are destroyed.
    QTemporaryDir temp;

    EqualizerS1M1 output;
    output.setName(QStringLiteral("EQ_HP"));
    output.setFont(GlobalFont::font());
    output.setItemCount(10);
    EqualizerS1M2 input;
    input.setName(QStringLiteral("EQ_IN1"));
    input.setFont(GlobalFont::font());
    input.setItemCount(4);

    EqualizerPanelS1M1* panel = output.panel();
    panel->setItemDatas(bands(10));
    panel->setStateEachFilter(true);
    panel->importTargetFile(curveFile(QDir(temp.path()), QStringLiteral("target.csv"), -3, 0));
    panel->importSourceFile(curveFile(QDir(temp.path()), QStringLiteral("source.csv"), 2, -5));
    panel->refreshCurves();
    output.setGainOutputLeft(-20);
    input.panel()->setItemDatas(bands(4));
    input.panel()->refreshCurves();
    input.setGainOutputLeft(-6);

    // Three pictures per language, six in all; the language goes into the file name so that the
    // second round doesn't overwrite the first.
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Chinese")}) {
        AppSettingsSubject::instance().changeLanguage(language);
        output.setScaleFactor(1.5);
        input.setScaleFactor(1.5);
        output.setFilteredType(false);
        save(output, out.filePath(QStringLiteral("EQ_HP_raw_%1.png").arg(language)));
        output.setFilteredType(true);
        save(output, out.filePath(QStringLiteral("EQ_HP_compensated_%1.png").arg(language)));
        save(input, out.filePath(QStringLiteral("EQ_IN1_%1.png").arg(language)));
    }
    return 0;
}
