/*
 * Turns a template path into a file and a workspace name to import. A typed path and a chosen one
 * both go through checkFile, which either fills and enables the name field or empties and disables
 * it and, in the two known languages, puts the reason in the notice label. An empty name therefore
 * stands for "no accepted path", and Import does nothing while it lasts. The suffix and the name
 * limit have to be set before a path is checked, since checkFile reads both. Handlers are bound to
 * the child widgets by object name.
 */
#include "dialogs/MessageBoxWidget7.h"

#include "app/GlobalFont.h"
#include "dialogs/FileChoice.h"
#include "dialogs/MessageBoxForm.h"
#include "platform/FolderAnswer.h"
#include "widgets/controls/SharedValidator.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>

namespace {

// %1 is the border width and %2 the corner radius, both in pixels. lineEdit() fills in 1 and 3,
// which hold until resizeEvent puts in values scaled to the field's height.
const QString kLineEditTemplate = QStringLiteral(
    "QLineEdit {   color: rgb(255, 255, 255);   border: %1px solid gray;   border-radius: %2px;   selection-color: "
    "rgb(0, 121, 107);   selection-background-color: rgb(224, 247, 250);}");

// The name given here must match the on_<name>_<signal> handlers, because they are connected
// through it.
QLineEdit* lineEdit(QWidget* form, const QString& name)
{
    auto* edit = new QLineEdit(form);
    edit->setObjectName(name);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    edit->setMinimumSize(1, 1);
    edit->setStyleSheet(kLineEditTemplate.arg(QStringLiteral("1"), QStringLiteral("3")));
    return edit;
}

} // namespace

MessageBoxWidget7::MessageBoxWidget7(QWidget* parent) : QWidget(parent)
{
    QGridLayout* grid = MessageBoxForm::rootGrid(this);
    setMinimumSize(30, 20);
    setFocusPolicy(Qt::StrongFocus);
    mLabelIcon = MessageBoxForm::label(this, QStringLiteral("LabelIcon"),
                                       QStringLiteral("QLabel {   image: url(:/Icon/importFile.png);}"));
    mLabelFile = MessageBoxForm::label(this, QStringLiteral("LabelFile"), MessageBoxForm::whiteLabelStyle());
    mLabelFile->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mLineEditFile = lineEdit(this, QStringLiteral("LineEditFile"));
    mPushButtonFile = MessageBoxForm::button(this, QStringLiteral("PushButtonFile"),
                                             QStringLiteral("QPushButton {   image: url(:/Icon/openFile.png);}"));
    mLabelName = MessageBoxForm::label(this, QStringLiteral("LabelName"), MessageBoxForm::whiteLabelStyle());
    mLabelName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mLineEditName = lineEdit(this, QStringLiteral("LineEditName"));
    mLabelNotice = MessageBoxForm::label(this, QStringLiteral("LabelNotice"), MessageBoxForm::redLabelStyle());
    mPushButtonCancel =
        MessageBoxForm::button(this, QStringLiteral("PushButtonCancel"), MessageBoxForm::greyButtonStyle());
    mPushButtonImport =
        MessageBoxForm::button(this, QStringLiteral("PushButtonImport"), MessageBoxForm::greenButtonStyle());

    MessageBoxForm::addSpacerRow(grid, 5);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mLabelIcon, nullptr}, {10, 20, 10}, 200);
    MessageBoxForm::addSpacerRow(grid, 20);
    MessageBoxForm::addColumnsRow(grid,
                                  {nullptr, mLabelFile, nullptr, mLineEditFile, nullptr, mPushButtonFile, nullptr},
                                  {2, 20, 2, 100, 2, 13, 5}, 60);
    MessageBoxForm::addSpacerRow(grid, 30);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mLabelName, nullptr, mLineEditName, nullptr}, {2, 20, 2, 100, 20},
                                  60);
    MessageBoxForm::addSpacerRow(grid, 10);
    MessageBoxForm::addWidgetRow(grid, mLabelNotice, 50);
    MessageBoxForm::addSpacerRow(grid, 20);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mPushButtonCancel, nullptr, mPushButtonImport, nullptr},
                                  {100, 80, 10, 80, 100}, 80);
    MessageBoxForm::addSpacerRow(grid, 50);
    // Has to run after the children exist and carry their object names. A child renamed without
    // its handler would no longer reach it, and only a warning at run time would tell.
    QMetaObject::connectSlotsByName(this);

    // checkFile alone enables this field, so no name can be entered before a path has passed.
    mLineEditName->setEnabled(false);
    // The characters the workspace selector refuses cannot be typed here either.
    mLineEditName->setValidator(workspaceNameValidator());
    mLineEditName->installEventFilter(this);
    setLanguage(QStringLiteral("English"));
}

// A new font causes no resize by itself, so resizeEvent is called directly to spread it to the
// children. The font's point size does not survive this: it is replaced by one fitted to the
// height.
MessageBoxWidget7* MessageBoxWidget7::setFont(QFont font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

// Another language is stored but changes no text, and a refusal in checkFile then leaves the
// notice as it was. The caption width is measured in resizeEvent, so after a change of texts it is
// renewed only by the next resize or setFont.
MessageBoxWidget7* MessageBoxWidget7::setLanguage(QString language)
{
    mLanguage = language;
    if (language == QLatin1String("English")) {
        mLabelFile->setText(QStringLiteral("Template file path:"));
        mLabelName->setText(QStringLiteral("Workspace name:"));
        mPushButtonCancel->setText(QStringLiteral("Cancel"));
        mPushButtonImport->setText(QStringLiteral("Import"));
    } else if (language == QLatin1String("Chinese")) {
        mLabelFile->setText(QStringLiteral("模板文件路径:"));
        mLabelName->setText(QStringLiteral("新工作区名称:"));
        mPushButtonCancel->setText(QStringLiteral("取消"));
        mPushButtonImport->setText(QStringLiteral("导入"));
    }
    return this;
}

// The suffix is given without its dot; checkFile and the file filter each put one before it.
MessageBoxWidget7* MessageBoxWidget7::setFileSuffix(QString suffix)
{
    mFileSuffix = suffix;
    return this;
}

// The font is the one the name is measured in, not the one this form draws with. A negative width
// counts as 0. A name already in the field is not cut again until its text changes.
MessageBoxWidget7* MessageBoxWidget7::setNameLimit(QFont font, int width)
{
    mNameLimitFont = font;
    mNameLimitWidth = qMax(0, width);
    return this;
}

// The label is shared with checkFile, so the text lasts only until the next check clears or
// replaces it.
MessageBoxWidget7* MessageBoxWidget7::setMessage(QString text)
{
    mLabelNotice->setText(text);
    return this;
}

QString MessageBoxWidget7::filePath() const
{
    return mLineEditFile->text();
}

QString MessageBoxWidget7::workspaceName() const
{
    return mLineEditName->text();
}

// Drops characters from the end until the rest fits: if only six characters of "Workspace" fit,
// three passes leave "Worksp". The test for an empty name ends the loop when nothing fits.
QString MessageBoxWidget7::fittedName(QString name) const
{
    while (!name.isEmpty() && !GlobalFont::textFits(mNameLimitFont, name, mNameLimitWidth))
        name.chop(1);
    return name;
}

// Decides whether path can be imported and sets the name field and the notice to match. It leaves
// the path field alone. Each run rewrites or clears the name, so a name edited by hand is lost
// when a path is checked again.
bool MessageBoxWidget7::checkFile(const QString& path)
{
    // Used only to split the file name out of the path, which does not touch the disk. Asking it
    // whether the file exists would bring back the wait that the bounded look below avoids.
    const QFileInfo info(path);
    const bool english = mLanguage == QLatin1String("English");
    const bool chinese = mLanguage == QLatin1String("Chinese");
    // The path is looked at off this thread, for a bounded time: a file on a share that has
    // stopped answering would hold the window, beyond any signal, until the share answers.
    const FolderAnswer::FileRead look = FolderAnswer::readFile(path, 0, FolderAnswer::LookBound);
    // Tested first, so that silence gets its own message and log entry and is not taken for one of
    // the outcomes below.
    if (look.status == FolderAnswer::FileRead::NoAnswer) {
        qWarning().noquote() << "MessageBoxWidget7::checkFile //the file" << QDir::toNativeSeparators(path)
                             << "did not answer within" << FolderAnswer::LookBound.count() << "ms";
        mLineEditName->clear();
        mLineEditName->setEnabled(false);
        if (english)
            mLabelNotice->setText(QStringLiteral("File not responding"));
        else if (chinese)
            mLabelNotice->setText(QStringLiteral("文件无响应"));
        return false;
    }
    if (!look.isFile()) {
        mLineEditName->clear();
        mLineEditName->setEnabled(false);
        if (english)
            mLabelNotice->setText(QStringLiteral("File not found"));
        else if (chinese)
            mLabelNotice->setText(QStringLiteral("文件不存在"));
        return false;
    }
    // With the suffix "abc", "plan.v2.abc" passes and gives the name "plan.v2", as only the last
    // dot ends the base name; "plan.ABC" is refused because case counts.
    if (path.endsWith(QLatin1Char('.') + mFileSuffix, Qt::CaseSensitive)) {
        // setText does not apply the validator, so characters refused in typing can enter here;
        // Import checks for them.
        mLineEditName->setText(fittedName(info.completeBaseName()));
        mLineEditName->setEnabled(true);
        mLabelNotice->clear();
        return true;
    }
    mLineEditName->clear();
    mLineEditName->setEnabled(false);
    if (english)
        mLabelNotice->setText(QStringLiteral("Incompatible file"));
    else if (chinese)
        mLabelNotice->setText(QStringLiteral("文件不适配"));
    return false;
}

// The answer is checked before it is shown: a refused file leaves the path field unchanged,
// although checkFile has emptied the name. An empty answer changes nothing.
void MessageBoxWidget7::on_PushButtonFile_clicked()
{
    const QString caption = mLanguage == QLatin1String("Chinese") ? QStringLiteral("选择工作区文件")
                                                                  : QStringLiteral("Select Workspace File");
    const QString filter = QStringLiteral("Workspace Files (*.") + mFileSuffix + QLatin1Char(')');
    const QString answer = FileChoice::openFile(nullptr, caption, QString(), filter);
    if (answer.isEmpty())
        return;
    // Setting the text in code does not emit editingFinished, so the check has to be made here.
    if (checkFile(answer))
        mLineEditFile->setText(answer);
}

// The result is not needed, as checkFile has already shown it in the name field and the notice.
void MessageBoxWidget7::on_LineEditFile_editingFinished()
{
    checkFile(mLineEditFile->text());
}

// The cut is made at the end, wherever the typing happened: with room for five characters, an x
// typed after "ab" in "abcde" gives "abxcd".
void MessageBoxWidget7::on_LineEditName_textChanged(QString arg1)
{
    // Cut the whole excess at once; setting the shortened text fires this handler once more,
    // which then finds nothing to cut.
    const QString fitted = fittedName(arg1);
    if (fitted != arg1)
        mLineEditName->setText(fitted);
}

bool MessageBoxWidget7::eventFilter(QObject* watched, QEvent* event)
{
    // The name field is disabled until a path passes the check, which runs when the path's
    // editing ends. A click on the field while a typed path is being edited first gives the
    // focus to the form (the field, disabled, cannot take it), which ends the path's editing;
    // a path that passes then enables the field, which takes the click but not the focus. It
    // takes the focus here, so that every key typed after the click reaches it.
    if (watched == mLineEditName && event->type() == QEvent::MouseButtonPress && mLineEditName->isEnabled() &&
        !mLineEditName->hasFocus())
        mLineEditName->setFocus(Qt::MouseFocusReason);
    // The press is passed on, so the field still handles it and places its cursor.
    return QWidget::eventFilter(watched, event);
}

void MessageBoxWidget7::on_PushButtonImport_clicked()
{
    if (mLineEditName->text().isEmpty())
        return;
    // A name taken from the file's name may still hold such a character.
    if (!mLineEditName->hasAcceptableInput()) {
        if (mLanguage == QLatin1String("English"))
            mLabelNotice->setText(QStringLiteral("Invalid workspace name"));
        else if (mLanguage == QLatin1String("Chinese"))
            mLabelNotice->setText(QStringLiteral("工作区名称无效"));
        return;
    }
    // Path and name travel as one value, such as "/t/plan.abc@plan". A path may hold an '@' of its
    // own; filePath() and workspaceName() give the two parts separately.
    emit attributeChanged(QString(), QStringLiteral("Import"),
                          mLineEditFile->text() + QLatin1Char('@') + mLineEditName->text());
}

void MessageBoxWidget7::on_PushButtonCancel_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Cancel"), QStringLiteral("1"));
}

// Derives every size from the present height and ignores the event, which is why setFont can call
// it with a made-up one. A height of 360 gives text 30 pixels high.
void MessageBoxWidget7::resizeEvent(QResizeEvent*)
{
    const int h = height() / 12;
    mFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, h));
    mLabelFile->setFont(mFont);
    mLabelName->setFont(mFont);
    // Both captions get the width of the longer one, so that the two input fields start at the
    // same place.
    const QString wider = GlobalFont::widerText(mLabelFile->text(), mLabelName->text());
    const int captionWidth = GlobalFont::textWidthAtHeight(mFont, wider, h);
    mLabelFile->setFixedWidth(captionWidth);
    mLabelName->setFixedWidth(captionWidth);
    QFont notice = mFont;
    // Two points smaller than the rest, but at least 1, since Qt refuses a point size of 0 or
    // less.
    notice.setPointSize(qMax(1, mFont.pointSize() - 2));
    mLabelNotice->setFont(notice);
    mPushButtonCancel->setFont(mFont);
    mPushButtonImport->setFont(mFont);
    mLineEditFile->setFont(mFont);
    mLineEditName->setFont(mFont);
    const int editHeight = mLineEditFile->height();
    // A field 40 pixels high gets a border of 2 and a radius of 6. The path field's height serves
    // for both, so they look alike.
    const QString style = kLineEditTemplate.arg(QString::number(editHeight * 0.05), QString::number(editHeight * 0.15));
    mLineEditFile->setStyleSheet(style);
    mLineEditName->setStyleSheet(style);
}
