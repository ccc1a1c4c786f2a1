/*
 * Exercises GlobalFont's loading and text fitting against the fonts embedded as resources, partly
 * with fixed cases and partly against a plain linear reference. GlobalFont::load replaces the font
 * that GlobalFont::font returns, and that font is the state the tests share: a successful load in
 * one test sets what later ones measure. Qt Test runs the slots in the order they are declared, so
 * the loading tests come first and leave the CJK face in place for the fitting tests. The helpers
 * ask for the font at each call and so follow the last load.
 */
#include "support/TestMain.h"

#include "app/GlobalFont.h"

#include <QFontMetrics>
#include <QResource>

#include <limits>

namespace {
// The family name this face reports is "Noto Sans CJK SC", not the name of its file; the checks
// after loading compare against the family.
const QString kCjk = QStringLiteral(":/Font/SourceHanSansCN-Bold.ttf");
const QString kNotoBold = QStringLiteral(":/Font/NotoSans-Bold.ttf");

// Works on a copy of the current application font. Setting a point size replaces the pixel size
// the loaded font carries, as a QFont holds only one of the two.
QFont pointFont(int size)
{
    QFont f = GlobalFont::font();
    f.setPointSize(size);
    return f;
}

QFont pixelFont(int size)
{
    QFont f = GlobalFont::font();
    f.setPixelSize(size);
    return f;
}

// QFontMetrics::height is ascent plus descent without leading, so it depends on the font and size
// but not on a text.
int lineHeight(const QFont& f)
{
    return QFontMetrics(f).height();
}

// The advance is the distance to where a next character would start, not the width of the inked
// pixels. It is 0 for an empty text, which therefore fits a width of 0.
int advance(const QFont& f, const QString& text)
{
    return QFontMetrics(f).horizontalAdvance(text);
}

// The fitting rule as stated: grow from 5 while the text fits, stopping after 60; the last
// size that fitted (4 when 5 does not). The font is measured once at every size; kFree
// leaves that side unchecked.
constexpr int kFree = std::numeric_limits<int>::max();

// Reference answers for the fitting tests. The constructor tabulates line height and advance for
// sizes 5 to 60, entry i belonging to size 5 + i, and each query then only walks the 56 entries,
// so thousands of boxes can be asked without measuring again.
class LinearFit
{
public:
    LinearFit(QFont font, bool pixel, const QString& text)
    {
        for (int size = 5; size <= 60; ++size) {
            if (pixel)
                font.setPixelSize(size);
            else
                font.setPointSize(size);
            // QFontMetrics takes the font as it is at construction, so it must be made anew after
            // each change of size.
            const QFontMetrics metrics(font);
            mHeights.append(metrics.height());
            mAdvances.append(metrics.horizontalAdvance(text));
        }
    }

    int operator()(int width, int height) const
    {
        // Both limits are inclusive: a text exactly as wide as the space still fits.
        const auto fits = [&](int size) {
            const int i = size - 5;
            return (width == kFree || mAdvances[i] <= width) && (height == kFree || mHeights[i] <= height);
        };
        int size = 5;
        // The range test has to come first, since fits(61) would read index 56, one past the end
        // of the tables. The loop stops on the first size that fails: stopping at 12 gives 11, and
        // running through to 61 gives 60.
        while (size <= 60 && fits(size))
            ++size;
        return size == 5 ? 4 : size - 1;
    }

private:
    QList<int> mHeights;
    QList<int> mAdvances;
};

// Uses the same weight and pixel size as the loaded application font, so that the family is what
// differs. Should the family be unknown, Qt substitutes another, and the comparison still holds
// because both sides measure the same QFont.
QFont familyFont(const QString& family)
{
    QFont font;
    font.setFamily(family);
    font.setWeight(QFont::Bold);
    font.setPixelSize(16);
    return font;
}
} // namespace

class TstGlobalFont : public QObject
{
    Q_OBJECT

private slots:
    void loadFailuresKeepTheDefaultFont()
    {
        const QString before = GlobalFont::font().family();
        // An expected message must be announced before the call that emits it, and Qt Test fails
        // the test if it never comes, so these lines also assert the warnings. An empty list
        // yields just the closing warning; a missing file adds one of its own before it.
        QTest::ignoreMessage(QtWarningMsg, "GlobalFont::load // failed to load font");
        QVERIFY(!GlobalFont::load({}));
        QTest::ignoreMessage(QtWarningMsg, "GlobalFont::load // failed to add file[:/Font/Missing.ttf]");
        QTest::ignoreMessage(QtWarningMsg, "GlobalFont::load // failed to load font");
        QVERIFY(!GlobalFont::load({QStringLiteral(":/Font/Missing.ttf")}));
        QCOMPARE(GlobalFont::font().family(), before);
    }

    // The font database reads the embedded faces where they lie in the executable, which
    // it can only do while they are stored uncompressed.
    void embeddedFontsLieUncompressed_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* name : {"SourceHanSansCN-Bold", "NotoSans-Bold", "NotoSans-ExtraBold", "NotoSans-ExtraLight",
                                 "NotoSans-Light", "NotoSans-Medium", "NotoSans-Regular"})
            QTest::newRow(name) << QStringLiteral(":/Font/%1.ttf").arg(QLatin1String(name));
    }

    void embeddedFontsLieUncompressed()
    {
        QFETCH(QString, path);
        const QResource resource(path);
        QVERIFY(resource.isValid());
        QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
        // A floor, not an exact size: it catches an entry that exists but holds next to nothing.
        QVERIFY(resource.size() > 10000);
        QVERIFY(GlobalFont::load({path}));
    }

    void loadTakesTheFirstFileThatRegisters()
    {
        QTest::ignoreMessage(QtWarningMsg, "GlobalFont::load // failed to add file[:/Font/Missing.ttf]");
        // The missing file costs one warning and is passed over. The closing failure warning is
        // not expected, since the next file registers; kCjk behind it does not change the result.
        QVERIFY(GlobalFont::load({QStringLiteral(":/Font/Missing.ttf"), kNotoBold, kCjk}));
        QCOMPARE(GlobalFont::font().family(), QStringLiteral("Noto Sans"));

        QVERIFY(GlobalFont::load({kCjk, kNotoBold}));
        const QFont font = GlobalFont::font();
        QCOMPARE(font.family(), QStringLiteral("Noto Sans CJK SC"));
        QCOMPARE(font.weight(), QFont::Bold);
        QCOMPARE(font.pixelSize(), 16);
        QVERIFY(!font.italic());
    }

    void fittingBounds_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("space");
        QTest::addColumn<int>("expected");

        // Larger than the text at size 60 in both directions, so the upper limit ends the growth.
        const QRect huge(0, 0, 100000, 100000);
        QTest::newRow("point height 0") << "pointHeight"
                                        << "" << QRect(0, 0, 0, 0) << 4;
        QTest::newRow("pixel height 0") << "pixelHeight"
                                        << "" << QRect(0, 0, 0, 0) << 4;
        QTest::newRow("point height huge") << "pointHeight"
                                           << "" << huge << 60;
        QTest::newRow("pixel height huge") << "pixelHeight"
                                           << "" << huge << 60;
        QTest::newRow("point width too narrow") << "pointWidth"
                                                << "Gain" << QRect(0, 0, 1, 0) << 4;
        QTest::newRow("point width huge") << "pointWidth"
                                          << "Gain" << huge << 60;
        // An advance of 0 fits a width of 0 at every size, so the growth runs to 60. The
        // rectangle's height of 0 plays no part in a fit by width.
        QTest::newRow("empty text width 0") << "pointWidth"
                                            << "" << QRect(0, 0, 0, 0) << 60;
        QTest::newRow("point rect huge") << "pointRect"
                                         << "Gain" << huge << 60;
        QTest::newRow("pixel rect huge") << "pixelRect"
                                         << "Gain" << huge << 60;
        // A default QRect has width and height 0, so size 5 already fails and the result is 4.
        QTest::newRow("point rect empty") << "pointRect"
                                          << "Gain" << QRect() << 4;
        QTest::newRow("pixel rect too low") << "pixelRect"
                                            << "Gain" << QRect(0, 0, 1000, 1) << 4;
    }

    void fittingBounds()
    {
        QFETCH(QString, operation);
        QFETCH(QString, text);
        QFETCH(QRect, space);
        QFETCH(int, expected);
        const QFont font = GlobalFont::font();
        // Fits return 4 to 60, so a row whose operation matches no branch fails the comparison
        // instead of passing by chance.
        int result = -1;
        if (operation == QLatin1String("pointHeight"))
            result = GlobalFont::fitPointSizeToHeight(font, space.height());
        else if (operation == QLatin1String("pixelHeight"))
            result = GlobalFont::fitPixelSizeToHeight(font, space.height());
        else if (operation == QLatin1String("pointWidth"))
            result = GlobalFont::fitPointSizeToWidth(font, text, space.width());
        else if (operation == QLatin1String("pointRect"))
            result = GlobalFont::fitPointSizeToRect(font, text, space);
        else if (operation == QLatin1String("pixelRect"))
            result = GlobalFont::fitPixelSizeToRect(font, text, space);
        QCOMPARE(result, expected);
    }

    // In between the bounds the result is the last fitting size: it fits, the next does not.
    void fittingStopsAtTheLastSizeThatFits()
    {
        const QString text = QStringLiteral("Monitor Mix");
        for (int height : {12, 20, 33, 57}) {
            const int point = GlobalFont::fitPointSizeToHeight(GlobalFont::font(), height);
            // The two checks below hold only strictly between the limits: at 4 the size itself
            // need not fit, and at 60 the next one might.
            QVERIFY(point > 4 && point < 60);
            QVERIFY(lineHeight(pointFont(point)) <= height);
            QVERIFY(lineHeight(pointFont(point + 1)) > height);

            const int pixel = GlobalFont::fitPixelSizeToHeight(GlobalFont::font(), height);
            QVERIFY(lineHeight(pixelFont(pixel)) <= height);
            QVERIFY(lineHeight(pixelFont(pixel + 1)) > height);
        }
        for (int width : {40, 90, 200}) {
            const int point = GlobalFont::fitPointSizeToWidth(GlobalFont::font(), text, width);
            QVERIFY(advance(pointFont(point), text) <= width);
            QVERIFY(advance(pointFont(point + 1), text) > width);
        }
        // A wide, low rectangle: the height decides; a narrow, tall one: the width decides.
        QCOMPARE(GlobalFont::fitPointSizeToRect(GlobalFont::font(), text, QRect(0, 0, 5000, 20)),
                 GlobalFont::fitPointSizeToHeight(GlobalFont::font(), 20));
        QCOMPARE(GlobalFont::fitPointSizeToRect(GlobalFont::font(), text, QRect(0, 0, 90, 5000)),
                 GlobalFont::fitPointSizeToWidth(GlobalFont::font(), text, 90));
        // An empty text grows by the height test alone.
        QCOMPARE(GlobalFont::fitPixelSizeToRect(GlobalFont::font(), QString(), QRect(0, 0, 0, 30)),
                 GlobalFont::fitPixelSizeToHeight(GlobalFont::font(), 30));
    }

    // One check covers both ways of altering the font: a changed point size would differ from 13,
    // and a pixel size set on it would make pointSize() return -1.
    void fittingLeavesTheCallersFontAlone()
    {
        QFont font = GlobalFont::font();
        font.setPointSize(13);
        GlobalFont::fitPointSizeToRect(font, QStringLiteral("x"), QRect(0, 0, 300, 300));
        GlobalFont::fitPixelSizeToHeight(font, 100);
        QCOMPARE(font.pointSize(), 13);
    }

    // The width is measured at the first size that no longer fits the height, one above the fitted
    // size: 5 for height 0, where the fit is 4, and 61 for a huge height, where the fit is 60.
    void textWidthAtHeightDoesNotStepBack()
    {
        const QString text = QStringLiteral("Headphones");
        QCOMPARE(GlobalFont::textWidthAtHeight(GlobalFont::font(), text, 0), advance(pointFont(5), text));
        QCOMPARE(GlobalFont::textWidthAtHeight(GlobalFont::font(), text, 100000), advance(pointFont(61), text));
        const int fitted = GlobalFont::fitPointSizeToHeight(GlobalFont::font(), 30);
        QCOMPARE(GlobalFont::textWidthAtHeight(GlobalFont::font(), text, 30), advance(pointFont(fitted + 1), text));
    }

    // The fitting operations give exactly the sizes of the linear growth, for the texts and
    // boxes the widgets use and many more, in the application font and in others.
    void fittingEqualsLinearGrowth_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("text");
        // Loading here fixes the font of the "application" rows whatever ran before. The rows keep
        // their own QFont, so they do not depend on a later load.
        QVERIFY(GlobalFont::load({kCjk, kNotoBold}));
        const QStringList texts{QString(),
                                QStringLiteral("+"),
                                QStringLiteral("EQ"),
                                QStringLiteral("MUTE"),
                                QStringLiteral("DUCKING"),
                                QStringLiteral("+9.0"),
                                QStringLiteral("-60"),
                                QStringLiteral("48 kHz"),
                                QStringLiteral("Monitor Mix"),
                                QStringLiteral("Live streaming mode"),
                                QStringLiteral("Workspace 12 (copy)"),
                                QStringLiteral("直播模式"),
                                QStringLiteral("iiiiiiii"),
                                QStringLiteral("WWWW")};
        const QList<std::pair<const char*, QFont>> fonts{
            {"application", GlobalFont::font()},
            {"Noto Sans", familyFont(QStringLiteral("Noto Sans"))},
            {"default", QFont()}};
        // Three fonts by 14 texts give 42 rows.
        for (const auto& [name, font] : fonts)
            for (const QString& text : texts)
                QTest::addRow("%s, '%s'", name, qPrintable(text)) << font << text;
    }

    void fittingEqualsLinearGrowth()
    {
        QFETCH(QFont, font);
        QFETCH(QString, text);
        const LinearFit points(font, false, text);
        const LinearFit pixels(font, true, text);
        // Starting at -1 covers a negative limit, which nothing fits, not even an empty text with
        // its advance of 0; the result is 4.
        for (int height = -1; height <= 140; ++height) {
            QCOMPARE(GlobalFont::fitPointSizeToHeight(font, height), points(kFree, height));
            QCOMPARE(GlobalFont::fitPixelSizeToHeight(font, height), pixels(kFree, height));
        }
        for (int width = -1; width <= 700; ++width)
            QCOMPARE(GlobalFont::fitPointSizeToWidth(font, text, width), points(width, kFree));
        // The steps of 7 and 3 keep the grid to 86 widths by 41 heights, 3526 rectangles per row,
        // each checked for points and pixels.
        for (int width = 0; width <= 600; width += 7) {
            for (int height = 0; height <= 120; height += 3) {
                // The offset origin separates size from edges: with width 7 the right edge is at
                // 9, so a fit that read coordinates instead of the width would show up.
                const QRect rect(3, 5, width, height);
                QCOMPARE(GlobalFont::fitPointSizeToRect(font, text, rect), points(width, height));
                QCOMPARE(GlobalFont::fitPixelSizeToRect(font, text, rect), pixels(width, height));
            }
        }
    }

    // Tests the limit from both sides: the exact advance fits, one pixel less does not.
    void textFitsComparesTheAdvance()
    {
        const QFont font = pointFont(11);
        const QString text = QStringLiteral("Loopback");
        const int width = advance(font, text);
        QVERIFY(GlobalFont::textFits(font, text, width));
        QVERIFY(!GlobalFont::textFits(font, text, width - 1));
        QVERIFY(GlobalFont::textFits(font, QString(), 0));
    }

    void widerTextPrefersTheSecondOnATie()
    {
        // Digits share one advance in this family.
        QCOMPARE(advance(pointFont(5), QStringLiteral("1")), advance(pointFont(5), QStringLiteral("2")));
        // On a tie the second argument is returned. The next two lines pass "11" first and then
        // second, showing that otherwise the measured width decides and not the position.
        QCOMPARE(GlobalFont::widerText(QStringLiteral("1"), QStringLiteral("2")), QStringLiteral("2"));
        QCOMPARE(GlobalFont::widerText(QStringLiteral("11"), QStringLiteral("2")), QStringLiteral("11"));
        QCOMPARE(GlobalFont::widerText(QStringLiteral("2"), QStringLiteral("11")), QStringLiteral("11"));
    }
};

DECKHAND_TEST_MAIN(TstGlobalFont)
#include "tst_GlobalFont.moc"
