#include "widgets/controls/PushButtonGroupS1M3.h"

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
    static const QStringList names = {QStringLiteral("ANTI"), QStringLiteral("SOLO"), QStringLiteral("MUTE")};
    return names;
}

} // namespace

PushButtonGroupS1M3::PushButtonGroupS1M3(QWidget* parent) : QWidget(parent)
{
    ui = new PushButtonGroupForm(this, "PushButtonGroupS1M3", QSize(120, 140), QSize(6, 7));
    ui->surround({8, 54, 8, 11, 38, 11});
    ui->centreColumn(buttonNames(), 14, 6);
    setStyleSheet(S::transparentButtonsSheet());
    QMetaObject::connectSlotsByName(this);

    ui->makeButtonsCheckable();
    mStyleByMask = S::maskTable(9, {0, 1, 2, 4, 3, 6, 7, 5});
    for (const QString& name : buttonNames())
        setButtonState(name, QStringLiteral("0"), false);
    setLanguage(QStringLiteral("English"));
}

PushButtonGroupS1M3::~PushButtonGroupS1M3()
{
    delete ui;
}

PushButtonGroupS1M3* PushButtonGroupS1M3::setButtonState(const QString& button, const QString& state, bool emitSignal)
{
    if (!S::setMaskState(*ui, buttonNames(), button, state, mStateMask, mStyleByMask))
        return this;
    if (emitSignal)
        emit stateChanged(button, state);
    return this;
}

QString PushButtonGroupS1M3::getButtonState(const QString& button) const
{
    return S::checkedState(*ui, button);
}

PushButtonGroupS1M3* PushButtonGroupS1M3::setFont(const QFont& font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

PushButtonGroupS1M3* PushButtonGroupS1M3::setLanguage(const QString& language)
{
    // The captions are part of the pictures, which serve both languages.
    Q_UNUSED(language);
    return this;
}

void PushButtonGroupS1M3::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int size = GlobalFont::fitPointSizeToHeight(mFont, ui->button(QStringLiteral("MUTE"))->height()) - 1;
    mFont.setPointSize(size);
    for (QPushButton* button : ui->buttons) {
        QFont font(mFont);
        if (button == ui->button(QStringLiteral("ANTI")))
            font.setPointSize(size + 2);
        button->setFont(font);
    }
}

void PushButtonGroupS1M3::showEvent(QShowEvent* event)
{
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
    QWidget::showEvent(event);
}

void PushButtonGroupS1M3::on_PushButtonANTI_clicked(bool checked)
{
    setButtonState(QStringLiteral("ANTI"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M3::on_PushButtonSOLO_clicked(bool checked)
{
    setButtonState(QStringLiteral("SOLO"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M3::on_PushButtonMUTE_clicked(bool checked)
{
    setButtonState(QStringLiteral("MUTE"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}
