/*
 * Checks an equalizer model end to end: its frequency grid, the band levels, the curves derived
 * from them, and the reading and writing of filter and curve files. Qt Test runs the private slots
 * as tests, and a slot ending in _data supplies the rows for the slot named before that ending. A
 * test typically builds its own tool, writes an input file into a temporary folder shared by the
 * whole class, calls an import or export, and then compares the returned path, the captured log
 * and the curves. File dialogs are replaced by recorded answers, and disk shortage is simulated
 * around single calls. Replaced allocator functions (or sanitizer hooks) add up the bytes
 * requested while a global switch is on, which importAllocations turns on around one import.
 */
#include "support/FileChoiceRecorder.h"
#include "support/LogCapture.h"
#include "support/NearlyFullDisk.h"
#include "support/TestMain.h"

#include "effects/SplineCurve.h"
#include "equalizer/EqualizerTool.h"
#include "platform/VerifiedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro of its own. Under the sanitizer the program
// must not define malloc itself, so this choice decides which of the two counting methods below is
// built.
#define EQUALIZER_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature instead. The test is nested because a compiler without
// __has_feature could not parse the call, even behind a defined() in the same condition.
#define EQUALIZER_TEST_ASAN 1
#endif
#endif

// Makes a whole band usable as a column of a data table; neutralBands_data declares such a column
// and neutralBands fetches it.
Q_DECLARE_METATYPE(EqualizerTool::BandData)

// The bytes this program asks of the allocator while counting is on: every malloc, calloc
// and realloc, which is where QByteArray, QString, QList and operator new get their memory,
// whether or not the memory is ever touched.
namespace {
// Both variables are initialized at compile time, so they are already valid when allocations
// arrive before main or from other static constructors. They are atomic because allocations can
// come from more than one thread.
std::atomic<bool> gCounting{false};
// A running sum that no free lowers: it measures the total asked for, not the peak in use. Whoever
// counts sets it back to zero first.
std::atomic<size_t> gRequested{0};

// Called from inside the allocator, so nothing in here may allocate: that would lead back into
// malloc and recurse without end.
void countRequest(size_t bytes)
{
    // Relaxed order is enough, because the switch and the sum do not publish other data between
    // threads; a request is either in the sum or not.
    if (gCounting.load(std::memory_order_relaxed))
        gRequested.fetch_add(bytes, std::memory_order_relaxed);
}
} // namespace

#ifdef EQUALIZER_TEST_ASAN
// The address sanitizer's allocator reports every allocation to a hook (declared here as
// the sanitizer's runtime defines it: not every compiler ships its header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
namespace {
void countAllocation(const volatile void*, size_t bytes)
{
    countRequest(bytes);
}
// Frees are ignored on purpose, in line with a sum that only grows.
void countNothing(const volatile void*) {}
// Both hooks must be given.
[[maybe_unused]] const int gHooked = __sanitizer_install_malloc_and_free_hooks(countAllocation, countNothing);
} // namespace
#else
// The C library's allocator, with its requests counted on the way.
extern "C" {
// The GNU C library's own entry points, which stay reachable under these names after malloc,
// calloc and realloc are replaced. Calling the plain names from the replacements would call the
// replacements again.
void* __libc_malloc(size_t bytes);
void* __libc_calloc(size_t count, size_t bytes);
void* __libc_realloc(void* block, size_t bytes);

// A definition in the executable takes the place of the library's for the whole process, the
// shared Qt libraries included. free needs no counterpart, because the blocks still come from the
// library's allocator and its own free can take them back.
void* malloc(size_t bytes) noexcept
{
    countRequest(bytes);
    return __libc_malloc(bytes);
}

// The product serves the sum alone. Both factors are passed on separately, so the library makes
// its own check for a product that overflows.
void* calloc(size_t count, size_t bytes) noexcept
{
    countRequest(count * bytes);
    return __libc_calloc(count, bytes);
}

// Counts the full new size and not the growth: a buffer taken with 100 bytes and grown to 200
// counts as 300. Code that grows a buffer in many steps therefore uses up its budget quickly.
void* realloc(void* block, size_t bytes) noexcept
{
    countRequest(bytes);
    return __libc_realloc(block, bytes);
}
}
#endif

// The curve model and its files. Expected levels are the worked numbers of the analog
// prototypes and of a natural cubic spline, from an independent script.
class TstEqualizerTool : public QObject
{
    Q_OBJECT

private:
    using Band = EqualizerTool::BandData;

    // The arguments are in the order of BandData's members, which the brace initialization relies
    // on. The type numbers correspond to the codes in filter files: 0 is PK, 1 LP, 2 HP, 3 LSC and
    // 4 HSC, as the file tests below show.
    static Band band(const QString& name, bool on, int type, double freq, double gain, double q)
    {
        return Band{name, on, type, freq, gain, q};
    }

    // Returns the path so that a call can stand where a path is needed, and an empty string if the
    // file cannot be opened. An existing file is emptied first. The local QFile closes on return,
    // so the content has reached the file before the caller imports it.
    static QString write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(content);
        return path;
    }

    // Opened without text mode, so line ends come back as they are on disk. A file that cannot be
    // opened and an empty one both give an empty array.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Looks at the derived curves, where a NaN or an infinity from one band, the pre-gain or an
    // imported curve would end up. The names must be ones the tool knows, since getCurve gives
    // null for others and the result is dereferenced here.
    static bool allFinite(EqualizerTool& tool)
    {
        for (const char* name : {"Combined", "FilteredRaw", "FilteredRawAlignment", "FilteredCompensated",
                                 "FilteredCompensatedAlignment"}) {
            for (const QPointF& p : *tool.getCurve(name)) {
                if (!std::isfinite(p.y()))
                    return false;
            }
        }
        return true;
    }

    // The panel's tool with bands "1" ... "count" at their defaults (off).
    static void defaultBands(EqualizerTool& tool, int count)
    {
        // The bands go in with one call because setBandData replaces the set when it gets two or
        // more, whereas a single band is appended. The values are also those an import gives to a
        // band its file does not mention, see filterFileForms.
        QList<Band> bands;
        for (int i = 1; i <= count; ++i)
            bands.append(band(QString::number(i), false, 0, 632, 0, 0.707));
        tool.setBandData(bands);
    }

    // One folder for the whole run, so files of earlier tests are still there. The tests therefore
    // use file names or subfolders of their own, and a scratch file left behind by one test would
    // show up in the later checks that list scratch files.
    QTemporaryDir mDir;

private slots:
    void grid()
    {
        // The expected grid fits 20 * 1100^(i / 676), with 1100 = 22000 / 20, cut to whole hertz
        // and with repeats dropped. The low steps are closer than 1 Hz, so 76 of the 676 fall
        // away. Step 376 gives 983.3 and lands at index 300; the last step, 675, gives 21773.3, so
        // the upper limit itself is not a grid point.
        EqualizerTool tool(20, 22000, 676, false);
        const QList<int>& f = tool.frequencies();
        QCOMPARE(f.size(), 600);
        for (int i = 0; i < 85; ++i)
            QCOMPARE(f.at(i), 20 + i);
        QCOMPARE(f.at(85), 106);
        QCOMPARE(f.at(300), 983);
        QCOMPARE(f.at(598), 21548);
        QCOMPARE(f.at(599), 21773);
        // Every curve has one point per grid frequency; the imported ones start flat.
        for (const char* name : {"Target", "TargetRaw", "TargetCompensated", "Source", "SourceRaw",
                                 "SourceCompensated", "Combined", "FilteredRaw", "FilteredRawAlignment",
                                 "FilteredCompensated", "FilteredCompensatedAlignment"})
            QCOMPARE(tool.getCurve(name)->size(), 600);
        QCOMPARE(tool.getCurve("Source")->at(300), QPointF(983, 0));
        // Before bands or a pre-gain are set, Combined does not yet carry the grid in its x
        // values: index 300 has x 20 where Source has 983.
        QCOMPARE(tool.getCurve("Combined")->at(300), QPointF(20, 0));
        QVERIFY(!tool.getCurve("nothing"));

        // The ratio is a whole-number quotient: 100 / 30 gives 3, so the grid ends below 90 Hz.
        EqualizerTool small(30, 100, 50, false);
        QVERIFY(small.frequencies().last() < 90);
        QCOMPARE(small.frequencies().first(), 30);
    }

    void debugLine()
    {
        // The capture has to exist before the tool, because the message comes from the
        // constructor. The last constructor argument turns it on.
        LogCapture log;
        EqualizerTool tool(20, 22000, 676, true);
        QCOMPARE(log.warnings(), QStringList{"EqualizerTool::EqualizerTool //SampleCount Request[ 676 ] Actual[ 600 ]"});
    }

    // The frequency "at" is where the level is measured and "freq" is the band's own frequency.
    // Levels are given to a thousandth of a decibel.
    void bandLevels_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("freq");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("at");
        QTest::addColumn<double>("level");
        QTest::newRow("peaking at freq") << 0 << 632.0 << 6.0 << 632.0 << 6.0;
        // Worked from the peaking prototype: with A = 10^(6/40) = 1.4125 and w = 1000/632 = 1.582,
        // the squared magnitude is 12.255 / 4.771 = 2.568, which is 4.097 dB.
        QTest::newRow("peaking 1 kHz") << 0 << 632.0 << 6.0 << 1000.0 << 4.097;
        QTest::newRow("peaking 100 Hz") << 0 << 632.0 << 6.0 << 100.0 << 0.321;
        // At the corner a second-order low-pass has the magnitude Q, so 20 * log10(0.707) gives
        // -3.012 dB.
        QTest::newRow("lowpass corner") << 1 << 1000.0 << 0.0 << 1000.0 << -3.012;
        // An octave up the squared magnitude is 1 / ((1 - 4)^2 + (2 / 0.707)^2) = 1 / 17.002, or
        // -12.305 dB. The high-pass gives the same value an octave below its corner.
        QTest::newRow("lowpass octave up") << 1 << 1000.0 << 0.0 << 2000.0 << -12.305;
        QTest::newRow("highpass corner") << 2 << 1000.0 << 0.0 << 1000.0 << -3.012;
        QTest::newRow("highpass octave down") << 2 << 1000.0 << 0.0 << 500.0 << -12.305;
        QTest::newRow("lowshelf far below") << 3 << 200.0 << 6.0 << 20.0 << 5.999;
        // A shelf passes through half its gain at its own frequency: 3 of 6 dB here, and -3 of -6
        // dB for the high shelf below.
        QTest::newRow("lowshelf at freq") << 3 << 200.0 << 6.0 << 200.0 << 3.0;
        QTest::newRow("lowshelf far above") << 3 << 200.0 << 6.0 << 2000.0 << 0.001;
        QTest::newRow("highshelf far above") << 4 << 5000.0 << -6.0 << 20000.0 << -5.975;
        QTest::newRow("highshelf at freq") << 4 << 5000.0 << -6.0 << 5000.0 << -3.0;
        QTest::newRow("highshelf far below") << 4 << 5000.0 << -6.0 << 500.0 << -0.001;
    }

    void bandLevels()
    {
        QFETCH(int, type);
        QFETCH(double, freq);
        QFETCH(double, gain);
        QFETCH(double, at);
        QFETCH(double, level);
        // A grid of the one frequency asked about.
        EqualizerTool tool{unsigned(at), unsigned(at) * 2, 1, false};
        QCOMPARE(tool.frequencies(), QList<int>{int(at)});
        tool.setBandData({band("1", true, type, freq, gain, 0.707)});
        // QCOMPARE on doubles allows only a tiny relative difference, so the level is first
        // rounded to the three decimals of the table. Without that, 4.0967 would not match 4.097.
        QCOMPARE(std::round(tool.getCurve("1")->at(0).y() * 1000.0) / 1000.0, level);
        // With one band and a pre-gain of 0 the sum is the band's own level.
        QCOMPARE(tool.getCurve("Combined")->at(0).y(), tool.getCurve("1")->at(0).y());
    }

    void bandSetAndPreGain()
    {
        EqualizerTool tool(20, 22000, 676, false);
        // With no bands, Combined is the pre-gain and FilteredRaw is Source plus it.
        tool.setPreGain(-4);
        for (const QPointF& p : *tool.getCurve("Combined"))
            QCOMPARE(p.y(), -4.0);
        QCOMPARE(tool.getCurve("FilteredRaw")->at(10).y(), -4.0);

        // Ten bands to start with, so that the next two calls can tell appending from replacing:
        // one more band makes eleven, and two at once leave two.
        QList<Band> ten;
        for (int i = 1; i <= 10; ++i)
            ten.append(band(QString::number(i), true, 0, 100.0 * i, 3, 1.0));
        tool.setBandData(ten);
        QCOMPARE(tool.mBandOrder.size(), 10);
        // A single band is added at the end of the order; two or more replace the set.
        tool.setBandData({band("11", true, 0, 5000, 2, 1)});
        QCOMPARE(tool.mBandOrder.last(), QString("11"));
        QCOMPARE(tool.mBandOrder.size(), 11);
        tool.setBandData({band("1", true, 0, 1000, 6, 1), band("2", true, 4, 5000, -3, 0.707)});
        QCOMPARE(tool.mBandOrder, (QList<QString>{"1", "2"}));
        QVERIFY(!tool.getCurve("3"));

        // Combined is the sum of the band levels plus the pre-gain; the aligned curve is 0
        // at the middle index; a pre-gain step moves Combined and leaves the alignment.
        const QList<QPointF> alignment = *tool.getCurve("FilteredRawAlignment");
        // Copies and not references, because the pre-gain change below rewrites the tool's curves
        // and the old levels are needed for comparison.
        const QList<QPointF> combined = *tool.getCurve("Combined");
        for (int i : {0, 150, 300, 599})
            QVERIFY(std::abs(combined.at(i).y() -
                             (tool.getCurve("1")->at(i).y() + tool.getCurve("2")->at(i).y() - 4.0)) < 1e-9);
        // Index 300 is the middle of the 600 points. QCOMPARE's tolerance is relative, so against
        // 0 it demands exactly 0.
        QCOMPARE(alignment.at(300).y(), 0.0);
        tool.setPreGain(-1);
        // Going from -4 to -1 raises the levels by 3 dB. The aligned curve is measured from its
        // own middle point, so the shift cancels out there.
        for (int i : {0, 300, 599}) {
            QVERIFY(std::abs(tool.getCurve("Combined")->at(i).y() - (combined.at(i).y() + 3.0)) < 1e-9);
            QVERIFY(std::abs(tool.getCurve("FilteredRaw")->at(i).y() - (combined.at(i).y() + 3.0)) < 1e-9);
            QVERIFY(std::abs(tool.getCurve("FilteredRawAlignment")->at(i).y() - alignment.at(i).y()) < 1e-9);
        }
        // A pre-gain that is no finite number is not taken.
        tool.setPreGain(std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(tool.mPreGain, -1.0);
    }

    // Bands that must count as 0 dB at all grid frequencies: switched off, of a type outside 0 to
    // 4, or with values for which the level has no finite result. A NaN let through here would
    // spread into the sums and from there into the filtered curves.
    void neutralBands_data()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::addColumn<Band>("b");
        QTest::newRow("switched off") << band("1", false, 1, 50, 12, 9);
        QTest::newRow("unknown type") << band("1", true, 7, 1000, 6, 1);
        QTest::newRow("negative type") << band("1", true, -1, 1000, 6, 1);
        QTest::newRow("Q 0") << band("1", true, 0, 1000, 6, 0);
        QTest::newRow("lowpass at 0 Hz") << band("1", true, 1, 0, 0, 0.707);
        // 10^(1e6 / 40) is far beyond the range of a double, so the level would become infinite
        // although the gain itself is an ordinary finite number.
        QTest::newRow("overflowing gain") << band("1", true, 0, 1000, 1e6, 0.707);
        QTest::newRow("NaN frequency") << band("1", true, 0, nan, 3, 0.707);
        QTest::newRow("infinite frequency") << band("1", true, 3, inf, 3, 0.707);
        QTest::newRow("NaN gain") << band("1", true, 4, 1000, nan, 0.707);
    }

    void neutralBands()
    {
        QFETCH(Band, b);
        EqualizerTool tool(20, 22000, 676, false);
        tool.setPreGain(2);
        // The second, ordinary band shows that a neutral one does not silence its neighbours:
        // Combined must still be band 2 plus the pre-gain of 2.
        tool.setBandData({b, band("2", true, 0, 1000, 6, 0.707)});
        for (const QPointF& p : *tool.getCurve("1"))
            QCOMPARE(p.y(), 0.0);
        QVERIFY(allFinite(tool));
        for (int i : {0, 300, 599})
            QCOMPARE(tool.getCurve("Combined")->at(i).y(), tool.getCurve("2")->at(i).y() + 2.0);
    }

    // A name chosen for an export without its extension gets it, as the other exports' do.
    void exportedNameGetsItsExtension_data()
    {
        QTest::addColumn<bool>("curve"); // the curve export, else the filter parameters'
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("filters, bare") << false << "filters" << "filters.txt";
        QTest::newRow("filters, with it") << false << "filters.txt" << "filters.txt";
        // The ending is recognised whatever its case, and the file gets it in lower case.
        QTest::newRow("filters, with it in capitals") << false << "filters.TXT" << "filters.txt";
        // The ".5" must not be taken for an extension: the ending is appended, and nothing is cut
        // off.
        QTest::newRow("filters, with a dot of its own") << false << "take 1.5" << "take 1.5.txt";
        QTest::newRow("curve, bare") << true << "curve" << "curve.csv";
        QTest::newRow("curve, with it") << true << "curve.csv" << "curve.csv";
        // For a curve only .csv counts as the ending, so .txt stays as a part of the name.
        QTest::newRow("curve, with another") << true << "curve.txt" << "curve.txt.csv";
    }

    void exportedNameGetsItsExtension()
    {
        QFETCH(bool, curve);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        EqualizerTool tool(20, 22000, 676, false);
        defaultBands(tool, 4);
        // A folder for each row, named after its tag, so that the listing below sees just the file
        // of this row.
        const QString folder = mDir.filePath(QStringLiteral("named %1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        FileChoiceRecorder chooser({folder + QLatin1Char('/') + typed});
        const QString path = curve ? tool.exportCurve("Combined", QString()) : tool.exportBandData(QString());
        QCOMPARE(path, folder + QLatin1Char('/') + written);
        // Hidden files are listed too, so a scratch file whose name starts with a dot would also
        // make this fail.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{written});
        QCOMPARE(chooser.asked.size(), 1);
        QCOMPARE(chooser.asked[0].mode, FileChoice::Save);
    }

    void filterFileRoundTrip()
    {
        EqualizerTool tool(20, 22000, 676, false);
        // Four of the five types, one band switched off, and values with up to four decimals:
        // whatever the text form lost would show in the comparison after reading it back.
        tool.setBandData({band("1", true, 0, 632, 3.5, 0.707), band("2", false, 3, 100, -6, 1.4552),
                          band("3", true, 2, 30.5, 0, 12.25), band("4", true, 4, 15172, -11.9, 0.1405)});
        tool.setPreGain(-2);
        FileChoiceRecorder chooser({mDir.filePath("filters.txt")});
        const QString path = tool.exportBandData(QString());
        QCOMPARE(path, mDir.filePath("filters.txt"));
        QCOMPARE(read(path), QByteArray("Preamp: -2 dB\n"
                                        "Filter 1: ON PK Fc 632 Hz Gain 3.5 dB Q 0.707\n"
                                        "Filter 2: OFF LSC Fc 100 Hz Gain -6 dB Q 1.4552\n"
                                        "Filter 3: ON HP Fc 30.5 Hz Gain 0 dB Q 12.25\n"
                                        "Filter 4: ON HSC Fc 15172 Hz Gain -11.9 dB Q 0.1405\n"));

        // An import changes bands the tool already has and does not create new ones, so the
        // receiving tool needs bands "1" to "4" first.
        EqualizerTool other(20, 22000, 676, false);
        defaultBands(other, 4);
        QCOMPARE(other.importBandData(path), path);
        QCOMPARE(other.mPreGain, -2.0);
        QCOMPARE(other.mBandOrder, tool.mBandOrder);
        for (const QString& name : tool.mBandOrder) {
            const Band a = tool.mBands.value(name);
            const Band b = other.mBands.value(name);
            QCOMPARE(b.enabled, a.enabled);
            QCOMPARE(b.type, a.type);
            QCOMPARE(b.freq, a.freq);
            QCOMPARE(b.gain, a.gain);
            QCOMPARE(b.q, a.q);
        }
        QCOMPARE(*other.getCurve("Combined"), *tool.getCurve("Combined"));
    }

    void filterFileForms_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<double>("preGain");
        // Per band 1 ... 4: "on type freq gain q", or "-" for the default (off, peaking, 632 Hz).
        QTest::addColumn<QStringList>("bands");
        QTest::addColumn<int>("warnings");

        const QString def = "0 0 632 0 0.707";
        // The number in a line picks the band, not the position of the line: band 2 comes first in
        // this file and still ends up second.
        QTest::newRow("blank form, CR LF, lines before the preamp")
            << QByteArray("some title\r\nPreamp: -6 dB\r\nFilter 2: ON LP Fc 1000 Hz Gain 0 dB Q 0.707\r\n"
                          "Filter 1: OFF HSC Fc 8000 Hz Gain 2.5 dB Q 1.4552\r\n")
            << -6.0 << QStringList{"0 4 8000 2.5 1.4552", "1 1 1000 0 0.707", def, def} << 0;
        // Three outcomes in one file. The doubled blank drops the line for band 2 silently, the
        // unknown code XX drops that of band 3 with a warning, and band 1 appears twice, where the
        // later line wins.
        QTest::newRow("doubled blanks and unknown codes are skipped")
            << QByteArray("Preamp: -3 dB\nFilter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n"
                          "Filter 2:  ON PK Fc 200 Hz Gain 2 dB Q 1\n"
                          "Filter 3: ON XX Fc 300 Hz Gain 3 dB Q 1\n"
                          "Filter 4: ON HP Fc 400 Hz Gain 4 dB Q 1\n"
                          "Filter 1: ON LSC Fc 150 Hz Gain -1 dB Q 2\n")
            << -3.0 << QStringList{"1 3 150 -1 2", def, def, "1 2 400 4 1"} << 1;
        // The results show the ranges: gain -12 to 12 dB, frequency 20 to 22000 Hz, Q 0.1 to 15. A
        // gain that is no finite number becomes 0, and a frequency that cannot be read ends at the
        // lower limit of 20.
        QTest::newRow("values outside the editor's ranges are clamped")
            << QByteArray("Preamp: 0 dB\nFilter 1: ON PK Fc 632 Hz Gain 20 dB Q 0.707\n"
                          "Filter 2: ON PK Fc 5 Hz Gain -30 dB Q 0\n"
                          "Filter 3: ON PK Fc 90000 Hz Gain nan dB Q 40\n"
                          "Filter 4: ON PK Fc abc Hz Gain inf dB Q -1\n")
            << 0.0 << QStringList{"1 0 632 12 0.707", "1 0 20 -12 0.1", "1 0 22000 0 15", "1 0 20 0 0.1"} << 0;
        // The fields are number, on, type, frequency, gain and Q, and the pre-gain may stand
        // between the bands. Type 9 is unknown and makes the one warning; the last line has four
        // of its six fields and is dropped without one.
        QTest::newRow("comma form")
            << QByteArray("header\nEQFilterParameters\n1,1,3,120,4.5,0.9\nPreGain,-7.5\n2,0,4,9000,-2,2\n"
                          "3,2,9,500,1,1\n4,1,2,60\n")
            << -7.5 << QStringList{"1 3 120 4.5 0.9", "0 4 9000 -2 2", def, def} << 1;
        // The pre-gain is clamped to -60 to 0 dB, in both file forms, as this row and the next two
        // show.
        QTest::newRow("pre-gain above the dialog's range")
            << QByteArray("Preamp: 1e308 dB\nFilter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n") << 0.0
            << QStringList{"1 0 100 1 1", def, def, def} << 0;
        QTest::newRow("pre-gain below the dialog's range")
            << QByteArray("Preamp: -100 dB\nFilter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n") << -60.0
            << QStringList{"1 0 100 1 1", def, def, def} << 0;
        QTest::newRow("comma form, pre-gain far below the range")
            << QByteArray("EQFilterParameters\nPreGain,-1e308\n1,1,0,100,1,1\n") << -60.0
            << QStringList{"1 0 100 1 1", def, def, def} << 0;
        // The literals are split after the BOM because a hex escape takes in all hex digits that
        // follow, and both "E" and "1" are such digits. The first band line begins with a BOM, so
        // it names no band and band 1 keeps its default.
        QTest::newRow("a BOM opening the file is passed over, one opening a line is part of it")
            << QByteArray("\xef\xbb\xbf" "EQFilterParameters\n\xef\xbb\xbf" "1,1,3,120,4.5,0.9\n2,0,4,9000,-2,2\n")
            << 0.0 << QStringList{def, "0 4 9000 -2 2", def, def} << 0;
        QTest::newRow("bands the tool does not have are ignored")
            << QByteArray("Preamp: -1 dB\nFilter 9: ON PK Fc 100 Hz Gain 1 dB Q 1\n"
                          "Filter 3: ON PK Fc 300 Hz Gain 3 dB Q 3\n")
            << -1.0 << QStringList{def, def, "1 0 300 3 3", def} << 0;
        // The accepted side of the line limit: the last line allowed is read.
        const QByteArray allowed = QByteArray("Preamp: -2 dB\n") +
                                   QByteArray("Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n")
                                       .repeated(EqualizerTool::MaxFilterLines - 2) +
                                   "Filter 2: ON LP Fc 200 Hz Gain 2 dB Q 1";
        // One preamp line, MaxFilterLines - 2 repeats and a last line make exactly the limit. The
        // line end after the last line must not count as one more, empty line, and the next row
        // shows that leaving it out changes nothing.
        QTest::newRow("as many lines as allowed")
            << allowed + '\n' << -2.0 << QStringList{"1 0 100 1 1", "1 1 200 2 1", def, def} << 0;
        QTest::newRow("as many lines as allowed, the last unended")
            << allowed << -2.0 << QStringList{"1 0 100 1 1", "1 1 200 2 1", def, def} << 0;
        QTest::newRow("comma form, as many lines as allowed")
            << QByteArray("EQFilterParameters\n") + QByteArray("1,1,0,100,1,1\n").repeated(EqualizerTool::MaxFilterLines - 2) +
                   "4,1,2,400,4,1\n"
            << 0.0 << QStringList{"1 0 100 1 1", def, def, "1 2 400 4 1"} << 0;
        // Skipped lines still count towards the limit, and all 9998 of them share a single
        // warning.
        QTest::newRow("as many lines as allowed, all but the last of unknown types")
            << QByteArray("Preamp: -2 dB\n") +
                   QByteArray("Filter 1: ON XX Fc 100 Hz Gain 1 dB Q 1\n").repeated(EqualizerTool::MaxFilterLines - 2) +
                   "Filter 2: ON LP Fc 200 Hz Gain 2 dB Q 1"
            << -2.0 << QStringList{def, "1 1 200 2 1", def, def} << 1;
    }

    // The lines skipped for an unknown filter type make one warning per file: how many,
    // the number of the first, and its text, cut short.
    void skippedLinesAreLoggedOnce_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("warnings");
        const QString prefix = "EqualizerTool::importBandData //unknown filter type, ";
        QTest::newRow("none") << QByteArray("Preamp: -3 dB\nFilter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n")
                              << QStringList();
        QTest::newRow("blank form, three")
            << QByteArray("Preamp: -3 dB\nFilter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n"
                          "Filter 2: ON XX Fc 200 Hz Gain 2 dB Q 1\n"
                          "Filter 3: ON LP Fc 300 Hz Gain 3 dB Q 1\n"
                          "Filter 3: ON YY Fc 300 Hz Gain 3 dB Q 1\n"
                          "Filter 4: ON ZZ Fc 400 Hz Gain 4 dB Q 1\n")
            << QStringList{prefix + "3 lines skipped, the first at line 3: \"Filter 2: ON XX Fc 200 Hz Gain 2 dB Q 1\""};
        // Lines before the form's header count in the line number, which makes the bad line the
        // fourth. The CR is not part of the quoted text.
        QTest::newRow("comma form, one, CR LF")
            << QByteArray("title\r\nEQFilterParameters\r\n1,1,3,120,4.5,0.9\r\n2,1,9,500,1,1\r\n")
            << QStringList{prefix + "1 line skipped, the first at line 4: \"2,1,9,500,1,1\""};
        const QByteArray longCode(200, 'X');
        // The quoted text is cut after 80 characters: "Filter 1: ON " has 13 and 67 of the 200 X
        // follow, then the dots. The 9999 skipped lines and the preamp line make the limit of
        // 10000 lines.
        QTest::newRow("as many lines as allowed, of a long unknown type")
            << QByteArray("Preamp: -3 dB\n") +
                   QByteArray("Filter 1: ON " + longCode + " Fc 100 Hz Gain 1 dB Q 1\n")
                       .repeated(EqualizerTool::MaxFilterLines - 1)
            << QStringList{prefix + "9999 lines skipped, the first at line 2: \"Filter 1: ON " + QString(67, 'X') +
                           "...\""};
    }

    void skippedLinesAreLoggedOnce()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, warnings);
        EqualizerTool tool(20, 22000, 676, false);
        defaultBands(tool, 4);
        const QString path = write(mDir.filePath("skipped.txt"), content);
        // Created after the tool and its bands are set up, so that the capture holds just the
        // messages of the import.
        LogCapture log;
        QCOMPARE(tool.importBandData(path), path);
        QCOMPARE(log.warnings(), warnings);
    }

    void filterFileForms()
    {
        QFETCH(QByteArray, content);
        QFETCH(double, preGain);
        QFETCH(QStringList, bands);
        QFETCH(int, warnings);
        EqualizerTool tool(20, 22000, 676, false);
        // Starting values that differ from the defaults in every field but the name. A band that
        // reads as the default afterwards has therefore been reset by the import, and was not
        // merely left alone.
        QList<Band> initial;
        for (int i = 1; i <= 4; ++i)
            initial.append(band(QString::number(i), true, 2, 5000, 5, 5));
        tool.setBandData(initial);
        const QString path = write(mDir.filePath("form.txt"), content);
        LogCapture log;
        QCOMPARE(tool.importBandData(path), path);
        QCOMPARE(log.warnings().size(), warnings);
        QCOMPARE(tool.mPreGain, preGain);
        QCOMPARE(tool.mBandOrder, (QList<QString>{"1", "2", "3", "4"}));
        for (int i = 0; i < 4; ++i) {
            const Band b = tool.mBands.value(QString::number(i + 1));
            // The default number format has six significant digits, which turns the values into
            // the short text used in the table.
            const QString got = QStringList{QString::number(int(b.enabled)), QString::number(b.type),
                                            QString::number(b.freq), QString::number(b.gain), QString::number(b.q)}
                                    .join(' ');
            QCOMPARE(got, bands.at(i));
        }
        QVERIFY(allFinite(tool));
    }

    // Each row is refused by one check alone: without that check the file would be taken.
    void filterFileRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("warning");
        const QString invalid = "EqualizerTool::importBandData //The current filter parameters file is invalid";
        QTest::newRow("empty") << QByteArray() << invalid;
        // A doubled blank in a filter line costs that line alone, but in the preamp line it leaves
        // the file without a recognised start, and the whole file is refused.
        QTest::newRow("doubled blank after the preamp")
            << QByteArray("Preamp:  -2 dB\nFilter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n") << invalid;
        QTest::newRow("too many lines") << QByteArray("Preamp: -2 dB\n") + QByteArray("x\n").repeated(10000)
                                        << invalid;
        // 1 + 9999 + 1 lines are one over the limit, and the last has no line end. A count of line
        // ends alone would find 10000 and let the file through.
        QTest::newRow("too many lines, the last unended")
            << QByteArray("Preamp: -2 dB\n") +
                   QByteArray("Filter 1: ON PK Fc 100 Hz Gain 1 dB Q 1\n").repeated(EqualizerTool::MaxFilterLines - 1) +
                   "Filter 2: ON PK Fc 200 Hz Gain 2 dB Q 1"
            << invalid;
        // These are just two lines, so the line limit does not apply and the size alone is the
        // reason for refusal.
        QTest::newRow("too large") << QByteArray("Preamp: -2 dB\n") + QByteArray(8 * 1024 * 1024, 'x')
                                   << "EqualizerTool::importBandData //The current filter parameters file is too large";
    }

    void filterFileRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, warning);
        EqualizerTool tool(20, 22000, 676, false);
        defaultBands(tool, 2);
        // Levels other than 0 make it visible if a refused file had reset the bands or been
        // applied in part. The Preamp value in the refused files must not arrive either, so the
        // pre-gain is checked as well.
        tool.setBandData({band("1", true, 0, 100, 3, 1), band("2", true, 0, 200, 3, 1)});
        const QList<QPointF> combined = *tool.getCurve("Combined");
        const QString path = write(mDir.filePath("refused.txt"), content);
        LogCapture log;
        QCOMPARE(tool.importBandData(path), QString());
        QCOMPARE(log.warnings(), QStringList{warning});
        QCOMPARE(tool.mPreGain, 0.0);
        QCOMPARE(*tool.getCurve("Combined"), combined);
        QCOMPARE(tool.mBands.value("1").freq, 100.0);
    }

    // A named pipe would block the open until a writer comes, and a device would never
    // end: only regular files are read, the others fail to open at once.
    void nonRegularFilesAreNotOpened()
    {
        const QString fifo = mDir.filePath("pipe.csv");
        // Nothing ever opens this pipe for writing, so an ordinary blocking open in the tool would
        // hang the test here instead of failing it.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        EqualizerTool tool(20, 22000, 676, false);
        LogCapture log;
        QCOMPARE(tool.importBandData(fifo), QString());
        QCOMPARE(tool.importCurve("Source", fifo), QString());
        QCOMPARE(tool.importCurve("Target", mDir.path()), QString());
        QCOMPARE(log.warnings(), (QStringList{"EqualizerTool::importBandData //failed to open filter parameters file",
                                              "EqualizerTool::importCurve //failed to open curve file",
                                              "EqualizerTool::importCurve //failed to open curve file"}));
    }

    // The largest curve file allowed (100,000 rows, 1.6 MB).
    static QByteArray largestCurveFile()
    {
        QByteArray content("fre(Hz),raw(dB)\n");
        // The frequencies run from 10 to about 25010 Hz in steps of 0.25, which covers the whole
        // grid. They stay distinct in the six digits written, so none of the 100,000 rows is
        // merged with another.
        for (int i = 0; i < EqualizerTool::MaxCurveRows; ++i)
            content += QByteArray::number(10.0 + i * 0.25) + ',' + QByteArray::number(std::sin(i / 500.0) * 6.0, 'g', 6) +
                       '\n';
        return content;
    }

    // What one import asks of the allocator, counted whatever the allocator holds from
    // earlier work: a file is read once into an array of its own size, with no buffer per
    // line and no string per field of a long line. The budget of a file near the size cap
    // is the memory goal of any import (50 MiB); that of a small file, 1 MiB.
    void importAllocations_data()
    {
        QTest::addColumn<QString>("into"); // a curve name, or "filter"
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("budget");
        const qint64 small = 1024 * 1024;
        const qint64 large = 50 * 1024 * 1024;
        // The 32 bytes left free make room for the opening lines used below, 14 bytes for the
        // preamp and 19 for the comma form, so that the files stay within the size cap and get
        // past the size check.
        const QByteArray cap(EqualizerTool::MaxFileBytes - 32, ' ');
        QTest::newRow("largest curve file") << "Source" << largestCurveFile() << true << large;
        QTest::newRow("curve file of three rows")
            << "Target" << QByteArray("fre(Hz),raw(dB)\n100,0\n1000,6\n10000,0\n") << true << small;
        QTest::newRow("filter file of two bands")
            << "filter"
            << QByteArray("Preamp: -2 dB\nFilter 1: ON PK Fc 632 Hz Gain 3.5 dB Q 0.707\n"
                          "Filter 2: OFF LSC Fc 100 Hz Gain -6 dB Q 1.4552\n")
            << true << small;
        // Exactly as large as allowed, so it is read in full and refused for its content. Code
        // that made a string for each field would go far over the budget here.
        QTest::newRow("curve file of one line of commas")
            << "Source" << QByteArray(EqualizerTool::MaxFileBytes, ',') << false << large;
        QTest::newRow("pre-gain line, then a line of blanks")
            << "filter" << QByteArray("Preamp: -6 dB\n") + cap << true << large;
        // Here the blanks belong to the preamp line itself, which is then no longer valid. In the
        // row before they form a line of their own that is passed over.
        QTest::newRow("pre-gain line ending in blanks")
            << "filter" << QByteArray("Preamp: -6 dB") + cap << false << large;
        QTest::newRow("comma form, then a line of commas")
            << "filter" << QByteArray("EQFilterParameters\n") + QByteArray(cap.size(), ',') << true << large;
    }

    void importAllocations()
    {
        QFETCH(QString, into);
        QFETCH(QByteArray, content);
        QFETCH(bool, accepted);
        QFETCH(qint64, budget);
        const QString path = write(mDir.filePath("sized.txt"), content);
        QVERIFY(!path.isEmpty());
        EqualizerTool tool(20, 22000, 676, false);
        defaultBands(tool, 4);
        // Declared outside the block so that the result outlives the log capture. The comparisons
        // follow after counting has ended, since they allocate too.
        QString used;
        {
            LogCapture log;
            // The sum is cleared before the switch goes on, and the switch goes off right after
            // the call. The file, the tool and its bands were made earlier, so what is counted is
            // in essence the one import.
            gRequested = 0;
            gCounting = true;
            used = into == "filter" ? tool.importBandData(path) : tool.importCurve(into, path);
            gCounting = false;
        }
        const qint64 requested = qint64(gRequested.load());
        QCOMPARE(used, accepted ? path : QString());
        // The actual number goes into the failure message, which shows how far over the budget an
        // import was.
        QVERIFY2(requested <= budget, qPrintable(QString("%1 bytes asked for").arg(requested)));
        // Something was counted at all: the file's own bytes were read into memory.
        QVERIFY(requested >= content.size());
        if (accepted && into != "filter") {
            QCOMPARE(tool.getCurve(into)->size(), 600);
            QVERIFY(allFinite(tool));
        }
    }

    void fileErrors()
    {
        EqualizerTool tool(20, 22000, 676, false);
        LogCapture log;
        // The folder does not exist, so the path can be neither read nor created.
        const QString missing = mDir.filePath("missing/none.txt");
        QCOMPARE(tool.importBandData(missing), QString());
        QCOMPARE(tool.importCurve("Target", missing), QString());
        QCOMPARE(tool.exportBandData(missing), QString());
        QCOMPARE(tool.exportCurve("Combined", missing), QString());
        // Source cannot be exported and Combined cannot be imported. These two calls are turned
        // down because of the curve's name, as their different warnings show.
        QCOMPARE(tool.exportCurve("Source", missing), QString());
        QCOMPARE(tool.importCurve("Combined", missing), QString());
        QCOMPARE(log.warnings(),
                 (QStringList{"EqualizerTool::importBandData //failed to open filter parameters file",
                              "EqualizerTool::importCurve //failed to open curve file",
                              "EqualizerTool::exportBandData //failed to open filter parameters file",
                              "EqualizerTool::exportCurve //failed to open curve file",
                              "EqualizerTool::exportCurve //The current curve does not support export",
                              "EqualizerTool::importCurve //The current curve does not support import"}));
        QVERIFY(!QFile::exists(missing));
    }

    // Every name the folder takes can be exported to, also where the scratch name made of the
    // whole name would be longer than a name may be: the old file is replaced, and nothing
    // stays beside it.
    void longNamesAreExported_data()
    {
        QTest::addColumn<bool>("curve");
        QTest::addColumn<QString>("name");
        // 251 letters and ".txt" are 255 bytes, the longest name a usual Linux file system takes,
        // so anything added to it for a scratch name would be too much.
        const QString ascii = QString(251, 'e') + ".txt";
        // The character takes three bytes in UTF-8, so 85 characters make 81 * 3 + 4 = 247 bytes.
        // A length counted in characters would seem to leave plenty of room.
        const QString chinese = QString(81, QChar(0x6EE4)) + ".txt";
        QTest::newRow("filter parameters, 255 bytes") << false << ascii;
        QTest::newRow("filter parameters, Chinese") << false << chinese;
        QTest::newRow("curve, 255 bytes") << true << ascii;
        QTest::newRow("curve, Chinese") << true << chinese;
    }

    void longNamesAreExported()
    {
        QFETCH(bool, curve);
        QFETCH(QString, name);
        const QString path = mDir.filePath(name);
        QVERIFY(QFile::encodeName(name).size() <= 255);
        // The old file has to be there, because replacing it is what is tested.
        QVERIFY(!write(path, "old content\n").isEmpty());
        EqualizerTool tool(20, 22000, 676, false);
        defaultBands(tool, 2);
        LogCapture log;
        QCOMPARE(curve ? tool.exportCurve("Combined", path) : tool.exportBandData(path), path);
        QCOMPARE(log.warnings(), QStringList());
        QVERIFY(read(path).startsWith(curve ? "fre(Hz),raw(dB)\n" : "Preamp: "));
        QCOMPARE(NearlyFullDisk::scratchIn(mDir.path()), QStringList());
    }

    // What a killed export left in the folder an export goes to (the program's marked
    // scratch file, of a run that has ended) goes when the next export goes there; a name
    // without the mark stays.
    void anExportRemovesWhatKilledExportsLeftThere_data()
    {
        QTest::addColumn<bool>("curve");
        QTest::newRow("filter parameters") << false;
        QTest::newRow("curve") << true;
    }

    void anExportRemovesWhatKilledExportsLeftThere()
    {
        QFETCH(bool, curve);
        const QString folder = mDir.filePath(curve ? "left-curve" : "left-filters");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/eq.txt";
        // Puts six fixed letters in the place of the template's X's, the way a unique name is made
        // from it. The result is a name that an export of this path could have left behind.
        const QString left = QString(VerifiedFile::scratchTemplate(path)).replace("XXXXXX", "AbCdEf");
        // Looks much like a scratch file, hidden and with the same six letters, but lacks the
        // program's mark. It guards against a clean-up that goes by a loose pattern and deletes
        // files of others.
        const QString notes = folder + "/.eq.txt.AbCdEf";
        for (const QString& written : {left, notes}) {
            QVERIFY(!write(written, "Preamp: 0 dB\n").isEmpty());
            // Written an hour before this run started.
            timespec times[2];
            ::clock_gettime(CLOCK_REALTIME, &times[0]);
            times[0].tv_sec -= 3600;
            // The first entry is the access time and the second the modification time; both are
            // set back.
            times[1] = times[0];
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(written).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
        }
        EqualizerTool tool(20, 22000, 676, false);
        defaultBands(tool, 2);
        LogCapture log;
        QCOMPARE(curve ? tool.exportCurve("Combined", path) : tool.exportBandData(path), path);
        QVERIFY(!QFileInfo::exists(left));
        QVERIFY(QFileInfo::exists(notes));
        // Searches the messages of all levels for removals. Exactly one is expected, which also
        // shows that the file without the mark was not reported.
        QCOMPARE(log.messages().filter("//removed"),
                 QStringList{"ScratchFiles::removeEnded //removed " + left + " (left by a write that was broken off)"});
    }

    // The filter parameters and curve files on a disk that fills while they are written, and
    // on one already full: the old file stays byte for byte, no scratch file is left, and the
    // failure is logged once.
    void exportOnADiskThatFills_data()
    {
        QTest::addColumn<bool>("curve");
        QTest::addColumn<qint64>("room");
        QTest::newRow("filter parameters, disk full") << false << qint64(0);
        // The file for two default bands has 13 + 45 + 45 = 103 bytes, so with 64 bytes free the
        // writing breaks off inside the second filter line. That is a failure after a partly
        // successful write, unlike the full disk.
        QTest::newRow("filter parameters, 64 bytes free") << false << qint64(64);
        QTest::newRow("curve, disk full") << true << qint64(0);
        QTest::newRow("curve, 64 bytes free") << true << qint64(64);
    }

    void exportOnADiskThatFills()
    {
        QFETCH(bool, curve);
        QFETCH(qint64, room);
        const QString path = mDir.filePath(QStringLiteral("kept.txt"));
        QVERIFY(!write(path, "old content\n").isEmpty());
        EqualizerTool tool(20, 22000, 676, false);
        defaultBands(tool, 2);
        LogCapture log;
        {
            // The shortage ends with this block, before the checks below read the file and list
            // the folder.
            NearlyFullDisk::ShortWrites disk(room);
            QCOMPARE(curve ? tool.exportCurve("Combined", path) : tool.exportBandData(path), QString());
        }
        QCOMPARE(log.warnings(), QStringList{curve ? "EqualizerTool::exportCurve //failed to open curve file"
                                                   : "EqualizerTool::exportBandData //failed to open filter parameters file"});
        QCOMPARE(read(path), QByteArray("old content\n"));
        QCOMPARE(NearlyFullDisk::scratchIn(mDir.path()), QStringList());
    }

    void captions_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("English") << "English"
                                 << QStringList{"Export Filter Parameters", "Import Filter Parameters", "Save FR File",
                                                "Select FR File"};
        QTest::newRow("Chinese") << "Chinese"
                                 << QStringList{"导出滤波参数", "导入滤波参数", "保存频响文件", "选择频响文件"};
        // A language without texts of its own gets the English ones.
        QTest::newRow("other") << "French"
                               << QStringList{"Export Filter Parameters", "Import Filter Parameters", "Save FR File",
                                              "Select FR File"};
    }

    void captions()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, captions);
        EqualizerTool tool(20, 22000, 676, false);
        tool.setLanguage(language);
        // Without prepared answers every dialog counts as cancelled: the calls return an empty
        // path, and a cancelled choice is no error.
        FileChoiceRecorder chooser;
        QCOMPARE(tool.exportBandData(QString()), QString());
        QCOMPARE(tool.importBandData(QString()), QString());
        QCOMPARE(tool.exportCurve("Combined", QString()), QString());
        QCOMPARE(tool.importCurve("Source", QString()), QString());
        // Only supported curves ask at all.
        QTest::ignoreMessage(QtWarningMsg, "EqualizerTool::importCurve //The current curve does not support import");
        QCOMPARE(tool.importCurve("Combined", QString()), QString());
        // Still four after five calls: the refused curve did not open a dialog.
        QCOMPARE(chooser.asked.size(), 4);
        const QList<FileChoice::Mode> modes = {FileChoice::Save, FileChoice::Open, FileChoice::Save, FileChoice::Open};
        const QStringList filters = {"txt Files (*.txt)", "txt Files (*.txt)", "FR Files (*.csv)",
                                     "FR Files (*.csv *.txt *.mic)"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(chooser.asked.at(i).mode, modes.at(i));
            QCOMPARE(chooser.asked.at(i).parent, nullptr);
            QCOMPARE(chooser.asked.at(i).caption, captions.at(i));
            QCOMPARE(chooser.asked.at(i).start, QString());
            QCOMPARE(chooser.asked.at(i).filter, filters.at(i));
        }
    }

    void toolGoneDuringChoice()
    {
        // The file dialog runs an event loop in which the window, and the tool, may go away.
        const QString path = write(mDir.filePath("gone.csv"), "fre(Hz),raw(dB)\n100,0\n1000,6\n");
        // A plain pointer captured by reference, because the callback below deletes the tool while
        // its own member function is still running.
        auto* tool = new EqualizerTool(20, 22000, 676, false);
        FileChoice::Override chooser([&tool, path](const FileChoice::Request&) {
            delete tool;
            tool = nullptr;
            return path;
        });
        // The chosen file is a good one, so the empty result can come only from the tool being
        // gone. After the choice, importCurve may not touch its members until it knows that the
        // object still exists.
        QCOMPARE(tool->importCurve("Target", QString()), QString());
        // Shows that the callback has run and the tool was really deleted during the call.
        QVERIFY(!tool);
    }

    void curveImport_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("plain") << QByteArray("fre(Hz),raw(dB)\n100,0\n1000,6\n10000,0\n");
        QTest::newRow("three-field header, CR LF, junk before")
            << QByteArray("measured\r\nFre(Hz),Raw(dB),Phase\r\n100,0,1\r\n1000,6,2\r\n10000,0,3\r\n");
        // Comes down to the same three points as the other rows: 1000,99 is overruled by the later
        // 1000,6, and rows with a frequency that is not positive, not finite or not a number are
        // dropped.
        QTest::newRow("unsorted, duplicates, bad rows")
            << QByteArray("fre(Hz),raw(dB)\n10000,0\n\n1000,99\n100,0\nnan,3\n500,inf\n0,4\n-5,1\nabc\n"
                          "2000,x\n1000,6\n");
    }

    void curveImport()
    {
        QFETCH(QByteArray, content);
        EqualizerTool tool(20, 22000, 676, false);
        tool.setBandData({band("1", true, 0, 1000, 6, 1), band("2", false, 0, 632, 0, 0.707)});
        const QString path = write(mDir.filePath("curve.csv"), content);
        QCOMPARE(tool.importCurve("Source", path), path);
        const QList<QPointF>& source = *tool.getCurve("Source");
        QCOMPARE(source.size(), 600);
        QCOMPARE(source.at(0).x(), 20.0);
        // The spline through (100, 0), (1000, 6) and (10000, 0) starts with a slope of 0.007 dB
        // per Hz and goes on in a straight line below the first point: 80 Hz lower gives -0.56.
        QVERIFY(std::abs(source.at(0).y() - -0.56) < 5e-5);
        // At 983 Hz, 883 Hz past the first point, the cubic gives 0.007 * 883 - 0.2833 = 5.8977.
        QVERIFY(std::abs(source.at(300).y() - 5.8977) < 5e-5);
        // Past the last point the line goes on with the end slope of -0.004 dB per Hz: 11773 *
        // -0.004 = -47.092.
        QVERIFY(std::abs(source.at(599).y() - -47.092) < 5e-4);
        QCOMPARE(*tool.getCurve("SourceRaw"), source);
        QCOMPARE(tool.getCurve("FilteredRaw")->at(300).y(),
                 source.at(300).y() + tool.getCurve("Combined")->at(300).y());

        // A target: the source is compensated by it, the target's own compensated curve is 0.
        QCOMPARE(tool.importCurve("Target", path), path);
        QCOMPARE(tool.getCurve("SourceCompensated")->at(10).y(), 0.0);
        QCOMPARE(tool.getCurve("TargetCompensated")->at(10).y(), 0.0);
        QCOMPARE(tool.getCurve("TargetRaw")->at(10).y(), source.at(10).y());
        // The same file serves as source and target, so the compensated source is 0 and the bands'
        // sum is what remains.
        QCOMPARE(tool.getCurve("FilteredCompensated")->at(5).y(), tool.getCurve("Combined")->at(5).y());
    }

    // The forms a row may take, with the points read from it: numbers in C notation with
    // white space (Unicode's too) around them, the first two fields of a row, the last of
    // equal frequencies. Everything else is dropped, blank fields included.
    void curveRowForms_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<QPointF>>("points");
        const QByteArray header("fre(Hz),raw(dB)\n");
        QTest::newRow("spaces and tabs") << header + " 100 ,\t0\n1000\t, 6 \n\t10000\t,\t0\t\n"
                                         << QList<QPointF>{{100, 0}, {1000, 6}, {10000, 0}};
        QTest::newRow("CR LF, empty lines, last line unended")
            << QByteArray("fre(Hz),raw(dB)\r\n\r\n100,0\r\n\n\r\n1000,6\r\n10000,-3")
            << QList<QPointF>{{100, 0}, {1000, 6}, {10000, -3}};
        QTest::newRow("exponents, signs, points")
            << header + "1e2,-0\n+1E3,+6\n1.e4,.5\n2e+4,-1e-1\n"
            << QList<QPointF>{{100, -0.0}, {1000, 6}, {10000, 0.5}, {20000, -0.1}};
        // "1,000,2" is read as 1 Hz at 0 dB, because a comma always separates fields and never
        // thousands. Notes and the repeated header are dropped since their first fields are no
        // numbers.
        QTest::newRow("more fields, comments and a header twice")
            << QByteArray("# measured\nfre(Hz),raw(dB),phase\n100,0,junk\n; note\n# a, b\n1000,6,\n"
                          "fre(Hz),raw(dB)\n1,000,2\n10000,0,1,2\n")
            << QList<QPointF>{{1, 0}, {100, 0}, {1000, 6}, {10000, 0}};
        // The three good rows stand at the start, in the middle and at the end, so a bad row that
        // ended the reading early would lose points. Numbers too large for a double, such as
        // 1e999, are dropped like written infinities.
        QTest::newRow("blank and malformed fields")
            << header + "100,0\n,5\n200,\n300, \n \t,1\n1 000,2\n0x10,1\n1d,2\n1.5.2,3\n4e,1\n--5,1\n+-5,1\n"
                        "1000,6\n500,1e\ninf,1\n600,-inf\nnan,1\n700,NaN\n1e999,1\n800,1e999\n0,1\n-0,1\n-5,1\n"
                        "10000,0\n"
            << QList<QPointF>{{100, 0}, {1000, 6}, {10000, 0}};
        // Some literals are split so that digits after a hex escape are not taken into it. The row
        // that starts with a BOM is dropped: a BOM is not white space.
        QTest::newRow("Unicode white space kept out, other letters refused")
            << header + "100,0\n\xc2\xa0" "2000\xe2\x80\x83,\xe3\x80\x80" "3\xc2\xa0\n\xef\xbb\xbf" "3000,1\n"
                        "4000,\xef\xbc\x91\n5000,1\xc2\xb5\n6000\xff,1\n10000,0\n"
            << QList<QPointF>{{100, 0}, {2000, 3}, {10000, 0}};
        // 100 Hz appears twice with other rows in between. The order in the file decides which one
        // stays, so the sorting must not lose it: 100,2 comes later and wins.
        QTest::newRow("unsorted, the last of equal frequencies")
            << header + "1000,1\n100,0\n1000,6\n10000,0\n100,2\n"
            << QList<QPointF>{{100, 2}, {1000, 6}, {10000, 0}};
        QTest::newRow("sorted, the last of equal frequencies")
            << header + "100,0\n100,3\n1000,6\n1000,7\n1000,8\n10000,0\n"
            << QList<QPointF>{{100, 3}, {1000, 8}, {10000, 0}};
        QTest::newRow("as many lines as allowed, the last unended")
            << header + QByteArray("100,0\n").repeated(EqualizerTool::MaxCurveRows - 1) + "1000,6"
            << QList<QPointF>{{100, 0}, {1000, 6}};
        // The limit counts rows, the lines after the header that hold a comma.
        QTest::newRow("a title line and a trailing empty line beside as many rows as allowed")
            << "measured\n" + header + QByteArray("100,0\n").repeated(EqualizerTool::MaxCurveRows - 1) + "1000,6\n\n"
            << QList<QPointF>{{100, 0}, {1000, 6}};
        // About 300,000 lines, three for each repeat, but exactly 100,000 rows.
        QTest::newRow("empty lines and lines without a comma between as many rows as allowed")
            << header + QByteArray("100,0\n\r\n# note\n").repeated(EqualizerTool::MaxCurveRows - 1) + "1000,6"
            << QList<QPointF>{{100, 0}, {1000, 6}};
    }

    // The Source curve is the natural cubic spline through exactly the points read.
    void curveRowForms()
    {
        QFETCH(QByteArray, content);
        QFETCH(QList<QPointF>, points);
        EqualizerTool tool(20, 22000, 676, false);
        const QString path = write(mDir.filePath("rows.csv"), content);
        QCOMPARE(tool.importCurve("Source", path), path);
        QList<double> xs;
        QList<double> ys;
        for (const QPointF& p : points) {
            xs.append(p.x());
            ys.append(p.y());
        }
        SplineCurve spline;
        spline.fit(xs, ys, SplineCurve::Cubic);
        // Without this, a failed fit would let the comparison below run against a spline that
        // holds nothing.
        QVERIFY(spline.isFitted());
        const QList<QPointF>& source = *tool.getCurve("Source");
        QCOMPARE(source.size(), tool.frequencies().size());
        for (qsizetype i = 0; i < source.size(); ++i) {
            const double f = tool.frequencies().at(i);
            QCOMPARE(source.at(i).x(), f);
            // Compared with plain equality and no tolerance: the same points must give the same
            // double. A point lost, added or read slightly differently would show.
            QVERIFY2(source.at(i).y() == spline.value(f), qPrintable(QString::number(f)));
        }
    }

    // Every check has a row that it alone refuses: without the check the file would be
    // taken. The model holds a target and a source (the given target file, then a flat
    // source at 2 dB) when the file is imported into the given curves.
    void curveRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<double>("targetLevel");
        QTest::addColumn<QStringList>("into");
        const QString invalid = "EqualizerTool::importCurve //The current curve is invalid";
        const QByteArray flat("fre(Hz),raw(dB)\n100,2\n1000,2\n");
        const QStringList both{"Target", "Source"};
        QTest::newRow("other header") << QByteArray("Frequency,SPL\n100,0\n1000,6\n") << invalid << flat << 2.0 << both;
        QTest::newRow("header without comma")
            << QByteArray("fre(Hz)raw(dB)\n100,0\n1000,6\n") << invalid << flat << 2.0 << both;
        // Two of the rows share a frequency and the third has none, which leaves one point: too
        // few for a curve.
        QTest::newRow("one usable row")
            << QByteArray("fre(Hz),raw(dB)\n100,0\n100,3\nnan,2\n") << invalid << flat << 2.0 << both;
        QTest::newRow("empty") << QByteArray() << invalid << flat << 2.0 << both;
        // One row more than allowed, each at a frequency of its own.
        QByteArray tooMany("fre(Hz),raw(dB)\n");
        // The distinct frequencies matter: if rows of equal frequency were merged before counting,
        // they could not bring the number back under the limit.
        for (int i = 1; i <= EqualizerTool::MaxCurveRows + 1; ++i)
            tooMany += QByteArray::number(i) + ",0\n";
        QTest::newRow("too many rows") << tooMany << invalid << flat << 2.0 << both;
        QTest::newRow("too large") << QByteArray("fre(Hz),raw(dB)\n100,0\n1000,6\n") +
                                          QByteArray(8 * 1024 * 1024, ' ')
                                   << "EqualizerTool::importCurve //The current curve file is too large" << flat << 2.0
                                   << both;
        // Finite rows whose fit is not: a slope that overflows past the last row, a slope
        // between the rows that overflows, rows closer than any slope can span.
        QTest::newRow("extension past the last row overflows")
            << QByteArray("fre(Hz),raw(dB)\n2,.3e308\n6,7") << invalid << flat << 2.0 << both;
        // The difference of the two levels, -2e308, is already too large for a double.
        QTest::newRow("slope overflows")
            << QByteArray("fre(Hz),raw(dB)\n1,1e308\n2,-1e308\n") << invalid << flat << 2.0 << both;
        // The two frequencies are neighbouring smallest doubles, about 5e-324 apart, and 100
        // divided by that is infinite.
        QTest::newRow("rows too close")
            << QByteArray("fre(Hz),raw(dB)\n4.9e-324,0\n1e-323,100\n") << invalid << flat << 2.0 << both;
        // A finite source whose fit is finite too, but whose difference from the target
        // is not: the source compensated by the target would hold minus infinity.
        QTest::newRow("source compensated by the target overflows")
            << QByteArray("fre(Hz),raw(dB)\n20,-1e308\n22000,-1e308\n") << invalid
            << QByteArray("fre(Hz),raw(dB)\n20,1e308\n22000,1e308\n") << 1e308 << QStringList{"Source"};
    }

    void curveRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, warning);
        QFETCH(QByteArray, target);
        QFETCH(double, targetLevel);
        QFETCH(QStringList, into);
        EqualizerTool tool(20, 22000, 676, false);
        tool.setBandData({band("1", true, 0, 1000, 6, 1), band("2", false, 0, 632, 0, 0.707)});
        const QString targetPath = write(mDir.filePath("target.csv"), target);
        const QString good = write(mDir.filePath("good.csv"), "fre(Hz),raw(dB)\n100,2\n1000,2\n");
        QCOMPARE(tool.importCurve("Target", targetPath), targetPath);
        // A target and a source are loaded first, so that a refused import has something to
        // destroy. The order matters for the overflowing target of 1e308 as well: it is taken
        // while the source is still flat at 0, and stays finite together with the good source.
        QCOMPARE(tool.importCurve("Source", good), good);
        const QStringList names{"Target",      "TargetRaw",           "TargetCompensated",   "Source",
                                "SourceRaw",   "SourceCompensated",   "Combined",            "FilteredRaw",
                                "FilteredRawAlignment",               "FilteredCompensated",
                                "FilteredCompensatedAlignment"};
        // Copies of the curves as they are before the refused imports, in the order of the names.
        QList<QList<QPointF>> before;
        for (const QString& name : names)
            before.append(*tool.getCurve(name));
        const QString path = write(mDir.filePath("bad.csv"), content);
        for (const QString& curve : into) {
            // A new capture for each import, so that one warning is expected every time and not a
            // growing list.
            LogCapture log;
            QCOMPARE(tool.importCurve(curve, path), QString());
            QCOMPARE(log.warnings(), QStringList{warning});
            // Every curve of the model is as it was.
            for (int i = 0; i < names.size(); ++i)
                QVERIFY2(*tool.getCurve(names.at(i)) == before.at(i), qPrintable(names.at(i)));
        }
        // Checks the starting state too: if the target file had not been taken, the comparison
        // with the earlier copies would still pass, but this level would be wrong.
        QCOMPARE(tool.getCurve("Target")->at(100).y(), targetLevel);
    }

    void combinedExport()
    {
        EqualizerTool tool(20, 22000, 676, false);
        tool.setBandData({band("1", true, 0, 1000, 6, 1), band("2", true, 1, 8000, 0, 0.707)});
        FileChoiceRecorder chooser({mDir.filePath("combined.csv")});
        const QString path = tool.exportCurve("Combined", QString());
        QCOMPARE(path, mDir.filePath("combined.csv"));
        const QList<QByteArray> lines = read(path).split('\n');
        // A header and 600 rows, and the split adds an empty piece after the last line end.
        QCOMPARE(lines.size(), 602); // 601 lines, each ended
        QCOMPARE(lines.first(), QByteArray("fre(Hz),raw(dB)"));
        QVERIFY(lines.at(1).startsWith("20,"));
        QVERIFY(lines.at(600).startsWith("21773,"));
        QVERIFY(lines.last().isEmpty());
        // The exported response reads back as the same curve.
        EqualizerTool other(20, 22000, 676, false);
        QCOMPARE(other.importCurve("Source", path), path);
        // 983 Hz is one of the exported points, so the new spline passes through it. The tolerance
        // is for the digits lost in the text form.
        QVERIFY(std::abs(other.getCurve("Source")->at(300).y() - tool.getCurve("Combined")->at(300).y()) < 1e-4);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the code moc
// generates for it has to be included here, after the class.
DECKHAND_TEST_MAIN(TstEqualizerTool)
#include "tst_EqualizerTool.moc"
