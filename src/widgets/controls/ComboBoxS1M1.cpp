/*
 * Lists workspace names followed by two command rows, and turns what is picked, typed or deleted
 * into attributeChanged reports. Text changes enter through in_mComboBox_currentTextChanged, which
 * tells typing, commands and names apart. For naming, the box becomes editable until
 * finishNameEdit settles the name. mArmed shuts text changes out while the list is rebuilt, and
 * mCurrent is the name to fall back on. The command rows must stay last, as the delete handler
 * counts from the end. A dialog or report may end with the box gone, so handlers that go on
 * afterwards check a QPointer.
 */
#include "widgets/controls/ComboBoxS1M1.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget1.h"
#include "dialogs/MessageBoxWidget2.h"
#include "widgets/StyleSheets.h"
#include "widgets/controls/ComboBoxS1M1_ItemDelegate.h"
#include "widgets/controls/ComboBoxS1M1_ItemS1M1.h"
#include "widgets/controls/SharedValidator.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>

namespace {

// The values index the rows of the table in fixedText, so both must keep the same order.
enum FixedEntry
{
    RestoreDefault,
    NewWorkspace,
    SaveAs,
    Import,
    Export,
    FixedEntryCount
};

// Texts of the fixed entries by language; the six trailing blanks belong to them.
const QString& fixedText(int entry, bool chinese)
{
    // The columns are English, then Chinese.
    static const QString texts[FixedEntryCount][2] = {
        {QStringLiteral("Restore Default      "), QStringLiteral("恢复默认      ")},
        {QStringLiteral("New Workspace      "), QStringLiteral("新建工作区      ")},
        {QStringLiteral("Save Workspace as...      "), QStringLiteral("另存为工作区      ")},
        {QStringLiteral("Import Workspace      "), QStringLiteral("导入工作区      ")},
        {QStringLiteral("Export Workspace      "), QStringLiteral("导出工作区      ")},
    };
    return texts[entry][chinese ? 1 : 0];
}

// Both languages are tried, so a row is recognised whatever language is set. The trailing blanks
// count: "Restore Default" without them gives -1 and remains usable as a workspace name.
int fixedEntryOf(const QString& text)
{
    for (int entry = 0; entry < FixedEntryCount; ++entry) {
        if (text == fixedText(entry, false) || text == fixedText(entry, true))
            return entry;
    }
    return -1;
}

QString framedName(const QString& name)
{
    return QStringLiteral("\" ") + name + QStringLiteral(" \"");
}

// Case matters, so "Mix" and "mix" are two workspaces, as in the contains() checks.
const Qt::MatchFlags kExact = Qt::MatchExactly | Qt::MatchCaseSensitive;

// The border the closed box's style sheet draws while the pointer is over it.
constexpr int kHoverBorder = 2;

} // namespace

ComboBoxS1M1::ComboBoxS1M1(QWidget* parent) : QComboBox(parent)
{
    mListWidget = new QListWidget(this);
    mListWidget->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    mListWidget->setStyleSheet(QStringLiteral("QListWidget { background-color: transparent; }"));
    setStyleSheet(QStringLiteral("QComboBox { background-color: transparent; }"));
    // The list widget's model has to be in place before the widget becomes the view; a QListWidget
    // works in a combo box in this order.
    setModel(mListWidget->model());
    setView(mListWidget);
    setItemDelegate(new ComboBoxS1M1_ItemDelegate(mListWidget));
    setContextMenuPolicy(Qt::NoContextMenu);
    setInsertPolicy(QComboBox::NoInsert);
    setEditable(false);
    mValidator = workspaceNameValidator();
    // With the view set, its window is the popup's container and not the window holding this box.
    QWidget* popup = view()->window();
    popup->setAttribute(Qt::WA_TranslucentBackground);
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    connect(this, &ComboBoxS1M1::currentTextChanged, this, &ComboBoxS1M1::in_mComboBox_currentTextChanged);
}

ComboBoxS1M1::~ComboBoxS1M1()
{
    // Removing rows changes the current text; disarmed, the box sends no reports while it is being
    // destroyed.
    mArmed = false;
    removeAllRows();
}

QString ComboBoxS1M1::madeUpName()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MMdd-hhmm-ss"));
}

QString ComboBoxS1M1::closedStyleSheet(int h)
{
    static const QString tmpl = QStringLiteral(
        "QComboBox {   border: none;   color: rgb(216,216,216);   background-color: transparent;}QComboBox:hover {   "
        "color: rgb(216,216,216);   border: 2px solid rgb(172,172,172);   border-radius: 5px;}QComboBox::drop-down {   "
        "border: none;}QComboBox::down-arrow {   image: url(:/Icon/ArrowDown.png);   width: %1px;   height: %1px;   "
        "padding-right: %2px;}QComboBox QAbstractItemView {   outline: 0px;   color: rgb(216,216,216);   "
        "background-color: #2e2e2e;}QComboBox QAbstractItemView::item {   height: %3px;}QComboBox "
        "QAbstractItemView::item:hover {   color: rgb(216,216,216);   background-color: rgb(66,66,66);}QComboBox "
        "QAbstractItemView::item:selected {   color: rgb(216,216,216);   background-color: rgb(66,66,66);}QComboBox "
        "QScrollBar:vertical {   background-color: #2e2e2e;   border-radius: 0px;   padding-top: 3px;   "
        "padding-bottom: 3px;   width: %4px;}QComboBox QScrollBar::handle:vertical {   width: %4px;   border-radius: "
        "3px;   background-color: rgb(112,112,112);}QComboBox QScrollBar::handle:vertical:hover {   background-color: "
        "rgb(112,112,112);}QComboBox QScrollBar::add-line:vertical {   border: none;}QComboBox "
        "QScrollBar::sub-line:vertical {   border: none;}QComboBox QScrollBar::add-page:vertical {   background: "
        "none;}QComboBox QScrollBar::sub-page:vertical {   background: none;}");
    // Each arg() fills the lowest number left. For h = 30 the arrow is 15 by 15 with a padding of
    // 10, rows are 30 high and the scroll bar is 10 wide.
    return tmpl.arg(h / 2).arg(h / 3).arg(h).arg(h / 3);
}

ComboBoxS1M1* ComboBoxS1M1::setItems(QStringList names, QString current)
{
    // Until this is set again, the text changes caused by emptying and filling the list are
    // ignored.
    mArmed = false;
    // An open name entry stays open with what was typed there.
    const QString typed = isEditable() ? lineEdit()->text() : QString();
    removeAllRows();
    // A current name that is not listed, as with an empty list, is replaced by an invented one. It
    // is reported as new before the rows are built, so the list holds at least one name.
    if (names.isEmpty() || !names.contains(current, Qt::CaseSensitive)) {
        current = inventedName(names);
        names.append(current);
        report(QStringLiteral("NewItem"), current);
    }
    for (const QString& name : std::as_const(names))
        appendNameRow(name);
    appendFixedRows();
    // The command rows are appended without text; this gives them their words.
    setLanguage(mLanguage);
    setCurrentText(current);
    mCurrent = current;
    // In an editable box setCurrentText writes into the entry, so the typed text is put back over
    // it.
    if (isEditable())
        lineEdit()->setText(typed);
    // Reported by hand, since the slot was disarmed, and also when the name is the same as before.
    report(QStringLiteral("ItemChanged"), mCurrent);
    mArmed = true;
    return this;
}

ComboBoxS1M1* ComboBoxS1M1::setLanguage(QString language)
{
    mLanguage = language;
    // The language is kept even while the rows do not exist; setItems and addItem apply it later.
    // Any language but the two known ones leaves the texts as they are.
    if (!mItemNewWorkspace || !mItemRestoreDefault)
        return this;
    const bool chinese = language == QLatin1String("Chinese");
    if (chinese || language == QLatin1String("English")) {
        mItemNewWorkspace->setText(fixedText(NewWorkspace, chinese));
        mItemRestoreDefault->setText(fixedText(RestoreDefault, chinese));
    }
    return this;
}

// The point size passed in does not last: resizeEvent fits it to the box's height.
ComboBoxS1M1* ComboBoxS1M1::setFont(QFont font)
{
    mFont = font;
    relayout();
    update();
    return this;
}

ComboBoxS1M1* ComboBoxS1M1::setName(QString name)
{
    setObjectName(name);
    return this;
}

// Asked in addition to the list, for names that exist without being listed. Without a function
// just the list decides.
ComboBoxS1M1* ComboBoxS1M1::setNameTaken(std::function<bool(const QString&)> taken)
{
    mNameTaken = std::move(taken);
    return this;
}

// Meant to be called by a receiver while a name is being reported. reportName clears the flag
// before and after its report, so a call at another time has no effect.
ComboBoxS1M1* ComboBoxS1M1::refuseName()
{
    mNameRefused = true;
    return this;
}

// Saving as, importing and exporting have no row in the list and start from these three calls.
// They share chooseEntry with the rows and do nothing while the box is disarmed.
ComboBoxS1M1* ComboBoxS1M1::triggerSaveWorkspaceAs()
{
    chooseEntry(SaveAs);
    return this;
}

ComboBoxS1M1* ComboBoxS1M1::triggerImportWorkspace()
{
    chooseEntry(Import);
    return this;
}

ComboBoxS1M1* ComboBoxS1M1::triggerExportWorkspace()
{
    chooseEntry(Export);
    return this;
}

void ComboBoxS1M1::showPopup()
{
    if (!mPopupAllowed)
        return;
    // The toolkit makes the popup as wide as the longest name, up to the whole screen.
    QWidget* own = window();
    QWidget* popup = view()->window();
    // True when the box sits inside another window, which then bounds the popup. For a box
    // standing alone the width limit is lifted again.
    const bool held = own && own != this && popup && popup != own;
    if (popup)
        popup->setMaximumWidth(held ? own->width() : QWIDGETSIZE_MAX);
    QComboBox::showPopup();
    // The toolkit places the popup while showing it, so it can be moved just afterwards.
    if (held)
        keepPopupWithinWindow(own->geometry(), popup);
    mListWidget->scrollToTop();
}

// The width is cut first, so that both edges can fit. With bounds from 100 to 499, a popup 200
// wide at 350 would end at 549 and is moved left to 300.
void ComboBoxS1M1::keepPopupWithinWindow(const QRect& bounds, QWidget* popup)
{
    QRect shown = popup->geometry();
    if (shown.width() > bounds.width())
        shown.setWidth(bounds.width());
    if (shown.right() > bounds.right())
        shown.moveRight(bounds.right());
    if (shown.left() < bounds.left())
        shown.moveLeft(bounds.left());
    if (shown != popup->geometry())
        popup->setGeometry(shown);
}

void ComboBoxS1M1::hidePopup()
{
    mListWidget->scrollToTop();
    QComboBox::hidePopup();
}

void ComboBoxS1M1::keyPressEvent(QKeyEvent* event)
{
    if (isEditable()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Finishing waits until the key event is over, because closing the entry deletes the
            // line edit that may still be handling it.
            QTimer::singleShot(0, this, &ComboBoxS1M1::finishNameEdit);
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // These would step through the rows and put a row's text into the entry in
            // place of what was typed.
            event->accept();
            return;
        default:
            break;
        }
    }
    QComboBox::keyPressEvent(event);
}

void ComboBoxS1M1::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // A click elsewhere finishes the name. Other losses of focus, such as another window becoming
    // active, leave the entry open.
    if (isEditable() && event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, &ComboBoxS1M1::finishNameEdit);
}

void ComboBoxS1M1::wheelEvent(QWheelEvent* event)
{
    // Turning the wheel over the box must not switch workspaces; the ignored event goes on to the
    // parent.
    event->ignore();
}

void ComboBoxS1M1::paintEvent(QPaintEvent* event)
{
    if (isEditable() || (currentIndex() < 0 && !placeholderText().isEmpty())) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // The application style draws the shown name inside a frame of its own, which this box
    // does not have: its only border is the style sheet's, drawn while the pointer is over
    // it. The name gets the box's height less that border, as the font is fitted to the
    // box's height; within the style's frame it would lose its lowest pixels.
    const QRect field =
        QApplication::style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int border = option.state.testFlag(QStyle::State_MouseOver) ? kHoverBorder : 0;
    QStyleOptionComboBox label = option;
    // If the style insets its field by 4 pixels at top and bottom, the rectangle grows by 4 each
    // way and the field lands on the full height. Under the pointer it grows by 2, which leaves
    // room for the border.
    label.rect.adjust(0, option.rect.top() - field.top() + border, 0, option.rect.bottom() - field.bottom() - border);
    painter.drawControl(QStyle::CE_ComboBoxLabel, label);
}

void ComboBoxS1M1::relayout()
{
    // Changing the font or the editing mode does not change the size, so no resize event would
    // come by itself.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
}

void ComboBoxS1M1::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    const int h = height();
    StyleSheets::setIfChanged(
        mListWidget,
        QStringLiteral("QListWidget {   background: #2e2e2e;}QListWidget::item {   height: %1px;}").arg(h));
    // While a name is typed the border is drawn all the time, not just under the pointer.
    if (isEditable()) {
        static const QString editing = QStringLiteral(
            "QComboBox {   color: rgb(216,216,216);   border: 2px solid rgb(172,172,172);   border-radius: 5px;   "
            "background-color: transparent;}QComboBox::drop-down {   border: none;}QComboBox::down-arrow {   image: "
            "url(:/Icon/ArrowDown.png);   width: %1px;   height: %1px;   padding-right: %2px;}");
        StyleSheets::setIfChanged(this, editing.arg(h / 2).arg(h / 3));
    } else {
        StyleSheets::setIfChanged(this, closedStyleSheet(h));
    }
    mFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, h));
    mListWidget->setFont(mFont);
    QComboBox::setFont(mFont);
    // Each opening of the entry makes a new line edit, which needs the fitted font again.
    if (isEditable())
        lineEdit()->setFont(mFont);
}

void ComboBoxS1M1::report(const QString& attribute, const QString& value)
{
    emit attributeChanged(objectName(), attribute, value);
}

void ComboBoxS1M1::in_mComboBox_currentTextChanged(QString text)
{
    if (!mArmed)
        return;
    if (isEditable()) {
        // Only what is typed into the entry arrives here while it is open; it is kept
        // within what the header bar can show.
        QFont font = mFont;
        font.setPointSize(9);
        const QString typed = lineEdit()->text();
        // Drops one character at a time. setText signals a change and so leads back here, until a
        // longer pasted text fits as well.
        if (!GlobalFont::textFits(font, typed, 127))
            lineEdit()->setText(typed.chopped(1));
        return;
    }
    const int entry = fixedEntryOf(text);
    if (entry >= 0) {
        // A command is not a name to stay on; chooseEntry puts the shown name back before acting.
        chooseEntry(entry);
    } else if (text != mCurrent) {
        // Stored before reporting. Because a text equal to mCurrent is dropped, putting the old
        // name back after a command or a cancelled entry causes no report.
        mCurrent = text;
        report(QStringLiteral("ItemChanged"), text);
    }
}

void ComboBoxS1M1::chooseEntry(int entry)
{
    if (!mArmed)
        return;
    // While the name entry is open the box shows what is typed there: the shown name is
    // put back only when the entry is closed, and a fixed entry's text never reaches it.
    const bool naming = isEditable();
    if (!naming)
        setCurrentText(mCurrent);
    switch (entry) {
    case RestoreDefault:
        if (mArmed)
            report(QStringLiteral("RestoreDefault"), mCurrent);
        break;
    case NewWorkspace:
    case SaveAs:
        // 0 makes a new workspace, 1 saves the present one under a new name. If an entry is
        // already open just this mode changes, and the typed text is kept.
        mNamingMode = entry == NewWorkspace ? 0 : 1;
        if (naming)
            lineEdit()->setFocus(Qt::OtherFocusReason);
        else
            openNameEntry();
        break;
    case Import:
        if (mArmed)
            report(QStringLiteral("Import"), QStringLiteral("1"));
        break;
    case Export:
        if (mArmed)
            report(QStringLiteral("Export"), mCurrent);
        break;
    default:
        break;
    }
}

void ComboBoxS1M1::openNameEntry()
{
    // The list cannot be opened while a name is being typed.
    mPopupAllowed = false;
    setEditable(true);
    // Becoming editable gives the box a completer, which would fill in names from the list, and a
    // line edit holding the current name. So the completer is removed and the entry cleared after
    // setEditable, not before.
    setCompleter(nullptr);
    lineEdit()->setValidator(mValidator);
    lineEdit()->setFocus(Qt::OtherFocusReason);
    lineEdit()->clear();
    relayout();
    update();
}

// lineEdit() is null from here on, so the typed text must be read beforehand. Callers then choose
// the shown name and lay the box out again.
void ComboBoxS1M1::closeNameEntry()
{
    mPopupAllowed = true;
    setEditable(false);
}

void ComboBoxS1M1::finishNameEdit()
{
    // The dialog below runs its own event loop, in which a second queued call can arrive.
    if (mFinishing)
        return;
    // An Enter and a focus change may both have asked; the first one closed the entry.
    if (!isEditable())
        return;
    mFinishing = true;
    QPointer<ComboBoxS1M1> self(this);
    const QString name = lineEdit()->text();
    const QString free = freeName(name);
    // An empty result means that the name is listed or taken. An empty entry does not lead there:
    // it gets an invented name.
    if (!free.isEmpty()) {
        const bool accepted =
            reportName(mNamingMode == 0 ? QStringLiteral("NewItem") : QStringLiteral("ItemSaveAs"), free);
        if (!self)
            return;
        // Closed before the list changes, since in an editable box setCurrentText would write into
        // the entry instead of choosing a row.
        closeNameEntry();
        if (accepted) {
            // The row has to exist before it can be chosen. Choosing it then reports
            // "ItemChanged", after the "NewItem" or "ItemSaveAs" above.
            addItem(free);
            setCurrentText(free);
        } else {
            setCurrentText(mCurrent);
        }
        relayout();
        update();
    } else {
        const int result = runDialog(Dialog::NameExists, name);
        if (!self)
            return;
        // 1 means the dialog was closed without an answer: the naming is dropped and the previous
        // name returns.
        if (result == 1) {
            closeNameEntry();
            setCurrentText(mCurrent);
            relayout();
            update();
        } else if (result == 2) {
            // Overwriting by a new workspace is reported as restoring the defaults of the existing
            // one; saving as uses the same report as for a free name.
            const bool accepted =
                reportName(mNamingMode == 0 ? QStringLiteral("RestoreDefault") : QStringLiteral("ItemSaveAs"), name);
            if (!self)
                return;
            closeNameEntry();
            if (accepted) {
                // A file that was not listed yet becomes a row of its own.
                if (findText(name, kExact) < 0)
                    addItem(name);
                setCurrentText(name);
                // Covers a row that is already current, for which no signal comes. If the signal
                // did come, mCurrent equals the name and nothing is reported twice.
                in_mComboBox_currentTextChanged(name);
            } else {
                setCurrentText(mCurrent);
            }
            relayout();
            update();
        } else if (result == 3 && isEditable()) {
            // Continue: the entry stays open with its text, for another try.
            lineEdit()->setFocus(Qt::OtherFocusReason);
        }
    }
    mFinishing = false;
}

// The answer is read as soon as the signal returns, so a receiver has to be connected directly and
// call refuseName before it returns.
bool ComboBoxS1M1::reportName(const QString& attribute, const QString& name)
{
    mNameRefused = false;
    report(attribute, name);
    const bool refused = mNameRefused;
    mNameRefused = false;
    return !refused;
}

bool ComboBoxS1M1::isTaken(const QString& name) const
{
    return mNameTaken && mNameTaken(name);
}

// Returns an empty string when the text is not free. The search covers the command rows too, so
// their texts cannot become names.
QString ComboBoxS1M1::freeName(const QString& text) const
{
    if (findText(text, kExact) >= 0 || (!text.isEmpty() && isTaken(text)))
        return QString();
    if (text.isEmpty())
        return inventedName(listedNames());
    return text;
}

QString ComboBoxS1M1::inventedName(const QStringList& listed) const
{
    // Two names asked for within one second would otherwise name the same workspace.
    const QString stamp = madeUpName();
    QString name = stamp;
    // Counting starts at 2: the plain stamp is tried first, then the stamp with "(2)", then "(3)".
    for (int n = 2; listed.contains(name, Qt::CaseSensitive) || isTaken(name); ++n)
        name = QStringLiteral("%1 (%2)").arg(stamp).arg(n);
    return name;
}

QStringList ComboBoxS1M1::listedNames() const
{
    QStringList names;
    for (int row = 0; row < mListWidget->count(); ++row) {
        QListWidgetItem* item = mListWidget->item(row);
        // Command rows are told apart by pointer, so their language does not matter.
        if (item != mItemNewWorkspace && item != mItemRestoreDefault)
            names << item->text();
    }
    return names;
}

void ComboBoxS1M1::appendNameRow(const QString& name)
{
    auto* item = new QListWidgetItem(name);
    mListWidget->addItem(item);
    auto* row = new ComboBoxS1M1_ItemS1M1();
    row->setObjectName(name);
    // The row widget belongs to an item of the list, so the item has to be added first.
    mListWidget->setItemWidget(item, row);
    connect(row, &ComboBoxS1M1_ItemS1M1::deleteClicked, this, &ComboBoxS1M1::in_mListWidgetItemAll_deleteClicked);
}

// Callers must add names first and call setLanguage afterwards, as these rows start without text.
// Their delete button is hidden because commands cannot be removed.
void ComboBoxS1M1::appendFixedRows()
{
    for (QListWidgetItem** entry : {&mItemNewWorkspace, &mItemRestoreDefault}) {
        *entry = new QListWidgetItem();
        mListWidget->addItem(*entry);
        auto* row = new ComboBoxS1M1_ItemS1M1();
        row->deleteButton()->hide();
        mListWidget->setItemWidget(*entry, row);
    }
}

// The command rows are taken out and made anew, so that the new name ends up before them.
void ComboBoxS1M1::addItem(const QString& name)
{
    for (QListWidgetItem* entry : {mItemNewWorkspace, mItemRestoreDefault}) {
        const int row = entry ? mListWidget->row(entry) : -1;
        if (row >= 0)
            removeRow(row);
    }
    // removeRow has deleted both items, so the pointers must not be used again.
    mItemNewWorkspace = nullptr;
    mItemRestoreDefault = nullptr;
    appendNameRow(name);
    appendFixedRows();
    setLanguage(mLanguage);
}

void ComboBoxS1M1::removeRow(int row)
{
    QListWidgetItem* item = mListWidget->item(row);
    // The row's widget may be the sender of the signal being handled: it goes later.
    QPointer<QWidget> widget = mListWidget->itemWidget(item);
    mListWidget->removeItemWidget(item);
    if (widget)
        widget->deleteLater();
    // takeItem hands over the item, which has to be deleted here.
    delete mListWidget->takeItem(row);
}

void ComboBoxS1M1::removeAllRows()
{
    while (mListWidget->count() > 0)
        removeRow(0);
    mItemNewWorkspace = nullptr;
    mItemRestoreDefault = nullptr;
}

void ComboBoxS1M1::in_mListWidgetItemAll_deleteClicked(QString item)
{
    QPointer<ComboBoxS1M1> self(this);
    const int result = runDialog(Dialog::Delete, item);
    // 3 is the dialog's Ok; cancelling or closing it changes nothing.
    if (!self || result != 3)
        return;
    // Looked up after the dialog, as the list may have changed while it was open.
    const int index = findText(item, kExact);
    const int count = this->count();
    if (index < 0)
        return;
    // The last two rows are commands, so the last name stands at count - 3: with five rows, at 2.
    // The selection leaves the doomed row first: to the next name, or from the last name to row 0.
    if (index != count - 3) {
        if (item == currentText())
            setCurrentIndex(index + 1);
    } else if (count == 3) {
        // The last remaining name is replaced before it goes, so the list does not run out of
        // names.
        const QString name = freeName(QString());
        report(QStringLiteral("NewItem"), name);
        addItem(name);
        setCurrentText(name);
    } else if (item == currentText()) {
        setCurrentIndex(0);
    }
    report(QStringLiteral("RemoveItem"), item);
    // Sought again, because a receiver of the reports may have changed the list.
    const int row = findText(item, kExact);
    if (row >= 0)
        removeRow(row);
}

QRect ComboBoxS1M1::dialogReference() const
{
    // Before a device has authenticated there is no main window: use the window holding
    // the box, or the screen when the box stands alone.
    if (QWidget* main = AppSettingsSubject::instance().mMainWindow)
        return main->geometry();
    QWidget* own = window();
    if (own && own != this)
        return own->geometry();
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->availableGeometry() : QRect(0, 0, 800, 600);
}

// Returns 1 when the dialog is closed. Deleting gives 2 for cancel and 3 for Ok, an existing name
// 2 for overwrite and 3 for continue, so callers must read the number by kind.
int ComboBoxS1M1::runDialog(Dialog kind, const QString& name)
{
    double a = 0.53;
    double b = 0.4;
    QPointer<MessageBoxS3M1> box;
    if (kind == Dialog::Delete) {
        auto* body = new MessageBoxWidget1();
        body->setFont(mFont)->setLanguage(mLanguage)->setWorkspaceName(framedName(name));
        box = new MessageBoxS3M1(body, this);
        // The lambda holds its own QPointer, which turns null if the box is deleted before an
        // answer comes.
        connect(body, &MessageBoxWidget1::attributeChanged, this, [box](QString, QString attribute, QString) {
            if (box && attribute == QLatin1String("Cancel"))
                box->done(2);
            else if (box && attribute == QLatin1String("Ok"))
                box->done(3);
        });
        a = 0.46;
        b = 0.33;
    } else {
        auto* body = new MessageBoxWidget2();
        body->setFont(mFont)->setLanguage(mLanguage)->setWorkspaceName(framedName(name));
        box = new MessageBoxS3M1(body, this);
        connect(body, &MessageBoxWidget2::attributeChanged, this, [box](QString, QString attribute, QString) {
            if (box && attribute == QLatin1String("Override"))
                box->done(2);
            else if (box && attribute == QLatin1String("Continue"))
                box->done(3);
        });
    }
    box->setModal(true);
    box->QWidget::setFont(mFont);
    box->setCloseResult(1);
    box->setMovable(false);
    box->setResizable(false);
    const QRect reference = dialogReference();
    const int H = reference.height();
    const QPoint c = reference.center();
    // Width and height both derive from the reference's height, so the shape stays the same on
    // wide windows. A delete dialog over a window 610 high is 280 by 201.
    const int w = int(H * a);
    const int h = int(H * b);
    box->setGeometry(c.x() - w / 2, c.y() - h / 2, w, h);
    // Only the box is touched once exec() returns: the selector may be gone by then.
    const int result = box->exec();
    if (box)
        box->deleteLater();
    return result;
}
