#include "widgets/controls/PushButtonGroupS1M2.h"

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
    static const QStringList names = {QStringLiteral("SOLO"), QStringLiteral("MUTE")};
    return names;
}

} // namespace

PushButtonGroupS1M2::PushButtonGroupS1M2(QWidget* parent) : QWidget(parent)
{
    ui = new PushButtonGroupForm(this, "PushButtonGroupS1M2", QSize(120, 100), QSize(6, 5));
    ui->surround({8, 34, 8, 11, 38, 11});
    ui->centreColumn(buttonNames(), 14, 6);
    setStyleSheet(S::transparentButtonsSheet());
    QMetaObject::connectSlotsByName(this);

    ui->makeButtonsCheckable();
    mStyleByMask = S::maskTable(4, {0, 2, 3, 1});
    for (const QString& name : buttonNames())
        setButtonState(name, QStringLiteral("0"), false);
    setLanguage(QStringLiteral("English"));
}

PushButtonGroupS1M2::~PushButtonGroupS1M2()
{
    delete ui;
}

PushButtonGroupS1M2* PushButtonGroupS1M2::setButtonState(const QString& button, const QString& state, bool emitSignal)
{
    if (!S::setMaskState(*ui, buttonNames(), button, state, mStateMask, mStyleByMask))
        return this;
    if (emitSignal)
        emit stateChanged(button, state);
    return this;
}

QString PushButtonGroupS1M2::getButtonState(const QString& button) const
{
    return S::checkedState(*ui, button);
}

PushButtonGroupS1M2* PushButtonGroupS1M2::setFont(const QFont& font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

PushButtonGroupS1M2* PushButtonGroupS1M2::setLanguage(const QString& language)
{
    // The captions are part of the pictures, which serve both languages.
    Q_UNUSED(language);
    return this;
}

void PushButtonGroupS1M2::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int size = GlobalFont::fitPointSizeToHeight(mFont, ui->button(QStringLiteral("MUTE"))->height()) - 1;
    mFont.setPointSize(size);
    for (QPushButton* button : ui->buttons)
        button->setFont(mFont);
}

void PushButtonGroupS1M2::showEvent(QShowEvent* event)
{
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
    QWidget::showEvent(event);
}

void PushButtonGroupS1M2::on_PushButtonSOLO_clicked(bool checked)
{
    setButtonState(QStringLiteral("SOLO"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M2::on_PushButtonMUTE_clicked(bool checked)
{
    setButtonState(QStringLiteral("MUTE"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}
