// The tests' reader of settings files sees what the file on disk holds: not what a settings
// object of this process has set and not yet written, and without writing that itself; also
// while the temporary folder cannot be used.
#include "support/TestMain.h"
#include "support/WorkspaceFileReader.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSettings>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("no file");
}

} // namespace

class TstWorkspaceFileReader : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatIsOnDisk_data()
    {
        QTest::addColumn<bool>("pending");    // newer values set and not yet written
        QTest::addColumn<bool>("tempUsable"); // the temporary folder can be used
        QTest::newRow("written") << false << true;
        QTest::newRow("newer values set, not yet written") << true << true;
        QTest::newRow("the temporary folder cannot be used") << true << false;
    }

    void readsWhatIsOnDisk()
    {
        QFETCH(bool, pending);
        QFETCH(bool, tempUsable);
        const QString path =
            QDir::current().absoluteFilePath(QStringLiteral("Workspace %1.ini").arg(QTest::currentDataTag()));
        // The store's settings object: it stays on the file while the reader reads it.
        QSettings store(path, QSettings::IniFormat);
        store.setValue(QStringLiteral("Input_IN1/GAIN"), 20);
        store.setValue(QStringLiteral("Compressor/Threshold"), QStringLiteral("-20"));
        store.sync();
        QCOMPARE(store.status(), QSettings::NoError);
        const QByteArray written = bytesOf(path);
        if (pending) {
            store.setValue(QStringLiteral("Input_IN1/GAIN"), 30);
            store.setValue(QStringLiteral("Ducking/Attack"), 250);
        }

        const QByteArray tmpdir = qgetenv("TMPDIR");
        const QString notAFolder = QDir::current().absoluteFilePath(QStringLiteral("not-a-folder"));
        const auto restore = qScopeGuard([&] {
            qputenv("TMPDIR", tmpdir);
            QFile::remove(notAFolder);
        });
        if (!tempUsable) {
            QFile file(notAFolder);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
            qputenv("TMPDIR", QFile::encodeName(notAFolder));
        }

        const WorkspaceFileReader reader(path);
        QVERIFY(reader.isValid());
        QVERIFY(reader.exists());
        QCOMPARE(reader.bytes(), written);
        QCOMPARE(reader.keys(), (QStringList{"Compressor/Threshold", "Input_IN1/GAIN"}));
        QCOMPARE(reader.value(QStringLiteral("Input_IN1/GAIN")).toString(), QStringLiteral("20"));
        QCOMPARE(reader.values().value(QStringLiteral("Compressor/Threshold")).toString(), QStringLiteral("-20"));
        QVERIFY(!reader.contains(QStringLiteral("Ducking/Attack")));
        // Reading wrote nothing: what was pending is still only the store's to write.
        QCOMPARE(bytesOf(path), written);
    }

    void missingFile()
    {
        const WorkspaceFileReader reader(QDir::current().absoluteFilePath(QStringLiteral("none.ini")));
        QVERIFY(!reader.isValid());
        QVERIFY(!reader.exists());
        QVERIFY(reader.keys().isEmpty());
        QVERIFY(!reader.value(QStringLiteral("Input_IN1/GAIN")).isValid());
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstWorkspaceFileReader)
#include "tst_WorkspaceFileReader.moc"
