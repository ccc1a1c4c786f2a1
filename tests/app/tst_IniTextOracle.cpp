#include "support/TestMain.h"

#include "app/IniText.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QRandomGenerator>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>

#include <cmath>
#include <iterator>
#include <limits>

// The ini text made and read in memory against the settings' own writer and reader, over
// values and texts drawn at random: a change of either side (a new version of the toolkit, an
// edit of an escape) shows as the first round where they part. Each round draws from its own
// generator, seeded by the seed and the round, so a failure names what repeats it.
namespace {

constexpr quint32 kSeed = 20251218;
constexpr int kWriteRounds = 1500;
constexpr int kReadRounds = 5000;

QRandomGenerator roundGenerator(int round)
{
    const quint32 seeds[2] = {kSeed, quint32(round)};
    return QRandomGenerator(seeds);
}

int below(QRandomGenerator& random, int bound)
{
    return int(random.bounded(quint32(bound)));
}

bool chance(QRandomGenerator& random, int percent)
{
    return below(random, 100) < percent;
}

template <typename T, qsizetype N>
const T& pick(QRandomGenerator& random, const T (&choices)[N])
{
    return choices[below(random, int(N))];
}

// ---- Values, as a program sets them ----

// Pieces of texts: plain and awkward characters, escapes' look-alikes, control characters
// (a digit after one, which the escape would take), non-ASCII up to a surrogate pair.
QString textPiece(QRandomGenerator& random)
{
    static const char16_t* const pieces[] = {
        u"a",      u"Zz",     u"key",  u"0",    u"9f",   u"12",    u"-3.5",   u" ",          u"  ",
        u"\t",     u";",      u",",    u", ",   u"=",    u"\"",    u"\\",     u"'",          u"?",
        u"%",      u"%41",    u"@",    u"@@",   u"(",    u")",     u"[",      u"]",          u"#",
        u"\n",     u"\r\n",   u"\a\b", u"\f\v", u"\x1f", u"\x7f",  u"\u00e4", u"\u00ff",     u"\u0100",
        u"\u4e2d", u"\uffff", u"/",    u"x y",  u"\\n",  u"\\x41", u"true",   u"@Invalid()",
    };
    if (chance(random, 3))
        return QString(QChar(u'\0'));
    if (chance(random, 3))
        return QString::fromUtf8("\xf0\x9f\x98\x80"); // a surrogate pair
    return QString::fromUtf16(pick(random, pieces));
}

QString randomText(QRandomGenerator& random, int maxPieces = 6)
{
    QString text;
    const int pieces = below(random, maxPieces + 1);
    for (int i = 0; i < pieces; ++i)
        text += textPiece(random);
    return text;
}

QByteArray randomBytes(QRandomGenerator& random)
{
    static const char choices[] = {'\0', '\x01', '\x7f', '\x80', '\xff', 'a', '0', '9', 'f', ' ',
                                   ';',  ',',    '=',    '"',    '\\',   '(', ')', '@', '\n'};
    QByteArray bytes;
    const int size = below(random, 9);
    for (int i = 0; i < size; ++i)
        bytes += pick(random, choices);
    return bytes;
}

double randomDouble(QRandomGenerator& random)
{
    static const double specials[] = {0.0,
                                      -0.0,
                                      0.1,
                                      0.7,
                                      1e300,
                                      -9.5,
                                      5e-324,
                                      std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity()};
    if (chance(random, 30))
        return pick(random, specials);
    return (random.generateDouble() - 0.5) * std::pow(10.0, below(random, 40) - 20);
}

QVariant randomValue(QRandomGenerator& random, bool inList = false);

QVariantList randomVariantList(QRandomGenerator& random)
{
    QVariantList items;
    const int size = below(random, 4);
    for (int i = 0; i < size; ++i)
        items.append(randomValue(random, true));
    return items;
}

QVariant randomValue(QRandomGenerator& random, bool inList)
{
    switch (below(random, inList ? 6 : 20)) {
    case 0:
    case 1:
    case 2:
        return randomText(random);
    case 3:
        return int(random.generate());
    case 4:
        return QString(QLatin1Char('@') + randomText(random, 3));
    case 5:
        return randomBytes(random);
    case 6:
        return random.generate();
    case 7:
        return qlonglong(random.generate64());
    case 8:
        return qulonglong(random.generate64());
    case 9:
        return chance(random, 50);
    case 10:
        return randomDouble(random);
    case 11:
        return float(randomDouble(random));
    case 12: {
        QStringList items;
        const int size = below(random, 4);
        for (int i = 0; i < size; ++i)
            items.append(randomText(random, 4));
        return items;
    }
    case 13:
        return randomVariantList(random);
    case 14:
        return QRect(int(random.generate()), -below(random, 100), below(random, 1000), int(random.generate()));
    case 15:
        return QSize(below(random, 5000) - 10, int(random.generate()));
    case 16:
        return QPoint(int(random.generate()), -below(random, 100));
    case 17:
        return QDateTime(QDate(1900 + below(random, 300), 1 + below(random, 12), 1 + below(random, 28)),
                         QTime(below(random, 24), below(random, 60), below(random, 60)));
    case 18:
        return QVariant::fromValue<qint16>(qint16(random.generate()));
    default:
        return chance(random, 50) ? QVariant() : QVariant(QVariantMap{{randomText(random, 2), below(random, 9)}});
    }
}

// A part of a key: never empty, never holding '/' (the settings drop empty parts).
QString keyPart(QRandomGenerator& random)
{
    static const char16_t* const whole[] = {u"general", u"General", u"GENERAL", u"%General"};
    if (chance(random, 5))
        return QString::fromUtf16(pick(random, whole));
    QString part;
    while (part.isEmpty()) {
        part = randomText(random, 3);
        part.remove(u'/');
    }
    return part;
}

QVariantMap randomValues(QRandomGenerator& random)
{
    QVariantMap values;
    const int keys = below(random, 8);
    for (int i = 0; i < keys; ++i) {
        QString key = keyPart(random);
        for (int parts = below(random, 3); parts > 0; --parts)
            key += u'/' + keyPart(random);
        values.insert(key, randomValue(random));
    }
    return values;
}

// ---- Texts, as a hand or an older version may have written them ----

QByteArray bytesOf(QRandomGenerator& random, const char* const* pieces, qsizetype count, int maxPieces)
{
    QByteArray bytes;
    const int size = below(random, maxPieces + 1);
    for (int i = 0; i < size; ++i)
        bytes += pieces[below(random, int(count))];
    return bytes;
}

QByteArray valueBytes(QRandomGenerator& random)
{
    static const char* const pieces[] = {
        "a",
        "Zz",
        "12",
        " ",
        "  ",
        "\t",
        "\"",
        ",",
        ", ",
        ";",
        "=",
        "\\",
        "\\\\",
        "\\\"",
        "\\n",
        "\\t",
        "\\a",
        "\\?",
        "\\'",
        "\\x41",
        "\\x4a2",
        "\\x",
        "\\xg",
        "\\101",
        "\\0",
        "\\7777777",
        "\\x123456789",
        "\\q",
        "\\;",
        "\\,",
        "\\\n",
        "\\\r\n",
        "\\\r",
        "\\\n\r",
        "\xc3\xa4",
        "\xe4\xb8\xad",
        "\xf0\x9f\x98\x80",
        "\xff",
        "\xc3",
        "\xa4",
        "@",
        "@@",
        "@Invalid()",
        "@ByteArray(",
        ")",
        "@String(",
        "@Rect(1 2 3 4)",
        "@Size(5 6)",
        "@Point(7 8)",
        "@Rect(",
        "@Size(1)2)",
        "@Point(a b)",
        "@Rect(1  2 3)",
        "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)",
        "@Variant()",
        "@DateTime()",
        "%",
        "[",
        "]",
        "#",
        "\xef\xbb\xbf",
    };
    QByteArray bytes = bytesOf(random, pieces, std::size(pieces), 8);
    // A NUL, or a line end within the value (inside quotes it is part of the value).
    static const char* const rare[] = {"\n", "\r", "\r\n"};
    if (chance(random, 3))
        bytes.insert(below(random, int(bytes.size()) + 1), '\0');
    if (chance(random, 4))
        bytes.insert(below(random, int(bytes.size()) + 1), pick(random, rare));
    return bytes;
}

QByteArray nameBytes(QRandomGenerator& random)
{
    static const char* const plain[] = {"", "k", "Key", "G", "x"};
    static const char* const pieces[] = {
        "k",        "Key",  "G",       "x",       "Gain",     "a b",     " ",   "\t", "%20", "%U4E2D",
        "%u4e2d",   "%zz",  "%4",      "%",       "%U12",     "%U00e9x", "%+1", "\\", "/",   "_.-",
        "\xc3\xbc", "\xff", "general", "GENERAL", "%general", "\"",      "@",   "#",  "\\=", ";",
    };
    return bytesOf(random, pieces, std::size(pieces), 3) + pick(random, plain);
}

QByteArray lineEnd(QRandomGenerator& random)
{
    static const char* const ends[] = {"\n", "\n", "\n", "\r\n", "\r", "\n\n", " \n"};
    return pick(random, ends);
}

QByteArray randomLine(QRandomGenerator& random)
{
    static const char* const spaces[] = {"", "", " ", "  ", "\t"};
    switch (below(random, 20)) {
    case 0:
    case 1: {
        QByteArray line = pick(random, spaces) + QByteArray("[") + nameBytes(random);
        if (!chance(random, 5))
            line += ']';
        if (chance(random, 10))
            line += chance(random, 50) ? QByteArray(" ; note") : QByteArray("x=1");
        return line;
    }
    case 2:
        return pick(random, spaces) + QByteArray(";") + valueBytes(random);
    case 3:
        return pick(random, spaces);
    case 4:
        return chance(random, 50) ? valueBytes(random) : nameBytes(random);
    default:
        return pick(random, spaces) + nameBytes(random) + pick(random, spaces) + '=' + pick(random, spaces) +
               valueBytes(random);
    }
}

QByteArray randomIniText(QRandomGenerator& random)
{
    QByteArray text;
    const int lines = below(random, 10);
    for (int i = 0; i < lines; ++i) {
        if (i != 0)
            text += lineEnd(random);
        text += randomLine(random);
    }
    if (chance(random, 70))
        text += lineEnd(random);
    // A byte order mark is skipped here but read as a part of the first line by the settings
    // of this version (a test of its own holds that): none at the start.
    while (text.startsWith("\xef\xbb\xbf"))
        text.remove(0, 1);
    return text;
}

// ---- The settings' side ----

QString escaped(const QByteArray& bytes)
{
    QString out;
    for (const char ch : bytes) {
        const uchar byte = uchar(ch);
        if (ch == '\\')
            out += QLatin1String("\\\\");
        else if (ch == '"')
            out += QLatin1String("\\\"");
        else if (byte >= 0x20 && byte < 0x7f)
            out += QLatin1Char(ch);
        else
            out += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString described(const QVariantMap& values)
{
    QString text;
    QDebug(&text).nospace() << values;
    return text;
}

// A folder for the rounds' files: in memory where the system has such a folder, as the
// settings flush each file they write to the disk, which a loaded machine makes slow.
QString roundsFolderPattern()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return base + QStringLiteral("/ini-oracle-XXXXXX");
}

// A name of its own for each file of each round: the settings keep what they read of a file
// while its size and modification time stay.
QString roundPath(const QTemporaryDir& dir, const char* use, int round)
{
    return dir.filePath(QStringLiteral("%1-%2.ini").arg(QLatin1String(use)).arg(round));
}

// The file the settings write for values set one by one on a new file, in the map's order.
QByteArray writtenBySettings(const QString& path, const QVariantMap& values)
{
    {
        QSettings settings(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return "<not written>";
    }
    // No values, no file: the text is then empty.
    QFile file(path);
    if (values.isEmpty() && !file.exists())
        return QByteArray();
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<not read>");
}

// What the settings read of the file at path, and whether they took it without an error.
QVariantMap readBySettings(const QString& path, bool* taken)
{
    const QSettings settings(path, QSettings::IniFormat);
    QVariantMap values;
    const QStringList keys = settings.allKeys();
    // An empty key (a line "=1") is listed, but the settings give nothing for it, with a
    // warning: asked, it would only add that warning to the log.
    for (const QString& key : keys)
        values.insert(key, key.isEmpty() ? QVariant() : settings.value(key));
    *taken = settings.status() == QSettings::NoError;
    return values;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

QString roundName(int round)
{
    return QStringLiteral("seed %1, round %2").arg(kSeed).arg(round);
}

} // namespace

class TstIniTextOracle : public QObject
{
    Q_OBJECT

private:
    // The whole of what differs goes to the log, which takes inputs of any length; the
    // failure names the round, whose generator gives the same input again.
    static void failRound(int round, const QString& difference)
    {
        qInfo().noquote() << roundName(round) + QLatin1String(": ") + difference;
        QFAIL(qPrintable(roundName(round) + QLatin1String(" differs from the settings (above)")));
    }

    // The text in the file at path reads here as the settings read that file.
    static void compareReads(int round, const QString& path, const QByteArray& text)
    {
        bool taken = false;
        const QVariantMap expected = readBySettings(path, &taken);
        QVariantMap read;
        QString why;
        const bool readWhole = IniText::readText(text, &read, &why);
        if (read == expected && readWhole == taken)
            return;
        failRound(round, QLatin1String("text ") + escaped(text) + QLatin1String("\n  read     ") + described(read) +
                             QLatin1String(readWhole ? " taken" : " refused: ") + why + QLatin1String("\n  settings ") +
                             described(expected) + QLatin1String(taken ? " taken" : " refused"));
    }

private slots:
    // The text made for random values is the settings' own, byte for byte, and the settings'
    // file reads here as the settings read it.
    void randomValuesAreWrittenAsTheSettingsWriteThem()
    {
        const QTemporaryDir dir(roundsFolderPattern());
        QVERIFY(dir.isValid());
        for (int round = 0; round < kWriteRounds; ++round) {
            QRandomGenerator random = roundGenerator(round);
            const QVariantMap values = randomValues(random);
            const QString path = roundPath(dir, "written", round);
            const QByteArray expected = writtenBySettings(path, values);
            const QByteArray made = IniText::text(values);
            if (made != expected) {
                failRound(round, QLatin1String("values ") + described(values) + QLatin1String("\n  made     ") +
                                     escaped(made) + QLatin1String("\n  settings ") + escaped(expected));
                return;
            }

            // Read from a copy: the settings would give the values they hold for the file
            // they wrote.
            const QString copy = roundPath(dir, "copied", round);
            QVERIFY(writeFile(copy, expected));
            compareReads(round, copy, expected);
            if (QTest::currentTestFailed())
                return;
            QFile::remove(copy);
            QFile::remove(path);
        }
    }

    // Random texts, ini lines and lines no ini writer makes, read as the settings read them:
    // the same values by the same keys, and refused where the settings report an error.
    void randomTextsAreReadAsTheSettingsReadThem()
    {
        const QTemporaryDir dir(roundsFolderPattern());
        QVERIFY(dir.isValid());
        for (int round = 0; round < kReadRounds; ++round) {
            QRandomGenerator random = roundGenerator(round);
            const QByteArray text = randomIniText(random);
            const QString path = roundPath(dir, "text", round);
            QVERIFY(writeFile(path, text));
            compareReads(round, path, text);
            if (QTest::currentTestFailed())
                return;
            QFile::remove(path);
        }
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstIniTextOracle)
#include "tst_IniTextOracle.moc"
