/*
 * Compares the installed firmware and software versions with those in the update manifest and
 * keeps one state per row. That state decides the row's text, whether its button is visible, what
 * a click does and how the row is divided. Showing the page refreshes both rows, and so does the
 * answer to a retried fetch; a language change only rewrites texts from the stored states. Each
 * refresh stores the state first, then lays the rows out, then applies the texts that depend on
 * the language.
 */
#include "dialogs/WidgetAbout1.h"

#include "app/GlobalFont.h"
#include "connector/UpdaterBase.h"
#include "connector/UpdaterFirmwareM1.h"
#include "connector/UpdaterSoftware.h"
#include "connector/VersionCompare.h"

#include <QDebug>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

const char* const WidgetAbout1::WebSiteUrl = "https://www.kelvaro.com";
const char* const WidgetAbout1::WebSiteName = "kelvaro.com";

namespace {

// Where the row texts are chosen in code, every language other than English takes the Chinese
// wording.
bool isEnglish(const QString& language)
{
    return language == QLatin1String("English");
}

// The arrow between an installed and an offered version.
QString offerText(const QString& installed, const QString& offered)
{
    // Both values go in with one arg call, so a percent sign inside a version is not taken for a
    // placeholder.
    return QStringLiteral("V%1  =>  V%2").arg(installed, offered);
}

} // namespace

WidgetAbout1::WidgetAbout1(QWidget* parent, QString name) : SettingsPage(parent, name, {22, 198, 24}, {60, 322, 60})
{
    resize(610, 350);
    // The row order is fixed from here on: 0 model, 1 hardware, 2 firmware, 3 software, 4 web
    // site. The caption tables and layoutRows address the rows by these positions.
    for (int i = 0; i < 5; ++i)
        addRow(QString());
    auto valueLabel = [](QWidget* row, const char* objectName, const QString& text) {
        auto* label = new QLabel(text, row);
        label->setObjectName(QLatin1String(objectName));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    // The texts given here stand until a setter or the first refresh replaces them.
    mLabelModel = valueLabel(mRows.at(0).widget, "labelModel", QStringLiteral("R75"));
    mLabelHard = valueLabel(mRows.at(1).widget, "labelHard", QStringLiteral("V1.00"));
    mLabelFirmwareTip = valueLabel(mRows.at(2).widget, "labelFirmwareTip", QStringLiteral("V-"));
    mLabelSoftwareTip = valueLabel(mRows.at(3).widget, "labelSoftwareTip", QStringLiteral("V-"));
    mButtonFirmware = new QPushButton(mRows.at(2).widget);
    mButtonFirmware->setObjectName(QStringLiteral("button3"));
    // The version buttons stay hidden until a refresh finds a state other than 0.
    mButtonFirmware->hide();
    mButtonSoftware = new QPushButton(mRows.at(3).widget);
    mButtonSoftware->setObjectName(QStringLiteral("button4"));
    mButtonSoftware->hide();
    mButtonWebSite = new QPushButton(QLatin1String(WebSiteName), mRows.at(4).widget);
    mButtonWebSite->setObjectName(QStringLiteral("button5"));
    mButtonWebSite->setStyleSheet(
        QStringLiteral("text-decoration: underline;\nbackground:transparent;\ntext-align: right;"));
    mButtonWebSite->setCursor(Qt::PointingHandCursor);

    setCaptions(QStringLiteral("English"),
                {QStringLiteral("Model"), QStringLiteral("Hardware version"), QStringLiteral("Firmware version"),
                 QStringLiteral("Software version"), QStringLiteral("Official website")});
    setCaptions(QStringLiteral("Chinese"),
                {QStringLiteral("设备型号"), QStringLiteral("设备硬件版本"), QStringLiteral("设备固件版本"),
                 QStringLiteral("设备软件版本"), QStringLiteral("访问官网")});
    applyCaptions(QStringLiteral("English"));

    connect(mButtonFirmware, &QPushButton::clicked, this, [this] { in_versionButton_clicked(FirmwareRow); });
    connect(mButtonSoftware, &QPushButton::clicked, this, [this] { in_versionButton_clicked(SoftwareRow); });
    connect(mButtonWebSite, &QPushButton::clicked, this, &WidgetAbout1::in_button5_clicked);
}

// For example "1.2.0" stays as it is, while "1.2.3" becomes "1.2.3 Beta". A version without a dot
// is its own last part.
QString WidgetAbout1::withBetaMark(const QString& version)
{
    if (version.split(QLatin1Char('.')).last() == QLatin1String("0"))
        return version;
    return version + QStringLiteral(" Beta");
}

// The text is also the device key that refreshFirmware looks up in the manifest. Setting it does
// not refresh the row, so a new model counts from the next refresh.
void WidgetAbout1::setModel(QString model)
{
    mLabelModel->setText(model);
}

void WidgetAbout1::setHardwareVersion(QString version)
{
    mLabelHard->setText(QStringLiteral("V") + version);
}

void WidgetAbout1::setLanguage(QString language)
{
    // Stored before the row texts are applied, because applyRowTexts picks its wording from this
    // member.
    mLanguage = language;
    if (!applyCaptions(language))
        return;
    applyRowTexts(FirmwareRow);
    applyRowTexts(SoftwareRow);
}

void WidgetAbout1::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (attribute == QLatin1String("Language"))
        setLanguage(value);
}

UpdaterBase* WidgetAbout1::updater(VersionRow row) const
{
    // Both firmware-updater kinds select the same updater.
    if (row == FirmwareRow)
        return UpdaterFirmwareM1::instance();
    return UpdaterSoftware::instance();
}

// Only software versions carry the beta mark; a firmware version is shown as the updater holds it.
QString WidgetAbout1::installed(VersionRow row) const
{
    const QString version = updater(row)->mVersion;
    return row == SoftwareRow ? withBetaMark(version) : version;
}

// Writes the parts of a version row that depend on the language. State 0 has none, and in state 1
// only the button does, as the offer text was set by the refresh. State 2 builds the value anew,
// for example "V1.2.0  =>  Fetch failed".
void WidgetAbout1::applyRowTexts(VersionRow row)
{
    const int state = row == FirmwareRow ? mFirmwareState : mSoftwareState;
    QLabel* value = row == FirmwareRow ? mLabelFirmwareTip : mLabelSoftwareTip;
    QPushButton* button = row == FirmwareRow ? mButtonFirmware : mButtonSoftware;
    const bool english = isEnglish(mLanguage);
    if (state == 1) {
        button->setText(english ? QStringLiteral("Update") : QStringLiteral("更新"));
    } else if (state == 2) {
        // While a Retry is under way the row keeps saying so, whatever answer came first.
        QString suffix;
        if (mFetchPending[row])
            suffix = english ? QStringLiteral("  =>  Fetching...") : QStringLiteral("  =>  获取中...");
        else
            suffix = english ? QStringLiteral("  =>  Fetch failed") : QStringLiteral("  =>  获取失败");
        value->setText(QStringLiteral("V") + installed(row) + suffix);
        button->setText(english ? QStringLiteral("Retry") : QStringLiteral("重试"));
    }
}

void WidgetAbout1::refreshFirmware()
{
    const QString current = installed(FirmwareRow);
    const QString offered =
        UpdaterBase::manifestString({QStringLiteral("Device"), mLabelModel->text(), QStringLiteral("Version")});
    // Stays true when the manifest has no answer, as no comparison is made then and nothing is to
    // be logged.
    bool comparable = true;
    if (offered.isEmpty()) {
        mFirmwareState = 2;
    } else if (VersionCompare::compareFirmwareVersion(current, offered, &comparable) < 0) {
        mFirmwareState = 1;
        mLabelFirmwareTip->setText(offerText(current, offered));
    } else {
        mFirmwareState = 0;
        mLabelFirmwareTip->setText(QStringLiteral("V") + current);
    }
    if (!comparable) {
        // The row then shows the installed version as current: say why, once per pair.
        const QString pair = current + QLatin1Char('\n') + offered;
        // The line break in the key keeps pairs apart that would otherwise join to the same text,
        // such as "1" with "12" and "11" with "2".
        if (pair != mUncomparableFirmware) {
            mUncomparableFirmware = pair;
            qWarning().noquote() << QStringLiteral(
                                        "WidgetAbout1::refreshFirmware //firmware versions are not comparable: "
                                        "installed \"%1\", offered \"%2\"")
                                        .arg(current, offered);
        }
    }
    // The new state has to be stored by now, since layoutRows reads it to decide whether the value
    // label shares its space with the button.
    mButtonFirmware->setVisible(mFirmwareState != 0);
    layoutRows();
    applyRowTexts(FirmwareRow);
}

void WidgetAbout1::refreshSoftware()
{
    // The comparison needs the bare version, so the beta mark is added for display only. Installed
    // "1.2.0" and offered "1.2.1" show as "V1.2.0  =>  V1.2.1 Beta".
    const QString version = updater(SoftwareRow)->mVersion;
    const QString offered =
        UpdaterBase::manifestString({QStringLiteral("Software"), QStringLiteral("Win"), QStringLiteral("Version")});
    if (offered.isEmpty()) {
        mSoftwareState = 2;
    } else if (VersionCompare::compareVersion(version, offered) < 0) {
        mSoftwareState = 1;
        mLabelSoftwareTip->setText(offerText(withBetaMark(version), withBetaMark(offered)));
    } else {
        mSoftwareState = 0;
        mLabelSoftwareTip->setText(QStringLiteral("V") + withBetaMark(version));
    }
    mButtonSoftware->setVisible(mSoftwareState != 0);
    layoutRows();
    applyRowTexts(SoftwareRow);
}

void WidgetAbout1::in_versionButton_clicked(VersionRow row)
{
    const int state = row == FirmwareRow ? mFirmwareState : mSoftwareState;
    if (state == 1) {
        emit attributeChanged(objectName(),
                              row == FirmwareRow ? QStringLiteral("UpdateFirmware") : QStringLiteral("UpdateSoftware"),
                              QStringLiteral("1"));
        return;
    }
    // A click during a running fetch is dropped; otherwise each click would add another connection
    // and another refresh on the answer.
    if (state != 2 || mFetchPending[row])
        return;
    // The fetch runs in the background: the window may be disposed of meanwhile (the device
    // goes), and the answer then simply finds no page. The first answer of this updater
    // refreshes, also when another caller's fetch gives it.
    mFetchPending[row] = true;
    applyRowTexts(row);
    UpdaterBase* source = updater(row);
    connect(
        source, &UpdaterBase::sigFetchUpdateDataFinish, this,
        [this, row](bool) {
            // Cleared before the refreshes, or the row would go on saying "Fetching..." after a
            // failure. The signal's bool is not used: the refreshes read the outcome from the
            // manifest, which serves both rows.
            mFetchPending[row] = false;
            refreshFirmware();
            refreshSoftware();
        },
        Qt::SingleShotConnection);
    // Started only once the connection exists, so that an answer given within this call is caught
    // as well.
    source->fetchUpdateData();
}

void WidgetAbout1::in_button5_clicked()
{
    QDesktopServices::openUrl(QUrl(QLatin1String(WebSiteUrl)));
}

// Refreshing on each show picks up versions and manifest data that changed while the page was
// hidden.
void WidgetAbout1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshFirmware();
    refreshSoftware();
}

void WidgetAbout1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRows();
}

// Places all rows by hand from the shared metrics and then fits the fonts. It runs on every resize
// and also after each refresh, because a state change moves the edges within a version row.
void WidgetAbout1::layoutRows()
{
    const Metrics k = metrics();
    const int w = k.w;
    const int half = int(w * 0.5);
    for (int i = 0; i < 2; ++i) {
        mRows.at(i).title->setGeometry(0, k.m, half, k.ih);
        (i == 0 ? mLabelModel : mLabelHard)->setGeometry(half, k.m, w - half, k.ih);
    }
    // With w = 400 the gap a is 8, the button width b 48, half 200 and the caption width t 144. In
    // state 0 the value spans 144 to 400; otherwise it ends at 344 and the button takes 352 to
    // 400. Computing t as the remainder makes the parts fill the row despite the rounding.
    const int a = int(w * 0.02);
    const int b = int(w * 0.12);
    const int t = w - a - half - b;
    const int states[] = {mFirmwareState, mSoftwareState};
    QLabel* values[] = {mLabelFirmwareTip, mLabelSoftwareTip};
    QPushButton* buttons[] = {mButtonFirmware, mButtonSoftware};
    for (int i = 0; i < 2; ++i) {
        mRows.at(2 + i).title->setGeometry(0, k.m, t, k.ih);
        if (states[i] == 0) {
            values[i]->setGeometry(t, k.m, half + a + b, k.ih);
        } else {
            buttons[i]->setGeometry(w - b, k.m, b, k.ih);
            values[i]->setGeometry(t, k.m, half, k.ih);
        }
    }
    // The web site button gets 17 % of the row, 68 of 400 pixels, and the caption the rest.
    const int o = int(w * 0.17);
    mRows.at(4).title->setGeometry(0, k.m, w - o, k.ih);
    mButtonWebSite->setGeometry(w - o, k.m, o, k.ih);

    const QFont font = fitFont();
    for (const Row& row : mRows)
        row.title->setFont(font);
    for (QLabel* label : {mLabelModel, mLabelHard, mLabelFirmwareTip, mLabelSoftwareTip})
        label->setFont(font);
    for (QPushButton* button : {mButtonFirmware, mButtonSoftware, mButtonWebSite})
        button->setFont(font);
    // The site's name is never clipped: in a narrow page it takes a smaller size.
    if (!GlobalFont::textFits(font, mButtonWebSite->text(), o)) {
        QFont smaller = font;
        smaller.setPointSize(GlobalFont::fitPointSizeToRect(font, mButtonWebSite->text(), QRect(0, 0, o, k.ih)));
        mButtonWebSite->setFont(smaller);
    }
    // The corner radius is a fifth of the button height, 4 px at a height of 20, so the style is
    // rebuilt after the geometry is set.
    for (QPushButton* button : {mButtonFirmware, mButtonSoftware}) {
        button->setStyleSheet(QStringLiteral("background:rgba(67, 207, 124, 1);border-radius:%1px")
                                  .arg(QString::number(0.2 * button->height())));
    }
}
