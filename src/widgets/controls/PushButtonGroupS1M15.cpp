#include "widgets/controls/PushButtonGroupS1M15.h"

#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

#include "app/GlobalFont.h"

#include <QPushButton>
#include <QResizeEvent>

using S = PushButtonGroupStyle;

namespace {

// Button names in bit order (top to bottom).
const QStringList& buttonNames()
{
    static const QStringList names = {QStringLiteral("ANTI"), QStringLiteral("AUTO"), QStringLiteral("SOLO"),
                                      QStringLiteral("MUTE")};
    return names;
}

} // namespace

PushButtonGroupS1M15::PushButtonGroupS1M15(QWidget* parent) : QWidget(parent)
{
    ui = new PushButtonGroupForm(this, "PushButtonGroupS1M15", QSize(100, 88), QSize(-1, -1));
    ui->centreTwoByTwo(buttonNames(), 8, 34, 8);
    QMetaObject::connectSlotsByName(this);

    ui->makeButtonsCheckable();
    for (const QString& name : buttonNames())
        setButtonState(name, QStringLiteral("0"), false);
    setLanguage(QStringLiteral("English"));
}

PushButtonGroupS1M15::~PushButtonGroupS1M15()
{
    delete ui;
}

PushButtonGroupS1M15* PushButtonGroupS1M15::setButtonState(const QString& button, const QString& state, bool emitSignal)
{
    if (!S::setFaceState(*ui, buttonNames(), 17, 7, 18, button, state))
        return this;
    if (emitSignal)
        emit stateChanged(button, state);
    return this;
}

QString PushButtonGroupS1M15::getButtonState(const QString& button) const
{
    return S::checkedState(*ui, button);
}

PushButtonGroupS1M15* PushButtonGroupS1M15::setFont(const QFont& font)
{
    // The faces carry their captions; there is no text to fit.
    Q_UNUSED(font);
    return this;
}

PushButtonGroupS1M15* PushButtonGroupS1M15::setLanguage(const QString& language)
{
    // The captions are part of the pictures, which serve both languages.
    Q_UNUSED(language);
    return this;
}

void PushButtonGroupS1M15::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
}

void PushButtonGroupS1M15::showEvent(QShowEvent* event)
{
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
    QWidget::showEvent(event);
}

void PushButtonGroupS1M15::on_PushButtonANTI_clicked(bool checked)
{
    setButtonState(QStringLiteral("ANTI"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M15::on_PushButtonAUTO_clicked(bool checked)
{
    setButtonState(QStringLiteral("AUTO"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M15::on_PushButtonSOLO_clicked(bool checked)
{
    setButtonState(QStringLiteral("SOLO"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M15::on_PushButtonMUTE_clicked(bool checked)
{
    setButtonState(QStringLiteral("MUTE"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}
