#include "support/HeldFlush.h"
#include "support/TestMain.h"

#include "app/IniFileWriter.h"
#include "app/IniText.h"
#include "platform/VerifiedFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <unistd.h>

namespace {
// The threads of this process.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

QVariant valueIn(const QString& path, const QString& key)
{
    QVariantMap values;
    if (IniText::readFile(path, &values) != IniText::FileRead::Read)
        return QVariant();
    return values.value(key);
}

QVariantMap gain(int value)
{
    return {{QStringLiteral("Input_IN1/Gain"), value}};
}
} // namespace

// The writer's own rules: values handed over again replace those queued, values taken back
// are not written, a write given up does not take its file's name, results come back on the
// owner's thread, and a writer let go or stopped while the disk holds its write neither
// touches what went with it nor writes one file from two threads.
class TstIniFileWriter : public QObject
{
    Q_OBJECT

private:
    int mCounter = 0;
    QString mFolder;

    QString path(const QString& name) const { return mFolder + QLatin1Char('/') + name + QStringLiteral(".ini"); }

private slots:
    void init()
    {
        mFolder = QDir::current().absoluteFilePath(QStringLiteral("W%1").arg(++mCounter));
        QVERIFY(QDir().mkpath(mFolder));
    }

    void resultsComeBackOnTheOwnersThread()
    {
        IniFileWriter writer;
        QThread* const owner = QThread::currentThread();
        // Whether each notice came on the owner's thread: a thread's pointer is not kept, as
        // the writer's thread may be gone by the time it would be looked at.
        std::atomic<int> notices{0};
        std::atomic<int> elsewhere{0};
        QList<IniFileWriter::Result> results;
        std::mutex resultsMutex;
        // Called where the signal is emitted.
        connect(
            &writer, &IniFileWriter::landed, this,
            [&] {
                ++notices;
                if (QThread::currentThread() != owner)
                    ++elsewhere;
                const QList<IniFileWriter::Result> taken = writer.takeResults();
                std::lock_guard<std::mutex> lock(resultsMutex);
                results << taken;
            },
            Qt::DirectConnection);
        const quint64 serial = writer.post(path(QStringLiteral("Desk")), gain(3));
        const auto resultCount = [&] {
            std::lock_guard<std::mutex> lock(resultsMutex);
            return results.size();
        };
        QTRY_COMPARE_WITH_TIMEOUT(resultCount(), 1, 30000);
        QVERIFY(writer.wait(QString(), QDeadlineTimer(30000)));
        QVERIFY2(elsewhere.load() == 0,
                 qPrintable(QStringLiteral("%1 of %2 notices of results (landed) came on a thread other than the "
                                           "writer's owner's")
                                .arg(elsewhere.load())
                                .arg(notices.load())));
        QCOMPARE(results.at(0).serial, serial);
        QVERIFY(results.at(0).written);
        QCOMPARE(results.at(0).stamp, IniFileWriter::stampOf(path(QStringLiteral("Desk"))));
        QCOMPARE(valueIn(path(QStringLiteral("Desk")), QStringLiteral("Input_IN1/Gain")).toInt(), 3);
    }

    // While the writer's thread is held by the write of another file, values for Second are
    // queued: handed over again they replace those (one write, the last values), taken back
    // they are not written.
    void queuedValues_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("writes"); // results for Second
        QTest::addColumn<int>("stored"); // its Gain on the disk, 0 for no file
        QTest::newRow("handed over again") << "again" << 1 << 3;
        QTest::newRow("taken back") << "dropped" << 0 << 0;
    }

    void queuedValues()
    {
        QFETCH(QString, way);
        QFETCH(int, writes);
        QFETCH(int, stored);
        HeldFlush disk("First.ini");
        IniFileWriter writer;
        writer.post(path(QStringLiteral("First")), gain(1));
        QTRY_COMPARE_WITH_TIMEOUT(disk.held(), 1, 30000);
        const QString second = path(QStringLiteral("Second"));
        quint64 last = writer.post(second, gain(1));
        if (way == QLatin1String("again")) {
            writer.post(second, gain(2));
            last = writer.post(second, gain(3));
        } else {
            QCOMPARE(writer.drop(second), QList<quint64>{last});
        }
        QCOMPARE(writer.busy(second), way == QLatin1String("again"));
        disk.release();
        QVERIFY(writer.wait(QString(), QDeadlineTimer(30000)));
        int seen = 0;
        for (const IniFileWriter::Result& result : writer.takeResults()) {
            if (result.path != second)
                continue;
            ++seen;
            QCOMPARE(result.serial, last);
            QVERIFY(result.written);
        }
        QCOMPARE(seen, writes);
        QCOMPARE(valueIn(second, QStringLiteral("Input_IN1/Gain")).toInt(), stored);
    }

    // A write given up while the disk holds it does not replace what is written there
    // meanwhile, and its result says it was given up.
    void abandonedWriteLeavesTheFile()
    {
        const QString desk = path(QStringLiteral("Desk"));
        HeldFlush disk("Desk.ini", 1);
        IniFileWriter writer;
        const quint64 serial = writer.post(desk, gain(1));
        QTRY_COMPARE_WITH_TIMEOUT(disk.held(), 1, 30000);
        QCOMPARE(writer.abandon(desk), QList<quint64>{serial});
        QVERIFY(IniFileWriter::write(desk, gain(2)));
        disk.release();
        QVERIFY(writer.wait(desk, QDeadlineTimer(30000)));
        const QList<IniFileWriter::Result> results = writer.takeResults();
        QCOMPARE(results.size(), 1);
        QVERIFY(!results.at(0).written);
        QVERIFY2(results.at(0).why.contains(QStringLiteral("given up")) && results.at(0).why.contains(desk),
                 qPrintable(results.at(0).why));
        QCOMPARE(valueIn(desk, QStringLiteral("Input_IN1/Gain")).toInt(), 2);
    }

    // A writer destroyed while the disk holds its write: the write ends later, on its own,
    // and its thread with it, touching nothing that went with the writer (the address
    // sanitizer's run sees that); the file is written whole.
    void writerDestroyedWithAHeldWrite()
    {
        const QString desk = path(QStringLiteral("Desk"));
        const int threads = threadCount();
        HeldFlush disk("Desk.ini");
        auto writer = std::make_unique<IniFileWriter>();
        writer->post(desk, gain(4));
        QTRY_COMPARE_WITH_TIMEOUT(disk.held(), 1, 30000);
        writer.reset();
        disk.release();
        QTRY_COMPARE_WITH_TIMEOUT(valueIn(desk, QStringLiteral("Input_IN1/Gain")).toInt(), 4, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(threadCount() <= threads, 30000);
        // A notice of the result, had one been sent, would arrive now.
        QCoreApplication::processEvents();
    }

    // After a stop that did not end in time, values handed over are written by the thread
    // let go once its held write has ended, never beside it: the last values land last.
    void postAfterAStopThatTimedOut()
    {
        const QString desk = path(QStringLiteral("Desk"));
        const int threads = threadCount();
        HeldFlush disk("Desk.ini", 1);
        IniFileWriter writer;
        const quint64 first = writer.post(desk, gain(1));
        QTRY_COMPARE_WITH_TIMEOUT(disk.held(), 1, 30000);
        writer.stop(QDeadlineTimer(200));
        const quint64 second = writer.post(desk, gain(2));
        // The second values wait for the held write: the wait ends by its bound.
        QVERIFY(!writer.wait(desk, QDeadlineTimer(2000)));
        disk.release();
        QVERIFY(writer.wait(desk, QDeadlineTimer(30000)));
        QCOMPARE(disk.mostAtOnce(), 1);
        QList<quint64> landed;
        for (const IniFileWriter::Result& result : writer.takeResults()) {
            QVERIFY(result.written);
            landed << result.serial;
        }
        QCOMPARE(landed, (QList<quint64>{first, second}));
        QCOMPARE(valueIn(desk, QStringLiteral("Input_IN1/Gain")).toInt(), 2);
        QVERIFY(writer.wait(QString(), QDeadlineTimer(30000)));
        QTRY_VERIFY_WITH_TIMEOUT(threadCount() <= threads, 30000);
    }
};

DECKHAND_TEST_GUILESS_MAIN(TstIniFileWriter)
#include "tst_IniFileWriter.moc"
