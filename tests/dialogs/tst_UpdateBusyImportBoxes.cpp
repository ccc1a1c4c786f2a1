/*
 * Works the update offer, the busy box and the workspace import form as a user would, and checks
 * the texts they show and the attributeChanged signals they send. Child widgets are reached by
 * object name, so those names are part of what the tests fix. In the import form a path, typed or
 * chosen, is checked first; a file that passes yields the workspace name and enables the name
 * field, and Import then sends path and name as one text. The template files are made under
 * relative paths, so they land in the working folder of the run.
 */
#include "support/AttributeTriples.h"
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "dialogs/MessageBoxWidget5.h"
#include "dialogs/MessageBoxWidget6.h"
#include "dialogs/MessageBoxWidget7.h"
#include "support/FileChoiceRecorder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using Texts = QMap<QString, QString>;

// Tries label, button and line edit in turn; QAbstractButton covers push buttons and check boxes
// alike. A name found in none of them gives "<missing Name>", so the comparison fails with the
// name in its message instead of the run ending on a null pointer.
QString textOf(QWidget* body, const QString& name)
{
    if (auto* label = body->findChild<QLabel*>(name))
        return label->text();
    if (auto* button = body->findChild<QAbstractButton*>(name))
        return button->text();
    if (auto* edit = body->findChild<QLineEdit*>(name))
        return edit->text();
    return QStringLiteral("<missing %1>").arg(name);
}

// Returns the path so that a caller can check and use it in one step, or an empty string if the
// file cannot be opened. The single header line is enough, since the form accepts such a file by
// its name.
QString makeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("[ConfigFileHeader]\n");
    return path;
}

// Types a path into the path field and leaves it, as a user does.
void typePath(MessageBoxWidget7& body, const QString& path)
{
    auto* edit = body.findChild<QLineEdit*>(QStringLiteral("LineEditFile"));
    edit->setText(path);
    // Setting the text by code does not end an edit; raising the signal by name is what stands for
    // leaving the field.
    QMetaObject::invokeMethod(edit, "editingFinished");
}

// Turns the captured signals into lists of three strings in the order of emission; a click on
// Cancel, for example, ends in "Cancel" and "1".
const auto reports = AttributeTriples::of;

} // namespace

// Each test builds a fresh box on the stack and makes the files it needs, so only files on disk
// carry over from one test to the next.
class TstUpdateBusyImportBoxes : public QObject
{
    Q_OBJECT

private slots:
    // Until setVersion() is called the two lines show the placeholders V0.1.0 and V0.0.0. French
    // stands for a language without texts of its own, which gets the English ones.
    void updateOfferTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Texts>("texts");
        const Texts english{{"Label1", "Available version : V0.1.0"},
                            {"Label2", "Current version : V0.0.0"},
                            {"PushButton1", "Cancel"},
                            {"PushButton2", "Update"},
                            {"CheckBox", "Don't check for updates"}};
        QTest::newRow("English") << "English" << english;
        QTest::newRow("Chinese") << "Chinese"
                                 << Texts{{"Label1", "最新版本 : V0.1.0"},
                                          {"Label2", "当前版本 : V0.0.0"},
                                          {"PushButton1", "取消"},
                                          {"PushButton2", "更新"},
                                          {"CheckBox", "不再检查更新"}};
        QTest::newRow("other") << "French" << english;
    }

    void updateOfferTexts()
    {
        QFETCH(QString, language);
        QFETCH(Texts, texts);
        MessageBoxWidget5 body;
        QCOMPARE(body.setLanguage(language), &body);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QCOMPARE(textOf(&body, it.key()), it.value());
    }

    // For an unknown language the two setters differ: setLanguage() falls back to English, while
    // setVersion() leaves the lines alone. Klingon therefore keeps the English placeholders even
    // after versions are given.
    void updateOfferVersions_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("available");
        QTest::addColumn<QString>("current");
        QTest::newRow("English") << "English"
                                 << "Available version : V1.3.0"
                                 << "Current version : V1.2.3";
        QTest::newRow("Chinese") << "Chinese"
                                 << "最新版本 : V1.3.0"
                                 << "当前版本 : V1.2.3";
        QTest::newRow("other keeps the lines") << "Klingon"
                                               << "Available version : V0.1.0"
                                               << "Current version : V0.0.0";
    }

    void updateOfferVersions()
    {
        QFETCH(QString, language);
        QFETCH(QString, available);
        QFETCH(QString, current);
        MessageBoxWidget5 body;
        // The current version comes first and the available one second: 1.2.3 ends up in Label2
        // and 1.3.0 in Label1, each with a V before it. The language has to be set first, since
        // setting it rewrites both lines.
        QCOMPARE(body.setLanguage(language)->setVersion(QStringLiteral("1.2.3"), QStringLiteral("1.3.0")), &body);
        QCOMPARE(textOf(&body, QStringLiteral("Label1")), available);
        QCOMPARE(textOf(&body, QStringLiteral("Label2")), current);
        // A later language puts the placeholders back.
        body.setLanguage(QStringLiteral("English"));
        QCOMPARE(textOf(&body, QStringLiteral("Label1")), QStringLiteral("Available version : V0.1.0"));
    }

    void updateOfferReports()
    {
        MessageBoxWidget5 body;
        body.setFont(GlobalFont::font());
        QSignalSpy spy(&body, &MessageBoxWidget5::attributeChanged);
        // The caption is a negative, so the sense is turned round: the first click reports
        // AutoCheckOFF and the second, which takes it back, AutoCheckON. Each click reports by
        // itself, without waiting for Update.
        body.findChild<QCheckBox*>(QStringLiteral("CheckBox"))->click();
        body.findChild<QCheckBox*>(QStringLiteral("CheckBox"))->click();
        body.findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
        body.findChild<QPushButton*>(QStringLiteral("PushButton2"))->click();
        QCOMPARE(reports(spy),
                 (QList<QStringList>{
                     {"", "AutoCheckOFF", "1"}, {"", "AutoCheckON", "1"}, {"", "Cancel", "1"}, {"", "Update", "1"}}));
    }

    void busyBoxHasItsLabelAndNoMovie()
    {
        MessageBoxWidget6 body;
        QSignalSpy spy(&body, &MessageBoxWidget6::attributeChanged);
        auto* label = body.findChild<QLabel*>(QStringLiteral("labelMovie"));
        QVERIFY(label);
        // QLabel::movie() is null while no movie has been set. The box must come up without one,
        // and showing it must send no signal.
        QVERIFY(!label->movie());
        body.resize(200, 120);
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        QCOMPARE(spy.count(), 0);
    }

    void importTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Texts>("texts");
        const Texts english{{"LabelFile", "Template file path:"},
                            {"LabelName", "Workspace name:"},
                            {"PushButtonCancel", "Cancel"},
                            {"PushButtonImport", "Import"}};
        QTest::newRow("English") << "English" << english;
        QTest::newRow("Chinese") << "Chinese"
                                 << Texts{{"LabelFile", "模板文件路径:"},
                                          {"LabelName", "新工作区名称:"},
                                          {"PushButtonCancel", "取消"},
                                          {"PushButtonImport", "导入"}};
        QTest::newRow("other") << "" << english;
    }

    void importTexts()
    {
        QFETCH(QString, language);
        QFETCH(Texts, texts);
        MessageBoxWidget7 body;
        QCOMPARE(body.setLanguage(language), &body);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QCOMPARE(textOf(&body, it.key()), it.value());
        // No file has been checked yet, so there is no name to edit and the field stays disabled
        // in each language.
        QVERIFY(!body.findChild<QLineEdit*>(QStringLiteral("LineEditName"))->isEnabled());
    }

    // What passes is an existing file, not a folder, whose suffix matches in case too: a.r75_live
    // is refused for R75_Live. The name is the file name without that last suffix only, so
    // Studio.take.R75_Live gives Studio.take and not Studio.
    void importFileCheck_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");  // created unless empty
        QTest::addColumn<QString>("typed"); // the path typed
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("notice");
        QTest::newRow("match") << "English"
                               << "t/Studio.R75_Live"
                               << "t/Studio.R75_Live"
                               << "Studio"
                               << "";
        QTest::newRow("dotted name") << "English"
                                     << "t/Studio.take.R75_Live"
                                     << "t/Studio.take.R75_Live"
                                     << "Studio.take"
                                     << "";
        QTest::newRow("missing") << "English"
                                 << ""
                                 << "t/none.R75_Live"
                                 << ""
                                 << "File not found";
        QTest::newRow("missing zh") << "Chinese"
                                    << ""
                                    << "t/none.R75_Live"
                                    << ""
                                    << "文件不存在";
        QTest::newRow("folder") << "English"
                                << ""
                                << "t"
                                << ""
                                << "File not found";
        QTest::newRow("case differs") << "English"
                                      << "t/a.r75_live"
                                      << "t/a.r75_live"
                                      << ""
                                      << "Incompatible file";
        QTest::newRow("other suffix zh") << "Chinese"
                                         << "t/a.ini"
                                         << "t/a.ini"
                                         << ""
                                         << "文件不适配";
        QTest::newRow("other language") << "German"
                                        << "t/b.ini"
                                        << "t/b.ini"
                                        << ""
                                        << "";
        QTest::newRow("at signs") << "English"
                                  << "t@x/my@ws.R75_Live"
                                  << "t@x/my@ws.R75_Live"
                                  << "my@ws"
                                  << "";
    }

    void importFileCheck()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, notice);
        if (!file.isEmpty())
            QVERIFY(!makeFile(file).isEmpty());
        // Made for each row, so that the folder row meets a real folder even when it runs alone.
        QDir().mkpath(QStringLiteral("t"));
        MessageBoxWidget7 body;
        body.setLanguage(language)->setFileSuffix(QStringLiteral("R75_Live"));
        // So wide a limit keeps the cutting of long names out of this test.
        body.setNameLimit(GlobalFont::font(), 10000);
        typePath(body, typed);
        auto* nameEdit = body.findChild<QLineEdit*>(QStringLiteral("LineEditName"));
        QCOMPARE(nameEdit->text(), name);
        // The expected name also tells whether the file passed: the field is enabled exactly when
        // there is a name, and only then does the click on Import below report.
        QCOMPARE(nameEdit->isEnabled(), !name.isEmpty());
        QCOMPARE(textOf(&body, QStringLiteral("LabelNotice")), notice);
        // The typed path stays as typed.
        QCOMPARE(body.filePath(), typed);
        QCOMPARE(body.workspaceName(), name);

        QSignalSpy spy(&body, &MessageBoxWidget7::attributeChanged);
        body.findChild<QPushButton*>(QStringLiteral("PushButtonImport"))->click();
        if (name.isEmpty())
            QCOMPARE(spy.count(), 0);
        else
            QCOMPARE(reports(spy), (QList<QStringList>{{"", "Import", typed + "@" + name}}));
    }

    // The name takes only what the workspace selector takes: refused characters cannot be
    // typed, and a name taken from the file's name that holds one is not imported.
    void importNameCheck_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");  // the template's name in the folder "n"
        QTest::addColumn<QString>("typed"); // typed over the derived name unless empty
        QTest::addColumn<QString>("name");  // the name field's text
        QTest::addColumn<QString>("notice");
        // A refused character is dropped by itself while the rest of the typing goes through, so
        // a/b arrives as ab.
        QTest::newRow("typed slash") << "English"
                                     << "Studio"
                                     << "a/b"
                                     << "ab"
                                     << "";
        // Seven characters are refused here, the star, question mark, double quote, both angle
        // brackets, bar and backslash, which leaves the eight letters.
        QTest::newRow("typed reserved characters") << "English"
                                                   << "Studio"
                                                   << "a*b?c\"d<e>f|g\\h"
                                                   << "abcdefgh"
                                                   << "";
        QTest::newRow("typed colon and blank") << "English"
                                               << "Studio"
                                               << "Live: 2"
                                               << "Live: 2"
                                               << "";
        // The names in this row and the two after it are made as real files, so the file system
        // must allow a backslash or a star in a name. On Windows neither can be part of one.
        QTest::newRow("backslash in the file name") << "English"
                                                    << "x\\y"
                                                    << ""
                                                    << "x\\y"
                                                    << "Invalid workspace name";
        QTest::newRow("backslash in the file name zh") << "Chinese"
                                                       << "x\\y"
                                                       << ""
                                                       << "x\\y"
                                                       << "工作区名称无效";
        QTest::newRow("star in the file name") << "English"
                                               << "a*b"
                                               << ""
                                               << "a*b"
                                               << "Invalid workspace name";
    }

    void importNameCheck()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, notice);
        const QString path = makeFile(QStringLiteral("n/") + file + QStringLiteral(".R75_Live"));
        QVERIFY(!path.isEmpty());
        MessageBoxWidget7 body;
        body.setLanguage(language)->setFileSuffix(QStringLiteral("R75_Live"));
        body.setNameLimit(GlobalFont::font(), 10000);
        typePath(body, path);
        auto* nameEdit = body.findChild<QLineEdit*>(QStringLiteral("LineEditName"));
        // The file itself has passed, so the field is open even where the derived name holds a
        // refused character, and the user can still correct it.
        QVERIFY(nameEdit->isEnabled());
        if (!typed.isEmpty()) {
            // Key events are used because it is typing that has to drop the refused characters.
            // The derived name is cleared first, or the keys would add to it.
            nameEdit->clear();
            QTest::keyClicks(nameEdit, typed);
        }
        QCOMPARE(nameEdit->text(), name);

        QSignalSpy spy(&body, &MessageBoxWidget7::attributeChanged);
        body.findChild<QPushButton*>(QStringLiteral("PushButtonImport"))->click();
        // Read after the click on Import, which must end in one of two ways: a notice and no
        // signal, or the signal and no notice.
        QCOMPARE(textOf(&body, QStringLiteral("LabelNotice")), notice);
        if (notice.isEmpty())
            QCOMPARE(reports(spy), (QList<QStringList>{{"", "Import", path + "@" + name}}));
        else
            QCOMPARE(spy.count(), 0);
    }

    // The file button asks through the file choice; a chosen file is checked like a typed
    // one and shown only when it fits, a cancelled choice changes nothing.
    void importFileButton_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shownPath");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("notice");
        QTest::newRow("chosen") << "English"
                                << "Select Workspace File"
                                << "pick/Studio.R75_Live"
                                << "pick/Studio.R75_Live"
                                << "Studio"
                                << "";
        QTest::newRow("chosen zh") << "Chinese"
                                   << "选择工作区文件"
                                   << "pick/Studio.R75_Live"
                                   << "pick/Studio.R75_Live"
                                   << "Studio"
                                   << "";
        // The refused file does not reach the path field, which keeps the path typed before. The
        // notice speaks of the refused file, not of the path still shown.
        QTest::newRow("incompatible") << "English"
                                      << "Select Workspace File"
                                      << "pick/other.ini"
                                      << "typed/before.R75_Live"
                                      << ""
                                      << "Incompatible file";
        // Cancelling leaves the path and the name "before", taken from it, as the typing had set
        // them.
        QTest::newRow("cancelled") << "English"
                                   << "Select Workspace File"
                                   << ""
                                   << "typed/before.R75_Live"
                                   << "before"
                                   << "";
    }
    void importFileButton()
    {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        QFETCH(QString, answer);
        QFETCH(QString, shownPath);
        QFETCH(QString, name);
        QFETCH(QString, notice);
        QVERIFY(!makeFile(QStringLiteral("pick/Studio.R75_Live")).isEmpty());
        QVERIFY(!makeFile(QStringLiteral("pick/other.ini")).isEmpty());
        QVERIFY(!makeFile(QStringLiteral("typed/before.R75_Live")).isEmpty());
        MessageBoxWidget7 body;
        body.setLanguage(language)->setFileSuffix(QStringLiteral("R75_Live"));
        body.setNameLimit(GlobalFont::font(), 10000);
        // Gives the form a file that passes before the button is used, so the row can show whether
        // the choice replaced that path or left it.
        typePath(body, QStringLiteral("typed/before.R75_Live"));

        // Has to exist before the click, since it answers the file choice that the click opens.
        FileChoiceRecorder user({answer});
        body.findChild<QPushButton*>(QStringLiteral("PushButtonFile"))->click();
        QCOMPARE(user.asked.size(), 1);
        QCOMPARE(user.asked[0].mode, FileChoice::Open);
        QCOMPARE(user.asked[0].caption, caption);
        QCOMPARE(user.asked[0].start, QString());
        // The filter carries the suffix given to setFileSuffix(). Its label stays English in the
        // Chinese row as well, while the caption is translated.
        QCOMPARE(user.asked[0].filter, QStringLiteral("Workspace Files (*.R75_Live)"));
        QCOMPARE(body.filePath(), shownPath);
        QCOMPARE(body.workspaceName(), name);
        QCOMPARE(textOf(&body, QStringLiteral("LabelNotice")), notice);
    }

    void longNamesAreCutToTheLimit()
    {
        QFont limitFont = GlobalFont::font();
        limitFont.setPointSize(9);
        const QString longName = QStringLiteral("AVeryLongWorkspaceNameThatCannotPossiblyFitIntoTheLimit");
        QVERIFY(!makeFile(QStringLiteral("long/") + longName + QStringLiteral(".R75_Prof")).isEmpty());
        MessageBoxWidget7 body;
        // The limit is a width in pixels measured in the font passed with it, not a number of
        // characters, so the checks below measure in that same font.
        body.setFileSuffix(QStringLiteral("R75_Prof"))->setNameLimit(limitFont, 127);
        typePath(body, QStringLiteral("long/") + longName + QStringLiteral(".R75_Prof"));
        const QString cut = body.workspaceName();
        QFontMetrics metrics(limitFont);
        QVERIFY(!cut.isEmpty());
        QVERIFY(longName.startsWith(cut));
        QVERIFY(metrics.horizontalAdvance(cut) <= 127);
        // Together with the line above, this fixes the cut as the longest beginning that fits: one
        // more character would go past 127 pixels.
        QVERIFY(metrics.horizontalAdvance(longName.left(cut.size() + 1)) > 127);

        // A typed or pasted name is cut the same way; a short one stays whole.
        auto* nameEdit = body.findChild<QLineEdit*>(QStringLiteral("LineEditName"));
        // The doubled name begins with the same characters, so it must be cut at the same place.
        nameEdit->setText(longName + longName);
        QCOMPARE(nameEdit->text(), cut);
        nameEdit->setText(QStringLiteral("Short"));
        QCOMPARE(nameEdit->text(), QStringLiteral("Short"));
    }

    void typedPathThenNameClick_data()
    {
        QTest::addColumn<QString>("path"); // typed into the path field
        QTest::addColumn<QString>("name"); // the name field's text after the click and the keys
        QTest::addColumn<QString>("notice");
        // Studio comes from the file name, Gig from the keys typed after the click.
        QTest::newRow("file that passes") << "k/Studio.R75_Live"
                                          << "StudioGig"
                                          << "";
        QTest::newRow("file not found") << "k/Missing.R75_Live"
                                        << ""
                                        << "File not found";
    }

    // A path typed in full, then a click at the end of the name field and keys typed: a path
    // that passes has the field take the click and every key (appended to the name taken from
    // the file); one that fails leaves the field empty and disabled with the check's notice.
    void typedPathThenNameClick()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, notice);
        QVERIFY(!makeFile(QStringLiteral("k/Studio.R75_Live")).isEmpty());
        MessageBoxWidget7 body;
        body.setFileSuffix(QStringLiteral("R75_Live"))->setNameLimit(GlobalFont::font(), 10000);
        body.resize(600, 400);
        body.show();
        // Keyboard focus needs an active window, not merely a visible one, so this wait comes
        // before the first click.
        QVERIFY(QTest::qWaitForWindowActive(&body));
        auto* fileEdit = body.findChild<QLineEdit*>(QStringLiteral("LineEditFile"));
        auto* nameEdit = body.findChild<QLineEdit*>(QStringLiteral("LineEditName"));
        QVERIFY(!nameEdit->isEnabled());

        // Keys go where the window's focus is, as a keyboard's do.
        const auto type = [&body](const QString& text) {
            // Sending to the window handle leaves it to Qt to pick the receiver; sending to a
            // field directly would hide a focus that is in the wrong place. toLatin1() limits the
            // text to Latin-1 characters.
            for (const QChar c : text)
                QTest::keyClick(body.windowHandle(), c.toLatin1());
        };
        QTest::mouseClick(fileEdit, Qt::LeftButton);
        QTRY_VERIFY(fileEdit->hasFocus());
        type(path);
        QCOMPARE(fileEdit->text(), path);
        // No Enter or Tab ends the typing, so this one click must bring about the check and, if
        // the file passes, also land in the name field. Two pixels from the right edge lies beyond
        // the short name, which puts the cursor at its end.
        QTest::mouseClick(nameEdit, Qt::LeftButton, {}, QPoint(nameEdit->width() - 2, nameEdit->height() / 2));
        type(QStringLiteral("Gig"));

        QCOMPARE(nameEdit->text(), name);
        QCOMPARE(nameEdit->isEnabled(), !name.isEmpty());
        QCOMPARE(nameEdit->hasFocus(), !name.isEmpty());
        QCOMPARE(textOf(&body, QStringLiteral("LabelNotice")), notice);
        // This also shows that the keys typed after the click did not run on into the path field:
        // a failing path is still k/Missing.R75_Live, without Gig.
        QCOMPARE(body.filePath(), path);
    }

    void cancelReports()
    {
        MessageBoxWidget7 body;
        QSignalSpy spy(&body, &MessageBoxWidget7::attributeChanged);
        // Cancel reports with no path entered; unlike Import it does not depend on a file that
        // passed.
        body.findChild<QPushButton*>(QStringLiteral("PushButtonCancel"))->click();
        QCOMPARE(reports(spy), (QList<QStringList>{{"", "Cancel", "1"}}));
    }

    void messageAndFont()
    {
        MessageBoxWidget7 body;
        QCOMPARE(body.setMessage(QStringLiteral("Workspace already exists")), &body);
        // setMessage() writes to the same label as the file check, so a message from the caller
        // and a notice from the check take each other's place.
        QCOMPARE(textOf(&body, QStringLiteral("LabelNotice")), QStringLiteral("Workspace already exists"));
        body.resize(424, 280);
        QCOMPARE(body.setFont(GlobalFont::font()), &body);
        // Both captions are made equally wide.
        QCOMPARE(body.findChild<QLabel*>(QStringLiteral("LabelFile"))->maximumWidth(),
                 body.findChild<QLabel*>(QStringLiteral("LabelName"))->maximumWidth());
    }
};

// The class is declared in this source file with Q_OBJECT, so its moc output has to be included
// here, after the class definition.
DECKHAND_TEST_MAIN(TstUpdateBusyImportBoxes)
#include "tst_UpdateBusyImportBoxes.moc"
