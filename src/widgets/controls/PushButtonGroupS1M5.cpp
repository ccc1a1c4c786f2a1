#include "widgets/controls/PushButtonGroupS1M5.h"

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
    static const QStringList names = {QStringLiteral("48V"), QStringLiteral("AUTO")};
    return names;
}

} // namespace

PushButtonGroupS1M5::PushButtonGroupS1M5(QWidget* parent) : QWidget(parent)
{
    ui = new PushButtonGroupForm(this, "PushButtonGroupS1M5", QSize(120, 100), QSize(6, 5));
    ui->surround({8, 34, 8, 11, 38, 11});
    ui->centreColumn(buttonNames(), 14, 6);
    setStyleSheet(S::transparentButtonsSheet());
    QMetaObject::connectSlotsByName(this);

    ui->makeButtonsCheckable();
    mStyleByMask = S::maskTable(12, {0, 2, 1, 3});
    for (const QString& name : buttonNames())
        setButtonState(name, QStringLiteral("0"), false);
    setLanguage(QStringLiteral("English"));
}

PushButtonGroupS1M5::~PushButtonGroupS1M5()
{
    delete ui;
}

PushButtonGroupS1M5* PushButtonGroupS1M5::setButtonState(const QString& button, const QString& state, bool emitSignal)
{
    if (!S::setMaskState(*ui, buttonNames(), button, state, mStateMask, mStyleByMask))
        return this;
    if (emitSignal)
        emit stateChanged(button, state);
    return this;
}

QString PushButtonGroupS1M5::getButtonState(const QString& button) const
{
    return S::checkedState(*ui, button);
}

PushButtonGroupS1M5* PushButtonGroupS1M5::setFont(const QFont& font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

PushButtonGroupS1M5* PushButtonGroupS1M5::setLanguage(const QString& language)
{
    // The captions are part of the pictures, which serve both languages.
    Q_UNUSED(language);
    return this;
}

void PushButtonGroupS1M5::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int size = GlobalFont::fitPointSizeToRect(mFont, QStringLiteral("DUCKING"),
                                                    ui->button(QStringLiteral("AUTO"))->geometry()) -
                     1;
    mFont.setPointSize(size);
    for (QPushButton* button : ui->buttons)
        button->setFont(mFont);
}

void PushButtonGroupS1M5::showEvent(QShowEvent* event)
{
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
    QWidget::showEvent(event);
}

void PushButtonGroupS1M5::on_PushButton48V_clicked(bool checked)
{
    setButtonState(QStringLiteral("48V"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M5::on_PushButtonAUTO_clicked(bool checked)
{
    setButtonState(QStringLiteral("AUTO"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}
