#pragma once

#include "strips/common/AudioSourceControl.h"
#include "strips/common/NamedObservers.h"
#include "strips/common/StripLoadPlan.h"
#include "strips/common/StripNamePanel.h"
#include "widgets/controls/ToolButtonS1M1.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QStringList>

// What the loopback and output strips share: the name band, the audio-source button
// ("widgetToolButton") with its menus, default, colour and last-sent source, the builder
// setters that forward to them, and the source's part of the load, the push and the
// button's handler. Self is the strip (the setters return it), Family its family base.
// Self declares the slots that the name band connects to by name (on_lineEdit_textChanged,
// on_lineEdit_editingFinished, on_pushButtonClose_clicked) and the source button's slot
// that it hands to connectSourceButton, and calls the handlers below from them.
template <class Self, class Family>
class SourceStrip : public Family, public NamedObservers
{
public:
    Self* setName(QString name)
    {
        Family::setName(name);
        return self();
    }
    Self* setDefaultAudioSource(QString source)
    {
        mSource.setDefault(source);
        return self();
    }
    Self* addAudioSourceMenu(QString menu, QStringList sources)
    {
        mSource.addMenu(menu, sources);
        return self();
    }
    Self* setAudioSourceColor(QColor color)
    {
        mSource.setColor(color);
        return self();
    }
    Self* setChannelNameEditable(bool editable)
    {
        lineEdit->setEnabled(editable);
        return self();
    }
    // The source last sent to the device (empty until the first push after a load).
    QString audioSource() const { return mSource.lastSent(); }

    void appSettingChanged(QString, QString, QString) override {}

protected:
    explicit SourceStrip(QWidget* parent) : Family(parent) {}

    // Names the strip and gives it its minimum size, then builds the name band (corners
    // of nameRadius px before the first resize) and the source button. Called from
    // Self's constructor, where the name band finds Self's slots.
    void buildSourcePanel(const QString& objectName, QSize minimum, int nameRadius = 5)
    {
        this->setObjectName(objectName);
        this->setMinimumSize(minimum);
        this->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        mPanel = StripNamePanel::create(this, nameRadius);
        frame = mPanel->frame();
        lineEdit = mPanel->lineEdit();
        pushButtonClose = mPanel->closeButton();
        addSourceButton();
    }

    // The source button in frame. A strip with a name band of its own (no mPanel, no
    // close button) builds frame and lineEdit itself and calls this where the button
    // belongs among its children.
    void addSourceButton()
    {
        widgetToolButton = new ToolButtonS1M1(frame);
        widgetToolButton->setObjectName(QStringLiteral("widgetToolButton"));
    }

    // The source button's choices reach slot, one of Self's (Self's own slots are private
    // to it, so it names the one to connect).
    void connectSourceButton(void (Self::*slot)(QString))
    {
        QObject::connect(widgetToolButton, &ToolButtonS1M1::actionChanged, self(), slot, Qt::UniqueConnection);
    }

    // The source chosen on the button is stored and pushed.
    void sourceChosen(const QString& actionName)
    {
        this->saveAttribute(sourceKeyName(), actionName);
        this->pushStateToDevice();
    }

    // While enabled, the stored source goes out when it differs from the one last sent.
    void pushSource()
    {
        if (!this->mEnabled)
            return;
        const QString source = loadText(sourceKeyName());
        if (mSource.takeIfChanged(source))
            this->emitAttribute(sourceKeyName(), source);
    }

    // The load's first key and what the controls take first.
    StripKey sourceKey() const { return {sourceKeyName(), mSource.defaultSource(), StripValueType::Text}; }
    void showNameAndSource()
    {
        lineEdit->setText(loadText(QStringLiteral("ChannelName")));
        mSource.show(loadText(sourceKeyName()));
    }

    static QString sourceKeyName() { return QStringLiteral("AudioSource"); }

    QFrame* frame = nullptr;
    QPushButton* pushButtonClose = nullptr;
    QLineEdit* lineEdit = nullptr;
    ToolButtonS1M1* widgetToolButton = nullptr;
    StripNamePanel* mPanel = nullptr;
    QFont mFont;
    AudioSourceControl mSource;

private:
    Self* self() { return static_cast<Self*>(this); }
};
