// The yes/no box and the three-option box: their results from exec(), and that both are
// reachable through the meta-type system by their default constructors.
#include "support/TestMain.h"

#include "dialogs/MessageBoxS1M1.h"
#include "dialogs/MessageBoxS2M1.h"
#include "support/ModalBoxDriver.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

class TstGenericBoxes : public QObject
{
    Q_OBJECT

private slots:
    void builtByTypeName_data()
    {
        QTest::addColumn<QByteArray>("typeName");
        QTest::addColumn<QByteArray>("className");
        // The registered names are those of the pointer types, while the class names lack the
        // asterisk.
        QTest::newRow("yes/no") << QByteArray("MessageBoxS1M1*") << QByteArray("MessageBoxS1M1");
        QTest::newRow("choice") << QByteArray("MessageBoxS2M1*") << QByteArray("MessageBoxS2M1");
    }

    void builtByTypeName()
    {
        QFETCH(QByteArray, typeName);
        QFETCH(QByteArray, className);
        const QMetaType type = QMetaType::fromName(typeName);
        QVERIFY(type.isValid());
        QVERIFY(type.metaObject());
        // newInstance() finds only constructors exposed to the meta-object system and returns null
        // otherwise. The object has no parent, so the smart pointer owns it.
        std::unique_ptr<QObject> box(type.metaObject()->newInstance());
        QVERIFY(box);
        QCOMPARE(box->metaObject()->className(), className.constData());
        QVERIFY(qobject_cast<FramelessWindow*>(box.get()));
    }

    void results_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("radio");  // checked before answering; empty: untouched
        QTest::addColumn<QString>("button"); // empty: the title bar's close button
        QTest::addColumn<int>("result");
        QTest::newRow("yes") << 1 << QString() << "pushButtonYes" << 1;
        QTest::newRow("no") << 1 << QString() << "pushButtonNo" << 2;
        QTest::newRow("yes/no closed") << 1 << QString() << "buttonClose" << 0;
        // Confirming without touching a radio button gives 3, so the box starts with an option
        // already chosen.
        QTest::newRow("confirmed untouched") << 2 << QString() << "pushButtonConfirm" << 3;
        QTest::newRow("confirmed first") << 2 << "radioButton1"
                                         << "pushButtonConfirm" << 1;
        // Cancelling gives 0, the same as closing, even though an option was picked before.
        QTest::newRow("cancelled") << 2 << "radioButton2"
                                   << "pushButtonCancel" << 0;
        QTest::newRow("choice closed") << 2 << QString() << "buttonClose" << 0;
    }

    // One slot serves both boxes: kind 1 is the yes/no box, and another value builds the
    // three-option box.
    void results()
    {
        QFETCH(int, kind);
        QFETCH(QString, radio);
        QFETCH(QString, button);
        QFETCH(int, result);
        std::unique_ptr<FramelessWindow> box;
        if (kind == 1)
            box = std::make_unique<MessageBoxS1M1>();
        else
            box = std::make_unique<MessageBoxS2M1>();
        box->resize(400, 300);
        // Has to be arranged before exec(), which blocks until the box is answered. The names are
        // captured by value, and the radio button is clicked first, since the answer button ends
        // the dialog.
        ModalBoxDriver::whenModal([radio, button](QWidget* modal) {
            if (!radio.isEmpty())
                modal->findChild<QRadioButton*>(radio)->click();
            modal->findChild<QPushButton*>(button)->click();
        });
        QCOMPARE(box->exec(), result);
    }
};

DECKHAND_TEST_MAIN(TstGenericBoxes)
#include "tst_GenericBoxes.moc"
