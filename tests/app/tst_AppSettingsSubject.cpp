#include "support/TestMain.h"

#include "app/AppSettingsObserver.h"
#include "app/AppSettingsSubject.h"

#include <QFile>
#include <QLocale>
#include <QSettings>

#include <sys/stat.h>

namespace {
// Every announcement and observer call, in the order they happened.
QStringList gEvents;

class RecordingObserver : public AppSettingsObserver
{
public:
    explicit RecordingObserver(const QString& name) { mObserverName = name; }
    void appSettingChanged(QString objectName, QString attribute, QString value) override
    {
        gEvents << QStringLiteral("%1:(%2,%3,%4)").arg(mObserverName, objectName, attribute, value);
    }
};
} // namespace

class TstAppSettingsSubject : public QObject
{
    Q_OBJECT

private:
    AppSettingsSubject& subject = AppSettingsSubject::instance();

    static QString defaultLanguage()
    {
        return QLocale::system().language() == QLocale::Chinese ? QStringLiteral("Chinese") : QStringLiteral("English");
    }

private slots:
    void initTestCase()
    {
        connect(&subject, &AppSettingsSubject::attributeChanged, this,
                [](const QString& o, const QString& a, const QString& v) {
                    gEvents << QStringLiteral("signal:(%1,%2,%3)").arg(o, a, v);
                });
    }

    void init()
    {
        subject.clearObservers();
        gEvents.clear();
        QSettings().clear();
    }

    void identityIsSetBeforeMain()
    {
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("KELVARO"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("KELVARO Professional Deckhand"));
        QSettings settings;
        QVERIFY2(settings.fileName().contains(QStringLiteral("KELVARO/KELVARO Professional Deckhand")),
                 qPrintable(settings.fileName()));
        QVERIFY(subject.mMainWindow.isNull());
    }

    void resetRule_data()
    {
        QTest::addColumn<QVariant>("resetFlag");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("first run") << QVariant() << true;
        QTest::newRow("older marker") << QVariant(5) << true;
        QTest::newRow("marker as text") << QVariant(QStringLiteral("6")) << false;
        QTest::newRow("current marker") << QVariant(6) << false;
    }

    void resetRule()
    {
        QFETCH(QVariant, resetFlag);
        QFETCH(bool, cleared);
        {
            QSettings settings;
            if (resetFlag.isValid())
                settings.setValue(QStringLiteral("ResetFlag"), resetFlag);
            settings.setValue(QStringLiteral("R75/PageID"), 3);
            settings.setValue(QStringLiteral("R75/R75_Live_Workspace"), QStringLiteral("Studio"));
            settings.setValue(QStringLiteral("Language"), QStringLiteral("Klingon"));
            settings.setValue(QStringLiteral("AutoSaveWorkspace"), false);
        }
        QVERIFY(subject.initialiseSettings());

        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("ResetFlag")).toInt(), 6);
        QCOMPARE(settings.contains(QStringLiteral("R75/PageID")), !cleared);
        QCOMPARE(settings.contains(QStringLiteral("R75/R75_Live_Workspace")), !cleared);
        QCOMPARE(settings.value(QStringLiteral("Language")).toString(),
                 cleared ? defaultLanguage() : QStringLiteral("Klingon"));
        QCOMPARE(settings.value(QStringLiteral("AutoSaveWorkspace")).toBool(), cleared);
    }

    void defaultsAreWrittenOnlyWhereMissing()
    {
        QVERIFY(subject.initialiseSettings());
        {
            QSettings settings;
            QCOMPARE(settings.allKeys().size(), 7);
            QCOMPARE(settings.value(QStringLiteral("Language")).toString(), defaultLanguage());
            QCOMPARE(settings.value(QStringLiteral("ScaleFactor")).toDouble(), 1.5);
            for (const char* key : {"FollowSystemScale", "AutoStartOnBoot", "AutoCheckForUpdates", "AutoSaveWorkspace"})
                QVERIFY2(settings.value(QLatin1String(key)).toBool(), key);
            settings.setValue(QStringLiteral("ScaleFactor"), QStringLiteral("2.0"));
            settings.setValue(QStringLiteral("AutoStartOnBoot"), false);
            settings.remove(QStringLiteral("AutoCheckForUpdates"));
        }
        QVERIFY(subject.initialiseSettings());
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("ScaleFactor")).toString(), QStringLiteral("2.0"));
        QCOMPARE(settings.value(QStringLiteral("AutoStartOnBoot")).toBool(), false);
        QCOMPARE(settings.value(QStringLiteral("AutoCheckForUpdates")).toBool(), true);
    }

    void changeAnnouncesInOrder_data()
    {
        QTest::addColumn<bool>("language");
        QTest::addColumn<QString>("value");
        QTest::newRow("language") << true << "Chinese";
        QTest::newRow("scale factor") << false << "1.25";
    }

    void changeAnnouncesInOrder()
    {
        QFETCH(bool, language);
        QFETCH(QString, value);
        const QString key = language ? QStringLiteral("Language") : QStringLiteral("ScaleFactor");
        const QString modify = QStringLiteral("Modify") + key;
        const QString change = QStringLiteral("Change") + key;

        RecordingObserver first(QStringLiteral("A"));
        RecordingObserver second(QStringLiteral("B"));
        subject.addObserver(&first).addObservers({&second, &first});

        AppSettingsSubject& returned = language ? subject.changeLanguage(value) : subject.changeScaleFactor(value);
        QCOMPARE(&returned, &subject);
        const QStringList expected = {
            QStringLiteral("signal:(AppSettings,%1,%2)").arg(modify, value),
            QStringLiteral("signal:(AppSettings,%1,1)").arg(change),
            QStringLiteral("A:(,%1,%2)").arg(key, value),
            QStringLiteral("B:(,%1,%2)").arg(key, value),
            QStringLiteral("A:(,%1,%2)").arg(key, value),
            QStringLiteral("signal:(AppSettings,%1,0)").arg(change),
        };
        QCOMPARE(gEvents, expected);
        QCOMPARE(QSettings().value(key).toString(), value);
        QCOMPARE(first.appSetting(key).toString(), value);
    }

    void changeWithoutObserversStillWritesAndAnnounces()
    {
        RecordingObserver gone(QStringLiteral("Gone"));
        subject.addObserver(&gone).clearObservers();
        subject.changeLanguage(QStringLiteral("English")).changeLanguage(QStringLiteral("English"));
        const QStringList once = {QStringLiteral("signal:(AppSettings,ModifyLanguage,English)"),
                                  QStringLiteral("signal:(AppSettings,ChangeLanguage,1)"),
                                  QStringLiteral("signal:(AppSettings,ChangeLanguage,0)")};
        QCOMPARE(gEvents, once + once);
        QCOMPARE(QSettings().value(QStringLiteral("Language")).toString(), QStringLiteral("English"));
    }

    // Writing a value already stored leaves the settings file alone (it is replaced on
    // every write); the change is announced all the same.
    void unchangedValueLeavesTheFileAlone()
    {
        const QString file = QSettings().fileName();
        subject.changeLanguage(QStringLiteral("Chinese"));
        const auto inode = [&file] {
            struct stat info = {};
            return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : ino_t(0);
        };
        const ino_t written = inode();
        QVERIFY(written != 0);
        gEvents.clear();
        subject.changeLanguage(QStringLiteral("Chinese"));
        QCOMPARE(inode(), written);
        QCOMPARE(gEvents.size(), 3);
        subject.changeLanguage(QStringLiteral("English"));
        QVERIFY(inode() != written);
        QCOMPARE(QSettings().value(QStringLiteral("Language")).toString(), QStringLiteral("English"));
    }

    void appSettingOfAMissingKeyIsInvalid()
    {
        RecordingObserver observer(QStringLiteral("A"));
        QVERIFY(!observer.appSetting(QStringLiteral("NeverWritten")).isValid());
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstAppSettingsSubject)
#include "tst_AppSettingsSubject.moc"
