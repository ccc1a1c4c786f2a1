#include "sections/FieldHeadBase1.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget3.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/controls/ComboBoxS1M2.h"
#include "widgets/controls/ToolButtonS1M2.h"
#include "widgets/gauges/BatteryS1M1.h"
#include "widgets/gauges/SegmentedBlinkStrategy.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

const QString kHead1CaptionStyle =
    QStringLiteral("QLabel {   background-color: transparent;   color: rgb(166, 166, 166);}");

QString iconButtonStyle(const QString& image)
{
    return QStringLiteral("QPushButton {   background-color: transparent;   image: url(%1);}QPushButton:hover {   "
                          "border: 2px solid transparent;   border-radius: 2px;}")
        .arg(image);
}

QStringList numberTexts(const QList<unsigned>& values)
{
    QStringList texts;
    for (unsigned value : values)
        texts.append(QString::number(value));
    return texts;
}

QHash<QString, QString> texts(const QString& english, const QString& chinese)
{
    return {{QStringLiteral("English"), english}, {QStringLiteral("Chinese"), chinese}};
}

} // namespace

FieldHeadBase1::FieldHeadBase1(QWidget* parent) : FieldHeadBase1(parent, true) {}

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

    mLabelLogo->setStyleSheet(
        QStringLiteral("QLabel {   background-color: transparent;   image: url(:/Icon/KVLogo.png);}"));
    mLabelWorkspace->setStyleSheet(kHead1CaptionStyle);
    mLabelSampleRate->setStyleSheet(kHead1CaptionStyle);
    mLabelBufferSize->setStyleSheet(kHead1CaptionStyle);
    mLabelWorkspace->setText(QStringLiteral("Workspace"));
    mLabelSampleRate->setText(QStringLiteral("SampleRate"));
    mLabelBufferSize->setText(QStringLiteral("BufferSize"));
    mPushButtonWorkspaceSave->setStyleSheet(iconButtonStyle(QStringLiteral(":/Icon/WKSPSave.png")));
    mPushButtonWorkspaceDownload->setStyleSheet(iconButtonStyle(QStringLiteral(":/Icon/WKSPDownload.png")));
    mPushButtonSettings->setStyleSheet(iconButtonStyle(QStringLiteral(":/Icon/Settings.png")));
    // Flat, so that no style paints a button face under the transparent background.
    for (QPushButton* button : {mPushButtonWorkspaceSave, mPushButtonWorkspaceDownload, mPushButtonSettings})
        button->setFlat(true);
    mLabelLogo->setObjectName(QStringLiteral("mLabelLogo"));
    mLabelWorkspace->setObjectName(QStringLiteral("mLabelWorkspace"));
    mLabelSampleRate->setObjectName(QStringLiteral("mLabelSampleRate"));
    mLabelBufferSize->setObjectName(QStringLiteral("mLabelBufferSize"));
    mBattery->setObjectName(QStringLiteral("mBattery"));
    mPushButtonWorkspaceSave->setObjectName(QStringLiteral("mPushButtonWorkspaceSave"));
    mPushButtonWorkspaceDownload->setObjectName(QStringLiteral("mPushButtonWorkspaceDownload"));
    mPushButtonSettings->setObjectName(QStringLiteral("mPushButtonSettings"));
    mToolButtonWorkspace->setObjectName(QStringLiteral("mToolButtonWorkspace"));
    mComboBoxWorkspace->setName(QStringLiteral("Workspace"));
    mComboBoxSampleRate->setName(QStringLiteral("SampleRate"));
    mComboBoxBufferSize->setName(QStringLiteral("BufferSize"));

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

    const auto unique = Qt::UniqueConnection;
    const char* combo = SIGNAL(attributeChanged(QString, QString, QString));
    const char* forward = SLOT(in_mComboBoxAll_attributeChanged(QString, QString, QString));
    connect(mComboBoxWorkspace, combo, this, forward, unique);
    connect(mComboBoxSampleRate, combo, this, forward, unique);
    connect(mComboBoxBufferSize, combo, this, forward, unique);
    for (QPushButton* button : {mPushButtonWorkspaceSave, mPushButtonWorkspaceDownload, mPushButtonSettings})
        connect(button, SIGNAL(clicked()), this, SLOT(in_mPushButtonAll_clicked()), unique);
    connect(mToolButtonWorkspace, SIGNAL(actionChanged(QString)), this,
            SLOT(in_mToolButtonWorkspace_actionChanged(QString)), unique);

    mPushButtonWorkspaceSave->hide();
    mPushButtonWorkspaceDownload->hide();
    if (!mBatteryPlaced)
        mBattery->hide();
}

FieldHeadBase1* FieldHeadBase1::setWorkspaceList(QStringList names, QString current)
{
    mComboBoxWorkspace->setItems(names, current);
    return this;
}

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

FieldHeadBase1* FieldHeadBase1::setFont(QFont font)
{
    mFont = font;
    mComboBoxWorkspace->setFont(font);
    mComboBoxSampleRate->setFont(font);
    mComboBoxBufferSize->setFont(font);
    mBattery->setFont(font);
    mToolButtonWorkspace->setMenuFont(font);
    return this;
}

FieldHeadBase1* FieldHeadBase1::setLanguage(QString language)
{
    mLanguage = language;
    if (language == QLatin1String("Chinese")) {
        mLabelWorkspace->setText(QStringLiteral("工作区"));
        mLabelSampleRate->setText(QStringLiteral("采样率"));
        mLabelBufferSize->setText(QStringLiteral("缓冲区大小"));
    } else {
        mLabelWorkspace->setText(QStringLiteral("Workspace"));
        mLabelSampleRate->setText(QStringLiteral("Sample Rate"));
        mLabelBufferSize->setText(QStringLiteral("Buffer Size"));
    }
    mComboBoxWorkspace->setLanguage(language);
    mToolButtonWorkspace->setLanguage(language);
    relayout();
    return this;
}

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
    const int hm = reference.height();
    const int width = int(hm * 0.53);
    const int height = int(hm * 0.4);
    const QPoint centre = reference.center();
    return QRect(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

void FieldHeadBase1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mFillColor);
    painter.drawRect(rect());
}

void FieldHeadBase1::resizeEvent(QResizeEvent*)
{
    relayout();
}

void FieldHeadBase1::relayout()
{
    const int W = width();
    const int H = height();
    const int t = H / 10;
    const double u = H / 100.0;
    const int y16 = int(16 * u);
    const int f = int(68 * u);

    mLabelLogo->setGeometry(int(0.4 * H), int(2 * u), 8 * H, H);

    const int c = int(80 * u);
    int x = W - c - 4 * t;
    mPushButtonSettings->setGeometry(x, int(10 * u), c, c);

    if (mBatteryPlaced) {
        const int e = int(50 * u);
        x = x - 2 * e - 5 * t;
        mBattery->setGeometry(x, int(25 * u), 2 * e, e);
    }

    const int g = int(3.3 * f);
    x = x - 12 * t - g;
    mComboBoxBufferSize->setGeometry(x, y16, g, f);

    mFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, f));
    mLabelBufferSize->setFont(mFont);
    const int l = GlobalFont::textWidthAtHeight(mFont, mLabelBufferSize->text(), f);
    x = x - 2 * t - l;
    mLabelBufferSize->setGeometry(x, y16, l, f);

    x = x - 12 * t - 4 * f;
    mComboBoxSampleRate->setGeometry(x, y16, 4 * f, f);

    mLabelSampleRate->setFont(mFont);
    const int r = GlobalFont::textWidthAtHeight(mFont, mLabelSampleRate->text(), f);
    x = x - 2 * t - r;
    mLabelSampleRate->setGeometry(x, y16, r, f);

    const int b = int(1.3 * c);
    x = x - 12 * t - b;
    mToolButtonWorkspace->setGeometry(x, int(10 * u), b, c);

    x = x - 2 * t - 9 * f;
    mComboBoxWorkspace->setGeometry(x, y16, 9 * f, f);

    mLabelWorkspace->setFont(mFont);
    const int w = GlobalFont::textWidthAtHeight(mFont, mLabelWorkspace->text(), f);
    mLabelWorkspace->setGeometry(x - 2 * t - w, y16, w, f);

    mToolButtonWorkspace->setMenuFont(mFont);
}

void FieldHeadBase1::in_mComboBoxAll_attributeChanged(QString objectName, QString attribute, QString value)
{
    emit attributeChanged(objectName, attribute, value);
}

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

void FieldHeadBase1::runSaveDownloadChoice()
{
    auto* body = new MessageBoxWidget3();
    body->setFont(mFont)->setLanguage(mLanguage);
    QPointer<MessageBoxS3M1> box = new MessageBoxS3M1(body, this);
    box->setModal(true);
    box->QWidget::setFont(mFont);
    box->setCloseResult(1);
    box->setGeometry(boxGeometry(this));
    box->setMovable(false);
    box->setResizable(false);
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
