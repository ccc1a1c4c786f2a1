#pragma once

#include "app/AppSettingsObserver.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class ComboBoxS1M3;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// What the settings pages share: a 3 x 3 grid whose centre cell holds a column of row
// widgets with a spacer between each two, rows of icon, caption and control placed from
// the first row's size, the switch button, the caption font fitted to the page height,
// and caption tables per language.
class SettingsPage : public QWidget, public AppSettingsObserver
{
    Q_OBJECT

public:
    // The number of items of the centre column that hold a widget (the rows).
    int rowCount() const;

    void setName(QString name);
    // The font of the next layout; the page is not laid out again.
    void setFont(QFont font);

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    struct Row
    {
        QWidget* widget = nullptr;
        QLabel* icon = nullptr; // null on rows without an icon
        QLabel* title = nullptr;
    };

    // The geometry every row takes from the first row: width w, height R, top margin
    // m = floor(0.12 R), inner height ih = R - 2m, gap g = floor(0.02 w).
    struct Metrics
    {
        int w = 0;
        int R = 0;
        int m = 0;
        int ih = 0;
        int g = 0;
    };

    // rowStretches and columnStretches: the three stretches of the grid's rows and columns.
    SettingsPage(QWidget* parent, const QString& name, const QList<int>& rowStretches,
                 const QList<int>& columnStretches);

    // Appends row widget "widgetN" with caption "labelN" and, unless iconPath is empty, the
    // icon "iconN" showing that resource.
    Row addRow(const QString& iconPath);
    ComboBoxS1M3* addComboBox(const Row& row, const QString& objectName);
    QPushButton* addSwitch(const Row& row, const QString& objectName);

    Metrics metrics() const;
    // Icon, caption and a control of the given width at the right edge, all at the inner height.
    void placeRow(const Row& row, const Metrics& k, QWidget* control, int controlWidth);
    // Icon and caption, and a switch twice as wide as the row is high filling the row's height.
    void placeSwitchRow(const Row& row, const Metrics& k, QWidget* control);
    // Fits the page font to 5.3 % of the page height and returns it.
    QFont fitFont();

    // Captions of the rows, in row order, per language.
    void setCaptions(const QString& language, const QStringList& captions);
    // Sets the captions of that language; false (nothing changed) when the table lacks it.
    bool applyCaptions(const QString& language);

    QGridLayout* mGrid = nullptr;
    QVBoxLayout* mColumn = nullptr;
    QList<Row> mRows;
    QFont mFont;

private:
    QHash<QString, QStringList> mCaptions;
};
