#include "app/AutoStartManager.h"
#include "support/TestMain.h"

#include <QFile>

class TstAutoStartManager : public QObject
{
    Q_OBJECT

private:
    static QString readEntry()
    {
        QFile f(AutoStartManager::entryPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }

    // Unescapes the Exec value the way a desktop-entry launcher does and returns the
    // single argument it names.
    static QString launcherArgument(const QString& value)
    {
        QString s;
        for (int i = 0; i < value.size(); ++i) {
            if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
                const QChar n = value[++i];
                s += n == QLatin1Char('n') ? QChar('\n') : n == QLatin1Char('t') ? QChar('\t') : n;
            } else {
                s += value[i];
            }
        }
        if (s.size() < 2 || !s.startsWith(QLatin1Char('"')) || !s.endsWith(QLatin1Char('"')))
            return QStringLiteral("<not quoted>");
        QString arg;
        for (int i = 1; i < s.size() - 1; ++i) {
            if (s[i] == QLatin1Char('\\') && i + 1 < s.size() - 1)
                arg += s[++i];
            else if (s[i] == QLatin1Char('%') && i + 1 < s.size() - 1 && s[i + 1] == QLatin1Char('%'))
                arg += s[++i];
            else
                arg += s[i];
        }
        return arg;
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("KELVARO Professional Deckhand")); }

    void entryInUserConfig()
    {
        QVERIFY(AutoStartManager::entryPath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/"));
        QVERIFY(AutoStartManager::entryPath().endsWith(".desktop"));
    }

    void onWritesOneEntryOffRemovesIt()
    {
        AutoStartManager::instance().setAutoStart(false);
        QVERIFY(!QFile::exists(AutoStartManager::entryPath()));
        AutoStartManager::instance().setAutoStart(true);
        AutoStartManager::instance().setAutoStart(true);
        const QString entry = readEntry();
        QCOMPARE(entry.count("Exec="), 1);
        QVERIFY(entry.startsWith("[Desktop Entry]\n"));
        QVERIFY(entry.contains("Type=Application\n"));
        QVERIFY(entry.contains("Name=KELVARO Professional Deckhand\n"));
        QVERIFY(entry.contains("Exec=" + AutoStartManager::execValue(QCoreApplication::applicationFilePath()) + "\n"));
        AutoStartManager::instance().setAutoStart(false);
        QVERIFY(!QFile::exists(AutoStartManager::entryPath()));
        AutoStartManager::instance().setAutoStart(false); // nothing there: nothing happens
        QVERIFY(!QFile::exists(AutoStartManager::entryPath()));
    }

    void execQuoting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/opt/app/deckhand"
                               << "\"/opt/app/deckhand\"";
        QTest::newRow("blanks") << "/home/a b/deck hand"
                                << "\"/home/a b/deck hand\"";
        QTest::newRow("quote") << "/x/a\"b"
                               << "\"/x/a\\\\\"b\"";
        QTest::newRow("dollar") << "/x/$HOME/app"
                                << "\"/x/\\\\$HOME/app\"";
        QTest::newRow("backtick") << "/x/`id`"
                                  << "\"/x/\\\\`id\\\\`\"";
        QTest::newRow("backslash") << "/x/a\\b"
                                   << "\"/x/a\\\\\\\\b\"";
        QTest::newRow("percent") << "/x/100%/app"
                                 << "\"/x/100%%/app\"";
        QTest::newRow("apostrophe") << "/x/it's"
                                    << "\"/x/it's\"";
    }

    void execQuoting()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(AutoStartManager::execValue(path), exec);
        QCOMPARE(launcherArgument(AutoStartManager::execValue(path)), path);
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstAutoStartManager)
#include "tst_AutoStartManager.moc"
