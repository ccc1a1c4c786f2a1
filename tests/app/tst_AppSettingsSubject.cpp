#include "support/TestMain.h"

#include "app/AppSettingsObserver.h"
#include "app/AppSettingsSubject.h"

#include <QHash>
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

    void scaleFactorIsReadAsAFloatWithOneFallback_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<float>("factor");
        QTest::newRow("missing") << QVariant() << 1.5f;
        QTest::newRow("default as written") << QVariant(1.5) << 1.5f;
        QTest::newRow("text") << QVariant(QStringLiteral("1.25")) << 1.25f;
        QTest::newRow("whole number") << QVariant(QStringLiteral("1")) << 1.0f;
        QTest::newRow("not exact in binary") << QVariant(QStringLiteral("1.4")) << 1.4f;
        QTest::newRow("largest") << QVariant(QStringLiteral("10")) << 10.0f;
        QTest::newRow("no number") << QVariant(QStringLiteral("large")) << 1.5f;
        QTest::newRow("empty") << QVariant(QString()) << 1.5f;
        QTest::newRow("zero") << QVariant(QStringLiteral("0")) << 1.5f;
        QTest::newRow("negative") << QVariant(QStringLiteral("-1.5")) << 1.5f;
        QTest::newRow("too large") << QVariant(QStringLiteral("10.5")) << 1.5f;
        QTest::newRow("not a number") << QVariant(QStringLiteral("nan")) << 1.5f;
        QTest::newRow("infinite") << QVariant(QStringLiteral("inf")) << 1.5f;
    }

    void scaleFactorIsReadAsAFloatWithOneFallback()
    {
        QFETCH(QVariant, stored);
        QFETCH(float, factor);
        if (stored.isValid())
            QSettings().setValue(QStringLiteral("ScaleFactor"), stored);
        // Exact: the bits of the float read, not a fuzzy comparison.
        QCOMPARE(qFloatDistance(AppSettingsSubject::scaleFactor(), factor), quint32(0));
        // Reading never writes.
        QCOMPARE(QSettings().contains(QStringLiteral("ScaleFactor")), stored.isValid());
    }

    void booleanSettings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("expected");
        for (const char* key : {"FollowSystemScale", "AutoStartOnBoot", "AutoCheckForUpdates", "AutoSaveWorkspace"}) {
            QTest::addRow("%s missing", key) << key << QVariant() << true;
            QTest::addRow("%s false", key) << key << QVariant(false) << false;
            QTest::addRow("%s true", key) << key << QVariant(true) << true;
        }
        QTest::newRow("text false") << "AutoSaveWorkspace" << QVariant(QStringLiteral("false")) << false;
        QTest::newRow("text 0") << "AutoSaveWorkspace" << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("text TRUE") << "AutoCheckForUpdates" << QVariant(QStringLiteral("TRUE")) << true;
        QTest::newRow("no boolean") << "AutoCheckForUpdates" << QVariant(QStringLiteral("off")) << true;
    }

    void booleanSettings()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(bool, expected);
        if (stored.isValid())
            QSettings().setValue(key, stored);
        const QHash<QString, bool (*)()> readers{
            {QStringLiteral("FollowSystemScale"), &AppSettingsSubject::followSystemScale},
            {QStringLiteral("AutoStartOnBoot"), &AppSettingsSubject::autoStartOnBoot},
            {QStringLiteral("AutoCheckForUpdates"), &AppSettingsSubject::autoCheckForUpdates},
            {QStringLiteral("AutoSaveWorkspace"), &AppSettingsSubject::autoSaveWorkspace},
        };
        QCOMPARE(readers.value(key)(), expected);
    }

    void autoCheckIsStoredAsABoolean()
    {
        AppSettingsSubject::setAutoCheckForUpdates(false);
        QCOMPARE(QSettings().value(QStringLiteral("AutoCheckForUpdates")).toBool(), false);
        QVERIFY(!AppSettingsSubject::autoCheckForUpdates());
        AppSettingsSubject::setAutoCheckForUpdates(true);
        QCOMPARE(QSettings().value(QStringLiteral("AutoCheckForUpdates")).toBool(), true);
        QVERIFY(AppSettingsSubject::autoCheckForUpdates());
    }

    // The two languages the application has texts for are read as stored; anything else
    // reads as English, and reading never writes.
    void languageReadsAsEnglishUnlessKnown_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("language");
        QTest::newRow("missing") << QVariant() << "English";
        QTest::newRow("English") << QVariant(QStringLiteral("English")) << "English";
        QTest::newRow("Chinese") << QVariant(QStringLiteral("Chinese")) << "Chinese";
        QTest::newRow("unknown") << QVariant(QStringLiteral("Klingon")) << "English";
        QTest::newRow("other case") << QVariant(QStringLiteral("chinese")) << "English";
        QTest::newRow("empty") << QVariant(QString()) << "English";
        QTest::newRow("number") << QVariant(7) << "English";
    }

    void languageReadsAsEnglishUnlessKnown()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, language);
        QSettings().remove(QStringLiteral("Language"));
        if (stored.isValid())
            QSettings().setValue(QStringLiteral("Language"), stored);
        QCOMPARE(AppSettingsSubject::language(), language);
        QCOMPARE(QSettings().contains(QStringLiteral("Language")), stored.isValid());
    }

    void languageChangedIsReadBack()
    {
        subject.changeLanguage(QStringLiteral("Chinese"));
        QCOMPARE(AppSettingsSubject::language(), QStringLiteral("Chinese"));
        subject.changeLanguage(QStringLiteral("English"));
        QCOMPARE(AppSettingsSubject::language(), QStringLiteral("English"));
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
