#pragma once

#include "dialogs/MessageBoxChoiceWidget.h"

// Body of the factory-reset question: two exclusive choices (keep or clear the two user
// configurations) and the buttons Cancel and Ok, each reporting the current choice.
class MessageBoxWidget4 : public MessageBoxChoiceWidget
{
    Q_OBJECT

public:
    explicit MessageBoxWidget4(QWidget* parent = nullptr);

    MessageBoxWidget4* setFont(QFont font);
    MessageBoxWidget4* setLanguage(QString language);

private slots:
    void on_CheckBox1_stateChanged(int arg1);
    void on_CheckBox2_stateChanged(int arg1);
};
