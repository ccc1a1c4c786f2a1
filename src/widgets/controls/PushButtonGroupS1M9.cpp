/*
 * Lets the user pick one of three inputs by changing a single picture behind transparent buttons.
 * Clicks and outside callers both go through setButtonState(), which looks up the frame's style by
 * the item's position, stores the name and emits the signal if it is new. Resizing, showing and
 * setFont() all lead to resizeEvent(), which fits the button font again.
 */
#include "widgets/controls/PushButtonGroupS1M9.h"

#include "widgets/StyleSheets.h"
#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

#include "app/GlobalFont.h"

#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>

using GS = PushButtonGroupStyle;

namespace {

// The order selects the picture, and the names also go to plainColumn() as the button names.
const QStringList& itemNamesS1M9()
{
    static const QStringList names = {QStringLiteral("Mic1"), QStringLiteral("Mic35"), QStringLiteral("MicHP")};
    return names;
}

} // namespace

PushButtonGroupS1M9::PushButtonGroupS1M9(QWidget* parent) : QWidget(parent)
{
    ui = new PushButtonGroupForm(this, "PushButtonGroupS1M9", QSize(60, 70), QSize(6, 7));
    ui->plainColumn(itemNamesS1M9(), 7, 7);
    // Without a background or border the buttons leave the frame's picture visible and only take
    // the clicks.
    setStyleSheet(GS::transparentButtonsSheet());
    QMetaObject::connectSlotsByName(this);

    ui->makeButtonsCheckable();
    // Key 0 (nothing selected) is kept for completeness; no selection leads to it.
    mStyleByItem = GS::maskTable(13, {0, 1, 2, 3});
    // Needs the filled style table, since a lookup in an empty one would give an empty style
    // sheet. The first choice is made without a signal.
    setButtonState(QStringLiteral("Mic1"), QStringLiteral("1"), false);
    setLanguage(QStringLiteral("English"));
}

PushButtonGroupS1M9::~PushButtonGroupS1M9()
{
    delete ui;
}

PushButtonGroupS1M9* PushButtonGroupS1M9::setButtonState(const QString& button, const QString& state, bool emitSignal)
{
    const int index = itemNamesS1M9().indexOf(button);
    if (index < 0)
        return this;
    // Keys start at 1 for the first item: "Mic35" has index 1, so key 2 gives PBG13_2.
    StyleSheets::setIfChanged(ui->frame, mStyleByItem.value(unsigned(index + 1)));
    const QString old = mSelected;
    // The new name is in place before the signal, so getButtonState() already returns it to a
    // receiver.
    mSelected = button;
    if (old != button && emitSignal)
        emit stateChanged(button, state);
    return this;
}

QString PushButtonGroupS1M9::getButtonState(const QString& button) const
{
    Q_UNUSED(button);
    return mSelected;
}

PushButtonGroupS1M9* PushButtonGroupS1M9::setFont(const QFont& font)
{
    // The family and style of the font are kept, but its point size is replaced by the fit in
    // resizeEvent().
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

PushButtonGroupS1M9* PushButtonGroupS1M9::setLanguage(const QString& language)
{
    // The captions are drawn into the pictures, which serve both languages.
    Q_UNUSED(language);
    return this;
}

void PushButtonGroupS1M9::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    QPushButton* last = ui->button(QStringLiteral("MicHP"));
    // The third button is the measure for all three, so they share one size, one point below the
    // fitted value.
    mFont.setPointSize(GlobalFont::fitPointSizeToRect(mFont, last->text(), last->geometry()) - 1);
    for (QPushButton* button : ui->buttons)
        button->setFont(mFont);
}

void PushButtonGroupS1M9::showEvent(QShowEvent* event)
{
    // Runs the fit once more on showing, even when the size has not changed.
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
    QWidget::showEvent(event);
}

void PushButtonGroupS1M9::on_PushButtonMic1_clicked(bool checked)
{
    // The choice does not depend on the checked flag, so clicking the chosen item again neither
    // clears it nor emits a signal.
    Q_UNUSED(checked);
    setButtonState(QStringLiteral("Mic1"), QStringLiteral("1"), true);
}

void PushButtonGroupS1M9::on_PushButtonMic35_clicked(bool checked)
{
    Q_UNUSED(checked);
    setButtonState(QStringLiteral("Mic35"), QStringLiteral("1"), true);
}

void PushButtonGroupS1M9::on_PushButtonMicHP_clicked(bool checked)
{
    Q_UNUSED(checked);
    setButtonState(QStringLiteral("MicHP"), QStringLiteral("1"), true);
}
