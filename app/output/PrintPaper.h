#pragma once

#include <QList>
#include <QString>

class Profile;

// The paper race forms are printed on, kept in the profile as its paper size code; 0 (the
// default, and anything else stored) is the form's own paper.
int printPaper(const Profile& profile);
void setPrintPaper(Profile& profile, int paper);

// The papers the settings window offers, in its order.
struct PrintPaperChoice {
    int paper;
    QString text;
};
QList<PrintPaperChoice> printPaperChoices();
