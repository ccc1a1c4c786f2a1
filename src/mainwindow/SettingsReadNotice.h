#pragma once

#include <QString>

class MessageBoxS3M1;
class QWidget;

// What a window says of a settings file that is there but could not be read (the program then
// runs on its default settings and leaves the file as it is), in the language the program
// uses: its title, the file, and what the program does, with the reason. It is said once in
// the run, by the first window shown (AppSettingsSubject::takeReadFailure hands it out once):
// the device connector, or the device window.
class SettingsReadNotice
{
public:
    QString title;
    QString detail;
    QString note;

    // The notice for the reason why.
    static SettingsReadNotice forReason(const QString& why);

    // Opens the notice over window when it has not been said in the run yet, not modal, and
    // sets why to its reason; the box closes with its Ok, and goes then. Null when there is
    // nothing (more) to say.
    static MessageBoxS3M1* openOnce(QWidget* window, QString* why);
};
