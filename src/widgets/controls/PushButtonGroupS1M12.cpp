#include "widgets/controls/PushButtonGroupS1M12.h"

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
    static const QStringList names = {QStringLiteral("48V"), QStringLiteral("AUTO"), QStringLiteral("EQ")};
    return names;
}

// Buttons that report single and double clicks; they switch only on a left single click.
const QStringList& reportingNames()
{
    static const QStringList names = {QStringLiteral("EQ")};
    return names;
}

} // namespace

PushButtonGroupS1M12::PushButtonGroupS1M12(QWidget* parent) : QWidget(parent)
{
    ui = new PushButtonGroupForm(this, "PushButtonGroupS1M12", QSize(120, 160), QSize(6, 8));
    ui->surround({13, 54, 13, 11, 38, 11});
    ui->centreColumn(buttonNames(), 14, 6, 1, QSize(38, 18));
    setStyleSheet(S::transparentButtonsSheet());
    QMetaObject::connectSlotsByName(this);

    mClickTimer.setSingleShot(true);
    mClickTimer.setInterval(200);
    connect(&mClickTimer, &QTimer::timeout, this, &PushButtonGroupS1M12::clickTimeout);
    ui->makeButtonsCheckable();
    ui->watchButtons(reportingNames(), this);
    mStyleByMask = S::maskTable(16, {0, 1, 5, 2, 7, 4, 6, 3});
    for (const QString& name : buttonNames())
        setButtonState(name, QStringLiteral("0"), false);
    setLanguage(QStringLiteral("English"));
}

PushButtonGroupS1M12::~PushButtonGroupS1M12()
{
    delete ui;
}

PushButtonGroupS1M12* PushButtonGroupS1M12::setButtonState(const QString& button, const QString& state, bool emitSignal)
{
    if (!S::setMaskState(*ui, buttonNames(), button, state, mStateMask, mStyleByMask))
        return this;
    if (emitSignal)
        emit stateChanged(button, state);
    return this;
}

QString PushButtonGroupS1M12::getButtonState(const QString& button) const
{
    return S::checkedState(*ui, button);
}

PushButtonGroupS1M12* PushButtonGroupS1M12::setFont(const QFont& font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

PushButtonGroupS1M12* PushButtonGroupS1M12::setLanguage(const QString& language)
{
    // The captions are part of the pictures, which serve both languages.
    Q_UNUSED(language);
    return this;
}

void PushButtonGroupS1M12::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
    const int size = GlobalFont::fitPointSizeToRect(mFont, QStringLiteral("DUCKING"),
                                                    ui->button(QStringLiteral("AUTO"))->geometry()) -
                     1;
    mFont.setPointSize(size);
    for (QPushButton* button : ui->buttons)
        button->setFont(mFont);
}

void PushButtonGroupS1M12::showEvent(QShowEvent* event)
{
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
    QWidget::showEvent(event);
}

bool PushButtonGroupS1M12::eventFilter(QObject* watched, QEvent* event)
{
    switch (S::filterClick(watched, event, mClickTimer, mClickTarget, mClickButton)) {
    case S::PassOn:
        return QWidget::eventFilter(watched, event);
    case S::DoubleClick:
        emit mouseClickEvent(PushButtonGroupForm::buttonName(mClickTarget), S::clickKind(mClickButton, true));
        return true;
    case S::Consumed:
        break;
    }
    return true;
}

void PushButtonGroupS1M12::clickTimeout()
{
    if (!mClickTarget)
        return;
    emit mouseClickEvent(PushButtonGroupForm::buttonName(mClickTarget), S::clickKind(mClickButton, false));
    if (mClickButton == Qt::LeftButton)
        mClickTarget->click();
}

void PushButtonGroupS1M12::on_PushButton48V_clicked(bool checked)
{
    setButtonState(QStringLiteral("48V"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M12::on_PushButtonAUTO_clicked(bool checked)
{
    setButtonState(QStringLiteral("AUTO"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M12::on_PushButtonEQ_clicked(bool checked)
{
    setButtonState(QStringLiteral("EQ"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}
