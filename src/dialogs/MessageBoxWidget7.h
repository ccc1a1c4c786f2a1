#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// Body of the import dialog: the path of a workspace template file (typed or chosen), the
// name of the new workspace derived from the file name and shortened until it fits the
// name limit, a status line and the buttons Cancel and Import. Only files that exist and
// carry the workspace file suffix are accepted, and only names the workspace selector
// would take: the name field refuses other characters as they are typed, and a name taken
// from the file's name is checked when Import is pressed. A path is looked at off the GUI
// thread: one that does not answer within a bound (a share that has stopped answering) is
// refused as such. It reports what the user did and leaves closing the box to its caller,
// which reads the path and the name from filePath() and workspaceName().
class MessageBoxWidget7 : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBoxWidget7(QWidget* parent = nullptr);

    MessageBoxWidget7* setFont(QFont font);
    MessageBoxWidget7* setLanguage(QString language);
    MessageBoxWidget7* setFileSuffix(QString suffix);
    MessageBoxWidget7* setNameLimit(QFont font, int width);
    MessageBoxWidget7* setMessage(QString text);

    // The template file path and the new workspace's name as the fields hold them.
    QString filePath() const;
    QString workspaceName() const;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A press on the enabled name field gives it the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_PushButtonFile_clicked();
    void on_LineEditFile_editingFinished();
    void on_LineEditName_textChanged(QString arg1);
    void on_PushButtonImport_clicked();
    void on_PushButtonCancel_clicked();

private:
    bool checkFile(const QString& path);
    QString fittedName(QString name) const;

    QFont mFont;
    QString mLanguage;
    QString mFileSuffix;
    QFont mNameLimitFont;
    int mNameLimitWidth = 127;
    QLabel* mLabelIcon = nullptr;
    QLabel* mLabelFile = nullptr;
    QLineEdit* mLineEditFile = nullptr;
    QPushButton* mPushButtonFile = nullptr;
    QLabel* mLabelName = nullptr;
    QLineEdit* mLineEditName = nullptr;
    QLabel* mLabelNotice = nullptr;
    QPushButton* mPushButtonCancel = nullptr;
    QPushButton* mPushButtonImport = nullptr;
};
