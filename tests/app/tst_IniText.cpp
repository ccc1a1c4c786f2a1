#include "support/TestMain.h"

#include "app/IniText.h"
#include "app/WorkspaceChecksum.h"

#include <QDateTime>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The text made in memory is the one the settings' own writer makes for the same values,
// byte for byte, and a text is handed out only once it reads back as the values meant.
namespace {

// The file the settings write for values set one by one, in the map's order, on a new file.
QByteArray settingsWriterText(const QVariantMap& values)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return "<no folder>";
    const QString path = dir.filePath(QStringLiteral("written.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return "<not written>";
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<not read>");
}

QString withNul()
{
    return QStringLiteral("a") + QChar(u'\0') + QStringLiteral("1b");
}

// What the settings read of a text in a file: every value, as they give them by key, and
// whether they took the text without an error once they had read all of it.
struct SettingsRead
{
    QVariantMap values;
    bool taken = false;
};

SettingsRead settingsRead(const QByteArray& text)
{
    SettingsRead read;
    QTemporaryDir dir;
    if (!dir.isValid())
        return read;
    const QString path = dir.filePath(QStringLiteral("read.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return read;
    file.close();
    const QSettings settings(path, QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        read.values.insert(key, settings.value(key));
    read.taken = settings.status() == QSettings::NoError;
    return read;
}

// Values of every kind the settings write, by what they show.
QList<std::pair<const char*, QVariantMap>> valueSets()
{
    return {
        {"a header and a group", QVariantMap{{"ConfigFileHeader/DeviceName", "R75_Live"},
                                             {"ConfigFileHeader/CreateUser", "alice"},
                                             {"ConfigFileHeader/CreateDate", "2025-06-30 18:05:09"},
                                             {"Input_IN1/Gain", 12},
                                             {"Input_IN1/Mute", true}}},
        {"spaces at the ends", QVariantMap{{"G/lead", " a"}, {"G/trail", "a "}, {"G/both", " "}, {"G/inner", "a b"}}},
        {"separators that need quotes",
         QVariantMap{{"G/semicolon", "a;b"}, {"G/comma", "a,b"}, {"G/equals", "a=b"}, {"G/all", ";,="}}},
        {"quotes and backslashes",
         QVariantMap{{"G/quote", "say \"hi\""}, {"G/backslash", "C:\\dir\\"}, {"G/both", "\\\""}}},
        {"control characters", QVariantMap{{"G/tab", "a\tb"},
                                           {"G/newline", "a\nb\r\n"},
                                           {"G/bell", "\a\b\f\v"},
                                           {"G/low", QString(QChar(0x1f)) + "0a"},
                                           {"G/nul", withNul()},
                                           {"G/del", QString(QChar(0x7f))}}},
        {"non-ASCII", QVariantMap{{"G/latin", QString::fromUtf8("Gesang \xc3\xa4")},
                                  {"G/chinese", QString::fromUtf8("\xe5\xb7\xa5\xe4\xbd\x9c")},
                                  {"G/emoji", QString::fromUtf8("\xf0\x9f\x98\x80!")}}},
        {"leading @", QVariantMap{{"G/at", "@foo"},
                                  {"G/twice", "@@x"},
                                  {"G/look-alike", "@Invalid()"},
                                  {"G/bytes-look-alike", "@ByteArray(x)"}}},
        {"lists of 0, 1 and 2 items", QVariantMap{{"G/none", QStringList()},
                                                  {"G/one", QStringList{"a"}},
                                                  {"G/two", QStringList{"a, b", " c "}},
                                                  {"G/empty-item", QStringList{QString()}},
                                                  {"G/variants-none", QVariantList()},
                                                  {"G/variants-one", QVariantList{1}},
                                                  {"G/variants-two", QVariantList{1, "x"}},
                                                  {"G/at-items", QStringList{"@a", "b"}}}},
        {"numbers and truth values", QVariantMap{{"G/int", -20},
                                                 {"G/uint", 4000000000u},
                                                 {"G/long", qlonglong(-1234567890123)},
                                                 {"G/ulong", qulonglong(18446744073709551615ull)},
                                                 {"G/true", true},
                                                 {"G/false", false}}},
        {"floats", QVariantMap{{"G/float", 0.1f},
                               {"G/double", 0.7},
                               {"G/big", 1e300},
                               {"G/negative", -9.5},
                               {"G/nan", qQNaN()},
                               {"G/tiny", 5e-324},
                               {"G/text", "-6.00001"}}},
        {"byte arrays", QVariantMap{{"G/bytes", QByteArray("\x01\xff"
                                                           "abc;",
                                                           6)},
                                    {"G/empty", QByteArray("")},
                                    {"G/nul", QByteArray("\0"
                                                         "9",
                                                         2)}}},
        {"encoded values", QVariantMap{{"G/date", QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5))},
                                       {"G/rect", QRect(1, -2, 3, 4)},
                                       {"G/size", QSize(5, 6)},
                                       {"G/point", QPoint(-7, 8)},
                                       {"G/map", QVariantMap{{"k", 1}}},
                                       {"G/short", QVariant::fromValue<qint16>(-3)},
                                       {"G/invalid", QVariant()}}},
        {"empty values", QVariantMap{{"G/empty", ""}, {"G/null", QString()}}},
        {"keys outside every group", QVariantMap{{"top", 1}, {"another", "x"}, {"G/k", 2}}},
        {"a group named general", QVariantMap{{"general/k", "v"}, {"A/k", 1}}},
        {"keys below a group", QVariantMap{{"G/Sub/Deep", 1}, {"G/Sub/Deeper/Still", 2}, {"G/k", 3}}},
        {"names that need escapes", QVariantMap{{"G/k with space", 1},
                                                {QString::fromUtf8("G/\xc3\xa4\xe4\xb8\xad"), 2},
                                                {"G/a%b", 3},
                                                {"G/semi;colon", 4},
                                                {"G/dot.dash-under_score", 5},
                                                {QString::fromUtf8("Gr\xc3\xbcppe/k"), 6},
                                                {"G/back\\slash", 7},
                                                {"G/eq=", 8}}},
        {"groups named like the keys outside every group", QVariantMap{{"General/k", 1}, {"GENERAL/x", 2}, {"top", 3}}},
        {"lists of awkward texts", QVariantMap{{"G/list", QStringList{"a,b", "\"q\"", "@@x", "back\\", " ", ";"}},
                                               {"G/at-first", QStringList{"@Invalid()", "x"}}}},
        {"groups that sort around a separator",
         QVariantMap{{"A/x", 1}, {"A-b/y", 2}, {"A b/z", 3}, {"a/w", 4}, {"Zeta/b", 5}}},
    };
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

class TstIniText : public QObject
{
    Q_OBJECT

private slots:
    void sameTextAsTheSettingsWrite_data()
    {
        QTest::addColumn<QVariantMap>("values");
        for (const auto& [name, values] : valueSets())
            QTest::newRow(name) << values;
    }

    void sameTextAsTheSettingsWrite()
    {
        QFETCH(QVariantMap, values);
        QCOMPARE(IniText::text(values), settingsWriterText(values));
    }

    // A text the settings read back as the values meant is handed out; one they read
    // otherwise is refused, and what the caller held is left as it was.
    void textIsHandedOutOnlyWhenItReadsBackAsMeant_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<bool>("made");
        QTest::newRow("a workspace") << QVariantMap{{"ConfigFileHeader/DeviceName", "R75_Live"},
                                                    {"Input_IN1/Gain", 12},
                                                    {"Input_IN1/Label", QString::fromUtf8("Gesang \xc3\xa4; \"1\"")},
                                                    {"Input_IN1/Sub/Deep", QStringList{"a", "b"}},
                                                    {"Aux/Bytes", QByteArray("\x01\xff", 2)}}
                                     << true;
        QTest::newRow("nothing") << QVariantMap() << true;
        // The settings name such a group "[%General]" and read it back as "General".
        QTest::newRow("a group general, read back as General") << QVariantMap{{"general/k", "v"}} << false;
        QTest::newRow("a group GENERAL, read back as General") << QVariantMap{{"A/k", 1}, {"GENERAL/k", 2}} << false;
    }

    void textIsHandedOutOnlyWhenItReadsBackAsMeant()
    {
        QFETCH(QVariantMap, values);
        QFETCH(bool, made);
        QByteArray text = "held before";
        QCOMPARE(IniText::make(values, &text), made);
        QCOMPARE(text, made ? IniText::text(values) : QByteArray("held before"));
        QVariantMap back;
        QVERIFY(IniText::readText(IniText::text(values), &back));
        QCOMPARE(IniText::same(values, back), made);
    }

    // Any text reads as the settings read it from a file: the same values by the same keys,
    // and refused where they report an error once they have read all of it (the values
    // that could be read are still given).
    void readsAsTheSettingsRead_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("taken");
        for (const auto& [name, values] : valueSets())
            QTest::newRow(qPrintable(QStringLiteral("made: ") + QLatin1String(name))) << IniText::text(values) << true;

        QTest::newRow("plain") << QByteArray("[G]\nk=v\n") << true;
        QTest::newRow("nothing") << QByteArray() << true;
        QTest::newRow("only white space") << QByteArray(" \n\t\r\n  ") << true;
        QTest::newRow("a section and nothing in it") << QByteArray("[G]") << true;
        QTest::newRow("no newline at the end") << QByteArray("[G]\nk=v") << true;
        QTest::newRow("CR LF and CR alone") << QByteArray("[G]\r\nk=v\r\nl=w\rm=x\r") << true;
        QTest::newRow("keys before every section") << QByteArray("top=1\n[G]\nk=2\n[General]\nmore=3\n") << true;
        QTest::newRow("the general section in any case")
            << QByteArray("[general]\nk=1\n[ GENERAL ]\nl=2\n[%General]\nm=3\n[%general]\nn=4\n") << true;
        QTest::newRow("a section standing twice") << QByteArray("[G]\nk=1\nl=1\n[H]\nx=1\n[G]\nk=2\n") << true;
        QTest::newRow("a section's name within an open quote is no section")
            << QByteArray("[G]\nk=\"a\n[H]\nx=1\n[G]\nl=b\"\nm=2\n") << true;
        QTest::newRow("sections and keys differing in case") << QByteArray("[A]\nk=1\nK=2\n[a]\nk=3\n") << true;
        QTest::newRow("a key twice, the later wins") << QByteArray("[G]\nk=1\nk=2\n") << true;
        QTest::newRow("slashes in section and key names")
            << QByteArray("[a]\nb\\c=1\n[a\\b]\nc=2\nd=3\n[a%2Fb]\ne=4\n[x\\y\\z]\nw=5\n") << true;
        QTest::newRow("keys the settings give by another name")
            << QByteArray("[G]\nx\\\\y=1\nx\\y=2\n\\lead=3\ntrail\\ =4\n\\ =5\n") << true;
        QTest::newRow("empty keys") << QByteArray("=1\n[G]\n=2\n  =3\n") << true;
        QTest::newRow("escaped names")
            << QByteArray("[Gr%FCppe]\nk%20with%20space=1\n%U4E2D=2\n%u4e2d=3\n%zz=4\n%4=5\n%=6\n%U12=7\n%U00e9x=8\n"
                          "%+1=9\n% 1=10\n")
            << true;
        QTest::newRow("names in UTF-8") << QByteArray("[Gr\xc3\xbcppe]\nschl\xc3\xbcssel=1\n\xff=2\n") << true;
        QTest::newRow("spaces around names and values")
            << QByteArray("  [ G ]  \n  k  =  v  \n\tl\t=\tw\t\nm = \" q \" \n") << true;
        QTest::newRow("comments")
            << QByteArray("; top\n[G] ; after the name\n;k=1\nk=2 ; after the value\nl=\"a;b\" ;c\n  ;  indented\n")
            << true;
        QTest::newRow("a hash starts a key, not a comment") << QByteArray("[G]\n#k=1\n") << true;
        QTest::newRow("quoted values") << QByteArray(
                                              "[G]\nk=\"  a  \"\nl=\"a\"b\nm=x\"y z\"  \nn=\"\"\no=\"a=b\"\np=\"open\n")
                                       << true;
        QTest::newRow("a quote running over lines") << QByteArray("[G]\nk=\"a\nb=c\"\nl=1\n") << true;
        QTest::newRow("a backslash joining lines") << QByteArray("[G]\nk=a\\\nb\nl=c\\\r\nd\nm=e\\\n\rf\n") << true;
        QTest::newRow("escapes")
            << QByteArray("[G]\nk=\\a\\b\\f\\n\\r\\t\\v\\\"\\?\\'\\\\\nl=\\x41\\x4a2g\\101\\0\\x\\q\\;\\,z\n"
                          "m=\\x\nn=\\7\no=\\x4\n")
            << true;
        QTest::newRow("escapes too long for a character") << QByteArray("[G]\nk=\\x123456789\nl=\\7777777\n") << true;
        QTest::newRow("white space kept by an escape") << QByteArray("[G]\nk=a \\t \nl=b  \\\nm=c \\x20 ") << true;
        QTest::newRow("a backslash at the very end") << QByteArray("[G]\nk=a  \\") << true;
        QTest::newRow("lists")
            << QByteArray("[G]\nk=a, b ,c\nl=\"a,b\", c\nm=,\nn=a,\no=\" x \" , y\np=\"\", \"\"\nq=@@a, b\nr=@a, b\n"
                          "s=@Invalid(), @ByteArray(x), @Size(1 2)\n")
            << true;
        QTest::newRow("encoded forms")
            << QByteArray("[G]\na=@Invalid()\nb=@ByteArray(\\0\\xff x)\nc=@String(a\\0b)\nd=@Rect(1 2 3 4)\n"
                          "e=@Size(5 6)\nf=@Point(7 8)\ng=@@x\nh=@x\ni=@Rect(1 2)\nj=@Size(1)2)\nk=@Point(a b)\n"
                          "l=@Unknown(1)\nm=@ByteArray(\nn=@\no=@@\np=@String()\nq=@Rect(1  2 3)\nr=@invalid()\n")
            << true;
        QTest::newRow("streamed forms cut short or unknown")
            << QByteArray("[G]\nv=@Variant(\\0\\0\\0\\x7f)\nw=@Variant()\nx=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n"
                          "y=@DateTime()\n")
            << true;
        QTest::newRow("NUL in a value") << QByteArray("[G]\nk=a\0b\n", 10) << true;
        QTest::newRow("bytes that are not UTF-8")
            << QByteArray("[G]\nk=\xff\xfe\nl=\xc3\"x\"\xa4\nm=\xe4\xb8\\n\xad\nn=\xc3") << true;
        QTest::newRow("text after a section's name") << QByteArray("[G]x=1\nk=2\n") << true;

        QTest::newRow("a section without its closing bracket") << QByteArray("[G\nk=1\n") << false;
        QTest::newRow("a section's name cut by a semicolon") << QByteArray("[a;b]\nk=1\n") << false;
        QTest::newRow("a line without '='") << QByteArray("[G]\nk=1\nnothing here\nl=2\n") << false;
        QTest::newRow("a line without '=' outside every section") << QByteArray("stray\n[G]\nk=1\n") << false;
        QTest::newRow("'=' only within quotes") << QByteArray("[G]\n\"a=b\"\nk=1\n") << false;
        QTest::newRow("a hash line without '='") << QByteArray("[G]\n# a note\nk=1\n") << false;
        QTest::newRow("'=' after a backslash") << QByteArray("[G]\nk\\=1\n") << false;
        QTest::newRow("a backslash joining one line end, not two") << QByteArray("[G]\nk=g\\\r\rh\n") << false;
        QTest::newRow("NUL alone on a line") << QByteArray("[G]\n\0\nk=1\n", 9) << false;
    }

    void readsAsTheSettingsRead()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, taken);
        const SettingsRead expected = settingsRead(text);
        QCOMPARE(expected.taken, taken);
        QVariantMap values{{"held/before", 1}};
        QString why;
        QCOMPARE(IniText::readText(text, &values, &why), taken);
        QCOMPARE(values, expected.values);
        QCOMPARE(why.isEmpty(), taken);
    }

    // A UTF-8 byte order mark at the start is no part of the text: the settings of this
    // version take it for a line of the first section (an error, and a first key whose name
    // begins with it).
    void byteOrderMarkIsSkipped_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("a section first") << QByteArray("[G]\nk=v\n");
        QTest::newRow("a key first") << QByteArray("k=1\n[G]\nl=2\n");
    }

    void byteOrderMarkIsSkipped()
    {
        QFETCH(QByteArray, text);
        const SettingsRead expected = settingsRead(text);
        QVERIFY(expected.taken);
        QVariantMap values;
        QVERIFY(IniText::readText("\xef\xbb\xbf" + text, &values));
        QCOMPARE(values, expected.values);
    }

    // A file is read whole from its start, anew each time (a file rewritten with the same
    // size and modification time included); one that cannot be read gives false and no
    // values.
    void filesAreReadAsTheirText()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("w.ini"));
        const QByteArray first = "[G]\nk=1\nlist=a, b\n";
        QVERIFY(writeFile(path, first));
        QVariantMap values;
        QByteArray bytes;
        QCOMPARE(IniText::readFile(path, &values, nullptr, &bytes), IniText::FileRead::Read);
        QCOMPARE(bytes, first);
        QVariantMap expected;
        QVERIFY(IniText::readText(first, &expected));
        QCOMPARE(values, expected);

        // Rewritten in place within the same second, at the same size and time.
        struct stat before
        {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
        QVERIFY(writeFile(path, "[G]\nk=2\nlist=c, d\n"));
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        QCOMPARE(IniText::readFile(path, &values), IniText::FileRead::Read);
        QCOMPARE(values, (QVariantMap{{"G/k", "2"}, {"G/list", QStringList{"c", "d"}}}));

        // A descriptor is read from the start, wherever it stands.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QCOMPARE(::lseek(fd, 0, SEEK_END) > 0, true);
        values.clear();
        const bool read = IniText::read(fd, &values);
        ::close(fd);
        QVERIFY(read);
        QCOMPARE(values.value("G/k").toString(), QStringLiteral("2"));

        // A line written by hand that is no ini line is passed over, as the settings pass
        // it over, and the rest of the file is read: a workspace file with such a line is
        // still opened and exported. Only a text held to be taken whole says so.
        const QByteArray stray = "[G]\nk=3\nnot a line\n[H\nj=4\n";
        QVERIFY(writeFile(path, stray));
        QCOMPARE(IniText::readFile(path, &values), IniText::FileRead::Read);
        QVariantMap strict;
        QString why;
        QVERIFY(!IniText::readText(stray, &strict, &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(values, strict);
        QCOMPARE(values.value("G/k").toString(), QStringLiteral("3"));

        // Nothing there is told from something there that cannot be read (a folder in the
        // file's place), which says why.
        values = {{"held/before", 1}};
        QCOMPARE(IniText::readFile(dir.filePath(QStringLiteral("missing.ini")), &values), IniText::FileRead::Missing);
        QVERIFY(values.isEmpty());
        QCOMPARE(IniText::readFile(dir.filePath(QStringLiteral("missing/w.ini")), &values), IniText::FileRead::Missing);
        values = {{"held/before", 1}};
        why.clear();
        QCOMPARE(IniText::readFile(dir.path(), &values, &why), IniText::FileRead::Unreadable);
        QVERIFY(values.isEmpty());
        QVERIFY(!why.isEmpty());
    }

    // One key of a file is read as the whole file's read gives it, from only as much of the
    // file as its line: a line cut by a piece's end is read whole, a key the file lacks is no
    // value, and of a key written twice by hand the first is taken.
    void oneKeyIsReadAsFarAsItsLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("value"); // empty: none
        const QByteArray header = "[ConfigFileHeader]\nCreateDate=2020-02-02 02:02:02\n";
        const auto filler = [](qsizetype bytes) {
            QByteArray groups;
            for (int i = 0; groups.size() < bytes; ++i)
                groups += "[Auto" + QByteArray::number(i).rightJustified(6, '0') + "]\nGain=1\n";
            return groups;
        };
        QTest::newRow("its group first") << header + filler(200 * 1024) << "2020-02-02 02:02:02";
        QTest::newRow("after 200 KiB of other groups") << filler(200 * 1024) + header << "2020-02-02 02:02:02";
        // The first piece (64 KiB) ends inside the date.
        QByteArray across =
            "[ConfigFileHeader]\nNote=" + QByteArray(65536 - 40, 'n') + "\nCreateDate=2020-02-02 02:02:02\n";
        QTest::newRow("its line across a piece's end") << across << "2020-02-02 02:02:02";
        QTest::newRow("no such key") << filler(100 * 1024) << "";
        QTest::newRow("written twice") << header + filler(100 * 1024) +
                                              "[ConfigFileHeader]\nCreateDate=2021-01-01 01:01:01\n"
                                       << "2020-02-02 02:02:02";
    }

    void oneKeyIsReadAsFarAsItsLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, value);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("w.ini"));
        QVERIFY(writeFile(path, text));
        QVariant read(QStringLiteral("before"));
        QCOMPARE(IniText::readKey(path, QStringLiteral("ConfigFileHeader/CreateDate"), &read), IniText::FileRead::Read);
        QCOMPARE(read.isValid(), !value.isEmpty());
        if (!value.isEmpty())
            QCOMPARE(read.toString(), value);
        if (QTest::currentDataTag() != QByteArray("written twice")) {
            QVariantMap whole;
            QCOMPARE(IniText::readFile(path, &whole), IniText::FileRead::Read);
            QCOMPARE(read, whole.value(QStringLiteral("ConfigFileHeader/CreateDate")));
        }
        QVERIFY(QFile::resize(path, IniText::MaxFileBytes + 1));
        QString why;
        QCOMPARE(IniText::readKey(path, QStringLiteral("ConfigFileHeader/CreateDate"), &read, &why),
                 IniText::FileRead::Unreadable);
        QVERIFY(!read.isValid());
        QCOMPARE(why, QStringLiteral("larger than %1 bytes").arg(IniText::MaxFileBytes));
        QCOMPARE(IniText::readKey(dir.filePath(QStringLiteral("missing.ini")), QStringLiteral("G/k"), &read),
                 IniText::FileRead::Missing);
    }

    // The checksum of an exported file stays what it was for the same file, whatever the
    // file holds (taken from files checked before the reading changed).
    void checksumOfAFileStays_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("digest");
        QTest::newRow("a workspace with awkward values")
            << QByteArray("top=1\n[ConfigFileHeader]\nDeviceName=R75_Live\n[Input_IN1]\n"
                          "Label=\"Gesang \xc3\xa4; \\\"1\\\"\"\nList=a, b, \"c,d\"\nSub\\Deep=x\nGain=1\nGain=2\n"
                          "Bytes=@ByteArray(\\x1\\xff)\nAt=@@at\nRect=@Rect(1 2 3 4)\n[input_in1]\nExtra=e\n"
                          "[ExportCheckSum]\nExportCheckSum=abc\n")
            << QStringLiteral("6f69eae914d1627748dfde11b7ce54373ab0d376d7ee722860c09cd5121093ac");
        QTest::newRow("nothing") << QByteArray()
                                 << QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    }

    void checksumOfAFileStays()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, digest);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("exported.R75_Live"));
        QVERIFY(writeFile(path, text));
        QCOMPARE(WorkspaceChecksum::ofFile(path), digest);
    }

    // Texts of one size read one after another, as the checks of a burst of writes read
    // them: each reads as it is, though the settings keep what they read of a name while its
    // size and modification time stay.
    void textsOfOneSizeReadEachAsItIs()
    {
        for (int i = 0; i < 50; ++i) {
            QVariantMap back;
            QVERIFY(IniText::readText("[G]\nk=" + QByteArray::number(i % 10) + "\n", &back));
            QCOMPARE(back, (QVariantMap{{"G/k", QString::number(i % 10)}}));
        }
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstIniText)
#include "tst_IniText.moc"
