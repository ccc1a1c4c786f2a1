/*
 * Builds the style sheets, title size and layout grids that effect blocks have in common.
 * stretchGrid fills a grid with expanding spacers and place later swaps single spacers for
 * widgets, so a grid keeps its proportions however few cells are taken. showImage turns a path
 * into a sheet through imageSheet and applies it when it differs.
 */
#include "effects/BlockLook.h"

#include "app/GlobalFont.h"
#include "app/PointSizeLadder.h"
#include "widgets/StyleSheets.h"

#include <QGridLayout>
#include <QWidget>

QString BlockLook::panelStyle(double radius, bool lightText)
{
    const QString panel = lightText ? QStringLiteral("QWidget {   color: rgb(222, 222, 222);   background-color: #161616;   "
                                                     "border-radius: 8px;}QLabel{   background-color: transparent;}")
                                    : QStringLiteral("QWidget {   background-color: #161616;   border-radius: "
                                                     "8px;}QLabel{background:transparent;color: rgb(161, 161, 161);}");
    // arg belongs to the QLineEdit literal alone and fills both %1 markers, so radius rounds the
    // field's top corners while the panel keeps its fixed 8px.
    return panel +
           QStringLiteral("QLineEdit {   color: rgb(161, 161, 161);   background-color: rgb(46, 46, 46);   "
                          "border-top-left-radius: %1px; border-top-right-radius: %1px;border-bottom-left-radius:0px; "
                          "border-bottom-right-radius:0px;   selection-color: rgb(0, 121, 107);   "
                          "selection-background-color: rgb(224, 247, 250);}")
               .arg(radius) +
           QStringLiteral("QPushButton {   color: rgb(161, 161, 161);   background-color: transparent;}QPushButton:checked "
                          "{   color: rgb(229, 229, 229);}");
}

int BlockLook::titleSize(const QFont& font, int height)
{
    return std::max(PointSizeLadder::reduced(GlobalFont::fitPointSizeToHeight(font, height)), 1);
}

// The widget must not have a layout yet, since the new grid installs itself as its layout.
QGridLayout* BlockLook::stretchGrid(QWidget* widget, const QList<int>& rows, const QList<int>& columns)
{
    auto* grid = new QGridLayout(widget);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int r = 0; r < rows.size(); ++r) {
        grid->setRowStretch(r, rows[r]);
        for (int c = 0; c < columns.size(); ++c)
            grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding), r, c);
    }
    for (int c = 0; c < columns.size(); ++c)
        grid->setColumnStretch(c, columns[c]);
    return grid;
}

void BlockLook::place(QGridLayout* grid, QWidget* widget, int row, int column)
{
    if (QLayoutItem* spacer = grid->itemAtPosition(row, column)) {
        // removeItem hands the spacer back without freeing it, so it is deleted here.
        grid->removeItem(spacer);
        delete spacer;
    }
    grid->addWidget(widget, row, column);
}

QString BlockLook::imageSheet(const QString& objectName, const QString& path)
{
    // The selector limits the picture to the widget of that name, so children do not inherit it;
    // objectName must equal the holder's own.
    return QStringLiteral("QWidget#%1{image:url(%2);}").arg(objectName, path);
}

void BlockLook::showImage(QWidget* holder, const QString& objectName, const QString& path)
{
    StyleSheets::setIfChanged(holder, imageSheet(objectName, path));
}
