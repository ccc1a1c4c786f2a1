/*
 * Shows a channel name above a stereo meter and offers a close button while the pointer hovers.
 * The grid layout only stretches the frame over the tile; relayout places the header, button and
 * meter by hand after each resize or font change. Names set with notify pass through a width check
 * that shortens them, while silent ones skip it. The close button and a finished edit leave as
 * attributeChanged, and what follows from them is up to the receiver.
 */
#include "models/r75/R75_PrivateWidget1_1.h"

#include "app/GlobalFont.h"
#include "strips/common/HoverCloseController.h"
#include "widgets/gauges/VolumeMeterS1M8.h"

#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// The name keeps this much of the tile's minimum width free, measured at 9 pt.
constexpr int nameMargin = 10;
constexpr int namePointSize = 9;
} // namespace

R75_PrivateWidget1_1::R75_PrivateWidget1_1(QWidget* parent, QString name)
    : InputBase(parent)
{
    setObserverNames(name);
    setObjectName(name.isEmpty() ? QStringLiteral("R75_PrivateWidget1_1") : name);
    resize(140, 280);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(80, 220);

    // No margins or spacing, so the frame covers the tile exactly and frame and tile coordinates
    // agree. relayout relies on this, as the close button is a child of the tile and the other two
    // are children of the frame.
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    mFrame = new QFrame(this);
    mFrame->setObjectName(QStringLiteral("frame"));
    mFrame->setFrameShape(QFrame::NoFrame);
    mFrame->setFrameShadow(QFrame::Plain);
    mFrame->setLineWidth(0);
    grid->addWidget(mFrame, 0, 0);
    mLineEdit = new QLineEdit(mFrame);
    mLineEdit->setObjectName(QStringLiteral("lineEdit"));
    mLineEdit->setAlignment(Qt::AlignCenter);
    mMeter = new VolumeMeterS1M8(mFrame);
    mMeter->setObjectName(QStringLiteral("widgetVolumeMeter"));
    mCloseButton = new QPushButton(mFrame);
    mCloseButton->setObjectName(QStringLiteral("pushButtonClose"));

    resize(minimumSize());

    mFrame->setStyleSheet(QStringLiteral("QFrame {   background-color: #161616;   border-radius: 10px;   border:none;}"));
    mLineEdit->setStyleSheet(QStringLiteral(
        "QLineEdit {   color: rgb(255, 255, 255);   background-color: rgb(22,22,22);   selection-color: rgb(0, 121, "
        "107);   selection-background-color: rgb(224, 247, 250);   border-top-left-radius: 10px;   "
        "border-top-right-radius: 10px;   border-bottom-left-radius: 0px;   border-bottom-right-radius: 0px;   "
        "border-bottom: 1px solid rgb(31,31,31);}"));

    mLineEdit->setAttribute(Qt::WA_Hover);
    // The user cannot type here; the name comes in through setChannelName.
    mLineEdit->setReadOnly(true);
    mLineEdit->setEnabled(false);

    mMeter->setScaleTicksHidden(true);
    mMeter->setWidthRatio(23, 8, 18);
    mMeter->setHeightRatio(3, 1, 79, 3);

    // The controller re-parents the button to the tile, takes its focus away, hides it,
    // watches the name line and runs the 100 ms timer; it acts only while the tile is
    // enabled and closable.
    mHover = new HoverCloseController(this, mLineEdit, mCloseButton, mFrame, [this] { return mEnabled && mClosable; });
    mCloseButton->setStyleSheet(QStringLiteral("QPushButton {   background-color: transparent;   image: "
                                               "url(:/Icon/WidgetCloseBlack.png);}QPushButton:hover {   border: "
                                               "2px solid rgb(46, 46, 46);   border-radius: 3px;}"));

    connect(mLineEdit, &QLineEdit::textChanged, this, &R75_PrivateWidget1_1::on_lineEdit_textChanged);
    connect(mLineEdit, &QLineEdit::editingFinished, this, &R75_PrivateWidget1_1::on_lineEdit_editingFinished);
    connect(mCloseButton, &QPushButton::clicked, this, &R75_PrivateWidget1_1::on_pushButtonClose_clicked);
}

R75_PrivateWidget1_1::~R75_PrivateWidget1_1() = default;

void R75_PrivateWidget1_1::setChannelName(QString name, bool notify)
{
    if (notify) {
        mLineEdit->setText(name);
        return;
    }
    const QSignalBlocker blocker(mLineEdit);
    mLineEdit->setText(name);
}

QString R75_PrivateWidget1_1::channelName() const
{
    return mLineEdit->text();
}

R75_PrivateWidget1_1* R75_PrivateWidget1_1::setFont(QFont font)
{
    // Kept without the fitted size, so that each relayout starts from the font as given and not
    // from its own earlier result.
    mFont = font;
    mMeter->setFont(font);
    // A new font causes no resize event, so the header font is fitted again here.
    relayout();
    update();
    return this;
}

R75_PrivateWidget1_1* R75_PrivateWidget1_1::setMeterLevelLeft(int tenthsDb)
{
    mMeter->setLevelLeft(tenthsDb);
    return this;
}

R75_PrivateWidget1_1* R75_PrivateWidget1_1::setMeterLevelRight(int tenthsDb)
{
    mMeter->setLevelRight(tenthsDb);
    return this;
}

void R75_PrivateWidget1_1::resizeEvent(QResizeEvent* event)
{
    InputBase::resizeEvent(event);
    relayout();
}

// Everything follows from the tile's size. At 80 by 220 the header is 22 high, the close button is
// 15 square at (60, 3), and the meter is 56 by 198 at (12, 22), which ends exactly at the bottom
// edge.
void R75_PrivateWidget1_1::relayout()
{
    const int w = width();
    const int h = height();
    const float hp = float(h) / 100.0f;
    const float wp = float(w) / 100.0f;
    const int header = int(hp * 10);
    mLineEdit->setGeometry(0, 0, w, header);
    const int side = int(float(header) / 100.0f * 70);
    mCloseButton->setGeometry(int(w - side * 1.3), (header - side) / 2, side, side);
    mMeter->setGeometry(int(wp * 15), header, int(wp * 70), int(hp * 90));
    QFont font = mFont;
    // The text is fitted to 45 percent of the header, 9 pixels for a header of 22. The lower bound
    // of 1 matters because QFont rejects a pixel size of zero or less.
    font.setPixelSize(std::max(1, GlobalFont::fitPixelSizeToHeight(font, int(header * 0.45))));
    mLineEdit->setFont(font);
}

// Measures at a fixed point size against the minimum width, 80 - 10 = 70 pixels, not against the
// current width. The same name is therefore cut alike at every tile size.
void R75_PrivateWidget1_1::on_lineEdit_textChanged(const QString& text)
{
    QFont font = mLineEdit->font();
    font.setPointSize(namePointSize);
    if (GlobalFont::textFits(font, text, minimumWidth() - nameMargin))
        return;
    // Setting the text runs this check again, one character shorter each time.
    mLineEdit->setText(text.left(text.size() - 1));
}

void R75_PrivateWidget1_1::on_lineEdit_editingFinished()
{
    // An emptied name falls back to the default. This happens before the report, so the receiver
    // gets the text now in the field, after any shortening.
    if (mLineEdit->text().isEmpty())
        mLineEdit->setText(mDefaultName);
    mLineEdit->clearFocus();
    emit attributeChanged(QString(), QStringLiteral("ChannelName"), mLineEdit->text());
}

void R75_PrivateWidget1_1::on_pushButtonClose_clicked()
{
    // Carries the default name, not the displayed one, so the receiver can identify the tile
    // whatever its channel is called.
    emit attributeChanged(mDefaultName, QStringLiteral("Hide"), QStringLiteral("1"));
    mHover->hideButton();
}
