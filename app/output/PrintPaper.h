#pragma once

#include <QList>
#include <QString>

class Profile;

// The paper race forms are printed on, kept in the profile as its paper size code; 0 (the
// default, and anything else stored) is the form's own paper.
int PrintPaper(const Profile& profile);
void SetPrintPaper(Profile& profile, int paper);

// The papers the settings window offers, in its order.
struct PrintPaperChoice {
    int paper;
    QString text;
};
QList<PrintPaperChoice> PrintPaperChoices();
