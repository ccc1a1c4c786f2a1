/*
 * Shows the general settings as two lists and four switches and carries out what the user changes.
 * The switch handlers store the new value, apply it where this page is responsible for that, and
 * emit attributeChanged. The two lists go through AppSettingsSubject: language is stored and then
 * announced, while the scale factor is only announced there and emitted as a signal. The select
 * and set methods bring the controls in line with given values and store nothing.
 */
#include "dialogs/WidgetSytem1.h"

#include "app/AppSettingsSubject.h"
#include "app/AutoStartManager.h"
#include "app/WorkspaceSubject.h"
#include "widgets/controls/ComboBoxS1M3.h"

#include <QLabel>
#include <QPushButton>

namespace {

QString onOff(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Compares strings, so data must be written exactly as it was when the item was added. A value
// that is not listed leaves the selection alone.
void selectData(ComboBoxS1M3* combo, const QString& data)
{
    const int index = combo->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

WidgetSytem1::WidgetSytem1(QWidget* parent, QString name) : SettingsPage(parent, name, {22, 198, 24}, {60, 322, 60})
{
    resize(556, 236);
    // This order fixes the row numbers: 0 language, 1 scale, 2 to 5 the switches. Captions and
    // layout rely on it.
    const char* icons[] = {":/Icon/language.svg", ":/Icon/interfaceRatio.svg", ":/Icon/followSystem.svg",
                           ":/Icon/work.svg",     ":/Icon/autoStart.svg",      ":/Icon/autoUpdate.svg"};
    for (const char* icon : icons)
        addRow(QLatin1String(icon));
    mComboBoxLanguage = addComboBox(mRows.at(0), QStringLiteral("comboBox1"));
    mComboBoxScale = addComboBox(mRows.at(1), QStringLiteral("comboBox2"));
    // The switch at position n belongs to row n + 2, and the object names run from "button3" to
    // "button6".
    for (int i = 2; i < 6; ++i)
        mSwitches.append(addSwitch(mRows.at(i), QStringLiteral("button%1").arg(i + 1)));

    mComboBoxLanguage->addItem(QStringLiteral("English"), QStringLiteral("English"));
    mComboBoxLanguage->addItem(QStringLiteral("简体中文"), QStringLiteral("Chinese"));
    // The percentage shown is 25 below the stored factor: "75%" carries "1", "100%" carries "1.25"
    // and "200%" carries "2.25".
    for (int p = 75; p <= 200; p += 25) {
        const float factor = float(p + 25) / 100.0f;
        mComboBoxScale->addItem(QString::number(p) + QLatin1Char('%'), QString::number(factor, 'g', 6));
    }

    setCaptions(QStringLiteral("English"),
                {QStringLiteral("Language"), QStringLiteral("UI Scale"), QStringLiteral("Follow system UI scaling"),
                 QStringLiteral("Auto save workspace"), QStringLiteral("Launch at startup"),
                 QStringLiteral("Auto check for updates")});
    setCaptions(QStringLiteral("Chinese"),
                {QStringLiteral("语言选择"), QStringLiteral("界面比例"), QStringLiteral("界面比例跟随系统"),
                 QStringLiteral("自动保存工作区"), QStringLiteral("开机自启动"), QStringLiteral("自动检查更新")});
    // The form's own first texts.
    const QStringList initial{QStringLiteral("Language"),
                              QStringLiteral("UI Scale"),
                              QStringLiteral("UI Scales follow OS display setting"),
                              QStringLiteral("Auto save workspace"),
                              QStringLiteral("Autorun"),
                              QStringLiteral("Auto check for updates")};
    // Rows 2 and 4 differ from the English table, so these texts last only until a language with a
    // table is applied.
    for (int i = 0; i < mRows.size(); ++i)
        mRows.at(i).title->setText(initial.at(i));

    // activated and clicked are emitted for user actions only, so the select and set methods do
    // not run these handlers.
    connect(mComboBoxLanguage, &QComboBox::activated, this, &WidgetSytem1::in_comboBox1_activated);
    connect(mComboBoxScale, &QComboBox::activated, this, &WidgetSytem1::in_comboBox2_activated);
    connect(mSwitches.at(0), &QPushButton::clicked, this, &WidgetSytem1::in_button3_clicked);
    connect(mSwitches.at(1), &QPushButton::clicked, this, &WidgetSytem1::in_button4_clicked);
    connect(mSwitches.at(2), &QPushButton::clicked, this, &WidgetSytem1::in_button5_clicked);
    connect(mSwitches.at(3), &QPushButton::clicked, this, &WidgetSytem1::in_button6_clicked);
}

void WidgetSytem1::selectLanguage(QString language)
{
    selectData(mComboBoxLanguage, language);
}

void WidgetSytem1::selectScaleFactor(float factor)
{
    // Must use the same number format as the items: 1.25 becomes "1.25" and selects "100%", while
    // 1.1 matches no item.
    selectData(mComboBoxScale, QString::number(factor, 'g', 6));
}

void WidgetSytem1::setFollowSystemScale(bool on)
{
    mSwitches.at(0)->setChecked(on);
}

void WidgetSytem1::setAutoSaveWorkspace(bool on)
{
    // Moves the switch only; the edit mode of the workspace is changed in in_button4_clicked.
    mSwitches.at(1)->setChecked(on);
}

// Unlike the other setters this one reaches beyond the page: it also hands the state to
// AutoStartManager, so calling it is not just a matter of display.
void WidgetSytem1::setAutoStartOnBoot(bool on)
{
    mSwitches.at(2)->setChecked(on);
    AutoStartManager::instance().setAutoStart(on);
}

void WidgetSytem1::setAutoCheckForUpdates(bool on)
{
    mSwitches.at(3)->setChecked(on);
}

void WidgetSytem1::setLanguage(QString language)
{
    applyCaptions(language);
}

void WidgetSytem1::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (attribute == QLatin1String("Language"))
        setLanguage(value);
}

// The page switches its own captions first. The value is stored before changeLanguage, so whoever
// reads the setting in response finds the new language. The data is used, not the text: "简体中文"
// stands for "Chinese".
void WidgetSytem1::in_comboBox1_activated(int index)
{
    const QString language = mComboBoxLanguage->itemData(index).toString();
    appSettingChanged(objectName(), QStringLiteral("Language"), language);
    AppSettingsSubject::setValue(QStringLiteral("Language"), language);
    AppSettingsSubject::instance().changeLanguage(language);
}

void WidgetSytem1::in_comboBox2_activated(int index)
{
    const QString factor = mComboBoxScale->itemData(index).toString();
    // Name and factor are copied before the scale changes, so the signal's values do not depend on
    // what that call does to the page.
    const QString name = objectName();
    AppSettingsSubject::instance().changeScaleFactor(factor);
    emit attributeChanged(name, QStringLiteral("InterfaceScale"), factor);
}

// The stored key and the reported attribute have different names here, as they do for auto start
// and the update check. The setting is stored as a bool, the signal carries "1" or "0".
void WidgetSytem1::in_button3_clicked(bool checked)
{
    AppSettingsSubject::setValue(QStringLiteral("FollowSystemScale"), checked);
    emit attributeChanged(objectName(), QStringLiteral("FollowSystem"), onOff(checked));
}

void WidgetSytem1::in_button4_clicked(bool checked)
{
    AppSettingsSubject::setValue(QStringLiteral("AutoSaveWorkspace"), checked);
    // On selects saving while editing, off selects saving on request; the change applies at once.
    WorkspaceSubject::instance().modifyWorkspacePreprocessing(checked ? WorkspaceSubject::EditMode::SaveAsYouGo
                                                                      : WorkspaceSubject::EditMode::SaveOnRequest);
    emit attributeChanged(objectName(), QStringLiteral("AutoSaveWorkspace"), onOff(checked));
}

void WidgetSytem1::in_button5_clicked(bool checked)
{
    AppSettingsSubject::setValue(QStringLiteral("AutoStartOnBoot"), checked);
    // Applied right after storing, so that the setting and the system's startup state change
    // together.
    AutoStartManager::instance().setAutoStart(checked);
    emit attributeChanged(objectName(), QStringLiteral("AutoStart"), onOff(checked));
}

// Stores and reports the choice only; no check for updates is begun here.
void WidgetSytem1::in_button6_clicked(bool checked)
{
    AppSettingsSubject::setValue(QStringLiteral("AutoCheckForUpdates"), checked);
    emit attributeChanged(objectName(), QStringLiteral("AutoCheckUpdate"), onOff(checked));
}

// In rows 500 wide the language list gets 100 pixels and the scale list 75. Switch rows start at
// 2, hence the offset into mSwitches. The font follows the page height and is therefore set again
// on each resize.
void WidgetSytem1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const Metrics k = metrics();
    placeRow(mRows.at(0), k, mComboBoxLanguage, int(k.w * 0.2));
    placeRow(mRows.at(1), k, mComboBoxScale, int(k.w * 0.15));
    for (int i = 2; i < 6; ++i)
        placeSwitchRow(mRows.at(i), k, mSwitches.at(i - 2));
    const QFont font = fitFont();
    for (const Row& row : mRows)
        row.title->setFont(font);
    mComboBoxLanguage->setFont(font);
    mComboBoxScale->setFont(font);
}
