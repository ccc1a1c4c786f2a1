/*
 * Builds a stack of thirteen pages for connection states, update offers, progress and results, and
 * reports clicks through attributeChanged. The constructor has Form create the widgets, then
 * wires, styles and labels them; each later step needs the widgets of the first. Methods that
 * change a label's text end in refit, which runs resizeEvent to fit the fonts to the view and the
 * new text. The stored language, font and failure reason shape what later calls show. A click
 * never turns the page here: only setCurrentPage moves the stack.
 */
#include "connector/DeviceConnectorViewS1M1.h"

#include "app/GlobalFont.h"
#include "widgets/StyleSheets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QStackedWidget>

namespace {

// One row of a page: a widget or inner layout with its stretch, or an empty row.
struct Row
{
    // At most one of widget and layout is set; with both null the row is empty space.
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    // A share, not pixels: 3 of a page's total of 24 is 25 pixels in a view 200 high.
    int stretch = 0;
};

Row spacer(int stretch)
{
    return Row{nullptr, nullptr, stretch};
}
Row item(QWidget* widget, int stretch)
{
    return Row{widget, nullptr, stretch};
}
Row item(QLayout* layout, int stretch)
{
    return Row{nullptr, layout, stretch};
}

// Sizes come from the stretch factors alone, not from the texts.
void letStretchDecide(QWidget* widget)
{
    // Ignored drops the size hints, so a longer text or bigger font can't push the neighbours
    // away.
    widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    widget->setMinimumSize(1, 1);
}

// Appends one page with its rows from top to bottom. The order of the calls gives each page its
// stack index, the number setCurrentPage takes, so a page inserted in between shifts all later
// ones.
QWidget* page(QStackedWidget* stack, const QString& name, const QList<Row>& rows)
{
    auto* widget = new QWidget(stack);
    widget->setObjectName(name);
    // Adding a widget or inner layout to this grid moves the widgets from the stack, their first
    // parent, to the page, so they show and hide with it.
    auto* grid = new QGridLayout(widget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        const Row& row = rows.at(i);
        if (row.widget)
            grid->addWidget(row.widget, i, 0);
        else if (row.layout)
            grid->addLayout(row.layout, i, 0);
        else
            grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Ignored), i, 0);
        grid->setRowStretch(i, row.stretch);
    }
    stack->addWidget(widget);
    return widget;
}

// A horizontal row of (widget or empty, stretch) cells.
QHBoxLayout* columns(const QList<QPair<QWidget*, int>>& cells)
{
    // Has no parent until page() adds it to a grid, which then owns it and gives its widgets their
    // new parent.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const auto& cell : cells) {
        if (cell.first)
            row->addWidget(cell.first, cell.second);
        else
            row->addStretch(cell.second);
    }
    return row;
}

} // namespace

// Plain pointers to widgets that the view owns through Qt's parent chain. They are null until
// setupUi has run, so the lists below are usable only afterwards.
struct DeviceConnectorViewS1M1::Form
{
    QGridLayout* gridLayout = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QLabel* Page0Label1 = nullptr;
    QLabel* Page1Label1 = nullptr;
    QLabel* Page2Label1 = nullptr;
    QLabel* Page3Label1 = nullptr;
    QLabel* Page4Label1 = nullptr;
    QLabel* Page5Label1 = nullptr;
    QLabel* Page6Label1 = nullptr;
    QLabel* Page6Label2 = nullptr;
    QPushButton* Page6PushButton1 = nullptr;
    QPushButton* Page6PushButton2 = nullptr;
    QCheckBox* Page6CheckBox = nullptr;
    QLabel* Page7Label1 = nullptr;
    QPushButton* Page7PushButton1 = nullptr;
    QPushButton* Page7PushButton2 = nullptr;
    QCheckBox* Page7CheckBox = nullptr;
    QLabel* Page8Label1 = nullptr;
    QProgressBar* Page8ProgressBar = nullptr;
    QLabel* Page8Label2 = nullptr;
    QLabel* Page9Label1 = nullptr;
    QPushButton* Page9PushButton1 = nullptr;
    QPushButton* Page9PushButton2 = nullptr;
    QCheckBox* Page9CheckBox = nullptr;
    QLabel* PageALabel1 = nullptr;
    QPushButton* PageAPushButton1 = nullptr;
    QPushButton* PageAPushButton2 = nullptr;
    QLabel* PageBLabel = nullptr;
    QPushButton* PageBPushButton = nullptr;
    QLabel* PageCLabel = nullptr;
    QPushButton* PageCPushButton = nullptr;

    // Clearing, colouring and font fitting all go through this list, so a label left out would
    // miss all three.
    QList<QLabel*> labels() const
    {
        return {Page0Label1, Page1Label1, Page2Label1, Page3Label1, Page4Label1, Page5Label1, Page6Label1, Page6Label2,
                Page7Label1, Page8Label1, Page8Label2, Page9Label1, PageALabel1, PageBLabel,  PageCLabel};
    }
    QList<QPushButton*> buttons() const
    {
        return {Page6PushButton1, Page6PushButton2, Page7PushButton1, Page7PushButton2, Page9PushButton1,
                Page9PushButton2, PageAPushButton1, PageAPushButton2, PageBPushButton,  PageCPushButton};
    }
    QList<QCheckBox*> checkBoxes() const { return {Page6CheckBox, Page7CheckBox, Page9CheckBox}; }

    QLabel* label(QWidget* parent, const char* name)
    {
        auto* widget = new QLabel(parent);
        widget->setObjectName(QLatin1String(name));
        widget->setAlignment(Qt::AlignCenter);
        letStretchDecide(widget);
        return widget;
    }
    QPushButton* button(QWidget* parent, const char* name)
    {
        auto* widget = new QPushButton(parent);
        widget->setObjectName(QLatin1String(name));
        letStretchDecide(widget);
        return widget;
    }
    // A check box keeps room for its whole text.
    QCheckBox* checkBox(QWidget* parent, const char* name)
    {
        auto* widget = new QCheckBox(parent);
        widget->setObjectName(QLatin1String(name));
        return widget;
    }

    // Pages must be added in the order 0 to 9, A, B, C, as the last character of the name is the
    // index in hexadecimal: PageA is 10, PageC is 12.
    void setupUi(QWidget* view)
    {
        if (view->objectName().isEmpty())
            view->setObjectName(QStringLiteral("DeviceConnectorViewS1M1"));
        view->resize(300, 200);
        view->setMinimumSize(30, 20);
        view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        gridLayout = new QGridLayout(view);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setContentsMargins(0, 0, 0, 0);
        gridLayout->setSpacing(0);
        stackedWidget = new QStackedWidget(view);
        stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
        stackedWidget->setLineWidth(0);
        gridLayout->addWidget(stackedWidget, 0, 0);
        QStackedWidget* s = stackedWidget;

        // Pages 0 to 5: one line of text.
        QLabel** single[] = {&Page0Label1, &Page1Label1, &Page2Label1, &Page3Label1, &Page4Label1, &Page5Label1};
        // The array holds the fields' addresses so that the loop can fill them. Shares of 9, 3 and
        // 12 put the line between 75 and 100 pixels in a view 200 high, ending at the middle.
        for (int i = 0; i < 6; ++i) {
            const QByteArray name = "Page" + QByteArray::number(i);
            *single[i] = label(s, (name + "Label1").constData());
            page(s, QString::fromLatin1(name), {spacer(9), item(*single[i], 3), spacer(12)});
        }

        Page6Label1 = label(s, "Page6Label1");
        Page6Label2 = label(s, "Page6Label2");
        Page6PushButton1 = button(s, "Page6PushButton1");
        Page6PushButton2 = button(s, "Page6PushButton2");
        Page6CheckBox = checkBox(s, "Page6CheckBox");
        // The rows above the buttons add up to 13+5+1+5+5 = 29 of 63, the same as 19+5+5 on Page7,
        // Page9 and PageA to PageC, so the buttons keep their height when the page changes.
        page(s, QStringLiteral("Page6"),
             {spacer(13), item(Page6Label1, 5), spacer(1), item(Page6Label2, 5), spacer(5),
              item(buttonRow(Page6PushButton1, Page6PushButton2), 7), spacer(12), item(checkBoxRow(Page6CheckBox), 5),
              spacer(10)});

        Page7Label1 = label(s, "Page7Label1");
        Page7PushButton1 = button(s, "Page7PushButton1");
        Page7PushButton2 = button(s, "Page7PushButton2");
        Page7CheckBox = checkBox(s, "Page7CheckBox");
        page(s, QStringLiteral("Page7"),
             {spacer(19), item(Page7Label1, 5), spacer(5), item(buttonRow(Page7PushButton1, Page7PushButton2), 7),
              spacer(12), item(checkBoxRow(Page7CheckBox), 5), spacer(10)});

        Page8Label1 = label(s, "Page8Label1");
        Page8ProgressBar = new QProgressBar(s);
        Page8ProgressBar->setObjectName(QStringLiteral("Page8ProgressBar"));
        Page8ProgressBar->setRange(0, 100);
        Page8ProgressBar->setValue(0);
        // The bar is 1 share of 96, about 2 pixels in a view 200 high, too thin for a text inside
        // it.
        Page8ProgressBar->setTextVisible(false);
        Page8ProgressBar->setAlignment(Qt::AlignCenter);
        letStretchDecide(Page8ProgressBar);
        Page8Label2 = label(s, "Page8Label2");
        page(s, QStringLiteral("Page8"),
             {spacer(25), item(Page8Label1, 10), spacer(6),
              item(columns({{nullptr, 10}, {Page8ProgressBar, 25}, {nullptr, 10}}), 1), spacer(4),
              item(Page8Label2, 10), spacer(40)});

        Page9Label1 = label(s, "Page9Label1");
        Page9PushButton1 = button(s, "Page9PushButton1");
        Page9PushButton2 = button(s, "Page9PushButton2");
        Page9CheckBox = checkBox(s, "Page9CheckBox");
        page(s, QStringLiteral("Page9"),
             {spacer(19), item(Page9Label1, 5), spacer(5), item(buttonRow(Page9PushButton1, Page9PushButton2), 7),
              spacer(12), item(checkBoxRow(Page9CheckBox), 5), spacer(10)});

        PageALabel1 = label(s, "PageALabel1");
        PageAPushButton1 = button(s, "PageAPushButton1");
        PageAPushButton2 = button(s, "PageAPushButton2");
        // Without a check box, the last spacer of 27 stands for the 12+5+10 of Page9.
        page(s, QStringLiteral("PageA"),
             {spacer(19), item(PageALabel1, 5), spacer(5), item(buttonRow(PageAPushButton1, PageAPushButton2), 7),
              spacer(27)});

        PageBLabel = label(s, "PageBLabel");
        PageBPushButton = button(s, "PageBPushButton");
        page(s, QStringLiteral("PageB"),
             {spacer(19), item(PageBLabel, 5), spacer(5), item(okRow(PageBPushButton), 7), spacer(27)});

        PageCLabel = label(s, "PageCLabel");
        PageCPushButton = button(s, "PageCPushButton");
        page(s, QStringLiteral("PageC"),
             {spacer(19), item(PageCLabel, 5), spacer(5), item(okRow(PageCPushButton), 7), spacer(27)});

        retranslateUi(view);
        stackedWidget->setCurrentIndex(0);
    }

    // Each button gets 8 of 43 shares, about 56 pixels at a width of 300, and equal outer spaces
    // keep the pair centred.
    static QHBoxLayout* buttonRow(QPushButton* cancel, QPushButton* other)
    {
        return columns({{nullptr, 13}, {cancel, 8}, {nullptr, 1}, {other, 8}, {nullptr, 13}});
    }
    // The box kept its own size hint, so a long text can take more than its 5 of 17 shares.
    static QHBoxLayout* checkBoxRow(QCheckBox* box) { return columns({{nullptr, 2}, {box, 5}, {nullptr, 10}}); }
    static QHBoxLayout* okRow(QPushButton* ok) { return columns({{nullptr, 100}, {ok, 40}, {nullptr, 100}}); }

    void retranslateUi(QWidget* view)
    {
        view->setWindowTitle(QStringLiteral("Form"));
        for (QLabel* l : labels())
            l->setText(QString());
        for (QPushButton* b : buttons())
            b->setText(QString());
        for (QCheckBox* c : checkBoxes())
            c->setText(QString());
    }
};

// A virtual call from a constructor reaches this class's own setLanguage, even if a derived class
// overrides it. Its closing refit also sizes the fonts before any resize event has come.
DeviceConnectorViewS1M1::DeviceConnectorViewS1M1(QWidget* parent) : DeviceConnectorViewBase(parent), mForm(new Form)
{
    mForm->setupUi(this);
    connectForm();
    applyStyles();
    setLanguage(QStringLiteral("English"));
}

DeviceConnectorViewS1M1::~DeviceConnectorViewS1M1()
{
    // Form owns no widgets, so this frees only the pointers; the widgets go later, as children,
    // with the QWidget part.
    delete mForm;
}

// Nothing here calls connectSlotsByName, so the slots' names connect nothing by themselves: a new
// button or box needs its own line here.
void DeviceConnectorViewS1M1::connectForm()
{
    Form* f = mForm;
    using V = DeviceConnectorViewS1M1;
    connect(f->Page6PushButton1, &QPushButton::clicked, this, &V::on_Page6PushButton1_clicked);
    connect(f->Page6PushButton2, &QPushButton::clicked, this, &V::on_Page6PushButton2_clicked);
    connect(f->Page6CheckBox, &QCheckBox::stateChanged, this, &V::on_Page6CheckBox_checkStateChanged);
    connect(f->Page7PushButton1, &QPushButton::clicked, this, &V::on_Page7PushButton1_clicked);
    connect(f->Page7PushButton2, &QPushButton::clicked, this, &V::on_Page7PushButton2_clicked);
    connect(f->Page7CheckBox, &QCheckBox::stateChanged, this, &V::on_Page7CheckBox_checkStateChanged);
    connect(f->Page9PushButton1, &QPushButton::clicked, this, &V::on_Page9PushButton1_clicked);
    connect(f->Page9PushButton2, &QPushButton::clicked, this, &V::on_Page9PushButton2_clicked);
    connect(f->Page9CheckBox, &QCheckBox::stateChanged, this, &V::on_Page9CheckBox_checkStateChanged);
    connect(f->PageAPushButton1, &QPushButton::clicked, this, &V::on_PageAPushButton1_clicked);
    connect(f->PageAPushButton2, &QPushButton::clicked, this, &V::on_PageAPushButton2_clicked);
    connect(f->PageBPushButton, &QPushButton::clicked, this, &V::on_PageBPushButton_clicked);
    connect(f->PageCPushButton, &QPushButton::clicked, this, &V::on_PageCPushButton_clicked);
}

void DeviceConnectorViewS1M1::applyStyles()
{
    const QString white = QStringLiteral("color: rgb(255, 255, 255);");
    const QString grey = QStringLiteral("color: rgb(102, 102, 102);");
    // White goes to all labels first, then grey to the two secondary lines; the other way round
    // the grey would be lost.
    for (QLabel* label : mForm->labels())
        label->setStyleSheet(white);
    mForm->Page6Label2->setStyleSheet(grey);
    mForm->Page8Label2->setStyleSheet(grey);

    const QString cancelStyle = QStringLiteral(
        "QPushButton {    background-color: rgb(48, 48, 48);    color: rgb(255, 255, 255);    border: none;"
        "    border-radius: 8px;}");
    const QString actionStyle = QStringLiteral(
        "QPushButton {    background-color: rgb(1, 150, 65);    color: rgb(255, 255, 255);    border: none;"
        "    border-radius: 8px;}");
    for (QPushButton* b :
         {mForm->Page6PushButton1, mForm->Page7PushButton1, mForm->Page9PushButton1, mForm->PageAPushButton1})
        b->setStyleSheet(cancelStyle);
    for (QPushButton* b : {mForm->Page6PushButton2, mForm->Page7PushButton2, mForm->Page9PushButton2,
                           mForm->PageAPushButton2, mForm->PageBPushButton, mForm->PageCPushButton})
        b->setStyleSheet(actionStyle);

    // Fixed sizes to begin with; resizeEvent builds its own sheet for these boxes, with white text
    // and sizes scaled to the height.
    const QString boxStyle = QStringLiteral(
        "QCheckBox {    color: rgb(102, 102, 102);    spacing: 6px;}QCheckBox::indicator {    width: 20px;"
        "    height: 20px;}QCheckBox::indicator:unchecked {    image: url(:/Icon/CheckBox_Uncheck.png);}"
        "QCheckBox::indicator:checked {    image: url(:/Icon/CheckBox_Checked.png);}");
    for (QCheckBox* c : mForm->checkBoxes())
        c->setStyleSheet(boxStyle);

    mForm->Page8ProgressBar->setStyleSheet(
        QStringLiteral("QProgressBar {    background-color: rgb(51, 51, 51);    border: none;    border-radius: 2px;}"
                       "QProgressBar::chunk {    background-color: rgb(3, 149, 65);    border-radius: 2px;}"));
}

// Buttons share one size taken from the height, the boxes and the two grey labels are smaller, and
// a label may shrink further to fit the width.
void DeviceConnectorViewS1M1::resizeEvent(QResizeEvent* event)
{
    DeviceConnectorViewBase::resizeEvent(event);
    const int h = height();
    QFont font = mFont;
    // The target is a twelfth of the height, 16 pixels in a view 200 high, which fits the 25 pixel
    // row of Page0.
    font.setPointSize(GlobalFont::fitPointSizeToHeight(font, h / 12));
    QFont small = font;
    // At least 1, because QFont refuses sizes of 0 or less, which a base size of 4 or smaller
    // would give.
    small.setPointSize(qMax(1, font.pointSize() - 4));

    // A line too long for the width at that size (the duplicates notice, for one) gets
    // the largest size at which it fits, rather than being cut at both ends.
    const int room = width() * 96 / 100;
    // At a width of 300 the room is 288, a margin of 2 percent on either side of the centred text.
    // The qMin lets the width only shrink a font, so a short text never grows past the size its
    // height allows.
    for (QLabel* label : mForm->labels()) {
        QFont fitted = label == mForm->Page6Label2 || label == mForm->Page8Label2 ? small : font;
        if (!label->text().isEmpty() && !GlobalFont::textFits(fitted, label->text(), room))
            fitted.setPointSize(qMin(fitted.pointSize(), GlobalFont::fitPointSizeToWidth(fitted, label->text(), room)));
        label->setFont(fitted);
    }
    for (QPushButton* button : mForm->buttons())
        button->setFont(font);

    // A height of 200 gives a spacing of 4 and an indicator of 10 pixels. The single arg call
    // fills %1 and both places of %2 in one pass.
    const QString boxStyle =
        QStringLiteral("QCheckBox {    color: rgb(255, 255, 255);    spacing: %1px;}QCheckBox::indicator {    width: "
                       "%2px;    height: %2px;}QCheckBox::indicator:unchecked {    image: "
                       "url(:/Icon/CheckBox_Uncheck.png);}QCheckBox::indicator:checked {    image: "
                       "url(:/Icon/CheckBox_Checked.png);}")
            .arg(QString::number(h * 0.02), QString::number(h * 0.05));
    for (QCheckBox* box : mForm->checkBoxes()) {
        box->setFont(small);
        // Every refit passes here, and at an unchanged height the sheet is the same; setting it
        // again would make Qt restyle the box for nothing.
        StyleSheets::setIfChanged(box, boxStyle);
    }
}

// Calls the handler directly with equal old and new sizes, so the fonts are right on return,
// without a wait for the event loop. It must follow the text change, as the handler measures the
// texts now in the labels.
void DeviceConnectorViewS1M1::refit()
{
    QResizeEvent event(size(), size());
    resizeEvent(&event);
}

// Keeps the font for resizeEvent, which replaces its point size. QWidget::setFont isn't virtual,
// so a call through a plain QWidget pointer would bypass this and leave mFont as it was.
void DeviceConnectorViewS1M1::setFont(QFont font)
{
    mFont = font;
    refit();
    update();
}

// A name other than English or Chinese is stored but changes no text, and setVersionInfo then does
// nothing either. A known one rewrites every label, so version lines and progress texts fall back
// to placeholders and must be set again; only the failure reason is kept.
void DeviceConnectorViewS1M1::setLanguage(QString language)
{
    mLanguage = language;
    const bool english = language == QLatin1String("English");
    if (!english && language != QLatin1String("Chinese"))
        return;
    auto text = [english](const char* en, const char* zh) {
        return english ? QString::fromUtf8(en) : QString::fromUtf8(zh);
    };
    Form* f = mForm;
    f->Page0Label1->setText(text("No device connected", "无设备连接"));
    f->Page1Label1->setText(text("Connecting to device...", "设备连接中......"));
    f->Page2Label1->setText(text("Please install the driver", "请安装驱动"));
    f->Page3Label1->setText(text("Connection failed", "连接失败"));
    f->Page4Label1->setText(
        text("Multiple devices detected. Please disconnect extra devices.", "检测到多个设备，请断开不必要的设备"));
    f->Page5Label1->setText(text("Checking for updates......", "检查更新中......"));
    f->Page6Label1->setText(text("Available version : V0.1.0", "最新版本 : V0.1.0"));
    f->Page6Label2->setText(text("Current version : V0.0.0", "当前版本 : V0.0.0"));
    f->Page7Label1->setText(text("Network error", "网络错误"));
    f->Page8Label1->setText(text("ProgressText", "进度文本"));
    f->Page8Label2->setText(text("ProgressMessages", "进度信息"));
    f->Page9Label1->setText(text("Download failed.", "下载失败"));
    f->PageALabel1->setText(text("Download failed.", "下载失败"));
    // Kept apart from the label so that an empty reason can bring this text back in the last known
    // language.
    mOwnUpdateFailedText =
        text("DFU failed. Please restart the device and try again.", "固件升级失败，请重启设备重试升级");
    f->PageBLabel->setText(mUpdateFailedText.isEmpty() ? mOwnUpdateFailedText : mUpdateFailedText);
    f->PageCLabel->setText(text("DFU successful. Please restart the device.", "固件升级成功，请重启设备"));
    for (QPushButton* b : {f->Page6PushButton1, f->Page7PushButton1, f->Page9PushButton1, f->PageAPushButton1})
        b->setText(text("Cancel", "取消"));
    f->Page6PushButton2->setText(text("Update", "更新"));
    for (QPushButton* b : {f->Page7PushButton2, f->Page9PushButton2, f->PageAPushButton2})
        b->setText(text("Retry", "重试"));
    for (QPushButton* b : {f->PageBPushButton, f->PageCPushButton})
        b->setText(text("Ok", "确定"));
    for (QCheckBox* c : f->checkBoxes())
        c->setText(text("Don't check for updates", "不再检查更新"));
    refit();
}

QString DeviceConnectorViewS1M1::versionSuffix(const QString& version)
{
    const QString last = version.mid(version.lastIndexOf(QLatin1Char('.')) + 1);
    return last == QLatin1String("0") ? QString() : QStringLiteral(" Beta");
}

// Takes versions without the V, which is added here: in English a latest of 1.1.2 shows as
// "Available version : V1.1.2 Beta". Call it after setLanguage, which puts placeholders into both
// labels.
void DeviceConnectorViewS1M1::setVersionInfo(QString current, QString latest)
{
    QString available;
    QString installed;
    if (mLanguage == QLatin1String("English")) {
        available = QStringLiteral("Available version : V");
        installed = QStringLiteral("Current version : V");
    } else if (mLanguage == QLatin1String("Chinese")) {
        available = QStringLiteral("最新版本 : V");
        installed = QStringLiteral("当前版本 : V");
    } else {
        return;
    }
    mForm->Page6Label1->setText(available + latest + versionSuffix(latest));
    mForm->Page6Label2->setText(installed + current + versionSuffix(current));
    refit();
}

// The text is shown as given, with no translation, and lasts until the next call or a change of
// language.
void DeviceConnectorViewS1M1::setProgressText(QString text)
{
    mForm->Page8Label1->setText(text);
    refit();
}

// Takes 0 to 100; QProgressBar ignores a value outside its range, and the bar stays where it was.
// No text changes, so no refit is needed.
void DeviceConnectorViewS1M1::setProgress(int value)
{
    mForm->Page8ProgressBar->setValue(value);
}

void DeviceConnectorViewS1M1::setProgressMessages(QString text)
{
    mForm->Page8Label2->setText(text);
    refit();
}

// Remembered as well as shown, because setLanguage rewrites PageBLabel and would lose the reason
// otherwise. It also stays for later failures until an empty text clears it.
void DeviceConnectorViewS1M1::setUpdateFailedText(QString text)
{
    mUpdateFailedText = text;
    mForm->PageBLabel->setText(text.isEmpty() ? mOwnUpdateFailedText : text);
    refit();
}

int DeviceConnectorViewS1M1::currentPage()
{
    return mForm->stackedWidget->currentIndex();
}

// Takes 0 to 12 in the order setupUi added the pages; an index without a page is ignored.
void DeviceConnectorViewS1M1::setCurrentPage(int index)
{
    mForm->stackedWidget->setCurrentIndex(index);
}

namespace {
// The box reads "Don't check for updates", hence the reversed sense: a tick gives AutoCheckOFF,
// removing it AutoCheckON.
QString autoCheckValue(int state)
{
    return state == Qt::Checked ? QStringLiteral("AutoCheckOFF") : QStringLiteral("AutoCheckON");
}
} // namespace

// The page name in the first argument tells this Cancel from the same value sent by other pages.
void DeviceConnectorViewS1M1::on_Page6PushButton1_clicked()
{
    emit attributeChanged(QStringLiteral("Page6"), QStringLiteral("Update"), QStringLiteral("Cancel"));
}

void DeviceConnectorViewS1M1::on_Page6PushButton2_clicked()
{
    emit attributeChanged(QStringLiteral("Page6"), QStringLiteral("Update"), QStringLiteral("UpdateSoftware"));
}

// Runs on each change of state, also one made by setChecked. The boxes of Page6, Page7 and Page9
// aren't linked, so a tick here doesn't show on the others.
void DeviceConnectorViewS1M1::on_Page6CheckBox_checkStateChanged(int state)
{
    emit attributeChanged(QStringLiteral("Page6"), QStringLiteral("Update"), autoCheckValue(state));
}

void DeviceConnectorViewS1M1::on_Page7PushButton1_clicked()
{
    emit attributeChanged(QStringLiteral("Page7"), QStringLiteral("Update"), QStringLiteral("Cancel"));
}

// Each Retry button has its own value, which names the step to repeat: the fetch here, the
// software download on Page9, the firmware download on PageA.
void DeviceConnectorViewS1M1::on_Page7PushButton2_clicked()
{
    emit attributeChanged(QStringLiteral("Page7"), QStringLiteral("Update"), QStringLiteral("RetryFetch"));
}

void DeviceConnectorViewS1M1::on_Page7CheckBox_checkStateChanged(int state)
{
    emit attributeChanged(QStringLiteral("Page7"), QStringLiteral("Update"), autoCheckValue(state));
}

void DeviceConnectorViewS1M1::on_Page9PushButton1_clicked()
{
    emit attributeChanged(QStringLiteral("Page9"), QStringLiteral("Update"), QStringLiteral("Cancel"));
}

void DeviceConnectorViewS1M1::on_Page9PushButton2_clicked()
{
    emit attributeChanged(QStringLiteral("Page9"), QStringLiteral("Update"), QStringLiteral("RetryDownloadSoftware"));
}

void DeviceConnectorViewS1M1::on_Page9CheckBox_checkStateChanged(int state)
{
    emit attributeChanged(QStringLiteral("Page9"), QStringLiteral("Update"), autoCheckValue(state));
}

void DeviceConnectorViewS1M1::on_PageAPushButton1_clicked()
{
    emit attributeChanged(QStringLiteral("PageA"), QStringLiteral("Update"), QStringLiteral("Cancel"));
}

// PageA shows the same failure text as Page9, so only the page name and this value tell firmware
// from software.
void DeviceConnectorViewS1M1::on_PageAPushButton2_clicked()
{
    emit attributeChanged(QStringLiteral("PageA"), QStringLiteral("Update"), QStringLiteral("RetryDownloadFirmware"));
}

// Ok here and on PageC sends Cancel, as there is nothing to choose; the page name alone tells
// failure from success.
void DeviceConnectorViewS1M1::on_PageBPushButton_clicked()
{
    emit attributeChanged(QStringLiteral("PageB"), QStringLiteral("Update"), QStringLiteral("Cancel"));
}

void DeviceConnectorViewS1M1::on_PageCPushButton_clicked()
{
    emit attributeChanged(QStringLiteral("PageC"), QStringLiteral("Update"), QStringLiteral("Cancel"));
}
