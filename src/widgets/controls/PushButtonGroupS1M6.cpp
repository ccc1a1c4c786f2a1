/*
 * Lets the user pick one of three inputs from a list of rows, each made of an indicator label and
 * a caption button. Clicks and outside callers both go through setButtonState(), which turns the
 * name into a row index, restyles the rows, stores the name and emits the signal if it is new.
 * Fonts and indicator heights follow the size of the third button, watched through an event
 * filter.
 */
#include "widgets/controls/PushButtonGroupS1M6.h"

#include "widgets/StyleSheets.h"
#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"
#include "widgets/controls/PushButtonS1Style.h"

#include "app/GlobalFont.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {

// The position of a name is its row, so this order must match the button and label lists given to
// labelledColumn() and the captions in setLanguage().
const QStringList& itemNamesS1M6()
{
    static const QStringList names = {QStringLiteral("Mic1"), QStringLiteral("Mic35"), QStringLiteral("MicHP")};
    return names;
}

} // namespace

PushButtonGroupS1M6::PushButtonGroupS1M6(QWidget* parent) : QWidget(parent)
{
    ui = new PushButtonGroupForm(this, "PushButtonGroupS1M6", QSize(100, 60), QSize(1, 1));
    ui->labelledColumn(
        {QStringLiteral("Item1PushButton"), QStringLiteral("Item2PushButton"), QStringLiteral("Item3PushButton")},
        {QStringLiteral("Item1Label"), QStringLiteral("Item2Label"), QStringLiteral("Item3Label")}, 100, 30);
    QMetaObject::connectSlotsByName(this);

    ui->makeButtonsCheckable();
    // Only the third button is watched; its size stands for all rows.
    ui->buttons.at(2)->installEventFilter(this);
    setButtonState(QStringLiteral("Mic1"), QStringLiteral("1"), false);
    setLanguage(QStringLiteral("English"));
}

PushButtonGroupS1M6::~PushButtonGroupS1M6()
{
    delete ui;
}

PushButtonGroupS1M6* PushButtonGroupS1M6::setButtonState(const QString& button, const QString& state, bool emitSignal)
{
    // "Mic35" gives 1, the second row. An unknown name gives -1 and leaves the choice and the
    // styles as they were.
    const int item = itemNamesS1M6().indexOf(button);
    if (item < 0)
        return this;
    for (int i = 0; i < ui->labels.size(); ++i)
        StyleSheets::setIfChanged(ui->labels.at(i), PushButtonS1Style::indicatorSheet(i == item));
    for (int i = 0; i < ui->buttons.size(); ++i) {
        // A click may already have toggled the button, so each flag is set again from the index;
        // this keeps exactly one row checked even when the chosen one is clicked again.
        // setChecked() does not emit clicked(), so the slots do not run again.
        ui->buttons.at(i)->setChecked(i == item);
        StyleSheets::setIfChanged(ui->buttons.at(i), PushButtonS1Style::captionSheet(i == item));
    }
    const QString old = mSelected;
    // Stored before the signal, so that a receiver calling back into setButtonState() with the
    // same name causes no second signal.
    mSelected = button;
    if (old != button && emitSignal)
        emit stateChanged(button, state);
    return this;
}

PushButtonGroupS1M6* PushButtonGroupS1M6::setLanguage(const QString& language)
{
    // Both languages share the captions below; any other language leaves the present texts alone.
    if (language != QLatin1String("English") && language != QLatin1String("Chinese"))
        return this;
    ui->buttons.at(0)->setText(QStringLiteral("Mic 1"));
    ui->buttons.at(1)->setText(QStringLiteral("Mic-35"));
    ui->buttons.at(2)->setText(QStringLiteral("Mic-HP"));
    return this;
}

bool PushButtonGroupS1M6::eventFilter(QObject* watched, QEvent* event)
{
    QPushButton* item3 = ui->buttons.at(2);
    // Qt sends the resize event after the button has its new geometry, so the size read here is
    // current.
    if (watched == item3 && event->type() == QEvent::Resize) {
        mFont.setPointSize(GlobalFont::fitPointSizeToRect(mFont, item3->text(), item3->geometry()) - 1);
        for (QPushButton* button : ui->buttons)
            button->setFont(mFont);
        // The factor is cut to whole pixels: a button 25 high gives 17.5 and so a label of 17.
        for (QLabel* label : ui->labels)
            label->setFixedHeight(int(item3->height() * 0.7));
    }
    // The event is only observed, so the button still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void PushButtonGroupS1M6::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
}

void PushButtonGroupS1M6::showEvent(QShowEvent* event)
{
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
    QWidget::showEvent(event);
}

void PushButtonGroupS1M6::on_Item1PushButton_clicked(bool checked)
{
    Q_UNUSED(checked);
    setButtonState(itemNamesS1M6().at(0), QStringLiteral("1"), true);
}

void PushButtonGroupS1M6::on_Item2PushButton_clicked(bool checked)
{
    Q_UNUSED(checked);
    setButtonState(itemNamesS1M6().at(1), QStringLiteral("1"), true);
}

void PushButtonGroupS1M6::on_Item3PushButton_clicked(bool checked)
{
    Q_UNUSED(checked);
    setButtonState(itemNamesS1M6().at(2), QStringLiteral("1"), true);
}
