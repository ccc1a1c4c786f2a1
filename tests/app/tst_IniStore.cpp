#include "support/HeldFlush.h"
#include "support/TestMain.h"

#include "app/IniFileWriter.h"
#include "app/IniStore.h"
#include "app/IniValues.h"
#include "app/IniWrites.h"

#include "app/IniText.h"
#include "platform/VerifiedFile.h"
#include <cmath>
#include <limits>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace {
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

class TstIniStore : public QObject
{
    Q_OBJECT

private:
    QString path() const { return QDir::current().absoluteFilePath(QStringLiteral("store.conf")); }

private slots:
    void init()
    {
        QFile::remove(path());
        QVERIFY(writeAll(path(), "[General]\nLanguage=English\n\n[R75]\nPageID=3\nPageLiveWidth=1650\n"));
    }

    void cleanup()
    {
        VerifiedFile::setWriteFunction(nullptr);
        VerifiedFile::setFlushFunction(nullptr);
    }

    // The file is read once, when the store is made: values are read from memory, and a
    // change made to the file from outside afterwards is not taken; the next write replaces
    // it with what the store holds.
    void fileIsReadOnce()
    {
        IniStore store(path());
        QCOMPARE(store.value(QStringLiteral("Language")).toString(), QStringLiteral("English"));
        QCOMPARE(store.value(QStringLiteral("R75/PageID")).toInt(), 3);
        QCOMPARE(store.allKeys(), (QStringList{"Language", "R75/PageID", "R75/PageLiveWidth"}));
        QVERIFY(!store.contains(QStringLiteral("Missing")));
        QCOMPARE(store.value(QStringLiteral("Missing"), 7).toInt(), 7);

        QVERIFY(writeAll(path(), "[General]\nLanguage=Chinese\n"));
        QCOMPARE(store.value(QStringLiteral("Language")).toString(), QStringLiteral("English"));
        store.setValue(QStringLiteral("R75/PageID"), 4);
        QVERIFY(store.writeNowAndWait(QDeadlineTimer(30000)));
        QCOMPARE(readAll(path()), QByteArray("[General]\nLanguage=English\n\n[R75]\nPageID=4\nPageLiveWidth=1650\n"));
        QVERIFY(!store.isDirty());
    }

    // A value the store holds already, as a number, a truth value or a text that the file
    // gives as the same text, writes nothing: the file keeps its inode and time.
    void unchangedValueWritesNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("same text") << "Language" << QVariant(QStringLiteral("English"));
        QTest::newRow("number read as text") << "R75/PageID" << QVariant(3);
        QTest::newRow("width as a number") << "R75/PageLiveWidth" << QVariant(1650);
    }

    void unchangedValueWritesNothing()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        IniStore store(path());
        QSignalSpy written(&store, &IniStore::written);
        const QByteArray stamp = IniFileWriter::stampOf(path());
        store.setValue(key, value);
        store.setValue(key, value);
        QVERIFY(!store.isDirty());
        QVERIFY(store.writeNowAndWait(QDeadlineTimer(30000)));
        QCOMPARE(written.count(), 0);
        QCOMPARE(IniFileWriter::stampOf(path()), stamp);
        // A value that differs is written.
        store.setValue(key, QStringLiteral("other"));
        QVERIFY(store.isDirty());
        QVERIFY(store.writeNowAndWait(QDeadlineTimer(30000)));
        QCOMPARE(written.count(), 1);
        QVERIFY(IniFileWriter::stampOf(path()) != stamp);
    }

    // The changes of a burst become one write.
    void burstIsOneWrite()
    {
        IniStore store(path(), 60000);
        QSignalSpy written(&store, &IniStore::written);
        for (int i = 0; i < 100; ++i)
            store.setValue(QStringLiteral("Window/Splitter%1").arg(i % 10), i);
        QVERIFY(store.writeNowAndWait(QDeadlineTimer(30000)));
        QCOMPARE(written.count(), 1);
        QVariantMap values;
        QCOMPARE(IniText::readFile(path(), &values), IniText::FileRead::Read);
        QCOMPARE(values.value(QStringLiteral("Window/Splitter9")).toInt(), 99);
        QCOMPARE(values.value(QStringLiteral("R75/PageID")).toInt(), 3);
    }

    // A burst that goes on longer than the interval is written while it goes on: later
    // changes do not put the write off.
    void longBurstIsWrittenWhileItGoesOn()
    {
        IniStore store(path(), 200);
        QSignalSpy written(&store, &IniStore::written);
        QElapsedTimer clock;
        clock.start();
        int step = 0;
        // Changes 20 ms apart for at least 3 s, and on until a write has landed (bounded).
        while ((clock.elapsed() < 3000 || written.isEmpty()) && clock.elapsed() < 60000) {
            store.setValue(QStringLiteral("Window/Drag"), ++step);
            QTest::qWait(20);
        }
        QVERIFY2(!written.isEmpty(), "nothing was written while the changes went on");
        QVERIFY(store.writeNowAndWait(QDeadlineTimer(30000)));
        QVariantMap values;
        QCOMPARE(IniText::readFile(path(), &values), IniText::FileRead::Read);
        QCOMPARE(values.value(QStringLiteral("Window/Drag")).toInt(), step);
    }

    // Removing a group removes the keys below it, and only those.
    void removeTakesKeysBelow()
    {
        IniStore store(path());
        store.setValue(QStringLiteral("R75X/Other"), 1);
        store.remove(QStringLiteral("R75"));
        QCOMPARE(store.allKeys(), (QStringList{"Language", "R75X/Other"}));
        QVERIFY(store.writeNowAndWait(QDeadlineTimer(30000)));
        QCOMPARE(readAll(path()), QByteArray("[General]\nLanguage=English\n\n[R75X]\nOther=1\n"));
        store.remove(QStringLiteral("Nothing"));
        QVERIFY(!store.isDirty());
    }

    // A write that fails leaves the file as it was, is told once with the file and the
    // reason until a write succeeds, and keeps the values for the next write.
    void failedWriteIsToldOnceAndKept()
    {
        const QByteArray old = readAll(path());
        IniStore store(path());
        QSignalSpy failed(&store, &IniStore::writeFailed);
        VerifiedFile::setWriteFunction([](int, const char*, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        });
        store.setValue(QStringLiteral("Language"), QStringLiteral("Chinese"));
        QVERIFY(!store.writeNowAndWait(QDeadlineTimer(30000)));
        store.setValue(QStringLiteral("R75/PageID"), 4);
        QVERIFY(!store.writeNowAndWait(QDeadlineTimer(30000)));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), path());
        QVERIFY2(failed.at(0).at(1).toString().contains(qt_error_string(ENOSPC)),
                 qPrintable(failed.at(0).at(1).toString()));
        QCOMPARE(readAll(path()), old);
        QVERIFY(store.isDirty());

        // Room again: the next write holds both.
        VerifiedFile::setWriteFunction(nullptr);
        QVERIFY(store.writeNowAndWait(QDeadlineTimer(30000)));
        QVariantMap values;
        QCOMPARE(IniText::readFile(path(), &values), IniText::FileRead::Read);
        QCOMPARE(values.value(QStringLiteral("Language")).toString(), QStringLiteral("Chinese"));
        QCOMPARE(values.value(QStringLiteral("R75/PageID")).toInt(), 4);

        // Once a write has succeeded, the next failure is told again.
        VerifiedFile::setWriteFunction([](int, const char*, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        });
        store.setValue(QStringLiteral("Language"), QStringLiteral("English"));
        QVERIFY(!store.writeNowAndWait(QDeadlineTimer(30000)));
        QCOMPARE(failed.count(), 2);
    }

    // Two values are the same in the file exactly when they are written as the same text,
    // whether their types agree (a quick comparison) or not (their texts compared).
    void sameInFileIsTheTextWritten_data()
    {
        QTest::addColumn<QVariant>("held");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("same");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("equal floats") << QVariant(0.1f) << QVariant(0.1f) << true;
        QTest::newRow("floats a step apart") << QVariant(0.1f) << QVariant(std::nextafter(0.1f, 1.0f)) << false;
        QTest::newRow("not-a-number twice") << QVariant(nan) << QVariant(nan) << true;
        QTest::newRow("minus zero and zero") << QVariant(-0.0) << QVariant(0.0) << true;
        QTest::newRow("two texts") << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("b")) << false;
        QTest::newRow("a number and its text") << QVariant(QStringLiteral("3")) << QVariant(3) << true;
        QTest::newRow("a truth value and its text") << QVariant(QStringLiteral("true")) << QVariant(true) << true;
        QTest::newRow("lists of the same numbers")
            << QVariant(QVariantList{1, 2}) << QVariant(QStringList{"1", "2"}) << true;
    }

    void sameInFileIsTheTextWritten()
    {
        QFETCH(QVariant, held);
        QFETCH(QVariant, value);
        QFETCH(bool, same);
        QCOMPARE(IniValues::sameInFile(held, value), same);
        QCOMPARE(IniValues::sameInFile(value, held), same);
    }

    // Waiting for a write the disk holds ends at the deadline; the write lands later.
    void settleIsBounded()
    {
        IniStore store(path());
        auto disk = std::make_unique<HeldFlush>();
        store.setValue(QStringLiteral("Language"), QStringLiteral("Chinese"));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!store.writeNowAndWait(QDeadlineTimer(300)));
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(store.isDirty());
        disk->release();
        QVERIFY(store.writeNowAndWait(QDeadlineTimer(30000)));
        QVERIFY(readAll(path()).contains("Language=Chinese"));
    }
    // A gathered write that finds its file busy waits for the write under way, whoever made
    // it: a write made at once with no store (left to land, or given up), or the store's own
    // write given up. Once that write has ended the store hands its values over, without
    // another change: the disk lets go only after the gathered write had fallen due.
    void gatheredWriteWaitingForTheFileIsMadeOnceItIsFree_data()
    {
        QTest::addColumn<QString>("busy");
        QTest::addColumn<bool>("givenUp");
        QTest::newRow("a write made at once, left to land") << "at once" << false;
        QTest::newRow("a write made at once, given up") << "at once" << true;
        QTest::newRow("the store's own write, given up") << "own" << true;
    }

    void gatheredWriteWaitingForTheFileIsMadeOnceItIsFree()
    {
        QFETCH(QString, busy);
        QFETCH(bool, givenUp);
        const QString file = QDir::current().absoluteFilePath(QStringLiteral("waits.conf"));
        QVERIFY(writeAll(file, "[General]\nLanguage=English\n"));
        IniWrites writes(QStringLiteral("Waits"),
                         givenUp ? IniWrites::LateWrite::GivenUp : IniWrites::LateWrite::LeftToLand);
        const QVariantMap read{{QStringLiteral("Language"), QStringLiteral("English")}};
        IniStore store(writes, file, IniValues(read), {read, IniFileWriter::stampOf(file), {}},
                       IniStore::OutsideChanges::WrittenOver, 200);
        HeldFlush disk("waits.conf");
        // Said where the wait ends: for the store's own write, by the wait for the write under
        // way and by the wait for its values handed over behind it.
        const QRegularExpression saidLate(QStringLiteral("Waits //a write of .*waits\\.conf did not end in time"));
        for (int said = givenUp ? (busy == QLatin1String("own") ? 2 : 1) : 0; said > 0; --said)
            QTest::ignoreMessage(QtWarningMsg, saidLate);
        if (busy == QLatin1String("at once")) {
            const IniFileWriter::Result result =
                writes.writeNow(file, {{QStringLiteral("Language"), QStringLiteral("Chinese")}}, QDeadlineTimer(3000));
            QVERIFY(!result.written);
            QTRY_COMPARE_WITH_TIMEOUT(disk.held(), 1, 30000);
            store.setValue(QStringLiteral("R75/PageID"), 9);
        } else {
            store.setValue(QStringLiteral("R75/PageID"), 9);
            QTRY_COMPARE_WITH_TIMEOUT(disk.held(), 1, 30000);
            QVERIFY(!store.writeNowAndWait(QDeadlineTimer(300)));
        }
        // The gathered write falls due (a fifth of a second after the change, or after the
        // give-up) before a timer of five times as long, started after it, fires.
        QTimer due;
        due.setSingleShot(true);
        due.setInterval(1000);
        QSignalSpy passed(&due, &QTimer::timeout);
        due.start();
        QVERIFY(passed.wait(30000));
        QCOMPARE(disk.held(), 1);
        QVERIFY(!readAll(file).contains("PageID"));
        disk.release();
        QTRY_VERIFY2_WITH_TIMEOUT(readAll(file).contains("[R75]\nPageID=9\n"), readAll(file).constData(), 30000);
        QVERIFY(store.writeNowAndWait(QDeadlineTimer(30000)));
        QVERIFY(readAll(file).contains("Language=English\n"));
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstIniStore)
#include "tst_IniStore.moc"
