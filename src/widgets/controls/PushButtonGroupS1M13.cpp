#include "widgets/controls/PushButtonGroupS1M13.h"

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
    static const QStringList names = {QStringLiteral("INST"),   QStringLiteral("48V"),  QStringLiteral("NC"),
                                      QStringLiteral("EQ"),     QStringLiteral("COMP"), QStringLiteral("EXP"),
                                      QStringLiteral("DUCKING")};
    return names;
}

// Buttons that report single and double clicks; they switch only on a left single click.
const QStringList& reportingNames()
{
    static const QStringList names = {QStringLiteral("NC"), QStringLiteral("EQ"), QStringLiteral("COMP"),
                                      QStringLiteral("EXP"), QStringLiteral("DUCKING")};
    return names;
}

} // namespace

PushButtonGroupS1M13::PushButtonGroupS1M13(QWidget* parent) : QWidget(parent)
{
    ui = new PushButtonGroupForm(this, "PushButtonGroupS1M13", QSize(80, 200), QSize(-1, -1));
    ui->surround({0, 100, 0, 0, 100, 0});
    ui->centreColumn(buttonNames(), 14, 3);
    QMetaObject::connectSlotsByName(this);

    mClickTimer.setSingleShot(true);
    mClickTimer.setInterval(200);
    connect(&mClickTimer, &QTimer::timeout, this, &PushButtonGroupS1M13::clickTimeout);
    ui->makeButtonsCheckable();
    ui->watchButtons(reportingNames(), this);
    for (const QString& name : buttonNames())
        setButtonState(name, QStringLiteral("0"), false);
    setLanguage(QStringLiteral("English"));
}

PushButtonGroupS1M13::~PushButtonGroupS1M13()
{
    delete ui;
}

PushButtonGroupS1M13* PushButtonGroupS1M13::setButtonState(const QString& button, const QString& state, bool emitSignal)
{
    if (!S::setFaceState(*ui, buttonNames(), 17, 0, 11, button, state))
        return this;
    if (emitSignal)
        emit stateChanged(button, state);
    return this;
}

QString PushButtonGroupS1M13::getButtonState(const QString& button) const
{
    return S::checkedState(*ui, button);
}

PushButtonGroupS1M13* PushButtonGroupS1M13::setFont(const QFont& font)
{
    // The faces carry their captions; there is no text to fit.
    Q_UNUSED(font);
    return this;
}

PushButtonGroupS1M13* PushButtonGroupS1M13::setLanguage(const QString& language)
{
    // The captions are part of the pictures, which serve both languages.
    Q_UNUSED(language);
    return this;
}

void PushButtonGroupS1M13::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event);
}

void PushButtonGroupS1M13::showEvent(QShowEvent* event)
{
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
    QWidget::showEvent(event);
}

bool PushButtonGroupS1M13::eventFilter(QObject* watched, QEvent* event)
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

void PushButtonGroupS1M13::clickTimeout()
{
    if (!mClickTarget)
        return;
    emit mouseClickEvent(PushButtonGroupForm::buttonName(mClickTarget), S::clickKind(mClickButton, false));
    if (mClickButton == Qt::LeftButton)
        mClickTarget->click();
}

void PushButtonGroupS1M13::on_PushButtonINST_clicked(bool checked)
{
    setButtonState(QStringLiteral("INST"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M13::on_PushButton48V_clicked(bool checked)
{
    setButtonState(QStringLiteral("48V"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M13::on_PushButtonNC_clicked(bool checked)
{
    setButtonState(QStringLiteral("NC"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M13::on_PushButtonEQ_clicked(bool checked)
{
    setButtonState(QStringLiteral("EQ"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M13::on_PushButtonCOMP_clicked(bool checked)
{
    setButtonState(QStringLiteral("COMP"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M13::on_PushButtonEXP_clicked(bool checked)
{
    setButtonState(QStringLiteral("EXP"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}

void PushButtonGroupS1M13::on_PushButtonDUCKING_clicked(bool checked)
{
    setButtonState(QStringLiteral("DUCKING"), checked ? QStringLiteral("1") : QStringLiteral("0"), true);
}
