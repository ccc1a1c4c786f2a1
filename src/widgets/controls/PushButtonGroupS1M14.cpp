/*
 * Lets the user pick one of two items by swapping the faces of two buttons. Clicks and outside
 * callers both go through setButtonState(), which restyles the pair, stores the name and emits the
 * signal if the name is new. The stored name, not the checked flag of a button, is the record of
 * the choice.
 */
#include "widgets/controls/PushButtonGroupS1M14.h"

#include "widgets/StyleSheets.h"
#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

#include <QPushButton>
#include <QResizeEvent>

using GS = PushButtonGroupStyle;

PushButtonGroupS1M14::PushButtonGroupS1M14(QWidget* parent) : QWidget(parent)
{
    ui = new PushButtonGroupForm(this, "PushButtonGroupS1M14", QSize(100, 60), QSize(-1, -1));
    ui->plainColumn({QStringLiteral("XLR"), QStringLiteral("MicHP")}, 100, 30);
    // Qt looks for children by object name at the moment of this call, so the buttons must exist
    // before it.
    QMetaObject::connectSlotsByName(this);

    ui->makeButtonsCheckable();
    // Starts on XLR without a signal, as emitSignal is false; the stored name is still empty here
    // and would otherwise count as a change.
    setButtonState(QStringLiteral("XLR"), QStringLiteral("1"), false);
    setLanguage(QStringLiteral("English"));
}

PushButtonGroupS1M14::~PushButtonGroupS1M14()
{
    delete ui;
}

PushButtonGroupS1M14* PushButtonGroupS1M14::setButtonState(const QString& button, const QString& state, bool emitSignal)
{
    // Faces of set 18: 0 XLR, 1 MicHP, 2 XLR selected, 3 MicHP selected.
    if (button == QLatin1String("XLR")) {
        StyleSheets::setIfChanged(ui->button(QStringLiteral("XLR")), GS::faceSheet(18, 2));
        StyleSheets::setIfChanged(ui->button(QStringLiteral("MicHP")), GS::faceSheet(18, 1));
    } else if (button == QLatin1String("MicHP")) {
        StyleSheets::setIfChanged(ui->button(QStringLiteral("XLR")), GS::faceSheet(18, 0));
        StyleSheets::setIfChanged(ui->button(QStringLiteral("MicHP")), GS::faceSheet(18, 3));
    }
    // Any name becomes the selection, also one without a face of its own.
    const QString old = mSelected;
    // Stored before the signal goes out, so a receiver that calls getButtonState() gets the new
    // name. Choosing the same name again emits nothing.
    mSelected = button;
    if (old != button && emitSignal)
        emit stateChanged(button, state);
    return this;
}

QString PushButtonGroupS1M14::getButtonState(const QString& button) const
{
    Q_UNUSED(button);
    return mSelected;
}

PushButtonGroupS1M14* PushButtonGroupS1M14::setFont(const QFont& font)
{
    // The faces carry their captions; there is no text to fit.
    Q_UNUSED(font);
    return this;
}

PushButtonGroupS1M14* PushButtonGroupS1M14::setLanguage(const QString& language)
{
    Q_UNUSED(language);
    return this;
}

void PushButtonGroupS1M14::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
}

void PushButtonGroupS1M14::showEvent(QShowEvent* event)
{
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
    QWidget::showEvent(event);
}

void PushButtonGroupS1M14::on_PushButtonXLR_clicked(bool checked)
{
    // The checked flag is ignored, so a second click on the chosen item leaves it chosen.
    Q_UNUSED(checked);
    setButtonState(QStringLiteral("XLR"), QStringLiteral("1"), true);
}

void PushButtonGroupS1M14::on_PushButtonMicHP_clicked(bool checked)
{
    Q_UNUSED(checked);
    setButtonState(QStringLiteral("MicHP"), QStringLiteral("1"), true);
}
