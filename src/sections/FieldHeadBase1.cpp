/*
 * Builds the header's child widgets once, in the constructor, and later passes values, fonts and
 * languages to them through setters that return the header for chaining. Clicks, menu choices and
 * list changes arrive at three private slots, which emit attributeChanged() or start an action in
 * the workspace selector, whose own reports come back through the same signal. The seven widgets
 * that row() bundles are styled, wired and placed by HeadBarRow, so they must exist before row()
 * is first used. Geometry is worked out in relayout(), after a resize or a language change.
 * makeBox() and boxGeometry() are static, so a dialog can use them without a header.
 */
#include "sections/FieldHeadBase1.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget3.h"
#include "sections/HeadBarRow.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/controls/ComboBoxS1M2.h"
#include "widgets/controls/ToolButtonS1M2.h"
#include "widgets/gauges/BatteryS1M1.h"
#include "widgets/gauges/SegmentedBlinkStrategy.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

// Keeps the order and any duplicates, so each entry stands for the value at the same index; an
// empty list gives an empty list.
QStringList numberTexts(const QList<unsigned>& values)
{
    QStringList texts;
    for (unsigned value : values)
        texts.append(QString::number(value));
    return texts;
}

// The keys are the language names that setLanguage() receives, so they must match the setting's
// values letter for letter.
QHash<QString, QString> texts(const QString& english, const QString& chinese)
{
    return {{QStringLiteral("English"), english}, {QStringLiteral("Chinese"), chinese}};
}

} // namespace

FieldHeadBase1::FieldHeadBase1(QWidget* parent) : FieldHeadBase1(parent, true) {}

// The order matters: the children come first, because row() copies their pointers as they are at
// the call, then styling, menu and connections, and last the hiding.
FieldHeadBase1::FieldHeadBase1(QWidget* parent, bool withBattery) : QWidget(parent), mBatteryPlaced(withBattery)
{
    mLabelLogo = new QLabel(this);
    mLabelWorkspace = new QLabel(this);
    mLabelSampleRate = new QLabel(this);
    mLabelBufferSize = new QLabel(this);
    mComboBoxWorkspace = new ComboBoxS1M1(this);
    mComboBoxSampleRate = new ComboBoxS1M2(this);
    mComboBoxBufferSize = new ComboBoxS1M2(this);
    mBattery = new BatteryS1M1(this);
    mBattery->setDrawStrategy(std::make_unique<SegmentedBlinkStrategy>(nullptr, 5, 0.08, 500));
    mPushButtonWorkspaceSave = new QPushButton(this);
    mPushButtonWorkspaceDownload = new QPushButton(this);
    mPushButtonSettings = new QPushButton(this);
    mToolButtonWorkspace = new ToolButtonS1M2(this);

    row().dress();
    mLabelWorkspace->setStyleSheet(HeadBarRow::captionStyle());
    mLabelWorkspace->setText(QStringLiteral("Workspace"));
    HeadBarRow::makeIconButton(mPushButtonWorkspaceSave, QStringLiteral(":/Icon/WKSPSave.png"));
    HeadBarRow::makeIconButton(mPushButtonWorkspaceDownload, QStringLiteral(":/Icon/WKSPDownload.png"));
    mLabelWorkspace->setObjectName(QStringLiteral("mLabelWorkspace"));
    mPushButtonWorkspaceSave->setObjectName(QStringLiteral("mPushButtonWorkspaceSave"));
    mPushButtonWorkspaceDownload->setObjectName(QStringLiteral("mPushButtonWorkspaceDownload"));
    mToolButtonWorkspace->setObjectName(QStringLiteral("mToolButtonWorkspace"));
    mComboBoxWorkspace->setName(QStringLiteral("Workspace"));

    // The action names are the keys that in_mToolButtonWorkspace_actionChanged() compares, so a
    // renamed or added action needs a matching branch there. In Qt menu texts a doubled ampersand
    // shows as a single one; a lone one would mark a shortcut letter.
    mToolButtonWorkspace->setIcon(QIcon(QStringLiteral(":/Icon/WKSPSave.png")));
    mToolButtonWorkspace->setArrowIcon(QStringLiteral(":/Icon/ArrowDown.png"));
    mToolButtonWorkspace->addAction(QStringLiteral("Action1"),
                                    texts(QStringLiteral("Save workspace"), QStringLiteral("保存工作区")));
    mToolButtonWorkspace->addAction(QStringLiteral("Action2"), texts(QStringLiteral("Save && download to device"),
                                                                     QStringLiteral("保存工作区并下载到设备")));
    mToolButtonWorkspace->addSeparator();
    mToolButtonWorkspace->addAction(QStringLiteral("Action3"),
                                    texts(QStringLiteral("Save workspace as... "), QStringLiteral("另存为工作区")));
    mToolButtonWorkspace->addAction(QStringLiteral("Action4"), texts(QStringLiteral("Save as... && download to device"),
                                                                     QStringLiteral("另存为工作区并下载到设备")));
    mToolButtonWorkspace->addSeparator();
    mToolButtonWorkspace->addAction(QStringLiteral("Action5"),
                                    texts(QStringLiteral("Download to device only"), QStringLiteral("仅下载到设备")));
    mToolButtonWorkspace->addSeparator();
    mToolButtonWorkspace->addAction(QStringLiteral("Action6"), texts(QStringLiteral("Create a new workspace from..."),
                                                                     QStringLiteral("从模板新建工作区")));
    mToolButtonWorkspace->addAction(QStringLiteral("Action7"), texts(QStringLiteral("Export workspace template"),
                                                                     QStringLiteral("导出工作区模板")));

    // Qt can recognise a repeated connection only when the slot is a member function, so these
    // slots cannot be turned into lambdas while this flag is used.
    const auto unique = Qt::UniqueConnection;
    connect(mComboBoxWorkspace, &ComboBoxS1M1::attributeChanged, this,
            &FieldHeadBase1::in_mComboBoxAll_attributeChanged, unique);
    row().connectTo(this, &FieldHeadBase1::in_mComboBoxAll_attributeChanged, &FieldHeadBase1::in_mPushButtonAll_clicked);
    for (QPushButton* button : {mPushButtonWorkspaceSave, mPushButtonWorkspaceDownload})
        connect(button, &QPushButton::clicked, this, &FieldHeadBase1::in_mPushButtonAll_clicked, unique);
    connect(mToolButtonWorkspace, &ToolButtonS1M2::actionChanged, this,
            &FieldHeadBase1::in_mToolButtonWorkspace_actionChanged, unique);

    // relayout() gives these two buttons no geometry, so showing them also means finding them a
    // place there.
    mPushButtonWorkspaceSave->hide();
    mPushButtonWorkspaceDownload->hide();
    // A child hidden explicitly stays hidden when its parent is shown, so the gauge does not
    // appear together with the header.
    if (!mBatteryPlaced)
        mBattery->hide();
}

FieldHeadBase1* FieldHeadBase1::setWorkspaceList(QStringList names, QString current)
{
    mComboBoxWorkspace->setItems(names, current);
    return this;
}

FieldHeadBase1* FieldHeadBase1::setWorkspaceNameTaken(std::function<bool(const QString&)> taken)
{
    mComboBoxWorkspace->setNameTaken(std::move(taken));
    return this;
}

FieldHeadBase1* FieldHeadBase1::refuseWorkspaceName()
{
    mComboBoxWorkspace->refuseName();
    return this;
}

// The current rate is turned into text in the same way as the list entries, so that the two can be
// compared as strings: 48000 becomes "48000" in both.
FieldHeadBase1* FieldHeadBase1::setSampleRateList(QList<unsigned> rates, unsigned current)
{
    mComboBoxSampleRate->setItems(numberTexts(rates), QString::number(current));
    return this;
}

FieldHeadBase1* FieldHeadBase1::setBufferSizeList(QList<unsigned> sizes, unsigned current)
{
    mComboBoxBufferSize->setItems(numberTexts(sizes), QString::number(current));
    return this;
}

FieldHeadBase1* FieldHeadBase1::setBatteryLevel(int percent)
{
    mBattery->setLevel(percent);
    return this;
}

FieldHeadBase1* FieldHeadBase1::setBatteryCharging(bool charging)
{
    mBattery->setCharging(charging);
    return this;
}

// The font is also kept in mFont, because relayout() measures the workspace caption with it and
// the save and download box is built with it. The caption itself takes the font in relayout().
FieldHeadBase1* FieldHeadBase1::setFont(QFont font)
{
    mFont = font;
    mComboBoxWorkspace->setFont(font);
    row().setFont(font);
    mToolButtonWorkspace->setMenuFont(font);
    return this;
}

// Any value other than "Chinese" gives the English caption. The two captions differ in width, so
// the layout has to be worked out again after the text is set.
FieldHeadBase1* FieldHeadBase1::setLanguage(QString language)
{
    mLanguage = language;
    mLabelWorkspace->setText(language == QLatin1String("Chinese") ? QStringLiteral("工作区")
                                                                  : QStringLiteral("Workspace"));
    row().setLanguage(language);
    mComboBoxWorkspace->setLanguage(language);
    mToolButtonWorkspace->setLanguage(language);
    relayout();
    return this;
}

// The close result 1 is taken, so a body that ends the box with done() needs other codes to be
// told apart from a closed frame; runSaveDownloadChoice() uses 2 to 5. The caller runs the box and
// disposes of it.
MessageBoxS3M1* FieldHeadBase1::makeBox(QWidget* body, QWidget* caller, const QFont& font)
{
    auto* box = new MessageBoxS3M1(body, caller);
    box->setModal(true);
    // The qualified call reaches QWidget's own setFont(), whatever the box class declares under
    // that name.
    box->QWidget::setFont(font);
    box->setCloseResult(1);
    box->setGeometry(boxGeometry(caller));
    box->setMovable(false);
    box->setResizable(false);
    return box;
}

// Tries the main window, then the window that contains the caller, then the caller's screen or the
// primary one, and last a fixed 800 x 600 area. A caller that is itself a window goes to the
// screen branch, since window() returns the widget itself there. A null caller is allowed.
QRect FieldHeadBase1::boxGeometry(const QWidget* caller)
{
    QRect reference;
    if (QWidget* main = AppSettingsSubject::instance().mMainWindow) {
        reference = main->geometry();
    } else if (caller && caller->window() && caller->window() != caller) {
        reference = caller->window()->geometry();
    } else {
        QScreen* screen = caller && caller->screen() ? caller->screen() : QGuiApplication::primaryScreen();
        reference = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    }
    // Both sides come from the height, so the box keeps its proportions on a wide window. A
    // reference of 1600 x 1000 at 0,0 gives a box of 530 x 400; its centre is 799,499, so the box
    // starts at 534,299.
    const int hm = reference.height();
    const int width = int(hm * 0.53);
    const int height = int(hm * 0.4);
    const QPoint centre = reference.center();
    return QRect(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

void FieldHeadBase1::paintEvent(QPaintEvent*)
{
    HeadBarRow::paintBand(this, mFillColor);
}

void FieldHeadBase1::resizeEvent(QResizeEvent*)
{
    relayout();
}

// Made anew at each call from the current pointers, so nothing has to be kept in step. The order
// of the seven must match the members of HeadBarRow; swapping two of the same type would still
// compile.
HeadBarRow FieldHeadBase1::row() const
{
    return {mLabelLogo,          mLabelSampleRate, mLabelBufferSize,   mComboBoxSampleRate,
            mComboBoxBufferSize, mBattery,         mPushButtonSettings};
}

// Works from right to left: place() sets the shared widgets and returns the x from which the
// workspace part goes on. With x 1000, t 4, f 20 and c 30, the menu button is 39 wide and starts
// at 1000 - 48 - 39 = 913, and the selector is 180 wide and starts at 913 - 8 - 180 = 725.
void FieldHeadBase1::relayout()
{
    const HeadBarRow::Metrics m(height());
    const int t = m.t;
    const int f = m.f;
    // The battery argument is 0 when the gauge is hidden, so that no gap is left for it.
    int x = row().place(width(), height(), mFont, mBatteryPlaced ? 50 : 0, 25);

    const int b = int(1.3 * m.c);
    x = x - 12 * t - b;
    mToolButtonWorkspace->setGeometry(x, int(10 * m.u), b, m.c);

    x = x - 2 * t - 9 * f;
    mComboBoxWorkspace->setGeometry(x, m.y16, 9 * f, f);

    mLabelWorkspace->setFont(mFont);
    // The caption is as wide as its text at height f, so its right edge stays 2 * t from the
    // selector and a longer text grows to the left.
    const int w = GlobalFont::textWidthAtHeight(mFont, mLabelWorkspace->text(), f);
    mLabelWorkspace->setGeometry(x - 2 * t - w, m.y16, w, f);

    mToolButtonWorkspace->setMenuFont(mFont);
}

void FieldHeadBase1::in_mComboBoxAll_attributeChanged(QString objectName, QString attribute, QString value)
{
    emit attributeChanged(objectName, attribute, value);
}

// sender() is set only while a signal is being delivered, so a direct call of this slot finds no
// button and does nothing.
void FieldHeadBase1::in_mPushButtonAll_clicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    if (button == mPushButtonWorkspaceSave)
        emit attributeChanged(QStringLiteral("WorkspaceSave"), QStringLiteral("Clicked"), QStringLiteral("1"));
    else if (button == mPushButtonWorkspaceDownload)
        runSaveDownloadChoice();
    else if (button == mPushButtonSettings)
        emit attributeChanged(QStringLiteral("SystemSettings"), QStringLiteral("Clicked"), QStringLiteral("1"));
}

// Saving under another name, importing and exporting are started in the selector rather than
// reported here; what it reports then arrives at in_mComboBoxAll_attributeChanged(). An unknown
// action name is ignored.
void FieldHeadBase1::in_mToolButtonWorkspace_actionChanged(QString actionName)
{
    const QString download = QStringLiteral("WorkspaceDownload");
    const QString save = QStringLiteral("WorkspaceSave");
    const QString clicked = QStringLiteral("Clicked");
    const QString one = QStringLiteral("1");
    if (actionName == QLatin1String("Action1")) {
        emit attributeChanged(save, clicked, one);
    } else if (actionName == QLatin1String("Action2")) {
        emit attributeChanged(download, clicked, one);
        emit attributeChanged(save, clicked, one);
    } else if (actionName == QLatin1String("Action3")) {
        mComboBoxWorkspace->triggerSaveWorkspaceAs();
    } else if (actionName == QLatin1String("Action4")) {
        emit attributeChanged(download, clicked, one);
        mComboBoxWorkspace->triggerSaveWorkspaceAs();
    } else if (actionName == QLatin1String("Action5")) {
        emit attributeChanged(download, clicked, one);
    } else if (actionName == QLatin1String("Action6")) {
        mComboBoxWorkspace->triggerImportWorkspace();
    } else if (actionName == QLatin1String("Action7")) {
        mComboBoxWorkspace->triggerExportWorkspace();
    }
}

// The body's choice ends the box with a code, and the reports are sent after the box has closed:
// 3, 4 and 5 stand for Item1, Item2 and Item3. Codes 1 (frame) and 2 (Cancel) match no branch
// below, so nothing is reported.
void FieldHeadBase1::runSaveDownloadChoice()
{
    auto* body = new MessageBoxWidget3();
    body->setFont(mFont)->setLanguage(mLanguage);
    // A QPointer turns null when its object is destroyed, which can happen while exec() runs its
    // own event loop.
    QPointer<MessageBoxS3M1> box = makeBox(body, this, mFont);
    // With the box as context object, the connection ends together with the box.
    connect(body, &MessageBoxWidget3::attributeChanged, box, [box](QString, QString attribute, QString value) {
        if (!box)
            return;
        if (attribute == QLatin1String("Cancel"))
            box->done(2);
        else if (attribute == QLatin1String("Ok") && value == QLatin1String("Item1"))
            box->done(3);
        else if (attribute == QLatin1String("Ok") && value == QLatin1String("Item2"))
            box->done(4);
        else if (attribute == QLatin1String("Ok") && value == QLatin1String("Item3"))
            box->done(5);
    });
    // This must be taken before exec(), while the header surely exists; afterwards no member may
    // be touched until it has been checked.
    QPointer<FieldHeadBase1> self(this);
    const int result = box->exec();
    if (box)
        box->deleteLater();
    // The header may have gone with its page while the box was open.
    if (!self)
        return;
    const QString download = QStringLiteral("WorkspaceDownload");
    const QString clicked = QStringLiteral("Clicked");
    const QString one = QStringLiteral("1");
    if (result == 3) {
        emit attributeChanged(download, clicked, one);
        emit attributeChanged(QStringLiteral("WorkspaceSave"), clicked, one);
    } else if (result == 4) {
        emit attributeChanged(download, clicked, one);
        mComboBoxWorkspace->triggerSaveWorkspaceAs();
    } else if (result == 5) {
        emit attributeChanged(download, clicked, one);
    }
}
