/*
 * Shows a title, a detail and a note, fitting the last two to the room their labels have. The full
 * texts stay in mDetail and mNote, and what the labels show is worked out from them again whenever
 * a text or the size changes. resizeEvent sets the fonts before it calls showDetail and showNote,
 * because both measure with them.
 */
#include "dialogs/MessageBoxWidget8.h"

#include "app/GlobalFont.h"
#include "dialogs/MessageBoxForm.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextLayout>

namespace {

// The text broken into the lines it takes in width at font, between words where it has
// them; false when a line is wider all the same (a word longer than the width).
bool wrapLines(const QString& text, const QFont& font, int width, QStringList& lines)
{
    lines.clear();
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaks between words first, and inside a word only when it does not fit on a line by itself.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    bool fits = true;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so its start, length and natural width
        // can be read only after this.
        line.setLineWidth(width);
        fits = fits && line.naturalTextWidth() <= width;
        // Trimming removes the space left at the break, which would otherwise shift a centred
        // line.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return fits;
}

} // namespace

MessageBoxWidget8::MessageBoxWidget8(QWidget* parent) : QWidget(parent)
{
    QGridLayout* grid = MessageBoxForm::rootGrid(this);
    setMinimumSize(30, 20);
    mLabelTitle = MessageBoxForm::label(this, QStringLiteral("LabelTitle"), MessageBoxForm::whiteLabelStyle());
    mLabelDetail = MessageBoxForm::label(this, QStringLiteral("LabelDetail"),
                                         QStringLiteral("QLabel {   color: rgb(161, 161, 161);}"));
    mLabelDetail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mLabelNote = MessageBoxForm::label(this, QStringLiteral("LabelNote"), MessageBoxForm::redLabelStyle());
    mPushButtonOk = MessageBoxForm::button(this, QStringLiteral("PushButtonOk"), MessageBoxForm::greenButtonStyle());

    MessageBoxForm::addSpacerRow(grid, 12);
    MessageBoxForm::addWidgetRow(grid, mLabelTitle, 12);
    MessageBoxForm::addSpacerRow(grid, 4);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mLabelDetail, nullptr}, {4, 92, 4}, 10);
    MessageBoxForm::addSpacerRow(grid, 4);
    // Room for a note of two lines.
    MessageBoxForm::addColumnsRow(grid, {nullptr, mLabelNote, nullptr}, {4, 92, 4}, 20);
    MessageBoxForm::addSpacerRow(grid, 4);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mPushButtonOk, nullptr}, {100, 80, 100}, 19);
    MessageBoxForm::addSpacerRow(grid, 18);
    QMetaObject::connectSlotsByName(this);

    setLanguage(QStringLiteral("English"));
}

// Calls resizeEvent directly, since a new font causes no resize; the font's own point size is
// replaced there.
MessageBoxWidget8* MessageBoxWidget8::setFont(QFont font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

MessageBoxWidget8* MessageBoxWidget8::setLanguage(QString language)
{
    mPushButtonOk->setText(language == QLatin1String("Chinese") ? QStringLiteral("确定") : QStringLiteral("Ok"));
    return this;
}

MessageBoxWidget8* MessageBoxWidget8::setTitle(QString text)
{
    mLabelTitle->setText(text);
    return this;
}

MessageBoxWidget8* MessageBoxWidget8::setDetail(QString text)
{
    mDetail = text;
    mLabelDetail->setToolTip(mDetail);
    showDetail();
    return this;
}

MessageBoxWidget8* MessageBoxWidget8::setNote(QString text)
{
    mNote = text;
    showNote();
    return this;
}

QString MessageBoxWidget8::title() const
{
    return mLabelTitle->text();
}

// The note as it was given, without the line breaks showNote puts in.
QString MessageBoxWidget8::note() const
{
    return mNote;
}

// Cuts out the middle so that both ends of a path stay readable. A label without width yet gets
// the whole text, and the next resize shortens it.
void MessageBoxWidget8::showDetail()
{
    const int width = mLabelDetail->width();
    mLabelDetail->setText(width > 0 ? QFontMetrics(mLabelDetail->font()).elidedText(mDetail, Qt::ElideMiddle, width)
                                    : mDetail);
}

// Starts from mNoteFont each time and not from the label's present font, so a note that was made
// smaller grows again when there is more room.
void MessageBoxWidget8::showNote()
{
    const QRect room = mLabelNote->contentsRect();
    if (room.width() <= 0 || room.height() <= 0) {
        mLabelNote->setText(mNote);
        return;
    }
    // Wrapped, and smaller while its lines do not fit the label.
    QFont font = mNoteFont;
    QStringList lines;
    // Wrapped again at every size, since smaller text may need fewer lines. With 40 pixels of
    // room, three lines of 18 take 54 and are refused, while three of 13 take 39 and fit.
    while (!wrapLines(mNote, font, room.width(), lines) ||
           int(lines.size()) * QFontMetrics(font).lineSpacing() > room.height()) {
        // The smallest size is taken even if the note still does not fit; without this stop the
        // loop might not end.
        if (font.pointSize() <= 1)
            break;
        font.setPointSize(font.pointSize() - 1);
    }
    mLabelNote->setFont(font);
    // The breaks are written into the text, so the label shows the same lines that were measured.
    mLabelNote->setText(lines.join(QLatin1Char('\n')));
}

void MessageBoxWidget8::resizeEvent(QResizeEvent*)
{
    mFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, height() / 12));
    mLabelTitle->setFont(mFont);
    mPushButtonOk->setFont(mFont);
    QFont smaller = mFont;
    // Three points below the title, but never under 1, which Qt would refuse.
    smaller.setPointSize(qMax(1, mFont.pointSize() - 3));
    mLabelDetail->setFont(smaller);
    mNoteFont = smaller;
    showDetail();
    showNote();
}

void MessageBoxWidget8::on_PushButtonOk_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Ok"), QStringLiteral("1"));
}
