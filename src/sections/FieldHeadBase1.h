#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class BatteryS1M1;
class MessageBoxS3M1;
class ComboBoxS1M1;
class ComboBoxS1M2;
class HeadBarRow;
class QLabel;
class QPushButton;
class ToolButtonS1M2;

// The header bar of a page: the logo at the left and, from the right edge leftwards, the
// settings button, the battery gauge, the buffer-size and sample-rate choices, the
// workspace menu button and the workspace selector. It lays out its children from its own
// height and reports every user action as (objectName, attribute, value); it acts on
// nothing itself.
class FieldHeadBase1 : public QWidget
{
    Q_OBJECT

public:
    explicit FieldHeadBase1(QWidget* parent = nullptr);

    FieldHeadBase1* setWorkspaceList(QStringList names, QString current);
    // Workspace names taken beyond the listed ones: the selector asks before using one.
    FieldHeadBase1* setWorkspaceNameTaken(std::function<bool(const QString&)> taken);
    // While the selector reports a typed name: it could not be used; the selector keeps
    // its list and current workspace.
    FieldHeadBase1* refuseWorkspaceName();
    FieldHeadBase1* setSampleRateList(QList<unsigned> rates, unsigned current);
    FieldHeadBase1* setBufferSizeList(QList<unsigned> sizes, unsigned current);
    FieldHeadBase1* setBatteryLevel(int percent);
    FieldHeadBase1* setBatteryCharging(bool charging);
    FieldHeadBase1* setFont(QFont font);
    FieldHeadBase1* setLanguage(QString language);

    // Where the header's message boxes go: 0.53 x 0.4 of the main window's height, centred
    // on it (on the caller's window or screen before a main window exists).
    static QRect boxGeometry(const QWidget* caller);
    // A modal, fixed message box over the caller hosting body, in the header's place
    // (boxGeometry) and font; closing it by its frame gives 1.
    static MessageBoxS3M1* makeBox(QWidget* body, QWidget* caller, const QFont& font);

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    // For the twin without a battery gauge: hides it and leaves its place out of the layout.
    FieldHeadBase1(QWidget* parent, bool withBattery);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButtonAll_clicked();
    void in_mComboBoxAll_attributeChanged(QString objectName, QString attribute, QString value);
    void in_mToolButtonWorkspace_actionChanged(QString actionName);

private:
    HeadBarRow row() const;
    void relayout();
    void runSaveDownloadChoice();

    QFont mFont;
    QString mLanguage = QStringLiteral("Chinese");
    QColor mFillColor{31, 31, 31};
    bool mBatteryPlaced = true;
    QLabel* mLabelLogo = nullptr;
    QLabel* mLabelWorkspace = nullptr;
    QLabel* mLabelSampleRate = nullptr;
    QLabel* mLabelBufferSize = nullptr;
    ComboBoxS1M1* mComboBoxWorkspace = nullptr;
    ComboBoxS1M2* mComboBoxSampleRate = nullptr;
    ComboBoxS1M2* mComboBoxBufferSize = nullptr;
    BatteryS1M1* mBattery = nullptr;
    QPushButton* mPushButtonWorkspaceSave = nullptr;
    QPushButton* mPushButtonWorkspaceDownload = nullptr;
    QPushButton* mPushButtonSettings = nullptr;
    ToolButtonS1M2* mToolButtonWorkspace = nullptr;
};
