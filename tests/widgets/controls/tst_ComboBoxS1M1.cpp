/*
 * Drives a ComboBoxS1M1 with key presses, clicks, wheel events and direct calls, and checks what
 * it reports, lists and shows. A typical test fills the box with setItems, attaches a signal spy,
 * acts, and compares the spy's contents as "attribute=value" strings in the order they were sent.
 * Where an action opens a modal box, the answer is scheduled beforehand, because the action does
 * not return, or the naming does not end, until the box has been answered. The tests of drawing
 * and popup layout use the selector inside a header instead of the one init() makes. Functions
 * ending in _data supply the rows for the test of the same name.
 */
#include "support/AttributeTriples.h"
#include "support/ListEnds.h"
#include "support/ModalBoxDriver.h"
#include "support/TestMain.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "dialogs/MessageBoxS3M1.h"
#include "sections/FieldHeadBase1.h"
#include "sections/FieldHeadBase3.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/controls/ComboBoxS1M1_ItemS1M1.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>

namespace {

// The six trailing spaces belong to the row text. Rows are compared exactly, so a change to the
// padding in the box has to be repeated here and in the Chinese texts of fixedEntries().
const QString kNew = QStringLiteral("New Workspace      ");
const QString kRestore = QStringLiteral("Restore Default      ");
// The shape of a made-up name, as QDateTime writes it for "yyyy-MMdd-hhmm-ss". It is anchored at
// both ends, so a name with a counter such as " (2)" after the stamp does not match;
// madeUpNamesAreFree() has its own pattern for that.
const QRegularExpression kDateTimeName(QStringLiteral("^\\d{4}-\\d{4}-\\d{4}-\\d{2}$"));

// The reports as "attribute=value", checking that every one carries the box's name.
QStringList reports(const QSignalSpy& spy)
{
    // The result is a copy, so a list taken from the spy stays valid after spy.clear(). A wrong
    // object name adds an entry of its own, which makes the caller's comparison fail and puts the
    // wrong name in the failure message.
    QStringList out;
    for (const AttributeTriples::Triple& triple : AttributeTriples::of(spy)) {
        if (triple.at(0) != QLatin1String("Workspace"))
            out << QStringLiteral("<wrong object name %1>").arg(triple.at(0));
        out << triple.at(1) + QLatin1Char('=') + triple.at(2);
    }
    return out;
}

QStringList rowTexts(const ComboBoxS1M1& box)
{
    // Includes the two fixed entries after the workspace names, so expected lists have to end with
    // them.
    QStringList texts;
    for (int i = 0; i < box.count(); ++i)
        texts << box.itemText(i);
    return texts;
}

// Clicks the dustbin of the row standing for `name`.
void clickDustbin(ComboBoxS1M1& box, const QString& name)
{
    // A QVERIFY that fails in here returns from this helper and not from the test that called it;
    // the test is still marked as failed. When the click opens the delete box, click() comes back
    // after the box has closed, so the answer has to be scheduled before this is called.
    auto* list = box.findChild<QListWidget*>();
    // Exact and case-sensitive, so "b" cannot stand in for "B". The row number is the same in the
    // combo box and in its list, which is why it can be used to fetch the list item.
    const int row = box.findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY(row >= 0);
    auto* widget = qobject_cast<ComboBoxS1M1_ItemS1M1*>(list->itemWidget(list->item(row)));
    QVERIFY(widget);
    // The row widget carries the workspace's name as its object name. Checking it ensures that the
    // dustbin about to be clicked belongs to the wanted row and not to a neighbour left over from
    // an earlier filling.
    QCOMPARE(widget->objectName(), name);
    widget->deleteButton()->click();
}

// Whether a pixel differs visibly from the background.
bool isInk(QRgb pixel, QColor background)
{
    // One channel differing by more than 16 is enough. Against a background of 31, a channel value
    // of 47 still counts as background and 48 as ink, so faint smoothing at the edges of letters
    // is ignored.
    const int tolerance = 16;
    return qAbs(qRed(pixel) - background.red()) > tolerance || qAbs(qGreen(pixel) - background.green()) > tolerance ||
           qAbs(qBlue(pixel) - background.blue()) > tolerance;
}

// The first and last rows (or, with byColumn, columns) of image within area that hold ink.
QPair<int, int> inkSpan(const QImage& image, const QRect& area, QColor background, bool byColumn)
{
    // Both ends stay -1 when the area holds no ink. Callers therefore check that first is not
    // negative before they compare last, since -1 would pass a test such as "ends left of the
    // dustbin".
    int first = -1;
    int last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The area has to lie within the image, because pixels are read at its coordinates without
        // clipping.
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!isInk(image.pixel(x, y), background))
                continue;
            const int at = byColumn ? x : y;
            // The scan goes row by row, so with byColumn the columns do not arrive in rising
            // order: ink at x = 40 in one row may be followed by x = 12 in the next. Hence the
            // minimum here, and not just the first hit.
            first = first < 0 ? at : qMin(first, at);
            last = qMax(last, at);
        }
    }
    return {first, last};
}

} // namespace

// The private slots are run by Qt Test, each data row with its own init() and cleanup(), so no
// test depends on what another left in the box.
class TstComboBoxS1M1 : public QObject
{
    Q_OBJECT

private:
    // Owned here and replaced for each run. A test may reset it early, as
    // selectorDeletedWhileAsking() does, after which box() must not be called until the next
    // init().
    std::unique_ptr<ComboBoxS1M1> mBox;

    // Needs a live mBox; it is dereferenced without a check.
    ComboBoxS1M1& box() { return *mBox; }

    // The row before the last, "New Workspace" in every language.
    void chooseNewWorkspace() { box().setCurrentIndex(box().count() - 2); }

    void typeAndEnter(const QString& text)
    {
        // The keys go to the combo box itself, which passes them on to its line edit while it is
        // editable. The text is added to what the entry already holds, and an empty text sends
        // Return alone.
        QTest::keyClicks(&box(), text);
        QTest::keyClick(&box(), Qt::Key_Return);
    }

private slots:
    void init()
    {
        // The box starts with a name, language and font but without items. That is the state
        // unarmedBoxReportsNothing() needs, and the reason the other tests call setItems first.
        mBox = std::make_unique<ComboBoxS1M1>();
        box().setName(QStringLiteral("Workspace"))->setLanguage(QStringLiteral("English"))->setFont(GlobalFont::font());
        box().resize(220, 30);
        box().show();
        QVERIFY(QTest::qWaitForWindowExposed(&box()));
    }

    void cleanup()
    {
        // cleanup() also runs after a failed test. The main window pointer is cleared because
        // boxGeometry() points it at a local window that is gone by now, and because
        // boxWithoutMainWindow() requires it to be null.
        mBox.reset();
        AppSettingsSubject::instance().mMainWindow = nullptr;
    }

    void setItemsReports_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("current");
        // True when the current name is not among the names, in which case the box has to make one
        // up. The row "case differs" shows that "b" does not count as "B".
        QTest::addColumn<bool>("madeUp");
        QTest::newRow("empty list") << QStringList() << QString() << true;
        QTest::newRow("current missing") << QStringList{"A", "B"} << QStringLiteral("C") << true;
        QTest::newRow("current listed") << QStringList{"A", "B"} << QStringLiteral("B") << false;
        QTest::newRow("case differs") << QStringList{"A", "b"} << QStringLiteral("B") << true;
    }

    void setItemsReports()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, current);
        QFETCH(bool, madeUp);
        QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
        // The returned pointer is the box itself, which is what lets init() chain its setters.
        QVERIFY(box().setItems(names, current) == &box());
        // With a made-up name two reports are expected, the new item first and then the change to
        // it, so a receiver knows the name before it is told to switch to it.
        const QStringList got = reports(spy);
        QString shown = current;
        if (madeUp) {
            QCOMPARE(got.size(), 2);
            QVERIFY(got.at(0).startsWith(QLatin1String("NewItem=")));
            // "NewItem=" is 8 characters long, so mid(8) leaves the bare name. The name is then
            // appended to the expected list, because the box puts it after the given names and
            // before the fixed entries.
            shown = got.at(0).mid(8);
            QVERIFY2(kDateTimeName.match(shown).hasMatch(), qPrintable(shown));
            names << shown;
        }
        QCOMPARE(lastOf(got), QStringLiteral("ItemChanged=") + shown);
        QCOMPARE(box().currentText(), shown);
        QCOMPARE(rowTexts(box()), names + QStringList({kNew, kRestore}));

        // Refilling with the same current name reports it again.
        spy.clear();
        box().setItems(names, shown);
        QCOMPARE(reports(spy), QStringList{QStringLiteral("ItemChanged=") + shown});
    }

    void choosingNames()
    {
        box().setItems({"A", "B", "C"}, "A");
        QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
        // Index 0 is already current, so nothing changes and nothing is reported. Index 2 is C and
        // gives a single report.
        box().setCurrentIndex(0);
        QCOMPARE(spy.count(), 0);
        box().setCurrentIndex(2);
        QCOMPARE(reports(spy), QStringList{"ItemChanged=C"});
    }

    void fixedEntries_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "English";
        QTest::newRow("Chinese") << "Chinese";
    }

    void fixedEntries()
    {
        QFETCH(QString, language);
        box().setLanguage(language);
        box().setItems({"A", "B"}, "B");
        const bool chinese = language == QLatin1String("Chinese");
        // With two names in the list, rows 2 and 3 are the fixed entries. They are written in the
        // language that was set before setItems was called.
        QCOMPARE(box().itemText(2), chinese ? QStringLiteral("新建工作区      ") : kNew);
        QCOMPARE(box().itemText(3), chinese ? QStringLiteral("恢复默认      ") : kRestore);

        QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
        // Restore Default is an action and not a workspace: choosing it reports the current name,
        // B, and the box goes back to showing B.
        box().setCurrentIndex(3);
        QCOMPARE(box().currentText(), QStringLiteral("B"));
        // Neither trigger changes the current row. Import reports the value 1, since there is no
        // name yet, while export names the workspace being shown.
        box().triggerImportWorkspace();
        box().triggerExportWorkspace();
        QCOMPARE(reports(spy), (QStringList{"RestoreDefault=B", "Import=1", "Export=B"}));
    }

    void unarmedBoxReportsNothing()
    {
        QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
        // setItems has not been called, so the triggers do nothing, not even open the name entry.
        // They still return the box, which the chaining relies on.
        box().triggerImportWorkspace()->triggerExportWorkspace()->triggerSaveWorkspaceAs();
        QCOMPARE(spy.count(), 0);
        QVERIFY(!box().isEditable());
    }

    void namingFreeName_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<QString>("typed");
        QTest::newRow("new, typed") << false << "Live set";
        QTest::newRow("new, empty") << false << "";
        // A name with a colon and a space, both of which the entry accepts;
        // nameEntryRefusesReservedCharacters() covers the characters it drops.
        QTest::newRow("save as, typed") << true << "Copy: 2";
    }

    void namingFreeName()
    {
        QFETCH(bool, saveAs);
        QFETCH(QString, typed);
        box().setItems({"A", "B"}, "A");
        // The spy is attached after setItems, so the report of that filling is not part of the
        // result.
        QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
        if (saveAs)
            box().triggerSaveWorkspaceAs();
        else
            chooseNewWorkspace();
        // Both ways of starting open an empty entry. The row text "New Workspace" must not show up
        // in it, or it would become part of the name.
        QVERIFY(box().isEditable());
        QCOMPARE(box().lineEdit()->text(), QString());
        QCOMPARE(box().currentText(), QString());
        typeAndEnter(typed);
        // Naming may finish after the Return key has been handled, so the test waits for the entry
        // to close before it reads the reports.
        QTRY_VERIFY(!box().isEditable());

        const QStringList got = reports(spy);
        QCOMPARE(got.size(), 2);
        // Everything after the first equals sign is taken, so a name that itself holds one would
        // come through whole. An empty entry gives a made-up name, which is checked by its shape
        // since its value depends on the clock.
        const QString name = got.at(0).section(QLatin1Char('='), 1);
        if (typed.isEmpty())
            QVERIFY2(kDateTimeName.match(name).hasMatch(), qPrintable(name));
        else
            QCOMPARE(name, typed);
        // The first report tells how the name came about, ItemSaveAs or NewItem; the second is the
        // same for both and makes the name current.
        QCOMPARE(got.at(0), (saveAs ? QStringLiteral("ItemSaveAs=") : QStringLiteral("NewItem=")) + name);
        QCOMPARE(got.at(1), QStringLiteral("ItemChanged=") + name);
        QCOMPARE(box().currentText(), name);
        QCOMPARE(rowTexts(box()), (QStringList{"A", "B", name, kNew, kRestore}));

        // The box is back to browsing: another name reports again.
        spy.clear();
        box().setCurrentIndex(0);
        QCOMPARE(reports(spy), QStringList{"ItemChanged=A"});
    }

    void namingTakenName_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        // Overwriting through New Workspace is reported as RestoreDefault for the taken name and
        // not as NewItem, since the workspace already exists. For the current name A no
        // ItemChanged follows, because the current name stays what it was.
        QTest::newRow("new, overwrite other") << false << "B" << QStringList{"RestoreDefault=B", "ItemChanged=B"};
        QTest::newRow("new, overwrite current") << false << "A" << QStringList{"RestoreDefault=A"};
        QTest::newRow("save as, overwrite other") << true << "B" << QStringList{"ItemSaveAs=B", "ItemChanged=B"};
    }

    void namingTakenName()
    {
        QFETCH(bool, saveAs);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        box().setItems({"A", "B"}, "A");
        QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
        if (saveAs)
            box().triggerSaveWorkspaceAs();
        else
            chooseNewWorkspace();
        // Has to be scheduled before the text is entered, since Return on a taken name opens the
        // question. In this box PushButton1 goes ahead and PushButton2 cancels; in the delete box
        // it is the other way round.
        ModalBoxDriver::answer(QStringLiteral("PushButton1")); // "Overwrite"
        typeAndEnter(typed);
        QTRY_VERIFY(!box().isEditable());
        QCOMPARE(reports(spy), expected);
        QCOMPARE(box().currentText(), typed);
        // Two names and two fixed entries, as before: overwriting must not add a second row for
        // the same name.
        QCOMPARE(box().count(), 4);

        // The name chosen before is reported when picked again.
        spy.clear();
        const QString other = typed == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
        box().setCurrentIndex(box().findText(other));
        QCOMPARE(reports(spy), QStringList{QStringLiteral("ItemChanged=") + other});
    }

    // A name taken beyond the list (its check says so) asks as a listed one does, and once
    // overwritten gets a row of its own; a name the receiver refuses while it is reported
    // is neither listed nor made current.
    void namingUnlistedOrRefusedName_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("current");
        QTest::newRow("new, unlisted, overwritten")
            << false << false << QStringList{"RestoreDefault=C", "ItemChanged=C"} << "C";
        QTest::newRow("save as, unlisted, overwritten")
            << true << false << QStringList{"ItemSaveAs=C", "ItemChanged=C"} << "C";
        // A refused name leaves one report. ItemChanged does not follow, the list keeps its old
        // rows and A stays current.
        QTest::newRow("save as, unlisted, refused") << true << true << QStringList{"ItemSaveAs=C"} << "A";
    }

    void namingUnlistedOrRefusedName()
    {
        QFETCH(bool, saveAs);
        QFETCH(bool, refused);
        QFETCH(QStringList, expected);
        QFETCH(QString, current);
        box().setItems({"A", "B"}, "A");
        // Stands in for names that exist elsewhere, without being rows of the list. C is taken by
        // this check alone, so the question can only come from it.
        box().setNameTaken([](const QString& name) { return name == QLatin1String("C"); });
        QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
        // The refusal has to arrive while the report is still being sent, so this is called
        // directly from the signal. The spy was connected earlier and so has recorded the report
        // by then. ItemChanged is left out, as the refusal answers the naming report that comes
        // before it.
        connect(&box(), &ComboBoxS1M1::attributeChanged, this, [this, refused](QString, QString attribute, QString) {
            if (refused && attribute != QLatin1String("ItemChanged"))
                box().refuseName();
        });
        if (saveAs)
            box().triggerSaveWorkspaceAs();
        else
            chooseNewWorkspace();
        // Starts out invalid and receives the geometry of the box that was answered, so a valid
        // rectangle afterwards proves that the question was shown.
        QRect asked;
        ModalBoxDriver::answer(QStringLiteral("PushButton1"), &asked); // "Overwrite"
        typeAndEnter(QStringLiteral("C"));
        QTRY_VERIFY(!box().isEditable());
        // The name was used only once the user had been asked.
        QVERIFY(asked.isValid());
        QCOMPARE(reports(spy), expected);
        QCOMPARE(box().currentText(), current);
        QCOMPARE(rowTexts(box()),
                 refused ? (QStringList{"A", "B", kNew, kRestore}) : (QStringList{"A", "B", "C", kNew, kRestore}));
    }

    void namingCancelAndClose()
    {
        box().setItems({"A", "B"}, "A");
        QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
        chooseNewWorkspace();

        // "Cancel" goes back to the entry, which stays open.
        ModalBoxDriver::answer(QStringLiteral("PushButton2"));
        typeAndEnter(QStringLiteral("B"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Gives pending events time to run, so that an entry wrongly closed shortly after the box
        // would be noticed.
        QTest::qWait(20);
        QVERIFY(box().isEditable());

        // Escape in the box also leaves the entry open.
        ModalBoxDriver::answer(QString());
        QTest::keyClick(&box(), Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTest::qWait(20);
        QVERIFY(box().isEditable());

        // The title bar's close button abandons the naming.
        ModalBoxDriver::answer(QStringLiteral("buttonClose"));
        QTest::keyClick(&box(), Qt::Key_Return);
        QTRY_VERIFY(!box().isEditable());
        // Covers all three rounds: none of the answers may have reported anything, and the box
        // shows A again with its four rows.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(box().currentText(), QStringLiteral("A"));
        QCOMPARE(box().count(), 4);
    }

    void nameEntryRefusesReservedCharacters()
    {
        box().setItems({"A"}, "A");
        chooseNewWorkspace();
        QTest::keyClicks(&box(), QStringLiteral("a/b\\c*d?e\"f<g>h|i:j k"));
        QCOMPARE(box().lineEdit()->text(), QStringLiteral("abcdefghi:j k"));
    }

    void longNamesAreTrimmed()
    {
        box().setItems({"A"}, "A");
        chooseNewWorkspace();
        QTest::keyClicks(&box(), QString(60, QLatin1Char('W')));
        // The limit is a drawn width at 9 points and not a number of characters. The test pins it
        // from both sides: the text that was kept fits in 127, and one more W would not, so
        // nothing was cut too early.
        QFont font = GlobalFont::font();
        font.setPointSize(9);
        const QString text = box().lineEdit()->text();
        QVERIFY(text.size() < 60);
        QVERIFY(GlobalFont::textFits(font, text, 127));
        QVERIFY(!GlobalFont::textFits(font, text + QLatin1Char('W'), 127));
    }

    // What is chosen while the name entry is open (the header's menu, the keys that step
    // through the rows, a list refreshed from outside) leaves the entry holding what was
    // typed, and the name that Return gives is the typed one (or a made-up one for an empty
    // entry), never a fixed entry's text.
    void choosingWhileNaming_data()
    {
        QTest::addColumn<bool>("startSaveAs");
        QTest::addColumn<QString>("typed");
        // What happens while the entry is open. The values are "save as", "import", "export",
        // "refresh" and "keys"; choosingWhileNaming() treats a value it does not know as "keys".
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("reportsBefore"); // reported by `then`
        QTest::addColumn<QString>("attribute");         // reported for the name
        QTest::newRow("save as again, empty") << true << ""
                                              << "save as" << QStringList() << "ItemSaveAs";
        QTest::newRow("save as again, typed") << true << "Mine"
                                              << "save as" << QStringList() << "ItemSaveAs";
        // The latest choice decides how the name is reported: an entry opened by New Workspace
        // becomes a save-as when that is chosen over it, and the typed text is kept.
        QTest::newRow("new, then save as") << false << "Mine"
                                           << "save as" << QStringList() << "ItemSaveAs";
        QTest::newRow("new, then save as, empty") << false << ""
                                                  << "save as" << QStringList() << "ItemSaveAs";
        QTest::newRow("import") << true << "Mine"
                                << "import" << QStringList{"Import=1"} << "ItemSaveAs";
        QTest::newRow("export") << true << "Mine"
                                << "export" << QStringList{"Export=A"} << "ItemSaveAs";
        // Export names A, the workspace that was current before the entry opened, and not the text
        // in the entry. It does not alter the way of naming either, so NewItem follows on Return.
        QTest::newRow("export, empty") << false << ""
                                       << "export" << QStringList{"Export=A"} << "NewItem";
        QTest::newRow("keys") << false << "Mine"
                              << "keys" << QStringList() << "NewItem";
        QTest::newRow("keys, empty") << true << ""
                                     << "keys" << QStringList() << "ItemSaveAs";
        QTest::newRow("list refreshed") << true << "Mine"
                                        << "refresh" << QStringList{"ItemChanged=A"} << "ItemSaveAs";
    }

    void choosingWhileNaming()
    {
        QFETCH(bool, startSaveAs);
        QFETCH(QString, typed);
        QFETCH(QString, then);
        QFETCH(QStringList, reportsBefore);
        QFETCH(QString, attribute);
        // Both languages, since a fixed entry's text could slip into the name in either one. The
        // same box serves both rounds; the setItems below removes the name that the first round
        // added.
        for (const QString& language : {QStringLiteral("English"), QStringLiteral("Chinese")}) {
            box().setLanguage(language);
            box().setItems({"A", "B"}, "A");
            if (startSaveAs)
                box().triggerSaveWorkspaceAs();
            else
                chooseNewWorkspace();
            QVERIFY(box().isEditable());
            QTest::keyClicks(&box(), typed);
            // Created after the entry has been opened and filled, so it holds what `then` reports
            // and nothing earlier.
            QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
            if (then == QLatin1String("save as")) {
                box().triggerSaveWorkspaceAs();
            } else if (then == QLatin1String("import")) {
                box().triggerImportWorkspace();
            } else if (then == QLatin1String("export")) {
                box().triggerExportWorkspace();
            } else if (then == QLatin1String("refresh")) {
                box().setItems({"A", "B"}, "A");
            } else {
                // With four rows, these steps would run past the names onto the fixed entries and
                // back if they moved the selection. In an open entry they must neither change the
                // text nor report anything.
                for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_PageUp,
                                    Qt::Key_Down, Qt::Key_Down, Qt::Key_Down})
                    QTest::keyClick(&box(), key);
            }
            QVERIFY(box().isEditable());
            QCOMPARE(box().lineEdit()->text(), typed);
            QCOMPARE(reports(spy), reportsBefore);

            // Separates the reports of the action in between from those of the naming, which have
            // to be exactly two.
            spy.clear();
            QTest::keyClick(&box(), Qt::Key_Return);
            QTRY_VERIFY(!box().isEditable());
            const QStringList got = reports(spy);
            QCOMPARE(got.size(), 2);
            const QString name = got.at(0).section(QLatin1Char('='), 1);
            if (typed.isEmpty())
                QVERIFY2(kDateTimeName.match(name).hasMatch(), qPrintable(name));
            else
                QCOMPARE(name, typed);
            QCOMPARE(got, (QStringList{attribute + QLatin1Char('=') + name, QStringLiteral("ItemChanged=") + name}));
            // The first three rows are enough: the new name stands after A and B, and the fixed
            // entries, which differ by language, are left out of the comparison.
            QCOMPARE(rowTexts(box()).mid(0, 3), (QStringList{"A", "B", name}));
        }
    }

    void setItemsKeepsEntryOpen()
    {
        box().setItems({"A"}, "A");
        box().triggerSaveWorkspaceAs();
        // Refilling with other names and another current name must not close the entry. The spy
        // starts after this, so the report of the refill does not count.
        box().setItems({"A", "B"}, "B");
        QVERIFY(box().isEditable());
        QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
        // Emptied first because typeAndEnter() adds to what is there; the name should be exactly
        // "C", which is not listed and so raises no question.
        box().lineEdit()->clear();
        typeAndEnter(QStringLiteral("C"));
        QTRY_VERIFY(!box().isEditable());
        QCOMPARE(reports(spy), (QStringList{"ItemSaveAs=C", "ItemChanged=C"}));
    }

    void deleting_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("not shown") << QStringList{"A", "B", "C"} << "A"
                                   << "B" << QStringList{"RemoveItem=B"} << "A";
        // When the shown workspace is deleted, the box moves to another one first and reports the
        // removal afterwards, so the receiver is never asked to remove the workspace it is on. The
        // next row takes over, here C after B.
        QTest::newRow("shown, not last") << QStringList{"A", "B", "C"} << "B"
                                         << "B" << QStringList{"ItemChanged=C", "RemoveItem=B"} << "C";
        // There is no name after the last one, and the fixed entries do not count, so the choice
        // wraps round to the first: deleting C shows A.
        QTest::newRow("shown, last") << QStringList{"A", "B", "C"} << "C"
                                     << "C" << QStringList{"ItemChanged=A", "RemoveItem=C"} << "A";
        QTest::newRow("last, not shown") << QStringList{"A", "B", "C"} << "A"
                                         << "C" << QStringList{"RemoveItem=C"} << "A";
    }

    void deleting()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, current);
        QFETCH(QString, deleted);
        QFETCH(QStringList, expected);
        QFETCH(QString, shownAfter);
        box().setItems(names, current);
        QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
        // In the delete box PushButton2 confirms and PushButton1 cancels, the reverse of the
        // question about a taken name.
        ModalBoxDriver::answer(QStringLiteral("PushButton2")); // "Ok"
        clickDustbin(box(), deleted);
        // No waiting is needed here, as the click comes back once the box has been answered and
        // the row removed.
        QCOMPARE(reports(spy), expected);
        QCOMPARE(box().currentText(), shownAfter);
        names.removeOne(deleted);
        QCOMPARE(rowTexts(box()), names + QStringList({kNew, kRestore}));
    }

    void deletingOnlyWorkspace()
    {
        box().setItems({"Old"}, "Old");
        QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
        ModalBoxDriver::answer(QStringLiteral("PushButton2"));
        clickDustbin(box(), QStringLiteral("Old"));
        const QStringList got = reports(spy);
        // The list must not run out of workspaces, so a replacement is made up and chosen before
        // "Old" is reported as removed.
        QCOMPARE(got.size(), 3);
        const QString made = got.at(0).mid(8);
        QVERIFY2(kDateTimeName.match(made).hasMatch(), qPrintable(got.at(0)));
        QCOMPARE(got, (QStringList{"NewItem=" + made, "ItemChanged=" + made, "RemoveItem=Old"}));
        QCOMPARE(rowTexts(box()), (QStringList{made, kNew, kRestore}));
    }

    // A made-up name never names a listed workspace, however many are made in one second:
    // with every date-time name of the coming minute listed, each way of making one up
    // adds a counter.
    void madeUpNamesAreFree_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("list without the current name") << "setItems";
        QTest::newRow("new workspace, empty entry") << "new";
        QTest::newRow("deleting the only workspace") << "delete";
    }

    void madeUpNamesAreFree()
    {
        QFETCH(QString, way);
        const QDateTime now = QDateTime::currentDateTime();
        // Sixty names, one for each second from now on. Whichever second of the coming minute the
        // box uses for its stamp, that stamp is already listed.
        QStringList taken;
        for (int second = 0; second < 60; ++second)
            taken << now.addSecs(second).toString(QStringLiteral("yyyy-MMdd-hhmm-ss"));
        // Deleting makes a name up only for the last name left, which is this second's.
        QStringList names = way == QLatin1String("delete") ? QStringList{taken.first()} : taken;
        QString current = names.first();
        // A is added and made current so that the box starts on an ordinary name, with the stamps
        // around it merely taken.
        if (way == QLatin1String("new"))
            names << (current = QStringLiteral("A"));
        // The setItems way fills the list for the first time below, since filling it is itself
        // what makes the name up. The other two need a filled list before the spy is attached.
        if (way != QLatin1String("setItems"))
            box().setItems(names, current);
        QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
        if (way == QLatin1String("setItems")) {
            // "Missing" is not listed, which forces the box to make up a name while the whole
            // minute is taken.
            box().setItems(names, QStringLiteral("Missing"));
        } else if (way == QLatin1String("new")) {
            chooseNewWorkspace();
            typeAndEnter(QString());
            QTRY_VERIFY(!box().isEditable());
        } else {
            ModalBoxDriver::answer(QStringLiteral("PushButton2"));
            clickDustbin(box(), current);
            QTRY_VERIFY(!spy.isEmpty());
        }
        const QStringList got = reports(spy);
        QVERIFY(!got.isEmpty());
        QVERIFY2(got.at(0).startsWith(QLatin1String("NewItem=")), qPrintable(got.join(QLatin1Char(' '))));
        const QString made = got.at(0).mid(8);
        // Together with the check on the captured stamp below, this proves the counter: if the
        // stamp is listed but the whole name is not, the name has to be the stamp with something
        // after it.
        QVERIFY2(!names.contains(made), qPrintable(made));
        // A date-time stamp, with a counter when the stamp was taken.
        static const QRegularExpression stamped(QStringLiteral("^(\\d{4}-\\d{4}-\\d{4}-\\d{2})( \\(\\d+\\))?$"));
        // Group 1 is the stamp without the counter. The counter is optional in the pattern
        // because, when deleting, only one second is taken: if the clock has moved on by the time
        // the name is made, the plain stamp is free.
        const QRegularExpressionMatch match = stamped.match(made);
        QVERIFY2(match.hasMatch(), qPrintable(made));
        if (way != QLatin1String("delete"))
            QVERIFY(taken.contains(match.captured(1)));
        QCOMPARE(got.at(1), QStringLiteral("ItemChanged=") + made);
    }

    void deletingAnsweredOtherwise_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("cancel") << "PushButton1";
        QTest::newRow("close") << "buttonClose";
        // The empty name stands for Escape. None of the three answers is PushButton2, the one
        // button that confirms.
        QTest::newRow("escape") << "";
    }

    void deletingAnsweredOtherwise()
    {
        QFETCH(QString, button);
        box().setItems({"A", "B"}, "A");
        QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
        ModalBoxDriver::answer(button);
        // A is the shown workspace, so a deletion going through by mistake would show up as a
        // change report as well as a removal.
        clickDustbin(box(), QStringLiteral("A"));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(box().count(), 4);
    }

    void boxesTakeLanguageAndName()
    {
        box().setLanguage(QStringLiteral("Chinese"));
        box().setItems({"A", "B"}, "A");
        QStringList texts;
        // Started before the click, because clickDustbin() does not return until the box is
        // closed. The timer fires inside the box's own event loop, which is also why `texts` can
        // be captured by reference and read right after the click.
        QTimer::singleShot(10, [&texts]() {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal);
            // The texts are collected in this order: heading, name in quotes, then the two
            // buttons. Each name is looked up as a label and as a button, and a name of the other
            // kind simply finds nothing.
            for (const char* name : {"Label2", "Label3", "PushButton1", "PushButton2"}) {
                if (auto* label = modal->findChild<QLabel*>(QLatin1String(name)))
                    texts << label->text();
                if (auto* button = modal->findChild<QPushButton*>(QLatin1String(name)))
                    texts << button->text();
            }
            // Cancels, so that the box closes and the click below can return.
            modal->findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
        });
        clickDustbin(box(), QStringLiteral("B"));
        QCOMPARE(texts, (QStringList{"删除工作区", "\" B \"", "取消", "确定"}));
    }

    void boxGeometry_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QRect>("expected");
        // Main window (100, 50, 1000 x 800): centre (599, 449).
        QTest::newRow("delete") << true << QRect(599 - 184, 449 - 132, 368, 264);
        // Both sizes follow the height of the window, 800: the delete box takes 0.46 x 800 = 368
        // by 0.33 x 800 = 264, the same shares boxWithoutMainWindow() uses. The centre is 599 and
        // not 600 because QRect::center() halves 100 + 1099 and drops the remainder. Half the box
        // is then taken off on either axis, here 212 and 160.
        QTest::newRow("name exists") << false << QRect(599 - 212, 449 - 160, 424, 320);
    }

    void boxGeometry()
    {
        QFETCH(bool, deleting);
        QFETCH(QRect, expected);
        QWidget mainWindow;
        // The window is never shown; its geometry is enough for placing the box.
        mainWindow.setGeometry(100, 50, 1000, 800);
        AppSettingsSubject::instance().mMainWindow = &mainWindow;
        box().setItems({"A", "B"}, "A");
        QRect geometry;
        // Both branches answer without changing the list: PushButton1 cancels the deletion, and
        // the close button abandons the naming, which is why the second branch waits for the entry
        // to close.
        if (deleting) {
            ModalBoxDriver::answer(QStringLiteral("PushButton1"), &geometry);
            clickDustbin(box(), QStringLiteral("B"));
        } else {
            chooseNewWorkspace();
            ModalBoxDriver::answer(QStringLiteral("buttonClose"), &geometry);
            typeAndEnter(QStringLiteral("B"));
            QTRY_VERIFY(!box().isEditable());
        }
        QCOMPARE(geometry, expected);
    }

    void boxWithoutMainWindow()
    {
        // No device has authenticated yet: the box sizes itself on the window holding the
        // selector (here the selector alone, so the screen).
        QVERIFY(!AppSettingsSubject::instance().mMainWindow);
        box().setItems({"A", "B"}, "A");
        QRect geometry;
        ModalBoxDriver::answer(QStringLiteral("PushButton1"), &geometry);
        clickDustbin(box(), QStringLiteral("B"));
        const QRect screen = box().screen()->availableGeometry();
        QVERIFY(geometry.width() > 0 && geometry.height() > 0);
        QVERIFY(screen.contains(geometry));

        QWidget holder;
        holder.setGeometry(10, 20, 600, 500);
        // As a child of the holder the selector finds that window, and the box is sized by its
        // height of 500: 230 x 165. The width of 600 plays no part.
        box().setParent(&holder);
        ModalBoxDriver::answer(QStringLiteral("PushButton1"), &geometry);
        clickDustbin(box(), QStringLiteral("B"));
        QCOMPARE(geometry.size(), QSize(int(500 * 0.46), int(500 * 0.33)));
        // The holder deletes its children when it goes out of scope, while mBox still owns the
        // selector, so the two are parted again first.
        box().setParent(nullptr);
    }

    void selectorDeletedWhileAsking()
    {
        box().setItems({"A", "B"}, "A");
        // Turns null when the selector is destroyed, which lets the test see this without touching
        // mBox.
        QPointer<ComboBoxS1M1> guard(&box());
        // Fires while the question about the taken name "B" is open, so the selector goes away
        // under its own modal box. The box then has to close by itself, as no answer is scheduled.
        QTimer::singleShot(20, [this]() {
            QVERIFY(QApplication::activeModalWidget());
            mBox.reset();
        });
        chooseNewWorkspace();
        typeAndEnter(QStringLiteral("B"));
        // From here on box() must not be used, as mBox is empty; cleanup() resetting it once more
        // does no harm.
        QTRY_VERIFY(guard.isNull());
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    void wheelChangesNothing()
    {
        // B is in the middle, so a wheel step in either direction would have a row to move to.
        box().setItems({"A", "B", "C"}, "B");
        QSignalSpy spy(&box(), &ComboBoxS1M1::attributeChanged);
        for (int delta : {120, -120}) {
            QWheelEvent wheel(QPointF(10, 10), box().mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&box(), &wheel);
            // The event has to stay unaccepted, so that Qt offers it to the parent widget, which
            // may want to scroll.
            QVERIFY(!wheel.isAccepted());
        }
        QCOMPARE(box().currentText(), QStringLiteral("B"));
        QCOMPARE(spy.count(), 0);
    }

    // A name longer than the window's width, in a header as the R75's window lays it out at
    // the scale: the popup stays within the window, and the name ends, shortened, before
    // its row's dustbin.
    void longNameInPopup_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("125 %") << 1.25;
        QTest::newRow("175 %") << 1.75;
    }

    void longNameInPopup()
    {
        QFETCH(double, scale);
        const int width = int(1100 * scale);
        const int height = int(645 * scale);
        QWidget window;
        window.resize(width, height);
        auto* header = new FieldHeadBase1(&window);
        header->setFont(GlobalFont::font());
        header->setLanguage(QStringLiteral("English"));
        // The smaller of two limits. At 125 % the window is 1375 x 806, which gives 40 from the
        // height and 1375 / 38 = 36 from the width, so the header is 36 high; at 175 % it is 50,
        // again from the width.
        header->setGeometry(0, 0, width, qMin(int(height * 0.05), width / 38));
        auto* selector = header->findChild<ComboBoxS1M1*>();
        QVERIFY(selector);
        // Nine Latin characters followed by 80 copies of one full-width Chinese character, so that
        // the name cannot fit the window at either scale.
        const QString longName = QStringLiteral("R75_Live_") + QString(80, QChar(0x957F));
        selector->setItems({QStringLiteral("R75_Live_A"), longName}, QStringLiteral("R75_Live_A"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        selector->showPopup();
        // The view sits in a separate popup window, so its geometry is in screen coordinates, just
        // like that of the top-level window it is compared with.
        QWidget* popup = selector->view()->window();
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 10000);
        const QRect bounds = window.geometry();
        const QRect shown = popup->geometry();
        QVERIFY2(shown.left() >= bounds.left() && shown.right() <= bounds.right(),
                 qPrintable(QStringLiteral("popup %1..%2, window %3..%4")
                                .arg(shown.left())
                                .arg(shown.right())
                                .arg(bounds.left())
                                .arg(bounds.right())));

        auto* list = qobject_cast<QListWidget*>(selector->view());
        QVERIFY(list);
        const int row = selector->findText(longName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY(row >= 0);
        auto* rowWidget = qobject_cast<ComboBoxS1M1_ItemS1M1*>(list->itemWidget(list->item(row)));
        QVERIFY(rowWidget);
        const QRect rowRect = list->visualRect(list->model()->index(row, 0));
        // The list places its row widgets some time after the popup has appeared. Reading the
        // dustbin's position earlier would give that of an old layout.
        QTRY_COMPARE_WITH_TIMEOUT(rowWidget->geometry(), rowRect, 10000);
        // Moves the button's rectangle from the row widget's coordinates to those of the viewport,
        // in which the picture below is drawn.
        const QRect dustbin = rowWidget->deleteButton()->geometry().translated(rowWidget->pos());
        QVERIFY(!dustbin.isEmpty());
        // The rows as the list draws them, without the row widgets over them.
        QImage image(list->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        // DrawWindowBackground without DrawChildren leaves the row widgets out, so the ink found
        // is the name itself and not the dustbin.
        list->viewport()->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        // Taken at the far right of the row, where the shortened name should no longer reach.
        const QColor background = image.pixelColor(rowRect.right(), rowRect.center().y());
        const QPair<int, int> ink = inkSpan(image, rowRect, background, true);
        // Has to come first: without any ink the span is {-1, -1}, and the comparison below would
        // pass with nothing drawn.
        QVERIFY2(ink.first >= 0, "the name is drawn");
        QVERIFY2(
            ink.second < dustbin.left(),
            qPrintable(QStringLiteral("name ends at %1, dustbin begins at %2").arg(ink.second).arg(dustbin.left())));
        selector->hidePopup();
    }

    // The scale changed while the program runs: the header is laid out again at the new
    // scale after its list was shown at the old one. Each row then shows its dustbin within
    // the list, a long name ends, shortened, before it, and a click on the dustbin asks
    // whether to delete that workspace rather than opening it.
    void rowsAfterScaleChange_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        for (const char* model : {"R75", "ZT40"}) {
            for (const char* language : {"English", "Chinese"}) {
                // Two steps down and one up, for two models and two languages: twelve rows. Going
                // down leaves old sizes too large for the new list, going up leaves them too
                // small.
                const QList<QPair<double, double>> changes = {{1.75, 1.0}, {1.25, 1.0}, {1.0, 1.75}};
                for (const auto& change : changes) {
                    QTest::addRow("%s %s %d%% to %d%%", model, language, int(change.first * 100),
                                  int(change.second * 100))
                        << QString::fromLatin1(model) << QString::fromLatin1(language) << change.first << change.second;
                }
            }
        }
    }

    void rowsAfterScaleChange()
    {
        QFETCH(QString, model);
        QFETCH(QString, language);
        QFETCH(double, from);
        QFETCH(double, to);
        QWidget window;
        FieldHeadBase1* header =
            model == QLatin1String("R75") ? new FieldHeadBase1(&window) : new FieldHeadBase3(&window);
        header->setFont(GlobalFont::font());
        header->setLanguage(language);
        // The R75's header takes a twentieth of the page's height; the ZT40's follows the
        // page's stretch, 19 pixels high at 100 %.
        const auto layOut = [&](double scale) {
            const int width = int(1100 * scale);
            const int height = int(645 * scale);
            window.resize(width, height);
            const int headerHeight =
                model == QLatin1String("R75") ? qMin(int(height * 0.05), width / 38) : int(19 * scale);
            header->setGeometry(0, 0, width, headerHeight);
        };
        auto* selector = header->findChild<ComboBoxS1M1*>();
        QVERIFY(selector);
        const QString longName = QStringLiteral("R75_Live_") + QString(80, QChar(0x957F));
        const QString shortName = QStringLiteral("R75_Live_A");
        selector->setItems({shortName, longName}, shortName);
        layOut(from);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* popup = selector->view()->window();
        // Opening and closing the list at the old scale is the point of the test: the rows have
        // been laid out once, so sizes kept from then would show after the change.
        selector->showPopup();
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 10000);
        selector->hidePopup();
        QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), 10000);

        layOut(to);
        selector->showPopup();
        // Closed however the test function ends.
        const auto closePopup = qScopeGuard([selector] { selector->hidePopup(); });
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), 10000);
        auto* list = qobject_cast<QListWidget*>(selector->view());
        QVERIFY(list);
        QWidget* viewport = list->viewport();
        QRect longNameDustbin;
        for (const QString& name : {shortName, longName}) {
            const int row = selector->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
            QVERIFY(row >= 0);
            auto* rowWidget = qobject_cast<ComboBoxS1M1_ItemS1M1*>(list->itemWidget(list->item(row)));
            QVERIFY(rowWidget);
            const QRect rowRect = list->visualRect(list->model()->index(row, 0));
            QTRY_COMPARE_WITH_TIMEOUT(rowWidget->geometry(), rowRect, 10000);
            QVERIFY(rowWidget->deleteButton()->isVisible());
            const QRect dustbin = rowWidget->deleteButton()->geometry().translated(rowWidget->pos());
            QVERIFY(!dustbin.isEmpty());
            // The row widget may match its row and still reach beyond the visible list, so the
            // dustbin itself is checked against the viewport.
            QVERIFY2(viewport->rect().contains(dustbin), qPrintable(QStringLiteral("dustbin %1..%2, list %3 wide")
                                                                        .arg(dustbin.left())
                                                                        .arg(dustbin.right())
                                                                        .arg(viewport->width())));
            // The dustbin is drawn there: the row's own picture has ink where it stands.
            const QImage shown = viewport->grab().toImage();
            const QColor background = shown.pixelColor(dustbin.left() - 1, rowRect.center().y());
            QVERIFY2(inkSpan(shown, dustbin, background, true).first >= 0, "the dustbin is drawn");
            if (name == longName)
                longNameDustbin = dustbin;
        }

        // The long name as the list draws it, without the row widgets over it, ends before
        // its dustbin.
        const int row = selector->findText(longName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        const QRect rowRect = list->visualRect(list->model()->index(row, 0));
        QImage image(viewport->size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        viewport->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QColor background = image.pixelColor(viewport->width() - 1, rowRect.center().y());
        // The row may be wider than the list, so it is cut to the viewport to keep the scan inside
        // the picture.
        const QPair<int, int> ink = inkSpan(image, rowRect & viewport->rect(), background, true);
        QVERIFY2(ink.first >= 0, "the name is drawn");
        QVERIFY2(
            ink.second < longNameDustbin.left(),
            qPrintable(
                QStringLiteral("name ends at %1, dustbin begins at %2").arg(ink.second).arg(longNameDustbin.left())));

        // A click where the dustbin is asks whether to delete that workspace (answered
        // Cancel here) and leaves the shown workspace as it was.
        QSignalSpy spy(selector, &ComboBoxS1M1::attributeChanged);
        bool asked = false;
        // Repeats every 10 ms because the moment at which the box opens is not known. It rejects a
        // MessageBoxS3M1 and nothing else, so another kind of modal window would not count as the
        // question. It runs inside the box's event loop, and without it the click would not
        // return.
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&asked] {
            if (auto* box = qobject_cast<MessageBoxS3M1*>(QApplication::activeModalWidget())) {
                asked = true;
                box->reject();
            }
        });
        answer.start(10);
        const QPoint at = longNameDustbin.center();
        // Finds the widget a real click at that point would hit, and not the button as such, so a
        // dustbin covered by something else or lying elsewhere would be noticed. If no child is
        // there, the viewport gets the click, which would choose the row.
        QWidget* target = viewport->childAt(at);
        if (!target)
            target = viewport;
        // The point is converted from the viewport to the widget that was hit, as mouseClick
        // expects local coordinates.
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(viewport, at));
        // If the question never comes, the failure message lists what was reported instead, for
        // example that the workspace was opened.
        QTRY_VERIFY2_WITH_TIMEOUT(asked, qPrintable(reports(spy).join(QLatin1Char(' '))), 10000);
        answer.stop();
        QCOMPARE(reports(spy), QStringList());
        QCOMPARE(selector->currentText(), shortName);
    }

    // The shown name keeps its lowest pixels in the ZT40's header (which follows the page's
    // stretch: 19 pixels high at 100 %) and in the R75's, at several scales: its ink is as
    // tall as the same text drawn freely in the box's font.
    void shownNameIsWhole_data()
    {
        QTest::addColumn<int>("headerHeight");
        QTest::newRow("ZT40 100 %") << 19;
        // 19 x 1.25 = 23.75, rounded to 24. The rows differ in the height alone:
        // shownNameIsWhole() uses the same kind of header for all of them.
        QTest::newRow("ZT40 125 %") << 24;
        QTest::newRow("ZT40 150 %") << 29;
        QTest::newRow("ZT40 200 %") << 38;
        QTest::newRow("R75 100 %") << 28;
        QTest::newRow("R75 150 %") << 42;
    }

    void shownNameIsWhole()
    {
        QFETCH(int, headerHeight);
        // Has a capital for the full height and g, j and y for the strokes below the baseline,
        // which are the first to be cut off in a low box.
        const QString name = QStringLiteral("ZGigjy");
        FieldHeadBase3 header;
        header.setFont(GlobalFont::font());
        header.setLanguage(QStringLiteral("English"));
        header.resize(1100, headerHeight);
        auto* selector = header.findChild<ComboBoxS1M1*>();
        QVERIFY(selector);
        selector->setItems({name}, name);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        // Has to match what the box paints behind the name, since anything more than 16 away from
        // it counts as ink.
        const QColor background(31, 31, 31);
        const QImage shown = header.grab(selector->geometry()).toImage();
        const QFont font = selector->font();
        const int advance = QFontMetrics(font).horizontalAdvance(name);
        // Limited to the width of the name plus one box height, so that things drawn further to
        // the right in the box do not count as part of the text.
        const QRect textArea(0, 0, qMin(shown.width(), advance + selector->height()), shown.height());
        const QPair<int, int> inShown = inkSpan(shown, textArea, background, false);

        // Four times the box's height, with the top of the text one box height down, so the
        // reference has room above and below and cannot be cut itself.
        QImage free(advance + 20, 4 * selector->height(), QImage::Format_RGB32);
        free.fill(background);
        QPainter painter(&free);
        painter.setFont(font);
        painter.setPen(QColor(216, 216, 216));
        painter.drawText(QPoint(10, selector->height() + QFontMetrics(font).ascent()), name);
        painter.end();
        const QPair<int, int> inFree = inkSpan(free, free.rect(), background, false);

        QVERIFY(inFree.first >= 0);
        QVERIFY(inShown.first >= 0);
        // The heights are compared and not the positions, since the text stands at different
        // places in the two pictures: ink in rows 3 to 15 equals ink in rows 40 to 52, both 12.
        QCOMPARE(inShown.second - inShown.first, inFree.second - inFree.first);
    }

    void lookFollowsHeight()
    {
        box().setItems({"A"}, "A");
        box().resize(200, 30);
        // Matched character by character, including the three spaces between the properties, so a
        // change in the spacing of the style sheet fails here too.
        QVERIFY(box().styleSheet().contains(QLatin1String("width: 15px;   height: 15px;   padding-right: 10px;")));
        QVERIFY(box().styleSheet().contains(QLatin1String("QComboBox:hover")));
        QCOMPARE(box().font().pointSize(), GlobalFont::fitPointSizeToHeight(GlobalFont::font(), 30));
        // Opening the name entry swaps the look: the hover rule belongs to browsing, and the entry
        // has a border of its own instead.
        chooseNewWorkspace();
        QVERIFY(!box().styleSheet().contains(QLatin1String("QComboBox:hover")));
        QVERIFY(box().styleSheet().contains(QLatin1String("border: 2px solid rgb(172,172,172)")));
    }
};

// The class uses Q_OBJECT inside a source file, so the code moc generates for it is included
// below, after the class has been defined.
DECKHAND_TEST_MAIN(TstComboBoxS1M1)
#include "tst_ComboBoxS1M1.moc"
