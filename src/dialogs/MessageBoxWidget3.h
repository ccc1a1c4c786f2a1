#pragma once

#include "dialogs/MessageBoxChoiceWidget.h"

// Body of the save-and-download question: three exclusive choices (save the current
// workspace and download it, save as a new workspace and download it, download only) and
// the buttons Cancel and Ok, each reporting the current choice.
class MessageBoxWidget3 : public MessageBoxChoiceWidget
{
    Q_OBJECT

public:
    explicit MessageBoxWidget3(QWidget* parent = nullptr);

    MessageBoxWidget3* setFont(QFont font);
    MessageBoxWidget3* setLanguage(QString language);

private slots:
    void on_CheckBox1_stateChanged(int arg1);
    void on_CheckBox2_stateChanged(int arg1);
    void on_CheckBox3_stateChanged(int arg1);
};
