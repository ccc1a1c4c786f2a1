#include "mainwindow/MainWindowFixture.h"

#include "app/AppSettingsSubject.h"
#include "app/AutoStartManager.h"
#include "app/WorkspaceSubject.h"
#include "connector/DeviceConnector.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget8.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "sections/FieldHeadS1M1.h"
#include "strips/input/InputS1M1.h"
#include "support/TestMain.h"
#include "support/preload/ReadFailure.h"
#include "widgets/controls/ComboBoxS1M1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>

#include <cerrno>

// What the window says of a file the program cannot read: the settings file (read before
// any window, said once in the run, by the first window: the device window, or the device
// connector) and a workspace chosen in the header's list (not opened: the list shows again the
// workspace that stays open) or remembered for the page (a new one is opened in its place).
// Reads are made to fail at the system call (support/preload/SignalAtCall.c, linked into this
// program); runs that need a start of their own are this program started again.
using namespace MainWindowFixture;

namespace {
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray kSettings = "[General]\nLanguage=Chinese\nResetFlag=6\nScaleFactor=1.75\n\n[R75]\nKeptByHand=yes\n";

QString role()
{
    return qEnvironmentVariable("DECKHAND_TEST_ROLE");
}

// The title of the notice that the settings cannot be read, in the language the program uses.
QString settingsReadTitle()
{
    return AppSettingsSubject::language() == QLatin1String("Chinese") ? QStringLiteral("设置无法读取")
                                                                      : QStringLiteral("Settings cannot be read");
}

// The notices on the screen whose title is title.
QList<MessageBoxWidget8*> shownNotices(const QString& title)
{
    QList<MessageBoxWidget8*> shown;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* body = qobject_cast<MessageBoxWidget8*>(widget); body && body->isVisible() && body->title() == title)
            shown.append(body);
    return shown;
}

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
        // A start with settings that can be read, in a folder of its own.
        if (role() == QLatin1String("remembered")) {
            QVERIFY(prepareProcess());
            return;
        }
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

    // Without a device the connector is the first window shown, and says it once; a device
    // window that takes its place says it only where the connector's notice was still open
    // (it goes over to that window), and never a second time.
    void settingsThatCannotBeReadAreToldByTheConnector_data()
    {
        QTest::addColumn<bool>("closedFirst");
        QTest::newRow("closed on the connector") << true;
        QTest::newRow("open as the device connects") << false;
    }

    void settingsThatCannotBeReadAreToldByTheConnector()
    {
        QFETCH(bool, closedFirst);
        if (role() != QLatin1String("connector")) {
            QVERIFY(TestEnvironment::passesAgain(QStringLiteral("connector")));
            return;
        }
        const QString title = settingsReadTitle();
        QCOMPARE(shownNotices(title).size(), 0);
        DeviceConnector connector;
        connector.showSeries(
            QStringLiteral("SeriesR"),
            {{QStringLiteral("R75"), DeviceUsbId{QStringLiteral("0x152A"), QStringLiteral("0x875C")}}});
        QTRY_COMPARE_WITH_TIMEOUT(shownNotices(title).size(), 1, 10000);
        MessageBoxWidget8* said = shownNotices(title).constFirst();
        QCOMPARE(said->window()->parentWidget(), &connector);
        QCOMPARE(said->detail(), QDir::toNativeSeparators(AppSettingsSubject::filePath()));
        QVERIFY2(said->note().contains(AppSettingsSubject::readFailure()), qPrintable(said->note()));
        QPointer<QWidget> box = said->window();
        if (closedFirst) {
            said->findChild<QPushButton*>(QStringLiteral("PushButtonOk"))->click();
            QTRY_VERIFY_WITH_TIMEOUT(!box, 10000);
        }

        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(2);
        QTRY_VERIFY_WITH_TIMEOUT(
            connector.mainWindow() && connector.mainWindow()->isVisible() && !connector.isVisible(), 30000);
        MainWindow_Base* window = connector.mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (closedFirst) {
            // The window asked as it was made, long before it was shown.
            QCoreApplication::processEvents();
            QVERIFY(!window->workspaceNotice());
            QCOMPARE(shownNotices(title).size(), 0);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!box, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(noticeBody(*window) && window->workspaceNotice()->isVisible(), 10000);
            QCOMPARE(noticeBody(*window)->title(), title);
            QVERIFY2(noticeBody(*window)->note().contains(AppSettingsSubject::readFailure()),
                     qPrintable(noticeBody(*window)->note()));
            QCOMPARE(shownNotices(title).size(), 1);
            QVERIFY(closeNotice(*window));
            QCoreApplication::processEvents();
            QCOMPARE(shownNotices(title).size(), 0);
        }
        QCOMPARE(readAll(AppSettingsSubject::filePath()), kSettings);
        QVERIFY(!QFileInfo::exists(AutoStartManager::entryPath()));
    }

    // The page opens with its remembered workspace, whose file cannot be read: it is not opened
    // and it is said once; the page opens a new workspace, as it does when none is remembered,
    // shows its strips, and the list names the workspace that is open. The file keeps its
    // bytes.
    void rememberedWorkspaceThatCannotBeReadGivesWayToANewOne()
    {
        const QString live = QDir::current().absoluteFilePath(QStringLiteral("Workspace/R75/Live"));
        const QString remembered = live + QStringLiteral("/R75_Live_Remembered.ini");
        const QByteArray text = "[ConfigFileHeader]\nDeviceName=R75_Live\nCreateUser=alice\n"
                                "CreateDate=2020-02-02 02:02:02\n\n[Input_IN1]\nGain=7\n";
        if (role() != QLatin1String("remembered")) {
            const QString config = TestEnvironment::root() + QStringLiteral("/remembered-config");
            const QString settings = QStringLiteral("%1/%2/%3.conf")
                                         .arg(config, QLatin1String(AppSettingsSubject::organizationName()),
                                              QLatin1String(AppSettingsSubject::applicationName()));
            QDir().mkpath(QFileInfo(settings).absolutePath());
            QDir().mkpath(live);
            for (const auto& [path, bytes] :
                 {std::pair{settings, QByteArray("[General]\nLanguage=English\nResetFlag=6\n\n[R75]\n"
                                                 "R75_Live_Workspace=Remembered\n")},
                  std::pair{remembered, text}}) {
                QFile out(path);
                QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
                QCOMPARE(out.write(bytes), qint64(bytes.size()));
            }
            QVERIFY(TestEnvironment::passesAgain(QStringLiteral("remembered"),
                                                 {{QStringLiteral("XDG_CONFIG_HOME"), config}}));
            QCOMPARE(readAll(remembered), text);
            return;
        }
        QCOMPARE(AppSettingsSubject::value(QStringLiteral("R75/R75_Live_Workspace")).toString(),
                 QStringLiteral("Remembered"));
        WorkspaceSubject& store = WorkspaceSubject::instance();
        QVERIFY(!store.isBound());
        QSignalSpy told(&store, &WorkspaceSubject::workspaceUnreadable);
        deckhand_fail_reads_below(QFile::encodeName(QFileInfo(remembered).canonicalFilePath()).constData(), EIO);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("WorkspaceSubject //cannot read .*Remembered.*")));
        FakeHid::Device device = FakeHid::plug(EmulatedModel::R75);
        device->setAuthMode(2);
        MainWindow_R75 window;
        QSignalSpy reports(&window, &MainWindow_Base::attributeChanged);
        window.openDevice();
        QTRY_VERIFY_WITH_TIMEOUT(authSettled(reports, window), 30000);
        QCOMPARE(window.currentPage(), int(MainWindow_R75::PageLive));
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // A new workspace is open, and the list names it.
        QCOMPARE(told.count(), 1);
        QVERIFY(store.isBound());
        const QString open = QFileInfo(store.filePath()).completeBaseName().mid(store.filePrefix().size());
        QVERIFY2(!open.isEmpty() && open != QLatin1String("Remembered"), qPrintable(open));
        QVERIFY(QFileInfo(store.filePath()).isFile());
        QCOMPARE(window.form()->PageLiveFieldHead->findChild<ComboBoxS1M1*>(QStringLiteral("Workspace"))->currentText(),
                 open);
        QCOMPARE(AppSettingsSubject::value(QStringLiteral("R75/R75_Live_Workspace")).toString(), open);
        // The page shows its strips.
        QVERIFY(window.livePage().in1->isVisibleTo(&window));
        QVERIFY(window.livePage().inputs[MainWindow_R75::ChAUX]->isVisibleTo(&window));

        // Said once, with the file.
        QTRY_VERIFY_WITH_TIMEOUT(noticeBody(window) && window.workspaceNotice()->isVisible(), 10000);
        QCOMPARE(noticeBody(window)->title(), QStringLiteral("Workspace cannot be read"));
        QCOMPARE(noticeBody(window)->detail(), QDir::toNativeSeparators(remembered));
        QVERIFY(closeNotice(window));
        QCoreApplication::processEvents();
        QVERIFY(!window.workspaceNotice());
        QCOMPARE(told.count(), 1);
        deckhand_fail_reads_below(nullptr, 0);
        QCOMPARE(readAll(remembered), text);
    }
};

DECKHAND_TEST_MAIN(TstUnreadableInTheWindow)
#include "tst_UnreadableInTheWindow.moc"
