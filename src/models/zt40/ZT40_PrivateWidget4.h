#pragma once

#include "app/AppSettingsObserver.h"
#include "widgets/controls/CustomTreeWidget.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <vector>

class ComboBoxS1M3;
class QMenu;
class QPushButton;
class QTreeWidgetItem;

// The "Device" tab of the ZT40 settings dialog: a tree of display, output and advanced
// settings, the device language and the factory reset. A front only: its choices stay
// inside the tree, nothing is reported, stored or sent. Texts follow the language.
class ZT40_PrivateWidget4 : public CustomTreeWidget, public AppSettingsObserver
{
    Q_OBJECT

public:
    explicit ZT40_PrivateWidget4(QWidget* parent = nullptr, QString name = QString());
    ~ZT40_PrivateWidget4() override;

    void setName(QString name);
    // Keeps the font (its pixel size follows the tree's height) and lays out at once.
    void setFont(QFont font);
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

    QString language() const { return mLanguage; }
    // The control a row carries (its expand or drop button, box or switch); null for
    // rows without one.
    QWidget* rowControl(QTreeWidgetItem* row) const;
    QMenu* outputMenu() const { return mOutputMenu; }

signals:
    // Never emitted: the rows lead nowhere on the device yet.
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    using Texts = QHash<QString, QStringList>;
    struct RowEntry
    {
        QTreeWidgetItem* item;
        Texts texts;
    };
    struct OptionEntry
    {
        QPointer<QObject> holder;
        Texts texts;
    };

    QTreeWidgetItem* addRow(QTreeWidgetItem* parent, const QString& icon, const Texts& texts);
    QPushButton* addButtonRow(QTreeWidgetItem* row, const QString& name, bool visible);
    void addExpandButton(QTreeWidgetItem* row, const QString& name);
    ComboBoxS1M3* addComboRow(QTreeWidgetItem* row, const QString& name);
    QPushButton* addSwitchRow(QTreeWidgetItem* row, const QString& name);
    QWidget* rowHolder(QTreeWidgetItem* row, QWidget* control, int controlStretch);
    void buildOutputMenu();
    void applyLayout();

    QFont mFont;
    QString mLanguage;
    std::vector<RowEntry> mRows;
    std::vector<OptionEntry> mOptions;
    // Row -> the control it carries, by identity; a destroyed control reads as null.
    QHash<QTreeWidgetItem*, QPointer<QWidget>> mRowControls;
    QList<QPointer<QPushButton>> mExpandButtons;
    QPointer<QPushButton> mOutputOptionButton;
    QPointer<QPushButton> mAutoPowerSwitch;
    QList<QPointer<ComboBoxS1M3>> mCombos;
    QMenu* mOutputMenu = nullptr;
};
