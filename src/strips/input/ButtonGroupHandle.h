/*
 * Puts button groups of unrelated classes behind three stored lambdas, so callers need no common
 * base class. A default-built handle has no widget, and calls on it do nothing or return an empty
 * string. The handle keeps a plain pointer and does not own the group, so neither it nor its
 * copies may be used once the group is destroyed.
 */
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

// One button group of an input strip seen through the calls every image group has
// (setButtonState, getButtonState, setFont), whatever its class; null when the strip has
// no such group.
class ButtonGroupHandle
{
public:
    ButtonGroupHandle() = default;

    template <class Group>
    static ButtonGroupHandle of(Group* group)
    {
        ButtonGroupHandle handle;
        handle.mWidget = group;
        // Each lambda copies the pointer, so copies of the handle act on the same group.
        handle.mSet = [group](const QString& button, const QString& state, bool emitSignal) {
            group->setButtonState(button, state, emitSignal);
        };
        handle.mGet = [group](const QString& button) { return group->getButtonState(button); };
        handle.mFont = [group](const QFont& font) { group->setFont(font); };
        return handle;
    }

    QWidget* widget() const { return mWidget; }
    explicit operator bool() const { return mWidget != nullptr; }
    void set(const QString& button, const QString& state, bool emitSignal) const
    {
        // The test also protects mSet, which is empty in a default handle and would throw if
        // called.
        if (mWidget)
            mSet(button, state, emitSignal);
    }
    void setOn(const QString& button, bool on, bool emitSignal) const
    {
        set(button, on ? QStringLiteral("1") : QStringLiteral("0"), emitSignal);
    }
    QString get(const QString& button) const { return mWidget ? mGet(button) : QString(); }
    bool isOn(const QString& button) const { return get(button) == QLatin1String("1"); }
    void setFont(const QFont& font) const
    {
        if (mWidget)
            mFont(font);
    }

private:
    QWidget* mWidget = nullptr;
    std::function<void(const QString&, const QString&, bool)> mSet;
    std::function<QString(const QString&)> mGet;
    std::function<void(const QFont&)> mFont;
};
