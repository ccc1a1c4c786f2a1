/*
 * Builds a settings page as a column of rows in the centre cell of a three by three grid. addRow
 * makes a row with an optional icon and an empty title, and addComboBox or addSwitch puts a
 * control into it. The rows have no layout of their own, so their contents get a place only
 * through placeRow or placeSwitchRow, with the measures metrics() takes from the first row. Titles
 * are filled by row order from the captions stored for a language.
 */
#include "dialogs/SettingsPage.h"

#include "app/GlobalFont.h"
#include "widgets/controls/ComboBoxS1M3.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

SettingsPage::SettingsPage(QWidget* parent, const QString& name, const QList<int>& rowStretches,
                           const QList<int>& columnStretches)
    : QWidget(parent)
{
    mObserverName = name;
    mGrid = new QGridLayout(this);
    mGrid->setObjectName(QStringLiteral("gridLayout"));
    mGrid->setSpacing(0);
    mGrid->setContentsMargins(0, 0, 0, 0);
    // The four spacers keep the outer rows and columns open as margins around the centre cell.
    mGrid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
    mGrid->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    mGrid->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    mGrid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    mColumn = new QVBoxLayout;
    mColumn->setObjectName(QStringLiteral("verticalLayout"));
    mColumn->setSpacing(0);
    mGrid->addLayout(mColumn, 1, 1);
    // Entries beyond the third are ignored; a shorter list leaves the remaining stretches at Qt's
    // default of 0.
    for (int i = 0; i < 3 && i < rowStretches.size(); ++i)
        mGrid->setRowStretch(i, rowStretches.at(i));
    for (int i = 0; i < 3 && i < columnStretches.size(); ++i)
        mGrid->setColumnStretch(i, columnStretches.at(i));
    setStyleSheet(QStringLiteral("color:white"));
}

// Counts widgets only, because the column also holds the spacers between rows: four rows make
// seven items. ScrollArea sizes the page by this number.
int SettingsPage::rowCount() const
{
    int rows = 0;
    for (int i = 0; i < mColumn->count(); ++i) {
        if (mColumn->itemAt(i)->widget())
            ++rows;
    }
    return rows;
}

void SettingsPage::setName(QString name)
{
    setObjectName(name);
    mObserverName = name;
}

// Only stores the font; fitFont later gives it a size that suits the page.
void SettingsPage::setFont(QFont font)
{
    mFont = font;
}

// Rows are numbered from 1, so the third holds "widget3", "icon3" and "label3". The Row returned
// is a copy whose pointers lead to the same widgets, which belong to the page.
SettingsPage::Row SettingsPage::addRow(const QString& iconPath)
{
    const QString number = QString::number(mRows.size() + 1);
    if (!mRows.isEmpty()) {
        mColumn->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
        // addItem takes no stretch, so it is set afterwards on the item just added. Gaps and rows
        // both get 1 and grow alike.
        mColumn->setStretch(mColumn->count() - 1, 1);
    }
    Row row;
    row.widget = new QWidget(this);
    row.widget->setObjectName(QStringLiteral("widget") + number);
    if (!iconPath.isEmpty()) {
        row.icon = new QLabel(row.widget);
        row.icon->setObjectName(QStringLiteral("icon") + number);
        row.icon->setStyleSheet(QStringLiteral("image: url(%1);").arg(iconPath));
    }
    row.title = new QLabel(row.widget);
    row.title->setObjectName(QStringLiteral("label") + number);
    mColumn->addWidget(row.widget, 1);
    mRows.append(row);
    return row;
}

ComboBoxS1M3* SettingsPage::addComboBox(const Row& row, const QString& objectName)
{
    auto* combo = new ComboBoxS1M3(row.widget, Qt::AlignRight | Qt::AlignVCenter);
    combo->setObjectName(objectName);
    return combo;
}

QPushButton* SettingsPage::addSwitch(const Row& row, const QString& objectName)
{
    auto* button = new QPushButton(row.widget);
    button->setObjectName(objectName);
    button->setCheckable(true);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    button->setStyleSheet(QStringLiteral("QPushButton{\n\timage: url(:/Icon/switchOff.svg);\n}\n"
                                         "QPushButton:checked{\n\timage: url(:/Icon/switchOn.svg);\n}"));
    return button;
}

// The first row stands for all of them. At 500 by 60 it gives a margin m of 7, an inner height ih
// of 60 - 14 = 46 and a gap g of 10.
SettingsPage::Metrics SettingsPage::metrics() const
{
    Metrics k;
    if (mRows.isEmpty())
        return k;
    k.w = mRows.first().widget->width();
    k.R = mRows.first().widget->height();
    k.m = int(k.R * 0.12);
    k.ih = k.R - 2 * k.m;
    k.g = int(k.w * 0.02);
    return k;
}

// With those measures, an icon and a control 150 wide, the title starts at 56 and is 284 wide; it
// ends at 340, one gap before the control at 350. Without a control, controlWidth is still kept
// free.
void SettingsPage::placeRow(const Row& row, const Metrics& k, QWidget* control, int controlWidth)
{
    const int w = row.widget->width();
    const int iconWidth = row.icon ? k.ih : 0;
    if (row.icon)
        row.icon->setGeometry(0, k.m, k.ih, k.ih);
    row.title->setGeometry(k.g + iconWidth, k.m, w - 2 * k.g - controlWidth - iconWidth, k.ih);
    if (control)
        control->setGeometry(w - controlWidth, k.m, controlWidth, k.ih);
}

// The switch takes the full row height and twice that in width: 120 by 60 at x 380 in a row of 500
// by 60. Unlike in placeRow, control must not be null.
void SettingsPage::placeSwitchRow(const Row& row, const Metrics& k, QWidget* control)
{
    const int w = row.widget->width();
    const int h = row.widget->height();
    const int b = 2 * h;
    const int iconWidth = row.icon ? k.ih : 0;
    if (row.icon)
        row.icon->setGeometry(0, k.m, k.ih, k.ih);
    row.title->setGeometry(k.g + iconWidth, k.m, w - 2 * k.g - b - iconWidth, k.ih);
    control->setGeometry(w - b, 0, b, h);
}

// Aims at 5.3 % of the page height, 31 pixels at 600. A result of 0 or less keeps the previous
// size.
QFont SettingsPage::fitFont()
{
    const int size = GlobalFont::fitPointSizeToHeight(mFont, int(0.053 * height()));
    if (size > 0)
        mFont.setPointSize(size);
    return mFont;
}

void SettingsPage::setCaptions(const QString& language, const QStringList& captions)
{
    mCaptions.insert(language, captions);
}

// Returns false and leaves the titles alone when the language has no captions. With a shorter
// list, the rows beyond its end keep their text.
bool SettingsPage::applyCaptions(const QString& language)
{
    const auto entry = mCaptions.constFind(language);
    if (entry == mCaptions.constEnd())
        return false;
    for (int i = 0; i < mRows.size() && i < entry->size(); ++i)
        mRows.at(i).title->setText(entry->at(i));
    return true;
}
