#include "mainwindow/MainWindowFixture.h"

#include "app/AppSettingsSubject.h"
#include "app/AutoStartManager.h"
#include "app/WorkspaceSubject.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget8.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "sections/FieldHeadS1M1.h"
#include "support/TestMain.h"
#include "support/preload/ReadFailure.h"
#include "widgets/controls/ComboBoxS1M1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>

#include <cerrno>

// What the window says of a file the program cannot read: the settings file (read before
// any window, said once in the run, by the first window) and a workspace chosen in the
// header's list (not opened: the list shows again the workspace that stays open). Reads are
// made to fail at the system call (support/preload/SignalAtCall.c, linked into this program).
using namespace MainWindowFixture;

namespace {
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray kSettings = "[General]\nLanguage=Chinese\nResetFlag=6\nScaleFactor=1.75\n\n[R75]\nKeptByHand=yes\n";
} // namespace

class TstUnreadableInTheWindow : public QObject
{
    Q_OBJECT

private:
    static MessageBoxWidget8* noticeBody(MainWindow_Base& window)
    {
        return window.workspaceNotice() ? qobject_cast<MessageBoxWidget8*>(window.workspaceNotice()->centralWidget())
                                        : nullptr;
    }

    static bool closeNotice(MainWindow_Base& window)
    {
        window.workspaceNotice()->findChild<QPushButton*>(QStringLiteral("PushButtonOk"))->click();
        return QTest::qWaitFor([&window] { return !window.workspaceNotice(); }, 10000);
    }

private slots:
    void initTestCase()
    {
        // The settings are read once a run, before any window: here, with their reads failing.
        const QString file = AppSettingsSubject::filePath();
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(kSettings), qint64(kSettings.size()));
        out.close();
        deckhand_fail_reads_below(QFile::encodeName(QFileInfo(file).canonicalFilePath()).constData(), EIO);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("AppSettingsSubject //cannot read .*")));
        QCOMPARE(AppSettingsSubject::scaleFactor(), AppSettingsSubject::DefaultScaleFactor);
        deckhand_fail_reads_below(nullptr, 0);
        QVERIFY(!AppSettingsSubject::readFailure().isEmpty());
        QVERIFY(prepareProcess());
    }

    // The first window says it, with the file and the reason; a later one does not; the file
    // keeps its bytes whatever the windows change.
    void settingsThatCannotBeReadAreToldOnce()
    {
        const QString file = AppSettingsSubject::filePath();
        {
            MainWindow_R75 window;
            window.setPage(MainWindow_R75::PageLive);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_VERIFY_WITH_TIMEOUT(noticeBody(window) && window.workspaceNotice()->isVisible(), 10000);
            MessageBoxWidget8* body = noticeBody(window);
            QCOMPARE(body->title(), AppSettingsSubject::language() == QLatin1String("Chinese")
                                        ? QStringLiteral("设置无法读取")
                                        : QStringLiteral("Settings cannot be read"));
            QCOMPARE(body->detail(), QDir::toNativeSeparators(file));
            QVERIFY2(body->note().contains(AppSettingsSubject::readFailure()), qPrintable(body->note()));
            QVERIFY(closeNotice(window));
            window.setPage(MainWindow_R75::PageProf);
            QVERIFY(!AppSettingsSubject::saveStore());
        }
        MainWindow_R75 second;
        second.setPage(MainWindow_R75::PageLive);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        QCoreApplication::processEvents();
        QVERIFY(!second.workspaceNotice());
        QCOMPARE(readAll(file), kSettings);
        // A run on the defaults leaves the auto-start entry as the user's settings left it.
        QVERIFY(!QFileInfo::exists(AutoStartManager::entryPath()));
    }

    // A workspace chosen in the list whose file cannot be read is not opened: the window says
    // so once, with its file and the reason, and the list shows the workspace that stays open.
    void workspaceThatCannotBeReadIsNotOpened()
    {
        MainWindow_R75 window;
        window.setPage(MainWindow_R75::PageLive);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WorkspaceSubject& store = WorkspaceSubject::instance();
        QVERIFY(store.isBound());
        const QString open = store.filePath();
        FieldHeadS1M1* head = window.form()->PageLiveFieldHead;
        auto* list = head->findChild<ComboBoxS1M1*>(QStringLiteral("Workspace"));
        QVERIFY(list);
        const QString shownBefore = list->currentText();
        const QString gone = store.workspacePath(QStringLiteral("Gone"));
        const QByteArray text = "[ConfigFileHeader]\nDeviceName=R75_Live\nCreateUser=alice\n"
                                "CreateDate=2020-02-02 02:02:02\n";
        {
            QFile out(gone);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(text);
        }
        QSignalSpy told(&store, &WorkspaceSubject::workspaceUnreadable);
        deckhand_fail_reads_below(QFile::encodeName(QFileInfo(gone).canonicalFilePath()).constData(), EIO);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("WorkspaceSubject //cannot read .*Gone.*")));
        selectorReports(head, QStringLiteral("ItemChanged"), QStringLiteral("Gone"));
        deckhand_fail_reads_below(nullptr, 0);
        QCOMPARE(told.count(), 1);
        QCOMPARE(store.filePath(), open);
        QCOMPARE(list->currentText(), shownBefore);
        QTRY_VERIFY_WITH_TIMEOUT(noticeBody(window) && window.workspaceNotice()->isVisible(), 10000);
        MessageBoxWidget8* body = noticeBody(window);
        QCOMPARE(body->title(), AppSettingsSubject::language() == QLatin1String("Chinese")
                                    ? QStringLiteral("工作区无法读取")
                                    : QStringLiteral("Workspace cannot be read"));
        QCOMPARE(body->detail(), QDir::toNativeSeparators(QFileInfo(gone).absoluteFilePath()));
        QVERIFY(closeNotice(window));
        QCOMPARE(readAll(gone), text);
    }
};

DECKHAND_TEST_MAIN(TstUnreadableInTheWindow)
#include "tst_UnreadableInTheWindow.moc"
