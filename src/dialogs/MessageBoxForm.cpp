/*
 * Supplies the style sheets, widget factories and grid helpers from which message box bodies are
 * put together. A form starts with rootGrid and then appends rows from top to bottom, each helper
 * taking the next free row and giving it a stretch. Because the widgets and spacers can shrink
 * almost to nothing, these stretches decide the proportions. selectExclusive and fitChoiceFonts
 * serve the finished form, on state changes and on resizes.
 */
#include "dialogs/MessageBoxForm.h"

#include "app/GlobalFont.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace {

QSpacerItem* messageSpacer()
{
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The first free row: QGridLayout reports one row even while it is empty.
int nextRow(QGridLayout* grid)
{
    return grid->count() == 0 ? 0 : grid->rowCount();
}

// An explicit minimum replaces the widget's own minimum size hint, so long texts cannot push the
// rows out of proportion. It is 1 and not 0 because Qt layouts treat 0 as unset and would go back
// to the hint.
void makeExpanding(QWidget* widget)
{
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    widget->setMinimumSize(1, 1);
}

} // namespace

const QString& MessageBoxForm::greyButtonStyle()
{
    static const QString style = QStringLiteral("QPushButton {   background-color: rgb(48, 48, 48);   color: rgb(255, "
                                                "255, 255);   border: none;   border-radius: 5px;}");
    return style;
}

const QString& MessageBoxForm::greenButtonStyle()
{
    static const QString style = QStringLiteral("QPushButton {   background-color: rgb(1, 150, 65);   color: rgb(255, "
                                                "255, 255);   border: none;   border-radius: 5px;}");
    return style;
}

const QString& MessageBoxForm::redButtonStyle()
{
    static const QString style = QStringLiteral("QPushButton {   background-color: rgb(229, 69, 71);   color: rgb(255, "
                                                "255, 255);   border: none;   border-radius: 5px;}");
    return style;
}

const QString& MessageBoxForm::whiteLabelStyle()
{
    static const QString style = QStringLiteral("QLabel {   color: rgb(255, 255, 255);}");
    return style;
}

const QString& MessageBoxForm::redLabelStyle()
{
    static const QString style = QStringLiteral("QLabel {   color: rgb(207, 63, 65);}");
    return style;
}

const QString& MessageBoxForm::checkBoxStyle()
{
    static const QString style = QStringLiteral(
        "QCheckBox {    color: rgb(255, 255, 255);    spacing: 15px;}QCheckBox::indicator {    width: 20px;    height: "
        "20px;}QCheckBox::indicator:unchecked {    image: "
        "url(:/Icon/CheckBox_Uncheck.png);}QCheckBox::indicator:checked "
        "{    image: url(:/Icon/CheckBox_Checked.png);}");
    return style;
}

QString MessageBoxForm::checkBoxStyleForHeight(int height)
{
    static const QString tmpl = QStringLiteral(
        "QCheckBox {    color: rgb(255, 255, 255);    spacing: %1px;}QCheckBox::indicator {    width: %2px;    height: "
        "%2px;}QCheckBox::indicator:unchecked {    image: "
        "url(:/Icon/CheckBox_Uncheck.png);}QCheckBox::indicator:checked "
        "{    image: url(:/Icon/CheckBox_Checked.png);}");
    // A height of 40 gives a spacing of 12px and an indicator of 24px. Both %2 marks are filled by
    // the one argument.
    return tmpl.arg(QString::number(height * 0.3), QString::number(height * 0.6));
}

QGridLayout* MessageBoxForm::rootGrid(QWidget* form)
{
    form->resize(300, 200);
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Constructing the grid with the form installs it as the form's layout, so the form must not
    // have a layout yet. The form then owns the grid.
    auto* grid = new QGridLayout(form);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

QLabel* MessageBoxForm::label(QWidget* form, const QString& name, const QString& style)
{
    auto* label = new QLabel(form);
    label->setObjectName(name);
    makeExpanding(label);
    label->setLineWidth(0);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(style);
    return label;
}

QPushButton* MessageBoxForm::button(QWidget* form, const QString& name, const QString& style)
{
    auto* button = new QPushButton(form);
    button->setObjectName(name);
    makeExpanding(button);
    button->setStyleSheet(style);
    return button;
}

QCheckBox* MessageBoxForm::checkBox(QWidget* form, const QString& name)
{
    auto* box = new QCheckBox(form);
    box->setObjectName(name);
    makeExpanding(box);
    box->setStyleSheet(checkBoxStyle());
    return box;
}

void MessageBoxForm::addSpacerRow(QGridLayout* grid, int stretch)
{
    // The row is taken before the item is added, since adding raises the count that nextRow reads.
    const int row = nextRow(grid);
    grid->addItem(messageSpacer(), row, 0);
    grid->setRowStretch(row, stretch);
}

void MessageBoxForm::addWidgetRow(QGridLayout* grid, QWidget* widget, int stretch)
{
    const int row = nextRow(grid);
    grid->addWidget(widget, row, 0);
    grid->setRowStretch(row, stretch);
}

void MessageBoxForm::addColumnsRow(QGridLayout* grid, const QList<QWidget*>& widgets, const QList<int>& columnStretches,
                                   int stretch)
{
    const int row = nextRow(grid);
    // The row gets a nested grid of its own, so its columns do not disturb the single column of
    // the outer grid. Adding it to that grid below hands over ownership and makes the form the
    // parent of its widgets.
    auto* columns = new QGridLayout();
    columns->setSpacing(0);
    columns->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < widgets.size(); ++i) {
        if (widgets.at(i))
            columns->addWidget(widgets.at(i), 0, i);
        else
            columns->addItem(messageSpacer(), 0, i);
        // value() yields 0 when the stretch list is shorter than the widget list, so a missing
        // entry means no stretch and not an out-of-range access.
        columns->setColumnStretch(i, columnStretches.value(i));
    }
    grid->addLayout(columns, row, 0);
    grid->setRowStretch(row, stretch);
}

void MessageBoxForm::addChoiceBlock(QGridLayout* grid, const QList<QCheckBox*>& boxes, int spacerStretch, int stretch)
{
    const int row = nextRow(grid);
    auto* block = new QGridLayout();
    block->setSpacing(0);
    block->setContentsMargins(0, 0, 0, 0);
    // Spacers in the first row are enough to keep both side columns open, as column widths apply
    // to the whole block. With stretches 8, 100 and 8, a block 116 wide leaves 100 for the boxes.
    block->addItem(messageSpacer(), 0, 0);
    block->addItem(messageSpacer(), 0, 2);
    block->setColumnStretch(0, 8);
    block->setColumnStretch(1, 100);
    block->setColumnStretch(2, 8);
    int r = 0;
    for (int i = 0; i < boxes.size(); ++i) {
        // A spacer goes before every box but the first. Three boxes with spacerStretch 60 fill
        // rows 0 to 4 with stretches 100, 60, 100, 60, 100; an empty list adds no box rows.
        if (i > 0) {
            block->addItem(messageSpacer(), r, 1);
            block->setRowStretch(r++, spacerStretch);
        }
        block->addWidget(boxes.at(i), r, 1);
        block->setRowStretch(r++, 100);
    }
    grid->addLayout(block, row, 0);
    grid->setRowStretch(row, stretch);
}

bool MessageBoxForm::selectExclusive(const QList<QCheckBox*>& boxes, QCheckBox* changed, int state)
{
    // This early return also ends the recursion: unchecking the other boxes below can bring their
    // state changes back here, and those must not alter the selection.
    if (state == Qt::Unchecked)
        return false;
    // The chosen box is disabled so that a click cannot clear it and leave nothing selected; it
    // becomes clickable again once another box is chosen.
    changed->setEnabled(false);
    for (QCheckBox* box : boxes) {
        if (box == changed)
            continue;
        box->setEnabled(true);
        box->setChecked(false);
    }
    return true;
}

void MessageBoxForm::fitChoiceFonts(QFont& font, const QList<QCheckBox*>& boxes, const QList<QPushButton*>& buttons)
{
    if (boxes.isEmpty())
        return;
    // The first box stands for all of them: addChoiceBlock gives the boxes equal row stretches, so
    // their heights match. The size is fitted to its text alone, and longer texts in other boxes
    // do not reduce it.
    QCheckBox* first = boxes.first();
    QRect rect = first->rect();
    // Room is kept for the indicator and its spacing, which checkBoxStyleForHeight sets to 0.6 and
    // 0.3 of the height; the remaining 0.4 is slack. A box of 300 x 40 leaves 248 for the text.
    rect.setWidth(rect.width() - int(first->height() * 1.3));
    // font is the caller's object, so the fitted size stays in it and is the starting font of the
    // next call.
    font.setPointSize(GlobalFont::fitPointSizeToRect(font, first->text(), rect));
    for (QCheckBox* box : boxes)
        box->setFont(font);
    for (QPushButton* button : buttons)
        button->setFont(font);
    // The style is rebuilt from the current height so that the indicator grows and shrinks with
    // the box, replacing the fixed 20px of checkBoxStyle.
    const QString style = checkBoxStyleForHeight(first->height());
    for (QCheckBox* box : boxes)
        box->setStyleSheet(style);
}
