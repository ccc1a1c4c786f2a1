#include "support/TestMain.h"

#include "app/IniText.h"

#include <QDateTime>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>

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

} // namespace

class TstIniText : public QObject
{
    Q_OBJECT

private slots:
    void sameTextAsTheSettingsWrite_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::newRow("a header and a group") << QVariantMap{{"ConfigFileHeader/DeviceName", "R75_Live"},
                                                             {"ConfigFileHeader/CreateUser", "alice"},
                                                             {"ConfigFileHeader/CreateDate", "2025-06-30 18:05:09"},
                                                             {"Input_IN1/Gain", 12},
                                                             {"Input_IN1/Mute", true}};
        QTest::newRow("spaces at the ends")
            << QVariantMap{{"G/lead", " a"}, {"G/trail", "a "}, {"G/both", " "}, {"G/inner", "a b"}};
        QTest::newRow("separators that need quotes")
            << QVariantMap{{"G/semicolon", "a;b"}, {"G/comma", "a,b"}, {"G/equals", "a=b"}, {"G/all", ";,="}};
        QTest::newRow("quotes and backslashes")
            << QVariantMap{{"G/quote", "say \"hi\""}, {"G/backslash", "C:\\dir\\"}, {"G/both", "\\\""}};
        QTest::newRow("control characters")
            << QVariantMap{{"G/tab", "a\tb"},      {"G/newline", "a\nb\r\n"},
                           {"G/bell", "\a\b\f\v"}, {"G/low", QString(QChar(0x1f)) + "0a"},
                           {"G/nul", withNul()},   {"G/del", QString(QChar(0x7f))}};
        QTest::newRow("non-ASCII") << QVariantMap{{"G/latin", QString::fromUtf8("Gesang \xc3\xa4")},
                                                  {"G/chinese", QString::fromUtf8("\xe5\xb7\xa5\xe4\xbd\x9c")},
                                                  {"G/emoji", QString::fromUtf8("\xf0\x9f\x98\x80!")}};
        QTest::newRow("leading @") << QVariantMap{{"G/at", "@foo"},
                                                  {"G/twice", "@@x"},
                                                  {"G/look-alike", "@Invalid()"},
                                                  {"G/bytes-look-alike", "@ByteArray(x)"}};
        QTest::newRow("lists of 0, 1 and 2 items") << QVariantMap{{"G/none", QStringList()},
                                                                  {"G/one", QStringList{"a"}},
                                                                  {"G/two", QStringList{"a, b", " c "}},
                                                                  {"G/empty-item", QStringList{QString()}},
                                                                  {"G/variants-none", QVariantList()},
                                                                  {"G/variants-one", QVariantList{1}},
                                                                  {"G/variants-two", QVariantList{1, "x"}},
                                                                  {"G/at-items", QStringList{"@a", "b"}}};
        QTest::newRow("numbers and truth values") << QVariantMap{{"G/int", -20},
                                                                 {"G/uint", 4000000000u},
                                                                 {"G/long", qlonglong(-1234567890123)},
                                                                 {"G/ulong", qulonglong(18446744073709551615ull)},
                                                                 {"G/true", true},
                                                                 {"G/false", false}};
        QTest::newRow("floats") << QVariantMap{{"G/float", 0.1f},     {"G/double", 0.7},  {"G/big", 1e300},
                                               {"G/negative", -9.5},  {"G/nan", qQNaN()}, {"G/tiny", 5e-324},
                                               {"G/text", "-6.00001"}};
        QTest::newRow("byte arrays") << QVariantMap{{"G/bytes", QByteArray("\x01\xff"
                                                                           "abc;",
                                                                           6)},
                                                    {"G/empty", QByteArray("")},
                                                    {"G/nul", QByteArray("\0"
                                                                         "9",
                                                                         2)}};
        QTest::newRow("encoded values") << QVariantMap{{"G/date", QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5))},
                                                       {"G/rect", QRect(1, -2, 3, 4)},
                                                       {"G/size", QSize(5, 6)},
                                                       {"G/point", QPoint(-7, 8)},
                                                       {"G/map", QVariantMap{{"k", 1}}},
                                                       {"G/short", QVariant::fromValue<qint16>(-3)},
                                                       {"G/invalid", QVariant()}};
        QTest::newRow("empty values") << QVariantMap{{"G/empty", ""}, {"G/null", QString()}};
        QTest::newRow("keys outside every group") << QVariantMap{{"top", 1}, {"another", "x"}, {"G/k", 2}};
        QTest::newRow("a group named general") << QVariantMap{{"general/k", "v"}, {"A/k", 1}};
        QTest::newRow("keys below a group") << QVariantMap{{"G/Sub/Deep", 1}, {"G/Sub/Deeper/Still", 2}, {"G/k", 3}};
        QTest::newRow("names that need escapes") << QVariantMap{{"G/k with space", 1},
                                                                {QString::fromUtf8("G/\xc3\xa4\xe4\xb8\xad"), 2},
                                                                {"G/a%b", 3},
                                                                {"G/semi;colon", 4},
                                                                {"G/dot.dash-under_score", 5},
                                                                {QString::fromUtf8("Gr\xc3\xbcppe/k"), 6},
                                                                {"G/back\\slash", 7},
                                                                {"G/eq=", 8}};
        QTest::newRow("groups that sort around a separator")
            << QVariantMap{{"A/x", 1}, {"A-b/y", 2}, {"A b/z", 3}, {"a/w", 4}, {"Zeta/b", 5}};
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
