#include "widgets/controls/PushButtonGroupS1M4.h"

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
    static const QStringList names = {QStringLiteral("MUTE")};
    return names;
}

} // namespace

PushButtonGroupS1M4::PushButtonGroupS1M4(QWidget* parent) : QWidget(parent)
{
    ui = new PushButtonGroupForm(this, "PushButtonGroupS1M4", QSize(120, 70), QSize(12, 7));
    ui->surround({11, 14, 10, 11, 38, 11});
    ui->centreSingle(QStringLiteral("MUTE"));
    setStyleSheet(S::transparentButtonsSheet());
    QMetaObject::connectSlotsByName(this);

    ui->makeButtonsCheckable();
    mStyleByMask = S::maskTable(1, {0, 1});
    for (const QString& name : buttonNames())
        setButtonState(name, QStringLiteral("0"), false);
    setLanguage(QStringLiteral("English"));
}

PushButtonGroupS1M4::~PushButtonGroupS1M4()
{
    delete ui;
}

PushButtonGroupS1M4* PushButtonGroupS1M4::setButtonState(const QString& button, const QString& state, bool emitSignal)
{
    if (!S::setMaskState(*ui, buttonNames(), button, state, mStateMask, mStyleByMask))
        return this;
    if (emitSignal)
        emit stateChanged(button, state);
    return this;
}

QString PushButtonGroupS1M4::getButtonState(const QString& button) const
{
    return S::checkedState(*ui, button);
}

PushButtonGroupS1M4* PushButtonGroupS1M4::setFont(const QFont& font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

PushButtonGroupS1M4* PushButtonGroupS1M4::setLanguage(const QString& language)
{
    // The captions are part of the pictures, which serve both languages.
    Q_UNUSED(language);
    return this;
}

void PushButtonGroupS1M4::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int size = GlobalFont::fitPointSizeToHeight(mFont, ui->button(QStringLiteral("MUTE"))->height()) - 1;
    mFont.setPointSize(size);
    for (QPushButton* button : ui->buttons)
        button->setFont(mFont);
}

void PushButtonGroupS1M4::showEvent(QShowEvent* event)
{
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
    QWidget::showEvent(event);
}

void PushButtonGroupS1M4::on_PushButtonMUTE_clicked(bool checked)
{
    setButtonState(QStringLiteral("MUTE"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}
