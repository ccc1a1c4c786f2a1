/*
 * Builds an equalizer dialog's form and keeps three places in step: the controls, the workspace
 * store and the listeners of attributeChanged. A user edit in the panel is forwarded as it was
 * sent and, for bands, stored as one text per band. A reported value comes in through the setters,
 * which pass it to the panel, with bands and the switch also stored here. A load fills the
 * controls from the store first and emits the bands, the switch and the gains last. Gains and the
 * contents of the two outer columns are left to the derived class, through virtual calls made at
 * fixed points of the load and the layout.
 */
#include "equalizer/EqualizerDialog.h"

#include "app/GlobalFont.h"
#include "app/WorkspaceSubject.h"
#include "effects/StoredValue.h"
#include "equalizer/EqWidgetIem.h"
#include "equalizer/EqualizerPanelS1M1.h"
#include "equalizer/EqualizerTool.h"
#include "platform/FolderAnswer.h"
#include "platform/VerifiedFile.h"
#include "strips/common/ValueText.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

EqualizerDialog::EqualizerDialog(const QString& formName, const QString& background, bool keepCurves,
                                 const QString& name, QWidget* parent)
    : EqualizerBase(parent), mBackground(background), mKeepCurves(keepCurves)
{
    mGroupName = name;
    mWidget = new QWidget(this);
    mWidget->setObjectName(QStringLiteral("mWidget"));
    // The frame is set up and the body placed before the form is built into it: moving or
    // restyling a finished form styles all of it again.
    setTitleBarMode(1);
    setCentralWidget(mWidget);
    buildForm(formName);
    setShadowWidth(5);
    setSizeRule(MinimumSize);
    setLayoutOnShow(false);

    // The selector QWidget also matches descendants, so what is later put inside a column takes
    // the same dark ground and rounded corners unless it has a style of its own.
    const QString column = QStringLiteral("QWidget {   border-radius: 8px;}QWidget{background-color: #161616;}");
    mUi.widgetEqPanel->setStyleSheet(column);
    mUi.widgetLeft->setStyleSheet(column);
    mUi.widgetRight->setStyleSheet(column);
    // The zero bottom radii undo the 8px rounding the label takes from its column; with it the
    // underline would bend up at both ends.
    const QString columnLabel = QStringLiteral("color:rgb(255, 255, 255);border-bottom: 1px solid "
                                               "rgb(31,31,31);border-bottom-left-radius: 0px;border-bottom-right-"
                                               "radius: 0px;");
    mUi.label->setStyleSheet(columnLabel);
    mUi.label_2->setStyleSheet(columnLabel);

    addTexts(mUi.labelTitle, QStringLiteral("EQ"), QStringLiteral("均衡器"));
    addTexts(mUi.label, QStringLiteral("INPUT"), QStringLiteral("输入"));
    addTexts(mUi.label_2, QStringLiteral("OUTPUT"), QStringLiteral("输出"));

    EqualizerPanelS1M1* panel = mUi.widgetEqPanel;
    // Direct slots run in the order they were connected. Connecting the storing slot ahead of the
    // forwarding one below means a curve state is saved, or a curve file copied, before listeners
    // hear of the attribute.
    if (mKeepCurves) {
        connect(panel, &EqualizerPanelS1M1::attributeChanged, this,
                [this](const QString&, const QString& attribute, const QString& value) {
                    onPanelAttribute(attribute, value);
                });
    } else {
        panel->hideCurveControls();
    }
    connect(panel, &EqualizerPanelS1M1::attributeChanged, this, &EqualizerBase::attributeChanged);
    // The index argument can be dropped because the record carries its own band number, from which
    // the storage key is made.
    connect(panel, &EqualizerPanelS1M1::itemDataChanged, this,
            [this](const QString&, const EqWidgetItemData& data) { saveBand(data); });
    connect(panel, &EqualizerPanelS1M1::allItemDatasChanged, this, &EqualizerDialog::onAllBandsChanged);
    // onImportPreGain is pure virtual here, so the panel must not send this signal before the
    // derived constructor has run.
    connect(panel, &EqualizerPanelS1M1::importPreGain, this, [this](double preGain) { onImportPreGain(preGain); });
    // clicked comes from user action and not from setChecked, so showing a loaded or reported
    // state on the button does not store or emit it a second time.
    connect(mUi.buttonSwitch, &QPushButton::clicked, this, &EqualizerDialog::onSwitchClicked);
    followLanguageAnnouncements();
}

EqualizerDialog::~EqualizerDialog() = default;

// Everything is created under mWidget, directly or through a layout, and is deleted with it; mUi
// only holds plain pointers for access. gridLayout_6 and gridLayout_7 stay empty here, as the
// places below the INPUT and OUTPUT labels.
void EqualizerDialog::buildForm(const QString& formName)
{
    mWidget->setWindowTitle(QStringLiteral("Form"));
    mWidget->setProperty("formName", formName);
    mUi.verticalLayout = new QVBoxLayout(mWidget);
    mUi.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    mUi.verticalLayout->setSpacing(0);
    mUi.verticalLayout->setContentsMargins(0, 0, 0, 0);

    const HeaderRow header = buildHeaderRow(mWidget, QStringLiteral("EQ"));
    mUi.widgetTop = header.widget;
    mUi.horizontalLayout = header.layout;
    mUi.buttonSwitch = header.buttonSwitch;
    mUi.labelTitle = header.labelTitle;
    mUi.buttonClose = header.buttonClose;
    mUi.verticalLayout->addWidget(mUi.widgetTop);

    // Made without a parent because addLayout below hands it to verticalLayout, which then owns
    // it.
    mUi.horizontalLayout_2 = new QHBoxLayout();
    mUi.horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    mUi.horizontalLayout_2->setSpacing(0);
    mUi.verticalLayout->addLayout(mUi.horizontalLayout_2);

    mUi.widgetLeft = new QWidget(mWidget);
    mUi.widgetLeft->setObjectName(QStringLiteral("widgetLeft"));
    mUi.widgetLeft->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mUi.verticalLayout_2 = new QVBoxLayout(mUi.widgetLeft);
    mUi.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    mUi.verticalLayout_2->setSpacing(0);
    mUi.verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    mUi.label = new QLabel(QStringLiteral("INPUT"), mUi.widgetLeft);
    mUi.label->setObjectName(QStringLiteral("label"));
    mUi.label->setAlignment(Qt::AlignCenter);
    mUi.verticalLayout_2->addWidget(mUi.label);
    mUi.gridLayout_6 = new QGridLayout();
    mUi.gridLayout_6->setObjectName(QStringLiteral("gridLayout_6"));
    mUi.gridLayout_6->setSpacing(0);
    mUi.verticalLayout_2->addLayout(mUi.gridLayout_6);

    mUi.widgetEqPanel = new EqualizerPanelS1M1(mWidget);
    mUi.widgetEqPanel->setObjectName(QStringLiteral("widgetEqPanel"));

    mUi.widgetRight = new QWidget(mWidget);
    mUi.widgetRight->setObjectName(QStringLiteral("widgetRight"));
    mUi.gridLayout_4 = new QGridLayout(mUi.widgetRight);
    mUi.gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    mUi.gridLayout_4->setSpacing(0);
    mUi.gridLayout_4->setContentsMargins(0, 0, 0, 0);
    mUi.label_2 = new QLabel(QStringLiteral("OUTPUT"), mUi.widgetRight);
    mUi.label_2->setObjectName(QStringLiteral("label_2"));
    mUi.label_2->setAlignment(Qt::AlignCenter);
    mUi.gridLayout_4->addWidget(mUi.label_2, 0, 0);
    mUi.gridLayout_7 = new QGridLayout();
    mUi.gridLayout_7->setObjectName(QStringLiteral("gridLayout_7"));
    mUi.gridLayout_7->setSpacing(0);
    mUi.gridLayout_4->addLayout(mUi.gridLayout_7, 1, 0);

    mUi.horizontalLayout_2->addWidget(mUi.widgetLeft);
    mUi.horizontalLayout_2->addWidget(mUi.widgetEqPanel);
    mUi.horizontalLayout_2->addWidget(mUi.widgetRight);
}

// The two names serve different ends: the object name marks emitted attributes and begins the
// curve copies' file names, while mGroupName is the key that marks the group as already stored.
// Set the name before a load, which uses both.
EqualizerDialog& EqualizerDialog::setName(const QString& name)
{
    setObjectName(name);
    mGroupName = name;
    mUi.widgetEqPanel->setName(name);
    return *this;
}

EqualizerDialog& EqualizerDialog::setFont(const QFont& font)
{
    mFont = font;
    mUi.widgetEqPanel->setFont(font);
    return *this;
}

void EqualizerDialog::setItemCount(int count)
{
    EqualizerPanelS1M1* panel = mUi.widgetEqPanel;
    panel->setItemCount(count);
    // The list is turned into a hash for lookup by key. A key the derived class leaves out gives
    // an invalid QVariant, which reads as 0 or false, so that state starts switched off.
    QHash<QString, QVariant> first;
    for (const auto& pair : firstUseValues())
        first.insert(pair.first, pair.second);
    panel->setStateTarget(first.value(QStringLiteral("EQStateTarget")).toInt() != 0);
    panel->setStateSource(first.value(QStringLiteral("EQStateSource")).toInt() != 0);
    panel->setStateEachFilter(first.value(QStringLiteral("EQStateEachFilter")).toInt() != 0);
    panel->setStateCombined(first.value(QStringLiteral("EQStateCombined")).toInt() != 0);
    panel->setStateFiltered(first.value(QStringLiteral("EQStateFiltered")).toInt() != 0);
    panel->setFilteredType(first.value(QStringLiteral("EQFilteredType")).toInt() != 0);
    panel->setExpanded(first.value(QStringLiteral("Expanded")).toBool());
    mUi.buttonSwitch->setChecked(first.value(QStringLiteral("Switch")).toInt() != 0);
}

void EqualizerDialog::setScaleFactor(double factor)
{
    // Written as a negation so that NaN is refused too, since each comparison with NaN is false.
    // Zero, negative and infinite factors are refused as well; 100 itself is still accepted. A
    // refused factor leaves the earlier scale in force.
    if (!(factor > 0) || factor > 100)
        return;
    mScaleFactor = factor;
    scaleTo(522, 425, factor);
}

void EqualizerDialog::setSwitch(bool on, bool send)
{
    // The device repeats its switch state; a report of the state already shown (and
    // stored, as every change of the button is) changes nothing.
    if (!send && mUi.buttonSwitch->isChecked() == on)
        return;
    // setChecked does not raise clicked, so onSwitchClicked does not run and this method has to
    // emit and store by itself. With send set, it emits and stores even if the button already
    // showed this state.
    mUi.buttonSwitch->setChecked(on);
    if (send)
        emitAttribute(QStringLiteral("Switch"), ValueText::ofBool(on));
    mUi.widgetEqPanel->refreshCurvesLater();
    saveValue(QStringLiteral("Switch"), ValueText::ofBool(on));
}

void EqualizerDialog::setStateTarget(bool on)
{
    mUi.widgetEqPanel->setStateTarget(on);
}

void EqualizerDialog::setStateSource(bool on)
{
    mUi.widgetEqPanel->setStateSource(on);
}

void EqualizerDialog::setStateEachFilter(bool on)
{
    mUi.widgetEqPanel->setStateEachFilter(on);
}

void EqualizerDialog::setStateCombined(bool on)
{
    mUi.widgetEqPanel->setStateCombined(on);
}

void EqualizerDialog::setStateFiltered(bool on)
{
    mUi.widgetEqPanel->setStateFiltered(on);
}

void EqualizerDialog::setFilteredType(bool compensated)
{
    mUi.widgetEqPanel->setFilteredType(compensated);
}

void EqualizerDialog::importTargetFile(QString path)
{
    mUi.widgetEqPanel->importTargetFile(path);
}

void EqualizerDialog::importSourceFile(QString path)
{
    mUi.widgetEqPanel->importSourceFile(path);
}

// Bands are numbered from 1 in text form: with 10 rows, "1" to "10" are taken, while "0", "11" and
// "x" are dropped silently. Band n is read back at list position n - 1.
void EqualizerDialog::setBandAttribute(QString band, QString attribute, QString value)
{
    EqualizerPanelS1M1* panel = mUi.widgetEqPanel;
    bool ok = false;
    const int number = band.toInt(&ok);
    if (!ok || number < 1 || number > panel->itemCount() || !takesBandValue(band, attribute, value))
        return;
    panel->setBandAttribute(band, attribute, value);
    // What the device reports is what the workspace keeps: the band as its row shows it
    // (a number held to its dial's range).
    saveBand(panel->getItemDatas().at(number - 1));
}

// Only the Type attribute is checked; values of other attributes pass unexamined. The caller must
// skip the band update on false, whether or not a line was logged.
bool EqualizerDialog::takesBandValue(const QString& band, const QString& attribute, const QString& value)
{
    if (attribute != QLatin1String("Type") || EqWidgetIem::isFilterType(value))
        return true;
    // A band with no type yet (as its first use stores it) keeps what it shows; that is no
    // refused value.
    if (value.isEmpty())
        return false;
    // Band and value together form the memory of what was logged, so the same wrong type on bands
    // 2 and 3 is logged twice, but a repeat on band 2 is not.
    const QString refused = band + QLatin1Char('|') + value;
    // A device that reports ever new values fills no memory: past a bound, the rest go unlogged.
    constexpr qsizetype mostLogged = 1024;
    if (mRefusedBandValues.size() < mostLogged && !mRefusedBandValues.contains(refused)) {
        mRefusedBandValues.insert(refused);
        qWarning().noquote() << QStringLiteral("EqualizerDialog::takesBandValue //%1 band %2: type %3 names no filter "
                                               "type; the band keeps its type")
                                    .arg(objectName(), band, value);
    }
    return false;
}

void EqualizerDialog::emitAttribute(const QString& attribute, const QString& value)
{
    emit attributeChanged(objectName(), attribute, value);
}

void EqualizerDialog::onSwitchClicked(bool checked)
{
    saveValue(QStringLiteral("Switch"), ValueText::ofBool(checked));
    emitAttribute(QStringLiteral("Switch"), ValueText::ofBool(checked));
}

// The band number lives only in the key, such as Eq@3 for band 3, and not in the stored text, so
// loadBands has to rebuild the same key from its counter.
QString EqualizerDialog::bandKey(const EqWidgetItemData& data)
{
    return QStringLiteral("Eq@") + QString::number(data.index);
}

QString EqualizerDialog::bandText(const EqWidgetItemData& data)
{
    // The order type, gain, frequency, Q, enabled is the storage format. loadBands assigns the
    // parts by position, so a change here must be made in its attribute list and its field count
    // too.
    return QStringList{data.type, ValueText::ofNumber(data.gain), ValueText::ofNumber(data.freq),
                       ValueText::ofNumber(data.q), ValueText::ofBool(data.enabled)}
        .join(QLatin1Char('|'));
}

void EqualizerDialog::saveBand(const EqWidgetItemData& data)
{
    saveValue(bandKey(data), bandText(data));
}

void EqualizerDialog::loadBands()
{
    // Same order as the fields that bandText joins; the last field, enabled, goes to the row as
    // the attribute Switch.
    static const QStringList attributes = {"Type", "Gain", "Freq", "Q", "Switch"};
    EqualizerPanelS1M1* panel = mUi.widgetEqPanel;
    const int count = int(panel->getItemDatas().size());
    for (int i = 1; i <= count; ++i) {
        const QString text = loadValue(QStringLiteral("Eq@") + QString::number(i)).toString();
        if (text.isEmpty())
            continue;
        // The text must split into exactly five parts. One with four or six is skipped whole and
        // the row keeps what it shows, rather than taking values shifted by one place.
        const QStringList fields = text.split(QLatin1Char('|'));
        if (fields.size() != 5)
            continue;
        // The values go straight to the panel and not through the dialog's setBandAttribute, which
        // would write the band back to the store after each field, at a time when only some of
        // them had been loaded. A refused type does not stop the other four fields.
        for (int k = 0; k < 5; ++k)
            if (takesBandValue(QString::number(i), attributes.at(k), fields.at(k)))
                panel->setBandAttribute(QString::number(i), attributes.at(k), fields.at(k));
    }
}

// Each band is stored before the panel sends them out, so a listener that reacts to the sending
// finds the store already up to date.
void EqualizerDialog::onAllBandsChanged()
{
    for (const EqWidgetItemData& data : mUi.widgetEqPanel->getItemDatas())
        saveBand(data);
    mUi.widgetEqPanel->sendAllItemData();
}

void EqualizerDialog::onPanelAttribute(const QString& attribute, const QString& value)
{
    // Maps the panel's attribute names to the workspace keys that loadFromWorkspace reads:
    // StateTarget is stored as EQStateTarget, while Expanded keeps its name. Attributes that are
    // neither here nor one of the two file names are not stored by this method.
    static const QHash<QString, QString> keys = {{"StateTarget", "EQStateTarget"},
                                                 {"StateSource", "EQStateSource"},
                                                 {"StateEachFilter", "EQStateEachFilter"},
                                                 {"StateCombined", "EQStateCombined"},
                                                 {"StateFiltered", "EQStateFiltered"},
                                                 {"FilteredType", "EQFilteredType"},
                                                 {"Expanded", "Expanded"}};
    if (keys.contains(attribute))
        saveValue(keys.value(attribute), value);
    else if (attribute == QLatin1String("TargetFile"))
        copyCurve(value, QStringLiteral("_EQTargetFile.csv"));
    else if (attribute == QLatin1String("SourceFile"))
        copyCurve(value, QStringLiteral("_EQSourceFile.csv"));
}

QString EqualizerDialog::curveFolder() const
{
    // The copies live beside the workspace file itself, never beside a private working copy.
    if (!isBound())
        return QString();
    const QString file = WorkspaceSubject::instance().filePath();
    if (file.isEmpty())
        return QString();
    return QFileInfo(file).absolutePath();
}

// For a dialog named A and a workspace in /w, the target copy is /w/A_EQTargetFile.csv. There is
// one copy per dialog name and kind, so a new import replaces the last. An empty result means
// there is no folder to write to, and callers must test for it.
QString EqualizerDialog::curveCopyPath(const QString& suffix) const
{
    const QString folder = curveFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QDir::separator() + objectName() + suffix;
}

void EqualizerDialog::copyCurve(const QString& source, const QString& suffix)
{
    const QString destination = curveCopyPath(suffix);
    if (destination.isEmpty())
        return;
    // The file the user chose is read off this thread within a bound: one on a share that
    // has stopped answering would hold the window until the share answers.
    const FolderAnswer::FileRead read =
        FolderAnswer::readFile(source, EqualizerTool::MaxFileBytes, FolderAnswer::ReadBound);
    // Anything short of a whole read leaves the existing copy untouched. A read that timed out
    // logs two lines: the wait, then the failure.
    if (read.status != FolderAnswer::FileRead::Whole) {
        if (read.status == FolderAnswer::FileRead::NoAnswer)
            qWarning() << "EqualizerDialog::copyCurve //the file did not answer within"
                       << FolderAnswer::ReadBound.count() << "ms";
        qWarning() << "EqualizerDialog::copyCurve //failed to read" << source;
        return;
    }
    // The chosen file may be the stored copy itself, which needs no rewriting. Canonical paths
    // also see through links. They are empty for a file that does not exist, so without the first
    // test an unresolved source would equal a destination not yet created, and the copy would be
    // skipped.
    if (!read.canonicalPath.isEmpty() && read.canonicalPath == QFileInfo(destination).canonicalFilePath())
        return;
    // The older copy is replaced only by a complete new one.
    if (!VerifiedFile::replace(destination, read.bytes))
        qWarning() << "EqualizerDialog::copyCurve //failed to write" << destination;
}

// The text must not be null. A stored "-3.50" returns -3.5 and keeps its text as written; a
// missing value, "abc" or "inf" returns the fallback and its text, so number and text agree. The
// replacement is not written back to the store.
double EqualizerDialog::storedGain(const QString& key, double fallback, QString* text)
{
    *text = loadValue(key).toString();
    bool ok = false;
    const double value = text->toDouble(&ok);
    if (ok && std::isfinite(value))
        return value;
    *text = QString::number(fallback);
    return fallback;
}

void EqualizerDialog::loadFromWorkspace()
{
    EqualizerPanelS1M1* panel = mUi.widgetEqPanel;
    // With no mark in the group this is its first use: the defaults are written first, then read
    // back by the same code as any later load. The band defaults are whatever the panel holds
    // after being given an empty list.
    if (!StoredValue::isMarked(*this, mGroupName)) {
        panel->setItemDatas({});
        saveValue(mGroupName, true);
        for (const auto& pair : firstUseValues())
            saveDefaultValue(pair.first, pair.second);
        for (const EqWidgetItemData& data : panel->getItemDatas())
            saveDefaultValue(bandKey(data), bandText(data));
    }
    loadBands();
    panel->setStateTarget(loadValue(QStringLiteral("EQStateTarget")).toInt() != 0);
    panel->setStateSource(loadValue(QStringLiteral("EQStateSource")).toInt() != 0);
    panel->setStateEachFilter(loadValue(QStringLiteral("EQStateEachFilter")).toInt() != 0);
    panel->setStateCombined(loadValue(QStringLiteral("EQStateCombined")).toInt() != 0);
    panel->setStateFiltered(loadValue(QStringLiteral("EQStateFiltered")).toInt() != 0);
    panel->setFilteredType(loadValue(QStringLiteral("EQFilteredType")).toInt() != 0);
    panel->refreshCurves();

    // Read once and kept, so the button and the value emitted at the end of the load agree.
    const bool on = loadValue(QStringLiteral("Switch")).toBool();
    loadGains();
    mUi.buttonSwitch->setChecked(on);
    panel->setExpanded(loadValue(QStringLiteral("Expanded")).toBool());

    if (mKeepCurves) {
        const QString target = curveCopyPath(QStringLiteral("_EQTargetFile.csv"));
        const QString source = curveCopyPath(QStringLiteral("_EQSourceFile.csv"));
        // Missing copies are created empty, so an empty file stands for no curve chosen. The size
        // tests below then skip the import; a file that could not be created also reports size 0
        // and is skipped.
        for (const QString& path : {target, source}) {
            if (!path.isEmpty() && !QFile::exists(path)) {
                QFile file(path);
                if (file.open(QIODevice::WriteOnly | QIODevice::Text))
                    file.close();
            }
        }
        if (!target.isEmpty() && QFileInfo(target).size() != 0)
            importTargetFile(target);
        if (!source.isEmpty() && QFileInfo(source).size() != 0)
            importSourceFile(source);
    }

    // Sent last, once the controls hold the loaded values, so a listener that looks back at the
    // dialog sees the complete state. The switch needs its own emit because setChecked above did
    // not cause one.
    panel->sendAllItemData();
    emitAttribute(QStringLiteral("Switch"), ValueText::ofBool(on));
    emitLoadedGains();
}

void EqualizerDialog::languageChanged(const QString& language)
{
    // The dialog's own labels were given both languages through addTexts, which leaves only the
    // panel to be told.
    mUi.widgetEqPanel->setLanguage(language);
}

void EqualizerDialog::adjustLayout()
{
    // The outer layout is settled first, since every measure below derives from the size of
    // mWidget, which could otherwise still be that of the previous pass.
    if (QLayout* frame = layout())
        frame->activate();
    const int w = mWidget->width();
    const int h = mWidget->height();
    // Sizes are fractions of the body, cut to whole pixels. A body of 522 by 425 gives a header 46
    // high, side margins of 20, gaps of 8 and outer columns 84 wide, which leaves 522 - 40 - 16 -
    // 168 = 298 for the panel.
    const int t = int(h * 0.11);
    mUi.horizontalLayout_2->setContentsMargins(int(w * 0.04), 0, int(w * 0.04), int(w * 0.05));
    mUi.horizontalLayout_2->setSpacing(int(w * 0.0161));
    mUi.widgetLeft->setFixedWidth(int(w * 0.161));
    mUi.widgetRight->setFixedWidth(int(w * 0.161));
    mUi.widgetTop->setFixedHeight(t);
    mUi.buttonSwitch->setFixedSize(int(t * 0.4), int(t * 0.4));
    mUi.buttonClose->setFixedSize(int(t * 0.35), int(t * 0.35));
    mUi.horizontalLayout->setContentsMargins(int(w * 0.0161), int(w * 0.009), int(w * 0.0161), 0);
    mUi.horizontalLayout->activate();
    mUi.verticalLayout->activate();

    // Read only after both layouts were activated; earlier, the column heights would not yet
    // reflect the new header height and margins.
    const int lw = mUi.widgetLeft->width();
    const int lh = mUi.widgetLeft->height();
    const int rw = mUi.widgetRight->width();
    const int rh = mUi.widgetRight->height();
    mUi.label->setFixedHeight(int(lh * 0.0863));
    mUi.label_2->setFixedHeight(int(rh * 0.0863));
    mUi.labelTitle->setFixedHeight(int(t * 0.5));
    adjustColumns(lw, lh, rw, rh);

    // Copied before the fits below, each of which overwrites the size in mFont. The sliders
    // therefore get the size fitted to label_2, the last one. The lower bound of 1 is there
    // because Qt rejects a point size of zero or less.
    const QFont meters = mFont;
    mFont.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(mFont, int(mUi.labelTitle->height() * 0.9))));
    mUi.labelTitle->setFont(mFont);
    mFont.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(mFont, int(mUi.label->height() * 0.5))));
    mUi.label->setFont(mFont);
    mFont.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(mFont, int(mUi.label_2->height() * 0.5))));
    mUi.label_2->setFont(mFont);
    applyColumnFonts(mFont, meters);

    // The new label heights and fonts change what the columns ask for, so the layouts are settled
    // again before the panel arranges its contents within its final size.
    mUi.horizontalLayout_2->activate();
    mUi.verticalLayout->activate();
    mUi.widgetEqPanel->adjustLayout(mScaleFactor);
}

void EqualizerDialog::paintEvent(QPaintEvent* event)
{
    // The event's region is not needed, as Qt already clips the painter to it. Child widgets are
    // drawn afterwards, on top of this background.
    Q_UNUSED(event);
    QPainter painter(this);
    paintBackground(painter, mBackground);
}
