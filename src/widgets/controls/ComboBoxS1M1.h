#pragma once

#include <QComboBox>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

class ComboBoxS1M1_ItemS1M1;
class QListWidget;
class QListWidgetItem;
class QRegularExpressionValidator;

// The workspace selector of the page header bars. Its popup lists the workspace names,
// each with a dustbin button, then "New Workspace" and "Restore Default". New names are
// typed in place: the closed box turns into a one-line entry. Every choice is reported as
// (objectName, attribute, value) on attributeChanged; the box touches no files.
class ComboBoxS1M1 : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBoxS1M1(QWidget* parent = nullptr);
    ~ComboBoxS1M1() override;

    ComboBoxS1M1* setItems(QStringList names, QString current);
    ComboBoxS1M1* setLanguage(QString language);
    ComboBoxS1M1* setFont(QFont font);
    ComboBoxS1M1* setName(QString name);
    ComboBoxS1M1* triggerSaveWorkspaceAs();
    ComboBoxS1M1* triggerImportWorkspace();
    ComboBoxS1M1* triggerExportWorkspace();
    // Names taken beyond the listed ones (a workspace file put there after the list was
    // read): a typed name that is taken asks, as a listed one does, before it is used.
    ComboBoxS1M1* setNameTaken(std::function<bool(const QString&)> taken);
    // Called while the box reports a typed name ("NewItem", "ItemSaveAs", or the
    // confirmed overwrite): the name could not be used, and the box keeps its list and
    // current name instead of making the name current.
    ComboBoxS1M1* refuseName();

    // The closed-box style sheet for a box h pixels high (shared with the plain combo box).
    static QString closedStyleSheet(int h);
    // The name a workspace gets when none was given: the date and time, to the second.
    static QString madeUpName();

    void showPopup() override;
    void hidePopup() override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private slots:
    void in_mComboBox_currentTextChanged(QString text);
    void in_mListWidgetItemAll_deleteClicked(QString item);

private:
    enum class Dialog
    {
        Delete,
        NameExists
    };

    void relayout();
    // Keeps the shown popup within bounds, the window that holds the box: no wider, moved
    // left or right into them.
    static void keepPopupWithinWindow(const QRect& bounds, QWidget* popup);
    // A fixed entry chosen in the popup or by a trigger; while the name entry is open it
    // keeps what is typed there.
    void chooseEntry(int entry);
    void openNameEntry();
    void closeNameEntry();
    void finishNameEdit();
    QString freeName(const QString& text) const;
    bool isTaken(const QString& name) const;
    // A name made of the date and time, to the second, with a counter added while it is
    // one of `listed` or otherwise taken.
    QString inventedName(const QStringList& listed) const;
    // Reports a typed name; false when the receiver refused it.
    bool reportName(const QString& attribute, const QString& name);
    QStringList listedNames() const;
    void addItem(const QString& name);
    void appendNameRow(const QString& name);
    void appendFixedRows();
    void removeRow(int row);
    void removeAllRows();
    int runDialog(Dialog kind, const QString& name);
    QRect dialogReference() const;
    void report(const QString& attribute, const QString& value);

    QFont mFont;
    QRegularExpressionValidator* mValidator = nullptr;
    QListWidget* mListWidget = nullptr;
    QListWidgetItem* mItemNewWorkspace = nullptr;
    QListWidgetItem* mItemRestoreDefault = nullptr;
    QString mCurrent;
    QString mLanguage = QStringLiteral("Chinese");
    int mNamingMode = 0;
    bool mPopupAllowed = true;
    bool mFinishing = false;
    bool mArmed = false;
    bool mNameRefused = false;
    std::function<bool(const QString&)> mNameTaken;
};
