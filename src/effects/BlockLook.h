#pragma once

#include <QFont>
#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;

// What the Mobile page's effect blocks share in their look: the panel style sheet, the
// title font rule and the grids that lay buttons over a button-group picture.
class BlockLook
{
public:
    // The block's style sheet; radius is 0.04 of the block's width.
    static QString panelStyle(double radius, bool lightText);
    // mFont fitted to the title field's height, less 3, then less 1 to 3 by size range.
    static int titleSize(const QFont& font, int height);
    // A grid of zero spacing and margins on widget, with these row and column stretches.
    static QGridLayout* stretchGrid(QWidget* widget, const QList<int>& rows, const QList<int>& columns);
    // Puts widget into the grid's cell in place of its spacer.
    static void place(QGridLayout* grid, QWidget* widget, int row, int column);
    // The "QWidget#name{image:url(path);}" sheet of a picture widget.
    static QString imageSheet(const QString& objectName, const QString& path);
    // Gives holder the image sheet of path, unless it has it already: a new sheet
    // re-polishes the holder and loads its picture again, and the device repeats states.
    static void showImage(QWidget* holder, const QString& objectName, const QString& path);
};
